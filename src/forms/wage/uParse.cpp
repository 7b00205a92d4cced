/*
 * A name-parsing dialog for imports that shows a full name in red above First, Middle and Last
 * edits and asks for a name format. The caller fills the edits through the setters and calls
 * ParseFullName, which splits the full name with NameParse::SplitFullName in the chosen format and
 * reports whether the split is sure. Choosing a format or pressing Reformat splits the name again,
 * and the operator can correct the parts by hand. Accept ends the dialog as Accepted only once a
 * format is chosen, and Abort ends it with kAbort. One instance is shared through fmParse, and
 * ResetParse returns it to blank edits with no format.
 */
#include "forms/wage/uParse.h"

#include "platform/ui/AppTitle.h"
#include "platform/ui/ButtonGroup.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "printing/PrintDlgParts.h"

#include <QButtonGroup>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

// Each name edit uses Courier New at 10 points.
QLineEdit* NameEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setFont(QFont(QStringLiteral("Courier New"), 10));
    return edit;
}

// A label drawn in red by setting the WindowText colour of its own palette.
QLabel* RedLine(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    return label;
}

}  // namespace

// A tool window that stays on top and shows a title bar without the system buttons.
TfmParse::TfmParse(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("fmParse"));
    setWindowTitle(QStringLiteral("Quillant Name Parsing Utility"));

    // The three instruction lines, with the memo that takes their place once a format is chosen.
    auto* top = new QWidget(this);
    auto* stack = new QStackedLayout(top);
    // StackAll leaves both pages in the stack visible, so ShowMemo hides one of them explicitly.
    stack->setStackingMode(QStackedLayout::StackAll);
    auto* lines = new QWidget(top);
    lines->setObjectName(QStringLiteral("Instructions"));
    instructions_ = lines;
    auto* linesLayout = new QVBoxLayout(lines);
    linesLayout->setContentsMargins(0, 0, 0, 0);
    linesLayout->addWidget(RedLine(lines, QStringLiteral(
        "In order to parse a \"Full name\" into its First, Middle, and Last components, Quillant must")));
    linesLayout->addWidget(RedLine(lines, QStringLiteral(
        "know the \"Name format\" to be assumed, e.g. FIRST MIDDLE LAST or LAST FIRST MIDDLE.")));
    linesLayout->addWidget(RedLine(lines, QStringLiteral(
        "Using the \"Full name\" shown below as a reference, indicate the \"Name format\" to be  used.")));
    Memo1 = new QPlainTextEdit(top);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setPlainText(QStringLiteral(
        "The full name specified below may not have parsed properly.  Verify the accuracy of the First, \n"
        "Middle, and Last names, correcting them if necessary.  Click the \"Accept\" button to accept \n"
        "these values.  Click the \"Abort\" button to terminate this import session."));
    stack->addWidget(lines);
    stack->addWidget(Memo1);

    auto* results = new QGroupBox(QStringLiteral(" Parsing results "), this);
    results->setObjectName(QStringLiteral("GroupBox1"));
    Fullname = NameEdit(results, "Fullname");
    Fullname->setToolTip(QStringLiteral("Name to be parsed...|"));
    // The full name is shown in white on red, apart from the three editable parts.
    QPalette red = Fullname->palette();
    red.setColor(QPalette::Base, Qt::red);
    red.setColor(QPalette::Text, Qt::white);
    Fullname->setPalette(red);
    Firstname = NameEdit(results, "Firstname");
    Middlename = NameEdit(results, "Middlename");
    Lastname = NameEdit(results, "Lastname");
    auto* grid = new QGridLayout(results);
    const std::pair<const char*, QLineEdit*> rows[] = {
        {"Full name:", Fullname}, {"First:", Firstname}, {"Middle:", Middlename}, {"Last:", Lastname}};
    int row = 0;
    // Each caption goes in column 0 and its edit in column 1, in the order of rows.
    for (const auto& [caption, edit] : rows) {
        auto* label = new QLabel(QLatin1String(caption), results);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row++, 1);
    }

    NameFormat = new QGroupBox(QStringLiteral(" Name format "), this);
    NameFormat->setObjectName(QStringLiteral("NameFormat"));
    NameFormat->setToolTip(QStringLiteral("Name format to be assumed during this import session|"));
    NameFormat->setAutoFillBackground(true);
    rbFirstMiddleLast = new QRadioButton(QStringLiteral("First Middle Last"), NameFormat);
    rbFirstMiddleLast->setObjectName(QStringLiteral("rbFirstMiddleLast"));
    rbLastFirstMiddle = new QRadioButton(QStringLiteral("Last First Middle"), NameFormat);
    rbLastFirstMiddle->setObjectName(QStringLiteral("rbLastFirstMiddle"));
    // Format() casts checkedId to NameParse::Format and SetFormat passes the enum to
    // ui::CheckOnly. The ids 0 and 1 must therefore match the enum values of these two formats;
    // for example, checking rbLastFirstMiddle gives Format(1).
    formats_ = new QButtonGroup(this);
    formats_->addButton(rbFirstMiddleLast, 0);
    formats_->addButton(rbLastFirstMiddle, 1);
    auto* formatLayout = new QVBoxLayout(NameFormat);
    formatLayout->addWidget(rbFirstMiddleLast);
    formatLayout->addWidget(rbLastFirstMiddle);

    bReformat = new QPushButton(QStringLiteral("Reformat"), this);
    bReformat->setObjectName(QStringLiteral("bReformat"));
    bAccept = new QPushButton(QStringLiteral("Accept"), this);
    bAccept->setObjectName(QStringLiteral("bAccept"));
    bAccept->setDefault(true);
    bAbort = new QPushButton(QStringLiteral("Abort"), this);
    bAbort->setObjectName(QStringLiteral("bAbort"));
    bAbort->setToolTip(QStringLiteral("Terminates this import session|"));
    // With only Accept as default, Enter presses Accept.
    for (QPushButton* b : {bReformat, bAbort})
        b->setAutoDefault(false);

    auto* right = new QVBoxLayout;
    right->addWidget(NameFormat);
    right->addWidget(bReformat);
    right->addWidget(bAccept);
    right->addWidget(bAbort);
    right->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(results, 1);
    middle->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addLayout(middle);
    // The dialog takes the size of its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(formats_, &QButtonGroup::idClicked, this, ui::Guarded([this](int) { NameFormatClick(); }));
    connect(bReformat, &QPushButton::clicked, this, ui::Guarded([this](bool) { bReformatClick(); }));
    connect(bAccept, &QPushButton::clicked, this, ui::Guarded([this](bool) { bAcceptClick(); }));
    connect(bAbort, &QPushButton::clicked, this, ui::Guarded([this](bool) { bAbortClick(); }));
    // Runs last because ResetParse touches the edits, the button group and the memo, which must
    // all exist by then.
    FormCreate();
}

