// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's input pane: the introduction, the decorative picture,
// the name box, the three date lists and the reading request button.
#include "command_button.h"
#include "controls.h"
#include "fonts.h"
#include "frm_main.h"
#include "geometry.h"
#include "limited_line_edit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace velmora::ui {

namespace {

const char *const IntroductionText
    = "The verses of the Holy Bible relate to us the nature of every sign of the zodiac. Velmora "
      "Biblical Astrology brings them together for you. Enter your name and date of birth to "
      "receive your reading.";

} // namespace

void frmMain::createInputPane(QWidget *client)
{
    Frame1 = frame(
        client, QStringLiteral("Frame1"), QStringLiteral("Personal Details"), twipsRect(0, 400, 7600, 5950));
    Frame1->setFont(Verdana(8.25, Bold));
    const QFont regular = Verdana(8.25);

    boxLabel(Frame1, QStringLiteral("lblLabel_4"), QString::fromLatin1(IntroductionText), regular,
        twipsRect(3120, 1560, 3600, 1035), Qt::AlignHCenter | Qt::AlignTop);

    auto *picture = new PictureBox(QStringLiteral(":/pictures/picture1.png"), Frame1);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setGeometry(twipsRect(960, 2040, 1590, 1815));

    QLabel *nameCaption
        = autoLabel(Frame1, QStringLiteral("lblLabel_3"), QStringLiteral("Name"), regular, 3120, 3120);
    // As long as a line edit holds by default; its pastes go through the
    // program's bounded read of the clipboard, not the toolkit's.
    txtName = new LimitedLineEdit(32767, QString(), Frame1);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setAccessibleName(QStringLiteral("Name"));
    txtName->setFont(regular);
    txtName->setGeometry(twipsRect(3120, 3360, 3600, 300));
    QPalette white = txtName->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    txtName->setPalette(white);
    nameCaption->setBuddy(txtName);

    QLabel *dateCaption
        = autoLabel(Frame1, QStringLiteral("lblLabel_0"), QStringLiteral("Date"), regular, 3120, 3720);
    cboDate = dropDownList(
        Frame1, QStringLiteral("cboDate"), QStringLiteral("Date"), twipsRect(3120, 3960, 700, 315));
    QLabel *monthCaption
        = autoLabel(Frame1, QStringLiteral("lblLabel_1"), QStringLiteral("Month"), regular, 4140, 3720);
    cboMonth = dropDownList(
        Frame1, QStringLiteral("cboMonth"), QStringLiteral("Month"), twipsRect(4140, 3960, 1350, 315));
    QLabel *yearCaption
        = autoLabel(Frame1, QStringLiteral("lblLabel_2"), QStringLiteral("Year"), regular, 5820, 3720);
    cboYear = dropDownList(
        Frame1, QStringLiteral("cboYear"), QStringLiteral("Year"), twipsRect(5820, 3960, 900, 315));
    // Screen readers on this desktop name a list by the label it belongs to.
    dateCaption->setBuddy(cboDate);
    monthCaption->setBuddy(cboMonth);
    yearCaption->setBuddy(cboYear);
    for (QComboBox *list : { cboDate, cboMonth, cboYear })
        list->setFont(regular);

    cmdProceed = new CommandButton(QStringLiteral("&Get My Biblical Astrology Reading"), Frame1);
    cmdProceed->setObjectName(QStringLiteral("cmdProceed"));
    cmdProceed->setFont(Verdana(8.25, Bold));
    cmdProceed->setGeometry(twipsRect(3120, 4440, 3600, 400));
}

} // namespace velmora::ui
