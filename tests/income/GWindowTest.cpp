// The 1099-G window through the real data module: its own rules (the tax
// year of a box 2 refund, the "For filer's use" text of the print-and-mail
// file), its description against its table, the defaults and checks of a
// return, its totals and verify lines, and its files: the IRSTAX file it
// writes and reads back, its text import, its roll forward, its backup, its
// print-and-mail file and its control report.
#include "income/GWindowFixture.h"

namespace gwindow_test {

// ---- the rules alone -------------------------------------------------------------------------

TEST(GRecordRules, FilersUseIsWrittenAsInterestBelowAThousand)
{
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"12.5", "INTEREST 12.50"}, {"999.99", "INTEREST 999.99"}, {"0.5", "INTEREST .50"},
        {"1000", ""},               {"1234.56", ""},               {"0", ""},
        {"-5", ""}};
    for (const auto& [amount, text] : cases)
        EXPECT_EQ(GRecordRules::PMailBlankBox(*Currency::Parse(S(amount))), S(text)) << amount;
}

// The text import takes the years 2003 to 2013, 0 and a blank; the window's
// own box takes only 2004 to 2013, as the paper form's years run.
TEST(GRecordRules, RefundYearsOfTheImportAndOfTheBox)
{
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"", ""},
        {"0", ""},
        {"2003", ""},
        {"2013", ""},
        {" 2008 ", ""},
        {"2014", "Tax year 2014 is out of range 2003 - 2013"},
        {"2002", "Tax year 2002 is out of range 2003 - 2013"},
        {"13", "Tax year 13 is out of range 2003 - 2013"},
        {"20X3", "Cannot validate tax year: 20X3"},
    };
    for (const auto& [item, complaint] : cases)
        EXPECT_EQ(GRecordRules::RefundYearComplaint(S(item)), S(complaint)) << item;

    const entry::Entry* box3 = entry::FindEntry(IncomeForms::GDesc(), S("edBox3"));
    ASSERT_NE(box3, nullptr);
    const ui::PictureMask mask(box3->picture);
    ASSERT_TRUE(mask.IsSyntaxValid());
    for (const char* year : {"2004", "2009", "2010", "2013"})
        EXPECT_TRUE(mask.Accepts(S(year))) << year;
    for (const char* year : {"2003", "2014", "1999", "2020", "13"})
        EXPECT_FALSE(mask.Accepts(S(year))) << year;
    EXPECT_EQ(box3->hint, S("Valid range: 2003 through 2013~(if applicable)|"));
}

TEST_F(GWindowTest, EveryColumnTheDescriptionNamesIsInTheTable)
{
    const entry::FormDesc& desc = IncomeForms::GDesc();
    db::Table& returns = Returns();
    QStringList named = entry::BoundColumns(desc);
    named << entry::NamedColumns(*desc.efile);
    named << IrstaxImport::NamedColumns(IrstaxImport::WithAmounts(*desc.irstaxImport, *desc.efile));
    named << TextImport::NamedColumns(*desc.textImport);
    named << desc.rollForward->amounts << desc.returnFiles->exportOffered << desc.returnFiles->printAndMailColumns;
    for (const QString& column : named)
        EXPECT_NE(returns.FindField(column), nullptr) << column.toStdString();
    for (const QString& column : desc.returnFiles->backupColumns)
        EXPECT_NE(returns.FindField(column), nullptr) << column.toStdString();
    const entry::TextImportDesc& text = *desc.textImport;
    EXPECT_EQ(text.columns, 31);
    EXPECT_EQ(text.columns, text.firstBoxColumn + int(text.boxes.size()) + 1);
    EXPECT_EQ(window->FormRow(), 10);
    EXPECT_EQ(window->TypeOfReturn, S("F"));
}

