// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frm_main.h"

#include "clipboard.h"
#include "command_button.h"
#include "controls.h"
#include "fonts.h"
#include "geometry.h"
#include "link_label.h"
#include "message_box.h"
#include "program_icon.h"
#include "reading.h"
#include "sun_sign.h"
#include "top_level_windows.h"
#include "traits_box.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

namespace velmora::ui {

// The parts are built in order: menus, top link, input pane, the empty results frame Frame2, the
// results contents for Build::Whole only, then the brand strip. Frame2 must exist before
// BuildResultsPane fills it. The tab order and connections below need the controls those create
// functions make. The twelve image paths are in sign order, so picture number n is path n-1: Aries
// is number 1.
frmMain::frmMain(QWidget *parent, Build build)
    : QMainWindow(parent)
    , images_({ QStringLiteral(":/signs/aries.jpg"), QStringLiteral(":/signs/taurus.jpg"),
          QStringLiteral(":/signs/gemini.jpg"), QStringLiteral(":/signs/cancer.jpg"),
          QStringLiteral(":/signs/leo.jpg"), QStringLiteral(":/signs/virgo.jpg"),
          QStringLiteral(":/signs/libra.jpg"), QStringLiteral(":/signs/scorpio.jpg"),
          QStringLiteral(":/signs/sagittarius.jpg"), QStringLiteral(":/signs/capricorn.jpg"),
          QStringLiteral(":/signs/aquarius.jpg"), QStringLiteral(":/signs/pisces.jpg") })
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Velmora Biblical Astrology v1.0"));
    setWindowIcon(ProgramIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    platform::KeepNormalSize(this);
    setFont(Verdana(8.25));

    QPalette pal = palette();
    pal.setColor(QPalette::Window, WindowGrey());
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    // 7605 twips round to 507 pixels and 7215 to 481.
    client->setFixedSize(twips(7605), twips(7215));
    client->setAutoFillBackground(true);
    setCentralWidget(client);
    // The window is as large as its client area and menu bar, and no larger.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    createMenus();
    createTopLink(client);
    createInputPane(client);
    // Shares its rectangle with the input pane: 0, 400, 7600, 5950 twips become 0, 27, 507, 397
    // pixels.
    Frame2 = frame(client, QStringLiteral("Frame2"), QString(), twipsRect(0, 400, 7600, 5950));
    if (build == Build::Whole)
        BuildResultsPane();
    createBrandStrip(client);

    setTabOrder(txtName, cboDate);
    setTabOrder(cboDate, cboMonth);
    setTabOrder(cboMonth, cboYear);
    setTabOrder(cboYear, cmdProceed);

    connect(cmdProceed, &QPushButton::clicked, this, &frmMain::cmdProceed_Click);
    connect(Label14, &LinkLabel::clicked, this, &frmMain::Label14_Click);
    connect(lblCobrand, &LinkLabel::clicked, this, &frmMain::lblCobrand_Click);
    connect(lblFullBrand, &LinkLabel::clicked, this, &frmMain::lblFullBrand_Click);

    // Runs last, once the combo boxes and Frame1 exist.
    Form_Load();
}

void frmMain::Form_Load()
{
    // Each list filled in one step: an item at a time costs the list a
    // round of updates per item (182 of them).
    const auto numbers = [](int first, int last) {
        QStringList all;
        // Room for 31 day numbers or the 151 years from 1900 to 2050.
        all.reserve(last - first + 1);
        for (int n = first; n <= last; ++n)
            all << QString::number(n);
        return all;
    };
    cboDate->addItems(numbers(1, 31));
    cboMonth->addItems({ "January", "February", "March", "April", "May", "June", "July", "August",
        "September", "October", "November", "December" });
    cboYear->addItems(numbers(1900, 2050));
    // The form opens on 1 January 1900.
    cboDate->setCurrentIndex(0);
    cboMonth->setCurrentIndex(0);
    cboYear->setCurrentIndex(0);
    // Frame2 was created after Frame1 and so stacks above it; raising Frame1 makes the input pane
    // the one seen first.
    platform::BringToFront(Frame1);
    txtName->setFocus();
}

// The flag is set before anything is built, so any call made during the build, or any later one,
// returns at once.
void frmMain::BuildResultsPane()
{
    if (resultsPaneBuilt_)
        return;
    resultsPaneBuilt_ = true;
    // The application-wide filter that showEvent installs has nothing left to do once the pane
    // exists.
    qApp->removeEventFilter(this);
    createResultsPane();
    // Controls made inside a pane that is already shown stay hidden until
    // they are shown themselves.
    if (Frame2->isVisible()) {
        for (QObject *child : Frame2->children()) {
            auto *w = qobject_cast<QWidget *>(child);
            // Children whose shown or hidden state was set on purpose keep it; only those left to
            // follow their parent are shown.
            if (w && !w->testAttribute(Qt::WA_WState_ExplicitShowHide))
                w->show();
        }
    }

    connect(cmdBack, &QPushButton::clicked, this, &frmMain::cmdBack_Click);
    connect(TS, &QTabBar::currentChanged, this, &frmMain::TS_Click);
    // Index 0 is the positive-traits box and 1 the negative one, as ShowReading fills them; each
    // lambda carries its box's index into the handler.
    for (int i = 0; i < 2; ++i) {
        connect(txtTraits[i], &QPlainTextEdit::textChanged, this, [this, i] { txtTraits_Change(i); });
        connect(txtTraits[i], &TraitsBox::clicked, this, [this, i] { txtTraits_Click(i); });
        connect(txtTraits[i], &TraitsBox::mouseDown, this, [this, i] { txtTraits_MouseDown(i); });
        connect(txtTraits[i], &TraitsBox::mouseMoved, this, [this, i] { txtTraits_MouseMove(i); });
        connect(txtTraits[i], &TraitsBox::mouseUp, this, [this, i] { txtTraits_MouseUp(i); });
    }
}

void frmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Shows from the window system, such as a restore, are skipped, so the window is centred only
    // when the program shows it.
    if (event->spontaneous())
        return;
    platform::CentreOnScreen(this);
    // Once the window is on its way to the screen, before the first input
    // is handled.
    if (!resultsPaneBuilt_) {
        // Queued, so it runs once control returns to the event loop after the show, not inside it.
        QMetaObject::invokeMethod(this, &frmMain::BuildResultsPane, Qt::QueuedConnection);
        // A key that comes sooner may be an access key of the pane's own
        // buttons (Alt+B), which are looked up before the key reaches any
        // control: the pane is built first, so that none is lost.
        qApp->installEventFilter(this);
    }
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    // ShortcutOverride reaches a widget before its shortcuts are resolved; any such key in this
    // window builds the pane first. The base handler's result is returned, so the event is never
    // swallowed here.
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this)
        BuildResultsPane();
    return QMainWindow::eventFilter(watched, event);
}

