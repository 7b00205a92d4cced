// The W-2c and W-3c on the driver print path: each token of the W-2c images
// for the current row and of the W-3c image from the counted rows, and the
// program's own images printed to PDF and read back at their places (the
// three strips of a W-2c copy, one W-2c a sheet, the W-3c page).
#include "wage/W2GdiFixture.h"

#include "forms/wage/FmW2C.h"
#include "forms/wage/W2cPrinting.h"
#include "foundation/W2C_f.h"

#include <QComboBox>
#include <QLineEdit>

namespace w2gdi_test {
namespace {

constexpr double kPt = 72.0;  // points per inch

class W2cPrint : public W2GdiTest {
protected:
    void SetUp() override
    {
        W2GdiTest::SetUp();
        prefix = QString::fromLatin1(W2C_f::Prefix);
        ASSERT_TRUE(dm->EnsureFormTable(prefix, kClient));
    }

    db::Table& OpenW2c()
    {
        window.reset(new TqlW2C);
        window->SetClientId(kClient);
        db::Table& returns = Returns(*window, prefix);
        dm->FilerAddress40(QLDMod::FilerAddress, true);
        delete GDIDlg;
        dialog = new TGDIDlg;
        GDIDlg = dialog;
        dialog->SetFormType(QStringLiteral("W-2C"));
        dialog->SetCanMarkPrinted(true);
        dialog->lbPrinter->setText(QString::fromLatin1(pdf::kPrinterName));
        dialog->lbClientID->setText(kClient);
        return returns;
    }

    // A W-2c of an employee with an address, then the values given as text.
    static void AppendW2c(db::Table& returns, const Values& values)
    {
        returns.Append();
        const Values defaults = {{"Year", "2013"},        {"SSN", "123456789"},   {"FirstName", "ALICE"},
                                 {"LastName", "ADAMS"},   {"Street", "1 MAIN STREET"}, {"City", "SPRINGFIELD"},
                                 {"State", "IL"},         {"Zip", "62701"}};
        for (const auto& [column, value] : defaults)
            returns.FieldByName(QLatin1String(column)).SetAsString(QLatin1String(value));
        for (const auto& [column, value] : values)
            returns.FieldByName(QLatin1String(column)).SetAsString(QString::fromUtf8(value));
        returns.Post();
    }

