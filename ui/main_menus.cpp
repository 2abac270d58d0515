// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's menu bar and what its items and link labels do.
#include "controls.h"
#include "frm_about.h"
#include "frm_main.h"
#include "web_links.h"

#include <QMenuBar>

namespace velmora::ui {

void frmMain::createMenus()
{
    const auto item
        = [this](QMenu *menu, const char *name, const QString &caption, void (frmMain::*handler)()) {
              QAction *action = menu->addAction(caption);
              action->setObjectName(QLatin1String(name));
              connect(action, &QAction::triggered, this, handler);
          };
    // The bar keeps the desktop's own colours: its style draws dark captions
    // that would be unreadable on the window's grey.
    useDesktopColours(menuBar());
    menuBar()->setAutoFillBackground(true);

    QMenu *mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    item(mnuFile, "mnuExit", QStringLiteral("E&xit"), &frmMain::mnuExit_Click);

    QMenu *mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    item(mnuHelp, "mnuOnline", QStringLiteral("&Online Help"), &frmMain::mnuOnline_Click);
    item(mnuHelp, "mnuVisit", QStringLiteral("&Visit Us Online"), &frmMain::mnuVisit_Click);
    mnuHelp->addSeparator()->setObjectName(QStringLiteral("mnuSep2"));
    item(mnuHelp, "mnuUpdate", QStringLiteral("Check for Software &Update"), &frmMain::mnuUpdate_Click);
    mnuHelp->addSeparator()->setObjectName(QStringLiteral("mnuSep3"));
    item(mnuHelp, "mnuAbout", QStringLiteral("&About Software"), &frmMain::mnuAbout_Click);

    // Donate is a command on the bar itself, with no drop-down.
    QAction *mnuDonate = menuBar()->addAction(QStringLiteral("&Donate"));
    mnuDonate->setObjectName(QStringLiteral("mnuDonate"));
    connect(mnuDonate, &QAction::triggered, this, &frmMain::mnuDonate_Click);
}

// Closing from the menu takes the same path as the window's close box.
void frmMain::mnuExit_Click()
{
    close();
}

void frmMain::mnuOnline_Click()
{
    links::OpenOnlineHelp();
}

void frmMain::mnuVisit_Click()
{
    links::OpenHomePage();
}

void frmMain::mnuUpdate_Click()
{
    links::OpenDownloadPage();
}

void frmMain::mnuAbout_Click()
{
    frmAbout about(this);
    about.exec();
}

void frmMain::mnuDonate_Click()
{
    links::OpenDonatePage();
}

void frmMain::Label14_Click()
{
    links::OpenHomePage();
}

void frmMain::lblCobrand_Click()
{
    links::OpenCoBrandPage();
}

void frmMain::lblFullBrand_Click()
{
    links::OpenFullyBrandedPage();
}

} // namespace velmora::ui
