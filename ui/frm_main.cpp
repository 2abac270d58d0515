#include "frm_main.h"

namespace velmora::ui {

frmMain::frmMain(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Velmora Biblical Astrology v1.0"));
    setFixedSize(507, 481);
}

} // namespace velmora::ui
