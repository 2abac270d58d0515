// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDropEvent>
#include <QMimeData>
#include <QString>

namespace velmora::ui {

// Hands `event` to `base` (a box's own drop handling) as a drop of `text`
// alone, none if it is empty, and takes back what that made of it: the box
// never lays out more than `text`, whatever the drop carried.
template <class Base> void DropText(QDropEvent *event, const QString &text, Base &&base)
{
    QMimeData data;
    if (!text.isEmpty())
        data.setText(text);
    QDropEvent cut(event->position(), event->possibleActions(), &data, event->buttons(), event->modifiers());
    cut.setDropAction(event->dropAction());
    base(&cut);
    event->setDropAction(cut.dropAction());
    event->setAccepted(cut.isAccepted());
}

} // namespace velmora::ui
