#pragma once
// "User Information": who created and who last updated the current return,
// and when. One dialog, created hidden at start-up; the entry window's User
// Information command fills it (the record state first) and shows it.
#include <QDateTime>
#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;

namespace db {
class Table;
}

class TfmUserInfo : public QDialog {
    Q_OBJECT
public:
    explicit TfmUserInfo(QWidget* parent = nullptr);
    ~TfmUserInfo() override;

    // The dialog made at start-up, or one made now for owner (and gone with it).
    static TfmUserInfo& Shared(QWidget* owner);

    // The data set state of the return (3: being added, so nothing is posted yet).
    void SetRecordState(int state);
    void SetCreateUser(const QString& user);
    void SetCreateDate(const QDateTime& date);
    void SetUpdateUser(const QString& user);
    void SetUpdateDate(const QDateTime& date);
    // Fills the dialog from the current row of a returns table and shows it.
    void ShowReturn(const db::Table& returns);

    QGroupBox* gbCreated = nullptr;
    QGroupBox* gbUpdated = nullptr;
    QLabel* gsCreateUser = nullptr;
    QLabel* gsCreateDate = nullptr;
    QLabel* gsUpdateUser = nullptr;
    QLabel* gsUpdateDate = nullptr;
    QPushButton* OKBtn = nullptr;

private:
    void ShowUser(QLabel* pane, const QString& user);
    void ShowDate(QLabel* pane, const QDateTime& date);

    int recordState_ = 0;
};

// The dialog created at start-up; cleared when it is destroyed.
inline TfmUserInfo* fmUserInfo = nullptr;
