# Small helpers for what the windows show and store: today's date, numbers
# as text and the random draws.
target_sources(platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/dates.cpp
    ${CMAKE_CURRENT_LIST_DIR}/numbers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/random_source.cpp
)
