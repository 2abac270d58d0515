// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPushButton>

namespace velmora::ui {

// A push button that answers Enter and keypad Enter, alone or with a
// modifier, once however long it is held, while it has the focus, as it
// answers Space, without becoming its window's default button: Enter typed
// anywhere else in the window does not press it.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    explicit CommandButton(const QString &caption, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace velmora::ui
