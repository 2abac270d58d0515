// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dates.h"

#include <QLocale>
#include <QTest>

using namespace velmora::platform;

class TestDates : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void readsTheUsersShortFormat();
    void twoDigitYears_data();
    void twoDigitYears();
    void rejectsWhatIsNotADate_data();
    void rejectsWhatIsNotADate();
    void daysBetween_data();
    void daysBetween();
    void todayCanBeSet();
};

// Four-digit years far from today, such as 1926 and 2126, must come back unchanged, so stored text
// is never moved into the two-digit window.
void TestDates::roundTrip_data()
{
    QTest::addColumn<QDate>("date");
    QTest::newRow("today-ish") << QDate(2026, 12, 13);
    QTest::newRow("leap day") << QDate(2024, 2, 29);
    QTest::newRow("last century") << QDate(1926, 5, 1);
    QTest::newRow("next century") << QDate(2126, 1, 31);
}

void TestDates::roundTrip()
{
    QFETCH(QDate, date);
    const QString stored = DateToText(date);
    // Stored text must be ISO yyyy-MM-dd in any locale, e.g. "2024-02-29" for the leap-day row.
    QCOMPARE(stored, date.toString(QStringLiteral("yyyy-MM-dd")));
    QCOMPARE(TextToDate(stored), std::optional<QDate>(date));
}

void TestDates::readsTheUsersShortFormat()
{
    // Values written by earlier versions used the user's short format.
    const QDate date(1999, 3, 7);
    // This uses the system locale and the real current date, since Today is not set in this test.
    const QString shortText = QLocale::system().toString(date, QLocale::ShortFormat);
    QCOMPARE(TextToDate(shortText), std::optional<QDate>(date));
}

void TestDates::twoDigitYears_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("date");
    // With today in 2026 the rows place a two-digit year in the hundred years from 1947 (2026 -
    // 79) to 2046 (2026 + 20): "46" reads as 2046 and "47" as 1947.
    const QDate today(2026, 12, 13);
    QTest::newRow("en_US, three days ago") << "en_US"
                                           << "12/10/26" << today << QDate(2026, 12, 10);
    QTest::newRow("de_DE, three days ago") << "de_DE"
                                           << "10.12.26" << today << QDate(2026, 12, 10);
    QTest::newRow("en_US, last century") << "en_US"
                                         << "3/7/99" << today << QDate(1999, 3, 7);
    QTest::newRow("de_DE, last century") << "de_DE"
                                         << "07.03.99" << today << QDate(1999, 3, 7);
    // A date shortly after today still reads forward, as 2027, since only years beyond 2046 fall
    // back a century.
    QTest::newRow("en_US, after a clock change") << "en_US"
                                                 << "1/5/27" << today << QDate(2027, 1, 5);
    QTest::newRow("en_US, twenty years ahead") << "en_US"
                                               << "12/31/46" << today << QDate(2046, 12, 31);
    QTest::newRow("en_US, eighty years back") << "en_US"
                                              << "1/1/47" << today << QDate(1947, 1, 1);
    // Today in 2101 gives the window 2022 to 2121, so "99" reads as 2099 although today's century
    // is the 2100s.
    QTest::newRow("de_DE, across the turn of the century")
        << "de_DE"
        << "31.12.99" << QDate(2101, 1, 2) << QDate(2099, 12, 31);
    // 1926 lies outside the window, so a four-digit year must not be shifted into it.
    QTest::newRow("en_US, ISO stays as written") << "en_US"
                                                 << "1926-12-10" << today << QDate(1926, 12, 10);
    // Leap days: the year is placed in the window before the day is judged,
    // so 29 February 2000 is not lost to 1900, which had none.
    QTest::newRow("en_US, 29 February 2000") << "en_US"
                                             << "2/29/00" << today << QDate(2000, 2, 29);
    QTest::newRow("de_DE, 29 February 2000") << "de_DE"
                                             << "29.02.00" << today << QDate(2000, 2, 29);
    QTest::newRow("en_US, 29 February 2024") << "en_US"
                                             << "2/29/24" << today << QDate(2024, 2, 29);
    QTest::newRow("de_DE, 29 February 2044") << "de_DE"
                                             << "29.02.44" << today << QDate(2044, 2, 29);
    QTest::newRow("en_US, 29 February 1948") << "en_US"
                                             << "2/29/48" << today << QDate(1948, 2, 29);
    // "01" is 2001 and "27" is 2027, neither divisible by 4, so 29 February is no date in either.
    QTest::newRow("en_US, 29 February of a year without one") << "en_US"
                                                              << "2/29/01" << today << QDate();
    QTest::newRow("de_DE, 29 February of a year without one") << "de_DE"
                                                              << "29.02.27" << today << QDate();
    // From 2081 the window runs 2002 to 2101, so "00" means 2100, which is not a leap year; the
    // text must be rejected rather than fall back to 2000.
    QTest::newRow("en_US, 29 February 2100, which has none") << "en_US"
                                                             << "2/29/00" << QDate(2081, 1, 1) << QDate();
    // From 2019 the window runs 1940 to 2039, so "00" means 2000, a leap year because it divides
    // by 400.
    QTest::newRow("de_DE, 29 February 2000, seen from 2019")
        << "de_DE"
        << "29.02.00" << QDate(2019, 6, 1) << QDate(2000, 2, 29);
    QTest::newRow("en_US, 30 February") << "en_US"
                                        << "2/30/00" << today << QDate();
}

