#include "session_bus.h"

namespace velmora::platform {

// The Windows edition is built without a message bus.
void NeverStartSessionBus() { }

} // namespace velmora::platform
