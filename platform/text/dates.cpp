// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dates.h"

#include <QCalendar>
#include <QLocale>

namespace velmora::platform {

namespace {

std::optional<QDate> &todayOverride()
{
    static std::optional<QDate> date;
    return date;
}

} // namespace

QDate Today()
{
    if (todayOverride())
        return *todayOverride();
    return QDate::currentDate();
}

void SetTodayForTest(std::optional<QDate> date)
{
    todayOverride() = date;
}

QString DateToText(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

namespace {

// A short date format writes the year in two digits in many languages, and
// Qt reads those as 19xx. Stored dates are recent ones, so a two-digit year
// is placed in the hundred years that run from eighty years before today to
// twenty after it, and only then is the day judged: 2/29/00 is 29 February
// 2000, not a day that 1900 lacked. The text is read in the Julian calendar,
// where 1900 has that day and every month is as long as in ours, and its
// day, month and year are then taken as a date of ours; QDate itself
// rejects the ones our calendar lacks (29 February 2100, say).
std::optional<QDate> inCenturyAroundToday(const QLocale &locale, const QString &text, const QString &format)
{
    const QCalendar julian(QCalendar::System::Julian);
    const QDate read = locale.toDate(text, format, julian);
    if (!read.isValid())
        return std::nullopt;
    const QCalendar::YearMonthDay parts = julian.partsFromDate(read);
    const int latest = Today().year() + 20;
    int year = parts.year;
    while (year > latest)
        year -= 100;
    while (year <= latest - 100)
        year += 100;
    const QDate date(year, parts.month, parts.day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

bool writesTwoDigitYears(const QString &format)
{
    return format.contains(QLatin1String("yy")) && !format.contains(QLatin1String("yyyy"));
}

} // namespace

std::optional<QDate> TextToDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    QDate date = QDate::fromString(trimmed, Qt::ISODate);
    if (!date.isValid()) {
        // The user's locale, as the program's default locale tells it.
        const QLocale locale;
        const QString format = locale.dateFormat(QLocale::ShortFormat);
        if (writesTwoDigitYears(format))
            date = inCenturyAroundToday(locale, trimmed, format).value_or(QDate());
        else
            date = locale.toDate(trimmed, format);
    }
    if (!date.isValid())
        return std::nullopt;
    return date;
}

qint64 DaysBetween(const QDate &from, const QDate &to)
{
    return from.daysTo(to);
}

} // namespace velmora::platform
