// The 1099-Q and 1099-SA on the driver path, printed on the PDF printer and
// read back with pdftotext: the data-only Copy A at its places, three to a
// page, with each form's payer block (four lines on the 1099-Q, the short
// three on the 1099-SA) and telephone line; the 1099-Q's value of the
// Coverdell ESA and distribution code only when there are; Copy B drawn from
// the program's own images, its tokens where the data-only form prints them;
// the instructions below the cut; the "X" of each form on the 1096.
#include "property/APrintFixture.h"

#include "forms/retirement/FmMSA.h"
#include "forms/retirement/FmQ.h"
#include "foundation/MainSettings.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>

namespace qsa_gdi_test {

using namespace aprint_test;
using gdirun_test::FindWord;
using gdirun_test::PdfPages;
using gdirun_test::PdfWords;
using gdirun_test::Word;

class QSAGdiPrintTest : public APrintTest {
protected:
    void SetUp() override
    {
        APrintTest::SetUp();
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T00Q"), kClient));
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T00M"), kClient));
        SetPrintTelephone(false);
    }

    void SetPrintTelephone(bool print)
    {
        db::Table& client = dm->Client;
        client.Edit();
        client.FieldByName(QStringLiteral("PrintTelephone")).SetAsBoolean(print);
        client.Post();
    }

    template <class Window>
    db::Table& Open(const char* prefix)
    {
        window.reset(new Window);
        window->SetClientId(kClient);
        prefix_ = QLatin1String(prefix);
        return Returns(*window, prefix_);
    }

    void Append(db::Table& returns, const Values& values)
    {
        const Values defaults = {{"Id", "ACME01"}, {"Summary", "True"}, {"Mag", "True"}, {"TINType", "SSN"},
                                 {"TIN", "123456789"}, {"Name1", "RECIPIENT"}, {"Street", "1 MAIN STREET"},
                                 {"City", "PEORIA"}, {"State", "IL"}, {"Zip", "61602"}};
        dm_test::AppendAsText(dm->ABSCYearDataBase, prefix_ + kClient, defaults, values);
        returns.Refresh();
    }

    // Three 1099-Qs that print (one with every box, a corrected one without
    // a value of the ESA or a code, a last one) and a void one.
    void AddQs(db::Table& returns)
    {
        Append(returns, {{"TIN", "987654321"}, {"Name1", "JOHN Q STUDENT"}, {"Street", "12 ELM ST"},
                         {"Apartment", "4B"}, {"City", "CHICAGO"}, {"Zip", "60601"}, {"Account", "Q-100"},
                         {"Box1", "5000"}, {"Box2", "1200.50"}, {"Box3", "3799.50"}, {"Box4", "True"},
                         {"Box5S", "True"}, {"Box6", "True"}, {"FMV", "1500"}, {"DistCode", "2"}});
        Append(returns, {{"TINType", "EIN"}, {"TIN", "361112222"}, {"Name1", "LAKESIDE TRUST"}, {"Box1", "800"},
                         {"CorrectedG", "True"}, {"Box5C", "True"}, {"DistCode", " "}});
        Append(returns, {{"Name1", "VOIDED STUDENT"}, {"Box1", "99"}, {"Void", "True"}});
        Append(returns, {{"TIN", "444556666"}, {"Name1", "FOURTH STUDENT"}, {"Box1", "100"}, {"Box5P", "True"}});
    }

    void AddSAs(db::Table& returns)
    {
        Append(returns, {{"TIN", "987654321"}, {"Name1", "JOHN Q HOLDER"}, {"Street", "12 ELM ST"},
                         {"Apartment", "4B"}, {"City", "CHICAGO"}, {"Zip", "60601"}, {"Account", "HSA-100"},
                         {"Box1", "2500"}, {"Box2", "12.34"}, {"DistributionCode", "4"}, {"Box4", "7000"},
                         {"Box5Archer", "True"}});
        Append(returns, {{"TIN", "444556666"}, {"Name1", "SECOND HOLDER"}, {"Box1", "100"},
                         {"DistributionCode", "1"}, {"Box5MSA", "True"}});
    }

