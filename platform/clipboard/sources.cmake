# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The clipboard: emptying it when the program leaves, and a paste that takes
# in only as much text as a box holds.
platform_sources(clipboard.cpp clipboard_text.cpp UNIX clipboard_text_unix.cpp WIN clipboard_text_win.cpp)
if(NOT WIN32)
    # A paste on X11 asks for only as much of the clipboard's text as the box
    # takes, over a connection of its own (clipboard_text_unix.cpp).
    pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
    target_link_libraries(platform PRIVATE PkgConfig::XCB)
endif()
