#include "frm_main.h"

#include "clipboard.h"
#include "fonts.h"
#include "frm_about.h"
#include "geometry.h"
#include "link_label.h"
#include "message_box.h"
#include "program_icon.h"
#include "reading.h"
#include "sun_sign.h"
#include "traits_box.h"
#include "web_links.h"
#include "windows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>

namespace velmora::ui {

namespace {

const QColor Background(0x40, 0x40, 0x40);

const char *const IntroductionText =
    "The verses of the Holy Bible relate to us the nature of every sign of the zodiac. Velmora "
    "Biblical Astrology brings them together for you. Enter your name and date of birth to "
    "receive your reading.";
const char *const CoBrandText =
    "Co-brand this software for your site. Put your own name, logo && web address on this free "
    "program and hand it out to your visitors: every copy they share brings new friends your way.";
const char *const FullBrandText =
    "Home Business Opportunity. Start your own Internet business today: have this software fully "
    "branded with your own name and web site, and sell it or give it away.";
const char *const Label14Text =
    "The Most Popular Online Mystic Discussion Forum. Click Here To Visit Velmora Now.";

// A label that sizes itself to its one-line text, as the result slots and
// captions do; it keeps doing so when its text changes.
QLabel *autoLabel(QWidget *parent, const QString &name, const QString &text, const QFont &font, int left,
                  int top)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setProperty("autoSize", true);
    label->move(twips(left), twips(top));
    label->adjustSize();
    return label;
}

// A label of fixed size whose text wraps inside it.
template <class Label = QLabel>
Label *boxLabel(QWidget *parent, const QString &name, const QString &text, const QFont &font, const QRect &rect,
                Qt::Alignment alignment)
{
    auto *label = new Label(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(alignment);
    label->setGeometry(rect);
    return label;
}

QGroupBox *frame(QWidget *parent, const QString &name, const QString &caption, const QRect &rect)
{
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(rect);
    // Panes and pages cover one another, so each paints its own background.
    box->setAutoFillBackground(true);
    return box;
}

QComboBox *dropDownList(QWidget *parent, const QString &name, const QString &accessibleName, const QRect &rect)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(name);
    list->setAccessibleName(accessibleName);
    list->setEditable(false);
    list->setGeometry(rect);
    QPalette pal = list->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Button, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::ButtonText, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::black);
    list->setPalette(pal);
    return list;
}

} // namespace

frmMain::frmMain(QWidget *parent)
    : QMainWindow(parent)
    , images_({QStringLiteral(":/signs/aries.jpg"), QStringLiteral(":/signs/taurus.jpg"),
               QStringLiteral(":/signs/gemini.jpg"), QStringLiteral(":/signs/cancer.jpg"),
               QStringLiteral(":/signs/leo.jpg"), QStringLiteral(":/signs/virgo.jpg"),
               QStringLiteral(":/signs/libra.jpg"), QStringLiteral(":/signs/scorpio.jpg"),
               QStringLiteral(":/signs/sagittarius.jpg"), QStringLiteral(":/signs/capricorn.jpg"),
               QStringLiteral(":/signs/aquarius.jpg"), QStringLiteral(":/signs/pisces.jpg")})
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Velmora Biblical Astrology v1.0"));
    setWindowIcon(ProgramIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    platform::KeepNormalSize(this);
    setFont(Verdana(8.25));

    QPalette pal = palette();
    pal.setColor(QPalette::Window, Background);
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(twips(7605), twips(7215));
    client->setAutoFillBackground(true);
    setCentralWidget(client);
    // The window is as large as its client area and menu bar, and no larger.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    createMenus();
    createTopLink(client);
    createInputPane(client);
    createResultsPane(client);
    createBrandStrip(client);

    setTabOrder(txtName, cboDate);
    setTabOrder(cboDate, cboMonth);
    setTabOrder(cboMonth, cboYear);
    setTabOrder(cboYear, cmdProceed);

    connect(cmdProceed, &QPushButton::clicked, this, &frmMain::cmdProceed_Click);
    connect(cmdBack, &QPushButton::clicked, this, &frmMain::cmdBack_Click);
    connect(TS, &QTabBar::currentChanged, this, &frmMain::TS_Click);
    for (int i = 0; i < 2; ++i) {
        connect(txtTraits[i], &QPlainTextEdit::textChanged, this, [this, i] { txtTraits_Change(i); });
        connect(txtTraits[i], &TraitsBox::clicked, this, [this, i] { txtTraits_Click(i); });
        connect(txtTraits[i], &TraitsBox::mouseDown, this, [this, i] { txtTraits_MouseDown(i); });
        connect(txtTraits[i], &TraitsBox::mouseMoved, this, [this, i] { txtTraits_MouseMove(i); });
        connect(txtTraits[i], &TraitsBox::mouseUp, this, [this, i] { txtTraits_MouseUp(i); });
    }

    connect(Label14, &LinkLabel::clicked, this, &frmMain::Label14_Click);
    connect(lblCobrand, &LinkLabel::clicked, this, &frmMain::lblCobrand_Click);
    connect(lblFullBrand, &LinkLabel::clicked, this, &frmMain::lblFullBrand_Click);

    Form_Load();
}

