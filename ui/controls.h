// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QRect>
#include <QString>

class QComboBox;
class QGroupBox;
class QWidget;

namespace velmora::ui {

// The dark grey behind the main window and the About window.
inline QColor WindowGrey()
{
    return QColor(0x40, 0x40, 0x40);
}

// A label that sizes itself to its one-line text, as the result slots and
// captions do; it keeps doing so when its text changes. `left` and `top`
// are in twips.
QLabel *autoLabel(
    QWidget *parent, const QString &name, const QString &text, const QFont &font, int left, int top);

// A label of fixed size whose text wraps inside it.
template <class Label = QLabel>
Label *boxLabel(QWidget *parent, const QString &name, const QString &text, const QFont &font,
    const QRect &rect, Qt::Alignment alignment)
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

// A frame without caption, or with one, that paints its own background:
// panes and pages cover one another.
QGroupBox *frame(QWidget *parent, const QString &name, const QString &caption, const QRect &rect);

// A pick-only drop-down list, black on white, that opens as a list of at
// most twelve rows (at the box, in the program's style).
QComboBox *dropDownList(
    QWidget *parent, const QString &name, const QString &accessibleName, const QRect &rect);

// Where the font the program found is wider or taller than the one a label
// was laid out for, moves the label just far enough, and for a one-line
// label failing that makes its font just small enough (down to
// `smallestPointSize`, and no smaller), that every pixel its letters ink
// stays inside its container, clear of its top and bottom rows, with
// `margin` pixels to spare at the sides. A
// label whose letters are all seen stays where it was laid out, even where
// its lines' empty top or bottom overhangs the container's edge.
void keepTextInside(QLabel *label, int margin = 0, qreal smallestPointSize = 8);

// Gives `widget` and what it holds the desktop's own colours, whatever
// colours its window paints with. Menus and scroll bars are drawn by the
// desktop's style, which only stays readable with its own palette.
void useDesktopColours(QWidget *widget);

} // namespace velmora::ui
