#include "windows.h"

#include "instance_lock.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace velmora::platform {

namespace {

std::function<void(int)> &endHandler()
{
    static std::function<void(int)> handler;
    return handler;
}

} // namespace

void BringToFront(QWidget *widget)
{
    if (widget)
        widget->raise();
}

void CentreOnScreen(QWidget *window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!window || !screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void MakeTopmost(QWidget *window)
{
    if (!window)
        return;
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
}

void EndProcess(int status)
{
    if (endHandler()) {
        endHandler()(status);
        return;
    }
    // Settings are flushed at each write, so there is nothing left to save
    // but the single-copy lock, which _Exit would leave behind; ending here
    // keeps any close handler further up the stack from running.
    ReleaseInstanceLocks();
    std::fflush(nullptr);
    std::_Exit(status);
}

namespace {

void endIfStillRunning(int status)
{
    // After a return from main the application is gone and the ordinary end
    // goes on. While it still exists, exit() came from inside the running
    // program: the toolkit calls it when the display goes away.
    if (QCoreApplication::instance()) {
        ReleaseInstanceLocks();
        std::fflush(nullptr);
        std::_Exit(status);
    }
}

#ifdef __GLIBC__
void endIfStillRunningOnExit(int status, void *)
{
    endIfStillRunning(status);
}
#else
void endIfStillRunningAtExit()
{
    endIfStillRunning(1);
}
#endif

} // namespace

void EndProcessOnExitWhileRunning()
{
    static const bool registered = [] {
#ifdef __GLIBC__
        return ::on_exit(endIfStillRunningOnExit, nullptr) == 0;
#else
        return std::atexit(endIfStillRunningAtExit) == 0;
#endif
    }();
    Q_UNUSED(registered);
}

void SetEndProcessHandlerForTest(std::function<void(int)> handler)
{
    endHandler() = std::move(handler);
}

} // namespace velmora::platform
