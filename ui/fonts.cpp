#include "fonts.h"

#include "font_warm_up.h"

#include <QFontDatabase>
#include <QStringList>

namespace velmora::ui {

namespace {

QFont styled(const QString &family, qreal pointSize, int style)
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold((style & Bold) != 0);
    font.setUnderline((style & Underlined) != 0);
    return font;
}

// Only a family that is really installed counts; fontconfig aliases that
// merely stand in for it do not.
bool installed(const QString &family)
{
    platform::AwaitFontWarmUp();
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

} // namespace

QString VerdanaFamily()
{
    static const QString family = installed(QStringLiteral("Verdana")) ? QStringLiteral("Verdana")
                                                                      : QStringLiteral("DejaVu Sans");
    return family;
}

QFont Verdana(qreal pointSize, int style)
{
    return styled(VerdanaFamily(), pointSize, style);
}

QFont MsSansSerif(qreal pointSize, int style)
{
    static const QString family = installed(QStringLiteral("MS Sans Serif"))
                                      ? QStringLiteral("MS Sans Serif")
                                      : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    return styled(family, pointSize, style);
}

} // namespace velmora::ui
