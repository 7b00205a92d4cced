// The W-2c and W-3c on the driver print path: each token of the W-2c images
// for the current row and of the W-3c image from the counted rows, and the
// program's own images printed to PDF and read back at their places (the
// three strips of a W-2c copy, one W-2c a sheet, the W-3c page).
#include "wage/W2GdiFixture.h"
#include "platform/rtl/Text.h"

#include "forms/wage/FmW2C.h"
#include "forms/wage/W2cPrinting.h"
#include "forms/wage/uW3COptions.h"
#include "foundation/W2C_f.h"
#include "platform/ui/Prompter.h"
#include "common/MainWindowRecorder.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QLabel>
#include <QPushButton>

namespace w2gdi_test {
namespace {

// Fixture for the W-2c print path: W2GdiTest supplies the client, the PDF printer and the print
// helpers, and SetUp adds the W-2c table under the prefix W2C_f defines.
class W2cPrint : public W2GdiTest {
protected:
    void SetUp() override
    {
        W2GdiTest::SetUp();
        prefix = QString::fromLatin1(W2C_f::Prefix);
        ASSERT_TRUE(dm->EnsureFormTable(prefix, kClient));
    }

    // Each call builds a new window and a new print dialog, so the print run reads the checkboxes
    // and labels each test sets on dialog.
    db::Table& OpenW2c()
    {
        window.reset(new TqlW2C);
        window->SetClientId(kClient);
        db::Table& returns = Returns(*window, prefix);
        dm->FilerAddress40(QLDMod::FilerAddress, true);
        // The old global dialog is deleted before it is replaced, so only the dialog created here
        // is reachable through GDIDlg.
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
        // Every value goes in as text, so booleans are written as "True" and amounts as "1500";
        // the caller's values are set after the defaults and so overwrite a default of the same
        // column.
        returns.Append();
        const Values defaults = {{"Year", "2013"},        {"SSN", "123456789"},   {"FirstName", "ALICE"},
                                 {"LastName", "ADAMS"},   {"Street", "1 MAIN STREET"}, {"City", "SPRINGFIELD"},
                                 {"State", "IL"},         {"Zip", "62701"}};
        for (const auto& [column, value] : defaults)
            returns.FieldByName(QLatin1String(column)).SetAsString(QLatin1String(value));
        for (const auto& [column, value] : values)
            returns.FieldByName(QLatin1String(column)).SetAsString(QString::fromUtf8(value));
        // Post commits the row, so each call adds one record and leaves the table on it.
        returns.Post();
    }

    TqlW2C& W2c() { return static_cast<TqlW2C&>(*window); }

    // The W-3c's Totals run in summary mode, as the W-3c page runs it.
    void RunW3cTotals()
    {
        // Summary mode is set first so the Totals run counts rows as the W-3c page does;
        // W2cPrinting::W3cToken then answers from those counts.
        W2c().SetW3cSummaryMode(true);
        W2c().muMainFileTotalsClick();
    }

    // "W-3c Additional Information" as an operator fills it and presses OK.
    static int EnterW3cInformation(QDialog* shown, const QString& state = QString())
    {
        // On any other dialog the EXPECT fails and Rejected is returned, so a script that reaches
        // the wrong dialog ends it instead of dereferencing null.
        auto* options = qobject_cast<TfmW3COptions*>(shown);
        EXPECT_TRUE(options);
        if (!options)
            return QDialog::Rejected;
        db::Table& row = options->txFormW3c();
        row.Edit();
        row.FieldByName(QStringLiteral("IncorrectEIN")).SetAsString(QStringLiteral("369999999"));
        row.FieldByName(QStringLiteral("IncorrectEstablishment")).SetAsString(QStringLiteral("0002"));
        // The trailing and leading spaces do not survive the join: ~EX.1 reads "WAGES OVERSTATED
        // BY BONUS", in capitals with one space between the parts.
        row.FieldByName(QStringLiteral("DecreasesLine1")).SetAsString(QStringLiteral("wages overstated  "));
        row.FieldByName(QStringLiteral("DecreasesLine2")).SetAsString(QStringLiteral("  by bonus"));
        row.FieldByName(QStringLiteral("Adjustment")).SetAsBoolean(true);
        // Printed by ~DATE as 03/17/2014; the PSickPay of 120 comes back as ~14P "120.00" while
        // ~14C stays 0.00.
        row.FieldByName(QStringLiteral("DateFiled")).SetAsDate(QDate(2014, 3, 17));
        row.FieldByName(QStringLiteral("PSickPay")).SetAsCurrency(*Currency::Parse(QStringLiteral("120")));
        // An empty state selects the combo's first, empty entry, so no reporting state is chosen
        // unless one is passed.
        options->coReportingStates->setCurrentText(state);
        // Button1Click is the OK button; its result is what the scripted runner receives as the
        // dialog's answer.
        options->Button1Click();
        return options->result();
    }

