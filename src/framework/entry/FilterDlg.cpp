/*
 * Builds and runs the VOID-filter dialog. The operator selects a money column in the sorted field
 * list, presses one of five operator buttons, types an amount and accepts; that adds or replaces
 * the column's condition in conditions_ and appends a line to the read-only memo. The list's
 * selection, the button that is down and conditions_ are the state every Update method reads to
 * enable Accept, Reject and Begin. BuildFilter hands conditions_, and the chosen type if any, to
 * FilterSql. fmFilterDialog points at the first dialog built until that dialog is destroyed.
 */
#include "framework/entry/FilterDlg.h"

#include "foundation/QLDMod.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The group box shows the first title while the field list has the focus and the second otherwise;
// eventFilter swaps them.
const QString kFieldsFocused = QStringLiteral("Select A Currency Field");
const QString kFieldsIdle = QStringLiteral("Currency Fields");
// Value reads the parentheses form back as a negative amount, and the validator allows it.
const QString kValueFormat = QStringLiteral(",0.00;(,0.00)");

// The type list tells the main window's message pane what it is for while it
// is dropped down.
class TypeList : public QComboBox {
public:
    using QComboBox::QComboBox;

    // Dropping the list down puts the tooltip in the main window's message pane, titled with the
    // dialog's title and without the hint's last character. A blank hint, or no pane hook, shows
    // nothing.
    void showPopup() override
    {
        const QString hint = toolTip();
        if (!hint.trimmed().isEmpty() && QLDMod::ShowMainMessage)
            QLDMod::ShowMainMessage(window()->windowTitle(), hint.left(hint.size() - 1));
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        // Closing the list clears the pane again.
        QComboBox::hidePopup();
        if (QLDMod::ShowMainMessage)
            QLDMod::ShowMainMessage(QString(), QString());
    }
};

QToolButton* MakeButton(QWidget* parent, const char* name, const QString& text, const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(hint);
    return button;
}

}  // namespace

// The constructor stores itself in fmFilterDialog when that is empty, so the dialog made here
// needs no variable of its own and lives for the rest of the run.
TfmFilterDialog& FilterDialog()
{
    if (!fmFilterDialog)
        new TfmFilterDialog;
    return *fmFilterDialog;
}

