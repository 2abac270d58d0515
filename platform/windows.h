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

// Test seam: while set, EndProcess calls this instead of ending the process.
void SetEndProcessHandlerForTest(std::function<void(int)> handler);

} // namespace velmora::platform
