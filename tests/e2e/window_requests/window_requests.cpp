// Drives the real program from inside, where no input can reach it from
// outside: a headless compositor has no pointer to click the title bar with.
// Qt loads this as a generic plugin when the program is started with
// QT_QPA_GENERIC_PLUGINS=velmorawindowrequests:<request>. Once the main
// window is on screen it asks for the window state named by <request>
// ("maximize" or "fullscreen") through the same call Qt's own title bar
// makes for its Maximize button, and appends what became of the window to
// the file named by VELMORA_WINDOW_REPORT:
//   shown WxH <states>
//   after <request> WxH <states>
//   farewell WxH
// Then it closes the main window and the farewell window as the
// compositor's close request would, so the program ends through its own
// shutdown.

#include <QElapsedTimer>
#include <QFile>
#include <QGenericPlugin>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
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
    enum class Stage { WaitForMain, Settle, WaitForFarewell, Done };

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
        case Stage::WaitForMain:
            main_ = exposedWindow(nullptr);
            if (!main_)
                return;
            report(QStringLiteral("shown ") + describe(main_));
            if (request_ == QLatin1String("maximize"))
                main_->setWindowStates(main_->windowStates() ^ Qt::WindowMaximized);
            else if (request_ == QLatin1String("fullscreen"))
                main_->setWindowStates(main_->windowStates() | Qt::WindowFullScreen);
            settleTicks_ = 0;
            stage_ = Stage::Settle;
            return;
        case Stage::Settle:
            // Time for the compositor to answer the request and for the
            // program to draw the window as answered.
            if (++settleTicks_ < 10 || !main_)
                return;
            report(QStringLiteral("after %1 %2").arg(request_, describe(main_)));
            main_->close();
            stage_ = Stage::WaitForFarewell;
            return;
        case Stage::WaitForFarewell:
            if (QWindow *farewell = exposedWindow(main_)) {
                report(QStringLiteral("farewell ") + describe(farewell));
                stage_ = Stage::Done;
                tick_.stop();
                farewell->close();
            }
            return;
        case Stage::Done:
            return;
        }
    }

    QString request_;
    QTimer tick_;
    QElapsedTimer clock_;
    Stage stage_ = Stage::WaitForMain;
    QPointer<QWindow> main_;
    int settleTicks_ = 0;
};

} // namespace

class WindowRequestsPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "window_requests.json")
public:
    QObject *create(const QString &key, const QString &specification) override
    {
        if (key.compare(QLatin1String("velmorawindowrequests"), Qt::CaseInsensitive) != 0)
            return nullptr;
        return new WindowRequests(specification);
    }
};

#include "window_requests.moc"
