// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "limited_text_edit.h"

#include "cleaned_text.h"
#include "clipboard_text.h"
#include "drop_text.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>

#include <optional>

namespace velmora::ui {

LimitedTextEdit::LimitedTextEdit(int maxLength, QWidget *parent)
    : QPlainTextEdit(parent)
    , maxLength_(maxLength)
{
}

qsizetype LimitedTextEdit::room() const
{
    // characterCount() counts one paragraph end more than the text holds.
    const QTextCursor cursor = textCursor();
    const qsizetype used
        = document()->characterCount() - 1 - (cursor.selectionEnd() - cursor.selectionStart());
    return qMax<qsizetype>(0, maxLength_ - used);
}

namespace {

// Which of the desktop's two clipboards `source` stands for, if either:
// asking one for its formats already asks the program that holds it.
std::optional<QClipboard::Mode> clipboardMode(const QMimeData *source)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (source == clipboard->mimeData(QClipboard::Clipboard))
        return QClipboard::Clipboard;
    if (clipboard->supportsSelection() && source == clipboard->mimeData(QClipboard::Selection))
        return QClipboard::Selection;
    return std::nullopt;
}

} // namespace

bool LimitedTextEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return source && (clipboardMode(source) || source->hasText());
}

void LimitedTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (!source)
        return;
    // Only plain text, and only as much as fits: rich text would be laid out
    // whole before anything could cut it. From a clipboard, no more than
    // twice that is taken in at all: line breaks of two characters and
    // control characters, which are left out, make room for more.
    const std::optional<QClipboard::Mode> mode = clipboardMode(source);
    insertFitting(mode          ? platform::ClipboardText(*mode, 2 * room(), lateText())
            : source->hasText() ? source->text()
                                : QString());
}

platform::LateText LimitedTextEdit::lateText()
{
    // At the cursor as it is when the text comes.
    return { this, [this](const QString &text) {
                if (!isReadOnly())
                    insertFitting(text);
            } };
}

void LimitedTextEdit::dropEvent(QDropEvent *event)
{
    const QMimeData *source = event->mimeData();
    if (event->source() || isReadOnly() || !source || !source->hasText()) {
        QPlainTextEdit::dropEvent(event);
        return;
    }
    // Text from another program is asked for as a paste is. A drop that
    // gives none (yet) is refused, so that a source that moves its text
    // keeps it.
    DropText(event, platform::DroppedText(*source, 2 * room()),
        [this](QDropEvent *cut) { QPlainTextEdit::dropEvent(cut); });
}

void LimitedTextEdit::insertFitting(const QString &text)
{
    const QString fitting = platform::WholeCharacters(SeveralLinesText(text), room());
    QTextCursor cursor = textCursor();
    // A paste that gives nothing (a holder that did not answer) leaves the
    // selection as it was.
    if (!fitting.isEmpty()) {
        // A block of its own: one undo takes the paste back and leaves the
        // typing before it, which the document would otherwise join to it.
        cursor.beginEditBlock();
        cursor.insertText(fitting);
        cursor.endEditBlock();
        setTextCursor(cursor);
    }
    ensureCursorVisible();
}

void LimitedTextEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        insertFitting(platform::ClipboardText(QClipboard::Clipboard, 2 * room(), lateText()));
        event->accept();
        return;
    }
    const QString typed = event->text();
    // Ctrl with a letter is a command (undo, select all...), whatever text
    // the key event carries; Ctrl with Alt is AltGr on Windows, which types.
    const bool command
        = event->modifiers().testFlag(Qt::ControlModifier) && !event->modifiers().testFlag(Qt::AltModifier);
    const bool inserts = !command && !typed.isEmpty()
        && (typed.at(0).isPrint() || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
            || event->key() == Qt::Key_Tab);
    if (inserts && !event->matches(QKeySequence::Paste) && room() < typed.size()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void LimitedTextEdit::inputMethodEvent(QInputMethodEvent *event)
{
    // The characters the input method replaces make room for its text.
    const qsizetype fits = room() + event->replacementLength();
    const QString commit = SeveralLinesText(event->commitString());
    if (commit == event->commitString() && commit.size() <= fits) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    cut.setCommitString(
        platform::WholeCharacters(commit, fits), event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&cut);
    event->accept();
}

} // namespace velmora::ui
