#include "forms/f1098/FmT98T.h"
#include "platform/rtl/Text.h"

#include "forms/f1098/T98TForms.h"
#include "forms/f1098/T98TRecordRules.h"
#include "foundation/MainSettings.h"
#include "foundation/Vexa.h"
#include "framework/entry/TxPanel.h"
#include "platform/db/Table.h"
#include "platform/ui/DataSource.h"

#include <QAction>
#include <QMenu>

TqlT98T* qlT98T = nullptr;

namespace {

}  // namespace

TqlT98T::TqlT98T(QWidget* parent) : TEntryWindow(T98Forms::T98TDesc(), parent)
{
    setObjectName(QStringLiteral("qlT98T"));
    qlT98T = this;

    // The payment boxes, marked by a refused post, are white again as soon as what is shown changes.
    const auto dataChange = DataSource->OnDataChange;
    DataSource->OnDataChange = [this, dataChange](ui::DataSource& source, db::Field* field) {
        if (dataChange)
            dataChange(source, field);
        SetPaymentBoxColor(Qt::white);
    };

    // After every check of the engine's, the duplicate TIN's question too;
    // an import, a print run or a bulk run posts without it.
    const auto beforePost = txForm().BeforePost;
    txForm().BeforePost = [this, beforePost](db::Table& table) {
        if (beforePost)
            beforePost(table);
        if (!ImportBusy && !ReportBusy && !BulkUpdateBusy && !ToolbarFrozen)
            CheckPayments();
    };

    // Bound here: the engine's constructor cannot reach a form's overrides.
    BindMenu(S("muMainFileStudentInstructions"), [this] { muMainFileStudentInstructionsClick(); });
    if (QAction* item = MenuAction(S("muMainFileStudentInstructions")))
        item->setToolTip(S("Additional Copy B instructions"));
    if (QAction* file = MenuAction(S("muMainFile")))
        connect(file->menu(), &QMenu::aboutToShow, this, [this] { UpdateStudentInstructionsItem(); });
    UpdateStudentInstructionsItem();
}

TqlT98T::~TqlT98T()
{
    if (qlT98T == this)
        qlT98T = nullptr;
}

void TqlT98T::SetPaymentBoxColor(const QColor& color)
{
    for (const char* box : {"pnBox1", "pnBox2"})
        if (TTaxPanel* panel = Panel(S(box)))
            panel->SetColor(color);
}

void TqlT98T::CheckPayments()
{
    const std::optional<entry::Refusal> refusal = T98TRecordRules::Check(txForm(), nullptr);
    if (!refusal)
        return;
    SetPaymentBoxColor(Qt::yellow);
    if (QWidget* box = Control(refusal->control))
        box->setFocus();
    Vexa::RaiseError(refusal->text);
}

void TqlT98T::UpdateStudentInstructionsItem()
{
    // The instructions print only on the recipient copies of the driver path.
    if (QAction* item = MenuAction(S("muMainFileStudentInstructions")))
        item->setVisible(Main::ConfigLGD.startsWith(QLatin1Char('G')));
}

void TqlT98T::muMainFileStudentInstructionsClick() { muMainFileClientClick(entry::ClientPage::Instructions1098T); }

void TqlT98T::PrepareStudentInstructions()
{
    instructionLines_ = T98TRecordRules::InstructionLines(ClientRow().FieldByName(S("1098TInstructions")).AsString());
}
