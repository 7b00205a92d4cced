#pragma once
// The sessions working in the database: one row of ActiveUsers per running
// program, this session's row marked, and Verify, which clears the rows left
// by programs that ended abnormally while no other program has the file open.
#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;

namespace db {
class Database;
}

class TfmLoggedUsers : public QDialog {
    Q_OBJECT
public:
    explicit TfmLoggedUsers(db::Database& database, QWidget* parent = nullptr);
    ~TfmLoggedUsers() override;

    // Reads ActiveUsers again (what each timer tick does).
    void RefreshUsers();
    // Verify: asks, takes the file for itself, deletes every session row but
    // this one and reports; a refusal of exclusive access is shown and
    // deletes nothing.
    void bVerifyClick();

    QTableWidget* DBGrid1 = nullptr;
    QLabel* Legend = nullptr;
    QPushButton* bClose = nullptr;
    QPushButton* bVerify = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Timer1Timer();

    db::Database& database_;
    // While Verify holds the file, the timer leaves the table alone.
    bool exclusive_ = false;
};

// The window while it exists; cleared when it is destroyed.
inline TfmLoggedUsers* fmLoggedUsers = nullptr;
