#include "style.h"

#include <QApplication>

namespace velmora::platform {

void ChooseStyle()
{
    // Fusion is built into Qt Widgets, so no style plugin is loaded or shipped.
    QApplication::setStyle(QStringLiteral("Fusion"));
}

} // namespace velmora::platform
