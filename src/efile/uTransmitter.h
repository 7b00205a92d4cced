#pragma once
// The transmitter / submitter window: the one row of the shared Transmitter
// table (the IRS transmitter, its correspondence company and contact, the SSA
// submitter), the agencies' sign-in values and the browser choice.
//
// The sign-in values (user Ids, passwords and PINs of IRS FIRE, live and
// test, and the SSA password) are kept in the desktop's secret store per user,
// never in the shared database: their columns stay empty, and a value found
// in one (an older row, or a row rolled forward) is moved to the store by the
// next save. The fill-in password is kept only as a salted digest.
#include <QDialog>
#include <QString>
#include <map>
#include <set>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QCheckBox;
class QTabWidget;
class QToolButton;

namespace ui {
class DBCheckBox;
class DBEdit;
class DBRadioGroup;
class DBText;
class DataSource;
}  // namespace ui
namespace db {
class Table;
}

class TfmTransmitterInformation : public QDialog {
    Q_OBJECT
public:
    explicit TfmTransmitterInformation(QWidget* parent = nullptr);
    ~TfmTransmitterInformation() override;

    // Focus requests, set before showing; tested in this order.
    void SetFocusTCC(bool value) { focusTCC_ = value; }
    void SetFocusCorrespondence(bool value) { focusCorrespondence_ = value; }
    void SetFocusSubmitter(bool value) { focusSubmitter_ = value; }
    void SetFocusSubmitterContact(bool value) { focusSubmitterContact_ = value; }

    // --- commands ---------------------------------------------------------------
    void OKClick();
    void ApplyClick();
    void RollForwardClick();
    void CopyNameAndAddressClick();
    void SubmitPasswordClick();
    void IRSTestClick();
    // Leaving the TIN or the SSA user Id: an empty EIN takes the TIN.
    void TINExit();
    void UpdateRollForwardButton();
    void NextPage(int step);

    // --- controls ---------------------------------------------------------------
    QTabWidget* PageControl1 = nullptr;
    QWidget* tsTransmitter = nullptr;
    QWidget* tsSubmitter = nullptr;
    QWidget* tsBrowser = nullptr;

    ui::DBEdit* edTIN = nullptr;
    ui::DBEdit* edTCC = nullptr;
    ui::DBCheckBox* chForeignEntity = nullptr;
    QToolButton* bPrint4419 = nullptr;
    QLabel* lbTCCHint = nullptr;
    QGroupBox* gbTransmitter = nullptr;
    ui::DBEdit* edName1 = nullptr;
    ui::DBEdit* edName2 = nullptr;
    ui::DBEdit* edAddress = nullptr;
    ui::DBEdit* edCity = nullptr;
    ui::DBEdit* edState = nullptr;
    ui::DBEdit* edZip = nullptr;
    QGroupBox* gbCompany = nullptr;
    ui::DBEdit* edCompanyName1 = nullptr;
    ui::DBEdit* edCompanyName2 = nullptr;
    ui::DBEdit* edCompanyAddress = nullptr;
    ui::DBEdit* edCompanyCity = nullptr;
    ui::DBEdit* edCompanyState = nullptr;
    ui::DBEdit* edCompanyZip = nullptr;
    QPushButton* bCopyNameAddress = nullptr;
    QGroupBox* gbContact = nullptr;
    ui::DBEdit* edContactName = nullptr;
    ui::DBEdit* edContactTelephone = nullptr;
    ui::DBEdit* edContactEmail = nullptr;
    QToolButton* imIRS = nullptr;
    QToolButton* imIRSEfile = nullptr;

    ui::DBEdit* edEIN = nullptr;
    ui::DBEdit* edPIN = nullptr;
    QLabel* lbPIN = nullptr;
    QPushButton* bApplyUserId = nullptr;
    QGroupBox* gbSubmitter = nullptr;
    ui::DBEdit* edSubmitterName = nullptr;
    ui::DBEdit* edSubmitterDeliveryAddress = nullptr;
    ui::DBEdit* edSubmitterLocationAddress = nullptr;
    ui::DBEdit* edSubmitterCity = nullptr;
    ui::DBEdit* edSubmitterState = nullptr;
    ui::DBEdit* edSubmitterZip = nullptr;
    QGroupBox* gbSubmitterContact = nullptr;
    ui::DBEdit* edSubmitterContact = nullptr;
    ui::DBEdit* edSubmitterTelephone = nullptr;
    ui::DBEdit* edSubmitterFax = nullptr;
    ui::DBEdit* edSubmitterEmail = nullptr;
    ui::DBRadioGroup* rgPreparerCode = nullptr;
    ui::DBRadioGroup* rgPreferredMethod = nullptr;
    QToolButton* imSSA = nullptr;
    QLabel* lbFilingInstructions = nullptr;