// The frame as the form has it: Verify without its short-cut, the hint of
// box 3, the payer's state ids trimmed, the filer's-use box naming its help
// while it has the focus and box 8 lit while its check box has it.
TEST_F(GWindowTest, FrameOfTheForm)
{
    bool found = false;
    for (const entry::MenuItem& item : IncomeForms::GDesc().menus)
        if (item.name == QLatin1String("muMainToolsVerify")) {
            found = true;
            EXPECT_TRUE(item.shortcut.isEmpty());
        } else if (item.name == QLatin1String("muMainFilePrintControl")) {
            EXPECT_EQ(item.shortcut, S("Ctrl+P"));
        }
    EXPECT_TRUE(found);
    // The tab runs through the recipient, then the boxes in their numbers'
    // order, the filer's box, and the two state lines.
    const QStringList columns = entry::BoundColumns(IncomeForms::GDesc());
    EXPECT_EQ(columns.mid(columns.indexOf(S("Box1"))),
              QStringList({"Box1", "Box2", "Box3", "Box4", "Box5", "Box6", "Box7", "Box8", "Box9", "BlankBox", "State1",
                           "PayerState1Number", "State1Tax", "State2", "PayerState2Number", "State2Tax"}));
    EXPECT_EQ(columns.indexOf(S("Email")), columns.indexOf(S("Box1")) - 1);
    EXPECT_FALSE(columns.contains(S("SecondTINNotice")));
    EXPECT_EQ(window->Control(S("edBox3"))->toolTip(), S("Valid range: 2003 through 2013~(if applicable)|"));

    dm_test::AppendRow(dm->Csid, {{"ClientID", kClient}, {"State", S("IL")}, {"StateID", S("  IL-77  ")}});
    AddReturn(Good());
    AddReturn({{"TIN", S("987654321")}, {"Name1", S("MARY")}, {"State1", S("IL")}, {"State2", S("WI")}});
    Returns().Refresh();
    Returns().Last();
    EXPECT_EQ(Returns().FieldByName(S("PayerState1Number")).AsString(), S("IL-77"));
    EXPECT_EQ(Returns().FieldByName(S("PayerState2Number")).AsString(), S(""));

    window->show();
    QApplication::setActiveWindow(window.get());
    QApplication::processEvents();
    TTaxPanel* filersUse = window->Panel(S("pnForFilerUse"));
    ASSERT_NE(filersUse, nullptr);
    EXPECT_EQ(filersUse->Caption(), S("For filer's use"));
    window->Control(S("edBlankBox"))->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(filersUse->Caption(), S("For filer's use (F1 for Help)"));
    TTaxPanel* box8 = window->Panel(S("pnBox8"));
    window->Control(S("chBox8"))->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(filersUse->Caption(), S("For filer's use"));
    EXPECT_EQ(box8->Color(), Drawing::BtnFace());
    window->Control(S("edTIN"))->setFocus();
    QApplication::processEvents();
    EXPECT_NE(box8->Color(), Drawing::BtnFace());
}

// The payer's block is set at 10 points for three or four lines, at the
// form's own 8 for five; the Locate grid names the CF/SF state; the payer's
// state ids open the client editor on their page.
TEST_F(GWindowTest, PayerBlockLocateGridAndStateIdClicks)
{
    SetClient("City", S("CHICAGO"));
    window->RefreshPayerPanel();
    EXPECT_EQ(window->memoClientInformation->toPlainText().count(QLatin1Char('\n')), 2);
    EXPECT_EQ(window->memoClientInformation->font().pointSize(), 10);
    SetClient("Name2", S("PAYMENTS DIVISION"));
    SetClient("Street1", S("33 S STATE ST"));
    SetClient("Street2", S("ROOM 300"));
    window->RefreshPayerPanel();
    EXPECT_EQ(window->memoClientInformation->toPlainText().count(QLatin1Char('\n')), 4);
    EXPECT_EQ(window->memoClientInformation->font().pointSize(), 8);
    EXPECT_EQ(window->lbTelephone->font().pointSize(), 8);

    QStringList titles;
    for (const entry::Column& column : IncomeForms::GDesc().frameData.locate)
        titles << column.title;
    EXPECT_EQ(titles, QStringList({"Recipient's Name", "Taxpayer ID", "ID #", "Account", "Zip", "Ext", "CFSP", "Void",
                                   "Efile", "1096", "Printed"}));
    int stateIdPages = 0;
    for (const entry::ClientClick& click : IncomeForms::GDesc().clientClicks)
        if (click.control.startsWith(QLatin1String("rzPayerState")) && click.page == entry::ClientPage::StateID)
            ++stateIdPages;
    EXPECT_EQ(stateIdPages, 2);
}

