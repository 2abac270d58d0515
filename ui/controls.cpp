// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "controls.h"

#include "geometry.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QImage>

#include <cmath>

namespace velmora::ui {

namespace {

// Keeps a widget on the desktop's colours when the desktop changes them.
class DesktopColours : public QObject {
public:
    explicit DesktopColours(QWidget *widget)
        : QObject(widget)
    {
        apply(widget);
        widget->installEventFilter(this);
    }

    static void apply(QWidget *widget)
    {
        QPalette pal = QApplication::palette(widget);
        // Every role counts as the widget's own, so none of the window's
        // colours reaches it.
        pal.setResolveMask(~QPalette::ResolveMask(0));
        widget->setPalette(pal);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ApplicationPaletteChange)
            apply(static_cast<QWidget *>(watched));
        return QObject::eventFilter(watched, event);
    }
};

// The rectangle that the label's letters ink when drawn, in its container's
// coordinates; empty if they ink nothing. It is smaller than the lines the
// text takes: no letter fills the room above the capitals or below the
// descenders, and that room may overhang an edge without cutting anything.
QRect inkedArea(QLabel *label)
{
    const qreal ratio = label->devicePixelRatioF();
    QImage image(label->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return QRect();
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    // The label's own painting only: no background, no children.
    label->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    if (bottom < 0)
        return QRect();
    const auto logical = [ratio](int device) { return static_cast<int>(std::floor(device / ratio)); };
    return QRect(QPoint(logical(left), logical(top)), QPoint(logical(right), logical(bottom)))
        .translated(label->pos());
}

} // namespace

void keepTextInside(QLabel *label, int margin, qreal smallestPointSize)
{
    const QWidget *container = label ? label->parentWidget() : nullptr;
    if (!container)
        return;
    // Ink on the container's outermost row or column reads as cut off: the
    // letters keep clear of the edges.
    const QRect area = container->rect().adjusted(margin, 1, -margin, -1);
    // A one-line label wider than the whole area: the smallest step down in
    // size that lets it fit, as far as it may go.
    if (!label->wordWrap()) {
        QFont font = label->font();
        while (label->sizeHint().width() > area.width() && font.pointSizeF() - 0.25 >= smallestPointSize) {
            font.setPointSizeF(font.pointSizeF() - 0.25);
            label->setFont(font);
            label->adjustSize();
        }
    }
    const QRect text = inkedArea(label);
    if (text.isEmpty())
        return;
    QPoint shift;
    if (text.left() < area.left())
        shift.rx() = area.left() - text.left();
    else if (text.right() > area.right())
        shift.rx() = qMax(area.right() - text.right(), area.left() - text.left());
    if (text.top() < area.top())
        shift.ry() = area.top() - text.top();
    else if (text.bottom() > area.bottom())
        shift.ry() = qMax(area.bottom() - text.bottom(), area.top() - text.top());
    label->move(label->pos() + shift);
}

QLabel *autoLabel(
    QWidget *parent, const QString &name, const QString &text, const QFont &font, int left, int top)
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

QGroupBox *frame(QWidget *parent, const QString &name, const QString &caption, const QRect &rect)
{
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(rect);
    box->setAutoFillBackground(true);
    return box;
}

QComboBox *dropDownList(
    QWidget *parent, const QString &name, const QString &accessibleName, const QRect &rect)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(name);
    list->setAccessibleName(accessibleName);
    list->setEditable(false);
    list->setMaxVisibleItems(12);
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

void useDesktopColours(QWidget *widget)
{
    if (widget)
        new DesktopColours(widget);
}

} // namespace velmora::ui
