// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "traits_box.h"

#include "clipboard.h"

#include <QMimeData>
#include <QMouseEvent>

namespace velmora::ui {

// A read-only, wrapping text view that turns its viewport's mouse events into signals: each press,
// move and release emits mouseDown, mouseMoved and mouseUp, and a release inside the viewport
// after a press there also emits clicked. Selections leaving the box by copy or drag are marked
// with MarkAsOurs.
TraitsBox::TraitsBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    // Read-only text can still be selected and copied with the keyboard.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tracking makes moves without a held button reach the filter too, so mouseMoved fires on
    // hover.
    viewport()->setMouseTracking(true);
    // The text view gets mouse events on its viewport, not on itself, so the filter must watch the
    // viewport.
    viewport()->installEventFilter(this);
}

QMimeData *TraitsBox::createMimeDataFromSelection() const
{
    QMimeData *data = QPlainTextEdit::createMimeDataFromSelection();
    platform::MarkAsOurs(data);
    return data;
}

bool TraitsBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            pressedInside_ = true;
            emit mouseDown();
            break;
        case QEvent::MouseMove:
            emit mouseMoved();
            break;
        case QEvent::MouseButtonRelease: {
            emit mouseUp();
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // A press released outside the viewport, as after dragging out, gives no click.
            if (pressedInside_ && viewport()->rect().contains(mouse->position().toPoint()))
                emit clicked();
            pressedInside_ = false;
            break;
        }
        default:
            break;
        }
    }
    // Events are passed on, never consumed, so selecting with the mouse keeps working.
    return QPlainTextEdit::eventFilter(watched, event);
}

} // namespace velmora::ui
