// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "limited_line_edit.h"

#include "cleaned_text.h"
#include "clipboard_text.h"
#include "drop_text.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QValidator>

namespace velmora::ui {

namespace {

// Whatever way text comes in, the line edit cuts it at its maximum length
// by units; this drops the half character such a cut leaves behind.
class NoHalfCharacters : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        for (qsizetype i = input.size() - 1; i >= 0; --i) {
            const QChar c = input.at(i);
            const bool paired = c.isHighSurrogate()
                ? i + 1 < input.size() && input.at(i + 1).isLowSurrogate()
                : !c.isLowSurrogate() || (i > 0 && input.at(i - 1).isHighSurrogate());
            if (!paired) {
                input.remove(i, 1);
                if (pos > i)
                    --pos;
            }
        }
        return Acceptable;
    }
};

} // namespace

LimitedLineEdit::LimitedLineEdit(int maxLength, const QString &text, QWidget *parent)
    : QLineEdit(text, parent)
{
    setMaxLength(maxLength);
    setValidator(new NoHalfCharacters(this));
}

qsizetype LimitedLineEdit::room() const
{
    return qMax<qsizetype>(0, maxLength() - (text().size() - selectedText().size()));
}

void LimitedLineEdit::pasteFrom(int mode)
{
    if (isReadOnly())
        return;
    // Twice what fits is asked for: the line breaks of two characters and
    // the control characters that are left out make room for more. Text
    // that comes late goes in at the cursor as it is then.
    const platform::LateText late { this, [this](const QString &text) { insertFitting(text); } };
    insertFitting(platform::ClipboardText(QClipboard::Mode(mode), 2 * room(), late));
}

void LimitedLineEdit::insertFitting(const QString &text)
{
    if (!isReadOnly())
        insertAsOwnStep(platform::WholeCharacters(OneLineText(text), room()));
}

void LimitedLineEdit::insertAsOwnStep(const QString &text)
{
    // A paste that gives nothing (a holder that did not answer) leaves the
    // selection as it was.
    if (text.isEmpty())
        return;
    // The line edit joins an insert to the typing before it in one undo
    // step unless the cursor has moved in between, as it does before its
    // own paste: a move there and back marks the step.
    boundHistoryFor(selectedText().size() + text.size());
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int length = hasSelectedText() ? selectionLength() : 0;
    if (!this->text().isEmpty()) {
        setCursorPosition(start > 0 ? start - 1 : start + 1);
        if (length > 0)
            setSelection(start, length);
        else
            setCursorPosition(start);
    }
    insert(text);
}

void LimitedLineEdit::boundHistoryFor(qsizetype units)
{
    // Two full boxes taken out and put in again, whatever the box's size.
    const qsizetype most = 4 * qsizetype(maxLength());
    if (historyUnits_ + units <= most) {
        historyUnits_ += units;
        return;
    }
    // The line edit lets go of its history only when its text is set: the
    // same text again, with the selection, the cursor and the modified flag
    // as they were.
    const bool modified = isModified();
    const int cursor = cursorPosition();
    const int start = hasSelectedText() ? selectionStart() : -1;
    const int length = hasSelectedText() ? selectionLength() : 0;
    setText(text());
    if (start >= 0) {
        // The cursor stays at the end of the selection it stood at.
        if (cursor == start)
            setSelection(start + length, -length);
        else
            setSelection(start, length);
    } else {
        setCursorPosition(cursor);
    }
    setModified(modified);
    historyUnits_ = units;
}

void LimitedLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        pasteFrom(QClipboard::Clipboard);
        event->accept();
        return;
    }
    // A character of two units where one fits goes nowhere, rather than
    // half of it through the validator, which would empty the undo history.
    const QString typed = event->text();
    if (!isReadOnly() && !typed.isEmpty() && typed.at(0).isPrint() && typed.size() > room()
        && !(event->modifiers().testFlag(Qt::ControlModifier)
            && !event->modifiers().testFlag(Qt::AltModifier))) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void LimitedLineEdit::inputMethodEvent(QInputMethodEvent *event)
{
    // The characters the input method replaces make room for its text.
    const qsizetype fits = room() + event->replacementLength();
    const QString commit = OneLineText(event->commitString());
    if (commit == event->commitString() && commit.size() <= fits) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    cut.setCommitString(
        platform::WholeCharacters(commit, fits), event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&cut);
    event->accept();
}

void LimitedLineEdit::dropEvent(QDropEvent *event)
{
    const QMimeData *source = event->mimeData();
    if (isReadOnly() || !source || !source->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    // Text moved within the box takes no more room than it had. Text from
    // another program is asked for as a paste is, and a drop that gives
    // none (yet) is refused, so that a source that moves its text keeps it.
    const bool within = event->source() == this;
    const qsizetype fits = within ? maxLength() : qMax<qsizetype>(0, maxLength() - text().size());
    const QString dropped = event->source() ? source->text() : platform::DroppedText(*source, 2 * fits);
    if (dropped.isEmpty()) {
        event->ignore();
        return;
    }
    DropText(event, platform::WholeCharacters(OneLineText(dropped), fits),
        [this](QDropEvent *cut) { QLineEdit::dropEvent(cut); });
}

// The line edit's own menu reads the whole clipboard to tell whether Paste
// can be offered, and its Paste takes all of it in; this one does neither.
void LimitedLineEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    const auto item = [&](const char *text, QKeySequence::StandardKey key, bool enabled, auto handler) {
        QAction *action = menu.addAction(QCoreApplication::translate("QLineEdit", text), this, handler);
        action->setShortcut(key);
        action->setEnabled(enabled);
    };
    const bool editable = !isReadOnly();
    const bool selected = hasSelectedText() && echoMode() == Normal;
    item("&Undo", QKeySequence::Undo, editable && isUndoAvailable(), [this] { undo(); });
    item("&Redo", QKeySequence::Redo, editable && isRedoAvailable(), [this] { redo(); });
    menu.addSeparator();
    item("Cu&t", QKeySequence::Cut, editable && selected, [this] { cut(); });
    item("&Copy", QKeySequence::Copy, selected, [this] { copy(); });
    item("&Paste", QKeySequence::Paste, editable, [this] { pasteFrom(QClipboard::Clipboard); });
    item("Delete", QKeySequence::UnknownKey, editable && hasSelectedText(), [this] { del(); });
    menu.addSeparator();
    item("Select All", QKeySequence::SelectAll, !text().isEmpty(), [this] { selectAll(); });
    menu.exec(event->globalPos());
}

void LimitedLineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes the text selected last, where the desktop
    // keeps one.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()
        && !isReadOnly()) {
        deselect();
        pasteFrom(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

} // namespace velmora::ui
