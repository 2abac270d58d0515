// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clipboard_text.h"

#include "clipboard_text_p.h"

#include <QGuiApplication>
#include <QMimeData>
#include <QStringDecoder>

namespace velmora::platform {

QString WholeCharacters(QString text, qsizetype maxUnits)
{
    if (text.size() > maxUnits) {
        text.truncate(maxUnits);
        if (!text.isEmpty() && text.back().isHighSurrogate())
            text.chop(1);
    }
    return text;
}

QString TextFromBytes(const QByteArray &bytes, TextEncoding encoding, bool cut, qsizetype maxUnits)
{
    if (encoding == TextEncoding::Latin1)
        return WholeCharacters(QString::fromLatin1(bytes.left(maxUnits)), maxUnits);
    QByteArrayView whole(bytes);
    if (cut) {
        // Step back over the continuation bytes of the last character; if
        // its lead byte promises more than came, the character was cut off.
        qsizetype start = whole.size();
        while (start > 0 && whole.size() - start < 3 && (static_cast<uchar>(whole[start - 1]) & 0xC0) == 0x80)
            --start;
        if (start > 0) {
            const auto lead = static_cast<uchar>(whole[start - 1]);
            const qsizetype needed = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            if (whole.size() - (start - 1) < needed)
                whole = whole.first(start - 1);
        }
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(whole);
    if (decoder.hasError())
        return QString();
    return WholeCharacters(text, maxUnits);
}

qsizetype BytesFor(TextEncoding encoding, qsizetype maxUnits)
{
    // A character of one UTF-16 unit takes at most three bytes of UTF-8, one
    // of two units four.
    return encoding == TextEncoding::Latin1 ? maxUnits + 1 : 3 * maxUnits + 4;
}

namespace {

// Through the toolkit, which takes in all of the text first.
QString toolkitText(QClipboard::Mode mode, qsizetype maxUnits)
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData(mode);
    return data && data->hasText() ? WholeCharacters(data->text(), maxUnits) : QString();
}

} // namespace

QString ClipboardText(
    QClipboard::Mode mode, qsizetype maxUnits, const LateText &late, std::chrono::milliseconds wait)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard || maxUnits <= 0)
        return QString();
    if (mode == QClipboard::Selection && !clipboard->supportsSelection())
        return QString();
    // What the program holds itself it reads without asking anyone; asking
    // itself would wait for an answer it cannot give while it waits.
    const bool ours = mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
    if (!ours) {
        const char *selection = mode == QClipboard::Selection ? "PRIMARY" : "CLIPBOARD";
        if (const std::optional<QString> text = SelectionTextDirectly(selection, maxUnits, late, wait))
            return *text;
    }
    return toolkitText(mode, maxUnits);
}

QString DroppedText(const QMimeData &data, qsizetype maxUnits, std::chrono::milliseconds wait)
{
    if (maxUnits <= 0)
        return QString();
    // No late text: the transfer is still followed to its end, so that the
    // source is not cut off, but what it gives then goes nowhere.
    if (const std::optional<QString> text = SelectionTextDirectly("XdndSelection", maxUnits, {}, wait))
        return *text;
    return data.hasText() ? WholeCharacters(data.text(), maxUnits) : QString();
}

} // namespace velmora::platform
