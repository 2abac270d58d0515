#include "windows.h"

#include "instance_lock.h"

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

void SetEndProcessHandlerForTest(std::function<void(int)> handler)
{
    endHandler() = std::move(handler);
}

} // namespace velmora::platform
