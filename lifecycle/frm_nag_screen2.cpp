// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frm_nag_screen2.h"

#include "command_button.h"
#include "controls.h"
#include "fonts.h"
#include "geometry.h"
#include "limited_line_edit.h"
#include "limited_text_edit.h"
#include "link_label.h"
#include "message_box.h"
#include "program_icon.h"
#include "random_source.h"
#include "shutdown.h"
#include "tell_a_friend.h"
#include "top_level_windows.h"
#include "web_links.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

namespace velmora::lifecycle {

using ui::twips;
using ui::twipsRect;

// Form_Load picks one of the four at random for Label2; index 1 is only the text the label is
// created with.
const char *const SupportMessages[4] = {
    "Velmora Softwares, such as this can be created and maintained only with the help of people like you. If "
    "this program has given you something to think about or pray about, please visit Velmora and tell your "
    "friends all about it.",
    "Visit Velmora regularly. Support Velmora by taking part in the discussions on our forum, sharing your "
    "own "
    "experiences and helping new members find their way. Every visit helps to keep this software free for "
    "all.",
    "Velmora is a FREE online discussion forum for all things mystic. Join thousands of friendly members and "
    "talk about astrology, dreams, faith, hope and much more.",
    "Velmora needs your help. All you need to do is visit Velmora every now and again, read a few of the "
    "discussions and add your own voice. Your visits keep our community alive and this software free.",
};

namespace {

const char *const CatalogueText
    = "If you have enjoyed this software you will surely be interested in the other free programs that "
      "Velmora "
      "Softwares has made for you. Our catalogue holds tools for astrology, numerology, dream "
      "interpretation, "
      "tarot, biorhythms and much more, each one as easy to use as this one and every one free of charge. "
      "New "
      "programs are added all the time, and the ones you already know are kept up to date with new content "
      "and "
      "improvements suggested by people like you. Visit our software catalogue today, download whatever "
      "catches "
      "your eye and share it with your family and friends. We are sure you will find something to love.";

const QColor Navy(0, 0, 128);

// Copies the widget's palette and changes one role, so the widget's other colours stay as they
// were.
void colour(QWidget *w, QPalette::ColorRole role, const QColor &c)
{
    QPalette pal = w->palette();
    pal.setColor(role, c);
    w->setPalette(pal);
}

// A bold, white-on-navy group box. Auto-fill is needed for the navy Window colour to be painted
// behind the children.
QGroupBox *panel(QWidget *parent, const QString &name, const QString &caption, const QRect &rect)
{
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(rect);
    box->setFont(ui::Verdana(9.75, ui::Bold));
    box->setAutoFillBackground(true);
    colour(box, QPalette::Window, Navy);
    colour(box, QPalette::WindowText, Qt::white);
    return box;
}

// The starting text is also stored as the "placeholder" property. placeholderGotFocus and
// placeholderLostFocus compare against it to clear it or put it back.
QLineEdit *textBox(QWidget *parent, const QString &name, const QString &text, const QRect &rect, int limit)
{
    auto *box = new ui::LimitedLineEdit(limit, text, parent);
    box->setObjectName(name);
    box->setGeometry(rect);
    box->setFont(ui::MsSansSerif(8));
    box->setProperty("placeholder", text);
    return box;
}

} // namespace

frmNagScreen2::frmNagScreen2(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmNagScreen2"));
    setWindowTitle(QStringLiteral("Velmora Biblical Astrology v1.0"));
    setWindowIcon(ui::ProgramIcon());
    // CustomizeWindowHint with only these hints leaves a title, a system menu and a close button.
    // There are no minimise or maximise buttons. This call replaces the Qt::Window flag given to
    // the base class.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint);
    setFixedSize(twips(11115), twips(4725));
    platform::KeepNormalSize(this);
    setFont(ui::MsSansSerif(8));
    setAutoFillBackground(true);
    colour(this, QPalette::Window, Qt::white);
    colour(this, QPalette::WindowText, Qt::black);

    auto *picture1 = new ui::PictureBox(ui::ProgramIconPicture(QSize(32, 32)), this);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setGeometry(twipsRect(360, 217, 480, 480));

    auto *label1 = new QLabel(QStringLiteral("Velmora Biblical Astrology v1.0"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setFont(ui::MsSansSerif(18));
    label1->move(twips(1080), twips(240));
    label1->adjustSize();

    // Replaced at once by Form_Load, which runs at the end of the constructor.
    Label2 = new QLabel(QString::fromLatin1(SupportMessages[1]), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(ui::Verdana(9.75, ui::Bold));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setGeometry(twipsRect(120, 840, 6975, 1095));

    // Acts as a link rather than an option: Check1_Click unchecks it again and opens the home
    // page.
    Check1 = new QCheckBox(QStringLiteral("Click Here To Visit Velmora Now"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setFont(ui::Verdana(14.25));
    Check1->setGeometry(twipsRect(30, 2040, 7185, 555));
    Check1->setCursor(Qt::PointingHandCursor);
    colour(Check1, QPalette::WindowText, QColor(0, 0, 192));
    colour(Check1, QPalette::ButtonText, QColor(0, 0, 192));

    cmdClose = new ui::CommandButton(QStringLiteral("E&xit"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(twipsRect(6000, 2760, 1245, 375));

    QGroupBox *frame2 = panel(
        this, QStringLiteral("Frame2"), QStringLiteral("Refer A Friend"), twipsRect(120, 3240, 7065, 1455));
    txtName = textBox(frame2, QStringLiteral("txtName"), QStringLiteral("Your Name"),
        twipsRect(85, 360, 3375, 285), ReferralNameLimit);
    cmdSubmit = new ui::CommandButton(QStringLiteral("Refer A Friend &Now"), frame2);
    cmdSubmit->setObjectName(QStringLiteral("cmdSubmit"));
    cmdSubmit->setFont(ui::Verdana(8.25, ui::Bold));
    cmdSubmit->setGeometry(twipsRect(1920, 1080, 3375, 285));
    txtEmail = textBox(frame2, QStringLiteral("txtEmail"), QStringLiteral("Your Email Address"),
        twipsRect(3600, 360, 3375, 285), ReferralEmailLimit);
    txtFriendEmail = textBox(frame2, QStringLiteral("txtFriendEmail"),
        QStringLiteral("Friend's Email Address"), twipsRect(3600, 720, 3375, 285), ReferralEmailLimit);
    txtFriendName = textBox(frame2, QStringLiteral("txtFriendName"), QStringLiteral("Friend's Name"),
        twipsRect(85, 720, 3375, 285), ReferralNameLimit);
    // The message box lies below the panel's bottom edge, out of sight, yet
    // the Tab key still reaches it; Tab and Shift+Tab move on from it rather
    // than typing into a box nobody can see.
    txtMessage = new ui::LimitedTextEdit(ReferralMessageLimit, frame2);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setTabChangesFocus(true);
    txtMessage->setPlainText(QStringLiteral("Your Message\n"));
    txtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMessage->setFont(ui::MsSansSerif(8));
    txtMessage->setGeometry(twipsRect(4800, 3600, 1815, 495));
    txtMessage->setProperty("placeholder", QStringLiteral("Your Message"));

    QGroupBox *frame6 = panel(this, QStringLiteral("Frame6"), QStringLiteral("Download Velmora Softwares"),
        twipsRect(7320, 120, 3735, 4575));
    auto *label3 = new QLabel(QString::fromLatin1(CatalogueText), frame6);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setFont(ui::Verdana(9));
    label3->setWordWrap(true);
    label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label3->setGeometry(twipsRect(120, 360, 3495, 3855));
    auto *lblGoToHome = new ui::LinkLabel(QStringLiteral("Click Here To Visit Velmora Softwares"), frame6);
    lblGoToHome->setObjectName(QStringLiteral("lblGoToHome"));
    lblGoToHome->setFont(ui::Verdana(9, ui::Bold | ui::Underlined));
    colour(lblGoToHome, QPalette::WindowText, QColor(255, 255, 0));
    lblGoToHome->move(twips(75), twips(4250));
    lblGoToHome->adjustSize();
    // At 9 point the link is a few pixels wider than the panel leaves it in
    // common fonts (DejaVu Sans among them): it gets smaller, to 8.5 point
    // and no smaller, and moves left if that is not enough, to be read whole
    // inside the panel's border.
    ui::keepTextInside(lblGoToHome, 2, 8.5);

    // The chain starts at Exit, and the focus starts there too. No text box gets a FocusIn at
    // start-up, so all the placeholders stay visible.
    setTabOrder(cmdClose, Check1);
    setTabOrder(Check1, txtName);
    setTabOrder(txtName, cmdSubmit);
    setTabOrder(cmdSubmit, txtEmail);
    setTabOrder(txtEmail, txtFriendEmail);
    setTabOrder(txtFriendEmail, txtFriendName);
    setTabOrder(txtFriendName, txtMessage);
    cmdClose->setFocus();

    // Every box gets focus handling for its placeholder. Only the two email boxes get the
    // key-press check in eventFilter.
    for (QWidget *box :
        std::initializer_list<QWidget *> { txtName, txtEmail, txtMessage, txtFriendName, txtFriendEmail })
        box->installEventFilter(this);
    connect(cmdClose, &QPushButton::clicked, this, &frmNagScreen2::cmdClose_Click);
    connect(cmdSubmit, &QPushButton::clicked, this, &frmNagScreen2::cmdSubmit_Click);
    // Every change of the value, the program's own included, counts as a click.
    connect(Check1, &QCheckBox::toggled, this, &frmNagScreen2::Check1_Click);
    connect(lblGoToHome, &ui::LinkLabel::clicked, this, &frmNagScreen2::lblGoToHome_Click);

    // Called last, after Label2 exists.
    Form_Load();
}

// If the draw lies in [0, 1), k is 0 to 3; for example, 0.6 gives 2.4 and then message 2. qBound
// clamps any other value, so the array index always stays within 0 to 3.
void frmNagScreen2::Form_Load()
{
    platform::SeedRandomFromTimer();
    const int k = static_cast<int>(4 * platform::DrawRandom());
    Label2->setText(QString::fromLatin1(SupportMessages[qBound(0, k, 3)]));

    // Above the browser that its own links open, without taking the focus
    // from whatever has it.
    platform::MakeTopmost(this);
}

// Centred on the screen it opens on, which the start-up sets to the main
// window's.
void frmNagScreen2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the program's own show() calls are non-spontaneous. Shows from the window system, such
    // as a restore, leave the window where the user put it.
    if (!event->spontaneous())
        platform::CentreOnScreen(this);
}

// Turns each LF into CR LF, so "a\nb" becomes "a\r\nb". Both boxText and cmdSubmit_Click read the
// message this way.
QString frmNagScreen2::messageText() const
{
    QString text = txtMessage->toPlainText();
    return text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

// txtMessage is the only filtered box that is not a QLineEdit. The other four all come from
// textBox, which is what makes the cast hold.
QString frmNagScreen2::boxText(QObject *box) const
{
    if (box == txtMessage)
        return messageText();
    return static_cast<QLineEdit *>(box)->text();
}

void frmNagScreen2::setBoxText(QObject *box, const QString &text)
{
    if (box == txtMessage)
        txtMessage->setPlainText(text);
    else
        static_cast<QLineEdit *>(box)->setText(text);
}

QString frmNagScreen2::placeholderOf(QObject *box) const
{
    return box->property("placeholder").toString();
}

// Clears the box only while it holds its placeholder: "Your Name" is emptied, but typed text such
// as "Ann" is kept.
void frmNagScreen2::placeholderGotFocus(QObject *box)
{
    if (TrimBlanks(boxText(box)) == placeholderOf(box))
        setBoxText(box, QString());
}

// A box left blank, or holding only what TrimBlanks removes, gets its placeholder back.
void frmNagScreen2::placeholderLostFocus(QObject *box)
{
    if (TrimBlanks(boxText(box)).isEmpty())
        setBoxText(box, placeholderOf(box));
}

// Reacts only when the key's text is exactly one space. Returning true makes eventFilter swallow
// the key, so the space is never typed. Any other key returns false and is passed on.
bool frmNagScreen2::emailKeyPress(QObject *box, const QString &typed)
{
    if (typed != QLatin1String(" "))
        return false;
    platform::MessageBox(QStringLiteral("Email Address Cannot Contain Space"), platform::MbCritical);
    // Gives the focus back to the box the space was typed in.
    static_cast<QWidget *>(box)->setFocus();
    return true;
}

// Placeholder handling runs for focus events, but the events still go on to the base class, so the
// box gets its focus change as usual. Only a rejected space is stopped here.
bool frmNagScreen2::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        placeholderGotFocus(watched);
        break;
    case QEvent::FocusOut:
        placeholderLostFocus(watched);
        break;
    case QEvent::KeyPress:
        if ((watched == txtEmail || watched == txtFriendEmail)
            && emailKeyPress(watched, static_cast<QKeyEvent *>(event)->text()))
            return true;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// The trimmed fields are stored in the shared Referral() record before checking, so it holds them
// even when a check fails. TellAFriend is reached only when both checks pass.
void frmNagScreen2::cmdSubmit_Click()
{
    ReferralTexts &r = Referral();
    r.Name = TrimBlanks(txtName->text());
    r.Email = TrimBlanks(txtEmail->text());
    r.Message = TrimBlanks(messageText());
    r.FriendName = TrimBlanks(txtFriendName->text());
    r.FriendEmail = TrimBlanks(txtFriendEmail->text());

    if (r.Email == r.FriendEmail) {
        platform::MessageBox(QStringLiteral("Please Enter Distinct Email Addresses"), platform::MbCritical);
        return;
    }
    // Both addresses need an '@' and a '.'. "a@b" fails for lack of a '.', and so do untouched
    // placeholders such as "Your Email Address". The first missing character shows the message and
    // stops.
    for (const QChar needed : { QLatin1Char('@'), QLatin1Char('.') }) {
        if (!r.Email.contains(needed) || !r.FriendEmail.contains(needed)) {
            platform::MessageBox(QStringLiteral("Please Enter Proper Email Address"), platform::MbCritical);
            return;
        }
    }
    TellAFriend();
}

// toggled fires on both checking and unchecking. setChecked(false) re-enters this slot unchecked,
// which returns at the first test, so one click opens the page once and leaves the box clear.
void frmNagScreen2::Check1_Click()
{
    if (Check1->checkState() != Qt::Checked)
        return;
    Check1->setChecked(false);
    links::OpenHomePage();
}

void frmNagScreen2::lblGoToHome_Click()
{
    links::OpenSoftwaresCatalogue();
}

void frmNagScreen2::cmdClose_Click()
{
    EndProgram();
}

// Every way of closing the window, not only the Exit button, ends the program.
void frmNagScreen2::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    EndProgram();
}

} // namespace velmora::lifecycle