TfmParse::~TfmParse()
{
    // The global is cleared only when it points here, so Shared creates a new dialog next time
    // instead of returning a deleted one.
    if (fmParse == this)
        fmParse = nullptr;
}

// Creates the dialog for owner on the first call only; later calls ignore owner.
TfmParse& TfmParse::Shared(QWidget* owner) { return fmParse ? *fmParse : *(fmParse = new TfmParse(owner)); }

void TfmParse::FormCreate() { ResetParse(); }

void TfmParse::ResetParse()
{
    for (QLineEdit* edit : {Fullname, Firstname, Middlename, Lastname})
        edit->clear();
    SetFormat(NameParse::Format::None);
    ShowMemo(false);
}

void TfmParse::ShowMemo(bool shown)
{
    // The memo takes the instruction lines' place: one of the two is seen.
    Memo1->setVisible(shown);
    instructions_->setVisible(!shown);
}

void TfmParse::SetFirstName(const QString& text) { Firstname->setText(text); }
void TfmParse::SetMiddleName(const QString& text) { Middlename->setText(text); }
void TfmParse::SetLastName(const QString& text) { Lastname->setText(text); }
void TfmParse::SetFullName(const QString& text) { Fullname->setText(text); }
// The getters return trimmed text, so a part made only of blanks reads as empty.
QString TfmParse::FirstName() const { return Firstname->text().trimmed(); }
QString TfmParse::MiddleName() const { return Middlename->text().trimmed(); }
QString TfmParse::LastName() const { return Lastname->text().trimmed(); }
QString TfmParse::FullName() const { return Fullname->text().trimmed(); }