    QString prefix;
};

// One token check: the W-2c row values, the token, and the answer expected for them.
struct W2cTokenCase {
    Values values;
    const char* token;
    std::optional<QString> expected;  // nullopt: the set does not know the token
    bool conceal = false;             // "Conceal Social Security Numbers" checked
    const char* taxCode = "";         // the client's MMREFTaxCode
};

TEST_F(W2cPrint, EachW2cTokenOfTheCurrentRow)
{
    // An empty string means a known token with nothing to print; std::nullopt means the token is
    // not part of the set.
    const QString none;
    // The tax code picks the suffix of ~C: "V" gives W-2VI, "N" gives W-2CM, and "Z" gives plain
    // W-2, as the empty default does. Amounts fill 14 characters right-aligned, so 1500 reads as
    // seven spaces and "1500.00"; -25.5 is shown in parentheses. Box 12 tokens read slot, part,
    // side: ~12BAP is slot B (code 2), amount, previous side.
    const std::vector<W2cTokenCase> cases = {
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
    for (const W2cTokenCase& c : cases) {
        // The trace names the token and the first column set, which tells apart cases sharing a
        // token such as ~C or ~I2.
        SCOPED_TRACE(std::string(c.token) + " " + (c.values.empty() ? "" : c.values.front().first));
        db::Table& returns = OpenW2c();
        AppendW2c(returns, c.values);
        // Set for every case, so concealment from one case does not carry into the next.
        dialog->chSuppressTIN->setChecked(c.conceal);
        // Reset each time as well; cases without a tax code put it back to empty.
        SetClient("MMREFTaxCode", QLatin1String(c.taxCode));
        EXPECT_EQ(window->FillTemplateToken(QLatin1String(c.token)), c.expected);
        // Closing and emptying the table leaves the next case with only its own row.
        returns.Close();
        returns.EmptyTable();
    }
}

TEST_F(W2cPrint, W3cTokensSumTheCountedRows)
{
    db::Table& returns = OpenW2c();
    // Of the five rows only the first two count: the third is void, the fourth is not marked
    // Summary and the fifth is the current row of another year. So ~D is 2, ~1P is 1000 + 2000 =
    // 3000 and ~1C is 1500 + 1000 = 2500. Box 12 adds code D's 100 and code E's 40, while code C's
    // 999 adds nothing.
    AppendW2c(returns, {{"Summary", "True"}, {"Year", "2012"}, {"PWages", "1000"}, {"CWages", "1500"},
                        {"PB12Code1", "D"}, {"PB12Amt1", "100"}, {"CB12Code3", "E"}, {"CB12Amt3", "40"},
                        {"CB12Code2", "C"}, {"CB12Amt2", "999"}, {"PState1Wages", "10"}, {"CState2Wages", "5"}});
    AppendW2c(returns, {{"Summary", "True"}, {"Year", "2012"}, {"PWages", "2000"}, {"CWages", "1000"}});
    AppendW2c(returns, {{"Summary", "True"}, {"Year", "2012"}, {"PWages", "7777"}, {"Void", "True"}});
    AppendW2c(returns, {{"Summary", "False"}, {"Year", "2012"}, {"PWages", "8888"}});
    // The current row is of another year: the W-3c shows the counted rows' year.
    AppendW2c(returns, {{"Summary", "False"}, {"Year", "2014"}});
    // The tax code G gives the W-2GU suffix of ~A.
    SetClient("MMREFTaxCode", QStringLiteral("G"));
    SetClient("Contact", QStringLiteral("pat payroll"));

    // The W-3c tokens read what this Totals run counted, so it must run after every row is
    // appended.
    RunW3cTotals();
    const auto w3c = [this](const char* token) { return W2cPrinting::W3cToken(*window, QLatin1String(token)); };
    EXPECT_EQ(w3c("~A"), QStringLiteral("2012 / W-2GU"));
    EXPECT_EQ(w3c("~D"), QStringLiteral("2"));
    EXPECT_EQ(w3c("~1P"), QStringLiteral("       3000.00"));
    EXPECT_EQ(w3c("~1C"), QStringLiteral("       2500.00"));
    EXPECT_EQ(w3c("~12AP"), QStringLiteral("        100.00"));
    EXPECT_EQ(w3c("~12AC"), QStringLiteral("         40.00"));
    // With no reporting state, state wages of any state count: PState1Wages 10 and CState2Wages 5.
    EXPECT_EQ(w3c("~16P"), QStringLiteral("         10.00"));
    EXPECT_EQ(w3c("~16C"), QStringLiteral("          5.00"));
    // No row has a federal amount on either side, so box 2 is empty rather than 0.00.
    EXPECT_EQ(w3c("~2P"), QString());
    EXPECT_EQ(w3c("~B1"), QStringLiteral("ACME WIDGETS INC"));
    // "+" and "," are the answers for the kind boxes; CopyA's neighbour test
    // TheW3cShowsTheTotalsAtTheirPlaces checks that neither sign reaches the page.
    EXPECT_EQ(w3c("~C1"), QStringLiteral("+"));
    EXPECT_EQ(w3c("~C2"), QStringLiteral(","));
    EXPECT_EQ(w3c("~C9"), QStringLiteral("+"));
    EXPECT_EQ(w3c("~E"), QStringLiteral("36-1234567"));
    EXPECT_EQ(w3c("~F"), QStringLiteral("0007"));
    EXPECT_EQ(w3c("~CONTACT"), QStringLiteral("PAT PAYROLL"));
    EXPECT_EQ(w3c("~N"), QStringLiteral("X"));
    EXPECT_EQ(w3c("~Y"), QString());
    // A box 12 slot token in the W-2c's shape is unknown to the W-3c.
    EXPECT_EQ(w3c("~12ACP"), std::nullopt);
    // Counting leaves the window on its row.
    EXPECT_EQ(returns.FieldByName(QStringLiteral("Year")).AsInteger(), 2014);
}

// Every token of the W-3c image, with the dialog's entries kept and the
// W-3c totals of the reporting state.
TEST_F(W2cPrint, EveryW3cTokenAnswers)
{
    // With IL chosen as reporting state, the first row is of IL through PState1 and CState2; the
    // second names only NY and is left out of every total.
    db::Table& returns = OpenW2c();
    // Each box gets a distinct small amount on one side, so each token below shows which field
    // feeds it; CState1Wages 9999 is of NY and must not appear in ~16C.
    AppendW2c(returns, {{"Summary", "True"}, {"PWages", "1000"}, {"CWages", "1500"}, {"PFederal", "100"},
                        {"CSSWages", "2"}, {"PSSTax", "3"}, {"CMDWages", "4"}, {"PMDTax", "5"}, {"CSSTips", "6"},
                        {"PAllTips", "7"}, {"CDepCare", "8"}, {"PNonqual", "9"}, {"CB12Code1", "AA"},
                        {"CB12Amt1", "10"}, {"PState1", "IL"}, {"PState1Wages", "11"}, {"PState1Tax", "12"},
                        {"PLocal1Wages", "13"}, {"CState2", "IL"}, {"CLocal2Tax", "14"}, {"CState1", "NY"},
                        {"CState1Wages", "9999"}});
    AppendW2c(returns, {{"Summary", "True"}, {"PState1", "NY"}, {"PWages", "5000"}});
    SetClient("W2TypeOfEmployer", QStringLiteral("F"));
    SetClient("W2KindOfEmployer", QStringLiteral("Y"));
    // Longer than ~EMAIL prints: it comes back as its first 25 characters, in capitals.
    SetClient("EMail", QStringLiteral("a.very.long.payroll.mailbox@acme.example"));
    dm->Client.Edit();
    dm->Client.FieldByName(QStringLiteral("W3ThirdPartySickPayPayer")).SetAsBoolean(true);
    dm->Client.Post();
    // The reporting states are loaded into the options' combo before the dialog is scripted, so
    // setCurrentText can find "IL".
    TfmW3COptions& options = W2c().W3COptions();
    W2c().LoadReportingStates();
    options.show();
    EXPECT_EQ(EnterW3cInformation(&options, QStringLiteral("IL")), int(QDialog::Accepted));
    options.hide();
    // The entries kept on the dialog's row and the summary rows are read together by this Totals
    // run.
    RunW3cTotals();

    const QString none;
    // ~G joins the reporting state and its state id with a slash. ~16P is 11 from PState1Wages;
    // ~16C is 0.00 because the only corrected state wages are of NY; ~19C is the 14 of local tax
    // on the IL state CState2.
    const std::vector<std::pair<const char*, QString>> cases = {
        {"~A", QStringLiteral("2013 / W-2")},
        {"~B1", QStringLiteral("ACME WIDGETS INC")},
        {"~B3", QStringLiteral("100 FACTORY ROAD")},
        {"~C1", QStringLiteral(",")},
        {"~C6", QStringLiteral(",")},
        {"~C7", QStringLiteral("+")},
        {"~C8", QStringLiteral("+")},
        {"~C9", QStringLiteral(",")},
        {"~C12", QStringLiteral("+")},
        {"~C13", QStringLiteral(",")},
        {"~D", QStringLiteral("1")},  // the NY-only row is not of the reporting state
        {"~E", QStringLiteral("36-1234567")},
        {"~F", QStringLiteral("0007")},
        {"~G", QStringLiteral("IL/IL-4455")},
        {"~H", QStringLiteral("369999999")},
        {"~I", QStringLiteral("0002")},
        {"~J", none},
        {"~1P", QStringLiteral("       1000.00")},
        {"~1C", QStringLiteral("       1500.00")},
        {"~2P", QStringLiteral("        100.00")},
        {"~2C", QStringLiteral("          0.00")},
        {"~3C", QStringLiteral("          2.00")},
        {"~4P", QStringLiteral("          3.00")},
        {"~5C", QStringLiteral("          4.00")},
        {"~6P", QStringLiteral("          5.00")},
        {"~7C", QStringLiteral("          6.00")},
        {"~8P", QStringLiteral("          7.00")},
        {"~10C", QStringLiteral("          8.00")},
        {"~11P", QStringLiteral("          9.00")},
        {"~12AP", QStringLiteral("          0.00")},
        {"~12AC", QStringLiteral("         10.00")},
        {"~14P", QStringLiteral("        120.00")},
        {"~14C", QStringLiteral("          0.00")},
        // Both states of a side add up; a state other than the reporting one adds nothing.
        {"~16P", QStringLiteral("         11.00")},
        {"~16C", QStringLiteral("          0.00")},
        {"~17P", QStringLiteral("         12.00")},
        {"~18P", QStringLiteral("         13.00")},
        {"~19C", QStringLiteral("         14.00")},
        {"~19P", QStringLiteral("          0.00")},
        {"~EX.1", QStringLiteral("WAGES OVERSTATED BY BONUS")},
        {"~Y", QStringLiteral("X")},
        {"~N", none},
        {"~DATE", QStringLiteral("03/17/2014")},
        {"~CONTACT", QStringLiteral("PAT PAYROLL")},
        {"~PHONE", QStringLiteral("3095550100")},
        {"~EMAIL", QStringLiteral("A.VERY.LONG.PAYROLL.MAILB")},
        {"~FAX", QStringLiteral("3095550199")},
    };
    for (const auto& [token, expected] : cases)
        EXPECT_EQ(W2cPrinting::W3cToken(*window, QLatin1String(token)), std::optional<QString>(expected)) << token;
    // A token known to the W-3c with nothing to print gives an empty string, not nullopt.
    EXPECT_EQ(W2cPrinting::W3cToken(*window, QStringLiteral("~VANTROSE")), none);
    // No box 9 and no box 12 slot on the W-3c; the W-2c's own tokens are not its.
    for (const char* token : {"~9P", "~12BP", "~14.1P", "~A1", "~HI.1"})
        EXPECT_EQ(W2cPrinting::W3cToken(*window, QLatin1String(token)), std::nullopt) << token;

    // Without a filing date, an adjustment or a reporting state.
    options.txFormW3c().Edit();
    options.txFormW3c().FieldByName(QStringLiteral("DateFiled")).SetAsDate(QDate());
    options.txFormW3c().FieldByName(QStringLiteral("Adjustment")).SetAsBoolean(false);
    options.txFormW3c().FieldByName(QStringLiteral("DecreasesLine1")).SetAsString(QString(60, QLatin1Char('A')));
    options.txFormW3c().FieldByName(QStringLiteral("DecreasesLine2")).SetAsString(QString(60, QLatin1Char('B')));
    options.txFormW3c().Post();
    // Index 0 is the empty entry, so no reporting state is set and both rows count again, making
    // ~D 2.
    options.coReportingStates->setCurrentIndex(0);
    RunW3cTotals();
    EXPECT_EQ(W2cPrinting::W3cToken(*window, QStringLiteral("~DATE")), none);
    EXPECT_EQ(W2cPrinting::W3cToken(*window, QStringLiteral("~Y")), none);
    EXPECT_EQ(W2cPrinting::W3cToken(*window, QStringLiteral("~N")), QStringLiteral("X"));
    EXPECT_EQ(W2cPrinting::W3cToken(*window, QStringLiteral("~G")), none);
    EXPECT_EQ(W2cPrinting::W3cToken(*window, QStringLiteral("~D")), QStringLiteral("2"));
    // Two 60-character lines join with one space and are cut to 85 characters: 60 A's, a space and
    // 24 B's.
    EXPECT_EQ(W2cPrinting::W3cToken(*window, QStringLiteral("~EX.1")),
              QString(60, QLatin1Char('A')) + QLatin1Char(' ') + QString(24, QLatin1Char('B')));
}

// Every token the W-2c images carry is answered for a row, whatever it holds.
TEST_F(W2cPrint, EveryW2cTokenAnswers)
{
    // The full token set of the W-2c images: 13 single tokens, 5 name and 5 address lines, 10
    // boxes by 2 sides, 4 box 12 slots by 4 parts, 3 box 13 marks by 2 sides, 4 box 14 lines by 2
    // sides, and 7 state and local boxes for 2 states by 2 sides, so 13 + 10 + 20 + 16 + 6 + 8 +
    // 28 = 101.
    QStringList tokens = {S("~B"), S("~C"), S("~D"), S("~E"), S("~F"), S("~G"), S("~H1"), S("~H2"), S("~H3"),
                          S("~I1"), S("~I2"), S("~I3"), S("~VANTROSE")};
    for (int n = 1; n <= 5; ++n)
        tokens << S("~A%1").arg(n) << S("~HI.%1").arg(n);
    for (const char* box : {"1", "2", "3", "4", "5", "6", "7", "8", "10", "11"})
        tokens << S("~%1P").arg(QLatin1String(box)) << S("~%1C").arg(QLatin1String(box));
    for (const char* slot : {"A", "B", "C", "D"})
        for (const char* part : {"CP", "CC", "AP", "AC"})
            tokens << S("~12") + QLatin1String(slot) + QLatin1String(part);
    for (const char* mark : {"S", "R", "T"})
        tokens << S("~13%1P").arg(QLatin1String(mark)) << S("~13%1C").arg(QLatin1String(mark));
    for (int line = 1; line <= 4; ++line)
        tokens << S("~14.%1P").arg(line) << S("~14.%1C").arg(line);
    for (int n = 1; n <= 2; ++n)
        for (const char side : {'P', 'C'})
            for (const char* box : {"15.%1", "15.%1ID", "16.%1", "17.%1", "18.%1", "19.%1", "20.%1"})
                tokens << S("~") + S(box).arg(n) + QLatin1Char(side);
    EXPECT_EQ(tokens.size(), 101);
    db::Table& returns = OpenW2c();
    AppendW2c(returns, {});
    // A row holding only the defaults still answers every token, with at least an empty string.
    for (const QString& token : tokens)
        EXPECT_TRUE(window->FillTemplateToken(token).has_value()) << token.toStdString();
}

// Whether a word stands with its left edge at x inches and its baseline near y inches.
::testing::AssertionResult At(const std::vector<Word>& words, const QString& text, double x, double y, int page = 1)
{
    // A word matches when text and page agree, its left edge lies within 2.0/kPt of x, yMin/kPt is
    // at most y and yMax/kPt is at least y - 1.0/kPt; the first match ends the search.
    for (const Word& w : words) {
        if (w.text != text || w.page != page)
            continue;
        if (std::abs(w.xMin / kPt - x) <= 2.0 / kPt && w.yMin / kPt <= y && w.yMax / kPt >= y - 1.0 / kPt)
            return ::testing::AssertionSuccess();
    }
    // The failure names the word and the place looked for, so the output shows which check missed.
    return ::testing::AssertionFailure() << text.toStdString() << " not at " << x << ", " << y;
}

class W2cPrintImages : public W2cPrint {
protected:
    void SetUp() override
    {
        W2cPrint::SetUp();
        // Installed after W2cPrint's setup, so these tests print through the program's own W-2c
        // and W-3c images.
        InstallBuiltImages();
    }
};

TEST_F(W2cPrintImages, CopyBPrintsOneW2cASheetInThreeStrips)
{
    // Three rows, one void: the void row prints nothing, so two pages come out, one W-2c a sheet.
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
    // The void employee's last name never reaches the page.
    EXPECT_EQ(FindWord(words, QStringLiteral("VOID")), nullptr);
    // The top strip at 0.25 inch, the body right below it at 0.5 inch, the
    // bottom strip below the body's 9.33 inches.
    EXPECT_TRUE(At(words, QStringLiteral("W-2c"), 0.5 + 0.22, 0.25 + 0.14));
    // The SSN is printed with dashes; the previously reported one sits 0.35 inch below it.
    EXPECT_TRUE(At(words, QStringLiteral("123-45-6789"), 0.6, 0.5 + 1.69));
    EXPECT_TRUE(At(words, QStringLiteral("987-65-4321"), 0.6, 0.5 + 2.04));
    EXPECT_TRUE(At(words, QStringLiteral("ACME"), 0.6, 0.5 + 0.24));
    EXPECT_TRUE(At(words, QStringLiteral("ADAMS"), 0.5 + 1.7, 0.5 + 2.74));
    // The amounts right-aligned on 6.05 and 7.45 inches of the body, 14 characters of 0.06 inch.
    EXPECT_TRUE(At(words, QStringLiteral("1000.00"), 0.5 + 6.05 - 7 * 0.06, 0.5 + 0.38));
    // For example 1000.00 is 7 characters of 0.06 inch, so its left edge is 0.5 + 6.05 - 0.42 =
    // 6.13 inches.
    EXPECT_TRUE(At(words, QStringLiteral("1500.00"), 0.5 + 7.45 - 7 * 0.06, 0.5 + 0.38));
    const Word* copy = FindWord(words, QStringLiteral("FEDERAL"));
    ASSERT_TRUE(copy);
    // The copy legend lies in the bottom strip, below the body's 9.3333 inches measured from its
    // 0.5 inch top.
    EXPECT_GT(copy->yMin / kPt, 0.5 + 9.3333);
    // The second W-2c on a sheet of its own.
    EXPECT_TRUE(At(words, QStringLiteral("111-22-3333"), 0.6, 0.5 + 1.69, 2));
    EXPECT_TRUE(At(words, QStringLiteral("BROWN"), 0.5 + 1.7, 0.5 + 2.74, 2));
}

TEST_F(W2cPrintImages, CopyAHasItsOwnStripsAndNeverConcealsTheSSN)
{
    db::Table& returns = OpenW2c();
    AppendW2c(returns, {{"CWages", "1500"}});
    // Concealment is asked for, yet copy A still prints the full SSN.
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
    // Copy A's own strip texts, looked for anywhere in the page text.
    EXPECT_TRUE(text.contains(QStringLiteral("DO NOT STAPLE")));
    EXPECT_TRUE(text.contains(QStringLiteral("For Social Security Administration")));
}

TEST_F(W2cPrintImages, ProtectedFilesOpenWithTheEmployeesSSN)
{
    db::Table& returns = OpenW2c();
    AppendW2c(returns, {{"CWages", "1500"}});
    AppendW2c(returns, {{"SSN", "111223333"}, {"FirstName", "BOB"}, {"LastName", "BROWN"}});
    // The files go to a folder of their own so the listing below sees only what this run makes.
    const QString folder = dir.filePath(QStringLiteral("pdf"));
    QDir().mkpath(folder);
    Main::PdfOutputPath = folder;
    testsupport::MainWindowRecorder recorder;
    const testsupport::ScopedMainWindow installed(recorder);
    Check(dialog->chC);  // the employee's copy is the one that goes to a file each
    ui::ScriptedModalRunner dialogs;
    // Each recipient's prompt is answered with the encrypted choice and this folder.
    gdirun_test::AnswerPerRecipient(dialogs, "rbEncrypted", folder);
    window->PrintGdiRun();
    // Every scripted dialog must have been shown, so a run that skips the prompts fails here.
    EXPECT_TRUE(dialogs.AllRun());
    const QStringList made = QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    ASSERT_EQ(made.size(), 2);
    const auto opensWith = [&folder](const QString& file, const char* password) {
        return gdirun_test::RunTool(QStringLiteral("pdfinfo"),
                                    {QStringLiteral("-upw"), QLatin1String(password), folder + QLatin1Char('/') + file})
            .contains(QStringLiteral("Pages:"));
    };
    // Each file must refuse an unrelated number; the sorted list equals the two SSNs only when
    // each file opens with exactly one of them and the two files open with different ones.
    QStringList owners;
    for (const QString& file : made) {
        EXPECT_FALSE(opensWith(file, "000000000")) << file.toStdString();
        for (const char* ssn : {"123456789", "111223333"})
            if (opensWith(file, ssn))
                owners << QLatin1String(ssn);
    }
    owners.sort();
    EXPECT_EQ(owners, (QStringList{S("111223333"), S("123456789")}));
}

TEST_F(W2cPrintImages, TheW3cShowsTheTotalsAtTheirPlaces)
{
    db::Table& returns = OpenW2c();
    AppendW2c(returns, {{"Summary", "True"}, {"PWages", "1000"}, {"CWages", "1500"}});
    AppendW2c(returns, {{"Summary", "True"}, {"PWages", "2000"}, {"CWages", "2500"}});
    Check(dialog->chSummary);
    // The W-3c options dialog is answered with the scripted entries when the print run shows it.
    runner.Then(QStringLiteral("fmW3COptions"), [](QDialog* shown) { return EnterW3cInformation(shown); });
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("W3C.pdf"));
    // The print job is named after the window title with " W-3C" added.
    EXPECT_EQ(documents.front(), window->windowTitle() + QStringLiteral(" W-3C"));
    EXPECT_EQ(PdfPages(files.front()), 1);
    EXPECT_EQ(dialog->lbMessage->text(), QStringLiteral("W-3c complete"));
    const std::vector<Word> words = PdfWords(files.front());
    for (const Word& w : words) {
        EXPECT_FALSE(w.text.startsWith(QLatin1Char('~'))) << w.text.toStdString();
        // The kinds of payer and employer are boxes, ticked or empty, never the signs that answer them.
        EXPECT_NE(w.text, QStringLiteral("+"));
        EXPECT_NE(w.text, QStringLiteral(","));
    }
    EXPECT_TRUE(PdfText(files.front()).contains(QStringLiteral("Third-party sick pay")));
    // Year 2013 is the rows' default; the totals are 1000 + 2000 = 3000 previous and 1500 + 2500 =
    // 4000 corrected.
    EXPECT_TRUE(At(words, QStringLiteral("2013"), 0.6, 0.5 + 0.78));
    EXPECT_TRUE(At(words, QStringLiteral("2"), 0.6, 0.5 + 2.66));
    EXPECT_TRUE(At(words, QStringLiteral("36-1234567"), 0.5 + 1.96, 0.5 + 2.66));
    EXPECT_TRUE(At(words, QStringLiteral("3000.00"), 0.5 + 5.2 - 7 * 0.06, 0.5 + 3.56));
    EXPECT_TRUE(At(words, QStringLiteral("4000.00"), 0.5 + 7.45 - 7 * 0.06, 0.5 + 3.56));
    EXPECT_TRUE(At(words, QStringLiteral("ACME"), 0.5 + 2.66, 0.5 + 0.78));
    // What "W-3c Additional Information" kept: the incorrect EIN, the
    // third-party sick pay tax of both sides, the decreases, the adjustment
    // and its date.
    EXPECT_TRUE(At(words, QStringLiteral("369999999"), 0.5 + 2.66, 0.5 + 3.06));
    EXPECT_TRUE(At(words, QStringLiteral("0002"), 0.5 + 5.06, 0.5 + 3.06));
    // The sick pay tax of 120 prints on the previous side and 0.00 on the corrected side; "0.00"
    // is 4 characters, so its left edge is 7.45 - 0.24 inches into the body.
    EXPECT_TRUE(At(words, QStringLiteral("120.00"), 0.5 + 5.2 - 6 * 0.06, 0.5 + 6.64));
    EXPECT_TRUE(At(words, QStringLiteral("0.00"), 0.5 + 7.45 - 4 * 0.06, 0.5 + 6.64));
    EXPECT_TRUE(At(words, QStringLiteral("WAGES"), 0.6, 0.5 + 8.12));
    EXPECT_TRUE(At(words, QStringLiteral("X"), 0.5 + 4.02, 0.5 + 8.35));
    EXPECT_TRUE(At(words, QStringLiteral("03/17/2014"), 0.5 + 5.36, 0.5 + 8.70));
}

TEST_F(W2cPrintImages, CancelInTheW3cInformationPrintsNothing)
{
    db::Table& returns = OpenW2c();
    AppendW2c(returns, {{"Summary", "True"}, {"PWages", "1000"}});
    Check(dialog->chSummary);
    runner.Then(QStringLiteral("fmW3COptions"), [](QDialog* shown) {
        auto* options = qobject_cast<TfmW3COptions*>(shown);
        options->txFormW3c().Edit();
        options->txFormW3c().FieldByName(QStringLiteral("IncorrectEIN")).SetAsString(QStringLiteral("369999999"));
        // Button2Click cancels after an edit of the incorrect EIN that is never posted.
        options->Button2Click();
        return options->result();
    });
    window->PrintGdiRun();
    // Nothing prints and the message stays empty; the stored options row keeps an empty
    // IncorrectEIN, so the cancelled edit is not saved.
    EXPECT_TRUE(files.isEmpty());
    EXPECT_EQ(dialog->lbMessage->text(), QString());
    db::Table stored(dm->ABSCYearDataBase, QStringLiteral("TW3C"));
    stored.Open();
    ASSERT_EQ(stored.RecordCount(), 1);
    EXPECT_EQ(stored.FieldByName(QStringLiteral("IncorrectEIN")).AsString(), QString());
}

TEST_F(W2cPrintImages, CorrectionsOfTwoYearsPrintNoW3c)
{
    db::Table& returns = OpenW2c();
    AppendW2c(returns, {{"Summary", "True"}, {"Year", "2012"}, {"PWages", "1000"}});
    AppendW2c(returns, {{"Summary", "True"}, {"Year", "2013"}, {"PWages", "2000"}});
    Check(dialog->chSummary);
    runner.Then(QStringLiteral("fmW3COptions"), [](QDialog* shown) { return EnterW3cInformation(shown); });
    ui::ScriptedPrompter prompter;
    // The prompt about multiple years is answered with OK, after which the run aborts with EAbort
    // before a page is begun.
    prompter.Answer(ui::Ok, QStringLiteral("File contains corrections for multiple reporting years"));
    EXPECT_THROW(window->PrintGdiRun(), rtl::EAbort);
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(files.isEmpty()) << "no page is begun";
    EXPECT_TRUE(documents.isEmpty());
    EXPECT_EQ(dialog->lbMessage->text(), QStringLiteral("Form W-3c has not been printed"));
    // Even after the abort the dialog is no longer busy and summary mode is switched off.
    EXPECT_FALSE(dialog->Busy);
    EXPECT_FALSE(W2c().W3cSummaryMode());
}

// Print Forms lists the reporting states before its dialog; the W-3c of one
// state counts only the W-2cs that name it and shows its state id.
TEST_F(W2cPrintImages, PrintFormsOffersTheReportingStatesOfTheW2cs)
{
    const QString letter = Main::ConfigLGD;
    const QString formsPrinter = Main::ReportPrinters[3];
    // The letter and the forms printer are globals; the guard puts them back however the test
    // ends.
    const auto restore = qScopeGuard([letter, formsPrinter] {
        Main::ConfigLGD = letter;
        Main::ReportPrinters[3] = formsPrinter;
    });
    Main::ConfigLGD = QStringLiteral("G");
    Main::ReportPrinters[3] = QString::fromLatin1(pdf::kPrinterName);  // the driver path's forms printer
    db::Table& returns = OpenW2c();
    AppendW2c(returns, {{"Summary", "True"}, {"PState1", "IL"}, {"CState1", "IL"}, {"PWages", "1000"},
                        {"CWages", "1500"}, {"PState1Wages", "1000"}, {"CState1Wages", "1500"}});
    AppendW2c(returns, {{"Summary", "True"}, {"CState2", "NY"}, {"PState2", "99"}, {"PWages", "2000"}});
    AppendW2c(returns, {{"Summary", "True"}, {"PState1", "WI"}, {"Void", "True"}});
    AppendW2c(returns, {{"Summary", "True"}, {"CState1", "NY"}});
    delete GDIDlg;
    // With no dialog left, Print Forms creates its own, which the runner scripts below.
    dialog = nullptr;
    QStringList offered;
    // The printer setup is accepted; the print dialog's script reads the offered states, prints
    // the W-3c and closes with Rejected.
    runner.Then(QStringLiteral("TTopMostPrinterSetupDialog"), [](QDialog*) { return int(QDialog::Accepted); });
    runner.Then(QStringLiteral("GDIDlg"), [&](QDialog* shown) {
        auto* gdi = static_cast<TGDIDlg*>(shown);
        QComboBox* states = W2c().W3COptions().coReportingStates;
        for (int i = 0; i < states->count(); ++i)
            offered << states->itemText(i);
        // The empty entry is selected when the dialog opens.
        EXPECT_EQ(states->currentIndex(), 0);
        Check(gdi->chSummary);
        gdi->bPrint->click();
        EXPECT_EQ(gdi->lbMessage->text(), QStringLiteral("W-3c complete"));
        return int(QDialog::Rejected);
    });
    runner.Then(QStringLiteral("fmW3COptions"),
                [](QDialog* shown) { return EnterW3cInformation(shown, QStringLiteral("IL")); });
    window->muMainFilePrintFormsClick();

    // The list starts with an empty entry, omits WI of the void row and names NY once though two
    // rows carry it; "99" from PState2 is offered like a state, and the list is not sorted, IL
    // coming before 99.
    EXPECT_EQ(offered, (QStringList{QString(), S("IL"), S("99"), S("NY")}));
    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("W3C-IL.pdf"));
    const std::vector<Word> words = PdfWords(files.front());
    EXPECT_TRUE(At(words, QStringLiteral("IL/IL-4455"), 0.6, 0.5 + 3.06));
    // Only the first row names IL, so the count is 1 and the totals are its 1000 and 1500.
    EXPECT_TRUE(At(words, QStringLiteral("1"), 0.6, 0.5 + 2.66));
    EXPECT_TRUE(At(words, QStringLiteral("1000.00"), 0.5 + 5.2 - 7 * 0.06, 0.5 + 3.56));
    EXPECT_TRUE(At(words, QStringLiteral("1500.00"), 0.5 + 7.45 - 7 * 0.06, 0.5 + 3.56));
}

}  // namespace
}  // namespace w2gdi_test
