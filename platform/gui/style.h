// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace velmora::platform {

// Sets the look every window of the program is drawn in: Qt's Fusion style,
// on every desktop. The windows paint their own dark grey and white text,
// which a style drawing tabs in the desktop's light native look turns into
// white on white (seen for the results' tab captions with a Windows style
// under Wine). Drop-down lists open as a short list at their box, and a
// scroll bar's thumb can be short enough to move in a small box. Called
// once at start-up, before the first widget.
void ChooseStyle();

} // namespace velmora::platform
