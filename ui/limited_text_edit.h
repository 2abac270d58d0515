#pragma once

#include <QPlainTextEdit>

namespace velmora::ui {

// A text box of several lines that holds at most a given number of
// characters, as a line edit's maximum length does: typing stops at the
// limit and a paste or a drop is cut to what still fits, before it is laid
// out, so that a huge paste never reaches the layout.
class LimitedTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit LimitedTextEdit(int maxLength, QWidget *parent = nullptr);

    int maxLength() const { return maxLength_; }

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    // How many more characters fit once the selection is replaced.
    qsizetype room() const;

    int maxLength_;
};

} // namespace velmora::ui
