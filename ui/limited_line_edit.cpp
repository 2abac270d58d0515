#include "limited_line_edit.h"

#include "clipboard_text.h"
#include "whole_characters.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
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
    const qsizetype fits = room();
    insert(leftWholeCharacters(platform::ClipboardText(QClipboard::Mode(mode), fits), fits));
}

void LimitedLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        pasteFrom(QClipboard::Clipboard);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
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
