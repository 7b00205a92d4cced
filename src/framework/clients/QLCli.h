#pragma once
// The client editor: one filer's Client row and its state identification
// numbers (CSID), edited through the data module's cursors on eight pages.
// The client management window makes one per command (a new client, an edit
// of the selected client, or a copy of it under a new Id), prepares it with
// SetMode and shows it modally; it is freed as the run ends.
//
// A protected client's master password is asked once per editor before the
// first change; the password itself is never kept, only its stored form.
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;
class TfmGetPasswordDlg;
class TfmPasswordDlg;

namespace db {
class Field;
class Table;
}
namespace ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBGrid;
class DBMemo;
class DBRadioGroup;
class DBText;
class DataSource;
}

class TqlClient : public QDialog {
    Q_OBJECT
public:
    enum { kModeNew = 0, kModeEdit = 3, kModeCopy = 5 };
    // The modal result when preparing the mode failed.
    static constexpr int kAbortResult = 3;

    explicit TqlClient(QWidget* parent = nullptr);
    ~TqlClient() override;

    // The Id of the row selected in the management window (edit and copy).
    void SetSelectedId(const QString& clientId) { selectedId_ = clientId; }
    void SetMode(int mode);

    // What the editor asks of the management window's list afterwards.
    std::function<void()> OnRefreshList;
    std::function<void(const QString& clientId)> OnLocateClient;

    int Mode = kModeNew;
    bool Authorized = false;
    bool AbortRequested = false;
    bool ApplyOnly = false;
    // Copy mode: the source's master password in its stored form.
    QString CarriedPassword;
    struct TStateIdRow {
        QString State;
        QString StateId;
        bool Indicator = false;
    };
    std::vector<TStateIdRow> CopiedStateIds;

    // --- commands ---------------------------------------------------------------
    void SaveClient();
    void AuthorizeEdit();
    void CopyFromSelected();
    void IdExit();
    void MasterPasswordClick();
    void SaveStateClick();
    void DeleteStateClick();
    void CopyContactClick();

    // --- controls ---------------------------------------------------------------
    QTabWidget* PageControl1 = nullptr;
    QWidget* tsGeneral = nullptr;
    QWidget* tsCorporate = nullptr;
    QWidget* tsContacts = nullptr;
    QWidget* tsStateID = nullptr;
    QWidget* tsW2Setup = nullptr;
    QWidget* ts1098Setup = nullptr;
    QWidget* ts1098T = nullptr;
    QWidget* tsCustomize = nullptr;

    ui::DBEdit* edId = nullptr;
    ui::DBEdit* edTaxYear = nullptr;
    ui::DBText* lbName1Top = nullptr;
    QLabel* imMode = nullptr;
    ui::DBText* lbSourceId = nullptr;

    ui::DBEdit* edName1 = nullptr;
    ui::DBEdit* edName2 = nullptr;
    ui::DBCheckBox* chTransferAgent = nullptr;
    ui::DBEdit* edNameControl = nullptr;
    ui::DBEdit* edTIN = nullptr;
    QLabel* lbTIN = nullptr;
    ui::DBComboBox* cbTINType = nullptr;
    ui::DBEdit* edRTN = nullptr;
    ui::DBCheckBox* chT99KPSE = nullptr;
    ui::DBCheckBox* chT99KEPF = nullptr;
    ui::DBCheckBox* chT99KTPP = nullptr;
    ui::DBCheckBox* chInActive = nullptr;
    ui::DBCheckBox* chTermBusiness = nullptr;
    ui::DBCheckBox* chForeign = nullptr;
    ui::DBEdit* edCity = nullptr;
    QLabel* lbCity = nullptr;
    QWidget* StateZipRow = nullptr;
    ui::DBEdit* edForeignState = nullptr;
    ui::DBEdit* edPostalCode = nullptr;
    ui::DBComboBox* cbCountryCode = nullptr;

