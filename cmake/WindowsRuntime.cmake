# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows edition's run-time files: the DLLs and Qt plugins the program
# loads, installed beside the executable (an installed program finds them
# there), and, for a cross-build, the tests run under Wine.
#
# Only what the program loads (tests/e2e/windows_installer.sh compares the
# installed files with what Wine reports the program loading): Qt Core, Gui and Widgets, the windows
# platform plugin, the jpeg image plugin for the sign pictures, and the
# MinGW-w64 C++ runtime. No style plugin: Fusion is part of Qt Widgets.

# The compiler's own DLLs, which every MinGW-w64 program and Qt itself need.
set(VELMORA_MINGW_DLLS)
foreach(dll libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${dll} is")
    endif()
    list(APPEND VELMORA_MINGW_DLLS ${path})
endforeach()

function(velmora_qt_file target out)
    get_target_property(path ${target} IMPORTED_LOCATION_RELEASE)
    if(NOT path)
        get_target_property(path ${target} IMPORTED_LOCATION)
    endif()
    if(NOT path OR NOT EXISTS "${path}")
        message(FATAL_ERROR "Qt has no ${target} for Windows")
    endif()
    set(${out} ${path} PARENT_SCOPE)
endfunction()

set(VELMORA_QT_DLLS)
foreach(module Core Gui Widgets)
    velmora_qt_file(Qt6::${module} path)
    list(APPEND VELMORA_QT_DLLS ${path})
endforeach()
velmora_qt_file(Qt6::QWindowsIntegrationPlugin VELMORA_PLATFORM_PLUGIN)
velmora_qt_file(Qt6::QJpegPlugin VELMORA_JPEG_PLUGIN)

install(FILES ${VELMORA_QT_DLLS} ${VELMORA_MINGW_DLLS} DESTINATION .)
install(FILES ${VELMORA_PLATFORM_PLUGIN} DESTINATION platforms)
install(FILES ${VELMORA_JPEG_PLUGIN} DESTINATION imageformats)

# A Windows path for Wine: the Unix root is drive Z:.
function(velmora_wine_path path out)
    string(REPLACE "/" "\\" path "${path}")
    set(${out} "Z:${path}" PARENT_SCOPE)
endfunction()

if(BUILD_TESTING AND CMAKE_CROSSCOMPILING)
    # The tests run under Wine (through cmake/wine-run.sh, which passes the
    # tests' Qt settings on), in a Wine prefix of the build's own (made by
    # the first test that runs, or beforehand with wineboot). Windows finds
    # DLLs on PATH, which Wine extends with WINEPATH: one folder holding the
    # DLLs the tests load, so the list needs no separator that CTest would
    # split. No Mono or Gecko installer prompts, no debug chatter.
    find_program(VELMORA_WINE wine REQUIRED)
    set(CMAKE_CROSSCOMPILING_EMULATOR sh ${PROJECT_SOURCE_DIR}/cmake/wine-run.sh)
    find_package(Qt6 REQUIRED COMPONENTS Test)
    velmora_qt_file(Qt6::Test test_dll)
    set(dll_folder ${CMAKE_BINARY_DIR}/wine-dlls)
    file(COPY ${VELMORA_QT_DLLS} ${VELMORA_MINGW_DLLS} ${test_dll} DESTINATION ${dll_folder})
    velmora_wine_path(${dll_folder} wine_dlls)
    get_filename_component(plugins ${VELMORA_PLATFORM_PLUGIN} DIRECTORY)
    get_filename_component(plugins ${plugins} DIRECTORY)
    velmora_wine_path(${plugins} wine_plugins)
    # Qt's offscreen platform on Windows reads fonts from a folder, not from
    # Windows: the DejaVu fonts the Linux tests use too.
    velmora_wine_path(/usr/share/fonts/truetype/dejavu wine_fonts)
    set(VELMORA_TEST_ENVIRONMENT
        "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix"
        "WINEPATH=${wine_dlls}"
        "QT_PLUGIN_PATH=${wine_plugins}"
        "QT_QPA_FONTDIR=${wine_fonts}"
        "WINEDEBUG=-all"
        "WINEDLLOVERRIDES=mscoree,mshtml=")
endif()
