// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "controls.h"

#include "geometry.h"
#include "text_ink.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>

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

// Moves `label` from where it was laid out, `laidOut`, just as far as the
// letters it inks (`ink`, in its own coordinates) need to stay in `area`.
void placeInk(QLabel *label, QPoint laidOut, const QRect &ink, const QRect &area)
{
    if (ink.isEmpty()) {
        label->move(laidOut);
        return;
    }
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
    label->move(laidOut + shift);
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
    // Where the letters ink follows from the font's own glyph boxes: the
    // label is placed without drawing it. The area found holds the pixel
    // that antialiasing may tint around the letters, which is the pixel they
    // keep clear of the edges.
    placeInk(label, label->pos(), TextInkArea(label),
        area.adjusted(-AntialiasMargin, -AntialiasMargin, AntialiasMargin, AntialiasMargin));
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
