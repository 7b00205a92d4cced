// The 1099-K window through the real data module: the filer type beside the
// filer's TIN and the PSE boxes it allows, a new return's defaults and what
// it carries from the last one, the checks of a post in their order, the
// months' total, the filer-type refusal of the commands that report, totals,
// Verify and the end of Kill This File.
#include "income/KFixture.h"

#include "common/AmountClicks.h"
#include "common/RecordingDesktop.h"
#include "common/TestSupport.h"
#include "forms/income/FmK.h"
#include "forms/income/KForms.h"
#include "framework/entry/BNoticeLetter.h"
#include "framework/entry/ReturnsTotals.h"
#include "framework/entry/ReturnsVerify.h"
#include "framework/entry/TxPanel.h"
#include "framework/importexport/IrstaxImport.h"
#include "framework/importexport/ReturnFiles.h"
#include "framework/importexport/RollForward.h"
#include "framework/importexport/TextImport.h"
#include "framework/importexport/uASCImportDialog.h"
#include "framework/importexport/uTwoPass.h"
#include "framework/entry/uBNotices.h"
#include "foundation/MainSettings.h"
#include "platform/db/Sql.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace kwindow_test {

using namespace k_test;

class KWindowTest : public KTest {
protected:
    void SetUp() override
    {
        KTest::SetUp();
        OpenWindow();
    }

    TTaxPanel& CheckSum() { return *window->Panel(S("pnCheckSum")); }
};

TEST_F(KWindowTest, EveryColumnTheDescriptionNamesIsInTheTable)
{
    const entry::FormDesc& desc = IncomeForms::KDesc();
    db::Table& returns = Returns();
    QStringList named = entry::BoundColumns(desc);
    named << entry::NamedColumns(*desc.efile);
    named << IrstaxImport::NamedColumns(IrstaxImport::WithAmounts(*desc.irstaxImport, *desc.efile));
    named << TextImport::NamedColumns(*desc.textImport);
    named << desc.rollForward->always << desc.rollForward->amounts << desc.returnFiles->exportOffered
          << desc.returnFiles->printAndMailColumns << desc.totalsColumns;
    for (const QString& column : named)
        EXPECT_NE(returns.FindField(column), nullptr) << column.toStdString();
    for (const QString& column : desc.returnFiles->backupColumns)
        EXPECT_NE(returns.FindField(column), nullptr) << column.toStdString();
    const entry::TextImportDesc& text = *desc.textImport;
    EXPECT_EQ(text.columns, 44);
    EXPECT_EQ(text.columns, text.firstBoxColumn + int(text.boxes.size()) + 1);
    EXPECT_EQ(window->windowTitle(), S("1099-K - ") + kClient);
    EXPECT_EQ(window->objectName(), S("qlK"));
    EXPECT_EQ(qlK, window.get());
}

// The filer's TIN says what kind of filer it is; the PSE boxes take a name
// and telephone only when the filer is not the PSE itself.
TEST_F(KWindowTest, FilerTypeBesideThePayersTinAndThePseBoxes)
{
    struct Case {
        bool pse, epf, tpp;
        const char* suffix;
        bool pseBoxes;
        const char* nameCaption;
        const char* phoneCaption;
        QColor color;
    };
    const QColor maroon(128, 0, 0);
    const Case cases[] = {
        {false, false, false, "", true, "PSE Name", "PSE Telephone", Qt::red},
        {true, false, false, " (PSE)", false, "PSE Name [ THE FILER IS THE PSE ]", "PSE Telephone [ FILER ]", maroon},
        {false, true, false, " (EPF)", true, "PSE Name", "PSE Telephone", Qt::red},
        {true, false, true, " (TPP)", false, "PSE Name [ THE FILER IS THE PSE ]", "PSE Telephone [ FILER ]", maroon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix);
        SetFiler(c.pse, c.epf, c.tpp);
        window->RefreshPayerPanel();
        EXPECT_EQ(window->lbPayerFederalId->text(), S("36-1234567") + S(c.suffix));
        for (const char* name : {"pnPSEName", "edPSEName", "pnPSEPhone", "edPSEPhone"})
            EXPECT_EQ(window->Control(S(name))->isEnabled(), c.pseBoxes) << name;
        EXPECT_EQ(window->Panel(S("pnPSEName"))->Caption(), S(c.nameCaption));
        EXPECT_EQ(window->Panel(S("pnPSEPhone"))->Caption(), S(c.phoneCaption));
        EXPECT_EQ(window->Panel(S("pnPSEName"))->FontColor(), c.color);
    }
}

