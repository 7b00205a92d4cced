#pragma once
// Form 4804, the transmittal of information returns filed on media: its values
// collected from the transmittal that the viewer loads, and its print options.
#include "platform/formimage/FormImage.h"

#include <QDialog>
#include <QString>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QShowEvent;

// The values of the form, from the T record of the file the viewer loaded.
struct TOptions {
    enum FileTypes { Original = 0, Test = 1, Replacement = 2, Correction = 3 };

    QString PaymentYear;
    QString TIN;
    QString TCC;
    QString Name1;
    QString Name2;
    QString CompanyName;
    QString CompanyName2;
    QString CompanyAddress;
    QString CompanyCity;
    QString CompanyState;
    QString CompanyZip;
    QString ContactName;
    QString ContactPhone;
    QString ContactEmail;
    QString SubmissionNumber;
    int FileType = Original;
};

// "Form 4804 Options": the type of files transmitted, and Print.
class Tfrm4804Opts : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm4804Opts(QWidget* parent = nullptr);
    ~Tfrm4804Opts() override;

    // Keeps the file name and takes the submission number from it.
    void SetFile(const QString& fileName);
    // The item chosen in rgFileType (a TOptions::FileTypes); -1 when none.
    int ItemIndex() const;
    void SetItemIndex(int index);

    void bPrintClick();

    QString FileName;

    QGroupBox* rgFileType = nullptr;
    QRadioButton* rbOriginal = nullptr;
    QRadioButton* rbTest = nullptr;
    QRadioButton* rbReplacement = nullptr;
    QRadioButton* rbCorrection = nullptr;
    QPushButton* bPrint = nullptr;
    QPushButton* bCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QButtonGroup* items_ = nullptr;
};

namespace F4804 {

// The values of the file loaded last.
inline TOptions Options;
// The payee (B) records of the file loaded last.
inline int PayeeRecords = 0;

// A new file is being loaded: no payee records counted yet.
void ResetPayeeRecords();
// Called by the viewer for each record it accepts: a B record is counted, a T
// record fills Options.
void CollectTransmittalValues(const QString& line);
// The 13 characters of the path from its first "999" (13 blanks when fewer
// are left); empty when the path has none.
QString SubmissionNumberOf(const QString& path);
// The replacements of the form's placeholders.
formimage::TokenFiller TokenCallback();
// Shows the print options for the file modally and prints the form on Print.
void ShowOptions(const QString& fileName, QWidget* parent = nullptr);

}  // namespace F4804
