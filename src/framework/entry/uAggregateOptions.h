#pragma once
// "Aggregate Options": what the Print Aggregate Forms command prints (every
// recipient, or only the one of the current return), in which order, with
// truncated SSNs or not, and whether the returns are marked as printed. Its
// Print button runs the window's run while the dialog stays open; Close
// during a run asks to abort it.
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TfmAggregateOptions : public QDialog {
    Q_OBJECT
public:
    explicit TfmAggregateOptions(QWidget* parent = nullptr);

    QGroupBox* gbRecordType;
    QCheckBox* cbRecipientName;
    QLabel* lbTIN;
    QPushButton* bPrint;
    QPushButton* bClose;
    QGroupBox* gbOptions;
    QCheckBox* cbSuppressTIN;
    QCheckBox* cbMark;
    QGroupBox* rgSortingPreference;
    QRadioButton* rbSort[3];
    QLabel* pnPrinting;

    // Caption := title + " " + caption.
    void SetFormTitle(const QString& title);
    // " Check to Print the Selected " + the noun capitalised + " Only ".
    void SetRecipientNoun(const QString& noun);
    void SetRecipientName(const QString& name);
    void SetTINType(const QString& type) { tinType_ = type; }
    void SetTIN(const QString& tin) { tin_ = tin.trimmed(); }
    const QString& TIN() const { return tin_; }
    // The TIN pane: formatted (masked while SSNs are truncated); without a
    // TIN the single-recipient choice is disabled and the pane shows "N/A".
    void ShowTIN();
    bool TruncateTIN() const;
    bool MarkAsPrinted() const;
    // "0" Taxpayer ID, "1" Name Control, "2" Employee Name.
    QString SortPreference() const;
    void SelectSortForIndex(const QString& indexName);
    void BeginPrinting();
    void EndPrinting();
    // "Printing..." blinks while the statements are printed.
    void ShowPrinting();
    bool Cancelled() const { return cancelled_; }
    void SetCancelled(bool cancelled) { cancelled_ = cancelled; }

    void FormShow();
    void FormClose();
    void bCloseClick();
    void cbRecipientNameClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QString tinType_;
    QString tin_;
    bool cancelled_ = false;
};
