# Windows on the screen: top-level placement, the style, the fonts and the
# message boxes.
target_sources(platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/font_warm_up.cpp
    ${CMAKE_CURRENT_LIST_DIR}/message_box.cpp
    ${CMAKE_CURRENT_LIST_DIR}/style.cpp
    ${CMAKE_CURRENT_LIST_DIR}/top_level_windows.cpp
)
if(NOT WIN32)
    # Qt measures text through fontconfig here; the program starts reading
    # its configuration early, on a thread of its own (font_warm_up.cpp).
    pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
    target_link_libraries(platform PRIVATE PkgConfig::FONTCONFIG)
    target_compile_definitions(platform PRIVATE VELMORA_HAVE_FONTCONFIG)
endif()
