# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The settings store: an INI file, or the registry on Windows.
platform_sources(settings_store.cpp UNIX settings_store_unix.cpp WIN settings_store_win.cpp)
