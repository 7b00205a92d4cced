// The 1099-OID window through the real data module: its description against
// its table, its frame and boxes, the defaults and checks of a return, the
// combined filing state a new return proposes, its totals and verify lines.
#include "income/OidWindowFixture.h"
#include "platform/rtl/Text.h"

#include "controls/Drawing.h"

#include <QTest>

namespace oidwindow_test {


TEST_F(OidWindowTest, EveryColumnTheDescriptionNamesIsInTheTable)
{
    const entry::FormDesc& desc = IncomeForms::OidDesc();
    db::Table& returns = Returns();
    QStringList named = entry::BoundColumns(desc);
    named << entry::NamedColumns(*desc.efile);
    named << IrstaxImport::NamedColumns(IrstaxImport::WithAmounts(*desc.irstaxImport, *desc.efile));
    named << TextImport::NamedColumns(*desc.textImport);
    named << desc.rollForward->amounts << desc.returnFiles->exportOffered << desc.returnFiles->printAndMailColumns;
    for (const QString& column : named)
        EXPECT_NE(returns.FindField(column), nullptr) << column.toStdString();
    // The backup holds every column of the table but the counter, each once.
    QStringList backup = desc.returnFiles->backupColumns;
    backup.sort();
    QStringList table = ReturnFileColumns::Backup(OID_f::Definition(QString()));
    table.sort();
    EXPECT_EQ(backup, table);
    const entry::TextImportDesc& text = *desc.textImport;
    EXPECT_EQ(text.columns, 33);
    EXPECT_EQ(text.columns, text.firstBoxColumn + int(text.boxes.size()) + 1);
    EXPECT_EQ(window->FormRow(), 4);
    EXPECT_EQ(window->TypeOfReturn, S("D"));
}

// The tab runs through the recipient, the CFSP box, the delivery point, the
// second TIN notice and the e-mail, then the boxes in their numbers' order
// and the two state rows; the state ids stand beside their states.
TEST_F(OidWindowTest, FrameOfTheForm)
{
    const entry::FormDesc& desc = IncomeForms::OidDesc();
    const QStringList columns = entry::BoundColumns(desc);
    EXPECT_EQ(columns.mid(columns.indexOf(S("Account")), 7),
              QStringList({"Account", "Foreign", "CFSP", "DeliveryPoint", "SecondTINNotice", "Email", "Original"}));
    EXPECT_EQ(columns.mid(columns.indexOf(S("Original"))),
              QStringList({"Original", "Other", "Early", "Federal", "MarketDiscount", "AcquisitionPremium",
                           "Description1", "Description2", "Description3", "OriginalUS", "Investment", "State1",
                           "PayerState1Number", "State1Tax", "State2", "PayerState2Number", "State2Tax"}));
    for (const auto& [panel, caption] :
         {std::pair("pnPayerState1", "10 ST#1"), std::pair("pnPayerState1ID", "11 State ID #1 number"),
          std::pair("pnState1Tax", "12 State #1 tax withheld"), std::pair("pnPayerState2", "10 ST#2"),
          std::pair("pnState2Tax", "12 State #2 tax withheld"), std::pair("pnOriginal", "1 Original issue discount "),
          std::pair("pnDescription", "7 Description"), std::pair("pnEmail", "E-Mail")}) {
        const entry::Box* box = entry::FindBox(desc, S(panel));
        ASSERT_NE(box, nullptr) << panel;
        EXPECT_EQ(box->caption, S(caption)) << panel;
    }
    const entry::Place* payer = entry::FindPlace(desc, S("pnPayer"));
    ASSERT_NE(payer, nullptr);
    EXPECT_EQ(payer->caption, S("PAYER'S name, street address, city, state, ZIP code, and telephone number"));
    EXPECT_NE(entry::FindPlace(desc, S("pnBNotices")), nullptr);
    int stateIdPages = 0;
    for (const entry::ClientClick& click : desc.clientClicks)
        if (click.control.startsWith(QLatin1String("dblbPayerState")) && click.page == entry::ClientPage::StateID)
            ++stateIdPages;
    EXPECT_EQ(stateIdPages, 2);

    dm_test::AppendRow(dm->Csid, {{"ClientID", kClient}, {"State", S("IL")}, {"StateID", S("IL-77")}});
    AddReturn(Good());
    AddReturn({{"TIN", S("987654321")}, {"Name1", S("MARY")}, {"State1", S("il")}, {"State2", S("WI")}});
    Returns().Refresh();
    Returns().Last();
    EXPECT_EQ(Text("PayerState1Number"), S("IL-77"));
    EXPECT_EQ(Text("PayerState2Number"), S(""));

    window->show();
    QApplication::processEvents();
    EXPECT_EQ(window->windowTitle(), S("1099-OID - ") + kClient);
    EXPECT_EQ(window->memoClientInformation->font().pointSize(), 10);
    // The 2nd TIN box is lit while its check box has the focus.
    TTaxPanel* secondTin = window->Panel(S("pnSecondTINNotice"));
    ASSERT_NE(secondTin, nullptr);
    window->Control(S("chSecondTINNotice"))->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(secondTin->Color(), Drawing::BtnFace());
    window->Control(S("edTIN"))->setFocus();
    QApplication::processEvents();
    EXPECT_NE(secondTin->Color(), Drawing::BtnFace());
}

// Each description line takes 26 characters in upper case.
TEST_F(OidWindowTest, DescriptionLinesTakeTwentySixCharactersInUpperCase)
{
    AddReturn(Good());
    Returns().Refresh();
    Returns().First();
    window->show();
    QApplication::processEvents();
    for (const char* control : {"edDescription1", "edDescription2", "edDescription3"}) {
        SCOPED_TRACE(control);
        auto* line = qobject_cast<QLineEdit*>(window->Control(S(control)));
        ASSERT_NE(line, nullptr);
        line->setFocus();
        QTest::keyClicks(line, S("zero coupon bond due 2030 series b"));
        EXPECT_EQ(line->text(), S("ZERO COUPON BOND DUE 2030 "));
    }
    ASSERT_TRUE(TryPost());
    EXPECT_EQ(Text("Description3").trimmed(), S("ZERO COUPON BOND DUE 2030"));
}

TEST_F(OidWindowTest, PictureOfTheWindow)
{
    // For the eye: the window with one return, as the operator sees it.
    dm_test::AppendRow(dm->Csid, {{"ClientID", kClient}, {"State", S("IL")}, {"StateID", S("IL-0012345")}});
    AddReturn({{"TIN", S("123456789")}, {"Name1", S("JOHN Q PUBLIC")}, {"Street", S("12 MAIN STREET")},
               {"City", S("SPRINGFIELD")}, {"State", S("IL")}, {"Zip", S("62701")}, {"Account", S("OID-2014-1")},
               {"CFSP", S("IL")}, {"SecondTINNotice", true}, {"Original", Money("812.40")}, {"Other", Money("65")},
               {"Early", Money("12.5")}, {"Federal", Money("81.24")}, {"MarketDiscount", Money("30")},
               {"AcquisitionPremium", Money("4.75")}, {"Description1", S("ACME CORP 0% NOTES")},
               {"Description2", S("DUE 06/01/2024")}, {"OriginalUS", Money("120")}, {"Investment", Money("9.9")},
               {"State1", S("IL")}, {"State1Tax", Money("25")}});
    Returns().Refresh();
    Returns().First();
    window->show();
    QApplication::processEvents();
    EXPECT_TRUE(window->grab().save(QStringLiteral("/tmp/income-1099-OID.png")));
}

// The boxes lie inside the window and on no other box or frame control.
TEST_F(OidWindowTest, BoxesFitTheWindowWithoutOverlapping)
{
    EXPECT_EQ(income_test::MisplacedBoxes(IncomeForms::OidDesc()), QStringList());
}

TEST_F(OidWindowTest, ANewReturnStartsWithItsDefaults)
{
    Returns().Insert();
    for (const char* flag : {"SecondTINNotice", "CorrectedG", "CorrectedC", "Void", "Printed", "Foreign"})
        EXPECT_FALSE(Returns().FieldByName(QLatin1String(flag)).AsBoolean()) << flag;
    EXPECT_TRUE(Returns().FieldByName(S("Summary")).AsBoolean());
    EXPECT_TRUE(Returns().FieldByName(S("Mag")).AsBoolean());
    for (const char* box : {"Original", "Other", "Early", "Federal", "MarketDiscount", "AcquisitionPremium",
                            "OriginalUS", "Investment", "State1Tax", "State2Tax"}) {
        EXPECT_FALSE(Returns().FieldByName(QLatin1String(box)).IsNull()) << box;
        EXPECT_EQ(Returns().FieldByName(QLatin1String(box)).AsCurrency(), Currency()) << box;
    }
    for (const char* text : {"Description1", "Description2", "Description3", "CFSP", "State1", "State2"})
        EXPECT_TRUE(Text(text).isEmpty()) << text;
    Returns().Cancel();
}

// Only the template's checks: the TIN, name, street and a domestic state;
// the boxes carry none of their own.
TEST_F(OidWindowTest, ChecksBeforeAPostComeInTheirOrder)
{
    ExpectPostCases({
        {"a good return", {}, "", ""},
        {"no TIN with SSN, no name", {{"TIN", S("")}, {"Name1", S("")}},
         "If the taxpayer id is not available, select a TIN Type of N/A.", "edTIN"},
        {"a TIN with N/A, and no street either", {{"TINType", S("N/A")}, {"Street", S("")}},
         "A TIN Type of SSN or EIN is required when the taxpayer id is known.", ""},
        {"no name, no street", {{"Name1", S(" ")}, {"Street", S("")}}, "Field \"Name Line 1\" requires input.",
         "edName1"},
        {"no street, no state", {{"Street", S("")}, {"State", S("")}}, "Field \"Street Address\" requires input.",
         "edStreet"},
        {"no state", {{"State", S("")}}, "Field \"State\" requires input.", "coState"},
        {"negative boxes and no description", {{"Original", Money("-5")}, {"Investment", Money("-1")}}, "", ""},
        {"a foreign address without a state", {{"Foreign", true}, {"State", S("")}}, "", ""},
    });

    // A corrections client's return needs its kind of correction, then
    // neither name nor street.
    SetClient("CorrectedReturns", true);
    Returns().Insert();
    Set(Good());
    Set({{"Name1", S("")}, {"Street", S("")}});
    prompter.Answer(ui::Ok, S("You must specify either a type \"G\" or type \"C\" correction."));
    EXPECT_FALSE(TryPost());
    Set({{"CorrectedG", true}});
    EXPECT_TRUE(TryPost());
    EXPECT_TRUE(prompter.AllAnswered());
    SetClient("CorrectedReturns", false);
}

// A state typed into a new return proposes the combined filing state when
// the program has it, else clears it; an edited return keeps its own.
TEST_F(OidWindowTest, TheStateOfANewReturnProposesTheCombinedFilingState)
{
    AddReturn(Good());
    Returns().Refresh();
    Returns().First();
    window->show();
    QApplication::processEvents();
    auto* state = qobject_cast<QComboBox*>(window->Control(S("coState")));
    ASSERT_NE(state, nullptr);
    Returns().Insert();
    state->setEditText(S("AL"));
    EXPECT_EQ(Text("CFSP"), S("AL"));
    state->setEditText(S("NY"));
    EXPECT_EQ(Text("CFSP"), S(""));
    Returns().Cancel();

    Returns().First();
    // The focus is back in the TIN: editing warns of a change of it.
    prompter.Answer(ui::Ok, S("You are requesting to change this recipient's taxpayer id number!"));
    Returns().Edit();
    Set({{"CFSP", S("IL")}});
    state->setEditText(S("AL"));
    EXPECT_EQ(Text("CFSP"), S("IL"));
    Returns().Cancel();
    EXPECT_TRUE(prompter.AllAnswered());
}

// ---- totals and verify ---------------------------------------------------------------------------

class OidReturnsTest : public OidWindowTest {
protected:
    void Seed()
    {
        AddReturn({{"TIN", S("123456789")}, {"Name1", S("JOHN SMITH")}, {"Street", S("1 MAIN ST")},
                   {"City", S("CHICAGO")}, {"State", S("IL")}, {"Zip", S("60601")}, {"Account", S("D-1")},
                   {"CFSP", S("IL")}, {"SecondTINNotice", true}, {"Original", Money("1000.01")},
                   {"Other", Money("200")}, {"Early", Money("3")}, {"Federal", Money("40.04")},
                   {"MarketDiscount", Money("5")}, {"AcquisitionPremium", Money("6")},
                   {"Description1", S("ACME NOTES")}, {"OriginalUS", Money("80")}, {"Investment", Money("9")},
                   {"State1", S("IL")}, {"State1Tax", Money("12")}, {"State2", S("WI")}, {"State2Tax", Money("1")}});
        AddReturn({{"TIN", S("98765432A")}, {"Name1", S("MARY JONES")}, {"Street", S("22 LAKE RD")},
                   {"State", S("NY")}, {"Original", Money("10")}, {"Early", Money("-2")},
                   {"AcquisitionPremium", Money("-1")}, {"Summary", false}, {"CorrectedG", true}});
        AddReturn({{"TIN", S("111111111")}, {"Name1", S("VOIDED")}, {"Void", true}, {"Original", Money("1000000")},
                   {"Federal", Money("1000")}});
        Returns().Refresh();
        Returns().First();
    }
};

// The void return adds nothing; the 1096 counts the returns marked for it,
// reports boxes 1, 2, 5, 6 and 8 and box 4 as tax withheld; boxes 3, 9 and
// 12 are summed on the screen only.
TEST_F(OidReturnsTest, TotalsLeaveOutTheVoidReturn)
{
    Seed();
    window->SummaryTotalsBusy = true;
    window->muMainFileTotalsClick();
    EXPECT_EQ(window->ReturnCount, 1);
    EXPECT_EQ(window->TotalAmountReported, *Currency::Parse(S("1291.01")));
    EXPECT_EQ(window->FederalWithheldTotal, *Currency::Parse(S("40.04")));
    window->SummaryTotalsBusy = false;

    QStringList summed = ReturnsTotals::ColumnsOf(window->Desc()).summed;
    summed.sort();
    EXPECT_EQ(summed, QStringList({"AcquisitionPremium", "Early", "Federal", "Investment", "MarketDiscount",
                                   "Original", "OriginalUS", "Other", "State1Tax", "State2Tax"}));
    prompter.Answer(ui::Ok, S("Total forms tallied = 2\r\rHash of TIN: 123456789"))
        .Answer(ui::No, S("Would you like a screen print of these totals?"));
    window->muMainFileTotalsClick();
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(Returns().RecordCount(), 3);
}

// Verify's lines of a 1099-OID return: the account, the combined filing
// state, then every negative box in the table's order; nothing of its own.
TEST_F(OidReturnsTest, VerifyLinesOfAReturn)
{
    const entry::FormDesc& desc = IncomeForms::OidDesc();
    Seed();
    EXPECT_TRUE(ReturnsVerify::ReturnLines(Returns(), false, true, desc.boxLimits, desc.verify).isEmpty());
    Returns().Next();
    EXPECT_EQ(ReturnsVerify::ReturnLines(Returns(), true, true, desc.boxLimits, desc.verify),
              QStringList({"ID # 2: Taxpayer ID (TIN) \"98765432A\" is not valid", "ID # 2: City required",
                           "ID # 2: Zip code required",
                           "ID # 2: IRS may require an account number (see the 'Tools' menu)",
                           "ID # 2: A Combined Federal State Code (CFSP) may be required",
                           "ID # 2: Field \"Early\" must not be negative",
                           "ID # 2: Field \"AcquisitionPremium\" must not be negative"}));
}

}  // namespace oidwindow_test