TfmFilterDialog::TfmFilterDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmFilterDialog"));

    gbFields = new QGroupBox(kFieldsFocused, this);
    gbFields->setObjectName(QStringLiteral("gbFields"));
    lbFields = new QListWidget(gbFields);
    lbFields->setObjectName(QStringLiteral("lbFields"));
    auto* fieldsLayout = new QVBoxLayout(gbFields);
    fieldsLayout->addWidget(lbFields);

    chResetVoids = new QCheckBox(QStringLiteral("Clear &VOID Indicators"), this);
    chResetVoids->setObjectName(QStringLiteral("chResetVoids"));
    chResetVoids->setToolTip(
        QStringLiteral("If checked, the VOID indicator is cleared on returns previously marked VOID.|To clear VOIDS, check this box."));

    sbLT = MakeButton(this, "sbLT", QStringLiteral("<"), QStringLiteral("Strictly less than"));
    sbLE = MakeButton(this, "sbLE", QStringLiteral("<="), QStringLiteral("Less than or equal to"));
    sbEQ = MakeButton(this, "sbEQ", QStringLiteral("="), QStringLiteral("Equals"));
    sbGE = MakeButton(this, "sbGE", QStringLiteral(">="), QStringLiteral("Greater than or equal to"));
    sbGT = MakeButton(this, "sbGT", QStringLiteral(">"), QStringLiteral("Strictly greater than"));
    // The order matches FilterSql's codes 0 to 4, so a button's index in operators_ is its
    // operator code. sbAcceptClick and OperatorButton rely on this order.
    operators_ = {sbLT, sbLE, sbEQ, sbGE, sbGT};
    for (QToolButton* button : operators_) {
        button->setCheckable(true);
        connect(button, &QToolButton::clicked, this, [this, button] { OperatorClick(button); });
    }

    edValue = new QLineEdit(this);
    edValue->setObjectName(QStringLiteral("edValue"));
    // Eleven characters hold the widest amount in the display form, for example "(12,345.67)".
    edValue->setMaxLength(11);
    edValue->setAlignment(Qt::AlignRight);
    // The pattern allows an optional '(' and '-', then digits with commas, at most one point and
    // an optional ')'. It checks only the characters, not their sense; Value does the parsing.
    edValue->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\(?-?[0-9,]*\\.?[0-9]*\\)?$")), edValue));

    sbAccept = MakeButton(this, "sbAccept", QStringLiteral("Accept"), QStringLiteral("Accept"));
    sbReject = MakeButton(this, "sbReject", QStringLiteral("Reject"), QStringLiteral("Reject"));

    memoFilter = new QPlainTextEdit(this);
    memoFilter->setObjectName(QStringLiteral("memoFilter"));
    memoFilter->setReadOnly(true);
    memoFilter->setFocusPolicy(Qt::NoFocus);
    bRefresh = new QPushButton(QStringLiteral("Refresh"), this);
    bRefresh->setObjectName(QStringLiteral("bRefresh"));
    // With auto-default off, Enter does not press these buttons. eventFilter gives Enter its
    // meaning in the list and in the amount box.
    bRefresh->setAutoDefault(false);

    cbType = new TypeList(this);
    cbType->setObjectName(QStringLiteral("cbType"));
    cbType->setMaxVisibleItems(15);

    bOkay = new QPushButton(QStringLiteral("&Begin"), this);
    bOkay->setObjectName(QStringLiteral("bOkay"));
    bOkay->setToolTip(QStringLiteral("Execute this session|"));
    bOkay->setAutoDefault(false);
    bCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    bCancel->setToolTip(QStringLiteral("Cancel this session|"));
    bCancel->setAutoDefault(false);

    auto* operatorRow = new QHBoxLayout;
    for (QToolButton* button : operators_)
        operatorRow->addWidget(button);
    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(edValue, 1);
    valueRow->addWidget(sbAccept);
    valueRow->addWidget(sbReject);
    auto* memoRow = new QHBoxLayout;
    memoRow->addWidget(memoFilter, 1);
    memoRow->addWidget(bRefresh, 0, Qt::AlignTop);
    auto* right = new QVBoxLayout;
    right->addLayout(operatorRow);
    right->addLayout(valueRow);
    right->addLayout(memoRow, 1);
    right->addWidget(cbType);
    auto* left = new QVBoxLayout;
    left->addWidget(gbFields, 1);
    left->addWidget(chResetVoids);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOkay);
    buttons->addWidget(bCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    // The selection, not the current row: the list makes its first row current
    // when it takes the focus, without selecting it.
    connect(lbFields, &QListWidget::itemSelectionChanged, this, [this] { lbFieldsClick(); });
    // A double click on a column moves the focus straight to the amount.
    connect(lbFields, &QListWidget::itemDoubleClicked, this, [this] { edValue->setFocus(); });
    connect(sbAccept, &QToolButton::clicked, this, [this] { sbAcceptClick(); });
    connect(sbReject, &QToolButton::clicked, this, [this] { sbRejectClick(); });
    connect(bRefresh, &QPushButton::clicked, this, [this] { bRefreshClick(); });
    connect(chResetVoids, &QCheckBox::clicked, this, [this] { chResetVoidsClick(); });
    // Begin and Cancel only close the dialog. The caller reads the conditions and the check box
    // afterwards.
    connect(bOkay, &QPushButton::clicked, this, &QDialog::accept);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Both filters serve eventFilter: the list's focus changes swap the box title, and Enter is
    // handled in both widgets.
    lbFields->installEventFilter(this);
    edValue->installEventFilter(this);

    // Only the first dialog built becomes the global one. The destructor clears the pointer only
    // when it points at this dialog.
    if (!fmFilterDialog)
        fmFilterDialog = this;
    Reset();
}

TfmFilterDialog::~TfmFilterDialog()
{
    if (fmFilterDialog == this)
        fmFilterDialog = nullptr;
}

