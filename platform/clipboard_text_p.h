// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QClipboard>
#include <QString>

#include <chrono>
#include <optional>

namespace velmora::platform {

// `text` cut to at most `maxUnits` UTF-16 units, never inside a character.
QString WholeCharacters(QString text, qsizetype maxUnits);

// How the bytes of a reply are to be read as text.
enum class TextEncoding { Utf8, Latin1 };

// The first `maxUnits` units of the text in `bytes`, cut on a whole
// character. `cut` says that `bytes` is only the start of what the holder
// sent, so that its last character may have been cut off by the read; a
// character broken anywhere else is not text, and gives nothing.
QString TextFromBytes(const QByteArray &bytes, TextEncoding encoding, bool cut, qsizetype maxUnits);

// How many bytes of `encoding` can make `maxUnits` UTF-16 units, with one
// character more to show where the cut falls.
qsizetype BytesFor(TextEncoding encoding, qsizetype maxUnits);

// The clipboard's text asked for without the toolkit, where the system
// allows a bounded read (X11: clipboard_text_unix.cpp); nothing where the
// toolkit's own read is the only way, or the program holds the text itself.
std::optional<QString> ClipboardTextDirectly(
    QClipboard &clipboard, QClipboard::Mode mode, qsizetype maxUnits, std::chrono::milliseconds wait);

// Waits at most `wait` for the transfers that go on after their paste to
// end, so that the program's end does not cut a holder off in the middle of
// one (X11); returns at once where there are none.
void FinishClipboardTransfers(std::chrono::milliseconds wait);

// How many such transfers are still under way.
std::size_t ClipboardTransfersUnderWay();

} // namespace velmora::platform
