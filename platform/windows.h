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

// Ends the process with `status`; nothing of the program runs afterwards.
void EndProcess(int status);

// From now on, an exit() called while the application still runs (the
// toolkit calls it when the display goes away) ends the process as
// EndProcess does, with the status exit() was given: the lock released,
// output flushed, and none of the teardown that would otherwise run under a
// live application and its libraries.
void EndProcessOnExitWhileRunning();

// Test seam: while set, EndProcess calls this instead of ending the process.
void SetEndProcessHandlerForTest(std::function<void(int)> handler);

} // namespace velmora::platform