    ui::DBEdit* edCorporateName1 = nullptr;
    ui::DBEdit* edCorporateName2 = nullptr;
    ui::DBCheckBox* chCorporateTransferAgent = nullptr;
    ui::DBCheckBox* chCorporateForeign = nullptr;
    ui::DBCheckBox* chCorporateApplies = nullptr;
    ui::DBEdit* edCorporateCity = nullptr;
    QLabel* lbCorporateCity = nullptr;
    QWidget* CorporateStateZipRow = nullptr;
    QLabel* lbCorporateTIN = nullptr;

    ui::DBEdit* edTelephoneForQuestions = nullptr;
    ui::DBEdit* edContactForQuestions = nullptr;
    ui::DBCheckBox* chPrintContact = nullptr;
    QGroupBox* gbW3Contact = nullptr;
    QPushButton* btnCopyContact = nullptr;

    ui::DBGrid* grStateIds = nullptr;
    QComboBox* cbState = nullptr;
    QLineEdit* edStateIdNumber = nullptr;
    QCheckBox* chStateIndicator = nullptr;
    QLabel* lbTax = nullptr;
    QPushButton* btnSaveState = nullptr;
    QPushButton* btnDeleteState = nullptr;

    ui::DBRadioGroup* rgAgentIndicator = nullptr;
    QGroupBox* gbAgentEINs = nullptr;
    ui::DBEdit* edT98TotalShares = nullptr;
    ui::DBMemo* me1098TInstructions = nullptr;
    ui::DBCheckBox* chSuppressInstructions = nullptr;
    std::vector<QLabel*> CustomizePanels;

    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* ApplyBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QToolButton* btnNotes = nullptr;
    QToolButton* btnMasterPassword = nullptr;
    QToolButton* btnPriorPage = nullptr;
    QToolButton* btnNextPage = nullptr;

    void done(int result) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building the window (QLCliPages.cpp).
    void BuildTop();
    void BuildGeneral();
    void BuildCorporate();
    void BuildContacts();
    void BuildStateID();
    void BuildW2Setup();
    void Build1098Setup();
    void Build1098T();
    void BuildCustomize();
    void BuildButtons();

    db::Table& Client() const;
    db::Table& Csid() const;
    QString ClientText(const char* field) const;
    QString TypedId() const;
    // Writes the text of every control still holding one into its field.
    void FlushEdits();
    // Changes in the row or still in a control.
    bool HasChanges() const;
    // Gives the shared cursors and their events back (on closing).
    void Detach();
    void ShowPage(QWidget* page, QWidget* focus);
    [[noreturn]] void RequireInput(QWidget* page, QWidget* focus, const QString& what);

    void ShowMode();
    void UpdateButtons();
    void ClientDataChange(db::Field* field);
    void ApplyFieldRules();
    void ApplyForeign(bool corporate);
    void FillCorporateFromGeneral();
    void CheckExclusiveKinds(db::Field* field);
    void CustomizeLabels();
    void PageChanged(int index);
    // The page an entry window asked for before opening the editor; false when none.
    bool ServePageRequest();

    // The Client row cancelled, then any old master password rewritten.
    void CancelClient();
    void StoreMasterPassword(const QString& stored);
    void ApplyRewrite();
    bool CloseRequest();

    void RefreshStateButtons();
    void StateExit();
    void GridDoubleClick();
    void StateIdHint(bool entering);
    void ClearStateEntry();
    int CsidRowCount();

    TfmGetPasswordDlg& PasswordPrompt();
    TfmPasswordDlg& NewPasswordDialog();

    QString selectedId_;
    QString rewrite_;  // the stored form that replaces an old one just accepted
    bool inIdExit_ = false;
    bool shownOnce_ = false;
    bool detached_ = false;
    QMetaObject::Connection focusWatch_;
    ui::DataSource* dsClient_ = nullptr;
    ui::DataSource* dsCsid_ = nullptr;
    std::unique_ptr<db::Table> states_;
    std::unique_ptr<db::Table> countries_;
    QTimer* abortTimer_ = nullptr;
    std::function<void(db::Table&)> previousBeforeEdit_;
    std::function<void(db::Table&)> previousAfterEdit_;
    std::function<void(db::Table&)> previousAfterPost_;
};

// The editor while it exists.
inline TqlClient* qlClient = nullptr;
