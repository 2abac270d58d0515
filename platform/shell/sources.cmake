# Handing a web address to the desktop.
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/shell_open.cpp)
