// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "clipboard_text.h"

#include <QByteArray>
#include <QClipboard>
#include <QString>

#include <chrono>
#include <optional>

namespace velmora::platform {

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

// The text of the selection named `selection` (CLIPBOARD, PRIMARY,
// XdndSelection) asked for without the toolkit, where the system allows a
// bounded read (X11: clipboard_text_unix.cpp); nothing where the toolkit's
// own read is the only way.
std::optional<QString> SelectionTextDirectly(
    const char *selection, qsizetype maxUnits, const LateText &late, std::chrono::milliseconds wait);

// Waits at most `wait` for the transfers that go on after their paste to
// end, so that the program's end does not cut a holder off in the middle of
// one (X11); returns at once where there are none.
void FinishClipboardTransfers(std::chrono::milliseconds wait);

// How many such transfers are still under way.
std::size_t ClipboardTransfersUnderWay();

} // namespace velmora::platform
