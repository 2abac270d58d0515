// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frm_main.h"
#include "message_box.h"
#include "process_end.h"
#include "random_source.h"
#include "shutdown.h"
#include "startup.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace velmora::platform;
using namespace velmora::lifecycle;
using velmora::ui::frmMain;

namespace {

// The child of `container` among `names` that is painted on top.
QString frontOf(QWidget *container, const QStringList &names)
{
    // Qt paints siblings in their order in children(), later ones on top, and raise() moves a
    // child to the end. So the name with the highest index is in front; best starts at -1 so that
    // a name with no child never wins, and the result is empty if none is found.
    QString front;
    qsizetype best = -1;
    for (const QString &name : names) {
        // A missing child gives findChild a null pointer, and indexOf a null pointer gives -1,
        // which cannot beat best.
        const qsizetype index = container->children().indexOf(container->findChild<QWidget *>(name));
        if (index > best) {
            best = index;
            front = name;
        }
    }
    return front;
}

// A window that notes the order in which windows close, and may call
// EndProgram from its close handler as the farewell window does.
class NotingWindow : public QWidget {
public:
    // `closed` belongs to the test and must outlive the window; each close appends `name`, so the
    // list records the order of closes.
    NotingWindow(QString name, QStringList *closed, bool endsProgram)
        : name_(std::move(name))
        , closed_(closed)
        , endsProgram_(endsProgram)
    {
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        QWidget::closeEvent(event);
        *closed_ << name_;
        // Calling EndProgram here re-enters it while it is already closing the registered windows;
        // the test below expects the program to end only once all the same.
        if (endsProgram_)
            EndProgram();
    }

private:
    QString name_;
    QStringList *closed_;
    bool endsProgram_;
};

} // namespace

class TestStartupShutdown : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void coBrandRandomize_data();
    void coBrandRandomize();
    void endProgramClosesInOrderAndEndsOnce();
    void endProgramWithNoWindowEndsAtOnce();
    void closingTheMainWindowBringsTheFarewell();
    void closingMidRequestEndsTheProgram();

private:
    // The status passed to the end-process hook, one entry per time the program ended; init clears
    // it.
    QList<int> ended;
};

void TestStartupShutdown::init()
{
    ended.clear();
    ResetShutdownForTest();
    // Ending the process only records the status, so the test keeps running and can count the
    // ends.
    SetEndProcessHandlerForTest([this](int status) { ended << status; });
}

void TestStartupShutdown::cleanup()
{
    // The hooks are emptied and the shutdown state reset, so one test's hooks and state cannot
    // reach the next.
    SetEndProcessHandlerForTest({});
    SetRandomSourceForTest({});
    SetMessageBoxHandler({});
    ResetShutdownForTest();
}

void TestStartupShutdown::coBrandRandomize_data()
{
    QTest::addColumn<float>("draw");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("front");
    // In this table the number is the draw times 6 rounded down, plus 1: 0.34 gives 2.04, so 3.
    // Odd numbers put lblCobrand in front and even ones lblFullBrand.
    QTest::newRow("0 draws 1") << 0.0f << 1 << "lblCobrand";
    QTest::newRow("0.2 draws 2") << 0.2f << 2 << "lblFullBrand";
    QTest::newRow("0.34 draws 3") << 0.34f << 3 << "lblCobrand";
    QTest::newRow("0.5 draws 4") << 0.5f << 4 << "lblFullBrand";
    QTest::newRow("0.7 draws 5") << 0.7f << 5 << "lblCobrand";
    QTest::newRow("0.9999 draws 6") << 0.9999f << 6 << "lblFullBrand";
}

void TestStartupShutdown::coBrandRandomize()
{
    QFETCH(float, draw);
    QFETCH(int, number);
    QFETCH(QString, front);
    frmMain main;
    // Start from the other label in front, so that a no-op cannot pass.
    main.findChild<QWidget *>(front == "lblCobrand" ? "lblFullBrand" : "lblCobrand")->raise();
    // Every draw from the random source now returns `draw`.
    SetRandomSourceForTest([draw] { return draw; });
    QCOMPARE(CoBrand_Randomize(main), number);
    QCOMPARE(frontOf(main.findChild<QWidget *>("fraFullBrand"), {"lblCobrand", "lblFullBrand"}), front);
}

void TestStartupShutdown::endProgramClosesInOrderAndEndsOnce()
{
    QStringList closed;
    NotingWindow first("first", &closed, false);
    NotingWindow farewell("farewell", &closed, true);
    NotingWindow third("third", &closed, false);
    for (NotingWindow *w : {&first, &farewell, &third}) {
        w->show();
        RegisterOpenWindow(w);
    }
    EndProgram();
    // The windows close in the order they were registered, even though farewell calls EndProgram
    // from inside the first pass.
    QCOMPARE(closed, (QStringList{"first", "farewell", "third"}));
    QCOMPARE(ended, QList<int>{0});
}

void TestStartupShutdown::endProgramWithNoWindowEndsAtOnce()
{
    // With no window registered, there is nothing to close before ending.
    EndProgram();
    QCOMPARE(ended, QList<int>{0});
}

void TestStartupShutdown::closingTheMainWindowBringsTheFarewell()
{
    auto *main = new frmMain;
    RegisterOpenWindow(main);
    ConnectShutdown(*main);
    main->show();
    QVERIFY(main->close());
    QVERIFY(!main->isVisible());

    QWidget *farewell = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->objectName() == "frmNagScreen2" && top->isVisible())
            farewell = top;
    }
    QVERIFY(farewell);
    // Closing the main window only brings up the farewell window; the program has not ended yet.
    QVERIFY(ended.isEmpty());

    // Its close box ends the program, exactly once, with status 0.
    farewell->close();
    QCOMPARE(ended, QList<int>{0});
    delete main;
}

void TestStartupShutdown::closingMidRequestEndsTheProgram()
{
    frmMain main;
    RegisterOpenWindow(&main);
    ConnectShutdown(main);
    main.show();
    // The close arrives while the request's message box is up.
    SetMessageBoxHandler([&main](const MessageBoxRequest &) {
        main.close();
        return int(IdOk);
    });
    main.cmdProceed_Click();
    QCOMPARE(ended, QList<int>{0});
    // The program ended at once, without showing the farewell window.
    for (QWidget *top : QApplication::topLevelWidgets())
        QVERIFY(top->objectName() != "frmNagScreen2" || !top->isVisible());
}

QTEST_MAIN(TestStartupShutdown)
#include "tst_startup_shutdown.moc"
