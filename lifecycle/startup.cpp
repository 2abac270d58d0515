// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup.h"

#include "app_identity.h"
#include "frm_main.h"
#include "frm_nag_screen2.h"
#include "instance_lock.h"
#include "message_box.h"
#include "process_end.h"
#include "program_icon.h"
#include "random_source.h"
#include "settings_store.h"
#include "shutdown.h"
#include "style.h"
#include "top_level_windows.h"
#include "update_reminder.h"

#include <QApplication>
#include <QScreen>

namespace velmora::lifecycle {

namespace {

// Drawn once at start-up; read by nothing else.
qint16 intCoBrandRandomNumber = 0;

// Runs one step of the start-up; a step that fails is skipped so that the
// next one, and above all the main window, still comes.
template <class Step> void step(Step &&run)
{
    try {
        run();
    } catch (...) {
    }
}

frmNagScreen2 *showFarewell(QScreen *screen)
{
    static frmNagScreen2 *farewell = nullptr;
    if (!farewell) {
        farewell = new frmNagScreen2;
        RegisterOpenWindow(farewell);
    }
    // Where the user was looking: on the main window's screen.
    platform::OpenOnScreen(farewell, screen);
    farewell->show();
    return farewell;
}

} // namespace

int CoBrand_Randomize(ui::frmMain &main)
{
    intCoBrandRandomNumber = static_cast<qint16>(static_cast<int>(6 * platform::DrawRandom()) + 1);
    const char *front = intCoBrandRandomNumber % 2 == 1 ? "lblCobrand" : "lblFullBrand";
    platform::BringToFront(main.findChild<QWidget *>(QLatin1String(front)));
    return intCoBrandRandomNumber;
}

void ConnectShutdown(ui::frmMain &main)
{
    QObject::connect(&main, &ui::frmMain::unloading, &main, [&main](bool farewell) {
        bool shown = false;
        if (farewell)
            step([&shown, &main] { shown = showFarewell(main.screen())->isVisible(); });
        // Without a farewell window nothing would keep the program alive:
        // end it here rather than leave a process without a window.
        if (!shown)
            EndProgram();
    });
}

bool RunStartup()
{
    platform::ChooseStyle();
    // Before any window: a Wayland compositor learns the id when a window
    // is made, and docks match it with the installed desktop entry. (X11
    // gets the class from the program's name; the entry's StartupWMClass
    // says so.)
    QGuiApplication::setDesktopFileName(platform::DesktopId());

    // From here on the program ends its own way whenever it ends, also when
    // the display goes while the refusal below is on screen.
    platform::EndProcessOnExitWhileRunning();
    static platform::InstanceLock guard;
    if (!guard.tryAcquire()) {
        platform::MessageBox(QStringLiteral("Application is already running"), platform::MbInformation);
        EndProgram();
        return false;
    }
    // The program ends through EndProgram, never because a window closed:
    // between the main window and the farewell window none may be open.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(ui::ProgramIcon());
    step(ui::DecodeProgramIcon);
    // What a write cut off by an earlier copy's end left beside the
    // settings; with the lock held, no other copy is writing.
    step([] { platform::SettingsStore().removeLeftovers(); });

    step(platform::SeedRandomFromTimer);
    step(UpdateReminder);

    auto *main = new ui::frmMain(nullptr, ui::frmMain::Build::InputFirst);
    RegisterOpenWindow(main);
    ConnectShutdown(*main);
    main->show();

    step([main] { CoBrand_Randomize(*main); });
    return true;
}

} // namespace velmora::lifecycle
