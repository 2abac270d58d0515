// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPlainTextEdit>

namespace velmora::ui {

// A read-only, scrolling box for a traits paragraph. It reports the mouse
// going down, moving (with or without a button) and coming up over it, and
// a click, and marks what it copies as the program's own.
class TraitsBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TraitsBox(QWidget *parent = nullptr);

signals:
    void mouseDown();
    void mouseMoved();
    void mouseUp();
    void clicked();

protected:
    QMimeData *createMimeDataFromSelection() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool pressedInside_ = false;
};

} // namespace velmora::ui
