# The settings store: an INI file, or the registry on Windows.
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/settings_store.cpp)
if(WIN32)
    target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/settings_store_win.cpp)
else()
    target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/settings_store_unix.cpp)
endif()
