/*
 * Builds the notes window and keeps its text in step with one field of a data set. Setup loads the
 * text, and the first show reads the remembered font size and bold setting and records the
 * starting text, font and data-set state. After that, each typed change is written through to the
 * field, and an edit is started when the row was only browsing. OK stores a changed font under the
 * settings key. Cancel asks first, then puts the starting text back and cancels an edit that the
 * window itself began. While loading_ is set, text changes made by the code are not counted as the
 * operator's.
 */
#include "framework/dialogs/Memodlg.h"

#include "platform/settings/Registry.h"
#include "platform/ui/Prompter.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// These are the sizes offered. FormShow and RestoreStart look a size up by its text and fall back
// to the first entry, 8, when it is not listed; a stored 16, for example, shows as 8.
const char* const kSizes[] = {"8", "10", "12", "14", "18", "24"};
}

TMemodg::TMemodg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Memodg"));
    setWindowTitle(QStringLiteral("Notes"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* sizeLabel = new QLabel(QStringLiteral("&Font Size"), this);
    coFontSize = new QComboBox(this);
    coFontSize->setObjectName(QStringLiteral("coFontSize"));
    for (const char* s : kSizes)
        coFontSize->addItem(QString::fromLatin1(s));
    sizeLabel->setBuddy(coFontSize);
    bBold = new QToolButton(this);
    bBold->setObjectName(QStringLiteral("bBold"));
    bBold->setText(QStringLiteral("B"));
    bBold->setCheckable(true);
    bReset = new QPushButton(QStringLiteral("Reset"), this);
    bReset->setObjectName(QStringLiteral("bReset"));
    bReset->setEnabled(false);
    bOkay = new QPushButton(QStringLiteral("OK"), this);
    bOkay->setObjectName(QStringLiteral("bOkay"));
    bCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    bHelp = new QPushButton(QStringLiteral("&Help"), this);
    bHelp->setObjectName(QStringLiteral("bHelp"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(sizeLabel);
    bottom->addWidget(coFontSize);
    bottom->addWidget(bBold);
    bottom->addWidget(bReset);
    bottom->addStretch();
    bottom->addWidget(bOkay);
    bottom->addWidget(bCancel);
    bottom->addWidget(bHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo);
    layout->addLayout(bottom);

    // Half the screen high and four fifths of it wide, and never smaller.
    QSize screen(1024, 768);
    // Without a primary screen the 1024x768 default stands, which gives 816x384. The width is
    // divided before it is multiplied, so a 1366-wide screen gives 1366/5*4 = 273*4 = 1092.
    if (QScreen* s = QGuiApplication::primaryScreen())
        screen = s->geometry().size();
    const QSize size(screen.width() / 5 * 4, screen.height() / 2);
    setMinimumSize(size);
    resize(size);

    // The size box and the bold button change the font on screen at once. The font is stored only
    // when OK is pressed.
    connect(coFontSize, &QComboBox::currentIndexChanged, this, [this] { ApplyFont(); });
    connect(bBold, &QToolButton::toggled, this, [this] { ApplyFont(); });
    connect(Memo, &QPlainTextEdit::textChanged, this, [this] { MemoChanged(); });
    connect(bReset, &QPushButton::clicked, this, [this] { ResetClick(); });
    connect(bOkay, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(bCancel, &QPushButton::clicked, this, [this] { reject(); });
}

void TMemodg::Setup(TMemoDataSet* dataSet, const QString& field, const QString& caption, int helpContext,
                    const QString& regKey, bool readOnly)
{
    dataSet_ = dataSet;
    field_ = field;
    helpContext_ = helpContext;
    regKey_ = regKey;
    readOnly_ = readOnly;
    if (!caption.isEmpty())
        setWindowTitle(caption);
    Memo->setReadOnly(readOnly);
    // loading_ stays true until FormShow clears it, so setting the text here neither starts an
    // edit nor marks anything as changed.
    loading_ = true;
    Memo->setPlainText(dataSet_ ? dataSet_->FieldText(field_) : QString());
    // Clearing the modified flag lets MemoChanged enable Reset only after the operator's own
    // typing.
    Memo->document()->setModified(false);
}

// The combo's text is the size itself; toInt of the entry "12" gives 12.
int TMemodg::FontSize() const { return coFontSize->currentText().toInt(); }

bool TMemodg::StateEditing() const
{
    // With no data set the window never counts as editing, so no path writes a field without one.
    return dataSet_ && (dataSet_->State() == TMemoDataSet::dsEdit || dataSet_->State() == TMemoDataSet::dsInsert);
}

void TMemodg::ApplyFont()
{
    QFont f = Memo->font();
    f.setPointSize(FontSize());
    f.setBold(bBold->isChecked());
    Memo->setFont(f);
    bBold->setToolTip(bBold->isChecked() ? QStringLiteral("Turn BOLD off|") : QStringLiteral("Turn BOLD on|"));
}

void TMemodg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // shown_ limits the settings read and the start snapshot to the first show only.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TMemodg::FormShow()
{
    // The default key is kept in regKey_, so OkClick writes to the same key that was read here.
    if (regKey_.isEmpty())
        regKey_ = QStringLiteral("VEXAMEMODLG");
    const settings::AppKey key(regKey_);
    // When nothing is stored, the font is size 8 and not bold.
    const int size = key.ReadInteger(QStringLiteral("Memo"), QStringLiteral("FontSize"), 8);
    const bool bold = key.ReadBool(QStringLiteral("Memo"), QStringLiteral("FontBold"), false);
    const int index = coFontSize->findText(QString::number(size));
    coFontSize->setCurrentIndex(index < 0 ? 0 : index);
    bBold->setChecked(bold);
    ApplyFont();
    // The snapshot is taken after the fallback to the first size. A stored 16 therefore gives
    // startSize_ 8, and OK without a change writes nothing back.
    startSize_ = FontSize();
    startBold_ = bBold->isChecked();
    changed_ = false;
    if (readOnly_)
        setWindowTitle(windowTitle() + QStringLiteral(" (Read Only)"));
    // startText_ is the text that Setup loaded; Reset and Cancel both return to it.
    startText_ = Memo->toPlainText();
    // The starting state lets ConfirmCancel tell whether the row was already being edited before
    // the window opened.
    startState_ = dataSet_ ? dataSet_->State() : TMemoDataSet::dsBrowse;
    bHelp->setEnabled(helpContext_ != 0);
    loading_ = false;   // from here on a change of the text is the operator's
}

void TMemodg::MemoChanged()
{
    // A read-only window never writes to the field.
    if (loading_ || readOnly_)
        return;
    // The data-aware memo starts the row's edit as soon as it is typed in.
    if (dataSet_ && dataSet_->State() == TMemoDataSet::dsBrowse)
        dataSet_->Edit();
    // If Edit did not put the row into edit or insert state, the text stays only in the window and
    // changed_ is not set.
    if (!StateEditing())
        return;
    dataSet_->SetFieldText(field_, Memo->toPlainText());
    changed_ = true;
    // Reset follows the document's modified flag rather than changed_, so RestoreStart disables it
    // again by clearing that flag.
    bReset->setEnabled(Memo->document()->isModified());
    bReset->setToolTip(bReset->isEnabled() ? QStringLiteral("Reset changes...|") : QString());
}

void TMemodg::keyPressEvent(QKeyEvent* e)
{
    // F8 clicks OK, so it takes the same OkClick path that saves the font and accepts.
    if (e->key() == Qt::Key_F8) {
        bOkay->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TMemodg::RestoreStart()
{
    // In a read-only window only the font is restored; the text and the field are left as they
    // are.
    if (!readOnly_) {
        loading_ = true;
        Memo->setPlainText(startText_);
        Memo->document()->setModified(false);
        loading_ = false;
        if (StateEditing())
            dataSet_->SetFieldText(field_, startText_);
    }
    // max(0, ...) falls back to the first size when startSize_ is not in the list.
    coFontSize->setCurrentIndex(std::max(0, coFontSize->findText(QString::number(startSize_))));
    bBold->setChecked(startBold_);
    bReset->setEnabled(false);
    bReset->setToolTip(QString());
}

void TMemodg::ResetClick()
{
    ui::Beep(ui::BeepKind::Question);
    ui::Prompt p;
    p.kind = ui::PromptKind::Confirmation;
    p.text = QStringLiteral("Reset changes!\r\nAre you sure?");
    p.buttons = {ui::Yes, ui::No};
    p.icon = ui::Icon::Question;
    // Any answer but Yes leaves the text, the font and the field untouched.
    if (ui::ShowPrompt(p) != ui::Yes)
        return;
    RestoreStart();
    Memo->setFocus();
}

void TMemodg::OkClick()
{
    // The font is written only when the size or bold differs from the start, and then flushed. The
    // memo text stays in the data set for the caller to post.
    if (FontSize() != startSize_ || bBold->isChecked() != startBold_) {
        const settings::AppKey key(regKey_);
        key.WriteInteger(QStringLiteral("Memo"), QStringLiteral("FontSize"), FontSize());
        key.WriteBool(QStringLiteral("Memo"), QStringLiteral("FontBold"), bBold->isChecked());
        key.Flush();
    }
    cancelPath_ = false;
    accept();
}

bool TMemodg::ConfirmCancel()
{
    // The window asks only when the font or the text changed; otherwise Cancel closes it at once.
    if (FontSize() != startSize_ || bBold->isChecked() != startBold_ || changed_) {
        ui::Beep(ui::BeepKind::Question);
        ui::Prompt p;
        p.kind = ui::PromptKind::Confirmation;
        p.text = QStringLiteral("Changes have been made!\r\nOkay to cancel?");
        p.buttons = {ui::Yes, ui::No};
        p.icon = ui::Icon::Question;
        // No keeps the window open and returns focus to the text.
        if (ui::ShowPrompt(p) != ui::Yes) {
            Memo->setFocus();
            return false;
        }
        if (!readOnly_) {
            loading_ = true;
            Memo->setPlainText(startText_);
            loading_ = false;
            if (StateEditing()) {
                dataSet_->SetFieldText(field_, startText_);
                // The row was not being edited before: its edit goes too.
                if (startState_ != TMemoDataSet::dsEdit && startState_ != TMemoDataSet::dsInsert)
                    dataSet_->Cancel();
            }
        }
        // The font goes back on screen only; it was never written, because only OK writes the
        // settings.
        coFontSize->setCurrentIndex(std::max(0, coFontSize->findText(QString::number(startSize_))));
        bBold->setChecked(startBold_);
        bReset->setEnabled(false);
    }
    return true;
}

void TMemodg::reject()
{
    // Esc, Cancel and the close box all reach this override, so each goes through ConfirmCancel; a
    // No leaves the dialog open.
    if (ConfirmCancel()) {
        cancelPath_ = true;
        QDialog::reject();
    }
}
