// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "process_end.h"

#include "clipboard_text_p.h"
#include "instance_lock.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>
#include <QWindow>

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

namespace {

// Takes whatever window is still on the screen off it and makes sure the
// display has heard so. Only from the thread the windows belong to: a
// toolkit thread that ends the process when the display goes away has no
// display left to tell.
void hideWindows()
{
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!application || QThread::currentThread() != application->thread())
        return;
    bool hid = false;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible()) {
            window->hide();
            hid = true;
        }
    }
    // Windows closed before the end (EndProgram closes them) may still be
    // waiting in the connection's queue: a round trip sends them.
    if (hid || !QGuiApplication::topLevelWindows().isEmpty())
        QGuiApplication::sync();
}

// Settings are flushed at each write, so there is nothing left to save but
// the single-copy lock, which _Exit would leave behind.
// `onPurpose`: the program ends its own way (EndProcess), with its display
// there; else the toolkit ends it, most often as the display has gone, and
// the windows go with the process.
[[noreturn]] void endNow(int status, bool onPurpose)
{
    // For the user the program has ended once its windows are off the
    // screen and a new start is let in: both come before any wait.
    if (onPurpose)
        hideWindows();
    ReleaseInstanceLocks();
    // A paste may still be following a holder's transfer to its end; ending
    // in the middle of one would cut the holder off. Briefly: a holder that
    // never ends its transfer does not hold the end up for long.
    FinishClipboardTransfers(std::chrono::milliseconds(1500));
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace

void EndProcess(int status)
{
    if (endHandler()) {
        endHandler()(status);
        return;
    }
    // Ending here keeps any close handler further up the stack from running.
    endNow(status, true);
}

namespace {

void endIfStillRunning(int status)
{
    // After a return from main the application is gone and the ordinary end
    // goes on. While it still exists, exit() came from inside the running
    // program: the toolkit calls it when the display goes away.
    if (QCoreApplication::instance())
        endNow(status, false);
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
