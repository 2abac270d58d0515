// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "clipboard_text.h"

#include <QPlainTextEdit>

namespace velmora::ui {

// A text box of several lines that holds at most a given number of
// characters, as a line edit's maximum length does: typing stops at the
// limit and a paste or a drop is cut to what still fits, on a whole
// character, before it is laid out. A paste takes in no more of the
// clipboard than can fit, where the desktop allows (see ClipboardText).
class LimitedTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit LimitedTextEdit(int maxLength, QWidget *parent = nullptr);

    int maxLength() const { return maxLength_; }

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void dropEvent(QDropEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    // How many more characters fit once the selection is replaced.
    qsizetype room() const;
    // Replaces the selection with as much of `text` as fits.
    void insertFitting(const QString &text);
    // Where the text of a paste whose transfer ends late goes.
    platform::LateText lateText();

    int maxLength_;
};

} // namespace velmora::ui
