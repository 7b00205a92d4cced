#pragma once
// The 1099-B window over its returns table, with what the three print paths
// and the reports read: the payer's client row and state ids, returns of
// every kind of box filled straight into the table, and the print dialogs.
#include "printruns/GdiRunFixture.h"

#include "common/RawRunSupport.h"
#include "common/TestSupport.h"
#include "foundation/B_f.h"
#include "foundation/QLDMod.h"
#include "forms/property/FmB.h"
#include "forms/property/PropertyForms.h"

namespace bprint_test {

using Values = std::vector<std::pair<const char*, const char*>>;

inline const coreforms_test::Form& FormB()
{
    static const coreforms_test::Form form{
        "1099-B", "T00B", []() -> TEntryWindow* { return new TqlB; }, PropertyForms::BDesc, B_f::Definition, {}, false};
    return form;
}

class BPrintTest : public gdirun_test::GdiRunTest {
protected:
    void SetUp() override
    {
        GdiRunTest::SetUp();
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T00B"), kClient));
        if (!dm->Csid.Active())
            dm->Csid.Open();
        // A payer number of 12 characters for the first state, a short one for the second.
        dm_test::AppendRow(dm->Csid, {{"ClientID", kClient}, {"State", QStringLiteral("IL")},
                                      {"StateID", QStringLiteral("IL0123456789")}});
        dm_test::AppendRow(dm->Csid, {{"ClientID", kClient}, {"State", QStringLiteral("WI")},
                                      {"StateID", QStringLiteral("WI-77")}});
        db::Table& client = dm->Client;
        client.Edit();
        client.FieldByName(QStringLiteral("Street2")).SetAsString(QStringLiteral("SUITE 9"));
        client.FieldByName(QStringLiteral("ContactForQuestions")).SetAsString(QStringLiteral("JANE DOE"));
        client.FieldByName(QStringLiteral("TelephoneForQuestions")).SetAsString(QStringLiteral("3095550100"));
        client.FieldByName(QStringLiteral("EMail")).SetAsString(QStringLiteral("tax@acme.example"));
        client.Post();
        Main::AutoRelease = true;
        returns = &Open(FormB());
        output = dir.filePath(QStringLiteral("job.prn"));
    }

    void TearDown() override
    {
        testsupport::CloseRawRuns();
        GdiRunTest::TearDown();
    }

    // A return of every box, a CORR (G) one of the other boxes, a short one,
    // a void one.
    void AddFourReturns()
    {
        Add({{"TIN", "987654321"}, {"Name1", "JOHN Q PUBLIC"}, {"Street", "12 ELM ST"}, {"Apartment", "4B"},
             {"City", "CHICAGO"}, {"Zip", "60601"}, {"Account", "A-100"}, {"Cusip", "123456789AB"}, {"CB8949", "A"},
             {"Description", "100 SH XYZ CORP"}, {"Acquisition", "01/15/2013"}, {"Disposition", "06/30/2014"},
             {"Proceeds", "15000"}, {"Cost", "12000.5"}, {"Code", "W"}, {"Adjustments", "250"},
             {"ShortTerm", "True"}, {"BasisReported", "True"}, {"Federal", "1500"}, {"State1", "IL"},
             {"State1Tax", "100"}, {"SecondTINNotice", "True"}, {"Summary", "True"}, {"NameControl", "PUBL"}});
        Add({{"TIN", "361234567"}, {"TINType", "EIN"}, {"Name1", "SMITH & SONS LLC"}, {"Name2", "ATTN PAYABLES"},
             {"Street", "500 LAKE SHORE DR"}, {"Street2", "SUITE 200"}, {"City", "EVANSTON"}, {"Zip", "60201"},
             {"ZipExt", "4321"}, {"CorrectedG", "True"}, {"CB8949", "X"}, {"Description", "BARTER"},
             {"Bartering", "2500.5"}, {"LongTerm", "True"}, {"Gp", "True"}, {"Noncovered", "True"},
             {"LossNotAllowed", "True"}, {"Profit", "-1234.56"}, {"UnrealLastYear", "10"},
             {"UnrealThisYear", "20"}, {"Aggregate", "30"}, {"State2", "WI"}, {"State2Tax", "5"},
             {"Summary", "True"}, {"NameControl", "SMIT"}, {"CFSP", "WI"}});
        Add({{"TIN", "111223333"}, {"Name1", "THIRD PARTY"}, {"CB8949", "D"}, {"Proceeds", "99"}, {"Gplc", "True"},
             {"Summary", "True"}, {"NameControl", "THIR"}});
        Add({{"Name1", "VOIDED PAYEE"}, {"Proceeds", "77"}, {"Void", "True"}, {"NameControl", "VOID"}});
    }

    void Add(const Values& values)
    {
        coreforms_test::AppendReturn(*returns, values);
    }

    // The dot-matrix and laser dialogs as the Print Forms command leaves them.
    TDotMatrixDlg& DotMatrix()
    {
        dm->FilerAddress32(QLDMod::FilerAddress, true);
        return testsupport::OpenDotMatrixRun(window.get(), output, QStringLiteral("1099-B"),
                                             QStringLiteral("&Summary 1096"));
    }

    TLaserDlg& Laser()
    {
        dm->FilerAddress40(QLDMod::FilerAddress, true);
        return testsupport::OpenLaserRun(window.get(), output, QStringLiteral("1099-B"));
    }

    QByteArray Output() { return testsupport::ReadFile(output); }

    db::Table* returns = nullptr;
    QString output;
};

}  // namespace bprint_test
