// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "update_reminder.h"

#include "dates.h"
#include "message_box.h"
#include "numbers.h"
#include "settings_store.h"
#include "web_links.h"

#include <limits>

namespace velmora::lifecycle {

namespace {

const QString Section = QStringLiteral("Settings");
const QString DurationKey = QStringLiteral("Duration");
const QString InstallKey = QStringLiteral("Install");

// Records today as the start of a new fifteen-day wait.
void startAfresh(platform::SettingsStore &store, const QDate &today)
{
    if (store.write(Section, InstallKey, QStringLiteral("1")))
        store.write(Section, DurationKey, platform::DateToText(today));
}

} // namespace

void UpdateReminder()
{
    platform::SettingsStore store;
    const QDate today = platform::Today();
    const QString duration = store.read(Section, DurationKey);
    if (duration.isEmpty()) {
        startAfresh(store, today);
        return;
    }
    // A date that no longer reads as one would otherwise silence the
    // reminder for good: it counts as a first launch instead.
    const std::optional<QDate> asked = platform::TextToDate(duration);
    if (!asked) {
        startAfresh(store, today);
        return;
    }
    const qint64 days = platform::DaysBetween(today, *asked);
    if (days >= -14 && days <= 14)
        return;

    const int answer = platform::MessageBox(QStringLiteral("There maybe an update to this software available\r"
                                                           "Do you want to check for an update?"),
                                            platform::MbYesNo | platform::MbInformation);

    // An unusable count would otherwise make the answer count for nothing
    // at every launch: it starts again from 1.
    const std::optional<qint32> install = platform::TextToInt32(store.read(Section, InstallKey));
    const qint32 count = install && *install != std::numeric_limits<qint32>::min() ? qAbs(*install) : 1;
    if (!store.write(Section, InstallKey, QString::number(count)))
        return;
    if (!store.write(Section, DurationKey, platform::DateToText(today)))
        return;
    if (answer == platform::IdYes)
        links::OpenDownloadPage();
}

} // namespace velmora::lifecycle
