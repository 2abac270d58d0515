// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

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
    // "MS Sans Serif" itself is a bitmap face on Windows, which scales
    // coarsely to 18 pt: its TrueType successor draws the same letters.
    // DejaVu Sans before the system's font: where the system names a generic
    // "Sans Serif" that nothing installed answers to, Qt may pick any face,
    // a serif or a mathematical one among them.
    static const QString family = [] {
        for (const char *candidate : {"Microsoft Sans Serif", "Tahoma", "DejaVu Sans"}) {
            if (installed(QLatin1String(candidate)))
                return QString::fromLatin1(candidate);
        }
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return styled(family, pointSize, style);
}

} // namespace velmora::ui
