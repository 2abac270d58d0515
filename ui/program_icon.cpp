#include "program_icon.h"

namespace velmora::ui {

QIcon ProgramIcon()
{
    static const QIcon icon = [] {
        QIcon i;
        for (int size : {16, 32, 48, 64, 128, 256})
            i.addFile(QStringLiteral(":/icons/velmora-%1.png").arg(size), QSize(size, size));
        return i;
    }();
    return icon;
}

} // namespace velmora::ui
