// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_bus.h"

namespace velmora::platform {

// The Windows edition is built without a message bus.
void NeverStartSessionBus() { }

} // namespace velmora::platform