    QString prefix;
};

struct TokenCase {
    Values values;
    const char* token;
    std::optional<QString> expected;  // nullopt: the set does not know the token
    bool conceal = false;             // "Conceal Social Security Numbers" checked
    const char* taxCode = "";         // the client's MMREFTaxCode
};

TEST_F(W2cPrint, EachW2cTokenOfTheCurrentRow)
{
    const QString none;
    const std::vector<TokenCase> cases = {
        {{}, "~A1", QStringLiteral("ACME WIDGETS INC")},
        {{}, "~B", QStringLiteral("36-1234567")},
        {{}, "~C", QStringLiteral("2013 / W-2")},
        {{}, "~C", QStringLiteral("2013 / W-2VI"), false, "V"},
        {{}, "~C", QStringLiteral("2013 / W-2CM"), false, "N"},
        {{}, "~C", QStringLiteral("2013 / W-2"), false, "Z"},
        // The correct SSN, concealed when asked; the previously reported one never.
        {{}, "~D", QStringLiteral("123-45-6789")},
        {{{"IncorrectSSN", "987654321"}}, "~D", none, true},
        {{{"IncorrectSSN", "987654321"}}, "~F", QStringLiteral("987-65-4321"), true},
        // Names and the street block, in capitals; the city line moves up without a second street.
        {{{"FirstName", "alice"}, {"MiddleInitial", "b"}}, "~H1", QStringLiteral("ALICE B")},
        {{{"LastName", "adams"}}, "~H2", QStringLiteral("ADAMS")},
        {{{"Suffix", "jr"}}, "~H3", QStringLiteral("JR")},
        {{}, "~I1", QStringLiteral("1 MAIN STREET")},
        {{}, "~HI.2", QStringLiteral("1 MAIN STREET")},
        {{}, "~I2", QStringLiteral("SPRINGFIELD IL 62701")},
        {{}, "~I3", none},
        {{{"Street2", "apt 4"}}, "~I2", QStringLiteral("APT 4")},
        {{{"Street2", "APT 4"}}, "~HI.4", QStringLiteral("SPRINGFIELD IL 62701")},
        {{{"Street2", "APT 4"}}, "~HI.5", none},
        // A pair prints when either side has an amount; a zero beside an amount is 0.00.
        {{{"CWages", "1500"}}, "~1P", QStringLiteral("          0.00")},
        {{{"CWages", "1500"}}, "~1C", QStringLiteral("       1500.00")},
        {{}, "~1P", none},
        {{}, "~1C", none},
        {{{"PFederal", "-25.5"}}, "~2P", QStringLiteral("(        25.50)")},
        {{{"PNonqual", "10"}, {"CNonqual", "20"}}, "~11C", QStringLiteral("         20.00")},
        {{}, "~9P", std::nullopt},
        // Box 12 slots: the codes and the amounts of each side.
        {{{"PB12Code2", "d"}, {"PB12Amt2", "300"}}, "~12BCP", QStringLiteral("D")},
        {{{"PB12Code2", "D"}, {"PB12Amt2", "300"}}, "~12BAP", QStringLiteral("        300.00")},
        {{{"PB12Code2", "D"}, {"PB12Amt2", "300"}}, "~12BAC", QStringLiteral("          0.00")},
        {{{"CB12Code4", "E"}}, "~12DCC", QStringLiteral("E")},
        // Box 13 and 14 on both sides; the fourth line is always empty.
        {{{"PRET", "True"}}, "~13RP", QStringLiteral("X")},
        {{{"PRET", "True"}}, "~13RC", none},
        {{{"CTPS", "True"}}, "~13TC", QStringLiteral("X")},
        {{{"CB14Line2", "union 20"}}, "~14.2C", QStringLiteral("UNION 20")},
        {{{"PB14Line4", "X"}}, "~14.4P", none},
        // The state and local pairs.
        {{{"PState1", "IL"}, {"PState1ID", "IL-4455"}}, "~15.1IDP", QStringLiteral("IL-4455")},
        {{{"CState2", "WI"}}, "~15.2C", QStringLiteral("WI")},
        {{{"CState2Wages", "800"}}, "~16.2C", QStringLiteral("        800.00")},
        {{{"PLocal1Tax", "12"}}, "~19.1P", QStringLiteral("         12.00")},
        {{{"CLocal2", "chicago"}}, "~20.2C", QStringLiteral("CHICAGO")},
        {{}, "~VANTROSE", none},
        // A W-3c token is not the W-2c's.
        {{}, "~CONTACT", std::nullopt},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(std::string(c.token) + " " + (c.values.empty() ? "" : c.values.front().first));
        db::Table& returns = OpenW2c();
        AppendW2c(returns, c.values);
        dialog->chSuppressTIN->setChecked(c.conceal);
        SetClient("MMREFTaxCode", QLatin1String(c.taxCode));
        EXPECT_EQ(window->FillTemplateToken(QLatin1String(c.token)), c.expected);
        returns.Close();
        returns.EmptyTable();
    }
}

TEST_F(W2cPrint, W3cTokensSumTheCountedRows)
{
    db::Table& returns = OpenW2c();
    AppendW2c(returns, {{"Summary", "True"}, {"Year", "2012"}, {"PWages", "1000"}, {"CWages", "1500"},
                        {"PB12Code1", "D"}, {"PB12Amt1", "100"}, {"CB12Code3", "E"}, {"CB12Amt3", "40"},
                        {"CB12Code2", "C"}, {"CB12Amt2", "999"}, {"PState1Wages", "10"}, {"CState2Wages", "5"}});
    AppendW2c(returns, {{"Summary", "True"}, {"Year", "2012"}, {"PWages", "2000"}, {"CWages", "1000"}});
    AppendW2c(returns, {{"Summary", "True"}, {"Year", "2012"}, {"PWages", "7777"}, {"Void", "True"}});
    AppendW2c(returns, {{"Summary", "False"}, {"Year", "2012"}, {"PWages", "8888"}});
    // The current row is of another year: the W-3c shows the counted rows' year.
    AppendW2c(returns, {{"Summary", "False"}, {"Year", "2014"}});
    SetClient("MMREFTaxCode", QStringLiteral("G"));
    SetClient("Contact", QStringLiteral("pat payroll"));

    const auto w3c = [this](const char* token) { return W2cPrinting::W3cToken(*window, QLatin1String(token)); };
    EXPECT_EQ(w3c("~A"), QStringLiteral("2012 / W-2GU"));
    EXPECT_EQ(w3c("~D"), QStringLiteral("2"));
    EXPECT_EQ(w3c("~1P"), QStringLiteral("       3000.00"));
    EXPECT_EQ(w3c("~1C"), QStringLiteral("       2500.00"));
    EXPECT_EQ(w3c("~12AP"), QStringLiteral("        100.00"));
    EXPECT_EQ(w3c("~12AC"), QStringLiteral("         40.00"));
    EXPECT_EQ(w3c("~16P"), QStringLiteral("         10.00"));
    EXPECT_EQ(w3c("~16C"), QStringLiteral("          5.00"));
    EXPECT_EQ(w3c("~2P"), QString());
    EXPECT_EQ(w3c("~B1"), QStringLiteral("ACME WIDGETS INC"));
    EXPECT_EQ(w3c("~C1"), QStringLiteral("+"));
    EXPECT_EQ(w3c("~C2"), QStringLiteral(","));
    EXPECT_EQ(w3c("~C9"), QStringLiteral("+"));
    EXPECT_EQ(w3c("~E"), QStringLiteral("36-1234567"));
    EXPECT_EQ(w3c("~F"), QStringLiteral("0007"));
    EXPECT_EQ(w3c("~CONTACT"), QStringLiteral("PAT PAYROLL"));
    EXPECT_EQ(w3c("~N"), QStringLiteral("X"));
    EXPECT_EQ(w3c("~Y"), QString());
    EXPECT_EQ(w3c("~12ACP"), std::nullopt);
    // Counting leaves the window on its row.
    EXPECT_EQ(returns.FieldByName(QStringLiteral("Year")).AsInteger(), 2014);
}

// Whether a word stands with its left edge at x inches and its baseline near y inches.
::testing::AssertionResult At(const std::vector<Word>& words, const QString& text, double x, double y, int page = 1)
{
    for (const Word& w : words) {
        if (w.text != text || w.page != page)
            continue;
        if (std::abs(w.xMin / kPt - x) <= 2.0 / kPt && w.yMin / kPt <= y && w.yMax / kPt >= y - 1.0 / kPt)
            return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << text.toStdString() << " not at " << x << ", " << y;
}

class W2cPrintImages : public W2cPrint {
protected:
    void SetUp() override
    {
        W2cPrint::SetUp();
        InstallBuiltImages();
    }
};

TEST_F(W2cPrintImages, CopyBPrintsOneW2cASheetInThreeStrips)
{
    db::Table& returns = OpenW2c();
    AppendW2c(returns, {{"IncorrectSSN", "987654321"}, {"PWages", "1000"}, {"CWages", "1500"}});
    AppendW2c(returns, {{"SSN", "111223333"}, {"FirstName", "BOB"}, {"LastName", "BROWN"}});
    AppendW2c(returns, {{"FirstName", "VERA"}, {"LastName", "VOID"}, {"Void", "True"}});
    Check(dialog->chB);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("W2C-B.pdf"));
    EXPECT_EQ(PdfPages(files.front()), 2);
    const std::vector<Word> words = PdfWords(files.front());
    for (const Word& w : words)
        EXPECT_FALSE(w.text.startsWith(QLatin1Char('~'))) << w.text.toStdString();
    EXPECT_EQ(FindWord(words, QStringLiteral("VOID")), nullptr);
    // The top strip at 0.25 inch, the body right below it at 0.5 inch, the
    // bottom strip below the body's 9.33 inches.
    EXPECT_TRUE(At(words, QStringLiteral("W-2c"), 0.5 + 0.22, 0.25 + 0.14));
    EXPECT_TRUE(At(words, QStringLiteral("123-45-6789"), 0.6, 0.5 + 1.69));
    EXPECT_TRUE(At(words, QStringLiteral("987-65-4321"), 0.6, 0.5 + 2.04));
    EXPECT_TRUE(At(words, QStringLiteral("ACME"), 0.6, 0.5 + 0.24));
    EXPECT_TRUE(At(words, QStringLiteral("ADAMS"), 0.5 + 1.7, 0.5 + 2.74));
    // The amounts right-aligned on 6.05 and 7.45 inches of the body, 14 characters of 0.06 inch.
    EXPECT_TRUE(At(words, QStringLiteral("1000.00"), 0.5 + 6.05 - 7 * 0.06, 0.5 + 0.38));
    EXPECT_TRUE(At(words, QStringLiteral("1500.00"), 0.5 + 7.45 - 7 * 0.06, 0.5 + 0.38));
    const Word* copy = FindWord(words, QStringLiteral("FEDERAL"));
    ASSERT_TRUE(copy);
    EXPECT_GT(copy->yMin / kPt, 0.5 + 9.3333);
    // The second W-2c on a sheet of its own.
    EXPECT_TRUE(At(words, QStringLiteral("111-22-3333"), 0.6, 0.5 + 1.69, 2));
    EXPECT_TRUE(At(words, QStringLiteral("BROWN"), 0.5 + 1.7, 0.5 + 2.74, 2));
}

TEST_F(W2cPrintImages, CopyAHasItsOwnStripsAndNeverConcealsTheSSN)
{
    db::Table& returns = OpenW2c();
    AppendW2c(returns, {{"CWages", "1500"}});
    dialog->chSuppressTIN->setChecked(true);
    dialog->chIRSCopy->setChecked(true);  // as showing the dialog checks it
    Check(dialog->chA);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("W2C-A.pdf"));
    const std::vector<Word> words = PdfWords(files.front());
    EXPECT_TRUE(At(words, QStringLiteral("123-45-6789"), 0.6, 0.5 + 1.69));
    EXPECT_TRUE(At(words, QStringLiteral("1500.00"), 0.5 + 7.45 - 7 * 0.06, 0.5 + 0.38));
    const QString text = PdfText(files.front());
    EXPECT_TRUE(text.contains(QStringLiteral("DO NOT STAPLE")));
    EXPECT_TRUE(text.contains(QStringLiteral("For Social Security Administration")));
}

TEST_F(W2cPrintImages, TheW3cShowsTheTotalsAtTheirPlaces)
{
    db::Table& returns = OpenW2c();
    AppendW2c(returns, {{"Summary", "True"}, {"PWages", "1000"}, {"CWages", "1500"}});
    AppendW2c(returns, {{"Summary", "True"}, {"PWages", "2000"}, {"CWages", "2500"}});
    Check(dialog->chSummary);
    runner.Then(QStringLiteral("fmW3COptions"), [](QDialog*) { return int(QDialog::Accepted); });
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("W3C.pdf"));
    EXPECT_EQ(documents.front(), window->windowTitle() + QStringLiteral(" W-3C"));
    EXPECT_EQ(PdfPages(files.front()), 1);
    EXPECT_EQ(dialog->lbMessage->text(), QStringLiteral("W-3c complete"));
    const std::vector<Word> words = PdfWords(files.front());
    for (const Word& w : words)
        EXPECT_FALSE(w.text.startsWith(QLatin1Char('~'))) << w.text.toStdString();
    EXPECT_TRUE(At(words, QStringLiteral("2013"), 0.6, 0.5 + 0.78));
    EXPECT_TRUE(At(words, QStringLiteral("2"), 0.6, 0.5 + 2.66));
    EXPECT_TRUE(At(words, QStringLiteral("36-1234567"), 0.5 + 1.96, 0.5 + 2.66));
    EXPECT_TRUE(At(words, QStringLiteral("3000.00"), 0.5 + 5.2 - 7 * 0.06, 0.5 + 3.56));
    EXPECT_TRUE(At(words, QStringLiteral("4000.00"), 0.5 + 7.45 - 7 * 0.06, 0.5 + 3.56));
    EXPECT_TRUE(At(words, QStringLiteral("ACME"), 0.5 + 2.66, 0.5 + 0.78));
}

