#pragma once

namespace velmora::lifecycle {

// The program's entry: refuses a second copy, then shows the main window.
// Returns false when this copy must end without running the event loop.
bool RunStartup();

} // namespace velmora::lifecycle
