#pragma once

#include <QString>

namespace velmora::lifecycle {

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
// place-holder, and then does nothing else.
void TellAFriend();

} // namespace velmora::lifecycle
