// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's results pane: the tab strip, the sun-sign details page,
// the Biblical results page and the Back button.
#include "command_button.h"
#include "controls.h"
#include "fonts.h"
#include "frm_main.h"
#include "geometry.h"
#include "traits_box.h"

#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QTabBar>

namespace velmora::ui {

// Fills Frame2, which the constructor makes.
void frmMain::createResultsPane()
{
    // The strip is wider than the pane and clipped at its edge; the pages
    // below cover all of it but the row of tab headers.
    TS = new QTabBar(Frame2);
    TS->setObjectName(QStringLiteral("TS"));
    TS->setFont(Verdana(8.25, Bold));
    // Tabs keep the width of their captions instead of being stretched across the strip's 9300
    // twips.
    TS->setExpanding(false);
    TS->addTab(QStringLiteral("Sun Sign Details"));
    TS->addTab(QStringLiteral("Velmora Biblical Astrology Results"));
    TS->setGeometry(twipsRect(0, 0, 9300, 1845));

    // Made after the strip, the pages come later among Frame2's children and paint over it. Of the
    // two pages, whichever stacks last is the one seen.
    createSunSignPage(Frame2);
    createBiblicalPage(Frame2);

    cmdBack = new CommandButton(QStringLiteral("&Back"), Frame2);
    cmdBack->setObjectName(QStringLiteral("cmdBack"));
    cmdBack->setFont(Verdana(8.25, Bold));
    // Its top, at 5485 twips, lies just below the pages, which end at 350 + 5100 = 5450, so
    // neither page hides it.
    cmdBack->setGeometry(twipsRect(6495, 5485, 1000, 400));
}

void frmMain::createSunSignPage(QWidget *pane)
{
    // fraApostle takes this very rectangle, so the two pages lie exactly over each other.
    fraSunSign = frame(pane, QStringLiteral("fraSunSign"), QString(), twipsRect(0, 350, 7600, 5100));
    const QFont bold = Verdana(8.25, Bold);
    const QFont regular = Verdana(8.25);

    // top is the caption's y and caption the number in its object name. result is both the
    // lblResult index and its name's number, and resultTop is the result's y. The two tops differ
    // only for Ruling Planet: 855 against 862.
    struct Row {
        int top, caption;
        const char *text;
        int result, resultTop;
    };
    // Caption numbers fall from 29 to 20 while result indexes rise from 0 to 9, so one counter
    // could not name both.
    const Row rows[] = {
        { 150, 29, "Sign", 0, 150 },
        { 506, 28, "Element", 1, 506 },
        { 855, 27, "Ruling Planet", 2, 862 },
        { 1218, 26, "Lucky Number", 3, 1218 },
        { 1574, 25, "Lucky Color", 4, 1574 },
        { 1930, 24, "Lucky Day", 5, 1930 },
        { 2286, 23, "Birth Stone", 6, 2286 },
        { 2642, 22, "Quality", 7, 2642 },
        { 2998, 21, "Compatibility", 8, 2998 },
        { 3360, 20, "Famous Person", 9, 3360 },
    };
    for (const Row &row : rows) {
        autoLabel(fraSunSign, QStringLiteral("lblCaption_%1").arg(row.caption), QString::fromLatin1(row.text),
            bold, 120, row.top);
        const QString name = QStringLiteral("lblResult_%1").arg(row.result);
        // Famous Person gets a fixed box of 5415 by 405 twips with its text at the top left. Every
        // other result is placed only by its top-left corner.
        if (row.result == 9) {
            lblResult[9] = boxLabel(fraSunSign, name, QStringLiteral("-"), regular,
                twipsRect(2040, row.resultTop, 5415, 405), Qt::AlignLeft | Qt::AlignTop);
        } else {
            // The sign itself, result 0, is bold like the captions; the others are regular.
            lblResult[row.result] = autoLabel(
                fraSunSign, name, QStringLiteral("-"), row.result == 0 ? bold : regular, 2040, row.resultTop);
        }
    }

    autoLabel(
        fraSunSign, QStringLiteral("lblCaption_19"), QStringLiteral("Positive Traits"), bold, 120, 3840);
    autoLabel(
        fraSunSign, QStringLiteral("lblCaption_18"), QStringLiteral("Negative Traits"), bold, 3855, 3840);
    // Each box is 3600 twips wide and starts at its caption's x, 120 or 3855, which leaves 135
    // twips between the boxes.
    const QRect boxes[] = { twipsRect(120, 4150, 3600, 855), twipsRect(3855, 4150, 3600, 855) };
    const char *const names[] = { "Positive Traits", "Negative Traits" };
    // Index 0 is the positive box and 1 the negative, in the object name, the screen-reader name
    // and txtTraits alike.
    for (int i = 0; i < 2; ++i) {
        auto *box = new TraitsBox(fraSunSign);
        box->setObjectName(QStringLiteral("txtTraits_%1").arg(i));
        box->setAccessibleName(QString::fromLatin1(names[i]));
        box->setFont(regular);
        box->setGeometry(boxes[i]);
        // A grey ground with white text matches the window instead of the style's colours.
        QPalette pal = box->palette();
        pal.setColor(QPalette::Base, WindowGrey());
        pal.setColor(QPalette::Text, Qt::white);
        box->setPalette(pal);
        // The window's white text would otherwise draw the arrows white on
        // the style's light buttons.
        useDesktopColours(box->verticalScrollBar());
        txtTraits[i] = box;
    }

    // The placeholder stays until a reading sets the sign's picture.
    picSunSign = new PictureBox(QStringLiteral(":/pictures/placeholder.png"), fraSunSign);
    picSunSign->setObjectName(QStringLiteral("picSunSign"));
    picSunSign->setAccessibleName(QStringLiteral("Sign picture"));
    picSunSign->setGeometry(twipsRect(4455, 193, 3000, 3000));
}

void frmMain::createBiblicalPage(QWidget *pane)
{
    fraApostle = frame(pane, QStringLiteral("fraApostle"), QString(), twipsRect(0, 350, 7600, 5100));
    const QFont bold = Verdana(8.25, Bold);
    const QFont regular = Verdana(8.25);

    // This page uses captions 1 to 4 and results 11 to 14; lblResult_10 does not exist.
    autoLabel(fraApostle, QStringLiteral("lblCaption_2"), QStringLiteral("Biblical Astrology Sign Name"),
        bold, 120, 225);
    lblResult[12]
        = autoLabel(fraApostle, QStringLiteral("lblResult_12"), QStringLiteral("-"), bold, 3480, 225);
    autoLabel(fraApostle, QStringLiteral("lblCaption_3"), QStringLiteral("Sun Sign Name"), bold, 120, 618);
    lblResult[13]
        = autoLabel(fraApostle, QStringLiteral("lblResult_13"), QStringLiteral("-"), bold, 3480, 615);
    autoLabel(
        fraApostle, QStringLiteral("lblCaption_1"), QStringLiteral("Quote from the Bible"), bold, 120, 1005);
    lblResult[11]
        = autoLabel(fraApostle, QStringLiteral("lblResult_11"), QStringLiteral("-"), regular, 3480, 1005);
    autoLabel(fraApostle, QStringLiteral("lblCaption_4"), QStringLiteral("Scripture Verse"), bold, 120, 1404);
    // The verse box spans 120 to 7515 twips across and 1605 to 5040 down, inside the 7600 by 5100
    // page.
    lblResult[14] = boxLabel(fraApostle, QStringLiteral("lblResult_14"), QStringLiteral("-"), regular,
        twipsRect(120, 1605, 7395, 3435), Qt::AlignLeft | Qt::AlignTop);
}

} // namespace velmora::ui
