// The yardstick for start-up time and memory: the smallest Qt Widgets
// program that shows one window with one label. The label sizes the window
// to its text, as any window laid out around text must; with --fixed-size
// the window gets the main window's size instead and no text is measured
// before it appears.
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Hello"));
    label.setWindowTitle(QStringLiteral("Bare window"));
    if (QApplication::arguments().contains(QStringLiteral("--fixed-size")))
        label.resize(507, 481);
    label.show();
    return QApplication::exec();
}
