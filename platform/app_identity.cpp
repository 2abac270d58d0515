#include "app_identity.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace velmora::platform {

QString ExecutableBaseName()
{
    const QString path = QCoreApplication::applicationFilePath();
    if (!path.isEmpty())
        return QFileInfo(path).completeBaseName();
    return QCoreApplication::applicationName();
}

} // namespace velmora::platform