void frmMain::createMenus()
{
    const auto item = [this](QMenu *menu, const char *name, const QString &caption, void (frmMain::*handler)()) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, handler);
    };
    // The menus keep the desktop's own light colours, not the window's grey.
    menuBar()->setPalette(QApplication::palette(menuBar()));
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

void frmMain::createTopLink(QWidget *client)
{
    Label14 = boxLabel<LinkLabel>(client, QStringLiteral("Label14"), QString::fromLatin1(Label14Text),
                                  Verdana(8.25, Bold | Underlined), twipsRect(1267, -25, 5070, 405), Qt::AlignCenter);
}

void frmMain::createInputPane(QWidget *client)
{
    Frame1 = frame(client, QStringLiteral("Frame1"), QStringLiteral("Personal Details"), twipsRect(0, 400, 7600, 5950));
    Frame1->setFont(Verdana(8.25, Bold));
    const QFont regular = Verdana(8.25);

    boxLabel(Frame1, QStringLiteral("lblLabel_4"), QString::fromLatin1(IntroductionText), regular,
             twipsRect(3120, 1560, 3600, 1035), Qt::AlignHCenter | Qt::AlignTop);

    auto *picture = new QLabel(Frame1);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setPixmap(LoadPicture(QStringLiteral(":/pictures/picture1.png")));
    picture->setGeometry(twipsRect(960, 2040, 1590, 1815));

    QLabel *nameCaption = autoLabel(Frame1, QStringLiteral("lblLabel_3"), QStringLiteral("Name"), regular, 3120, 3120);
    txtName = new QLineEdit(Frame1);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setAccessibleName(QStringLiteral("Name"));
    txtName->setFont(regular);
    txtName->setGeometry(twipsRect(3120, 3360, 3600, 300));
    QPalette white = txtName->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    txtName->setPalette(white);
    nameCaption->setBuddy(txtName);

    QLabel *dateCaption = autoLabel(Frame1, QStringLiteral("lblLabel_0"), QStringLiteral("Date"), regular, 3120, 3720);
    cboDate = dropDownList(Frame1, QStringLiteral("cboDate"), QStringLiteral("Date"), twipsRect(3120, 3960, 700, 315));
    QLabel *monthCaption = autoLabel(Frame1, QStringLiteral("lblLabel_1"), QStringLiteral("Month"), regular, 4140, 3720);
    cboMonth = dropDownList(Frame1, QStringLiteral("cboMonth"), QStringLiteral("Month"), twipsRect(4140, 3960, 1350, 315));
    QLabel *yearCaption = autoLabel(Frame1, QStringLiteral("lblLabel_2"), QStringLiteral("Year"), regular, 5820, 3720);
    cboYear = dropDownList(Frame1, QStringLiteral("cboYear"), QStringLiteral("Year"), twipsRect(5820, 3960, 900, 315));
    // Screen readers on this desktop name a list by the label it belongs to.
    dateCaption->setBuddy(cboDate);
    monthCaption->setBuddy(cboMonth);
    yearCaption->setBuddy(cboYear);
    for (QComboBox *list : {cboDate, cboMonth, cboYear})
        list->setFont(regular);

    cmdProceed = new QPushButton(QStringLiteral("&Get My Biblical Astrology Reading"), Frame1);
    cmdProceed->setObjectName(QStringLiteral("cmdProceed"));
    cmdProceed->setFont(Verdana(8.25, Bold));
    cmdProceed->setGeometry(twipsRect(3120, 4440, 3600, 400));
}