// A new return starts as an EIN's with no transactions; the kinds of
// transactions and the merchant code of the last saved return come with the
// next one, never into the first return of an empty table.
TEST_F(KWindowTest, ANewReturnsDefaultsAndWhatItCarries)
{
    Returns().Insert();
    EXPECT_EQ(Returns().FieldByName(S("TINType")).AsString(), S("EIN"));
    for (const char* flag : {"TypePC", "TypeTP", "SecondTINNotice", "Void", "CorrectedG", "CorrectedC"})
        EXPECT_FALSE(Returns().FieldByName(QLatin1String(flag)).AsBoolean()) << flag;
    EXPECT_EQ(Returns().FieldByName(S("NumTrx")).AsInteger(), 0);
    EXPECT_FALSE(Returns().FieldByName(S("NumTrx")).IsNull());
    for (const char* box : {"Gross", "CardNotPresent", "Federal", "Jan", "Dec", "State1Tax", "State2Tax"})
        EXPECT_EQ(Returns().FieldByName(QLatin1String(box)).AsCurrency(), Currency()) << box;
    EXPECT_EQ(Returns().FieldByName(S("MCC")).AsString(), QString());
    Set(Good());
    Set({{"TINType", S("SSN")}, {"TypeTP", true}, {"MCC", S("5411")}});
    ASSERT_TRUE(TryPost());

    Returns().Insert();
    EXPECT_EQ(Returns().FieldByName(S("TINType")).AsString(), S("SSN"));
    EXPECT_TRUE(Returns().FieldByName(S("TypeTP")).AsBoolean());
    EXPECT_FALSE(Returns().FieldByName(S("TypePC")).AsBoolean());
    EXPECT_EQ(Returns().FieldByName(S("MCC")).AsString(), S("5411"));
    Returns().Cancel();

    // The table emptied: the remembered values stay with the window, not with a new first return.
    EmptyTable();
    Returns().Insert();
    EXPECT_FALSE(Returns().FieldByName(S("TypeTP")).AsBoolean());
    EXPECT_EQ(Returns().FieldByName(S("MCC")).AsString(), QString());
    Returns().Cancel();

    // A window opened on returns remembers its last one.
    AddReturn({{"TIN", S("111111111")}, {"Name1", S("LAST")}, {"TypePC", true}, {"MCC", S("42")}});
    window.reset(new TqlK);
    Returns().Insert();
    EXPECT_TRUE(Returns().FieldByName(S("TypePC")).AsBoolean());
    EXPECT_EQ(Returns().FieldByName(S("MCC")).AsString(), S("42"));
    Returns().Cancel();
}

// Box 3 of a new return shows 0 transactions, which the operator did not
// type: however the box is reached, the count typed replaces it (not "01450").
TEST_F(KWindowTest, EveryWayIntoBox3OfANewReturnReplacesTheZeroItShows)
{
    AddReturn({{"TIN", S("111111111")}, {"Name1", S("LAST")}});
    window.reset(new TqlK);
    window->show();
    QApplication::setActiveWindow(window.get());
    QApplication::processEvents();
    auto* count = dynamic_cast<ui::DBEdit*>(window->Control(S("edNumTrx")));
    ASSERT_NE(count, nullptr);
    const auto newReturn = [this, count]() -> QWidget* {
        window->RunMenu(S("muMainFile"));
        window->MenuAction(S("muMainFileNew"))->trigger();
        EXPECT_EQ(Returns().State(), db::dsInsert);
        EXPECT_EQ(count->text(), S("0"));
        return testsupport::FocusBefore(count);
    };
    testsupport::ExpectEveryWayReplacesAPlaceholder(
        newReturn, count, window->Panel(S("pnBox3")), S("1450"),
        [this] { EXPECT_EQ(Returns().FieldByName(S("NumTrx")).AsInteger(), 1450); },
        [this] { Returns().Cancel(); });
}

