// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "image_list.h"

#include <QIcon>

namespace velmora::ui {

// The program's icon at every size it is drawn in; the same on every window.
QIcon ProgramIcon();

// Decodes the icon at the sizes a window's title and task bars are given,
// ahead of the first window: while the fonts are still being read, a start
// has the time to spare.
void DecodeProgramIcon();

// The icon at `size` points, for a picture box: as sharp as the box's
// screen allows, decoded only when the box is drawn.
PictureBox::Source ProgramIconPicture(QSize size);

} // namespace velmora::ui
