// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QClipboard>
#include <QString>

#include <chrono>
#include <functional>

class QMimeData;
class QObject;

namespace velmora::platform {

// The first `maxUnits` UTF-16 units of `text`, less the first half of a
// character that would be cut in two: a character outside the basic plane
// takes two units, and half of one is no character at all.
QString WholeCharacters(QString text, qsizetype maxUnits);

// How long a paste waits for the program that holds the clipboard.
inline constexpr std::chrono::milliseconds ClipboardWait { 600 };

// How long after its paste a transfer in pieces may still end and give its
// text. 100 MB from xclip ends within half a second here; a transfer that
// has not ended by then is taken to never end, and gives nothing.
inline constexpr std::chrono::milliseconds LateTextWait { 5000 };

// Where the text of a paste goes when its transfer ends after the paste has
// returned, within `within` of the paste: `deliver` is called on `context`'s
// thread, from its event loop, and not at all once `context` is gone.
struct LateText {
    QObject *context = nullptr;
    std::function<void(const QString &)> deliver;
    std::chrono::milliseconds within = LateTextWait;
};

// The first `maxUnits` UTF-16 units of the text on the clipboard (`mode`
// Clipboard), or of the text last selected (`mode` Selection, where the
// desktop keeps one), cut on a whole character; empty when there is none.
//
// On X11 the text is asked for directly, and only as much of it as can make
// `maxUnits` is taken in, however much the holder offers. Only text counts:
// UTF-8 (UTF8_STRING, text/plain;charset=utf-8) or Latin-1 (STRING); a reply
// of another type, or UTF-8 that is not valid, gives nothing. So does a
// holder that does not answer within `wait`, and a transfer that does not
// reach its end: text comes only from a transfer that has ended. A holder
// that has not answered, or a transfer in pieces that has not ended, within
// `wait` is followed after the paste returns (empty) until the holder has
// sent its last piece, so that the holder is never cut off; if that comes
// within `late.within`, the text goes to `late`. Elsewhere (Wayland,
// Windows) the toolkit reads the whole text before any of it can be cut,
// with its own wait for a holder that does not answer.
QString ClipboardText(QClipboard::Mode mode, qsizetype maxUnits, const LateText &late = {},
    std::chrono::milliseconds wait = ClipboardWait);

// The first `maxUnits` units of the text of a drop from another program,
// cut on a whole character. On X11 it is read as a paste is, from the
// drop's own selection (XdndSelection), with the same bounds; elsewhere
// through the toolkit's `data`. A drop is answered once: text that comes
// after `wait` is never handed on, as the drop it belonged to was refused.
QString DroppedText(
    const QMimeData &data, qsizetype maxUnits, std::chrono::milliseconds wait = ClipboardWait);

} // namespace velmora::platform
