#include "windows.h"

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
