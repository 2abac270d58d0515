#include "display_connection_p.h"

namespace velmora::platform {

// Windows' own platform plugin has no server to lose while it connects.
void ArmConnectCrashGuard() { }

void DisarmConnectCrashGuard() { }

} // namespace velmora::platform
