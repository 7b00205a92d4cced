#pragma once
// The list of the filers already in a transmittal, shown by a writer when its
// file exists: one row per filer block. In a filing run the operator appends
// the run to the file or cancels it; when the file is only viewed, the list
// offers to delete a filer block instead.
#include <QDialog>
#include <QTimer>

class QLabel;
class QPrinter;
class QPushButton;
class QTreeWidget;

class TfrmAppend : public QDialog {
    Q_OBJECT
public:
    // The modal results the writers read.
    static constexpr int mrAppend = 1;
    static constexpr int mrCancel = 2;

    explicit TfrmAppend(QWidget* parent = nullptr);
    ~TfrmAppend() override;

    bool ViewOnly = false;
    // The 1-based row chosen for deletion; 0 for none.
    int DeleteIndex = 0;

    void SetViewOnly(bool value);
    // The client's own block of this form is already in the file: says so, blinking.
    void MarkFilerOnFile();
    void SetDeleteIndex(int value) { DeleteIndex = value; }

    // Where the list goes when printed: the report printer of the printer
    // type in use, after the printer set-up dialog. Tests replace it.
    static QPrinter& Printer();

    QTreeWidget* ListView1 = nullptr;
    QLabel* lbARecords = nullptr;
    QLabel* lbFilerOnFile = nullptr;
    QPushButton* bPrint = nullptr;
    QPushButton* bDelete = nullptr;
    QPushButton* bAppend = nullptr;
    QPushButton* bCancel = nullptr;

    void bDeleteClick();
    void bPrintClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void reject() override;

private:
    bool filerOnFile_ = false;
    QTimer blink_;
};
