// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "numbers.h"

#include <QTest>

using velmora::platform::TextToInt32;

class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    void textToInt32_data();
    void textToInt32();
};

void TestNumbers::textToInt32_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");

    QTest::newRow("whole") << "12" << true << 12;
    QTest::newRow("negative") << "-3" << true << -3;
    QTest::newRow("blanks around") << "  7 " << true << 7;
    // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 gives -2, not -3.
    QTest::newRow("half rounds to even, down") << "2.5" << true << 2;
    QTest::newRow("half rounds to even, up") << "3.5" << true << 4;
    QTest::newRow("negative half") << "-2.5" << true << -2;
    QTest::newRow("above half") << "2.51" << true << 3;
    // Exponent notation is accepted as a decimal number, unlike the 0x prefix below.
    QTest::newRow("exponent") << "1e3" << true << 1000;
    QTest::newRow("highest") << "2147483647" << true << 2147483647;
    QTest::newRow("highest plus a fraction below half") << "2147483647.4" << true << 2147483647;
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit an int, so negating
    // it would not give an int.
    QTest::newRow("lowest") << "-2147483648" << true << int(-2147483647 - 1);

    QTest::newRow("one past highest") << "2147483648" << false << 0;
    // The range is checked after rounding: 2147483647.4 rounds down and fits, while 2147483647.5
    // rounds to the even 2147483648, one past the highest.
    QTest::newRow("rounds past highest") << "2147483647.5" << false << 0;
    QTest::newRow("one past lowest") << "-2147483649" << false << 0;
    QTest::newRow("huge") << "1e300" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blanks") << "   " << false << 0;
    QTest::newRow("letters") << "abc" << false << 0;
    // The whole text must be a number; a valid prefix followed by letters is rejected.
    QTest::newRow("number then letters") << "12abc" << false << 0;
    QTest::newRow("hexadecimal") << "0x10" << false << 0;
    QTest::newRow("not a number") << "nan" << false << 0;
    QTest::newRow("infinity") << "inf" << false << 0;
}

void TestNumbers::textToInt32()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    const std::optional<qint32> result = TextToInt32(text);
    QCOMPARE(result.has_value(), ok);
    // The value column is compared only for rows that parse; its 0 in failing rows is never read.
    if (ok)
        QCOMPARE(*result, value);
}

QTEST_APPLESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
