// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QClipboard>
#include <QString>

#include <chrono>

namespace velmora::platform {

// How long a paste waits for the program that holds the clipboard.
inline constexpr std::chrono::milliseconds ClipboardWait { 600 };

// The first `maxUnits` UTF-16 units of the text on the clipboard (`mode`
// Clipboard), or of the text last selected (`mode` Selection, where the
// desktop keeps one), cut on a whole character; empty when there is none.
//
// On X11 the text is asked for directly, and only as much of it as can make
// `maxUnits` is taken in, however much the holder offers. Only text counts:
// UTF-8 (UTF8_STRING, text/plain;charset=utf-8) or Latin-1 (STRING); a reply
// of another type, or UTF-8 that is not valid, gives nothing. So does a
// holder that does not answer within `wait`, or a transfer that stops before
// its end with less than the box keeps. A transfer in pieces goes on after
// the paste until the holder has sent its last piece, so that the holder is
// never cut off. Elsewhere (Wayland, Windows) the toolkit reads the whole
// text before any of it can be cut, with its own wait for a holder that does
// not answer.
QString ClipboardText(
    QClipboard::Mode mode, qsizetype maxUnits, std::chrono::milliseconds wait = ClipboardWait);

} // namespace velmora::platform
