#pragma once

#include <QMainWindow>

namespace velmora::ui {

// The program's main window: the reading request and the reading itself.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
};

} // namespace velmora::ui