    QString prefix_;
};

// Copy A of the 1099-Q: four payer lines (the second name gives way), the
// telephone whatever the client says, the boxes at their places.
TEST_F(QSAGdiPrintTest, QDataOnlyCopyAThreeToThePage)
{
    db::Table& returns = Open<TqlQ>("T00Q");
    AddQs(returns);
    TGDIDlg& dlg = Driver();
    Check(dlg.chA);
    dlg.chIRSCopy->setChecked(true);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(PdfPages(files.front()), 1);
    const std::vector<Word> words = PdfWords(files.front());
    const Place places[] = {
        {"FIRST", 6.5, 0, 5.3},       {"FACTORY", 6.5, 4, 6.1},   {"SUITE", 6.5, 0, 6.9},
        {"Telephone:", 6.5, 0, 8.8},  {"36-1234567", 10, 0, 10.9}, {"987-65-4321", 27, 0, 10.9},
        {"JOHN", 6.5, 0, 12.9},       {"#4B", 6.5, 10, 15.9},      {"CHICAGO", 6.5, 0, 17.9},
        {"Q-100", 7, 0, 19.9},        {"5000.00", 42, 5, 5.7},     {"1200.50", 42, 5, 8.7},
        {"3799.50", 42, 5, 10.8},     {"1500.00", 42, 5, 18.5},    {"(FMV)", 55, 0, 18.5},
        {"DISTRIBUTION", 45, 0, 19.5},
    };
    ExpectAtPlaces(words, places, 3);
    EXPECT_EQ(FindWord(words, QStringLiteral("LOAN")), nullptr);
    // Boxes 4, 5 and 6 of the first return, the corrected mark and box 5 of the second.
    const std::vector<const Word*> marks = All(words, "X");
    ASSERT_EQ(marks.size(), 6u);
    const double second = kThird * kPt;
    const std::pair<double, double> expected[] = {{66, Bottom(11.1)},         {52.5, Bottom(14.1)},
                                                  {66, Bottom(13.1)},         {33, Bottom(3) + second},
                                                  {52.5, Bottom(15.1) + second}, {45, Bottom(14.1) + 2 * second}};
    for (const auto& place : expected) {
        const double column = place.first;
        const double bottom = place.second;
        const bool found = std::any_of(marks.begin(), marks.end(), [&](const Word* w) {
            return std::abs(w->xMin - At(column, 0)) < 1.5 && std::abs(w->yMax - bottom) < 3;
        });
        EXPECT_TRUE(found) << column << " " << bottom;
    }
    // The corrected return without a value or a code prints neither, not even its zero.
    EXPECT_EQ(All(words, "(FMV)").size(), 1u);
    EXPECT_EQ(All(words, "DISTRIBUTION").size(), 1u);
    EXPECT_EQ(All(words, "0.00").size(), 2u) << "boxes 2 and 3 of the corrected return";
}

// Copy A of the 1099-SA: the short payer block, the telephone only when the
// client prints it.
TEST_F(QSAGdiPrintTest, SADataOnlyCopyAWithTheShortPayerBlock)
{
    for (const bool telephone : {false, true}) {
        SCOPED_TRACE(telephone);
        SetPrintTelephone(telephone);
        db::Table& returns = Open<TqlMSA>("T00M");
        if (returns.RecordCount() == 0)
            AddSAs(returns);
        TGDIDlg& dlg = Driver();
        Check(dlg.chA);
        dlg.chIRSCopy->setChecked(true);
        window->PrintGdiRun();

        ASSERT_FALSE(files.empty());
        const std::vector<Word> words = PdfWords(files.back());
        const Place places[] = {
            {"FIRST", 6.5, 0, 5.5},      {"FACTORY", 6.5, 4, 6.5},  {"PEORIA", 6.5, 0, 7.5},
            {"2500.00", 42, 4, 10.9},    {"12.34", 56, 6, 10.9},     {"4", 47, 0, 13.9},
            {"7000.00", 56, 4, 13.9},    {"HSA-100", 7, 0, 19.9},    {"SECOND", 6.5, 0, 12.9 + 22},
        };
        ExpectAtPlaces(words, places, 3);
        for (const char* gone : {"LOAN", "SUITE"})
            EXPECT_EQ(FindWord(words, QLatin1String(gone)), nullptr) << gone;
        EXPECT_EQ(FindWord(words, QStringLiteral("Telephone:")) != nullptr, telephone);
        const std::vector<const Word*> marks = All(words, "X");
        ASSERT_EQ(marks.size(), 2u);
        EXPECT_NEAR(marks[0]->yMax, Bottom(16.25), 3);
        EXPECT_NEAR(marks[1]->yMax, Bottom(17.75 + 22), 3);
    }
}

// Copy B of the 1099-Q drawn from the program's own image: each token where
// the data-only form prints its item (the images' amounts one blank
// narrower), the value of the ESA followed by its label.
TEST_F(QSAGdiPrintTest, QBuiltCopyBTokensStandAtTheDataOnlyPlaces)
{
    InstallBuiltImages();
    db::Table& returns = Open<TqlQ>("T00Q");
    AddQs(returns);
    TGDIDlg& dlg = Driver();
    dlg.chBInstructions->setChecked(false);
    Check(dlg.chB);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("1099q-copyb.pdf"));
    const std::vector<Word> words = PdfWords(files.front());
    const Place places[] = {
        {"5000.00", 42, 4, 5.7},      {"1200.50", 42, 4, 8.7},    {"3799.50", 42, 4, 10.8},
        {"1500.00", 42, 4, 18.5},     {"(FMV)", 42, 12, 18.5},    {"DISTRIBUTION", 45, 0, 19.5},
        {"987-65-4321", 27, 0, 10.9}, {"Q-100", 7, 0, 19.9},      {"FIRST", 6.5, 0, 5.3},
    };
    ExpectAtPlaces(words, places, 4);
    for (const char* word : {"Qualified", "Education", "1545-1760", "Coverdell", "Trustee-to-trustee", "LOAN"})
        EXPECT_NE(FindWord(words, QLatin1String(word)), nullptr) << word;
    EXPECT_EQ(All(words, "(FMV)").size(), 1u);
}

