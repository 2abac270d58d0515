// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "top_level_windows.h"

#include "compositor.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QWidget>
#include <QWindow>

namespace velmora::platform {

namespace {

constexpr Qt::WindowStates LargeStates = Qt::WindowMaximized | Qt::WindowFullScreen;

// Watches one window for the states it must not take. A title bar drawn by
// Qt itself (as on Wayland) sets the state on the native window and tells the
// widget only once the compositor has answered; the widget's own
// setWindowState goes the other way round. Both are watched, and the answer
// is given in the same call, so the compositor reads the request and its
// withdrawal together and never asks the window to grow.
class NormalSizeKeeper : public QObject {
public:
    static constexpr const char *Name = "NormalSizeKeeper";

    explicit NormalSizeKeeper(QWidget *window)
        : QObject(window)
        , window_(window)
    {
        setObjectName(QLatin1String(Name));
        window->installEventFilter(this);
        watchNativeWindow();
        restore();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_
            && (event->type() == QEvent::Show || event->type() == QEvent::WindowStateChange)) {
            watchNativeWindow();
            restore();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The native window exists from the first show (or winId()) on.
    void watchNativeWindow()
    {
        QWindow *handle = window_->windowHandle();
        if (!handle || handle == watched_)
            return;
        watched_ = handle;
        connect(handle, &QWindow::windowStateChanged, this, &NormalSizeKeeper::restore);
    }

    void restore()
    {
        // The withdrawal goes first: taking the state back through the
        // widget clears it on the native window too, and Qt would then send
        // nothing.
        QWindow *handle = window_->windowHandle();
        if (handle && (handle->windowStates() & LargeStates))
            WithdrawFromCompositor(handle, handle->windowStates() & LargeStates);
        if (window_->windowState() & LargeStates)
            window_->setWindowState(window_->windowState() & ~LargeStates);
        if (handle && (handle->windowStates() & LargeStates))
            handle->setWindowStates(handle->windowStates() & ~LargeStates);
    }

    QWidget *window_;
    QPointer<QWindow> watched_;
};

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

void KeepNormalSize(QWidget *window)
{
    if (window
        && !window->findChild<QObject *>(QLatin1String(NormalSizeKeeper::Name), Qt::FindDirectChildrenOnly))
        new NormalSizeKeeper(window);
}

} // namespace velmora::platform
