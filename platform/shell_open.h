#pragma once

#include <QString>

namespace velmora::platform {

// Asks the desktop to open a web address in the user's browser. Returns at
// once; whether a browser started is neither known nor reported.
void ShellOpen(const QString &address);

} // namespace velmora::platform
