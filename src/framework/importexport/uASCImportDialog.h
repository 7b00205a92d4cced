#pragma once
// "Filtering Option": the counts of a text import file and whether only the
// lines of the client on line are taken. Made once at start-up and reused.
#include "controls/PathLabel.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

class TfmASCImportDialog : public QDialog {
    Q_OBJECT
public:
    explicit TfmASCImportDialog(QWidget* parent = nullptr);
    ~TfmASCImportDialog() override;
    static TfmASCImportDialog& Shared(QWidget* owner = nullptr);

    static constexpr int kHelpTopic = 1980;

    QLabel* lbTaxForm = nullptr;
    TPathLabel* lbImportPath = nullptr;
    QLabel* lbImportFile = nullptr;
    QLabel* lbTotalRecords = nullptr;
    QLabel* lbFiltered = nullptr;
    QLabel* lbFilteredRecords = nullptr;
    QCheckBox* cbFiltered = nullptr;
    QWidget* pnAllRecords = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    QString TaxForm, ImportPath, ImportFile, ClientId;
    int TotalRecords = 0;
    int FilteredRecords = 0;

    void SetTaxForm(const QString& text);
    void SetImportPath(const QString& folder);
    void SetImportFile(const QString& name);
    void SetTotalRecords(int count);
    void SetClientId(const QString& id);
    // The client's lines: filtering is offered, and ticked, only when there are some;
    // otherwise "All records selected" shows and "Filtered:" blinks.
    void SetFilteredCount(int count);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void cbFilteredClick();
    void lbImportPathClick();
};

inline TfmASCImportDialog* fmASCImportDialog = nullptr;
