#include "compositor.h"

namespace velmora::platform {

// Windows keeps a window's state itself; there is no compositor to tell.
void WithdrawFromCompositor(QWindow *, Qt::WindowStates) { }

} // namespace velmora::platform
