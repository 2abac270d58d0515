// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The labels the program moves to keep their letters in view are placed by
// where the font says their glyphs ink, without drawing them. Here they are
// drawn after all, on a screen of scale 1 and (as tst_label_ink_scale_2) of
// scale 2: what the font says must hold every pixel the drawing inks, with
// no more than a little to spare, and each label must stand where placing it
// by its drawn pixels puts it.
#include "controls.h"
#include "frm_main.h"
#include "frm_nag_screen2.h"
#include "geometry.h"
#include "link_label.h"
#include "text_ink.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <cmath>
#include <memory>

using velmora::ui::TextInkArea;
using velmora::ui::twips;
using velmora::ui::twipsRect;

namespace {

// The box of the pixels `label` inks when drawn alone, in the screen's
// pixels (its own coordinates times its scale); null if it inks none. An
// opaque label fills its box with its colour first, which is no ink.
QRect drawnInk(QLabel *label)
{
    const qreal ratio = label->devicePixelRatioF();
    QImage image(label->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    label->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    const QRgb ground
        = label->autoFillBackground() ? label->palette().color(label->backgroundRole()).rgba() : 0;
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] != ground)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

QRect scaled(const QRect &r, qreal ratio)
{
    return QRect(QPoint(int(std::lround(r.left() * ratio)), int(std::lround(r.top() * ratio))),
        QSize(int(std::lround(r.width() * ratio)), int(std::lround(r.height() * ratio))));
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Where a label laid out at `laidOut`, whose letters ink `ink` (its own
// coordinates), stands once moved just as far as they need to stay inside
// `area`: the rule the program places its labels by.
QPoint placedBy(QPoint laidOut, const QRect &ink, const QRect &area)
{
    if (ink.isEmpty())
        return laidOut;
    const QRect text = ink.translated(laidOut);
    QPoint shift;
    if (text.left() < area.left())
        shift.rx() = area.left() - text.left();
    else if (text.right() > area.right())
        shift.rx() = qMax(area.right() - text.right(), area.left() - text.left());
    if (text.top() < area.top())
        shift.ry() = area.top() - text.top();
    else if (text.bottom() > area.bottom())
        shift.ry() = qMax(area.bottom() - text.bottom(), area.top() - text.top());
    return laidOut + shift;
}

// A window or a bare container holding the label to check.
struct Subject {
    std::unique_ptr<QWidget> window;
    QLabel *label = nullptr;
    QPoint laidOut;
    int margin = 0;
};

Subject make(const QString &kind)
{
    Subject s;
    if (kind == QLatin1String("Label14")) {
        s.window = std::make_unique<velmora::ui::frmMain>();
        s.laidOut = twipsRect(1267, -25, 5070, 405).topLeft();
    } else if (kind == QLatin1String("lblGoToHome")) {
        s.window = std::make_unique<velmora::lifecycle::frmNagScreen2>();
        s.laidOut = QPoint(twips(75), twips(4250));
        s.margin = 2;
    } else {
        // Labels of the kinds the program could place: large letters with
        // ascenders and descenders laid out half above the container, and
        // wrapped, underlined, centred text laid out below its bottom.
        s.window = std::make_unique<QWidget>();
        s.window->resize(220, 80);
        const bool wrapped = kind == QLatin1String("wrapped");
        auto *label = wrapped
            ? new velmora::ui::LinkLabel(QStringLiteral("Visit the jolly quay, Tg!"), s.window.get())
            : new QLabel(QStringLiteral("Tg Example j"), s.window.get());
        label->setObjectName(kind);
        QFont font = label->font();
        font.setPixelSize(wrapped ? 15 : 24);
        font.setBold(wrapped);
        font.setUnderline(wrapped);
        label->setFont(font);
        if (wrapped) {
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignCenter);
            s.laidOut = QPoint(40, 40);
            label->setGeometry(QRect(s.laidOut, QSize(110, 60)));
        } else {
            s.laidOut = QPoint(10, -12);
            label->move(s.laidOut);
            label->adjustSize();
        }
        velmora::ui::keepTextInside(label);
    }
    s.label = s.window->findChild<QLabel *>(kind);
    return s;
}

} // namespace

class TestLabelInk : public QObject {
    Q_OBJECT

private slots:
    void holdsTheDrawnInk_data();
    void holdsTheDrawnInk();
};

void TestLabelInk::holdsTheDrawnInk_data()
{
    QTest::addColumn<QString>("label");
    // The program's own: the main window's top link, the farewell window's
    // link home.
    QTest::newRow("Label14") << QStringLiteral("Label14");
    QTest::newRow("lblGoToHome") << QStringLiteral("lblGoToHome");
    QTest::newRow("large, above its container") << QStringLiteral("large");
    QTest::newRow("wrapped, underlined, below its container") << QStringLiteral("wrapped");
}

void TestLabelInk::holdsTheDrawnInk()
{
    QFETCH(QString, label);
    Subject s = make(label);
    QVERIFY(s.label);
    const qreal ratio = s.label->devicePixelRatioF();

    const QRect computed = TextInkArea(s.label);
    const QRect drawn = drawnInk(s.label);
    QVERIFY2(!drawn.isNull(), "the label inks nothing");
    const QRect outer = scaled(computed, ratio);
    const QString both = QStringLiteral("computed %1 (screen pixels %2), drawn %3 at scale %4")
                             .arg(describe(computed), describe(outer), describe(drawn))
                             .arg(ratio);
    qInfo().noquote() << label << both;
    QVERIFY2(outer.contains(drawn), qPrintable(both));
    // A pixel for the antialiased edges and one for rounding to whole
    // pixels of the label's coordinates, no more, on each side.
    const int spare = int(std::ceil(2 * ratio));
    QVERIFY2(drawn.left() - outer.left() <= spare && drawn.top() - outer.top() <= spare
            && outer.right() - drawn.right() <= spare && outer.bottom() - drawn.bottom() <= spare,
        qPrintable(both));

    // It stands where its drawn pixels would put it: the old way of placing
    // it, drawing it first.
    QWidget *container = s.label->parentWidget();
    const QRect area = container->rect().adjusted(s.margin, 1, -s.margin, -1);
    const auto logical = [ratio](int device) { return int(std::floor(device / ratio)); };
    const QRect drawnLogical(QPoint(logical(drawn.left()), logical(drawn.top())),
        QPoint(logical(drawn.right()), logical(drawn.bottom())));
    QCOMPARE(s.label->pos(), placedBy(s.laidOut, drawnLogical, area));
    // And its letters are seen whole there.
    QVERIFY2(area.contains(drawnLogical.translated(s.label->pos())), qPrintable(both));
}

QTEST_MAIN(TestLabelInk)
#include "tst_label_ink.moc"