// Form_Unload: every close, by the close box, the system menu or File and
// Exit, ends here; it cannot be cancelled.
void frmMain::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    // farewell is false when the close arrives while cmdProceed_Click is between setting and
    // clearing requestInProgress_.
    emit unloading(!requestInProgress_);
}

bool frmMain::ValidateInput()
{
    if (txtName->text().isEmpty()) {
        platform::MessageBox(QStringLiteral("Please Enter Your Name"), platform::MbCritical);
        txtName->setFocus();
        return false;
    }
    // month is the zero-based index, so 1 is February, and 3, 5, 8 and 10 are April, June,
    // September and November; day is the index plus one.
    const int year = cboYear->currentText().toInt();
    const bool leapYear = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int day = cboDate->currentIndex() + 1;
    const int month = cboMonth->currentIndex();
    // For 2000 (divisible by 400) February rejects day 30 and above; for 1900 (divisible by 100
    // but not 400) it rejects day 29 and above.
    if (month == 1 && day >= (leapYear ? 30 : 29)) {
        platform::MessageBox(QStringLiteral("Please Enter Correct Date Or Month!"), platform::MbInformation);
        return false;
    }
    const bool thirtyDays = month == 3 || month == 5 || month == 8 || month == 10;
    if (thirtyDays && day == 31) {
        platform::MessageBox(QStringLiteral("Please Enter Correct Date Or Month !"), platform::MbInformation);
        return false;
    }
    return true;
}

