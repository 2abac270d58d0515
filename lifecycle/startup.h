// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace velmora::ui {
class frmMain;
}

namespace velmora::lifecycle {

// The program's entry: refuses a second copy, seeds the random numbers,
// runs the update reminder, shows the main window and picks which of its
// two offers is seen. Returns false when this copy has ended its work and
// must not run the event loop.
bool RunStartup();

// Brings one of the main window's two offer labels to the front, each with
// a chance of one half. Returns the number drawn, 1 to 6.
int CoBrand_Randomize(ui::frmMain &main);

// Connects the main window's closing to the farewell window (or, for a close
// that arrives mid-request, to the end of the program).
void ConnectShutdown(ui::frmMain &main);

} // namespace velmora::lifecycle
