#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace velmora::platform {

namespace {

// A private format that travels with every copy the program makes. Some
// platforms (offscreen among them) cannot say who owns the clipboard, but
// the mark is there to read on all of them.
const QString OwnerFormat = QStringLiteral("application/x-velmora-biblical-astrology");

} // namespace

void MarkAsOurs(QMimeData *data)
{
    if (data)
        data->setData(OwnerFormat, QByteArrayLiteral("1"));
}

void EmptyClipboardIfOurs()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    const QMimeData *held = clipboard->mimeData(QClipboard::Clipboard);
    if (clipboard->ownsClipboard() || (held && held->hasFormat(OwnerFormat)))
        clipboard->clear(QClipboard::Clipboard);
}

} // namespace velmora::platform