// Copy B of the 1099-SA with its instructions, from the program's own images.
TEST_F(QSAGdiPrintTest, SABuiltCopyBWithItsInstructions)
{
    InstallBuiltImages();
    db::Table& returns = Open<TqlMSA>("T00M");
    AddSAs(returns);
    TGDIDlg& dlg = Driver();
    ui::ScriptedModalRunner dialogs;
    gdirun_test::AnswerSingleFile(dialogs);
    dlg.chBInstructions->setChecked(true);
    Check(dlg.chB);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("1099sa-copyb-instructions.pdf"));
    EXPECT_EQ(PdfPages(files.front()), 2);
    const std::vector<Word> words = PdfWords(files.front());
    // The images show the amounts by the data-only form's own mask.
    const Place places[] = {{"2500.00", 42, 4, 10.9}, {"12.34", 56, 6, 10.9}, {"7000.00", 56, 4, 13.9}};
    ExpectAtPlaces(words, places, 4);
    for (const char* word : {"Distributions", "Archer", "1545-1517"})
        EXPECT_NE(FindWord(words, QLatin1String(word)), nullptr) << word;
    const Word* instructions = FindWord(words, QStringLiteral("Instructions"));
    ASSERT_NE(instructions, nullptr);
    EXPECT_GT(instructions->yMin, kThird * kPt);
}

// The 1096 alone: the "X" in each form's box of the type-of-form row.
TEST_F(QSAGdiPrintTest, DriverTransmittalMarksEachFormsBox)
{
    const auto run = [this](auto open, double column) {
        db::Table& returns = open();
        Append(returns, {{"Box1", "10"}});
        TGDIDlg& dlg = Driver();
        dlg.chSummary->setChecked(true);
        emit dlg.chSummary->clicked(true);
        window->PrintGdiRun();
        const std::vector<Word> words = PdfWords(files.back());
        const Word* mark = FindWord(words, QStringLiteral("X"));
        ASSERT_NE(mark, nullptr);
        EXPECT_NEAR(mark->xMin, (column - 1) / 10.0 * kPt, 1);
        EXPECT_NE(FindWord(words, QStringLiteral("10.00")), nullptr);
    };
    run([this]() -> db::Table& { return Open<TqlQ>("T00Q"); }, 11);
    run([this]() -> db::Table& { return Open<TqlMSA>("T00M"); }, 23);
}

}  // namespace qsa_gdi_test
