// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The yardstick the benchmark sets goals against: a window of the same kinds
// of controls as the main window, in the same places and fonts and in the
// program's own style, with nothing behind them. What the program costs on
// top of it is what its own code costs, not what Qt Widgets costs any window
// that shows menus, lists, tabs and text boxes.
//
// It copies the main window's shape, not its code: the menu bar with the same
// menus, the "Personal Details" frame with its wrapped introduction, picture,
// name box, the three filled date lists and the request button, the link
// labels above and below, and the results pane (tab strip, two pages of
// labels, two text boxes, a picture and a button), made just after the window
// is first shown and kept hidden under the input pane, as the program does.
// No settings, lock, reminder, font check or readings.
#include "style.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

#include <cmath>

namespace {

int px(int twips)
{
    return static_cast<int>(std::lround(twips / 15.0));
}

QRect rect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

QFont font(bool bold = false, bool underlined = false)
{
    QFont f;
    f.setFamilies({ QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans") });
    f.setPointSizeF(8.25);
    f.setBold(bold);
    f.setUnderline(underlined);
    return f;
}

QGroupBox *frame(QWidget *parent, const QString &caption, const QRect &geometry)
{
    auto *box = new QGroupBox(caption, parent);
    box->setGeometry(geometry);
    box->setAutoFillBackground(true);
    return box;
}

QLabel *label(QWidget *parent, const QString &text, const QFont &f, int left, int top)
{
    auto *l = new QLabel(text, parent);
    l->setFont(f);
    l->move(px(left), px(top));
    l->adjustSize();
    return l;
}

QLabel *wrapped(QWidget *parent, const QString &text, const QFont &f, const QRect &geometry)
{
    auto *l = new QLabel(text, parent);
    l->setFont(f);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(geometry);
    return l;
}

QLabel *picture(QWidget *parent, const QRect &geometry)
{
    QPixmap pixmap(geometry.size());
    pixmap.fill(QColor(0x20, 0x30, 0x60));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0xe0, 0xc0, 0x40));
    painter.drawEllipse(pixmap.rect().adjusted(8, 8, -8, -8));
    painter.end();
    auto *l = new QLabel(parent);
    l->setPixmap(pixmap);
    l->setGeometry(geometry);
    return l;
}

QComboBox *list(QWidget *parent, const QStringList &items, const QRect &geometry)
{
    auto *box = new QComboBox(parent);
    box->setMaxVisibleItems(12);
    box->setFont(font());
    box->addItems(items);
    box->setGeometry(geometry);
    return box;
}

QStringList numbers(int first, int last)
{
    QStringList all;
    for (int n = first; n <= last; ++n)
        all << QString::number(n);
    return all;
}

void createMenus(QMainWindow &window)
{
    // On the desktop's colours, not the window's grey, as the program's bar.
    QPalette desktop = QApplication::palette(window.menuBar());
    desktop.setResolveMask(~QPalette::ResolveMask(0));
    window.menuBar()->setPalette(desktop);
    window.menuBar()->setAutoFillBackground(true);
    QMenu *file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("E&xit"));
    QMenu *help = window.menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&Online Help"));
    help->addAction(QStringLiteral("&Visit Us Online"));
    help->addSeparator();
    help->addAction(QStringLiteral("Check for Software &Update"));
    help->addSeparator();
    help->addAction(QStringLiteral("&About Software"));
    window.menuBar()->addAction(QStringLiteral("&Donate"));
}

