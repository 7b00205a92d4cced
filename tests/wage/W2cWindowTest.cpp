// The W-2c window through the real data module: its description against its
// table, a new W-2c's year, the check of a post, the fetch of an employee's
// W-2 into the previously reported side, the state ids and the two
// containers that take turns.
#include "wage/W2cFixture.h"
#include "forms/wage/FmW2C.h"
#include "forms/wage/W2cForms.h"
#include "forms/wage/W2cRecordRules.h"
#include "forms/wage/W3cTotals.h"
#include "forms/wage/uW3COptions.h"
#include "foundation/W2C_f.h"
#include "common/ShowsWhole.h"
#include "framework/entry/TxPanel.h"
#include "platform/db/Database.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QSet>
#include <gtest/gtest.h>

namespace w2c_window_test {
namespace {

using namespace w2c_test;

TEST(W2cRules, AStateIdIsFilledOnlyWhereNoneIsThere)
{
    // Each case gives the state box, the id already in the row, the client's id for that state and
    // the id the rule should leave.
    struct Case {
        const char* state;
        const char* current;
        const char* client;
        const char* expected;
    };
    const Case cases[] = {
        {"NY", "", "NY-1", "NY-1"},      // empty: the client's id
        {"NY", "  ", "NY-1", "NY-1"},    // blank counts as empty
        {"NY", "OLD", "NY-1", "OLD"},    // an id already there stays, even another one
        {"NY", "", "", ""},              // the client has no id for the state
        {" ", "OLD", "NY-1", ""},        // no state: no id
    };
    // The state and current id are streamed so that a failing case names itself in the output.
    for (const Case& c : cases)
        EXPECT_EQ(W2cRecordRules::FilledStateId(QLatin1String(c.state), QLatin1String(c.current), QLatin1String(c.client)),
                  QLatin1String(c.expected))
            << c.state << "|" << c.current;
}

TEST(W2cRules, ANameOrSsnIsCorrectedWhenAnyPreviousPartIsThere)
{
    using W2cRecordRules::CorrectsSSNorName;
    // Parts holding only spaces count as absent, so two blank parts and two null ones give false.
    EXPECT_FALSE(CorrectsSSNorName(QStringLiteral(" "), {}, QStringLiteral(" "), {}));
    // Any one filled part is enough, whichever of the four positions it takes.
    EXPECT_TRUE(CorrectsSSNorName(QStringLiteral("123456789"), {}, {}, {}));
    EXPECT_TRUE(CorrectsSSNorName({}, {}, QStringLiteral("Q"), {}));
    EXPECT_TRUE(CorrectsSSNorName({}, {}, {}, QStringLiteral("SMITH JR")));
    using W2cRecordRules::FullName;
    // Each part is trimmed and blank parts are skipped before the rest are joined by one space:
    // "JOHN " + " " + "SMITH JR " gives "JOHN SMITH JR".
    EXPECT_EQ(FullName(QStringLiteral("JOHN "), QStringLiteral(" "), QStringLiteral("SMITH JR "), {}), QStringLiteral("JOHN SMITH JR"));
    // A blank third part drops out while the fourth still joins: "JOHN", "Q", " ", "III" gives
    // "JOHN Q III".
    EXPECT_EQ(FullName(QStringLiteral("JOHN"), QStringLiteral("Q"), QStringLiteral(" "), QStringLiteral("III")),
              QStringLiteral("JOHN Q III"));
}

TEST(W2cRules, DeferralsAreTheDeferralCodesTrimmed)
{
    // " D" counts because the code is trimmed first; "DD", "CC", "C" and the empty code give a
    // zero amount rather than the 12.34 passed in.
    const std::pair<const char*, bool> cases[] = {{"D", true},  {" D", true}, {"AA", true}, {"EE", true},
                                                  {"DD", false}, {"CC", false}, {"", false}, {"C", false}};
    for (const auto& [code, counts] : cases)
        EXPECT_EQ(W2cRecordRules::DeferralAmountForCode(QLatin1String(code), D("12.34")), counts ? D("12.34") : Currency())
            << code;
}

TEST(W2cRules, TheBox12ListHoldsCodeCC)
{
    const QStringList& codes = W2cRecordRules::Box12Codes();
    // The list has 27 codes, with CC just before DD, so a code added or moved changes both checks.
    EXPECT_EQ(codes.size(), 27);
    EXPECT_EQ(codes.indexOf(QStringLiteral("CC")) + 1, codes.indexOf(QStringLiteral("DD")));
}

// Every box of the paper form has its column on each side, and an entry of
// the window on each; the blank box 9 and the fourth line of box 14 have none.
TEST(W2cDescription, EveryPreviouslyReportedBoxHasItsCorrectedPair)
{
    // The columns come from the table's own definition for the test client, not from the window.
    const db::TableDef table = W2C_f::Definition(kClient);
    QSet<QString> columns;
    for (const db::FieldDef& f : table.fields)
        columns.insert(QString::fromLatin1(f.name.data(), qsizetype(f.name.size())));
    const QSet<QString> withoutControl = {QStringLiteral("AdvEIC"), QStringLiteral("B14Line4")};
    // The name parts have P and C twins, but they are no boxes of the form, so they stay out of
    // the count.
    const QSet<QString> notPairs = {QStringLiteral("FirstName"), QStringLiteral("MiddleInitial"),
                                    QStringLiteral("LastName")};
    int pairs = 0;
    for (const QString& column : columns) {
        // A column counts only when it starts with P and its C twin exists: "PWages" pairs with
        // "CWages".
        if (!column.startsWith(QLatin1Char('P')) || !columns.contains(QLatin1Char('C') + column.mid(1)))
            continue;
        const QString box = column.mid(1);
        if (notPairs.contains(box))
            continue;
        ++pairs;
        const bool control = !withoutControl.contains(box);
        // Either both sides of a box have an entry in the window's description, or, for the two
        // boxes in withoutControl, neither has.
        EXPECT_EQ(entry::FindEntryOfColumn(WageForms::W2cDesc(), column) != nullptr, control) << column.toStdString();
        EXPECT_EQ(entry::FindEntryOfColumn(WageForms::W2cDesc(), QLatin1Char('C') + box) != nullptr, control)
            << box.toStdString();
    }
    // Forty box pairs in all; adding or removing a box column changes this count.
    EXPECT_EQ(pairs, 40);
}

// The first W-2c takes the client's year, 2014 here; once a 2012 row is posted, the next insert
// takes 2012, the last saved year.
TEST_F(W2cTest, TheFirstW2cTakesTheClientsYearAndTheNextTheLastSaved)
{
    OpenW2c();
    Rows().Insert();
    EXPECT_EQ(Rows().FieldByName(QStringLiteral("Year")).AsInteger(), 2014);
    // A new row starts with Summary and Mag set, PRET clear and the state tax at zero.
    EXPECT_TRUE(Flag("Summary"));
    EXPECT_TRUE(Flag("Mag"));
    EXPECT_FALSE(Flag("PRET"));
    EXPECT_EQ(Money("CState2Tax"), Currency());
    SetRow({{"SSN", QStringLiteral("123456789")}, {"Year", 2012}});
    Rows().Post();
    Rows().Insert();
    EXPECT_EQ(Rows().FieldByName(QStringLiteral("Year")).AsInteger(), 2012);
    Rows().Cancel();
}

TEST_F(W2cTest, APostNeedsTheCorrectSsn)
{
    OpenW2c();
    Rows().Insert();
    SetRow({{"FirstName", QStringLiteral("JOHN")}});
    // A post without the correct SSN shows this message once, aborts and leaves the row in insert.
    prompter.Answer(ui::Ok, QStringLiteral("Field \"Correct SSN\" requires input"));
    EXPECT_THROW(Rows().Post(), rtl::EAbort);
    EXPECT_EQ(Rows().State(), db::dsInsert);
    SetRow({{"SSN", QStringLiteral("123456789")}});
    // With the SSN keyed, the same post goes through.
    Rows().Post();
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(W2cTest, AFetchedW2WithWagesFillsThePreviouslyReportedSide)
{
    const auto w2 = W2({});
    OpenW2c();
    // This message comes as a new W-2c is inserted, so it is answered before the insert.
    prompter.Answer(ui::Ok, QStringLiteral("You can retrieve an employee's W-2 by double clicking"));
    Rows().Insert();
    SetRow({{"CWages", 52000}, {"Year", 2013}});
    // Answering Yes brings the W-2's amounts, codes, box 14 and state and local boxes to the
    // previously reported side.
    prompter.Answer(ui::Yes, QStringLiteral("Do you want to include wages and withholding?"));
    w2c->FetchW2(*w2);
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(Text("FirstName"), QStringLiteral("JOHN"));
    EXPECT_EQ(Text("LastName"), QStringLiteral("SMITH"));
    EXPECT_EQ(Text("SSN"), QStringLiteral("123456789"));
    EXPECT_EQ(Text("Email"), QStringLiteral("j@example.com"));
    EXPECT_TRUE(Flag("PRET"));
    EXPECT_TRUE(Flag("CRET"));
    EXPECT_EQ(Money("PWages"), D("50000"));
    EXPECT_EQ(Money("PFederal"), D("4000"));
    EXPECT_EQ(Text("PB12Code1"), QStringLiteral("D"));
    EXPECT_EQ(Money("PB12Amt1"), D("1500"));
    EXPECT_EQ(Text("PB14Line1"), QStringLiteral("UNION DUES"));
    EXPECT_EQ(Text("PState1"), QStringLiteral("NY"));
    EXPECT_EQ(Text("PState1ID"), QStringLiteral("NY-123"));
    EXPECT_EQ(Money("PState1Wages"), D("50000"));
    EXPECT_EQ(Text("PLocal1"), QStringLiteral("NYC"));
    // The corrected side and the year stay as they were.
    EXPECT_EQ(Money("CWages"), D("52000"));
    EXPECT_EQ(Text("CState1ID"), QString());
    // The year keyed before the fetch, 2013, is kept.
    EXPECT_EQ(Rows().FieldByName(QStringLiteral("Year")).AsInteger(), 2013);
    Rows().Cancel();
}

// The boxes a save names before they go as corrected to 0.00: a box first
// reported with an amount whose corrected amount is 0; a box-12 code by its
// amount on each side (the last slot holding it), wherever the slots are;
// state and local boxes by their state and locality.
TEST_F(W2cTest, TheBoxesCorrectedToZeroAreThoseFirstReportedWithAnAmount)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, QVariant>> values;
        // Each named box is its caption with the corrected column the save points at.
        std::vector<std::pair<const char*, const char*>> named;  // caption, corrected column
    };
    // Columns left out of a case hold zero or nothing, so a P amount without its C amount is a box
    // corrected to 0.
    const Case cases[] = {
        {"keyed again", {{"PWages", 100}, {"CWages", 100}}, {}},
        {"corrected to another amount", {{"PSSTax", 100}, {"CSSTax", 90}}, {}},
        {"first reported as 0", {{"CFederal", 5}}, {}},
        {"left at 0", {{"PFederal", 5}, {"PAllTips", 1}},
         {{"Box 2 Federal income tax withheld", "CFederal"}, {"Box 8 Allocated tips", "CAllTips"}}},
        {"a code keyed again in another slot", {{"PB12Code1", "D"}, {"PB12Amt1", 100}, {"CB12Code3", "D"}, {"CB12Amt3", 90}},
         {}},
        {"a code left at 0 in its slot",
         {{"PB12Code2", "DD"}, {"PB12Amt2", 50}, {"CB12Code1", "DD"}, {"CB12Amt1", 0}},
         {{"Box 12 code DD", "CB12Amt1"}}},
        {"codes not on the corrected side, in slot order",
         {{"PB12Code1", "E"}, {"PB12Amt1", 10}, {"PB12Code2", "W"}, {"PB12Amt2", 20}, {"CB12Code1", "D"}, {"CB12Amt1", 1}},
         {{"Box 12 code E", "CB12Code2"}, {"Box 12 code W", "CB12Code2"}}},
        {"a code whose last slot holds 0", {{"PB12Code1", "D"}, {"PB12Amt1", 5}, {"PB12Code3", "D"}, {"PB12Amt3", 0}}, {}},
        {"state and local boxes",
         {{"PState2", "NJ"}, {"PState2Tax", 7}, {"PLocal1Wages", 3}, {"PState1", "NY"}, {"PState1Wages", 9},
          {"CState1Wages", 9}},
         {{"Box 18 Local wages, tips, etc. (locality 1)", "CLocal1Wages"}, {"Box 17 State income tax (NJ)", "CState2Tax"}}},
    };
    // One window serves all cases; each runs on a fresh insert that is cancelled, so no values
    // carry into the next.
    OpenW2c();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rows().Insert();
        SetRow(c.values);
        std::vector<std::pair<QString, QString>> named;
        // The rule reads the row as it stands in insert, before any post.
        for (const W2cRecordRules::ZeroedBox& box : W2cRecordRules::CorrectedToZero(Rows()))
            named.emplace_back(box.caption, box.column);
        std::vector<std::pair<QString, QString>> expected;
        for (const auto& [caption, column] : c.named)
            expected.emplace_back(QLatin1String(caption), QLatin1String(column));
        EXPECT_EQ(named, expected);
        Rows().Cancel();
    }
}

