// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "display_connection_p.h"

namespace velmora::platform {

// Windows' own platform plugin has no server to lose while it connects, and
// a write to a closed pipe fails there without a signal.
void ArmConnectCrashGuard() { }

void DisarmConnectCrashGuard() { }

void KeepBrokenPipeFromEndingProcess() { }

// Windows has no runtime folder.
void LendRuntimeFolder() { }

void TakeBackRuntimeFolder() { }

} // namespace velmora::platform
