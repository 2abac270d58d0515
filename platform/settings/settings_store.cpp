// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings_store.h"

#include "app_identity.h"

#include <utility>

// What differs per system, where the store lives and how it is read and
// written, is in settings_store_unix.cpp and settings_store_win.cpp, which
// CMake picks.

namespace velmora::platform {

SettingsStore::SettingsStore(QString applicationName)
    : applicationName_(applicationName.isEmpty() ? ExecutableBaseName() : std::move(applicationName))
{
}

} // namespace velmora::platform
