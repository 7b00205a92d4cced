#pragma once
// The state of the current-year database at a glance: the engine's version,
// the file, its size and tables, and whether the program is connected to it.
#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

namespace db {
class Database;
}

class TAboutQuillantDB : public QDialog {
    Q_OBJECT
public:
    // Describes the database as it is now; password is what it was opened with.
    TAboutQuillantDB(db::Database& database, const QString& password, QWidget* parent = nullptr);
    ~TAboutQuillantDB() override;

    QLabel* Label1 = nullptr;   // status: "(NOT AUTHORIZED)", "(READ ONLY)"
    QLabel* Label2 = nullptr;   // engine version
    QLabel* Label3 = nullptr;   // alias
    QLabel* Label6 = nullptr;   // number of tables
    QLabel* Label7 = nullptr;   // file size
    QLabel* Label9 = nullptr;   // folder
    QLabel* Label11 = nullptr;  // file and transaction state
    QLabel* Image1 = nullptr;   // connection icon, its hint in the tool tip
    QPushButton* btnOK = nullptr;
    QTimer* Timer1 = nullptr;

    // The icon Image1 shows: 34 and 35 blink while not connected, 36 a
    // connection that cannot write, 37 connected.
    int IconId() const { return iconId_; }

    // The file size as the dialog shows it: "(40960 Bytes, 40.0 KB)"; empty
    // when the file cannot be opened.
    static QString SizeText(const QString& fileName);

    void Timer1Timer();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void SetIcon(int id);
    int iconId_ = 0;
};

// The dialog while it exists.
inline TAboutQuillantDB* AboutQuillantDB = nullptr;
