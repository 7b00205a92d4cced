#pragma once
// The W-2 window's driver print run on the PDF printer: the core forms'
// driver-run fixture with the client's W-2 table, the employer's W-2 and W-3
// columns, and W-2s added as the window's table takes them.
#include "platform/ui/ModalRunner.h"
#include "forms/wage/FmW2.h"
#include "printruns/GdiRunFixture.h"

namespace w2gdi_test {

using gdirun_test::FindWord;
using gdirun_test::PdfPages;
using gdirun_test::PdfPageSize;
using gdirun_test::PdfText;
using gdirun_test::PdfWords;
using gdirun_test::Word;

using Values = std::vector<std::pair<const char*, const char*>>;

inline constexpr double kPt = 72.0;  // points per inch

class W2GdiTest : public gdirun_test::GdiRunTest {
protected:
    void SetUp() override
    {
        GdiRunTest::SetUp();
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T0W2"), kClient));
        Main::SuppressControlNumber = true;
        Main::SSAApproved = true;
        db::Table& client = dm->Client;
        client.Edit();
        client.FieldByName(QStringLiteral("W2TypeOfEmployer")).SetAsString(QStringLiteral("R"));
        client.FieldByName(QStringLiteral("W2KindOfEmployer")).SetAsString(QStringLiteral("N"));
        client.FieldByName(QStringLiteral("W2EstablishmentNumber")).SetAsString(QStringLiteral("0007"));
        client.FieldByName(QStringLiteral("Contact")).SetAsString(QStringLiteral("PAT PAYROLL"));
        client.FieldByName(QStringLiteral("Telephone")).SetAsString(QStringLiteral("3095550100"));
        client.FieldByName(QStringLiteral("EMail")).SetAsString(QStringLiteral("pay@acme.example"));
        client.FieldByName(QStringLiteral("Fax")).SetAsString(QStringLiteral("3095550199"));
        client.Post();
        if (!dm->Csid.Active())
            dm->Csid.Open();
        dm_test::AppendRow(dm->Csid, {{"ClientID", kClient}, {"State", QStringLiteral("IL")},
                                      {"StateID", QStringLiteral("IL-4455")}});
        dm_test::AppendRow(dm->Csid, {{"ClientID", kClient}, {"State", QStringLiteral("99")},
                                      {"StateID", QStringLiteral("NJ-77")}});
    }

    void SetClient(const char* column, const QString& value)
    {
        db::Table& client = dm->Client;
        ASSERT_TRUE(client.Locate(QStringLiteral("Id"), kClient));
        client.Edit();
        client.FieldByName(QLatin1String(column)).SetAsString(value);
        client.Post();
    }

    // The W-2 window with its table open, the employer block filled as Print
    // Forms fills it, and a fresh driver dialog for "W-2".
    db::Table& OpenW2()
    {
        window.reset(new TqlW2);
        window->SetClientId(kClient);
        db::Table& returns = Returns(*window, QStringLiteral("T0W2"));
        dm->FilerAddress40(QLDMod::FilerAddress, true);
        NewDialog(QStringLiteral("W-2"));
        return returns;
    }

    // A W-2 with an employee and an address, then the values given as text.
    static void AppendW2(db::Table& returns, const Values& values)
    {
        returns.Append();
        const Values defaults = {{"TINType", "SSN"},   {"FirstName", "ALICE"},  {"LastName", "ADAMS"},
                                 {"Street", "1 MAIN STREET"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                                 {"Zip", "62701"}};
        for (const auto& [column, value] : defaults)
            returns.FieldByName(QLatin1String(column)).SetAsString(QLatin1String(value));
        for (const auto& [column, value] : values)
            returns.FieldByName(QLatin1String(column)).SetAsString(QString::fromUtf8(value));
        returns.Post();
    }

    // The employer has state ids: a run of copies first asks for the
    // reporting state and locality, and every W-2 is wanted.
    void AcceptStateLocalFilter() { AcceptStateLocalFilter(runner); }
    static void AcceptStateLocalFilter(ui::ScriptedModalRunner& dialogs)
    {
        dialogs.Then(QStringLiteral("fmStateLocalDialog"), [](QDialog*) { return int(QDialog::Accepted); });
    }

    void TearDown() override
    {
        EXPECT_TRUE(runner.AllRun());
        GdiRunTest::TearDown();
    }

    // The test's own dialog steps (a test may put a runner of its own in front).
    ui::ScriptedModalRunner runner;
};

}  // namespace w2gdi_test
