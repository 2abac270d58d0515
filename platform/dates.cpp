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

std::optional<QDate> TextToDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    QDate date = QDate::fromString(trimmed, Qt::ISODate);
    if (!date.isValid())
        date = QLocale::system().toDate(trimmed, QLocale::ShortFormat);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

qint64 DaysBetween(const QDate &from, const QDate &to)
{
    return from.daysTo(to);
}

} // namespace velmora::platform
