#pragma once

#include <functional>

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

// Ends the process with `status`; nothing of the program runs afterwards.
void EndProcess(int status);

// From now on, an exit() called while the application still runs (the
// toolkit calls it when the display goes away) ends the process as
// EndProcess does, with the status exit() was given: the lock released,
// output flushed, and none of the teardown registered before this call
// (what is registered later, statics first built afterwards, still ends
// first) run under a live application and its libraries.
void EndProcessOnExitWhileRunning();

// Test seam: while set, EndProcess calls this instead of ending the process.
void SetEndProcessHandlerForTest(std::function<void(int)> handler);

} // namespace velmora::platform
