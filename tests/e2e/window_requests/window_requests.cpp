// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Drives the real program from inside, where no input can reach it from
// outside: a headless compositor has no pointer to click the title bar with.
// Qt loads this as a generic plugin when the program is started with
// QT_QPA_GENERIC_PLUGINS=velmorawindowrequests:<request>. Once the main
// window is on screen it asks for the window state named by <request>
// ("maximize" or "fullscreen") through the same call Qt's own title bar
// makes for its Maximize button, or as the program itself would
// ("showMaximized", on the window's widget), and appends what became of the
// window to the file named by VELMORA_WINDOW_REPORT:
//   main shown WxH <states>
//   main after <request> WxH <states>
// Then it closes the window as the compositor's close request would, does
// the same with the farewell window that follows ("farewell shown ...",
// "farewell after ..."), and so the program ends through its own shutdown.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGenericPlugin>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

const QString MainTitle = QStringLiteral("Velmora Biblical Astrology v1.0");

QString describe(const QWindow *window)
{
    QStringList states;
    const Qt::WindowStates s = window->windowStates();
    if (s & Qt::WindowMaximized)
        states << QStringLiteral("maximized");
    if (s & Qt::WindowFullScreen)
        states << QStringLiteral("fullscreen");
    if (s & Qt::WindowMinimized)
        states << QStringLiteral("minimized");
    if (states.isEmpty())
        states << QStringLiteral("normal");
    return QStringLiteral("%1x%2 %3")
        .arg(window->width())
        .arg(window->height())
        .arg(states.join(QLatin1Char('+')));
}

// The widget shown in `window`.
QWidget *widgetOf(const QWindow *window)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == window)
            return widget;
    }
    return nullptr;
}

class WindowRequests : public QObject {
public:
    explicit WindowRequests(QString request)
        : request_(std::move(request))
    {
        connect(&tick_, &QTimer::timeout, this, &WindowRequests::step);
        tick_.start(100);
        clock_.start();
    }

private:
    enum class Stage { WaitForWindow, Settle, Done };

    void report(const QString &line)
    {
        QFile file(qEnvironmentVariable("VELMORA_WINDOW_REPORT"));
        if (file.open(QIODevice::Append | QIODevice::Text))
            file.write((line + QLatin1Char('\n')).toUtf8());
    }

    // A visible, exposed top-level window with the program's title other
    // than `other`.
    QWindow *exposedWindow(const QWindow *other) const
    {
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            if (window != other && window->isVisible() && window->isExposed() && window->title() == MainTitle)
                return window;
        }
        return nullptr;
    }

    void step()
    {
        // Every stage has a bound: a program that never shows what is
        // waited for is reported, not waited on for ever.
        if (clock_.elapsed() > 20000) {
            report(QStringLiteral("timed out"));
            tick_.stop();
            return;
        }
        switch (stage_) {
        case Stage::WaitForWindow:
            // The main window first, then the farewell window that its
            // closing brings.
            window_ = exposedWindow(main_);
            if (!window_)
                return;
            if (!main_)
                main_ = window_;
            report(QStringLiteral("%1 shown %2").arg(name(), describe(window_)));
            if (request_ == QLatin1String("maximize"))
                window_->setWindowStates(window_->windowStates() ^ Qt::WindowMaximized);
            else if (request_ == QLatin1String("fullscreen"))
                window_->setWindowStates(window_->windowStates() | Qt::WindowFullScreen);
            else if (request_ == QLatin1String("showMaximized"))
                widgetOf(window_)->showMaximized();
            settleTicks_ = 0;
            stage_ = Stage::Settle;
            return;
        case Stage::Settle:
            // Time for the compositor to answer the request and for the
            // program to draw the window as answered.
            if (++settleTicks_ < 10 || !window_)
                return;
            report(QStringLiteral("%1 after %2 %3").arg(name(), request_, describe(window_)));
            if (window_ == main_) {
                stage_ = Stage::WaitForWindow;
            } else {
                stage_ = Stage::Done;
                tick_.stop();
            }
            window_->close();
            return;
        case Stage::Done:
            return;
        }
    }

    QString name() const { return window_ == main_ ? QStringLiteral("main") : QStringLiteral("farewell"); }

    QString request_;
    QTimer tick_;
    QElapsedTimer clock_;
    Stage stage_ = Stage::WaitForWindow;
    QPointer<QWindow> main_;
    QPointer<QWindow> window_;
    int settleTicks_ = 0;
};

} // namespace

class WindowRequestsPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "window_requests.json")
public:
    QObject *create(const QString &key, const QString &parameters) override
    {
        if (key.compare(QLatin1String("velmorawindowrequests"), Qt::CaseInsensitive) != 0)
            return nullptr;
        return new WindowRequests(parameters);
    }
};

#include "window_requests.moc"
