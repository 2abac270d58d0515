// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "image_list.h"

#include <QMainWindow>

#include <array>
#include <string_view>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace velmora::ui {

class CommandButton;
class LinkLabel;
class TraitsBox;

// The program's main window: the input pane where the user asks for a
// reading and the results pane with its two pages that show it. The two
// panes share one rectangle; the one brought to the front is seen.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    // How much the constructor builds. `InputFirst` leaves the results
    // pane's pages, tab strip and Back button, which nobody sees before the
    // first reading, to be built right after the window first shows; the
    // handlers that need them build them at once if asked sooner. Either
    // way the same window results, with the same names, stacking and tab
    // order.
    enum class Build { Whole, InputFirst };

    explicit frmMain(QWidget *parent = nullptr, Build build = Build::Whole);

    // Builds the results pane's contents if they are not built yet.
    void BuildResultsPane();

    // Writes the reading of `sign` into the result slots; a sign without a
    // reading writes nothing.
    void ShowReading(std::string_view sign);

    // True while a reading request is being handled.
    bool requestInProgress() const { return requestInProgress_; }

    // Handlers, public so that start-up and tests can drive them as the
    // user would.
    void cmdProceed_Click();
    void cmdBack_Click();
    void TS_Click();
    bool ValidateInput();

    // The sign pictures, in sign order.
    ImageList &IMG() { return images_; }

signals:
    // The window is closing. `farewell` is false for a close that arrived
    // while a reading request was being handled.
    void unloading(bool farewell);

private:
    void createMenus();
    void createTopLink(QWidget *client);
    void createInputPane(QWidget *client);
    void createResultsPane();
    void createSunSignPage(QWidget *pane);
    void createBiblicalPage(QWidget *pane);
    void createBrandStrip(QWidget *client);
    void Form_Load();

    void mnuExit_Click();
    void mnuOnline_Click();
    void mnuVisit_Click();
    void mnuUpdate_Click();
    void mnuAbout_Click();
    void mnuDonate_Click();
    void Label14_Click();
    void lblCobrand_Click();
    void lblFullBrand_Click();

    void txtTraits_Change(int index);
    void txtTraits_Click(int index);
    void txtTraits_MouseDown(int index);
    void txtTraits_MouseMove(int index);
    void txtTraits_MouseUp(int index);

    void setResultText(int index, const QString &text);

    LinkLabel *Label14 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QLineEdit *txtName = nullptr;
    QComboBox *cboDate = nullptr;
    QComboBox *cboMonth = nullptr;
    QComboBox *cboYear = nullptr;
    CommandButton *cmdProceed = nullptr;
    QTabBar *TS = nullptr;
    QGroupBox *fraSunSign = nullptr;
    QGroupBox *fraApostle = nullptr;
    CommandButton *cmdBack = nullptr;
    PictureBox *picSunSign = nullptr;
    std::array<QLabel *, 15> lblResult {}; // index 10 does not exist
    std::array<TraitsBox *, 2> txtTraits {};
    QGroupBox *fraFullBrand = nullptr;
    LinkLabel *lblCobrand = nullptr;
    LinkLabel *lblFullBrand = nullptr;

    ImageList images_;
    bool requestInProgress_ = false;
    bool resultsPaneBuilt_ = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};

} // namespace velmora::ui
