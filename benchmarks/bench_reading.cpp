// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// How long a reading takes to reach the screen: ShowReading with its
// picture, once the picture has been decoded and the first time a sign is
// shown.
#include "frm_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>

class BenchReading : public QObject {
    Q_OBJECT
private slots:
    void steadyState();
    void firstTimeForASign();
};

void BenchReading::steadyState()
{
    velmora::ui::frmMain w;
    w.show();
    const char *signs[] = {"Aries", "Scorpio"};
    int i = 0;
    w.ShowReading(signs[0]);
    w.ShowReading(signs[1]);
    QBENCHMARK {
        w.ShowReading(signs[i++ % 2]);
    }
}

void BenchReading::firstTimeForASign()
{
    const char *signs[] = {"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo",
                           "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
    QList<double> times;
    for (int round = 0; round < 3; ++round) {
        for (const char *sign : signs) {
            velmora::ui::frmMain w;
            w.show();
            QElapsedTimer timer;
            timer.start();
            w.ShowReading(sign);
            times << timer.nsecsElapsed() / 1e6;
        }
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    // Read by scripts/benchmark.sh.
    qInfo("first-time-median-ms %.3f", median);
    QVERIFY(median > 0);
}

QTEST_MAIN(BenchReading)
#include "bench_reading.moc"
