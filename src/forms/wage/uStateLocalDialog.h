#pragma once
// State/Local Reporting Filter: the reporting state and locality whose W-2s
// a print run prints. The dialog is made once at start-up and keeps its
// choice from one run to the next until it is cleared; the W-2 print runs
// show it before the copies and ask MatchesStateLocalFilter for every W-2.
#include <QDialog>
#include <QString>

namespace db {
class Table;
}

class QComboBox;
class TEntryWindow;
class QPlainTextEdit;
class QPushButton;

namespace StateLocal {

// The match rule on texts as typed: both blank, any W-2; a state alone, either
// state of the W-2; a locality alone, either locality; both, state 1 with
// locality 1 or state 2 with locality 2. Blanks around and case do not count.
bool Matches(const QString& state, const QString& local, const QString& state1, const QString& state2,
             const QString& local1, const QString& local2);

}  // namespace StateLocal

class TfmStateLocalDialog : public QDialog {
    Q_OBJECT
public:
    explicit TfmStateLocalDialog(QWidget* parent = nullptr);
    ~TfmStateLocalDialog() override;

    // Published handlers.
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void bLoadClick();
    void bClearClick();
    void Memo1Enter();

    // Empties both edits and their lists; Clear is disabled.
    void ClearChoice();
    // The distinct states and localities of a list of rows, sorted, blanks left out.
    void FillLists(const QStringList& states, const QStringList& locals);

    QComboBox* edState = nullptr;
    QComboBox* edLocal = nullptr;
    QPushButton* bLoad = nullptr;
    QPushButton* bClear = nullptr;
    QPushButton* bAbort = nullptr;
    QPushButton* bOkay = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

    // The modal result of Cancel: the print run ends.
    static constexpr int kAbort = 3;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AfterLoad();
};

// The dialog made at start-up while it exists.
extern TfmStateLocalDialog* fmStateLocalDialog;

// Whether a W-2 of these states and localities is printed under the dialog's
// choice; every W-2 when there is no dialog.
bool MatchesStateLocalFilter(const QString& state1, const QString& state2, const QString& local1,
                             const QString& local2);
// The same for a W-2 row (its State1, State2, Local1, Local2).
bool MatchesStateLocalFilter(const db::Table& row);
// Before the copies of a W-2 print run: the dialog, when the employer has
// state ids and the run is not for one W-2 (else the choice is forgotten);
// false when the operator cancels the run there.
bool BeginStateLocalFilter(TEntryWindow& window, bool singleRecord);
// Forgets the choice (a run that does not ask for it, the W-2 window's end).
void ClearStateLocalFilter();
// The start-up dialog, or one made for owner when start-up made none.
TfmStateLocalDialog& StateLocalDialog(QWidget* owner);
