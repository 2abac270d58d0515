// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace velmora::platform {

// Asks the desktop to open a web address in the user's browser and returns
// at once. False when the address could not even be handed over (no opener
// on the desktop, or an address too long to pass); whether a browser then
// started is neither known nor reported. Nothing about the address is ever
// printed or logged: it may carry what the user typed.
bool ShellOpen(const QString &address);

} // namespace velmora::platform
