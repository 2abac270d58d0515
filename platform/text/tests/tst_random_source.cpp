// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "random_source.h"

#include <QTest>

using namespace velmora::platform;

class TestRandomSource : public QObject {
    Q_OBJECT
private slots:
    void randomDrawsStayBelowOne();
};

void TestRandomSource::randomDrawsStayBelowOne()
{
    SeedRandom(12345);
    QList<float> first;
    // Many draws from one seed check that no value reaches 1, and the first five are kept.
    for (int i = 0; i < 100000; ++i) {
        const float r = DrawRandom();
        QVERIFY(r >= 0.0f && r < 1.0f);
        if (i < 5)
            first << r;
    }
    // Reseeding with the same value must repeat the same sequence.
    SeedRandom(12345);
    for (float r : first)
        QCOMPARE(DrawRandom(), r);

    SetRandomSourceForTest([] { return 0.5f; });
    QCOMPARE(DrawRandom(), 0.5f);
    // An empty function clears the seam, so later draws come from the seeded generator again.
    SetRandomSourceForTest({});
}

QTEST_MAIN(TestRandomSource)
#include "tst_random_source.moc"