TEST_F(W2cTest, AFetchedW2WithoutWagesBringsTheIdentityAndMarksOnly)
{
    const auto w2 = W2({});
    OpenW2c();
    prompter.Answer(ui::Ok, QStringLiteral("You can retrieve an employee's W-2 by double clicking"));
    Rows().Insert();
    SetRow({{"PState1ID", QStringLiteral("KEPT")}});
    // Answering No brings the identity and the marks, but no amounts, no state box and no change
    // to the state id keyed before.
    prompter.Answer(ui::No, QStringLiteral("Do you want to include wages and withholding?"));
    w2c->FetchW2(*w2);
    EXPECT_EQ(Text("LastName"), QStringLiteral("SMITH"));
    EXPECT_EQ(Text("City"), QStringLiteral("ALBANY"));
    EXPECT_TRUE(Flag("PRET"));
    EXPECT_TRUE(Flag("CRET"));
    EXPECT_EQ(Money("PWages"), Currency());
    EXPECT_EQ(Text("PState1"), QString());
    EXPECT_EQ(Text("PState1ID"), QStringLiteral("KEPT"));
    Rows().Cancel();
}

TEST_F(W2cTest, AFetchWarnsBeforeCuttingANameToTheNarrowerColumn)
{
    // The W-2's last name has 18 characters and its city 19, both wider than the W-2c's columns.
    const auto w2 = W2({{"LastName", QStringLiteral("WOLFESCHLEGELSTEIN")}, {"City", QStringLiteral("SARATOGA SPRINGS NY")}});
    OpenW2c();
    for (int answer : {ui::No, ui::Yes}) {
        prompter.Answer(ui::Ok, QStringLiteral("You can retrieve an employee's W-2 by double clicking"));
        Rows().Insert();
        prompter.Answer(ui::No, QStringLiteral("wages and withholding"));
        // The last name is cut to 16 characters; the same question also lists the city cut to 17,
        // as checked below.
        prompter.Answer(answer, QStringLiteral("LastName: \"WOLFESCHLEGELSTEIN\" to \"WOLFESCHLEGELSTE\""));
        w2c->FetchW2(*w2);
        EXPECT_TRUE(prompter.AllAnswered());
        EXPECT_TRUE(prompter.shown.back().text.contains(QStringLiteral("City: \"SARATOGA SPRINGS NY\" to \"SARATOGA SPRINGS \"")));
        // Refused, nothing comes; accepted, the cut names come.
        EXPECT_EQ(Text("LastName"), answer == ui::Yes ? QStringLiteral("WOLFESCHLEGELSTE") : QString());
        EXPECT_EQ(Text("FirstName"), answer == ui::Yes ? QStringLiteral("JOHN") : QString());
        Rows().Cancel();
    }
}

