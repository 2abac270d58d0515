// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QPoint;
class QRect;
class QScreen;
class QSize;
class QWidget;

namespace velmora::platform {

// Moves a pane, page or label to the top of its container's stacking order.
// Nothing is hidden or disabled, so covered controls keep their focus and
// access keys.
void BringToFront(QWidget *widget);

// Moves a top-level window so that it stands in the middle of the screen it
// opens on. A window larger than that screen's free area keeps its top-left
// corner, with the title bar and its buttons, on the screen.
void CentreOnScreen(QWidget *window);

// Makes a top-level window open on `screen` when it is next shown.
void OpenOnScreen(QWidget *window, QScreen *screen);

// Where a window whose frame is `frameSize` stands centred in `available`,
// its top-left corner kept inside it.
QPoint CentredPosition(const QSize &frameSize, const QRect &available);

// Keeps a top-level window above ordinary windows and lets it be shown
// without taking the focus from whatever has it.
void MakeTopmost(QWidget *window);

// Keeps a fixed-size top-level window in its normal state: a request to
// maximize it or to show it full screen, from a title bar, the window
// manager or the program itself, is taken back at once, so the window keeps
// its size and place. Without this, a Wayland compositor that is told
// "maximized" expects the window to fill the screen and disconnects a
// program whose window cannot grow.
void KeepNormalSize(QWidget *window);

} // namespace velmora::platform
