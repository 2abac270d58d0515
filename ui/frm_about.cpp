// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frm_about.h"

#include "command_button.h"
#include "fonts.h"
#include "link_label.h"
#include "program_icon.h"
#include "top_level_windows.h"
#include "web_links.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace velmora::ui {

namespace {

// Turned into a QString with fromLatin1 when Label1 is built, and wrapped inside Label1's fixed
// 359 by 81 rectangle rather than sized to fit.
const char *const DescriptionText
    = "Velmora Biblical Astrology shows the zodiac correspondence between your sun sign and the verses of "
      "the Holy Bible that speak of it. Through those same verses it helps you understand your own "
      "personality a little better and grow in the good qualities that God has given to you.";
// Shown in bold as Label3, wrapped in a 403 by 41 rectangle that ends at y 177, where the co-brand
// link begins.
const char *const OfferText
    = "Home Business Opportunity. Start your own Internet business and make money online. Get this program "
      "fully branded for your web site.";

// Sets up a label that already exists and returns the same pointer, so a plain QLabel can be
// created and set up in one expression, while a LinkLabel keeps its own typed pointer for its
// clicked signal. Plain text keeps every character literal, the colour goes on WindowText, the
// role a label draws its text in, and top-left alignment starts wrapped text at the top of its
// box.
QLabel *textLabel(QLabel *label, const QString &name, const QColor &colour, const QFont &font)
{
    label->setObjectName(name);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    return label;
}

} // namespace

// Every control is placed in fixed pixels with no layout manager, so a control moved or enlarged
// must still fit inside the 415 by 233 size set below.
frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Velmora Biblical Astrology v1.0"));
    setWindowIcon(ProgramIcon());
    // A dialog owned by the main window: no taskbar entry of its own.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(415, 233);
    platform::KeepNormalSize(this);
    setFont(Verdana(8.25));
    // Auto-fill is what paints the Window colour behind the children; it is the same grey that
    // WindowGrey returns.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    setPalette(pal);

    auto *cmdOK = new CommandButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setFont(Verdana(8.25, Bold));
    cmdOK->setGeometry(338, 208, 71, 24);
    // As the default button, OK takes Enter from anywhere in the dialog.
    cmdOK->setDefault(true);

    auto *picIcon = new PictureBox(ProgramIconPicture(QSize(32, 32)), this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setGeometry(8, 8, 32, 32);
    // The icon sits on a square of the application palette's window colour rather than the
    // dialog's grey; auto-fill is what makes that square paint.
    picIcon->setAutoFillBackground(true);
    QPalette iconPalette = picIcon->palette();
    iconPalette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    picIcon->setPalette(iconPalette);

    QLabel *label1 = textLabel(new QLabel(QString::fromLatin1(DescriptionText), this),
        QStringLiteral("Label1"), QColor(0xE0, 0xE0, 0xE0), Verdana(8.25));
    label1->setWordWrap(true);
    label1->setGeometry(50, 26, 359, 81);

    // adjustSize runs after textLabel has set the bold 12-point font, so the label is sized for
    // the font it draws in.
    QLabel *label2 = textLabel(new QLabel(QStringLiteral("Velmora Biblical Astrology v1.0"), this),
        QStringLiteral("Label2"), Qt::white, Verdana(12, Bold));
    label2->move(50, 8);
    label2->adjustSize();

    auto *lblCoBrand = new LinkLabel(QStringLiteral("Click here for more details"), this);
    // The returned pointer is not needed: lblCoBrand already has its LinkLabel type, which the
    // clicked connection below requires.
    textLabel(lblCoBrand, QStringLiteral("lblCoBrand"), QColor(0xFF, 0xFF, 0xC0), Verdana(8.25, Underlined));
    lblCoBrand->move(256, 177);
    lblCoBrand->adjustSize();

    QLabel *label3 = textLabel(new QLabel(QString::fromLatin1(OfferText), this), QStringLiteral("Label3"),
        Qt::white, Verdana(8.25, Bold));
    label3->setWordWrap(true);
    label3->setGeometry(6, 136, 403, 41);

    auto *lblHomePage = new LinkLabel(QStringLiteral("Click here to visit Velmora"), this);
    textLabel(
        lblHomePage, QStringLiteral("lblHomePage"), QColor(0xFF, 0xFF, 0xC0), Verdana(8.25, Underlined));
    lblHomePage->move(139, 107);
    lblHomePage->adjustSize();

    // The separator runs past both side edges, across the whole window.
    auto *line2 = new QWidget(this);
    line2->setObjectName(QStringLiteral("Line2"));
    // Two pixels tall and filled white, at y 201, seven pixels above the OK button's top.
    line2->setGeometry(-4, 201, 484, 2);
    line2->setAutoFillBackground(true);
    QPalette linePalette = line2->palette();
    linePalette.setColor(QPalette::Window, Qt::white);
    line2->setPalette(linePalette);

    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(lblHomePage, &LinkLabel::clicked, this, &frmAbout::lblHomePage_Click);
    connect(lblCoBrand, &LinkLabel::clicked, this, &frmAbout::lblCoBrand_Click);
    // Focus starts on OK, so Space presses it as soon as the dialog opens.
    cmdOK->setFocus();
}

void frmAbout::showEvent(QShowEvent *event)
{
    // Unlike the main window, this centres on every show, spontaneous ones included.
    QDialog::showEvent(event);
    platform::CentreOnScreen(this);
}

// Escape and the close box end here too, through QDialog::reject.
void frmAbout::cmdOK_Click()
{
    accept();
}

void frmAbout::lblHomePage_Click()
{
    // Opening the page leaves the dialog open; only OK, Escape or the close box end it.
    links::OpenHomePage();
}

void frmAbout::lblCoBrand_Click()
{
    links::OpenFullyBrandedPage();
}

} // namespace velmora::ui