TEST_F(W2cTest, AStateIdIsFilledWhenAStateBoxIsLeft)
{
    OpenW2c();
    Rows().Insert();
    SetRow({{"CState1", QStringLiteral("NY")}, {"CState2", QStringLiteral("NY")}, {"CState2ID", QStringLiteral("OWN")}});
    // The first argument names the state column read and the second the id column written, through
    // the rule tested above.
    w2c->FillStateIdFromClient(QStringLiteral("CState1"), QStringLiteral("CState1ID"));
    w2c->FillStateIdFromClient(QStringLiteral("CState2"), QStringLiteral("CState2ID"));
    EXPECT_EQ(Text("CState1ID"), QStringLiteral("NY-123"));
    EXPECT_EQ(Text("CState2ID"), QStringLiteral("OWN"));
    // With the state cleared, the id is cleared as well, even though it was filled.
    SetRow({{"CState1", QString()}});
    w2c->FillStateIdFromClient(QStringLiteral("CState1"), QStringLiteral("CState1ID"));
    EXPECT_EQ(Text("CState1ID"), QString());
    Rows().Cancel();
    // The client's list of state ids holds one entry, NY-123, the id the fills took.
    EXPECT_EQ(w2c->StateIdList(), QStringList{QStringLiteral("NY-123")});
}

