#include "windows.h"

#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QSize>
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

QPoint CentredPosition(const QSize &frameSize, const QRect &available)
{
    QRect frame(QPoint(), frameSize);
    frame.moveCenter(available.center());
    // Too large to fit: the top-left corner stays on the screen, so the
    // title bar can still be reached and the window moved.
    return QPoint(qMax(frame.left(), available.left()), qMax(frame.top(), available.top()));
}

void OpenOnScreen(QWidget *window, QScreen *screen)
{
    if (!window || !screen)
        return;
    window->setScreen(screen);
    // A window is filed under the screen its position lies on, whatever
    // screen it was given: so it starts out on that screen's free area.
    window->move(screen->availableGeometry().topLeft());
}

void CentreOnScreen(QWidget *window)
{
    if (!window)
        return;
    const QScreen *screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window->move(CentredPosition(window->frameGeometry().size(), screen->availableGeometry()));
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
    // Settings are flushed at each write, so there is nothing left to save;
    // ending here keeps any close handler further up the stack from running.
    std::fflush(nullptr);
    std::_Exit(status);
}

void SetEndProcessHandlerForTest(std::function<void(int)> handler)
{
    endHandler() = std::move(handler);
}

} // namespace velmora::platform
