#include "limited_text_edit.h"

#include "whole_characters.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>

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

bool LimitedTextEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return source && source->hasText();
}

void LimitedTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText())
        return;
    // Only plain text, and only as much as fits: rich text would be laid out
    // whole before anything could cut it.
    const QString text = leftWholeCharacters(source->text(), room());
    if (!text.isEmpty())
        textCursor().insertText(text);
    ensureCursorVisible();
}

void LimitedTextEdit::keyPressEvent(QKeyEvent *event)
{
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