void TestDates::twoDigitYears()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QDate, today);
    QFETCH(QDate, date);
    const QLocale before;
    // Setting the default locale selects the row's order of fields: month first for en_US, day
    // first for de_DE.
    QLocale::setDefault(QLocale(locale));
    SetTodayForTest(today);
    const std::optional<QDate> read = TextToDate(text);
    // Locale and today are restored before QCOMPARE, which returns from the test on failure, so a
    // failing row does not leave them set for the rows and tests after it.
    SetTodayForTest(std::nullopt);
    QLocale::setDefault(before);
    // An invalid date in the table: the text is no date.
    QCOMPARE(read, date.isValid() ? std::optional<QDate>(date) : std::nullopt);
}

void TestDates::rejectsWhatIsNotADate_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("letters") << "yesterday";
    // ISO-shaped text naming no real day is rejected rather than rolled over into March.
    QTest::newRow("no such day") << "2026-02-30";
    // A bare number is not taken as a date.
    QTest::newRow("number") << "45000";
    QTest::newRow("binary junk") << QString::fromLatin1("\x01\xff\x7f");
}

void TestDates::rejectsWhatIsNotADate()
{
    QFETCH(QString, text);
    QVERIFY(!TextToDate(text).has_value());
}

void TestDates::daysBetween_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<qint64>("days");
    QTest::newRow("same day") << QDate(2026, 12, 13) << QDate(2026, 12, 13) << qint64(0);
    // The result is signed, to minus from: a day earlier gives -1.
    QTest::newRow("yesterday") << QDate(2026, 12, 13) << QDate(2026, 12, 12) << qint64(-1);
    QTest::newRow("across a year") << QDate(2026, 12, 25) << QDate(2027, 1, 9) << qint64(15);
    // Nine days to 29 February plus six into March give 15; without the leap day it would be 14.
    QTest::newRow("across February in a leap year") << QDate(2024, 2, 20) << QDate(2024, 3, 6) << qint64(15);
}

void TestDates::daysBetween()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(qint64, days);
    QCOMPARE(DaysBetween(from, to), days);
}

void TestDates::todayCanBeSet()
{
    SetTodayForTest(QDate(2030, 6, 1));
    QCOMPARE(Today(), QDate(2030, 6, 1));
    // Clearing the override with std::nullopt returns Today to the system date.
    SetTodayForTest(std::nullopt);
    QCOMPARE(Today(), QDate::currentDate());
}

QTEST_GUILESS_MAIN(TestDates)
#include "tst_dates.moc"