void TfmFilterDialog::Reset()
{
    lbFields->clear();
    memoFilter->clear();
    conditions_.clear();
    // The amount box shows 0 in the display format rather than staying empty.
    SetValue(0);
    for (QToolButton* button : operators_)
        button->setChecked(false);
    chResetVoids->setChecked(false);
    cbType->clear();
    cbType->setToolTip(QString());
    cbType->setVisible(false);
    // The type list stays hidden and out of the tab order until showEvent finds that items were
    // added.
    cbType->setFocusPolicy(Qt::NoFocus);
    UpdateBegin();
    UpdateAcceptReject();
}

// Insertion sort by case-insensitive comparison. Adding "box2" to "Box1" and "Box3" stops at row
// 1. A name equal to one already present goes after it.
void TfmFilterDialog::AddField(const QString& name)
{
    int row = 0;
    while (row < lbFields->count() && QString::compare(lbFields->item(row)->text(), name, Qt::CaseInsensitive) <= 0)
        ++row;
    lbFields->insertItem(row, name);
}

bool TfmFilterDialog::ClearVoidsChecked() const { return chResetVoids->isChecked(); }

// The type is used only when at least one condition exists and an item past the first is current.
// Index 0 means no type, and the item's data, not its text, is passed on.
QString TfmFilterDialog::BuildFilter() const
{
    std::optional<QString> type;
    if (!conditions_.empty() && cbType->count() > 0 && cbType->currentIndex() > 0)
        type = cbType->currentData().toString().trimmed();
    return FilterSql::FilterText(conditions_, type);
}

// Commas are dropped, and surrounding parentheses become a minus sign. For example, "(1,234.50)"
// becomes "1234.50" and then -1234.5. Text that does not parse, such as a lone "-", gives 0.
double TfmFilterDialog::Value() const
{
    QString text = edValue->text().trimmed();
    text.remove(QLatin1Char(','));
    bool negative = false;
    if (text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')'))) {
        negative = true;
        text = text.mid(1, text.size() - 2);
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        return 0;
    return negative ? -value : value;
}

void TfmFilterDialog::SetValue(double value) { edValue->setText(rtl::FormatFloat(kValueFormat, value)); }

void TfmFilterDialog::AddConditionLine(const FilterSql::Condition& condition)
{
    // The memo line shows the amount in money format, for example "Box1 >= " followed by 600 as
    // money, while the condition keeps its plain text value.
    const Currency amount = Currency::FromDouble(condition.value.toDouble());
    memoFilter->appendPlainText(condition.column + FilterSql::OperatorText(condition.code) +
                                rtl::Format(QStringLiteral("%m"), {QVariant::fromValue(amount)}));
}

QToolButton* TfmFilterDialog::DownOperator() const
{
    for (QToolButton* button : operators_)
        if (button->isChecked())
            return button;
    return nullptr;
}

// A code outside 0 to 4 gives nullptr, so lbFieldsClick then leaves every button up.
QToolButton* TfmFilterDialog::OperatorButton(int code) const
{
    return code >= 0 && code < int(operators_.size()) ? operators_[size_t(code)] : nullptr;
}

QString TfmFilterDialog::SelectedColumn() const
{
    const QListWidgetItem* item = lbFields->currentItem();
    // The current item counts only when it is also selected, as the constructor's comment on the
    // list explains.
    return item && item->isSelected() ? item->text() : QString();
}

// Gives the index of the first condition on the selected column. Because sbAcceptClick replaces
// that entry rather than adding one, each column has at most one condition.
int TfmFilterDialog::SelectedCondition() const
{
    const QString column = SelectedColumn();
    if (column.isEmpty())
        return -1;
    for (size_t i = 0; i < conditions_.size(); ++i)
        if (conditions_[i].column == column)
            return int(i);
    return -1;
}

// The operator buttons need a selected column. Accept also needs a button down. Reject needs a
// stored condition for that column.
void TfmFilterDialog::UpdateAcceptReject()
{
    const bool selected = !SelectedColumn().isEmpty();
    for (QToolButton* button : operators_)
        button->setEnabled(selected);
    sbAccept->setEnabled(selected && DownOperator());
    sbReject->setEnabled(SelectedCondition() >= 0);
}

