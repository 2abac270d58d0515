/*
 * Gives at most a set number of UTF-16 units of the clipboard's text. ClipboardText returns empty
 * for a missing clipboard, a limit of zero or less, or a selection the desktop lacks. Otherwise it
 * tries the platform's direct read, then falls back to cutting the toolkit's whole text with
 * WholeCharacters.
 */
#include "clipboard_text.h"

#include "clipboard_text_p.h"

#include <QGuiApplication>
#include <QMimeData>

namespace velmora::platform {

QString WholeCharacters(QString text, qsizetype maxUnits)
{
    if (text.size() > maxUnits) {
        text.truncate(maxUnits);
        // Dropping a trailing high surrogate keeps pairs whole: two emoji are four units, and a
        // cut at 3 leaves 2.
        if (!text.isEmpty() && text.back().isHighSurrogate())
            text.chop(1);
    }
    return text;
}

namespace {

// Through the toolkit, which takes in all of the text first.
QString toolkitText(QClipboard::Mode mode, qsizetype maxUnits)
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData(mode);
    return data && data->hasText() ? WholeCharacters(data->text(), maxUnits) : QString();
}

} // namespace

QString ClipboardText(QClipboard::Mode mode, qsizetype maxUnits, std::chrono::milliseconds wait)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard || maxUnits <= 0)
        return QString();
    if (mode == QClipboard::Selection && !clipboard->supportsSelection())
        return QString();
    if (const std::optional<QString> text = ClipboardTextDirectly(*clipboard, mode, maxUnits, wait))
        return *text;
    return toolkitText(mode, maxUnits);
}

} // namespace velmora::platform