void frmMain::createResultsPane(QWidget *client)
{
    Frame2 = frame(client, QStringLiteral("Frame2"), QString(), twipsRect(0, 400, 7600, 5950));

    // The strip is wider than the pane and clipped at its edge; the pages
    // below cover all of it but the row of tab headers.
    TS = new QTabBar(Frame2);
    TS->setObjectName(QStringLiteral("TS"));
    TS->setFont(Verdana(8.25, Bold));
    TS->setExpanding(false);
    TS->addTab(QStringLiteral("Sun Sign Details"));
    TS->addTab(QStringLiteral("Velmora Biblical Astrology Results"));
    TS->setGeometry(twipsRect(0, 0, 9300, 1845));

    createSunSignPage(Frame2);
    createBiblicalPage(Frame2);

    cmdBack = new QPushButton(QStringLiteral("&Back"), Frame2);
    cmdBack->setObjectName(QStringLiteral("cmdBack"));
    cmdBack->setFont(Verdana(8.25, Bold));
    cmdBack->setGeometry(twipsRect(6495, 5485, 1000, 400));
}

void frmMain::createSunSignPage(QWidget *pane)
{
    fraSunSign = frame(pane, QStringLiteral("fraSunSign"), QString(), twipsRect(0, 350, 7600, 5100));
    const QFont bold = Verdana(8.25, Bold);
    const QFont regular = Verdana(8.25);

    struct Row {
        int top, caption;
        const char *text;
        int result, resultTop;
    };
    const Row rows[] = {
        {150, 29, "Sign", 0, 150},           {506, 28, "Element", 1, 506},
        {855, 27, "Ruling Planet", 2, 862},  {1218, 26, "Lucky Number", 3, 1218},
        {1574, 25, "Lucky Color", 4, 1574},  {1930, 24, "Lucky Day", 5, 1930},
        {2286, 23, "Birth Stone", 6, 2286},  {2642, 22, "Quality", 7, 2642},
        {2998, 21, "Compatibility", 8, 2998}, {3360, 20, "Famous Person", 9, 3360},
    };
    for (const Row &row : rows) {
        autoLabel(fraSunSign, QStringLiteral("lblCaption_%1").arg(row.caption), QString::fromLatin1(row.text), bold,
                  120, row.top);
        const QString name = QStringLiteral("lblResult_%1").arg(row.result);
        if (row.result == 9) {
            lblResult[9] = boxLabel(fraSunSign, name, QStringLiteral("-"), regular, twipsRect(2040, row.resultTop, 5415, 405),
                                    Qt::AlignLeft | Qt::AlignTop);
        } else {
            lblResult[row.result] =
                autoLabel(fraSunSign, name, QStringLiteral("-"), row.result == 0 ? bold : regular, 2040, row.resultTop);
        }
    }

    autoLabel(fraSunSign, QStringLiteral("lblCaption_19"), QStringLiteral("Positive Traits"), bold, 120, 3840);
    autoLabel(fraSunSign, QStringLiteral("lblCaption_18"), QStringLiteral("Negative Traits"), bold, 3855, 3840);
    const QRect boxes[] = {twipsRect(120, 4150, 3600, 855), twipsRect(3855, 4150, 3600, 855)};
    const char *const names[] = {"Positive Traits", "Negative Traits"};
    for (int i = 0; i < 2; ++i) {
        auto *box = new TraitsBox(fraSunSign);
        box->setObjectName(QStringLiteral("txtTraits_%1").arg(i));
        box->setAccessibleName(QString::fromLatin1(names[i]));
        box->setFont(regular);
        box->setGeometry(boxes[i]);
        QPalette pal = box->palette();
        pal.setColor(QPalette::Base, Background);
        pal.setColor(QPalette::Text, Qt::white);
        box->setPalette(pal);
        txtTraits[i] = box;
    }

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

    autoLabel(fraApostle, QStringLiteral("lblCaption_2"), QStringLiteral("Biblical Astrology Sign Name"), bold, 120, 225);
    lblResult[12] = autoLabel(fraApostle, QStringLiteral("lblResult_12"), QStringLiteral("-"), bold, 3480, 225);
    autoLabel(fraApostle, QStringLiteral("lblCaption_3"), QStringLiteral("Sun Sign Name"), bold, 120, 618);
    lblResult[13] = autoLabel(fraApostle, QStringLiteral("lblResult_13"), QStringLiteral("-"), bold, 3480, 615);
    autoLabel(fraApostle, QStringLiteral("lblCaption_1"), QStringLiteral("Quote from the Bible"), bold, 120, 1005);
    lblResult[11] = autoLabel(fraApostle, QStringLiteral("lblResult_11"), QStringLiteral("-"), regular, 3480, 1005);
    autoLabel(fraApostle, QStringLiteral("lblCaption_4"), QStringLiteral("Scripture Verse"), bold, 120, 1404);
    lblResult[14] = boxLabel(fraApostle, QStringLiteral("lblResult_14"), QStringLiteral("-"), regular,
                             twipsRect(120, 1605, 7395, 3435), Qt::AlignLeft | Qt::AlignTop);
}

