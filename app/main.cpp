// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "display_connection.h"
#include "font_warm_up.h"
#include "process_end.h"
#include "session_bus.h"
#include "startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    velmora::platform::AnswerFileSizeLimitWithErrors();
    // While the program connects to the display and builds its window.
    velmora::platform::NeverStartSessionBus();
    velmora::platform::StartFontWarmUp();
    velmora::platform::WatchDisplayConnection();
    QApplication app(argc, argv);
    velmora::platform::DisplayConnected();
    if (!velmora::lifecycle::RunStartup())
        return 0;
    return QApplication::exec();
}
