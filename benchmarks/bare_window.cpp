// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor under every start-up and memory figure: the smallest Qt Widgets
// program that shows one window with one label, as large as the main window.
// Like any window laid out around its content, it measures its text before
// it appears. The benchmark reports it for reference and sets no goal
// against it: it has none of the menus, lists, tabs and text boxes whose Qt
// code every window that shows them loads.
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Hello"));
    label.setWindowTitle(QStringLiteral("Bare window"));
    label.setMinimumSize(507, 499);
    label.show();
    return QApplication::exec();
}