void frmMain::createBrandStrip(QWidget *client)
{
    fraFullBrand = frame(client, QStringLiteral("fraFullBrand"), QString(), twipsRect(0, 6360, 7600, 850));
    const QFont link = Verdana(8.25, Bold | Underlined);
    const QRect rect = twipsRect(120, 165, 7350, 645);
    // Both labels are opaque, so the one in front hides the other.
    lblCobrand = boxLabel<LinkLabel>(fraFullBrand, QStringLiteral("lblCobrand"), QString::fromLatin1(CoBrandText), link,
                                     rect, Qt::AlignCenter);
    lblFullBrand = boxLabel<LinkLabel>(fraFullBrand, QStringLiteral("lblFullBrand"), QString::fromLatin1(FullBrandText),
                                       link, rect, Qt::AlignCenter);
    lblCobrand->setAutoFillBackground(true);
    lblFullBrand->setAutoFillBackground(true);
    // A doubled ampersand shows as one; no access key is formed.
    lblCobrand->setText(lblCobrand->text().replace(QLatin1String("&&"), QLatin1String("&")));
}

void frmMain::Form_Load()
{
    for (int day = 1; day <= 31; ++day)
        cboDate->addItem(QString::number(day));
    cboMonth->addItems({"January", "February", "March", "April", "May", "June", "July", "August", "September",
                        "October", "November", "December"});
    for (int year = 1900; year <= 2050; ++year)
        cboYear->addItem(QString::number(year));
    cboDate->setCurrentIndex(0);
    cboMonth->setCurrentIndex(0);
    cboYear->setCurrentIndex(0);
    platform::BringToFront(Frame1);
    txtName->setFocus();
}

void frmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        platform::CentreOnScreen(this);
}

// Form_Unload: every close, by the close box, the system menu or File and
// Exit, ends here; it cannot be cancelled.
void frmMain::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    emit unloading(!requestInProgress_);
}

bool frmMain::ValidateInput()
{
    if (txtName->text().isEmpty()) {
        platform::MessageBox(QStringLiteral("Please Enter Your Name"), platform::MbCritical);
        txtName->setFocus();
        return false;
    }
    const int year = cboYear->currentText().toInt();
    const bool leapYear = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int day = cboDate->currentIndex() + 1;
    const int month = cboMonth->currentIndex();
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
    requestInProgress_ = true;
    if (ValidateInput()) {
        const int day = cboDate->currentText().toInt();
        const QString month = cboMonth->currentText();
        const std::string sign = GetSunSign(month.toStdString(), static_cast<std::int16_t>(day));
        ShowReading(sign);
        platform::BringToFront(Frame2);
        TS->setCurrentIndex(0);
        platform::BringToFront(fraSunSign);
    }
    requestInProgress_ = false;
}

void frmMain::cmdBack_Click()
{
    platform::BringToFront(Frame1);
}

void frmMain::TS_Click()
{
    platform::BringToFront(TS->currentIndex() == 0 ? fraSunSign : fraApostle);
}

void frmMain::setResultText(int index, const QString &text)
{
    QLabel *label = lblResult[static_cast<std::size_t>(index)];
    if (!label)
        return;
    label->setText(text);
    if (label->property("autoSize").toBool())
        label->adjustSize();
}

void frmMain::ShowReading(std::string_view sign)
{
    const std::optional<Reading> reading = ComposeReading(sign);
    if (!reading)
        return;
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
    const QPixmap picture = images_.picture(r.pictureNumber);
    if (picSunSign && !picture.isNull()) {
        picSunSign->showPicture(picture);
        picSunSign->setAccessibleName(QStringLiteral("Picture of %1").arg(text(r.signSymbol)));
    }
    setResultText(11, text(r.scriptureReference));
    setResultText(12, text(r.biblicalTitle));
    setResultText(13, text(r.signSymbol));
    setResultText(14, text(r.verseText));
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

// A copy taken from a traits box lasts only until the mouse next comes over
// a box or the next reading is shown.
void frmMain::txtTraits_Change(int)
{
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
