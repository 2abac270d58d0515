#pragma once

#include <QString>

namespace velmora::ui {

// The first `room` UTF-16 units of `text`, less the first half of a
// character that would be cut in two: a character outside the basic plane
// takes two units, and half of one is no character at all.
inline QString leftWholeCharacters(const QString &text, qsizetype room)
{
    if (room <= 0)
        return QString();
    if (room >= text.size())
        return text;
    QString cut = text.left(room);
    if (cut.back().isHighSurrogate())
        cut.chop(1);
    return cut;
}

} // namespace velmora::ui

namespace velmora::ui {

// Text that came from elsewhere as a box of one line keeps it: each line
// break (CR LF, CR, LF, or a line or paragraph separator) and each tab
// becomes one blank, and other control characters (NUL, ESC, DEL...) go.
inline QString OneLineText(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            continue;
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t') || c == QChar(0x2028)
            || c == QChar(0x2029))
            kept += QLatin1Char(' ');
        else if (c.category() != QChar::Other_Control)
            kept += c;
    }
    return kept;
}

// Text that came from elsewhere as a box of several lines keeps it: line
// breaks become line feeds and tabs stay; other control characters go.
inline QString SeveralLinesText(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            continue;
        if (c == QLatin1Char('\r') || c == QChar(0x2028) || c == QChar(0x2029))
            kept += QLatin1Char('\n');
        else if (c == QLatin1Char('\n') || c == QLatin1Char('\t') || c.category() != QChar::Other_Control)
            kept += c;
    }
    return kept;
}

} // namespace velmora::ui
