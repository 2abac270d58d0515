// The yardstick for start-up time and memory: the smallest Qt Widgets
// program that shows one window with one label, as large as the main
// window. Like any window laid out around its content, it measures its text
// before it appears. With --fixed-size it is given its size outright and
// measures nothing before it appears: shown for reference.
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Hello"));
    label.setWindowTitle(QStringLiteral("Bare window"));
    if (QApplication::arguments().contains(QStringLiteral("--fixed-size")))
        label.resize(507, 499);
    else
        label.setMinimumSize(507, 499);
    label.show();
    return QApplication::exec();
}
