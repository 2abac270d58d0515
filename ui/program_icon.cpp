#include "program_icon.h"

#include "image_list.h"

namespace velmora::ui {

QIcon ProgramIcon()
{
    static const QIcon icon = [] {
        QIcon i;
        // The sizes a title bar, a task bar and a switcher draw. The larger
        // ones go to the desktop's icon theme when the program is installed;
        // decoding them here would slow every start-up.
        for (int size : {16, 32, 48})
            i.addPixmap(LoadPicture(QStringLiteral(":/icons/velmora-%1.png").arg(size)));
        return i;
    }();
    return icon;
}

} // namespace velmora::ui