// Typed into the window's box 3, a year outside 2004 to 2013 does not go in
// whole; the same years come in through the text import (below).
TEST_F(GWindowTest, Box3TakesOnlyTheYearsOfItsPicture)
{
    AddReturn(Good());
    Returns().Refresh();
    Returns().First();
    window->show();
    QApplication::processEvents();
    auto* box3 = qobject_cast<QLineEdit*>(window->Control(S("edBox3")));
    ASSERT_NE(box3, nullptr);
    // The century is the picture's own: the operator types the year's last two digits,
    // or the whole year, typing over the century as it is filled in.
    for (const auto& [typed, shown] : {std::pair("13", "2013"), std::pair("04", "2004"), std::pair("10", "2010"),
                                       std::pair("03", "200"), std::pair("14", "201"), std::pair("2013", "2013"),
                                       std::pair("2003", "200")}) {
        SCOPED_TRACE(typed);
        box3->setFocus();
        box3->selectAll();
        QTest::keyClick(box3, Qt::Key_Delete);
        QTest::keyClicks(box3, S(typed));
        EXPECT_EQ(box3->text(), S(shown));
    }
    if (Returns().State() != db::dsBrowse)
        Returns().Cancel();
}

// The boxes lie inside the window and on no other box or frame control.
TEST_F(GWindowTest, BoxesFitTheWindowWithoutOverlapping)
{
    EXPECT_EQ(income_test::MisplacedBoxes(IncomeForms::GDesc()), QStringList());
}

TEST_F(GWindowTest, PictureOfTheWindow)
{
    // For the eye: the window with one return, as the operator sees it.
    AddReturn({{"TIN", S("123456789")}, {"Name1", S("JOHN Q PUBLIC")}, {"Street", S("12 MAIN STREET")},
               {"City", S("SPRINGFIELD")}, {"State", S("IL")}, {"Zip", S("62701")}, {"Account", S("UI-2014-1")},
               {"CFSP", S("IL")}, {"Box1", Money("4250")}, {"Box2", Money("310.55")}, {"Box3", S("2013")},
               {"Box4", Money("425")}, {"Box8", true}, {"BlankBox", Money("12.5")}, {"State1", S("IL")},
               {"State1Tax", Money("125.75")}});
    Returns().Refresh();
    Returns().First();
    window->memoClientInformation->setPlainText(QStringLiteral("\nILLINOIS DEPT OF EMPLOYMENT\n33 S STATE ST\nCHICAGO IL 60603"));
    window->lbPayerFederalId->setText(QStringLiteral("36-1234567"));
    window->show();
    QApplication::processEvents();
    EXPECT_TRUE(window->grab().save(QStringLiteral("/tmp/income-1099-G.png")));
}

TEST_F(GWindowTest, ANewReturnStartsWithItsDefaultsAndShowsItsFilersUseText)
{
    Returns().Insert();
    for (const char* flag : {"Box8", "CorrectedG", "CorrectedC", "Void", "Printed", "Foreign"})
        EXPECT_FALSE(Returns().FieldByName(QLatin1String(flag)).AsBoolean()) << flag;
    EXPECT_TRUE(Returns().FieldByName(S("Summary")).AsBoolean());
    EXPECT_TRUE(Returns().FieldByName(S("Mag")).AsBoolean());
    EXPECT_EQ(Returns().FieldByName(S("TINType")).AsString(), S("SSN"));
    for (const char* box : {"Box1", "Box2", "Box4", "Box5", "Box6", "Box7", "Box9", "BlankBox", "State1Tax", "State2Tax"}) {
        EXPECT_FALSE(Returns().FieldByName(QLatin1String(box)).IsNull()) << box;
        EXPECT_EQ(Returns().FieldByName(QLatin1String(box)).AsCurrency(), Currency()) << box;
    }
    for (const char* text : {"Box3", "CFSP", "State1", "State2", "PMailBlankBox"})
        EXPECT_TRUE(Returns().FieldByName(QLatin1String(text)).AsString().isEmpty()) << text;
    Set(Good());
    Set({{"BlankBox", Money("12.5")}});
    EXPECT_EQ(Returns().FieldByName(S("PMailBlankBox")).AsString(), S("INTEREST 12.50"));
    ASSERT_TRUE(TryPost());
    Returns().Refresh();
    Returns().First();
    EXPECT_EQ(Returns().FieldByName(S("PMailBlankBox")).AsString(), S("INTEREST 12.50"));
}