void frmMain::cmdProceed_Click()
{
    // Built first, so TS, Frame2 and the result slots exist before anything is shown in them.
    BuildResultsPane();
    requestInProgress_ = true;
    if (ValidateInput()) {
        // The day lists hold 1 to 31 in order, so the text matches the index plus one used in
        // validation.
        const int day = cboDate->currentText().toInt();
        const QString month = cboMonth->currentText();
        const std::string sign = GetSunSign(month.toStdString(), static_cast<std::int16_t>(day));
        ShowReading(sign);
        platform::BringToFront(Frame2);
        // When index 0 is already selected, no currentChanged is emitted and TS_Click does not
        // run; the next line raises the sun-sign page either way.
        TS->setCurrentIndex(0);
        platform::BringToFront(fraSunSign);
    }
    requestInProgress_ = false;
}

void frmMain::cmdBack_Click()
{
    BuildResultsPane();
    platform::BringToFront(Frame1);
}

void frmMain::TS_Click()
{
    BuildResultsPane();
    // Tab 0 raises the sun-sign page, any other tab the apostle page.
    platform::BringToFront(TS->currentIndex() == 0 ? fraSunSign : fraApostle);
}

void frmMain::setResultText(int index, const QString &text)
{
    // Slot 10 is never made, and before the pane is built every slot is null; a null slot takes no
    // text.
    QLabel *label = lblResult[static_cast<std::size_t>(index)];
    if (!label)
        return;
    label->setText(text);
    // Only labels made by autoLabel carry the autoSize property and resize to their new text; box
    // labels keep their fixed rectangle.
    if (label->property("autoSize").toBool())
        label->adjustSize();
}

void frmMain::ShowReading(std::string_view sign)
{
    const std::optional<Reading> reading = ComposeReading(sign);
    // With no reading, nothing is written and the pane is not built.
    if (!reading)
        return;
    // Built here too, for callers that skip cmdProceed_Click.
    BuildResultsPane();
    const auto text = [](const std::string &s) { return QString::fromStdString(s); };
    const Reading &r = *reading;
    setResultText(0, text(r.sign));
    setResultText(1, text(r.element));
    setResultText(2, text(r.rulingPlanet));
    setResultText(3, text(r.luckyNumber));
    setResultText(4, text(r.luckyColor));
    setResultText(5, text(r.luckyDay));
    setResultText(6, text(r.birthStone));
    setResultText(7, text(r.quality));
    setResultText(8, text(r.compatibility));
    setResultText(9, text(r.famousPersons));
    if (txtTraits[0])
        txtTraits[0]->setPlainText(text(r.positiveTraits));
    if (txtTraits[1])
        txtTraits[1]->setPlainText(text(r.negativeTraits));
    // PictureBox keeps this source and calls it again with a new ratio when the window moves to a
    // screen of another scale, so it reads from images_ through this.
    const auto picture
        = [this, number = r.pictureNumber](qreal ratio) { return images_.picture(number, ratio); };
    // The accessible name changes only when a picture was actually shown.
    if (picSunSign && picSunSign->showPicture(picture))
        picSunSign->setAccessibleName(QStringLiteral("Picture of %1").arg(text(r.signSymbol)));
    setResultText(11, text(r.scriptureReference));
    setResultText(12, text(r.biblicalTitle));
    setResultText(13, text(r.signSymbol));
    setResultText(14, text(r.verseText));
}

// A copy taken from a traits box lasts only until the mouse next comes over
// a box or the next reading is shown.
void frmMain::txtTraits_Change(int)
{
    // setPlainText in ShowReading emits textChanged, which is how showing the next reading empties
    // the clipboard; the index goes unused because both boxes follow the same rule.
    platform::EmptyClipboardIfOurs();
}

void frmMain::txtTraits_Click(int)
{
    platform::EmptyClipboardIfOurs();
}

void frmMain::txtTraits_MouseDown(int)
{
    platform::EmptyClipboardIfOurs();
}

void frmMain::txtTraits_MouseMove(int)
{
    platform::EmptyClipboardIfOurs();
}

void frmMain::txtTraits_MouseUp(int)
{
    platform::EmptyClipboardIfOurs();
}

} // namespace velmora::ui
