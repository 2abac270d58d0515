// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace velmora::lifecycle {

// How many characters each box of the refer-a-friend panel takes: what the
// referral form's fields can hold, and together far below what an address
// handed to the browser can carry.
constexpr int ReferralNameLimit = 100;
constexpr int ReferralEmailLimit = 254;
constexpr int ReferralMessageLimit = 3000;

// The longest address TellAFriend hands over; a longer one is not tried.
constexpr qsizetype ReferralAddressLimit = 64 * 1024;

// What the refer-a-friend panel held at its last submission, each trimmed
// of blanks at both ends.
struct ReferralTexts {
    QString Name;
    QString Email;
    QString Message;
    QString FriendName;
    QString FriendEmail;
};

// The panel's last submission, and the address TellAFriend last composed.
ReferralTexts &Referral();
QString &ReferralAddress();

// Removes blanks (code 32 only) from both ends; tabs and line breaks stay.
QString TrimBlanks(const QString &text);

// Checks that every field was filled in, then composes the referral address
// and opens it. Shows the message for the first field left empty or at its
// place-holder, and then does nothing else. When the address cannot be
// handed to the browser, says so in a message box.
void TellAFriend();

} // namespace velmora::lifecycle
