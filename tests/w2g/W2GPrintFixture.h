#pragma once
// The W-2G window's print runs and reports, on a client with its payer block
// and its W-2G table: the dot-matrix printer writing into a file, the driver
// printing on the PDF printer, and W-2Gs written straight into the table (as
// another program would, none of the window's checks in the way).
#include "common/RawRunSupport.h"
#include "common/TestSupport.h"
#include "forms/w2g/FmW2G.h"
#include "foundation/QLDMod.h"
#include "printruns/GdiRunFixture.h"

#include <QCheckBox>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace w2g_test {

using Values = std::vector<std::pair<const char*, const char*>>;

class W2GPrintTest : public gdirun_test::GdiRunTest {
protected:
    void SetUp() override
    {
        GdiRunTest::SetUp();
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T00W"), kClient));
        db::Table& client = dm->Client;
        client.Edit();
        const std::pair<const char*, const char*> fields[] = {
            {"Street1", "100 FACTORY ROAD"},   {"ZipExt", "1234"},
            {"ContactForQuestions", "JANE DOE"}, {"TelephoneForQuestions", "3095550100"},
            {"EMail", "winnings.office@acmecasino.example"}, {"Fax", "3095550199"},
        };
        for (const auto& [column, value] : fields)
            client.FieldByName(QLatin1String(column)).SetAsString(QLatin1String(value));
        client.FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("ACME RIVERBOAT CASINO"));
        client.Post();
        if (!dm->Csid.Active())
            dm->Csid.Open();
        dm_test::AppendRow(dm->Csid, {{"ClientID", kClient}, {"State", QStringLiteral("IL")},
                                      {"StateID", QStringLiteral("IL-4455-01")}});
        output = dir.filePath(QStringLiteral("job.prn"));
    }

    void TearDown() override
    {
        testsupport::CloseRawRuns();
        GdiRunTest::TearDown();
    }

    // The W-2G window with its table open and the payer block as Print Forms fills it.
    db::Table& OpenW2G()
    {
        window.reset(new TqlW2G);
        window->SetClientId(kClient);
        db::Table& returns = Returns(*window, QStringLiteral("T00W"));
        dm->FilerAddress40(QLDMod::FilerAddress, true);
        return returns;
    }

    // The driver dialog for "W-2G" on the PDF printer.
    TGDIDlg& Driver() { return NewDialog(QStringLiteral("W-2G")); }

    TDotMatrixDlg& DotMatrix()
    {
        return testsupport::OpenDotMatrixRun(window.get(), output, QStringLiteral("W-2G"),
                                             QStringLiteral("&Summary 1096"));
    }

    // A W-2G won at slots by a winner in Illinois, then the values given as
    // text; the window's table shows it.
    void AppendW2G(db::Table& returns, const Values& values)
    {
        const Values defaults = {{"Id", "ACME01"}, {"Summary", "True"}, {"Mag", "True"}, {"TINType", "SSN"},
                                 {"TIN", "123456789"}, {"Name1", "WINNER"}, {"Street", "1 MAIN STREET"},
                                 {"City", "PEORIA"}, {"State", "IL"}, {"Zip", "61602"}, {"Box2", "03/14/2014"},
                                 {"Box3Type", "7"}};
        dm_test::AppendAsText(dm->ABSCYearDataBase, QStringLiteral("T00W") + kClient, defaults, values);
        returns.Refresh();
    }

    // Two W-2Gs that print, one void and one printed already.
    void AddFourW2Gs(db::Table& returns)
    {
        AppendW2G(returns, {{"TIN", "987654321"}, {"Name1", "JOHN Q PUBLIC"}, {"Street", "12 ELM ST"},
                            {"Apartment", "4B"}, {"City", "CHICAGO"}, {"Zip", "60601"}, {"Box1", "1500"},
                            {"Box2", "06/30/2014"}, {"Box3Type", "7"}, {"Box3Amount", "1200"}, {"Box4", "375"},
                            {"Box5", "TRX-0001"}, {"Box6", "R7"}, {"Box7", "1500"}, {"Box8", "C12"},
                            {"Box10", "W3"}, {"Box11", "DL IL-12345"}, {"Box12", "SSC 4321"},
                            {"Box13", "IL"}, {"Box14", "1500"}, {"Box15", "75"}, {"Box16", "1500"},
                            {"Box17", "15"}, {"Box18", "PEORIA"}});
        AppendW2G(returns, {{"TINType", "EIN"}, {"TIN", "361112222"}, {"Name1", "LUCKY STRIKE LLC"},
                            {"Name2", "ATTN TREASURER"}, {"Street", "500 LAKE SHORE DR"},
                            {"Street2", "SUITE 200"}, {"City", "EVANSTON"}, {"Zip", "60201"},
                            {"ZipExt", "4321"}, {"CorrectedG", "True"}, {"Box1", "25000.50"},
                            {"Box2", "12/31/2014"}, {"Box3Type", "4"}, {"Box4", "6250.13"},
                            {"Box5", "LOTTERY-TICKET-7"}});
        AppendW2G(returns, {{"Name1", "VOIDED WINNER"}, {"Box1", "99"}, {"Void", "True"}});
        AppendW2G(returns, {{"Name1", "ALREADY PRINTED"}, {"Box1", "77"}, {"Printed", "True"}});
    }

    QByteArray Output() { return testsupport::ReadFile(output); }

    QString output;
};

}  // namespace w2g_test
