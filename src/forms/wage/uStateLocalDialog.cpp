/*
 * Lets the operator narrow a W-2 print run to one reporting state, one locality or both, and tells
 * for each W-2 whether it passes that choice. BeginStateLocalFilter decides whether to show the
 * shared dialog or forget the choice. While the dialog is shown, Load fills its two drop-down
 * lists with the distinct states and localities of the client's W-2 table. The chosen texts stay
 * in the combo edits after the dialog closes, and MatchesStateLocalFilter reads them through
 * fmStateLocalDialog and applies StateLocal::Matches. The choice is kept only in those widgets
 * until ClearChoice empties them.
 */
#include "forms/wage/uStateLocalDialog.h"

#include "forms/wage/WageWindowLinks.h"
#include "framework/entry/EntryWindow.h"
#include "foundation/MainSettings.h"
#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "foundation/W2_f.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/db/Sql.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScopeGuard>
#include <QTextDocument>
#include <QValidator>

#include <algorithm>
#include <cmath>

// StateLocalDialog sets this when it makes the dialog and FormDestroy resets it, so the filter
// functions can tell whether a dialog exists.
TfmStateLocalDialog* fmStateLocalDialog = nullptr;

namespace StateLocal {

bool Matches(const QString& state, const QString& local, const QString& state1, const QString& state2,
             const QString& local1, const QString& local2)
{
    // Each text is trimmed and upper-cased, so " ny" and "NY" compare equal.
    const auto norm = [](const QString& text) { return text.trimmed().toUpper(); };
    const QString s = norm(state);
    const QString l = norm(local);
    const QString s1 = norm(state1), s2 = norm(state2), l1 = norm(local1), l2 = norm(local2);
    if (s.isEmpty() && l.isEmpty())
        return true;
    // A state alone matches either slot: state "CA" passes a W-2 with State1 "NV" and State2 "CA".
    if (l.isEmpty())
        return s1 == s || s2 == s;
    // With both given, each pair must sit in the same slot. State NY with locality NYC passes a
    // W-2 of State1 NY and Local1 NYC, but not one of State1 NY and Local2 NYC.
    if (s.isEmpty())
        return l1 == l || l2 == l;
    // A state goes with the locality of its own group only.
    return (s1 == s && l1 == l) || (s2 == s && l2 == l);
}

}  // namespace StateLocal

namespace {

const QString kFilterCaption = QStringLiteral("State/Local Reporting Filter");
// The note is kept as separate lines so that the constructor can size the memo from the widest
// line and from the line count.
const QStringList kNote = {
    QStringLiteral("To restrict this session to a specific reporting state and/or locality, "),
    QStringLiteral("enter them above.  Otherwise, leave these fields blank.  If desired, "),
    QStringLiteral("you can use the \"Load\" button below to fetch an up-to-date list of "),
    QStringLiteral("this employer's reporting states and localities."),
};

// What the operator types goes in upper case, at most so many characters.
class UpperCase : public QValidator {
public:
    using QValidator::QValidator;
    // Upper-cases the text in place and accepts any input; the length limit comes from the line
    // edit's maxLength, not from this validator.
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// The typed text is the choice. NoInsert keeps typed text out of the list, so the list holds only
// loaded values. maxLength is 2 for the state and 7 for the locality.
QComboBox* DropDownEdit(QWidget* parent, const char* name, int maxLength)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->lineEdit()->setMaxLength(maxLength);
    combo->lineEdit()->setValidator(new UpperCase(combo));
    return combo;
}

// autoDefault is off, so a focused button does not take Enter away from OK, the one default button
// here.
QPushButton* PushButton(QWidget* parent, const char* name, const QString& caption, const QString& hint)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setAutoDefault(false);
    return button;
}

// The list's items, sorted, without blanks or repeats; the edit's text stays.
void SetItems(QComboBox* combo, QStringList items)
{
    // The text is saved first because clear() also empties the edit. With index -1 no item is
    // selected, so restoring the text does not put the first item in its place.
    const QString text = combo->currentText();
    items.removeDuplicates();
    items.sort(Qt::CaseInsensitive);
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

void AddDistinct(QStringList& list, const QString& value)
{
    // Trimmed first, so "NY " and "NY" count once; blank values are dropped. The check is
    // case-sensitive, so "ny" and "NY" both stay.
    const QString v = value.trimmed();
    if (!v.isEmpty() && !list.contains(v))
        list << v;
}

}  // namespace