TEST_F(GWindowTest, ChecksBeforeAPostComeInTheirOrder)
{
    ExpectPostCases({
        {"a good return", {}, "", ""},
        {"no TIN with SSN, no name and a box 2 without its year",
         {{"TIN", S("")}, {"Name1", S("")}, {"Box2", Money("150")}},
         "If the taxpayer id is not available, select a TIN Type of N/A.", "edTIN"},
        {"a TIN with N/A, and no street either", {{"TINType", S("N/A")}, {"Street", S("")}},
         "A TIN Type of SSN or EIN is required when the taxpayer id is known.", ""},
        {"no name, and a box 2 without its year", {{"Name1", S(" ")}, {"Box2", Money("150")}},
         "Field \"Name Line 1\" requires input.", "edName1"},
        {"no state, and a box 2 without its year", {{"State", S("")}, {"Box2", Money("150")}},
         "Field \"State\" requires input.", "coState"},
        {"a box 2 without its year", {{"Box2", Money("150")}}, "Enter the tax year for the amount in box 2.",
         "edBox3"},
        {"a box 2 with its year", {{"Box2", Money("150")}, {"Box3", S("2013")}}, "", ""},
        {"a negative box 2 needs no year", {{"Box2", Money("-1")}}, "", ""},
        {"a foreign address without a state", {{"Foreign", true}, {"State", S("")}}, "", ""},
    });

    // A corrections client's return needs its kind of correction first, then
    // neither name nor street, but still the year of box 2.
    SetClient("CorrectedReturns", true);
    Returns().Insert();
    Set(Good());
    Set({{"Name1", S("")}, {"Street", S("")}, {"Box2", Money("5")}});
    prompter.Answer(ui::Ok, S("You must specify either a type \"G\" or type \"C\" correction."));
    EXPECT_FALSE(TryPost());
    Set({{"CorrectedG", true}});
    prompter.Answer(ui::Ok, S("Enter the tax year for the amount in box 2."));
    EXPECT_FALSE(TryPost());
    Set({{"Box3", S("2010")}});
    EXPECT_TRUE(TryPost());
    EXPECT_TRUE(prompter.AllAnswered());
    SetClient("CorrectedReturns", false);
}

// ---- totals and verify ---------------------------------------------------------------------------

class GReturnsTest : public GWindowTest {
protected:
    void Seed()
    {
        AddReturn({{"TIN", S("123456789")}, {"Name1", S("John \"Jack\" Smith")}, {"Street", S("1 Main St")},
                   {"City", S("Chicago")}, {"State", S("IL")}, {"Zip", S("60601")}, {"Account", S("G-1")},
                   {"CFSP", S("IL")}, {"Box1", Money("1500.25")}, {"Box2", Money("310")}, {"Box3", S("2013")},
                   {"Box4", Money("150.03")}, {"Box5", Money("20")}, {"Box6", Money("6")}, {"Box7", Money("7")},
                   {"Box8", true}, {"Box9", Money("9")}, {"BlankBox", Money("12.5")}, {"State1", S("IL")},
                   {"State1Tax", Money("30")}, {"State2", S("WI")}, {"RGuid", S("0123456789ABCDEF0123456789ABCDEF")},
                   {"BulkTinId", 42}, {"W9Date", QDate(2014, 2, 3)}, {"Email", S("john@example.com")},
                   {"B1Date", rtl::ZeroDate()}, {"B2Date", rtl::ZeroDate()}});
        AddReturn({{"TIN", S("98765432A")}, {"Name1", S("MARY JONES")}, {"Street", S("22 LAKE RD")},
                   {"Street2", S("SUITE 4")}, {"State", S("NY")}, {"Box1", Money("99.99")}, {"Box2", Money("1")},
                   {"Box4", Money("-2")}, {"Summary", false}, {"CorrectedG", true}, {"RGuid", S("FEDCBA98")},
                   {"BulkTinId", 7}, {"B1Date", rtl::ZeroDate()}, {"B2Date", rtl::ZeroDate()}});
        AddReturn({{"TIN", S("111111111")}, {"Name1", S("VOIDED")}, {"Void", true}, {"Box1", Money("1000000")},
                   {"Box4", Money("1000")}, {"BlankBox", Money("3")}, {"B1Date", rtl::ZeroDate()},
                   {"B2Date", rtl::ZeroDate()}});
        Returns().Refresh();
        Returns().First();
    }
};

