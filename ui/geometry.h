// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>

#include <cmath>

namespace velmora::ui {

// Window layouts are designed in twips: 1440 to the inch, so 15 make one
// logical pixel at 96 dots per inch.
inline int twips(int value)
{
    return static_cast<int>(std::lround(value / 15.0));
}

inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

} // namespace velmora::ui
