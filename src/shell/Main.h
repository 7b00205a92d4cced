#pragma once
// The main window of the program.
#include <QMainWindow>

class QMdiArea;

class TqlMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TqlMain(QWidget* parent = nullptr);
    ~TqlMain() override;

    QMdiArea* MdiArea() const { return mdiArea_; }

private:
    QMdiArea* mdiArea_ = nullptr;
};

// The single main window while it exists.
extern TqlMain* qlMain;