TfmStateLocalDialog::TfmStateLocalDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("fmStateLocalDialog"));
    setWindowTitle(kFilterCaption);
    auto* grid = new QGridLayout(this);
    edState = DropDownEdit(this, "edState", 2);
    edLocal = DropDownEdit(this, "edLocal", 7);
    auto* lbState = new QLabel(QStringLiteral("Reporting &State:"), this);
    lbState->setBuddy(edState);
    auto* lbLocal = new QLabel(QStringLiteral("&Locality:"), this);
    lbLocal->setBuddy(edLocal);
    grid->addWidget(lbState, 0, 0);
    grid->addWidget(edState, 0, 1);
    grid->addWidget(lbLocal, 1, 0);
    grid->addWidget(edLocal, 1, 1);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setPlainText(kNote.join(QLatin1Char('\n')));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The note shows whole: its widest line and its four lines, inside the
    // document's margins and the frame.
    {
        const QFontMetrics metrics = Memo1->fontMetrics();
        int widest = 0;
        for (const QString& line : kNote)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        // With a document margin of 4 and a frame width of 1, margins = 8 + 2 + 4 = 14, so a
        // widest line of 300 pixels gives a width of 314. The height adds the same 14 to four line
        // spacings.
        const int margins = 2 * int(std::ceil(Memo1->document()->documentMargin())) + 2 * Memo1->frameWidth() + 4;
        Memo1->setFixedSize(widest + margins, metrics.lineSpacing() * int(kNote.size()) + margins);
    }
    // Focus entering the memo is sent on to edState, so the read-only note is never a stop when
    // tabbing.
    Memo1->installEventFilter(this);
    grid->addWidget(Memo1, 2, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    bLoad = PushButton(this, "bLoad", QStringLiteral("Load"), QString());
    bClear = PushButton(this, "bClear", QStringLiteral("Clear"),
                        QStringLiteral("Clears reporting states and localities|"));
    bAbort = PushButton(this, "bAbort", QStringLiteral("Cancel"), QStringLiteral("Cancels this print session|"));
    bOkay = PushButton(this, "bOkay", QStringLiteral("OK"), QString());
    bOkay->setDefault(true);
    for (QPushButton* b : {bLoad, bClear, bAbort, bOkay})
        buttons->addWidget(b);
    grid->addLayout(buttons, 3, 0, 1, 2);

    // A failing Load shows its error here; the dialog stays for the operator.
    connect(bLoad, &QPushButton::clicked, this, [this] { ui::Guard([this] { bLoadClick(); }); });
    connect(bClear, &QPushButton::clicked, this, [this] { ui::Guard([this] { bClearClick(); }); });
    // Only Cancel ends with kAbort, which BeginStateLocalFilter counts as cancelling the run.
    // Closing the window by other means gives Rejected, and the run goes on.
    connect(bAbort, &QPushButton::clicked, this, [this] { done(kAbort); });
    connect(bOkay, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    Vexa::InstallEnterAndAutoTab(this, [] { return Main::EnterIsTab; }, [] { return Main::AutoMaticReturn; });
    // A new dialog starts with no choice, so every W-2 passes until something is typed or picked.
    FormCreate();
}

// The global pointer is reset so that later filter calls do not read a deleted dialog.
TfmStateLocalDialog::~TfmStateLocalDialog() { FormDestroy(); }

void TfmStateLocalDialog::FormCreate() { ClearChoice(); }

void TfmStateLocalDialog::FormDestroy()
{
    if (fmStateLocalDialog == this)
        fmStateLocalDialog = nullptr;
}

// clear() removes the list items and setEditText empties the typed text; both are needed to forget
// the choice. AfterLoad enables Clear again once the lists have items.
void TfmStateLocalDialog::ClearChoice()
{
    edState->clear();
    edState->setEditText(QString());
    edLocal->clear();
    edLocal->setEditText(QString());
    bClear->setEnabled(false);
}

void TfmStateLocalDialog::FillLists(const QStringList& states, const QStringList& locals)
{
    SetItems(edState, states);
    SetItems(edLocal, locals);
}

void TfmStateLocalDialog::bClearClick()
{
    ClearChoice();
    edState->setFocus();
}

void TfmStateLocalDialog::bLoadClick()
{
    // Any earlier choice is dropped before the lists are reloaded.
    ClearChoice();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Whatever the query does, the operator gets the dialog back as after a load.
    const auto after = qScopeGuard([this] { AfterLoad(); });
    // The client's W-2 table is named by the W2_f prefix followed by Main::ClientOnLine, as
    // returned by the database's CheckTableName.
    db::Database& database = QLDM->ABSCYearDataBase;
    const QString table =
        database.CheckTableName(QString::fromLatin1(W2_f::Prefix.data(), qsizetype(W2_f::Prefix.size())) +
                                Main::ClientOnLine);
    db::Query query(database);
    // DISTINCT applies to the four columns together, so one state can still come back in several
    // rows; AddDistinct drops those repeats.
    query.SetSQL(QStringLiteral("SELECT DISTINCT STATE1, LOCAL1, STATE2, LOCAL2 FROM ") + db::Quote(table));
    QStringList states;
    QStringList locals;
    // What was read before a failure stays in the lists.
    const auto fill = qScopeGuard([&] { FillLists(states, locals); });
    query.Open();
    for (query.First(); !query.Eof(); query.Next()) {
        // Both slots of each row feed the same list: State1 and State2 go into the states, Local1
        // and Local2 into the localities.
        AddDistinct(states, query.Fields(0).AsString());
        AddDistinct(states, query.Fields(2).AsString());
        AddDistinct(locals, query.Fields(1).AsString());
        AddDistinct(locals, query.Fields(3).AsString());
    }
    query.Close();
}

void TfmStateLocalDialog::AfterLoad()
{
    // Balances the wait cursor set in bLoadClick; this runs from the scope guard on every exit.
    QApplication::restoreOverrideCursor();
    edState->setFocus();
    const bool any = edState->count() > 0 || edLocal->count() > 0;
    bClear->setEnabled(any);
    // A popup is opened only when the dialog is on screen.
    if (!isVisible())
        return;
    // The state list opens first; the locality list opens only when no states were found.
    if (edState->count() > 0)
        edState->showPopup();
    else if (edLocal->count() > 0)
        edLocal->showPopup();
}

void TfmStateLocalDialog::FormShow()
{
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->geometry();
        // Places the dialog a quarter of the way across and a third of the way down: on a
        // 1920x1080 screen at the origin its corner lands at (480, 360).
        move(area.left() + area.width() / 4, area.top() + area.height() / 3);
    }
    raise();
    activateWindow();
    bLoad->setToolTip(QStringLiteral("Loads reporting states and localities for client \"") + Main::ClientOnLine +
                      QStringLiteral("\"|"));
    edState->setFocus();
    ui::Beep();
}