void createInputPane(QWidget *client)
{
    QGroupBox *pane = frame(client, QStringLiteral("Personal Details"), rect(0, 400, 7600, 5950));
    pane->setFont(font(true));
    wrapped(pane,
        QStringLiteral("A paragraph of introduction as long as the program's, wrapped over several "
                       "lines inside its box, centred, in the same font as the program's, so that "
                       "laying it out costs what it costs there."),
        font(), rect(3120, 1560, 3600, 1035));
    picture(pane, rect(960, 2040, 1590, 1815));
    label(pane, QStringLiteral("Name"), font(), 3120, 3120);
    auto *name = new QLineEdit(pane);
    name->setFont(font());
    name->setGeometry(rect(3120, 3360, 3600, 300));
    label(pane, QStringLiteral("Date"), font(), 3120, 3720);
    list(pane, numbers(1, 31), rect(3120, 3960, 700, 315));
    label(pane, QStringLiteral("Month"), font(), 4140, 3720);
    list(pane,
        { "January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
            "November", "December" },
        rect(4140, 3960, 1350, 315));
    label(pane, QStringLiteral("Year"), font(), 5820, 3720);
    list(pane, numbers(1900, 2050), rect(5820, 3960, 900, 315));
    auto *button = new QPushButton(QStringLiteral("&Get My Reading"), pane);
    button->setFont(font(true));
    button->setGeometry(rect(3120, 4440, 3600, 400));
    name->setFocus();
}

void createLinks(QWidget *client)
{
    const QFont link = font(true, true);
    wrapped(client, QStringLiteral("A link label of two lines across the top band. Click here to visit us."),
        link, rect(1267, -25, 5070, 405));
    QGroupBox *strip = frame(client, QString(), rect(0, 6360, 7600, 850));
    for (int i = 0; i < 2; ++i) {
        QLabel *l = wrapped(strip,
            QStringLiteral("One of two link labels that share the bottom strip, each of two lines and "
                           "opaque, so that the one in front hides the other."),
            link, rect(120, 165, 7350, 645));
        l->setAutoFillBackground(true);
        l->setCursor(Qt::PointingHandCursor);
    }
}

// Made once the window is on its way to the screen, as the program makes its
// results pane; it stays under the input pane.
void createResultsPane(QWidget *client)
{
    QGroupBox *pane = frame(client, QString(), rect(0, 400, 7600, 5950));
    auto *tabs = new QTabBar(pane);
    tabs->setFont(font(true));
    tabs->setExpanding(false);
    tabs->addTab(QStringLiteral("First Page"));
    tabs->addTab(QStringLiteral("Second Page With A Longer Caption"));
    tabs->setGeometry(rect(0, 0, 9300, 1845));

    QGroupBox *first = frame(pane, QString(), rect(0, 350, 7600, 5100));
    for (int row = 0; row < 10; ++row) {
        label(first, QStringLiteral("Caption %1").arg(row), font(true), 120, 150 + 356 * row);
        label(first, QStringLiteral("-"), font(), 2040, 150 + 356 * row);
    }
    for (int i = 0; i < 2; ++i) {
        label(first, QStringLiteral("Box %1").arg(i), font(true), 120 + 3735 * i, 3840);
        auto *box = new QPlainTextEdit(first);
        box->setReadOnly(true);
        box->setFont(font());
        box->setGeometry(rect(120 + 3735 * i, 4150, 3600, 855));
    }
    picture(first, rect(4455, 193, 3000, 3000));

    QGroupBox *second = frame(pane, QString(), rect(0, 350, 7600, 5100));
    for (int row = 0; row < 4; ++row) {
        label(second, QStringLiteral("Caption %1").arg(row), font(true), 120, 225 + 393 * row);
        label(second, QStringLiteral("-"), font(), 3480, 225 + 393 * row);
    }
    wrapped(second, QStringLiteral("-"), font(), rect(120, 1605, 7395, 3435));
    first->raise();

    auto *back = new QPushButton(QStringLiteral("&Back"), pane);
    back->setFont(font(true));
    back->setGeometry(rect(6495, 5485, 1000, 400));

    pane->lower();
    pane->show();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The program's own style, Fusion with its changes, from the same call
    // the program makes, so that both pay the same for it.
    velmora::platform::ChooseStyle();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Same controls"));
    window.setFont(font());
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    pal.setColor(QPalette::WindowText, Qt::white);
    window.setPalette(pal);

    auto *client = new QWidget(&window);
    client->setFixedSize(px(7605), px(7215));
    client->setAutoFillBackground(true);
    window.setCentralWidget(client);
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);

    createMenus(window);
    createLinks(client);
    createInputPane(client);
    window.show();
    QMetaObject::invokeMethod(
        client, [client] { createResultsPane(client); }, Qt::QueuedConnection);
    return QApplication::exec();
}
