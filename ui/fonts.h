// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QString>

namespace velmora::ui {

enum FontStyle { Regular = 0, Bold = 1, Underlined = 2 };

// The windows are drawn in Verdana. Where it is not installed, DejaVu Sans
// stands in: its letters have close to the same widths, so texts wrap and
// fit as designed. Chosen once, on first use.
QString VerdanaFamily();
QFont Verdana(qreal pointSize, int style = Regular);

// The farewell window's plain captions use MS Sans Serif, drawn by its
// TrueType successor Microsoft Sans Serif, else Tahoma, else DejaVu Sans,
// else the system's sans-serif font: never a serif stand-in or a scaled
// bitmap face.
QFont MsSansSerif(qreal pointSize, int style = Regular);

} // namespace velmora::ui
