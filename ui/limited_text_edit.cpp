#include "limited_text_edit.h"

#include "clipboard_text.h"
#include "whole_characters.h"

#include <QClipboard>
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
    // that is taken in at all.
    const std::optional<QClipboard::Mode> mode = clipboardMode(source);
    const QString text = mode ? platform::ClipboardText(*mode, room())
        : source->hasText()   ? leftWholeCharacters(source->text(), room())
                              : QString();
    insertFitting(text);
}

void LimitedTextEdit::insertFitting(const QString &text)
{
    const QString fitting = leftWholeCharacters(text, room());
    if (!fitting.isEmpty())
        textCursor().insertText(fitting);
    ensureCursorVisible();
}

void LimitedTextEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        insertFitting(platform::ClipboardText(QClipboard::Clipboard, room()));
        event->accept();
        return;
    }
    const QString typed = event->text();
    const bool inserts = !typed.isEmpty()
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
    if (event->commitString().size() > room()) {
        QInputMethodEvent cut(event->preeditString(), event->attributes());
        cut.setCommitString(leftWholeCharacters(event->commitString(), room()), event->replacementStart(),
            event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&cut);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

} // namespace velmora::ui