// Before the W-3c the operator gives its additional information and may
// choose one state: the states on offer are those of the W-2cs that are not
// void, as they come, and the W-3c counts only the W-2cs of the chosen one.
TEST_F(W2cPrintImages, TheW3cAsksItsInformationAndCoversTheChosenState)
{
    db::Table& returns = OpenW2c();
    AppendW2c(returns, {{"Summary", "True"}, {"PState1", "NY"}, {"CState1", "IL"}, {"PWages", "1000"},
                        {"CState1Wages", "700"}, {"PState1Wages", "900"}});
    AppendW2c(returns, {{"Summary", "True"}, {"CState1", "NY"}, {"PWages", "2000"}, {"CState1Wages", "800"}});
    AppendW2c(returns, {{"Summary", "True"}, {"CState2", "WI"}, {"Void", "True"}});
    Check(dialog->chSummary);
    QStringList offered;
    runner.Then(QStringLiteral("fmW3COptions"), [&offered](QDialog* d) {
        auto* states = d->findChild<QComboBox*>(QStringLiteral("coReportingStates"));
        for (int i = 0; i < states->count(); ++i)
            offered << states->itemText(i);
        states->setCurrentText(QStringLiteral("IL"));
        d->findChild<QLineEdit*>(QStringLiteral("edIncorrectEIN"))->setText(QStringLiteral("361111111"));
        return int(QDialog::Accepted);
    });
    window->PrintGdiRun();
    EXPECT_TRUE(runner.AllRun());
    EXPECT_EQ(offered, (QStringList{QString(), QStringLiteral("NY"), QStringLiteral("IL")}));
    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("W3C-IL.pdf"));
    const std::vector<Word> words = PdfWords(files.front());
    // One W-2c counted, all its federal boxes, only its corrected Illinois side.
    EXPECT_TRUE(At(words, QStringLiteral("1"), 0.6, 0.5 + 2.66));
    EXPECT_TRUE(At(words, QStringLiteral("1000.00"), 0.5 + 5.2 - 7 * 0.06, 0.5 + 3.56));
    const QString text = PdfText(files.front());
    EXPECT_TRUE(text.contains(QStringLiteral("IL/IL-4455"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("361111111"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("700.00"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("900.00"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("3000.00"))) << text.toStdString();
}

TEST_F(W2cPrintImages, CancelInTheW3cInformationPrintsNothing)
{
    db::Table& returns = OpenW2c();
    AppendW2c(returns, {{"Summary", "True"}, {"PWages", "1000"}});
    Check(dialog->chSummary);
    runner.Then(QStringLiteral("fmW3COptions"), [](QDialog*) { return int(QDialog::Rejected); });
    window->PrintGdiRun();
    EXPECT_TRUE(runner.AllRun());
    EXPECT_TRUE(files.isEmpty());
    EXPECT_NE(dialog->lbMessage->text(), QStringLiteral("W-3c complete"));
}

}  // namespace
}  // namespace w2gdi_test