// The void return adds nothing; the 1096 counts the returns marked for it,
// reports box 4 as tax withheld and no amount; a TIN with a letter hashes as 0.
TEST_F(GReturnsTest, TotalsLeaveOutTheVoidReturn)
{
    Seed();
    window->SummaryTotalsBusy = true;
    window->muMainFileTotalsClick();
    EXPECT_EQ(window->ReturnCount, 1);
    EXPECT_EQ(window->TotalAmountReported, Currency());
    EXPECT_EQ(window->FederalWithheldTotal, *Currency::Parse(S("150.03")));
    window->SummaryTotalsBusy = false;

    const QStringList summed = ReturnsTotals::ColumnsOf(window->Desc()).summed;
    for (const char* box : {"Box1", "Box2", "Box4", "Box5", "Box6", "Box7", "Box9", "BlankBox", "State1Tax", "State2Tax"})
        EXPECT_TRUE(summed.contains(QLatin1String(box))) << box;
    EXPECT_EQ(summed.size(), 10);
    prompter.Answer(ui::Ok, S("Total forms tallied = 2\r\rHash of TIN: 123456789"))
        .Answer(ui::No, S("Would you like a screen print of these totals?"));
    window->muMainFileTotalsClick();
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(Returns().RecordCount(), 3);
}

// Verify's lines of a 1099-G return: the combined filing state, the
// negative boxes, the tax year of box 2, then the account.
TEST_F(GReturnsTest, VerifyLinesOfAReturn)
{
    const entry::FormDesc& desc = IncomeForms::GDesc();
    Seed();
    EXPECT_TRUE(ReturnsVerify::ReturnLines(Returns(), false, true, desc.boxLimits, desc.verify).isEmpty());
    Returns().Next();
    EXPECT_EQ(ReturnsVerify::ReturnLines(Returns(), true, true, desc.boxLimits, desc.verify),
              QStringList({"ID # 2: Taxpayer ID (TIN) \"98765432A\" is not valid", "ID # 2: City required",
                           "ID # 2: Zip code required",
                           "ID # 2: A Combined Federal State Code (CFSP) may be required",
                           "ID # 2: Field \"Box4\" must not be negative", "ID # 2: Tax year is required",
                           "ID # 2: IRS may require an account number (see the 'Tools' menu)"}));
    // A zero box 2 asks for no year.
    Returns().Edit();
    Returns().FieldByName(S("Box2")).SetAsCurrency(Currency());
    Returns().Post();
    EXPECT_FALSE(ReturnsVerify::ReturnLines(Returns(), true, false, desc.boxLimits, desc.verify)
                     .contains(S("ID # 2: Tax year is required")));
}

// ---- the return files ----------------------------------------------------------------------------

// The backup file holds every column but the counter, the void return left
// out; restored with erase it gives the same returns again.
TEST_F(GReturnsTest, BackupFileAndRestoreRoundTrip)
{
    Seed();
    const QStringList before = Snapshot();
    ASSERT_EQ(before.size(), 2);
    EXPECT_EQ(window->BackupExtension(), S("00F"));
    const QString path = folder.filePath(S("RE2014_ACME01_1099-G.00F"));
    prompter.Answer(ui::Ok, S("Client backup file successfully created!"));
    window->WriteClientBackupFile(path, window->Desc().returnFiles->backupColumns);
    const QByteArray file = testsupport::ReadFile(path);
    EXPECT_TRUE(file.startsWith("ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,CFSP,TINTYPE,TIN,NAME1,"));
    EXPECT_EQ(testsupport::CompareWithGolden(file, S("income/g_backup.00F")), QString());

    RestoreErasing(path, 2);
    EXPECT_EQ(Snapshot(), before);
}

// The print-and-mail file: the filer, then the 1099-G columns with the filer's-use text.
TEST_F(GReturnsTest, PrintAndMailFileHasTheFormsColumns)
{
    Seed();
    const QString path = folder.filePath(S("00F_ACME01.txt"));
    prompter.Answer(ui::Ok, S("Print and Mail file successfully created!"));
    window->WritePrintAndMailFile(path, window->Desc().returnFiles->printAndMailColumns, true);
    const QByteArray file = testsupport::ReadFile(path);
    EXPECT_TRUE(file.contains("INTEREST 12.50"));
    EXPECT_EQ(testsupport::CompareWithGolden(file, S("income/g_pmail.txt")), QString());
}

// The export offers the address first and the 1099-G boxes, never the identifiers.
TEST_F(GReturnsTest, ExportOffersTheFormsColumns)
{
    Seed();
    const auto [chosen, offered] = ExportMarks();
    EXPECT_EQ(chosen, IncomeForms::GDesc().returnFiles->exportChosen);
    for (const char* column : {"CFSP", "Box1", "Box3", "Box8", "Box9", "BlankBox", "State1", "State2Tax", "TaxpayerID",
                               "W9Date", "Email"})
        EXPECT_TRUE(offered.contains(QLatin1String(column))) << column;
    for (const char* column : {"Id", "Counter", "TIN", "TINType", "Void", "RGuid", "BulkTinId", "Notes", "B1Date",
                               "B2Date", "PMailBlankBox"})
        EXPECT_FALSE(offered.contains(QLatin1String(column))) << column;
}