TEST_F(W2cTest, TheContainersTakeTurns)
{
    OpenW2c();
    TTaxPanel* federal = w2c->Panel(W2cRecordRules::kFederalContainer);
    TTaxPanel* state = w2c->Panel(W2cRecordRules::kStateContainer);
    // Only one container is enabled at a time; the federal one comes first.
    ASSERT_TRUE(federal && state);
    auto* button = qobject_cast<QAbstractButton*>(w2c->Control(QStringLiteral("bContainerSwap")));
    ASSERT_TRUE(button);
    EXPECT_TRUE(federal->isEnabled());
    EXPECT_FALSE(state->isEnabled());
    // The button names the container it will switch to, with its F6 key; the menu action shows the
    // same name without it.
    EXPECT_EQ(button->text(), QStringLiteral("State / Local Information (F6)"));
    button->click();
    EXPECT_EQ(w2c->ActiveContainer(), W2cRecordRules::kStateContainer);
    EXPECT_FALSE(federal->isEnabled());
    EXPECT_TRUE(state->isEnabled());
    EXPECT_EQ(button->text(), QStringLiteral("Federal Information (F6)"));
    EXPECT_EQ(w2c->MenuAction(QStringLiteral("muMainFileSwapContainers"))->text(), QStringLiteral("Federal Information"));
    // The menu action swaps back just as the button does.
    w2c->MenuAction(QStringLiteral("muMainFileSwapContainers"))->trigger();
    EXPECT_EQ(w2c->ActiveContainer(), W2cRecordRules::kFederalContainer);
    // A new W-2c always starts on the federal boxes.
    w2c->bContainerSwapClick();
    Rows().Insert();
    EXPECT_EQ(w2c->ActiveContainer(), W2cRecordRules::kFederalContainer);
    Rows().Cancel();
}

