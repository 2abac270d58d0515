// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>

class QLabel;

namespace velmora::ui {

// Antialiasing may tint the pixel beside a glyph's box: one pixel of the
// label's coordinates, which is at least one of the screen's.
constexpr int AntialiasMargin = 1;

// The rectangle, in `label`'s own coordinates, inside which its plain text
// inks when the label paints it: the boxes the font gives for each glyph
// (and its underline), where the label lays them out with each baseline on
// a whole pixel of the screen, widened by `AntialiasMargin` on every side
// for the antialiased edges. Found without drawing and without
// anything kept between starts; empty if the label shows no text.
QRect TextInkArea(const QLabel *label);

} // namespace velmora::ui
