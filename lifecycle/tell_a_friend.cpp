// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tell_a_friend.h"

#include "message_box.h"
#include "web_links.h"

#include <QUrl>

namespace velmora::lifecycle {

ReferralTexts &Referral()
{
    static ReferralTexts texts;
    return texts;
}

QString &ReferralAddress()
{
    static QString address;
    return address;
}

QString TrimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

namespace {

// A query value as RFC 3986 wants it: everything but letters, digits and
// "-._~" percent-encoded from UTF-8, so that what the user typed can never
// add or change a key of the address.
QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

void TellAFriend()
{
    const ReferralTexts &r = Referral();
    const struct {
        const QString &value;
        const char *placeholder;
        const char *message;
    } fields[] = {
        {r.Name, "Your Name", "Please Enter Your Name"},
        {r.Email, "Your Email Address", "Please Enter Your Email"},
        {r.Message, "Your Message", "Please Enter Your Message"},
        {r.FriendName, "Friend's Name", "Please Enter Your Friend's Name"},
        {r.FriendEmail, "Friend's Email Address", "Please Enter Your Friend's Email"},
    };
    for (const auto &field : fields) {
        const QString value = TrimBlanks(field.value);
        if (value.isEmpty() || value == QLatin1String(field.placeholder)) {
            platform::MessageBox(QString::fromLatin1(field.message), platform::MbCritical);
            return;
        }
    }

    ReferralAddress() = links::MainSiteAddress(QStringLiteral("/velmora-refer-a-friend.php")) + QStringLiteral("?taf1=")
                        + encoded(r.Name) + QStringLiteral("&taf2=") + encoded(r.Email) + QStringLiteral("&taf3=")
                        + encoded(r.Message) + QStringLiteral("&taf4=") + encoded(r.FriendName)
                        + QStringLiteral("&taf5=") + encoded(r.FriendEmail) + QStringLiteral("&taf6=")
                        + encoded(links::ProductSiteAddress(QStringLiteral("/")));
    // The address carries names, e-mail addresses and the message: when it
    // cannot be handed over the user hears it here, and nothing else does.
    if (ReferralAddress().size() > ReferralAddressLimit || !links::OpenWebAddress(ReferralAddress()))
        platform::MessageBox(QStringLiteral("Unable To Open The Referral Page In Your Web Browser"),
                             platform::MbCritical);
}

} // namespace velmora::lifecycle