class W3cTotalsTest : public W2cTest {
protected:
    // Every row gets year 2013, Summary set and SSN 000000100; a test's own values follow these in
    // the list, so its SSN, Year or Summary comes later.
    void Add(const std::vector<std::pair<const char*, QVariant>>& values)
    {
        db::Table rows(dm->ABSCYearDataBase, QStringLiteral("TW2C") + kClient);
        rows.Open();
        std::vector<std::pair<const char*, QVariant>> row = {{"Id", kClient}, {"Year", 2013}, {"Summary", true},
                                                             {"SSN", QStringLiteral("000000100")}};
        row.insert(row.end(), values.begin(), values.end());
        dm_test::AppendRow(rows, row);
    }
    // Each call opens a fresh table on the stored rows; an empty state totals every row.
    W3cTotals Compute(bool summary, const char* state = "")
    {
        db::Table rows(dm->ABSCYearDataBase, QStringLiteral("TW2C") + kClient);
        rows.Open();
        return W3c::Compute(rows, summary, QLatin1String(state));
    }
};

TEST_F(W3cTotalsTest, EveryAmountOfBothSidesIsAddedWithTheDeferrals)
{
    Add({{"PWages", 100}, {"CWages", 150}, {"PB12Code1", QStringLiteral(" D")}, {"PB12Amt1", 10},
         {"CB12Code2", QStringLiteral("DD")}, {"CB12Amt2", 7}, {"CState2Tax", 3}});
    // This row is left out of the summary totals and carries an SSN with dashes.
    Add({{"PWages", 1}, {"CWages", 2}, {"SSN", QStringLiteral("000-00-0001")}, {"Summary", false}});
    // The void row is not counted, and its year 2012 does not make the totals span two years.
    Add({{"PWages", 1000}, {"Void", true}, {"Year", 2012}});
    const W3cTotals all = Compute(false);
    EXPECT_FALSE(all.MultipleYears);
    EXPECT_EQ(all.Count, 2);
    EXPECT_EQ(all.Year, 2013);
    // 000000100 adds 100 and the dashed SSN adds nothing, so the hash is 100.
    EXPECT_EQ(all.TinHash, 100);  // an SSN with dashes adds nothing
    EXPECT_EQ(all.Sum(QStringLiteral("PWages")), D("101"));
    EXPECT_EQ(all.Sum(QStringLiteral("CWages")), D("152"));
    EXPECT_EQ(all.Sum(QStringLiteral("PB12Amt1")), D("10"));
    EXPECT_EQ(all.Sum(QStringLiteral("CB12Amt2")), D("7"));
    // Only " D", trimmed to D, is a deferral: 10 on the previous side, while DD's 7 on the
    // corrected side gives none.
    EXPECT_EQ(all.PDeferrals, D("10"));
    EXPECT_EQ(all.CDeferrals, Currency());
    EXPECT_EQ(all.Sum(QStringLiteral("CState2Tax")), D("3"));
    // With summary only, the second row drops out and one row is counted.
    EXPECT_EQ(Compute(true).Count, 1);
}

