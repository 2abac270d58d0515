// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app_identity.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace velmora::platform {

QString ExecutableBaseName()
{
    const QString path = QCoreApplication::applicationFilePath();
    // completeBaseName drops only the last suffix: "/opt/app.bin.exe" gives "app.bin". With no
    // executable path, the application name is used instead.
    if (!path.isEmpty())
        return QFileInfo(path).completeBaseName();
    return QCoreApplication::applicationName();
}

QString DesktopId()
{
    // Fixed when the program is built, not read at run time.
    return QStringLiteral(VELMORA_APP_ID);
}

} // namespace velmora::platform