    QGroupBox* gbFIRELogin = nullptr;
    QCheckBox* chIRSTest = nullptr;
    QLineEdit* edFIREUserId = nullptr;
    QLineEdit* edFIREPassword = nullptr;
    QLineEdit* edFIREPIN = nullptr;
    QLabel* lbCaseSensitive = nullptr;
    QGroupBox* gbBSOLogin = nullptr;
    ui::DBText* lbBSOUserId = nullptr;
    QLineEdit* edBSOPassword = nullptr;
    QGroupBox* rgBrowser = nullptr;
    QRadioButton* rbIntegratedBrowser = nullptr;
    QRadioButton* rbDefaultBrowser = nullptr;
    QGroupBox* gbFillInSecurity = nullptr;
    QLineEdit* edCurrentPassword = nullptr;
    QLineEdit* edNewPassword = nullptr;
    QLineEdit* edVerifyPassword = nullptr;
    QPushButton* bSubmitPassword = nullptr;
    QLabel* lbPasswordInstructions = nullptr;

    QLabel* imStatus = nullptr;
    QPushButton* bOK = nullptr;
    QPushButton* bCancel = nullptr;
    QPushButton* bApply = nullptr;
    QPushButton* bRollForward = nullptr;
    QPushButton* bHelp = nullptr;
    QToolButton* bPriorPage = nullptr;
    QToolButton* bNextPage = nullptr;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building the window (uTransmitterPages.cpp).
    void BuildTransmitterPage();
    void BuildSubmitterPage();
    void BuildBrowserPage();
    void BuildButtons();

    db::Table& Transmitter() const;
    bool Editing() const;
    // Writes the text of every control still holding one into its field.
    void FlushEdits();
    // OK and Apply: the row and the sign-in values saved, the browser choice kept.
    void Save();
    // Closing refused while something is unsaved, unless the operator drops it.
    bool CloseRequest();
    void UpdateButtons();
    void ShowPage(QWidget* page, QWidget* focus);

    // The sign-in values: read from the store, anything left in the row's
    // columns taken over; written back to the store by Save, which empties
    // the columns.
    void LoadSignInValues();
    void TakeSignInColumns();
    void ClearSignInColumns();
    void StoreSignInValues();
    void ShowFIREValues();
    void SignInEdited(const QString& name, const QString& value);
    QString FIREField(int index) const;

    bool focusTCC_ = false;
    bool focusCorrespondence_ = false;
    bool focusSubmitter_ = false;
    bool focusSubmitterContact_ = false;
    bool shownOnce_ = false;

    ui::DataSource* dsTransmitter_ = nullptr;
    QMetaObject::Connection focusWatch_;
    // The sign-in values by column name, as the operator sees them.
    std::map<QString, QString> signIn_;
    // The names whose value the store does not hold yet (edited, or taken from the row).
    std::set<QString> unstored_;
};

namespace uTransmitter {

// The page and field the window opens on.
enum class Focus { None, TCC, Correspondence, Submitter, SubmitterContact };

// Creates the window, opens it on the requested page and field and runs it
// modally; it is freed as the run ends.
void ShowTransmitterInformation(Focus focus = Focus::None, QWidget* parent = nullptr);

// The names of the sign-in values, both in the secret store and as the
// Transmitter columns that once held them.
inline constexpr const char* kSignInNames[] = {"TUID", "TPSWD", "TPIN", "TTUID", "TTPSWD", "TTPIN", "SPSWD"};

// typed (trimmed and upper-cased by the caller) is the fill-in password kept
// in stored: its digest, or from an older row the password itself, which was
// always compared upper-cased.
bool FillInPasswordMatches(const QString& typed, const QString& stored);

}  // namespace uTransmitter