TEST_F(W3cTotalsTest, AReportingStateCountsTheRowOnceAndOnlyItsSideOfTheState)
{
    Add({{"PWages", 100}, {"PState1", QStringLiteral("NY")}, {"PState1Wages", 50}, {"CState1", QStringLiteral("CA")},
         {"CState1Wages", 60}});
    Add({{"PWages", 5}, {"PState1", QStringLiteral("NY")}, {"PState1Wages", 5}});
    // Rows of another state are skipped before the year test.
    Add({{"PWages", 9}, {"Year", 2012}, {"CState2", QStringLiteral("OR")}});
    // Only the first row names CA, on its corrected side, so it is counted once with all its
    // federal amounts.
    const W3cTotals ca = Compute(true, "CA");
    EXPECT_FALSE(ca.MultipleYears);
    EXPECT_EQ(ca.Count, 1);
    EXPECT_EQ(ca.Sum(QStringLiteral("PWages")), D("100"));
    // Its previous state is NY, so its previous state wages stay out of CA's totals while its
    // corrected 60 comes in.
    EXPECT_EQ(ca.Sum(QStringLiteral("PState1Wages")), Currency());
    EXPECT_EQ(ca.Sum(QStringLiteral("CState1Wages")), D("60"));
    // Without a state, the 2012 row joins the 2013 ones and the totals span two years.
    EXPECT_TRUE(Compute(false).MultipleYears);
}

TEST_F(W3cTotalsTest, TotalsOverTwoYearsStopWithTheirMessage)
{
    Add({{"PWages", 1}});
    Add({{"PWages", 2}, {"Year", 2012}});
    OpenW2c();
    // Totals over two years show only this message and go no further.
    prompter.Answer(ui::Ok, W3c::kMultipleYears);
    w2c->MenuAction(QStringLiteral("muMainFileTotals"))->trigger();
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(Rows().State(), db::dsBrowse);
    EXPECT_EQ(Rows().RecordCount(), 2);
}

TEST_F(W3cTotalsTest, TheOperatorsTotalsShowTheSumsOfBothSides)
{
    Add({{"PWages", 100}, {"CWages", 150}, {"CLocal2Tax", 4}});
    // The two SSNs hash to 100 + 11 = 111.
    Add({{"PWages", 1}, {"CWages", 2}, {"SSN", QStringLiteral("000000011")}});
    OpenW2c();
    prompter.Answer(ui::Ok, QStringLiteral("Total forms tallied = 2"));
    // The second question, about a screen print, is answered No.
    prompter.Answer(ui::No, QStringLiteral("screen print"));
    w2c->muMainFileTotalsClick();
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(prompter.shown.front().text.contains(QStringLiteral("Hash of TIN: 111")));
    // The window keeps the totals it showed, so both sides' sums can be read after the messages.
    EXPECT_EQ(w2c->W3c().Sum(QStringLiteral("CWages")), D("152"));
    EXPECT_EQ(w2c->W3c().Sum(QStringLiteral("CLocal2Tax")), D("4"));
}

