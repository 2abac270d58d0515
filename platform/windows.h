#pragma once

#include <functional>

class QWidget;

namespace velmora::platform {

// Moves a pane, page or label to the top of its container's stacking order.
// Nothing is hidden or disabled, so covered controls keep their focus and
// access keys.
void BringToFront(QWidget *widget);

// Moves a top-level window so that it stands in the middle of the screen.
void CentreOnScreen(QWidget *window);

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

// Ends the process with `status`; nothing of the program runs afterwards.
void EndProcess(int status);

// Test seam: while set, EndProcess calls this instead of ending the process.
void SetEndProcessHandlerForTest(std::function<void(int)> handler);

} // namespace velmora::platform
