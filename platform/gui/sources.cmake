# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Windows on the screen: top-level placement, the style, the fonts and the
# message boxes.
platform_sources(font_warm_up.cpp message_box.cpp style.cpp top_level_windows.cpp)
if(NOT WIN32)
    # Qt measures text through fontconfig here; the program starts reading
    # its configuration early, on a thread of its own (font_warm_up.cpp).
    pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
    target_link_libraries(platform PRIVATE PkgConfig::FONTCONFIG)
    target_compile_definitions(platform PRIVATE VELMORA_HAVE_FONTCONFIG)
endif()
