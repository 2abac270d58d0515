#pragma once

#include <QIcon>

namespace velmora::ui {

// The program's icon at every size it is drawn in; the same on every window.
QIcon ProgramIcon();

} // namespace velmora::ui
