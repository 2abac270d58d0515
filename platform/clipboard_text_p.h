#pragma once

#include <QClipboard>
#include <QString>

#include <chrono>
#include <optional>

namespace velmora::platform {

// `text` cut to at most `maxUnits` UTF-16 units, never inside a character.
QString WholeCharacters(QString text, qsizetype maxUnits);

// The clipboard's text asked for without the toolkit, where the system
// allows a bounded read (X11: clipboard_text_unix.cpp); nothing where the
// toolkit's own read is the only way, or the program holds the text itself.
std::optional<QString> ClipboardTextDirectly(
    QClipboard &clipboard, QClipboard::Mode mode, qsizetype maxUnits, std::chrono::milliseconds wait);

} // namespace velmora::platform
