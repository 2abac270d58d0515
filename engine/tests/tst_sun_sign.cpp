// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sun_sign.h"

#include <QTest>

using velmora::GetSunSign;

// Data-driven tests of GetSunSign: the *_data slots fill the rows and the matching slots check
// them, so QTest runs each check once per row.
class TestSunSign : public QObject {
    Q_OBJECT
private slots:
    void boundaries_data();
    void boundaries();
    void unrecognisedMonths_data();
    void unrecognisedMonths();
};

// Builds five rows per month, then seven out-of-range rows: 12 × 5 + 7 = 67 rows, each naming a
// month, a day and the expected sign.
void TestSunSign::boundaries_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("sign");

    // Each month's boundary day, the day before it and the day after it.
    struct Month {
        const char *name;
        int boundary;
        const char *before;
        const char *from;
    };
    const Month months[] = {
        {"January", 20, "Capricorn", "Aquarius"}, {"February", 19, "Aquarius", "Pisces"},
        {"March", 21, "Pisces", "Aries"},         {"April", 21, "Aries", "Taurus"},
        {"May", 21, "Taurus", "Gemini"},          {"June", 21, "Gemini", "Cancer"},
        {"July", 21, "Cancer", "Leo"},            {"August", 21, "Leo", "Virgo"},
        {"September", 21, "Virgo", "Libra"},      {"October", 21, "Libra", "Scorpio"},
        {"November", 21, "Scorpio", "Sagittarius"}, {"December", 21, "Sagittarius", "Capricorn"},
    };
    for (const Month &m : months) {
        const QString name = QString::fromLatin1(m.name);
        const auto row = [&](int day, const char *sign) {
            QTest::addRow("%s %d", m.name, day) << name << day << QString::fromLatin1(sign);
        };
        // For January (boundary 20), these rows expect 19 → Capricorn, 20 → Aquarius, 21 →
        // Aquarius, 1 → Capricorn and 31 → Aquarius.
        row(m.boundary - 1, m.before);
        row(m.boundary, m.from);
        row(m.boundary + 1, m.from);
        row(1, m.before);
        row(31, m.from);
    }

    // Days that no calendar has, and the extremes of the day's type.
    QTest::newRow("February 30") << "February" << 30 << "Pisces";
    QTest::newRow("June 31") << "June" << 31 << "Cancer";
    QTest::newRow("March 0") << "March" << 0 << "Pisces";
    QTest::newRow("March -5") << "March" << -5 << "Pisces";
    QTest::newRow("March 99") << "March" << 99 << "Aries";
    // The limits of std::int16_t, which the cast in boundaries() carries unchanged.
    QTest::newRow("May lowest 16-bit") << "May" << -32768 << "Taurus";
    QTest::newRow("May highest 16-bit") << "May" << 32767 << "Gemini";
}

void TestSunSign::boundaries()
{
    QFETCH(QString, month);
    QFETCH(int, day);
    QFETCH(QString, sign);
    const std::string result = GetSunSign(month.toStdString(), static_cast<std::int16_t>(day));
    QCOMPARE(QString::fromStdString(result), sign);
}

// Month names must match exactly; every variant here, case, blanks, abbreviation or other
// language, must give an empty string.
void TestSunSign::unrecognisedMonths_data()
{
    QTest::addColumn<QByteArray>("month");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("lower case") << QByteArray("january");
    QTest::newRow("capitals") << QByteArray("MARCH");
    QTest::newRow("leading blank") << QByteArray(" April");
    QTest::newRow("trailing blank") << QByteArray("April ");
    QTest::newRow("abbreviation") << QByteArray("Dec");
    QTest::newRow("another language") << QByteArray("Januar");
    QTest::newRow("accented") << QByteArray("f\xc3\xa9vrier");
    QTest::newRow("month number") << QByteArray("1");
    // The explicit length 4 keeps the NUL, so the name is "May" plus one more byte.
    QTest::newRow("embedded NUL") << QByteArray("May\0", 4);
}

void TestSunSign::unrecognisedMonths()
{
    QFETCH(QByteArray, month);
    // Built with the array's size, so the NUL in the last row stays in the view rather than ending
    // it at "May".
    const std::string_view name(month.constData(), static_cast<std::size_t>(month.size()));
    // Days on both sides of every boundary and one below range: an unknown month gives the empty
    // string whatever the day.
    for (int day : {-1, 1, 20, 31})
        QCOMPARE(GetSunSign(name, static_cast<std::int16_t>(day)), std::string());
}

// QTEST_APPLESS_MAIN creates no QApplication.
QTEST_APPLESS_MAIN(TestSunSign)
#include "tst_sun_sign.moc"
