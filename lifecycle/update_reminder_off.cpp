// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "update_reminder.h"

namespace velmora::lifecycle {

// Built with -DVELMORA_UPDATE_REMINDER=OFF, for a distribution whose package
// manager brings the updates: the program never asks about updates, and
// reads and writes nothing for it.
void UpdateReminder() { }

} // namespace velmora::lifecycle