// Each container's captions and labels show whole; for the eye
// (QL_SCREENSHOT_DIR) both containers are saved as pictures.
TEST_F(W2cTest, BothContainersShowTheirTextsWhole)
{
    {
        // The block closes this table before the window opens its own.
        db::Table rows(dm->ABSCYearDataBase, QStringLiteral("TW2C") + kClient);
        rows.Open();
        dm_test::AppendRow(rows, {{"Id", kClient}, {"Year", 2013}, {"SSN", QStringLiteral("123456789")},
                                  {"FirstName", QStringLiteral("JOHN")}, {"LastName", QStringLiteral("SMITH")},
                                  {"Street", QStringLiteral("1 MAIN ST")}, {"City", QStringLiteral("ALBANY")},
                                  {"State", QStringLiteral("NY")}, {"Zip", QStringLiteral("12207")},
                                  {"PLastName", QStringLiteral("SMYTH")}, {"PWages", 50000}, {"CWages", 52000},
                                  {"PB12Code1", QStringLiteral("D")}, {"PB12Amt1", 1500}, {"PState1", QStringLiteral("NY")},
                                  {"PState1ID", QStringLiteral("NY-123")}, {"PState1Wages", 50000},
                                  {"CState1", QStringLiteral("NY")}, {"CState1Wages", 52000}});
    }
    OpenW2c();
    w2c->show();
    QApplication::processEvents();
    // Pictures are saved only when the folder is named; the check of the texts runs either way.
    const QString folder = qEnvironmentVariable("QL_SCREENSHOT_DIR");
    // Each pass grabs and checks the container on show and then swaps, so two passes cover both
    // and end back on the federal one.
    for (const char* picture : {"w2c-federal.png", "w2c-state.png"}) {
        const QPixmap shot = w2c->grab();
        EXPECT_EQ(testsupport::TextFaults(*w2c).join(QLatin1Char('\n')), QString()) << picture;
        if (!folder.isEmpty())
            shot.save(folder + QLatin1Char('/') + QLatin1String(picture));
        w2c->bContainerSwapClick();
        QApplication::processEvents();
    }
}

TEST_F(W2cTest, TheW3cDialogMakesTheClientsRowAndKeepsOnlyWhatOkKeeps)
{
    OpenW2c();
    TfmW3COptions& dialog = w2c->W3COptions();
    // The client's rows are counted and their incorrect EINs joined, so a second row or a kept
    // edit shows up in the pair.
    const auto rowsOfClient = [this] {
        db::Table rows(dm->ABSCYearDataBase, QStringLiteral("TW3C"));
        rows.Open();
        int count = 0;
        QString eins;
        for (rows.First(); !rows.Eof(); rows.Next())
            if (rows.FieldByName(QStringLiteral("Id")).AsString() == kClient) {
                ++count;
                eins += rows.FieldByName(QStringLiteral("IncorrectEIN")).AsString();
            }
        return std::make_pair(count, eins);
    };
    EXPECT_EQ(rowsOfClient().first, 0);
    dialog.FormShow();
    // Showing the dialog makes the client's row, with no incorrect EIN yet.
    EXPECT_EQ(rowsOfClient(), std::make_pair(1, QString()));
    // The label shows the client's EIN with its dash.
    EXPECT_EQ(dialog.lbEIN->text(), QStringLiteral("36-1234567"));

    dialog.txFormW3c().Edit();
    dialog.txFormW3c().FieldByName(QStringLiteral("IncorrectEIN")).SetAsString(QStringLiteral("369999999"));
    // Button2 drops the edit: the row stays, and its EIN stays empty.
    dialog.Button2Click();
    EXPECT_EQ(rowsOfClient(), std::make_pair(1, QString()));

    dialog.FormShow();
    dialog.txFormW3c().Edit();
    dialog.txFormW3c().FieldByName(QStringLiteral("IncorrectEIN")).SetAsString(QStringLiteral("369999999"));
    dialog.txFormW3c().FieldByName(QStringLiteral("CSickPay")).SetAsCurrency(D("12.5"));
    // Button1 posts the edit to the stored row, and the sick pay keyed is read back as the
    // corrected sick-pay tax.
    dialog.Button1Click();
    EXPECT_EQ(rowsOfClient(), std::make_pair(1, QStringLiteral("369999999")));
    EXPECT_EQ(dialog.CorrectedSickPayTax(), D("12.5"));

    dialog.coReportingStates->setEditText(QStringLiteral("NY"));
    // The label joins the state typed and the client's id for it with a slash; OR has no id,
    // leaving "OR/", and no state leaves the label empty.
    EXPECT_EQ(dialog.lbStateID->text(), QStringLiteral("NY/NY-123"));
    dialog.coReportingStates->setEditText(QStringLiteral("OR"));
    EXPECT_EQ(dialog.lbStateID->text(), QStringLiteral("OR/"));
    dialog.coReportingStates->setEditText(QString());
    EXPECT_EQ(dialog.lbStateID->text(), QString());
}

}  // namespace
}  // namespace w2c_window_test
