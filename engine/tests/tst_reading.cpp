// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "reading.h"
#include "sign_table.h"
#include "verses.h"

#include <QTest>

#include <clocale>

using velmora::ComposeReading;

namespace {

// Converts a composed reading field to QString, so whole slot lists can be compared as
// QStringList.
QString q(const std::string &s)
{
    return QString::fromStdString(s);
}

} // namespace

// Checks ComposeReading against the sign table: the order of the slots, the capitals in the sign
// and title, the picture numbers, and that any text other than an exact sign name is refused.
class TestReading : public QObject {
    Q_OBJECT
private slots:
    void ariesInSlotOrder();
    void upperCasedSlots_data();
    void upperCasedSlots();
    void noReadingForOtherTexts_data();
    void noReadingForOtherTexts();
    void upperCaseIgnoresTheLocale();
};

void TestReading::ariesInSlotOrder()
{
    const auto r = ComposeReading("Aries");
    QVERIFY(r.has_value());
    // The slots are listed in the same order as the expected values below, so two swapped slots
    // show up as a mismatch at their position.
    const QStringList shown = {q(r->sign),          q(r->element),       q(r->rulingPlanet),
                               q(r->luckyNumber),   q(r->luckyColor),    q(r->luckyDay),
                               q(r->birthStone),    q(r->quality),       q(r->compatibility),
                               q(r->scriptureReference), q(r->biblicalTitle), q(r->signSymbol)};
    // Only the sign and the title come out in capitals, because the table stores them as "Aries"
    // and "The Crowned Lamb"; every other slot is copied unchanged.
    const QStringList expected = {"ARIES", "Fire", "Mars", "9", "Red", "Tuesday", "Diamond",
                                  "Cardinal", "Leo, Sagittarius", "Revelations 5:6",
                                  "THE CROWNED LAMB", "Aries / Ram"};
    QCOMPARE(shown, expected);
    QCOMPARE(r->pictureNumber, 1);
    // These sizes equal the Aries paragraph lengths that tst_sign_table pins in characters.
    QCOMPARE(r->positiveTraits.size(), 724u);
    QCOMPARE(r->negativeTraits.size(), 601u);
    QCOMPARE(q(r->verseText), q(std::string(velmora::VerseTexts[0])));
    QCOMPARE(q(r->famousPersons), q(std::string(velmora::SignTable[0].FamousPersons)));
}

void TestReading::upperCasedSlots_data()
{
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("shownSign");
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<int>("picture");
    // Picture numbers follow the table position from Aries = 1, so Sagittarius, the ninth row,
    // gives 9, and Pisces, the last row, gives 12.
    QTest::newRow("Sagittarius") << "Sagittarius" << "SAGITTARIUS" << "THE CONQUEROR" << "Sagittarius / Archer" << 9;
    QTest::newRow("Scorpio") << "Scorpio" << "SCORPIO" << "THE SUFFERER" << "Scorpio / Scorpion" << 8;
    QTest::newRow("Aquarius") << "Aquarius" << "AQUARIUS" << "THE LIVING WATER" << "Aquarius / Water-Bearer" << 11;
    QTest::newRow("Pisces") << "Pisces" << "PISCES" << "THE LIBERATOR" << "Pisces / Fishes" << 12;
}

void TestReading::upperCasedSlots()
{
    QFETCH(QString, sign);
    QFETCH(QString, shownSign);
    QFETCH(QString, shownTitle);
    QFETCH(QString, symbol);
    QFETCH(int, picture);
    const auto r = ComposeReading(sign.toStdString());
    QVERIFY(r.has_value());
    QCOMPARE(q(r->sign), shownSign);
    QCOMPARE(q(r->biblicalTitle), shownTitle);
    QCOMPARE(q(r->signSymbol), symbol);
    QCOMPARE(r->pictureNumber, picture);
}

void TestReading::noReadingForOtherTexts_data()
{
    QTest::addColumn<QString>("sign");
    // Only the exact mixed-case name yields a reading: there is no trimming, no case folding, and
    // the symbol text is not accepted as a name.
    QTest::newRow("empty") << "";
    QTest::newRow("lower case") << "leo";
    QTest::newRow("capitals") << "LEO";
    QTest::newRow("trailing blank") << "Leo ";
    QTest::newRow("leading blank") << " Leo";
    QTest::newRow("symbol text") << "Leo / Lion";
    QTest::newRow("not a sign") << "Ophiuchus";
}

void TestReading::noReadingForOtherTexts()
{
    QFETCH(QString, sign);
    QVERIFY(!ComposeReading(sign.toStdString()).has_value());
}

void TestReading::upperCaseIgnoresTheLocale()
{
    // Under a Turkish locale a toupper() call would turn "i" into a dotted
    // capital; the reading must not care which locale the process runs in.
    const char *turkish = std::setlocale(LC_ALL, "tr_TR.UTF-8");
    // The input mixes ASCII letters with escaped bytes; only a to z may be raised, and the escaped
    // bytes must come back unchanged.
    const std::string upper = velmora::ToUpperAscii("Sagittarius \xc3\xa9t\xc3\xa9");
    // The C locale is restored before comparing, because a failing QCOMPARE returns at once and
    // would otherwise leave the process in the other locale.
    std::setlocale(LC_ALL, "C");
    QCOMPARE(upper, std::string("SAGITTARIUS \xc3\xa9T\xc3\xa9"));
    // setlocale returns null when the locale is unavailable; the test still passes, but it records
    // that only the weaker check ran.
    if (!turkish)
        qInfo("tr_TR.UTF-8 is not installed; checked under the C locale only");
}

// No QApplication is created, because none of these tests need one.
QTEST_APPLESS_MAIN(TestReading)
#include "tst_reading.moc"
