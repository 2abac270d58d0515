// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLineEdit>

namespace velmora::ui {

// A one-line text box that holds at most a given number of UTF-16 units, as
// a line edit's maximum length does, but never keeps half of a character:
// a paste, a drop or an input method's text that the limit would cut inside
// a character outside the basic plane leaves that character out whole. A
// paste takes in no more of the clipboard than can fit, where the desktop
// allows (see ClipboardText), and keeps no control characters. Text cut to
// fit is cut before it goes in, so that the undo history and the modified
// flag stay as the line edit keeps them. The undo history keeps what
// pastes put in and took out up to two full boxes' worth: past that it starts over with the step that goes
// beyond, which can still be taken back, so that pasting again and again does not add up.
class LimitedLineEdit : public QLineEdit {
    Q_OBJECT
public:
    LimitedLineEdit(int maxLength, const QString &text, QWidget *parent = nullptr);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // How many more units fit once the selection is replaced.
    qsizetype room() const;
    void pasteFrom(int mode);
    // Replaces the selection with as much of `text` as fits, once cleaned.
    void insertFitting(const QString &text);
    // Replaces the selection with `text`, as an undo step of its own.
    void insertAsOwnStep(const QString &text);
    // Makes room in the undo history for a step that removes and inserts
    // `units` in all.
    void boundHistoryFor(qsizetype units);

    // The units the undo history holds for the steps inserted here, at
    // most; it keeps one record for each unit a step takes out or puts in.
    qsizetype historyUnits_ = 0;
};

} // namespace velmora::ui
