#include "command_button.h"

#include <QKeyEvent>

namespace velmora::ui {

CommandButton::CommandButton(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    setAutoDefault(false);
}

void CommandButton::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier) {
        // A held key presses once: a repeat would open a page or ask for a
        // reading again and again.
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    if (enter) {
        // Enter with a modifier is another command, and none of ours; kept
        // here so that a dialog does not take it for its default button.
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace velmora::ui