// The template's checks of a post, in their order; the months never refuse one.
TEST_F(KWindowTest, ChecksBeforeAPostComeInTheirOrder)
{
    struct Case {
        const char* what;
        Values changes;
        const char* message;  // empty: posted
    };
    const Case cases[] = {
        {"a good return", {}, ""},
        {"months that miss box 1a", {{"Gross", Money("100")}, {"Jan", Money("1")}}, ""},
        {"no TIN with EIN, and no name either", {{"TIN", S("")}, {"Name1", S("")}},
         "If the taxpayer id is not available, select a TIN Type of N/A."},
        {"a TIN with N/A, and no street either", {{"TINType", S("N/A")}, {"Street", S("")}},
         "A TIN Type of SSN or EIN is required when the taxpayer id is known."},
        {"no name, and no street", {{"Name1", S(" ")}, {"Street", S("")}}, "Field \"Name Line 1\" requires input."},
        {"no street, and no state", {{"Street", S("")}, {"State", S("")}}, "Field \"Street Address\" requires input."},
        {"no state", {{"State", S("")}}, "Field \"State\" requires input."},
        {"a foreign address without a state", {{"Foreign", true}, {"State", S("")}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Returns().Insert();
        Set(Good());
        Set(c.changes);
        if (*c.message)
            prompter.Answer(ui::Ok, S(c.message));
        EXPECT_EQ(TryPost(), !*c.message);
        if (*c.message) {
            EXPECT_EQ(Returns().State(), db::dsInsert);
            Returns().Cancel();
        }
    }
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(KWindowTest, PaymentCardAndThirdPartyNetworkExcludeEachOtherWhileEditing)
{
    AddReturn(Good());
    Returns().Refresh();
    Returns().First();
    auto* card = qobject_cast<QCheckBox*>(window->Control(S("chPC")));
    auto* network = qobject_cast<QCheckBox*>(window->Control(S("chTP")));
    ASSERT_NE(card, nullptr);
    ASSERT_NE(network, nullptr);
    Returns().Edit();
    card->click();
    EXPECT_TRUE(Returns().FieldByName(S("TypePC")).AsBoolean());
    network->click();
    EXPECT_TRUE(Returns().FieldByName(S("TypeTP")).AsBoolean());
    EXPECT_FALSE(Returns().FieldByName(S("TypePC")).AsBoolean());
    network->click();
    EXPECT_FALSE(Returns().FieldByName(S("TypeTP")).AsBoolean());
    EXPECT_FALSE(Returns().FieldByName(S("TypePC")).AsBoolean());
    Returns().Cancel();
}

// The months' total beside December: black while it matches box 1a within
// half a cent, red otherwise; an empty table shows none, also while its first
// return is typed in.
TEST_F(KWindowTest, MonthsTotalAgainstBox1a)
{
    EXPECT_EQ(CheckSum().Caption(), S("0.00"));
    Returns().Insert();
    Set(Good());
    Set({{"Gross", Money("100")}, {"Jan", Money("60")}});
    EXPECT_EQ(CheckSum().Caption(), S("0.00"));
    EXPECT_EQ(CheckSum().FontColor(), QColor(Qt::black));
    ASSERT_TRUE(TryPost());
    EXPECT_EQ(CheckSum().Caption(), S("$60.00"));
    EXPECT_EQ(CheckSum().FontColor(), QColor(Qt::red));
    EXPECT_EQ(Returns().FieldByName(S("CheckSum")).AsCurrency(), Currency::FromDollars(60));

    Returns().Edit();
    Set({{"Dec", Money("1039.995")}, {"Gross", Money("1100")}});
    EXPECT_EQ(CheckSum().Caption(), S("$1,100.00"));
    EXPECT_EQ(CheckSum().FontColor(), QColor(Qt::black));
    Set({{"Dec", Money("1039.99")}});
    EXPECT_EQ(CheckSum().FontColor(), QColor(Qt::red));
    Returns().Cancel();

    // Kill This File ends with a return begun and dropped: the total shows none again.
    prompter.Answer(ui::Yes, S("")).Answer(ui::Ok, S(""));
    window->muMainToolsKillThisFileClick();
    EXPECT_EQ(Returns().RecordCount(), 0);
    EXPECT_EQ(Returns().State(), db::dsBrowse);
    EXPECT_EQ(CheckSum().Caption(), S("0.00"));
    EXPECT_EQ(CheckSum().FontColor(), QColor(Qt::black));
}

// The PSE a return shows: none for a PSE filer, else the client's default
// unless the return names its own.
TEST_F(KWindowTest, ThePseTheReturnShows)
{
    AddReturn({{"TIN", S("111111111")}, {"PSEName", S("OWN PSE")}, {"PSEPhone", S("111-222-3333")}});
    AddReturn({{"TIN", S("222222222")}});
    const auto shown = [this] {
        std::vector<QStringList> rows;
        Returns().Refresh();
        for (Returns().First(); !Returns().Eof(); Returns().Next())
            rows.push_back({Returns().FieldByName(S("PSENameToUse")).AsString(),
                            Returns().FieldByName(S("PSEPhoneToUse")).AsString()});
        return rows;
    };
    EXPECT_EQ(shown(), std::vector<QStringList>({{"", ""}, {"", ""}}));
    SetFiler(false, true, false, S(" DEFAULT PSE "), S("312-555-0100"));
    EXPECT_EQ(shown(), std::vector<QStringList>({{"OWN PSE", "111-222-3333"}, {"DEFAULT PSE", "312-555-0100"}}));
}

// Without a filer type nothing is printed, filed or reported.
TEST_F(KWindowTest, WithoutAFilerTypeTheReportingCommandsStop)
{
    AddReturn(Good());
    Returns().Refresh();
    SetFiler(false, false, false);
    const QString refusal = S("You must identify the Filer as either a PSE, EPF, or TPP.\r\n\r\nSee Edit Filer \"") +
                            kClient + S("\" on the 'File' menu.");
    Main::ConfigLGD = S("G");
    window->SelectedCounter = 1;
    for (const char* command : {"muMainFilePrintForms", "muMainFileMagMedia", "muMainFilePrintControl",
                                "muMainFilePrintandMail"}) {
        SCOPED_TRACE(command);
        prompter.Answer(ui::Ok, refusal);
        try {
            window->RunMenu(S(command));
        } catch (const rtl::EAbort&) {
        }
        EXPECT_TRUE(prompter.AllAnswered());
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown.back().text, refusal);
        prompter.shown.clear();
    }
    EXPECT_EQ(window->SelectedCounter, 0);
    EXPECT_TRUE(runner.AllRun());
}

// The window's totals: the money boxes and the number of transactions; the
// 1096 reports box 1a and box 4.
TEST_F(KWindowTest, TotalsAndThe1096Figures)
{
    AddReturn({{"TIN", S("123456789")}, {"Gross", Money("1000")}, {"Federal", Money("24")}, {"Jan", Money("1000")},
               {"NumTrx", 12}, {"CardNotPresent", Money("3")}});
    AddReturn({{"TIN", S("000000001")}, {"Gross", Money("500.5")}, {"NumTrx", 30}, {"Summary", false}});
    AddReturn({{"TIN", S("111111111")}, {"Gross", Money("99999")}, {"NumTrx", 1000}, {"Void", true}});
    Returns().Refresh();
    window->SummaryTotalsBusy = true;
    window->muMainFileTotalsClick();
    EXPECT_EQ(window->ReturnCount, 1);
    EXPECT_EQ(window->TotalAmountReported, Currency::FromDollars(1000));
    EXPECT_EQ(window->FederalWithheldTotal, Currency::FromDollars(24));

    const ReturnsTotals::Result all =
        ReturnsTotals::Compute(Returns(), ReturnsTotals::ColumnsOf(window->Desc()), false);
    EXPECT_EQ(all.returnCount, 2);
    EXPECT_EQ(all.tinHash, 123456790);
    EXPECT_EQ(all.totalReported, *Currency::Parse(S("1500.5")));
    const QStringList summed = ReturnsTotals::ColumnsOf(window->Desc()).summed;
    EXPECT_EQ(all.totals[size_t(summed.indexOf(S("NumTrx")))], Currency::FromDollars(42));

    // Shown in the boxes: the count as the whole number it is.
    ReturnsTotals::ScratchRow shown(Returns(), ReturnsTotals::ColumnsOf(window->Desc()), all);
    EXPECT_EQ(shown.Table().FieldByName(S("NumTrx")).AsInteger(), 42);
    EXPECT_EQ(shown.Table().FieldByName(S("Gross")).AsCurrency(), *Currency::Parse(S("1500.5")));
    prompter.Answer(ui::Ok, S("Total forms tallied = 2\r\rHash of TIN: 123456790"))
        .Answer(ui::No, S("Would you like a screen print of these totals?"));
    window->muMainFileTotalsClick();
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(Returns().RecordCount(), 3);
}

// Verify: the combined filing state, the account, the months against box 1a,
// then a negative amount of any box.
TEST_F(KWindowTest, VerifyLinesOfAReturn)
{
    const entry::FormDesc& desc = IncomeForms::KDesc();
    AddReturn({{"TIN", S("123456789")}, {"Name1", S("A")}, {"Street", S("1 MAIN ST")}, {"City", S("X")},
               {"State", S("IL")}, {"Zip", S("60601")}, {"Gross", Money("1000")}, {"Jan", Money("999.99")},
               {"Dec", Money("-1")}, {"State2Tax", Money("-2")}});
    AddReturn({{"TIN", S("123456789")}, {"Name1", S("B")}, {"Street", S("1 MAIN ST")}, {"City", S("X")},
               {"State", S("IL")}, {"Zip", S("60601")}, {"Account", S("A-1")}, {"CFSP", S("CA")},
               {"Gross", Money("1000")}, {"Jun", Money("400")}, {"Jul", Money("600.004")}});
    Returns().Refresh();
    Returns().First();
    EXPECT_EQ(ReturnsVerify::ReturnLines(Returns(), false, true, desc.boxLimits, desc.verify),
              QStringList({"ID # 1: A Combined Federal State Code (CFSP) may be required",
                           "ID # 1: IRS may require an account number (see the 'Tools' menu)",
                           "ID # 1: Out of balance", "ID # 1: Field \"Dec\" must not be negative",
                           "ID # 1: Field \"State2Tax\" must not be negative"}));
    Returns().Next();
    EXPECT_TRUE(ReturnsVerify::ReturnLines(Returns(), false, true, desc.boxLimits, desc.verify).isEmpty());
}

// The Locate grid names the payee; the B-Notices pane's second letter is
// refused for a payee without a TIN, in the 1099-K's own noun.
TEST_F(KWindowTest, LocateColumnsAndTheSecondBNoticeOfAPayee)
{
    QStringList titles;
    for (const entry::Column& column : IncomeForms::KDesc().frameData.locate)
        titles << column.title;
    EXPECT_EQ(titles, QStringList({"Payee's Name", "Taxpayer ID", "ID #", "Account", "Zip", "Ext", "Void", "Efile",
                                   "1096", "Printed"}));

    ASSERT_NE(window->pnBNotices, nullptr);
    EXPECT_EQ(window->pnBNotices->Caption(), S("B-Notices"));
    AddReturn({{"TINType", S("N/A")}, {"Name1", S("CORNER STORE")}});
    Returns().Refresh();
    Returns().First();
    int letters = 0;
    BNoticeLetter::PrintLetter = [&letters](TTaxChild&) { ++letters; };
    runner.Then(S("fmBNotice"), [](QDialog* d) {
        auto* dialog = static_cast<TfmBNotice*>(d);
        dialog->bPrint->click();
        dialog->OKBtn->click();
        return dialog->result();
    });
    prompter.Answer(ui::Ok, S("A Taxpayer ID has not been specified for this payee."));
    window->pnBNoticesClick();
    BNoticeLetter::PrintLetter = nullptr;
    EXPECT_EQ(letters, 0);
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(runner.AllRun());
}

// A double click on box 2 or its edit opens the IRS list of merchant category codes.
TEST_F(KWindowTest, MerchantCodesOpenFromBox2)
{
    testsupport::RecordingDesktop desktop;
    MainServices::InstallDesktop(&desktop);
    for (const char* control : {"edMCC", "pnBox2"})
        QTest::mouseDClick(window->Control(S(control)), Qt::LeftButton, {}, QPoint(4, 4));
    MainServices::InstallDesktop(nullptr);
    EXPECT_EQ(desktop.opened, QStringList(2, S("https://www.irs.gov/pub/irs-irbs/irb04-31.pdf")));
    EXPECT_EQ(window->Panel(S("pnBox2"))->toolTip(),
              S("Merchant Category Codes are defined in IRS Rev. Proc. 2004-43|Double-click to display IRS Rev. "
                "Proc. 2004-43"));
}

TEST_F(KWindowTest, PictureOfTheWindow)
{
    // For the eye: the window with one return, as the operator sees it.
    AddReturn({{"TIN", S("361234567")}, {"Name1", S("CORNER STORE LLC")}, {"Street", S("12 MAIN STREET")},
               {"City", S("SPRINGFIELD")}, {"State", S("IL")}, {"Zip", S("62701")}, {"TypePC", true},
               {"MCC", S("5411")}, {"NumTrx", 1234}, {"Gross", Money("12000")}, {"CardNotPresent", Money("1500")},
               {"Federal", Money("240")}, {"Jan", Money("1000")}, {"Feb", Money("1000")}, {"Mar", Money("1000")},
               {"Apr", Money("1000")}, {"May", Money("1000")}, {"Jun", Money("1000")}, {"Jul", Money("1000")},
               {"Aug", Money("1000")}, {"Sep", Money("1000")}, {"Oct", Money("1000")}, {"Nov", Money("1000")},
               {"Dec", Money("999")}, {"State1", S("IL")}, {"State1Tax", Money("50")}});
    SetFiler(false, true, false, S("CARD PROCESSOR INC"), S("800-555-0100"));
    Returns().Refresh();
    Returns().First();
    window->RefreshPayerPanel();
    window->memoClientInformation->setPlainText(QStringLiteral("\nACME WIDGETS INC\n1 FACTORY ROAD\nPEORIA IL 61602"));
    window->show();
    QApplication::processEvents();
    EXPECT_TRUE(window->grab().save(QStringLiteral("/tmp/income-1099-K.png")));
}

}  // namespace kwindow_test
