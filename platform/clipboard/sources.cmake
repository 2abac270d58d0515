# The clipboard: emptying it when the program leaves, and a paste that takes
# in only as much text as a box holds.
target_sources(platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/clipboard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/clipboard_text.cpp
)
if(WIN32)
    target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/clipboard_text_win.cpp)
else()
    target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/clipboard_text_unix.cpp)
    # A paste on X11 asks for only as much of the clipboard's text as the box
    # takes, over a connection of its own (clipboard_text_unix.cpp).
    pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
    target_link_libraries(platform PRIVATE PkgConfig::XCB)
endif()
