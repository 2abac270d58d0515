// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "message_box.h"

#include "app_identity.h"
#include "font_warm_up.h"

#include <QApplication>
#include <QMessageBox>

namespace velmora::platform {

namespace {

// An empty std::function here means no handler is set, and MessageBox opens a real box.
MessageBoxHandler &handlerSlot()
{
    static MessageBoxHandler handler;
    return handler;
}

// Critical is tested first, so flags of 80 (16 + 64) show the Critical icon.
QMessageBox::Icon iconFor(int flags)
{
    if (flags & MbCritical)
        return QMessageBox::Critical;
    if (flags & MbInformation)
        return QMessageBox::Information;
    return QMessageBox::NoIcon;
}

} // namespace

void SetMessageBoxHandler(MessageBoxHandler handler)
{
    handlerSlot() = std::move(handler);
}

QString MessageBoxDisplayText(const QString &text)
{
    QString shown = text;
    // CR LF must go first: replacing lone CRs first would turn "a\r\nb" into two line breaks
    // instead of "a\nb".
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

int MessageBox(const QString &text, int flags, const QString &title)
{
    const MessageBoxRequest request{text, flags, title.isEmpty() ? ApplicationTitle : title};
    if (handlerSlot())
        return handlerSlot()(request);

    // Waits for the font configuration so that the box's text measurement does not read it a
    // second time.
    AwaitFontWarmUp();
    const bool yesNo = (flags & MbYesNo) != 0;
    QMessageBox box(iconFor(flags), request.title, MessageBoxDisplayText(request.text),
                    yesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok,
                    QApplication::activeWindow());
    // Plain text, so markup-like text is shown as written.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(yesNo ? QMessageBox::Yes : QMessageBox::Ok);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return IdYes;
    case QMessageBox::No:
        return IdNo;
    default:
        // OK, or a Yes/No box dismissed by Escape or its close box, which
        // answers No.
        return yesNo ? IdNo : IdOk;
    }
}

} // namespace velmora::platform