void TfmStateLocalDialog::Memo1Enter() { edState->setFocus(); }

void TfmStateLocalDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfmStateLocalDialog::keyPressEvent(QKeyEvent* event)
{
    // Esc presses Clear, not Cancel: leaving the print session is a choice of its own.
    if (event->key() == Qt::Key_Escape) {
        // accept() keeps QDialog from treating Esc as reject. Esc does nothing while Clear is
        // disabled.
        if (bClear->isEnabled())
            bClear->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfmStateLocalDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Memo1 && event->type() == QEvent::FocusIn)
        Memo1Enter();
    return QDialog::eventFilter(watched, event);
}

bool MatchesStateLocalFilter(const QString& state1, const QString& state2, const QString& local1,
                             const QString& local2)
{
    // With no dialog there is no choice, so every W-2 passes.
    if (!fmStateLocalDialog)
        return true;
    // The current texts of the edits, typed or picked, are the choice.
    return StateLocal::Matches(fmStateLocalDialog->edState->currentText(), fmStateLocalDialog->edLocal->currentText(),
                               state1, state2, local1, local2);
}

bool MatchesStateLocalFilter(const db::Table& row)
{
    const auto column = [&row](const char* name) { return row.FieldByName(QLatin1String(name)).AsString(); };
    return MatchesStateLocalFilter(column("State1"), column("State2"), column("Local1"), column("Local2"));
}

bool BeginStateLocalFilter(TEntryWindow& window, bool singleRecord)
{
    auto* w2 = dynamic_cast<TW2WindowLink*>(&window);
    // A single-record run, a window that is not a TW2WindowLink, or a client without state ids
    // forgets the choice and goes on without the dialog.
    if (singleRecord || !w2 || !w2->ClientHasStateIds()) {
        ClearStateLocalFilter();
        return true;
    }
    TfmStateLocalDialog& dialog = StateLocalDialog(&window);
    dialog.raise();
    // Only the kAbort result stops the run; OK or any other close lets it continue.
    return ui::RunModal(&dialog) != TfmStateLocalDialog::kAbort;
}

void ClearStateLocalFilter()
{
    // With no dialog there is nothing to forget.
    if (fmStateLocalDialog)
        fmStateLocalDialog->ClearChoice();
}

TfmStateLocalDialog& StateLocalDialog(QWidget* owner)
{
    // owner is used only when the dialog is made; later calls return the existing dialog whatever
    // owner they pass.
    if (!fmStateLocalDialog)
        fmStateLocalDialog = new TfmStateLocalDialog(owner);
    return *fmStateLocalDialog;
}
