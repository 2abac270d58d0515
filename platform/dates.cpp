#include "dates.h"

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
// twenty after it.
QDate inCenturyAroundToday(const QDate &date)
{
    const int latest = Today().year() + 20;
    int year = date.year();
    while (year > latest)
        year -= 100;
    while (year <= latest - 100)
        year += 100;
    return QDate(year, date.month(), date.day());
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
        date = locale.toDate(trimmed, format);
        if (date.isValid() && writesTwoDigitYears(format))
            date = inCenturyAroundToday(date);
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
