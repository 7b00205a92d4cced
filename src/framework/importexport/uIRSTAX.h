#pragma once
// "IRSTAX Import Options": the counts of the client's payer and payee
// records found in an IRSTAX file, and whether the payment amounts are to be
// imported. Made once at start-up and reused.
#include "controls/PathLabel.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;

class TfmIRSTAX : public QDialog {
    Q_OBJECT
public:
    // The texts of the dialog: an import of another filing file shows its own.
    struct Texts {
        const char* objectName;
        QString caption;
        QString fileSpecCaption;  // above the file, and the caption of its whole name
        QString firstCount;       // "Total "A" Records:"
        QString secondCount;
        QStringList notes;        // the lines of the notice
        QString checkCaption;
    };
    explicit TfmIRSTAX(QWidget* parent = nullptr);
    TfmIRSTAX(const Texts& texts, QWidget* parent);
    ~TfmIRSTAX() override;
    static TfmIRSTAX& Shared(QWidget* owner = nullptr);

    TPathLabel* Label3 = nullptr;  // the path of the file chosen
    QLabel* Label4 = nullptr;  // "A" records
    QLabel* Label6 = nullptr;  // "B" records
    QCheckBox* chIncludePaymentInfo = nullptr;
    QPushButton* OKBtn = nullptr;  // "&Begin"
    QPushButton* CancelBtn = nullptr;

    QString FileSpec;
    int ARecordCount = 0;
    int BRecordCount = 0;

    void SetFileSpec(const QString& path);
    void SetARecordCount(int count);
    void SetBRecordCount(int count);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Label3Click();
    QString fileSpecCaption_;
};

inline TfmIRSTAX* fmIRSTAX = nullptr;
