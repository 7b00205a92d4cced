#pragma once
// The list of the filers that issued a non-void return to one TIN, filled by
// an entry window's locate-filers command and shown modally, with a command
// that prints it.
#include <QDialog>
#include <QString>

class QPrinter;
class QPushButton;
class QTreeWidget;

class TfmLocateFilers : public QDialog {
    Q_OBJECT
public:
    explicit TfmLocateFilers(QWidget* parent = nullptr);
    ~TfmLocateFilers() override;

    void ClearList();
    // Remembers the TIN searched for and shows it in the caption.
    void SetTIN(const QString& tin);
    const QString& TIN() const { return tin_; }
    // One row: the client, the form title of the returns table (the table's
    // name when no form type has its prefix), the TIN and the record counter.
    void AddFiler(const QString& clientId, const QString& tableName, int counter, const QString& formattedTIN);

    // Where the list goes when printed: the report printer of the printer
    // type in use, after the printer set-up dialog. Tests replace it.
    static QPrinter& Printer();

    QTreeWidget* ListView1 = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnClose = nullptr;

    void btnPrintClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QString tin_;
};

// The list created at start-up; cleared when it is destroyed.
inline TfmLocateFilers* fmLocateFilers = nullptr;
