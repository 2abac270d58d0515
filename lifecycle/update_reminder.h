// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace velmora::lifecycle {

// At most once in fifteen days, asks whether to look for a newer version
// and opens the download page on Yes. Keeps its date ("Duration") and a
// number ("Install") in section "Settings" of the user's settings.
void UpdateReminder();

} // namespace velmora::lifecycle
