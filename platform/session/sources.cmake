# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The desktop session: the display connection and its crash guard, the
# Wayland compositor, the session bus and the program's end.
platform_sources(display_connection.cpp process_end.cpp session_bus.h
                 UNIX compositor_unix.cpp display_connection_unix.cpp process_limits_unix.cpp session_bus_unix.cpp
                 WIN compositor_win.cpp display_connection_win.cpp process_limits_win.cpp session_bus_win.cpp)
if(NOT WIN32)
    # On Wayland a window's maximize request is taken back through the
    # window's xdg_toplevel, which Qt hands out only through its native
    # interface (a private header of Qt Gui). The request comes from the
    # xdg-shell protocol header that wayland-scanner writes from the
    # protocol's description.
    find_file(QT_NATIVE_INTERFACE_HEADER qpa/qplatformnativeinterface.h
              PATHS ${Qt6Gui_PRIVATE_INCLUDE_DIRS} NO_DEFAULT_PATH)
    if(NOT QT_NATIVE_INTERFACE_HEADER)
        message(FATAL_ERROR "Qt Gui's private headers are missing (Debian package qt6-base-private-dev)")
    endif()
    pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)
    pkg_get_variable(WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
    find_program(WAYLAND_SCANNER wayland-scanner REQUIRED)
    set(xdg_shell_xml ${WAYLAND_PROTOCOLS_DIR}/stable/xdg-shell/xdg-shell.xml)
    if(NOT EXISTS ${xdg_shell_xml})
        message(FATAL_ERROR "The xdg-shell protocol description is missing (Debian package wayland-protocols)")
    endif()
    set(xdg_shell_header ${CMAKE_CURRENT_BINARY_DIR}/xdg-shell-client-protocol.h)
    add_custom_command(OUTPUT ${xdg_shell_header}
                       COMMAND ${WAYLAND_SCANNER} client-header ${xdg_shell_xml} ${xdg_shell_header}
                       DEPENDS ${xdg_shell_xml} VERBATIM)
    target_sources(platform PRIVATE ${xdg_shell_header})
    target_include_directories(platform PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
    target_link_libraries(platform PRIVATE Qt6::GuiPrivate PkgConfig::WAYLAND_CLIENT)
endif()
