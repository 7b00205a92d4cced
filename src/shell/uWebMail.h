#pragma once
// The web order form: collects the order number and the contact values of an
// outsourcing-service order (or of a support request) and opens the
// service's order page with them, where the operator uploads the archive.
#include "shell/ServiceOrders.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TPathLabel;

class TfmWebMail : public QDialog {
    Q_OBJECT
public:
    explicit TfmWebMail(QWidget* parent = nullptr);
    ~TfmWebMail() override;

    // Only that page shows, and it is the active one.
    void ShowSupportPage(bool on);
    void ShowEfilePage(bool on);
    void ShowBulkTINPage(bool on);
    void ShowPrintMailPage(bool on);
    // The filing system the EFILE page names.
    void SetIRSService(bool on);
    void SetSSAW2Service(bool on);
    void SetSSAW2CService(bool on);
    // The archive the operator uploads, shown on its page.
    void SetEfileTransmittal(const QString& path);
    void SetBulkTINTransmittal(const QString& path);
    void SetPrintMailTransmittal(const QString& path);

    void SetEmail(const QString& value) { values_.email = value; }
    void SetName(const QString& value) { values_.name = value; }
    void SetPhone(const QString& value) { values_.phone = value; }
    void SetFax(const QString& value) { values_.fax = value; }
    void SetEfileOrderNo(const QString& value) { values_.efileOrder = value; }
    void SetBulkTINOrderNo(const QString& value) { values_.bulkTinOrder = value; }
    void SetPrintMailOrderNo(const QString& value) { values_.printMailOrder = value; }

    // The host of the server chosen; every order page is HTTPS on either.
    QString ServerHost() const;
    // Writes the remembered values and closes the form.
    void SaveDefaults();

    void bSubmitClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum Page { PageSupport, PageEfile, PageBulkTin, PagePrintMail };
    void ShowPage(Page page, bool on);
    QWidget* MakePage(const char* name);
    QLineEdit* AddEdit(QWidget* page, const char* name, const QString& caption, const QString& hint, int length,
                       bool upper);
    // The sunken pane at the top of an order page that names the service.
    QLabel* AddPane(QWidget* page, const char* name, const QString& text);
    TPathLabel* AddTransmittal(QWidget* page, const char* name);
    // The trimmed text of a required field; ends the submit with the
    // field's message (and the focus on it) when it is empty.
    QString Required(QLineEdit* edit);
    QString RequiredEmail(QLineEdit* edit);
    QString EfileCode() const;

    QTabWidget* RzPageControl1 = nullptr;
    QWidget* tabSupport = nullptr;
    QWidget* tabEFile = nullptr;
    QWidget* tabBulkTIN = nullptr;
    QWidget* tabPMail = nullptr;
    QLineEdit* edTSName = nullptr;
    QLineEdit* edTSEmail = nullptr;
    QLineEdit* edTSTelephone = nullptr;
    QLineEdit* edEFOrderNo = nullptr;
    QLineEdit* edEFEmail = nullptr;
    QLineEdit* edBTOrderNo = nullptr;
    QLineEdit* edBTEmail = nullptr;
    QLineEdit* edPMOrderNo = nullptr;
    QLineEdit* edPMEmail = nullptr;
    QLineEdit* edPMFax = nullptr;
    TPathLabel* lbEFTransmittalFile = nullptr;
    TPathLabel* lbBTTransmittalFile = nullptr;
    TPathLabel* lbPMTransmittalFile = nullptr;
    QLabel* rspEFILEType = nullptr;
    QLabel* rspBTINType = nullptr;
    QRadioButton* rbPrimary = nullptr;
    QRadioButton* rbAlternate = nullptr;
    QPushButton* bSubmit = nullptr;
    QPushButton* bCancel = nullptr;

    bool pages_[4] = {};
    bool irs_ = false, ssaW2_ = false, ssaW2c_ = false;
    ServiceOrders::WebMailDefaults values_;
};

// The form while it is shown.
inline TfmWebMail* fmWebMail = nullptr;
