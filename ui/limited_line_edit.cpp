#include "limited_line_edit.h"

#include "whole_characters.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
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
    const QString clip = QGuiApplication::clipboard()->text(QClipboard::Mode(mode));
    insert(leftWholeCharacters(clip, room()));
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
