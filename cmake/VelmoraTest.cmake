# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# velmora_add_test(<name> SOURCES <files...> LIBS <targets...>)
# One Qt Test executable registered with CTest. In-process GUI tests run on
# the offscreen platform with their settings in a throw-away folder, so a
# bare `ctest` needs no display and never touches the user's own files. A
# Windows cross-build runs them under Wine, with the settings that
# cmake/WindowsRuntime.cmake puts in VELMORA_TEST_ENVIRONMENT.
function(velmora_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    set(environment QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-home/${name}/config
        XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-home/${name}/cache
        XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/test-home/${name}/runtime LC_ALL=C.UTF-8 ${VELMORA_TEST_ENVIRONMENT})
    set_tests_properties(${name} PROPERTIES TIMEOUT 120 ENVIRONMENT "${environment}")
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/test-home/${name}/runtime)
    file(CHMOD ${CMAKE_BINARY_DIR}/test-home/${name}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endfunction()

# velmora_add_x11_test(<test> [test functions...])
# Runs the test executable <test> again, on an Xvfb display of its own and
# Qt's X11 platform (tests/support/on_private_display.sh), as <test>_x11:
# for what only X11 does, such as asking another program for the clipboard.
function(velmora_add_x11_test name)
    add_test(NAME ${name}_x11
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/support/on_private_display.sh $<TARGET_FILE:${name}> ${ARGN})
    set(environment XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-home/${name}_x11/config
        XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-home/${name}_x11/cache
        XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/test-home/${name}_x11/runtime LC_ALL=C.UTF-8)
    set_tests_properties(${name}_x11 PROPERTIES TIMEOUT 120 ENVIRONMENT "${environment}")
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/test-home/${name}_x11/runtime)
    file(CHMOD ${CMAKE_BINARY_DIR}/test-home/${name}_x11/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endfunction()
