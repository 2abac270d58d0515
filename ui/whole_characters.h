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
