// The form's print filter on the driver run: asked before the copies (its
// refusal prints nothing), and the returns it lets through are the only ones
// printed. The 1099-MISC description stands in for a form that has one.
#include "printruns/GdiRunFixture.h"

#include "forms/core/CoreForms.h"
#include "forms/core/CoreGdiLayouts.h"
#include "foundation/StringTable.h"

namespace gdirun_test {
namespace {

// Gives the 1099-MISC description a print filter whose question callback counts its calls, records
// the single-record flag it gets and returns a settable answer, and whose row test keeps only
// returns whose Name1 begins with 'A'. OpenFiltered resets that shared state, installs a
// three-token image and a fresh dialog, adds ALICE and BOB, and checks copy B. Each test then runs
// PrintGdiRun and reads the state and the printed files.
struct FilterState {
    int asked = 0;
    bool singleRecord = false;
    bool answer = true;
};
// Global because the filter takes plain functions with no context object; OpenFiltered clears it
// before each test.
FilterState filterState;

bool AskFilter(TEntryWindow&, bool singleRecord)
{
    ++filterState.asked;
    filterState.singleRecord = singleRecord;
    return filterState.answer;
}

bool SelectsA(const db::Table& row) { return row.FieldByName(QStringLiteral("Name1")).AsString().startsWith('A'); }

// Both are function-local statics, built once, so the description's pointer to the geometry stays
// valid for every test that uses it.
const entry::FormDesc& FilteredMisc()
{
    static const entry::PrintGeometry geometry = [] {
        entry::PrintGeometry g = CoreGdiLayouts::MiscGeometry();
        g.filter = {AskFilter, SelectsA};
        return g;
    }();
    static const entry::FormDesc desc = [] {
        entry::FormDesc d = CoreForms::MiscDesc();
        d.printGeometry = &geometry;
        return d;
    }();
    return desc;
}

class GdiRunFilter : public GdiRunTest {
protected:
    db::Table& OpenFiltered()
    {
        filterState = {};
        InstallImages({{QStringLiteral("MISB"), TokenImage({QStringLiteral("~R.1"), QStringLiteral("~R.2"),
                                                            QStringLiteral("~R.3")})}});
        window = std::make_unique<TEntryWindow>(FilteredMisc());
        window->SetClientId(kClient);
        db::Table& returns = Returns(*window, QStringLiteral("T00A"));
        dm->FilerAddress40(QLDMod::FilerAddress, true);
        delete GDIDlg;
        dialog = new TGDIDlg;
        GDIDlg = dialog;
        dialog->SetFormType(QStringLiteral("1099-MISC"));
        dialog->SetCanMarkPrinted(true);
        coreforms_test::AppendReturn(returns, {{"Name1", "ALICE"}, {"Rents", "1"}});
        coreforms_test::AppendReturn(returns, {{"Name1", "BOB"}, {"Rents", "2"}});
        // setChecked alone does not emit clicked, so the signal is sent by hand to run the
        // dialog's handler for the box.
        dialog->chB->setChecked(true);
        emit dialog->chB->clicked(true);
        return returns;
    }
};

TEST_F(GdiRunFilter, TheFilterIsAskedBeforeTheCopiesAndChoosesTheReturns)
{
    OpenFiltered();
    window->PrintGdiRun();
    EXPECT_EQ(filterState.asked, 1);
    EXPECT_FALSE(filterState.singleRecord);
    ASSERT_EQ(files.size(), 1);
    const QString text = PdfText(files.front());
    EXPECT_TRUE(text.contains(QStringLiteral("ALICE")));
    EXPECT_FALSE(text.contains(QStringLiteral("BOB")));
    EXPECT_EQ(dialog->lbMessage->text(), StringTable::Fmt(1039, {1}));
}

TEST_F(GdiRunFilter, ARefusedFilterPrintsNothing)
{
    OpenFiltered();
    // Set after OpenFiltered, which would otherwise reset the answer to true.
    filterState.answer = false;
    window->PrintGdiRun();
    EXPECT_EQ(filterState.asked, 1);
    EXPECT_TRUE(files.isEmpty());
    // A refusal leaves the dialog as it was, with copy B still chosen and nothing left busy.
    EXPECT_TRUE(dialog->chB->isChecked());
    EXPECT_FALSE(dialog->Busy);
    EXPECT_FALSE(window->ReportBusy);
}

}  // namespace
}  // namespace gdirun_test
