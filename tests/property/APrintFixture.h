#pragma once
// The 1099-A window's print runs and reports (and those of the forms that
// print as it does), on a client whose payer block
// uses all five lines and on 1099-As written straight into the table (as
// another program would, none of the window's checks in the way): the
// dot-matrix and PCL printers writing into a file, the driver printing on
// the PDF printer.
#include "common/RawRunSupport.h"
#include "common/TestSupport.h"
#include "forms/property/FmA.h"
#include "foundation/QLDMod.h"
#include "printruns/GdiRunFixture.h"

#include <QCheckBox>
#include <span>
#include <gtest/gtest.h>

namespace aprint_test {

using Values = std::vector<std::pair<const char*, const char*>>;

// Where the driver path's data-only forms print, as pdftotext reads the PDF.
constexpr double kPt = 72.0;            // points per inch
constexpr double kThird = 11.0 / 3.0;   // inches from one form to the next

// Column c is (c - 1) tenths of an inch from the left edge; the text of line
// l ends l sixths of an inch down; a character of Courier 10 is 6 points wide.
inline double At(double column, double blanks) { return (column - 1) / 10 * kPt + blanks * 6; }
inline double Bottom(double line) { return line / 6 * kPt; }

// A word where the data-only form prints it: its column, the blanks before
// it there, and its line.
struct Place {
    const char* word;
    double column, blanks, line;
};

inline void ExpectAtPlaces(const std::vector<gdirun_test::Word>& words, std::span<const Place> places,
                           double tolerance)
{
    for (const Place& p : places) {
        SCOPED_TRACE(p.word);
        const gdirun_test::Word* w = gdirun_test::FindWord(words, QLatin1String(p.word));
        ASSERT_NE(w, nullptr);
        EXPECT_NEAR(w->xMin, At(p.column, p.blanks), 1.5);
        EXPECT_NEAR(w->yMax, Bottom(p.line), tolerance);
    }
}

// Every word that reads so, in reading order.
inline std::vector<const gdirun_test::Word*> All(const std::vector<gdirun_test::Word>& words, const char* text)
{
    std::vector<const gdirun_test::Word*> found;
    for (const gdirun_test::Word& w : words)
        if (w.text == QLatin1String(text))
            found.push_back(&w);
    return found;
}

class APrintTest : public gdirun_test::GdiRunTest {
protected:
    void SetUp() override
    {
        GdiRunTest::SetUp();
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T004"), kClient));
        db::Table& client = dm->Client;
        client.Edit();
        const std::pair<const char*, const char*> fields[] = {
            {"Name1", "FIRST PRAIRIE BANK"},        {"Name2", "LOAN SERVICING"},
            {"Street1", "100 FACTORY ROAD"},         {"Street2", "SUITE 9"},
            {"ZipExt", "1234"},                      {"ContactForQuestions", "JANE DOE"},
            {"TelephoneForQuestions", "3095550100"}, {"EMail", "loans@firstprairie.example"},
            {"Fax", "3095550199"},
        };
        for (const auto& [column, value] : fields)
            client.FieldByName(QLatin1String(column)).SetAsString(QLatin1String(value));
        client.Post();
        Main::AutoRelease = true;
        output = dir.filePath(QStringLiteral("job.prn"));
    }

    void TearDown() override
    {
        testsupport::CloseRawRuns();
        GdiRunTest::TearDown();
    }

    // The 1099-A window with its table open.
    db::Table& OpenA()
    {
        window.reset(new TqlA);
        window->SetClientId(kClient);
        return Returns(*window, QStringLiteral("T004"));
    }

    // A 1099-A of a borrower in Peoria, then the values given as text; the
    // window's table shows it.
    void AppendA(db::Table& returns, const Values& values)
    {
        const Values defaults = {{"Id", "ACME01"}, {"Summary", "True"}, {"Mag", "True"}, {"TINType", "SSN"},
                                 {"TIN", "123456789"}, {"Name1", "BORROWER"}, {"Street", "1 MAIN STREET"},
                                 {"City", "PEORIA"}, {"State", "IL"}, {"Zip", "61602"}};
        dm_test::AppendAsText(dm->ABSCYearDataBase, QStringLiteral("T004") + kClient, defaults, values);
        returns.Refresh();
    }

    // Four 1099-As that print (a foreign borrower, a corrected one without a
    // box 1 date and balance, one with an apartment and two name lines), one
    // void and one printed already.
    void AddSixAs(db::Table& returns)
    {
        AppendA(returns, {{"TIN", "987654321"}, {"Name1", "JOHN Q PUBLIC"}, {"Street", "12 ELM ST"},
                          {"Apartment", "4B"}, {"City", "CHICAGO"}, {"Zip", "60601"}, {"Account", "LN-100"},
                          {"Acquired", "06/30/2014"}, {"Balance", "125000.50"}, {"FairMarket", "98000"},
                          {"Responsible", "True"}, {"Description1", "SINGLE FAMILY HOME"},
                          {"Description2", "LOT 7 BLOCK 3"}});
        AppendA(returns, {{"TINType", "EIN"}, {"TIN", "361112222"}, {"Name1", "LAKESIDE HOLDINGS LLC"},
                          {"Name2", "ATTN TREASURER"}, {"Street", "500 LAKE SHORE DR"}, {"Street2", "SUITE 200"},
                          {"City", "EVANSTON"}, {"Zip", "60201"}, {"ZipExt", "4321"}, {"CorrectedG", "True"},
                          {"FairMarket", "0"}, {"Description1", "VACANT LOT"}});
        AppendA(returns, {{"Name1", "VOIDED BORROWER"}, {"Balance", "99"}, {"Void", "True"}});
        AppendA(returns, {{"Name1", "ALREADY PRINTED"}, {"Balance", "77"}, {"Printed", "True"}});
        AppendA(returns, {{"TIN", "555667777"}, {"Name1", "MARIE DUPONT"}, {"Street", "8 RUE DE RIVOLI"},
                          {"Foreign", "True"}, {"Street3", "75001 PARIS FRANCE"}, {"Acquired", "01/15/2014"},
                          {"Balance", "4000"}, {"FairMarket", "3500.25"}, {"Description1", "1998 SAILBOAT"}});
        AppendA(returns, {{"TIN", "444556666"}, {"Name1", "FOURTH BORROWER"}, {"Acquired", "12/31/2014"},
                          {"Balance", "10"}});
    }

    TDotMatrixDlg& DotMatrix()
    {
        // The dot-matrix command's payer block: four lines of 32 characters.
        dm->FilerAddress32(QLDMod::FilerAddress, false);
        return testsupport::OpenDotMatrixRun(window.get(), output, window->Desc().printFormType,
                                             QStringLiteral("&Summary 1096"));
    }

    TLaserDlg& Laser()
    {
        dm->FilerAddress40(QLDMod::FilerAddress, false);
        return testsupport::OpenLaserRun(window.get(), output, window->Desc().printFormType);
    }

    // The driver dialog for the window's form on the PDF printer, the payer
    // block as the command fills it.
    TGDIDlg& Driver()
    {
        dm->FilerAddress40(QLDMod::FilerAddress, true);
        return NewDialog(window->Desc().printFormType);
    }

    QStringList PrintedNames() { return GdiRunTest::PrintedNames(window->txForm()); }
    QByteArray Output() { return testsupport::ReadFile(output); }

    QString output;
};

}  // namespace aprint_test