void TfmFilterDialog::UpdateBegin()
{
    // Begin works with at least one condition shown in the memo, or with only the box for clearing
    // VOID marks checked.
    bOkay->setEnabled((!memoFilter->document()->isEmpty() && !conditions_.empty()) || chResetVoids->isChecked());
}

// Selecting a column that has a condition loads its operator and amount. Any other column sets the
// amount to 0 and leaves the buttons as they were.
void TfmFilterDialog::lbFieldsClick()
{
    const int index = SelectedCondition();
    if (index >= 0) {
        const FilterSql::Condition& condition = conditions_[size_t(index)];
        for (QToolButton* button : operators_)
            button->setChecked(button == OperatorButton(condition.code));
        SetValue(condition.value.toDouble());
    } else {
        SetValue(0);
    }
    UpdateAcceptReject();
}

// The click has already toggled the button, so isChecked gives its new state.
void TfmFilterDialog::OperatorClick(QToolButton* button)
{
    // One button at most is down; a second click releases it.
    if (button->isChecked())
        for (QToolButton* other : operators_)
            if (other != button)
                other->setChecked(false);
    UpdateAcceptReject();
    // Pressing a button down sends the operator straight on to typing the amount.
    if (button->isChecked())
        edValue->setFocus();
}

void TfmFilterDialog::sbAcceptClick()
{
    QToolButton* down = DownOperator();
    const QString column = SelectedColumn();
    if (!down || column.isEmpty())
        return;
    // The down button's position in operators_ becomes the operator code.
    const int code = int(std::find(operators_.begin(), operators_.end(), down) - operators_.begin());
    // The parsed number is stored as plain text, for example -1234.5 rather than "(1,234.50)",
    // which FilterText's amount pattern requires.
    const QString value = rtl::FloatToStr(Value());
    const int index = SelectedCondition();
    if (index < 0)
        conditions_.push_back({column, code, value});
    else
        conditions_[size_t(index)] = {column, code, value};
    // The new line is appended even when an existing condition was replaced. The old line stays in
    // the memo until Refresh or Reject rebuilds it from conditions_.
    AddConditionLine(index < 0 ? conditions_.back() : conditions_[size_t(index)]);
    UpdateBegin();
    UpdateAcceptReject();
    // Focus goes back to the list so the next column can be picked.
    lbFields->setFocus();
}

void TfmFilterDialog::sbRejectClick()
{
    const int index = SelectedCondition();
    if (index >= 0)
        conditions_.erase(conditions_.begin() + index);
    // The memo is rebuilt without the removed condition. That also rechecks Begin.
    bRefreshClick();
    UpdateAcceptReject();
}

void TfmFilterDialog::bRefreshClick()
{
    memoFilter->clear();
    for (const FilterSql::Condition& condition : conditions_)
        AddConditionLine(condition);
    UpdateBegin();
}

void TfmFilterDialog::chResetVoidsClick() { UpdateBegin(); }

void TfmFilterDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each showing brings the dialog to the front and unchecks the clearing box. The type list is
    // shown only if it was filled after Reset.
    raise();
    chResetVoids->setChecked(false);
    const bool types = cbType->count() > 0;
    cbType->setVisible(types);
    cbType->setFocusPolicy(types ? Qt::StrongFocus : Qt::NoFocus);
    UpdateBegin();
    lbFields->setFocus();
}

bool TfmFilterDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true consumes Enter. In the list it moves to the amount. In the amount box it
    // accepts when Accept is enabled and otherwise goes back to the list. Every other event takes
    // QDialog's path.
    if (watched == lbFields && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        gbFields->setTitle(event->type() == QEvent::FocusIn ? kFieldsFocused : kFieldsIdle);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == lbFields) {
                edValue->setFocus();
                return true;
            }
            if (watched == edValue) {
                if (sbAccept->isEnabled())
                    sbAcceptClick();
                else
                    lbFields->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