// The control report: every box of every return, the totals of the returns
// that are not void, the state and filer's-use totals only when not zero.
TEST_F(GReturnsTest, ControlReportListsEveryBoxAndTotalsTheReturnsNotVoid)
{
    SetClient("TaxYear", S("2014"));
    Seed();
    std::unique_ptr<TrptControlReport> report = window->Desc().controlReport->create(Returns(), window->ClientRow());
    EXPECT_EQ(rptG, report.get());
    report::Generator generator(report->Report);
    report::RecordingSink sink;
    EXPECT_TRUE(generator.Run(sink));
    const QString listing = sink.Listing();
    EXPECT_EQ(testsupport::CompareWithGolden(ctlreport_test::SortedListing(listing).toUtf8(),
                                             S("income/ctlreport-g.txt")),
              QString());
    const QStringList texts = ctlreport_test::Texts(listing);
    EXPECT_EQ(texts.at(texts.indexOf("Total recipients recorded:") + 1), S("3"));
    EXPECT_EQ(texts.at(texts.indexOf("Hash of Taxpayer ID:") + 1), S("123456789"));
    for (const char* shown : {"VOID", "CORR-G", "[ 2013 ]", "CFSP: IL", "Box 2 is trade or business income.",
                              "W-9 02/03/14", "ACCT: G-1", "EMAIL: john@example.com", "IL", "WI", "$0.00",
                              "$1,600.24", "$148.03", "$30.00", "$12.50", "* Reflects interest payments of less than $600",
                              "Sorted by Natural Order", "1099-G Control Report (2014)"})
        EXPECT_TRUE(texts.contains(QLatin1String(shown))) << shown;
    // The second state's total is zero: not printed.
    EXPECT_EQ(report->Totals.Sum(S("State2Tax")), Currency());
    EXPECT_EQ(report->Totals.Sum(S("Box4")), *Currency::Parse(S("148.03")));
    report.reset();
    EXPECT_EQ(rptG, nullptr);
}

// The register listing and its CFSP exception variant, each to its listing:
// no second-TIN notice, the returns without a CF/SF state in the variant.
TEST_F(GReturnsTest, RegisterAndItsCfspExceptionVariant)
{
    SetClient("TaxYear", S("2014"));
    Seed();
    for (const bool cfsp : {false, true}) {
        SCOPED_TRACE(cfsp);
        std::unique_ptr<TrptRegister> report = window->Desc().registers->create(Returns(), window->ClientRow());
        if (cfsp)
            report->SetCFSPExceptionRegister(true);
        report::Generator generator(report->Report);
        report::RecordingSink sink;
        EXPECT_TRUE(generator.Run(sink));
        const QString listing = sink.Listing();
        EXPECT_EQ(testsupport::CompareWithGolden(listing.toUtf8(), cfsp ? S("income/register-g-cfsp.txt")
                                                                         : S("income/register-g.txt")),
                  QString());
        EXPECT_EQ(listing.contains(S("JOHN")) || listing.contains(S("John")), !cfsp);
        EXPECT_TRUE(listing.contains(S("MARY JONES")));
        EXPECT_FALSE(listing.contains(S("2nd Notice")));
        report.reset();
        EXPECT_FALSE(window->Desc().registers->running());
    }
}

// A state line's tax: nothing for a zero amount without its state, the zero
// amount with its "$" for a state given, else the amount with a blank for "$".
TEST_F(GWindowTest, StateTaxOfAStateLine)
{
    const std::vector<std::tuple<const char*, const char*, const char*>> cases = {
        {"", "0", ""}, {"IL", "0", "$0.00"}, {"IL", "1234.5", " 1,234.50"}, {"", "3", " 3.00"}};
    for (const auto& [state, tax, text] : cases) {
        Returns().Insert();
        Set({{"State1", S(state)}, {"State1Tax", Money(tax)}});
        EXPECT_EQ(GReports::StateTaxText(Returns(), "State1", "State1Tax"), S(text)) << state << " " << tax;
        Returns().Cancel();
    }
}

}  // namespace gwindow_test
