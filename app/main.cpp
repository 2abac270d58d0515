#include "startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (!velmora::lifecycle::RunStartup())
        return 0;
    return QApplication::exec();
}
