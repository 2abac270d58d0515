// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velmora::lifecycle {

// The farewell window, shown when the main window closes: a support
// message, a link to the maker's site, the refer-a-friend panel and the
// maker's software catalogue. Closing it ends the program.
class frmNagScreen2 : public QWidget {
    Q_OBJECT
public:
    explicit frmNagScreen2(QWidget *parent = nullptr);

    // Handlers, public so that tests can drive them as the user would.
    void cmdSubmit_Click();
    void cmdClose_Click();

    // The message box's text as the program sees it: lines end in CR LF.
    QString messageText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void Check1_Click();
    void lblGoToHome_Click();
    void placeholderGotFocus(QObject *box);
    void placeholderLostFocus(QObject *box);
    bool emailKeyPress(QObject *box, const QString &typed);

    QString boxText(QObject *box) const;
    void setBoxText(QObject *box, const QString &text);
    QString placeholderOf(QObject *box) const;

    QLabel *Label2 = nullptr;
    QCheckBox *Check1 = nullptr;
    QPushButton *cmdClose = nullptr;
    QLineEdit *txtName = nullptr;
    QLineEdit *txtEmail = nullptr;
    QLineEdit *txtFriendName = nullptr;
    QLineEdit *txtFriendEmail = nullptr;
    QPlainTextEdit *txtMessage = nullptr;
    QPushButton *cmdSubmit = nullptr;
};

// The four support messages, one of which the window shows at random.
extern const char *const SupportMessages[4];

} // namespace velmora::lifecycle