NameParse::Format TfmParse::Format() const { return NameParse::Format(formats_->checkedId()); }

void TfmParse::SetFormat(NameParse::Format format) { ui::CheckOnly(formats_, int(format)); }

bool TfmParse::ParseFullName()
{
    // An empty full name, or a first and last name both already present, counts as done without a
    // split. For example, a full name of JOHN SMITH with First JOHN and Last SMITH returns true
    // even with no format chosen.
    if (FullName().isEmpty())
        return true;
    if (!FirstName().isEmpty() && !LastName().isEmpty())
        return true;
    if (Format() == NameParse::Format::None)
        return false;
    const NameParse::Split split = NameParse::SplitFullName(FullName(), Format());
    // All four edits are overwritten, the full name too, with what the split returns.
    Fullname->setText(split.fullName);
    Firstname->setText(split.parts.first);
    Middlename->setText(split.parts.middle);
    Lastname->setText(split.parts.last);
    return split.sure;
}

void TfmParse::ColourFormatGroup(bool attention)
{
    QPalette palette = NameFormat->palette();
    // The group fills its background (autoFillBackground is set), so Window takes the Base colour
    // to draw attention and the Button colour otherwise.
    palette.setColor(QPalette::Window, attention ? palette.color(QPalette::Base) : palette.color(QPalette::Button));
    NameFormat->setPalette(palette);
}

void TfmParse::NameFormatClick()
{
    // Picking a format clears the warning colour, swaps the instructions for the memo and splits
    // again.
    ColourFormatGroup(false);
    ShowMemo(true);
    bReformatClick();
}

void TfmParse::bReformatClick()
{
    // The parts are cleared first. Otherwise a first and last name already present would make
    // ParseFullName return before splitting in the new format.
    Firstname->clear();
    Middlename->clear();
    Lastname->clear();
    // With no format, this falls through to the Accept check, which warns and highlights the
    // format group.
    if (Format() == NameParse::Format::None) {
        bAcceptClick();
        return;
    }
    ParseFullName();
}

void TfmParse::bAcceptClick()
{
    // Only the format is checked here; the name parts are accepted as they stand, even empty.
    if (Format() != NameParse::Format::None) {
        done(QDialog::Accepted);
        return;
    }
    ui::Beep();
    ui::Prompt prompt;
    prompt.kind = ui::PromptKind::MessageBox;
    prompt.text = QStringLiteral("Specify the \"Name Format\" to be used during this session!");
    prompt.caption = ui::ApplicationTitle();
    prompt.buttons = {ui::Ok};
    prompt.defaultButton = ui::Ok;
    ui::ShowPrompt(prompt);
    ColourFormatGroup(true);
}

// Ends the dialog with kAbort as its result, which the caller reads from the return of exec.
void TfmParse::bAbortClick() { done(kAbort); }

void TfmParse::showEvent(QShowEvent* event)
{
    // The base class handles the event first, then FormShow runs each time the dialog is shown.
    QDialog::showEvent(event);
    FormShow();
}

void TfmParse::FormShow()
{
    // Raises and centres the dialog, beeps, then puts focus on Accept so Enter accepts.
    raise();
    PrintDlgParts::CentreOnScreen(this);
    ui::Beep();
    bAccept->setFocus(Qt::OtherFocusReason);
}
