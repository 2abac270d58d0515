// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a paste from another program costs the program, on the display the
// toolkit runs on (X11 or Wayland; run by benchmarks/paste_costs.sh) or on
// Windows (under Wine: benchmarks/paste_costs_windows.sh).
//
//   bench_paste hold <bytes>        holds that many bytes of text on the
//                                   clipboard as a Qt program does, says
//                                   "ready", and stays until killed
//   bench_paste paste name|message  pastes with Ctrl+V into the main
//                                   window's name box or the referral
//                                   message box and prints one line: how
//                                   long the window was held at most, how
//                                   far its peak memory rose, how many
//                                   characters landed and when
#include "frm_main.h"
#include "limited_text_edit.h"
#include "peak_memory.h"
#include "tell_a_friend.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

int hold(qsizetype bytes)
{
    QGuiApplication::clipboard()->setText(QString(bytes, QLatin1Char('p')));
    std::printf("ready\n");
    std::fflush(stdout);
    return QApplication::exec();
}

int paste(const QString &kind)
{
    std::unique_ptr<QWidget> window;
    QWidget *box = nullptr;
    if (kind == QLatin1String("name")) {
        auto *main = new velmora::ui::frmMain(nullptr, velmora::ui::frmMain::Build::InputFirst);
        window.reset(main);
        box = main->findChild<QLineEdit *>(QStringLiteral("txtName"));
    } else {
        window = std::make_unique<QWidget>();
        box = new velmora::ui::LimitedTextEdit(velmora::lifecycle::ReferralMessageLimit, window.get());
        box->resize(300, 200);
    }
    const auto text = [box] {
        if (auto *line = qobject_cast<QLineEdit *>(box))
            return line->text();
        return qobject_cast<QPlainTextEdit *>(box)->toPlainText();
    };
    window->show();
    box->activateWindow();
    box->setFocus();
    QTest::qWait(300);

    // A timer that should tick every 5 ms: the longest gap between two
    // ticks is the longest the window could not answer.
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 worst = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(5);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        worst = qMax(worst, now - last);
        last = now;
    });
    resetPeakMemory();
    qint64 pastedAt = -1;
    qint64 landedAt = -1;
    clock.start();
    probe.start();
    QTimer::singleShot(50, [&] {
        pastedAt = clock.elapsed();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    });
    // Long enough for text that comes late (five seconds at most).
    const QDeadlineTimer deadline(7000);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
        if (landedAt < 0 && !text().isEmpty())
            landedAt = clock.elapsed();
        if (landedAt >= 0 && clock.elapsed() > landedAt + 300)
            break;
    }
    bool onlyBound = false;
    const qint64 grown = peakMemoryGrownKb(&onlyBound);
    std::printf("%s: window held at most %lld ms, peak memory +%s%lld kB, %lld characters landed%s\n",
        qPrintable(kind), worst, onlyBound ? "at most " : "", grown, static_cast<long long>(text().size()),
        landedAt >= 0 ? qPrintable(QStringLiteral(" %1 ms after the paste").arg(landedAt - pastedAt)) : "");
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == QLatin1String("hold"))
        return hold(arguments[2].toLongLong());
    if (arguments.size() == 3 && arguments[1] == QLatin1String("paste"))
        return paste(arguments[2]);
    std::fprintf(stderr, "usage: bench_paste hold <bytes> | paste name|message\n");
    return 2;
}
