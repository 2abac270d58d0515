# The single-copy lock; on the systems other than Windows it rests on a
# POSIX lock file, which the settings store uses too.
target_sources(platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/instance_lock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/instance_lock_p.h
)
if(WIN32)
    target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/instance_lock_win.cpp)
else()
    target_sources(platform PRIVATE
        ${CMAKE_CURRENT_LIST_DIR}/instance_lock_unix.cpp
        ${CMAKE_CURRENT_LIST_DIR}/posix_lock_file.cpp
        ${CMAKE_CURRENT_LIST_DIR}/posix_lock_file.h
    )
endif()
