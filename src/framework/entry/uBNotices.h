#pragma once
// "B-Notice Information": when the first and second B-notices of the current
// recipient were printed, with the button that prints the second one. One
// dialog, created hidden at start-up and shared by every entry window that
// sends B-notices; the window binds the print button to its own letter at
// each showing.
#include <QDate>
#include <QDialog>
#include <QString>
#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;

class TfmBNotice : public QDialog {
    Q_OBJECT
public:
    explicit TfmBNotice(QWidget* parent = nullptr);
    ~TfmBNotice() override;

    // The dialog made at start-up, or one made now for owner (and gone with it).
    static TfmBNotice& Shared(QWidget* owner);

    // "Printed " and the date, or "Date printed is unknown" for the zero or an empty date.
    void SetFirstNoticeDate(const QDate& date);
    void SetSecondNoticeDate(const QDate& date);
    // Where the dialog opens; a negative value opens it at 100.
    void SetLeftPos(int x);
    void SetTopPos(int y);
    // The error box and the silent abort: the return has no taxpayer id.
    [[noreturn]] static void RaiseNoTaxpayerId(const QString& noun);

    // The click of bPrint; the window that shows the dialog sets it.
    std::function<void()> OnPrintClick;

    QGroupBox* gbFirst = nullptr;
    QGroupBox* gbSecond = nullptr;
    QLabel* gsB1Date = nullptr;
    QLabel* gsB2Date = nullptr;
    QLabel* lbFirstNote = nullptr;
    QPushButton* bPrint = nullptr;
    QPushButton* OKBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int left_ = 100;
    int top_ = 100;
};

// The dialog created at start-up; cleared when it is destroyed.
inline TfmBNotice* fmBNotice = nullptr;
