#pragma once
// "Quillant Name Parsing Utility": shows the operator how a full name of a
// W-2 text import was split, asks for the name format once per import and
// lets the three parts be corrected, or the import aborted. Made once at
// start-up and reused.
#include "forms/wage/NameParse.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TfmParse : public QDialog {
    Q_OBJECT
public:
    // The result of the dialog when the operator aborts the import.
    static constexpr int kAbort = 3;

    explicit TfmParse(QWidget* parent = nullptr);
    ~TfmParse() override;
    // The dialog of the program, made on first use where start-up made none.
    static TfmParse& Shared(QWidget* owner = nullptr);

    QLineEdit* Fullname = nullptr;
    QLineEdit* Firstname = nullptr;
    QLineEdit* Middlename = nullptr;
    QLineEdit* Lastname = nullptr;
    QGroupBox* NameFormat = nullptr;
    QRadioButton* rbFirstMiddleLast = nullptr;  // item 0
    QRadioButton* rbLastFirstMiddle = nullptr;  // item 1
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* bReformat = nullptr;
    QPushButton* bAccept = nullptr;
    QPushButton* bAbort = nullptr;

    // Empties the four edits, chooses no format and hides the memo: once
    // before an import reads its lines.
    void ResetParse();
    void SetFirstName(const QString& text);
    void SetMiddleName(const QString& text);
    void SetLastName(const QString& text);
    void SetFullName(const QString& text);
    QString FirstName() const;
    QString MiddleName() const;
    QString LastName() const;
    QString FullName() const;
    void SetSuffix(const QString& text) { suffix_ = text; }
    QString Suffix() const { return suffix_; }
    NameParse::Format Format() const;
    void SetFormat(NameParse::Format format);

    // Splits the full name into the three edits by the chosen format; false
    // where the operator must look at the result (no format yet, or too many
    // words). A line with no full name, or with its first and last name
    // given, keeps its parts.
    bool ParseFullName();

    void NameFormatClick();
    void bReformatClick();
    void bAcceptClick();
    void bAbortClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void ColourFormatGroup(bool attention);
    void ShowMemo(bool shown);

    QButtonGroup* formats_ = nullptr;
    QWidget* instructions_ = nullptr;
    QString suffix_;
};

inline TfmParse* fmParse = nullptr;
