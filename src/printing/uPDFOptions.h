#pragma once
// "PDF Output Options": how a copy printed to the PDF printer is split into
// files: the whole file into one PDF, or one PDF per recipient named after a
// field of the return, optionally all of a recipient's returns in one PDF,
// or encrypted PDFs. One window, made at start-up and kept; every use begins
// with Setup, so no choice survives from one copy to the next.
#include "printing/GdiCopies.h"

#include <QDialog>
#include <QString>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

class TfmPDFOptions : public QDialog {
    Q_OBJECT
public:
    explicit TfmPDFOptions(QWidget* parent = nullptr);
    ~TfmPDFOptions() override;

    // The window made at start-up, or one made now for owner (and gone with it).
    static TfmPDFOptions& Shared(QWidget* owner);

    // Prepares the window for a form type and how its files may be named, and
    // resets every choice.
    void Setup(const QString& formType, const GdiCopies::PdfNaming& naming);
    // The returns-table field whose value names each PDF; empty when no
    // naming button is chosen.
    QString NameField() const;

    void rbTINClick();
    void chSingleFileClick();
    void bHelpClick();

    QString BaseCaption;
    QString FormType;
    GdiCopies::PdfNaming Naming;

    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* rbTIN = nullptr;
    QRadioButton* rbAccount = nullptr;
    QRadioButton* rbControl = nullptr;
    QRadioButton* rbEncrypted = nullptr;
    QCheckBox* chCombine = nullptr;
    QCheckBox* chSingleFile = nullptr;
    QPushButton* bOK = nullptr;
    QPushButton* bCancel = nullptr;
    QPushButton* bHelp = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QButtonGroup* naming_ = nullptr;
};

// The window made at start-up; cleared when it is destroyed.
inline TfmPDFOptions* fmPDFOptions = nullptr;
