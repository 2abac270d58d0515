#pragma once

namespace velmora::platform {

// While the toolkit connects to the display: a crash inside it that comes
// from the display having gone away ends the process like any other lost
// display (one line, status 1); every other crash keeps its usual course.
void ArmConnectCrashGuard();
void DisarmConnectCrashGuard();

} // namespace velmora::platform
