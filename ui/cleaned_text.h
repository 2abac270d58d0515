// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace velmora::ui {

// Text that came from elsewhere, kept as a box can hold it: each line break
// (CR LF, CR, LF, or a line or paragraph separator) becomes `lineBreak`, a
// tab stays where `keepTabs` (a blank elsewhere), and other control
// characters (NUL, ESC, DEL...) go.
inline QString CleanedText(const QString &text, QChar lineBreak, bool keepTabs)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            continue;
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0x2028) || c == QChar(0x2029))
            kept += lineBreak;
        else if (c == QLatin1Char('\t'))
            kept += keepTabs ? c : QLatin1Char(' ');
        else if (c.category() != QChar::Other_Control)
            kept += c;
    }
    return kept;
}

// For a box of one line: line breaks and tabs become blanks.
inline QString OneLineText(const QString &text)
{
    return CleanedText(text, QLatin1Char(' '), false);
}

// For a box of several lines: line breaks become line feeds, tabs stay.
inline QString SeveralLinesText(const QString &text)
{
    return CleanedText(text, QLatin1Char('\n'), true);
}

} // namespace velmora::ui
