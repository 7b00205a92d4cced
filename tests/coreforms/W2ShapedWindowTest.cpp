// A fourth window described in the same format with no code of its own: a
// few boxes of the wage statement, its previously reported and corrected
// amounts side by side on two containers that share one place, a box with
// a code and an amount per side, a box of check marks with their own
// labels, and the frame without what the 1099 forms alone have.
#include "coreforms/CoreFormsFixture.h"
#include "forms/shared/FormParts.h"

#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace coreforms_test;
using entry::Box;
using entry::Entry;
using entry::Kind;

// Builds one Entry from C strings, converting each with QLatin1String. flags defaults to 0, so a
// caller names only the flags it needs, as codeP and state1P do.
Entry E(const char* control, const char* column, Kind kind, QRect place, unsigned flags = 0)
{
    Entry e;
    e.control = QLatin1String(control);
    e.column = QLatin1String(column);
    e.kind = kind;
    e.place = place;
    e.flags = flags;
    return e;
}

// Builds one Box the way E builds an Entry. A named parent puts the box on that box: pnWages is
// given pnFederalContainer, and the first test finds it there.
Box B(const char* panel, const char* caption, QRect place, std::vector<Entry> entries, const char* parent = "",
      unsigned flags = 0)
{
    Box b;
    b.panel = QLatin1String(panel);
    b.caption = QLatin1String(caption);
    b.place = place;
    b.entries = std::move(entries);
    b.parent = QLatin1String(parent);
    b.flags = flags;
    return b;
}

// Builds the description once, by running a lambda to set up a function-local static, and returns
// the same reference every time, so both tests share one FormDesc.
const entry::FormDesc& WageDesc()
{
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        // rules is static too because d.records keeps only its address, and that address must stay
        // valid after the lambda returns.
        static const entry::RecordRulesDesc rules{entry::Identity::W2cEmployee, entry::IdentityLookup::None, {}};
        d.records = &rules;
        d.row = 27;
        d.className = QStringLiteral("TqlW2C");
        d.formName = QStringLiteral("W-2C");
        d.typeOfReturn = QStringLiteral("W2C");
        d.recipientNoun = QStringLiteral("employee");
        // The first test checks the built window against this exact size.
        d.clientSize = QSize(640, 420);
        d.firstBox = QStringLiteral("edFirstName");
        // The two side-by-side slots inside a box: previously reported on the left and corrected
        // on the right, each 130 wide with a 6-pixel gap (4 + 130 = 134, next starts at 140).
        // Wages, Federal and State 1 reuse them.
        const QRect pair1(4, 14, 130, 18), pair2(140, 14, 130, 18);
        Entry codeP = E("co12ap", "PB12Code1", Kind::List, QRect(4, 14, 40, 18), entry::UpperCase);
        Entry codeC = E("co12ac", "CB12Code1", Kind::List, QRect(140, 14, 40, 18), entry::UpperCase);
        // Both code lists share one item string. The leading comma adds an empty first item, so
        // the list holds 28 entries: the empty one, A to H (8), J to N (5), P to T (5), V W Y Z
        // (4) and AA to EE (5). The first test expects that count.
        codeP.items = codeC.items = QStringLiteral(",A,B,C,D,E,F,G,H,J,K,L,M,N,P,Q,R,S,T,V,W,Y,Z,AA,BB,CC,DD,EE");
        Entry sta = E("chPSTA", "PSTA", Kind::Check, QRect(8, 14, 18, 18));
        // Only the previously reported check box gets a label. Its text comes from checkCaption,
        // and the first test reads it back from a QLabel.
        Entry staLabel = E("lbPSTA", "", Kind::Static, QRect(28, 16, 40, 14));
        staLabel.checkCaption = QStringLiteral("(STA)");
        Entry staC = E("chCSTA", "CSTA", Kind::Check, QRect(144, 14, 18, 18));
        Entry swap = E("bContainerSwap", "", Kind::Button, QRect(2, 2, 100, 20));
        // The swap button's text also travels in checkCaption; the first test finds it on a
        // QToolButton.
        swap.checkCaption = QStringLiteral("(F6) Swap");
        Entry state1P = E("coPState1", "PState1", Kind::Lookup, pair1, entry::UpperCase | entry::SmallFont);
        Entry state1C = E("coCState1", "CState1", Kind::Lookup, pair2, entry::UpperCase | entry::SmallFont);
        state1P.items = state1C.items = QStringLiteral("States");
        // The state lookups take two upper-cased characters, so the second test's typed "il" posts
        // as "IL".
        state1P.maxLength = state1C.maxLength = 2;
        Entry ssn = E("edTIN", "SSN", Kind::Text, {});
        ssn.picture = QStringLiteral("{*9#}");
        // Child places are relative to their container. pnFederalContainer and pnStateContainer
        // get the same QRect, and the first test checks their geometry matches. pnBox9 has no
        // entries and is only shaded.
        d.boxes = {
            B("pnTIN", "Employee's correct SSN", QRect(4, 120, 150, 40), {ssn}),
            B("pnFirstName", "Employee's first name", QRect(154, 120, 160, 40),
              {E("edFirstName", "FirstName", Kind::Text, {}, entry::UpperCase)}),
            B("pnLastName", "Last name", QRect(314, 120, 170, 40),
              {E("edLastName", "LastName", Kind::Text, {}, entry::UpperCase)}),
            B("pnSwap", "", QRect(484, 120, 140, 40), {swap}, "", entry::NoCaptionClick),
            // Two containers in one place; the federal one is in front.
            B("pnFederalContainer", "", QRect(4, 170, 620, 240), {}),
            B("pnHeadP", "Previously reported", QRect(0, 0, 310, 20), {}, "pnFederalContainer", entry::NoCaptionClick),
            B("pnHeadC", "Corrected information", QRect(310, 0, 310, 20), {}, "pnFederalContainer", entry::NoCaptionClick),
            B("pnWages", "1 Wages, tips, other comp.", QRect(0, 20, 310, 40),
              {E("edPWages", "PWages", Kind::Money, pair1), E("edCWages", "CWages", Kind::Money, pair2)},
              "pnFederalContainer", entry::Releasable),
            B("pnFederal", "2 Federal income tax withheld", QRect(310, 20, 310, 40),
              {E("edPFederal", "PFederal", Kind::Money, pair1), E("edCFederal", "CFederal", Kind::Money, pair2)},
              "pnFederalContainer", entry::Releasable),
            B("pnBox9", "9 ", QRect(0, 60, 310, 40), {}, "pnFederalContainer", entry::Shaded),
            B("pn12a", "12a", QRect(0, 100, 310, 40),
              {codeP, E("ed12ap", "PB12Amt1", Kind::Money, QRect(48, 14, 86, 18)), codeC,
               E("ed12ac", "CB12Amt1", Kind::Money, QRect(184, 14, 86, 18))},
              "pnFederalContainer"),
            B("pnBox13", "13", QRect(310, 100, 310, 40), {sta, staLabel, staC}, "pnFederalContainer"),
            B("pnStateContainer", "", QRect(4, 170, 620, 240), {}),
            B("pnState1", "15 State # 1", QRect(0, 20, 310, 40), {state1P, state1C}, "pnStateContainer"),
        };
        // The frame's lookups hold FormParts' states lookup, beside the two state boxes whose
        // items read "States".
        d.frameData.lookups = {FormParts::StatesLookup()};
        // Only these frame parts are placed. The first test expects the corrected checks, OMB
        // panel, notices panel, W-9 button, locator and locate-filers button to end up hidden.
        d.frame = {
            {QStringLiteral("pnPayer"), QRect(4, 26, 310, 90), QStringLiteral("c Employer's name, address, and ZIP code")},
            {QStringLiteral("pnPayerFederalId"), QRect(314, 26, 170, 40), QStringLiteral("Employer's EIN")},
            {QStringLiteral("lbRecNo"), QRect(320, 70, 150, 18), {}},
            {QStringLiteral("chVoid"), QRect(4, 4, 60, 18), QStringLiteral("Void")},
            {QStringLiteral("chMag"), QRect(70, 4, 60, 18), {}},
            {QStringLiteral("chSummary"), QRect(136, 4, 70, 18), QStringLiteral("&W-3C")},
            {QStringLiteral("chPrinted"), QRect(210, 4, 80, 18), {}},
            {QStringLiteral("PaintBox"), QRect(500, 30, 32, 32), {}},
            {QStringLiteral("sbLock"), QRect(540, 30, 26, 26), {}},
            {QStringLiteral("sbNotes"), QRect(570, 30, 26, 26), {}},
            {QStringLiteral("RzDBStateStatus1"), QRect(500, 70, 120, 18), {}},
        };
        // The Swap Containers item carries F6, the same key the swap button's caption names. The
        // first test requires this item to exist.
        d.menus = {
            {QStringLiteral("muMainFile"), QStringLiteral("&File"), {}, 0},
            {QStringLiteral("muMainFileNew"), QStringLiteral("New"), QStringLiteral("Ins"), 1},
            {QStringLiteral("muMainFileSwapContainers"), QStringLiteral("Swap Containers"), QStringLiteral("F6"), 1},
            {QStringLiteral("muMainFileSaveChanges"), QStringLiteral("Save"), QStringLiteral("F8"), 1},
            {QStringLiteral("muMainOrderBy"), QStringLiteral("&Order By"), {}, 0},
            {QStringLiteral("muMainOrderByEmployeeName"), QStringLiteral("Employee Name"), {}, 1, -1, entry::Radio},
            {QStringLiteral("muMainOrderBySequence"), QStringLiteral("Natural Order"), {}, 1, -1, entry::Radio},
        };
        return d;
    }();
    return desc;
}

// Adds nothing to CoreFormsTest; it only gives the tests their own suite name.
class W2ShapedWindow : public CoreFormsTest {};

TEST_F(W2ShapedWindow, BuildsWithBothSidesBoundAndTheFrameItNeeds)
{
    // The window is built from the description alone, with no class of its own.
    TEntryWindow window(WageDesc());
    // The TW2C table is the one the second test later reads back for the posted record.
    Returns(window, QStringLiteral("TW2C"));
    EXPECT_EQ(window.size(), QSize(640, 420));
    // Boxes stand on their containers, which share one place.
    TTaxPanel* federal = window.Panel(QStringLiteral("pnFederalContainer"));
    TTaxPanel* state = window.Panel(QStringLiteral("pnStateContainer"));
    EXPECT_EQ(window.Panel(QStringLiteral("pnWages"))->parentWidget(), federal);
    EXPECT_EQ(window.Panel(QStringLiteral("pnState1"))->parentWidget(), state);
    EXPECT_EQ(federal->geometry(), state->geometry());
    // Every control with a column must come up bound to a field. The label and the swap button
    // have no column and are left out. The dynamic_cast is dereferenced directly, so a control
    // that is not a BoundField here would end the run.
    for (const char* control : {"edPWages", "edCWages", "co12ap", "ed12ap", "co12ac", "ed12ac", "chPSTA", "chCSTA",
                                "coPState1", "coCState1", "edTIN", "edFirstName"}) {
        SCOPED_TRACE(control);
        QWidget* w = window.Control(QLatin1String(control));
        ASSERT_NE(w, nullptr);
        EXPECT_NE(dynamic_cast<ui::BoundField*>(w)->GetField(), nullptr);
    }
    EXPECT_EQ(static_cast<QComboBox*>(window.Control(QStringLiteral("co12ap")))->count(), 28);
    EXPECT_EQ(static_cast<QLabel*>(window.Control(QStringLiteral("lbPSTA")))->text(), QStringLiteral("(STA)"));
    EXPECT_EQ(static_cast<QToolButton*>(window.Control(QStringLiteral("bContainerSwap")))->text(), QStringLiteral("(F6) Swap"));
    // The frame: the employer's block under its own caption, no 1099 parts.
    EXPECT_EQ(window.Panel(QStringLiteral("pnPayer"))->Caption(), QStringLiteral("c Employer's name, address, and ZIP code"));
    // The caption keeps its ampersand in text(), just as given in the frame list.
    EXPECT_EQ(window.chSummary->text(), QStringLiteral("&W-3C"));
    // Each member is cast to QWidget* so the braced list has a single element type for the
    // range-for.
    for (QWidget* absent : {static_cast<QWidget*>(window.chCorrectedG), static_cast<QWidget*>(window.chCorrectedC),
                            static_cast<QWidget*>(window.pnOMB), static_cast<QWidget*>(window.pnBNotices),
                            static_cast<QWidget*>(window.sbW9), static_cast<QWidget*>(window.Locator),
                            static_cast<QWidget*>(window.bLocateFilers)})
        EXPECT_TRUE(absent->isHidden()) << absent->objectName().toStdString();
    // The client memo stays visible even though the frame list does not name it.
    EXPECT_FALSE(window.memoClientInformation->isHidden());
    EXPECT_TRUE(window.lbTelephone->isHidden());
    ASSERT_NE(window.MenuAction(QStringLiteral("muMainFileSwapContainers")), nullptr);
}

// Fills both sides of several boxes through the UI, posts, and reads the stored record back.
TEST_F(W2ShapedWindow, EditsBothSidesAndPosts)
{
    TEntryWindow window(WageDesc());
    db::Table& returns = Returns(window, QStringLiteral("TW2C"));
    // The window is shown and made active so that focus changes and simulated keys reach its
    // controls.
    window.show();
    QApplication::setActiveWindow(&window);

    // Only the container in front takes the tab.
    window.Panel(QStringLiteral("pnStateContainer"))->hide();
    // With the state container hidden, Tab runs through the boxes in declared order, left side
    // before right within each box. The hidden state pair, the label and the swap button are
    // absent from the walk.
    EXPECT_EQ(TabOrder(window, window.Control(QStringLiteral("edTIN"))),
              (QStringList{"edTIN", "edFirstName", "edLastName", "edPWages", "edCWages", "edPFederal", "edCFederal",
                           "co12ap", "ed12ap", "co12ac", "ed12ac", "chPSTA", "chCSTA"}));

    // Focuses a control with Tab as the reason before typing into it, so it reacts as if the
    // operator had tabbed in.
    const auto type = [&window](const char* control, const char* text) {
        // Tabbed into, a box selects what a new return started it with.
        QWidget* w = window.Control(QLatin1String(control));
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(w, QLatin1String(text));
    };
    type("edTIN", "123456789");
    // Typing into the first box of the empty table has started a new record, which every later
    // value fills.
    ASSERT_EQ(returns.State(), db::dsInsert);
    type("edFirstName", "jane");
    type("edPWages", "1000.00");
    type("edCWages", "1250.50");
    // A drop-down list takes what the operator picks from it.
    auto* code = static_cast<QComboBox*>(window.Control(QStringLiteral("co12ac")));
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's pick, so the
    // signal is emitted by hand to act as one.
    code->setCurrentIndex(code->findText(QStringLiteral("DD")));
    emit code->activated(code->currentIndex());
    type("ed12ac", "77.00");
    // Only the corrected STA box is clicked, so PSTA must read false after posting.
    QTest::mouseClick(window.Control(QStringLiteral("chCSTA")), Qt::LeftButton);
    // The state container swaps in front and its pair is typed too.
    window.Panel(QStringLiteral("pnFederalContainer"))->hide();
    // The containers are swapped by hiding and showing them directly, not through F6 or the swap
    // button.
    window.Panel(QStringLiteral("pnStateContainer"))->show();
    type("coCState1", "il");
    // Post writes the record so that a separate table opened on the database can see it.
    returns.Post();

    // A fresh Table on the same database reads what was stored, not the window's edit buffer.
    db::Table check(dm->ABSCYearDataBase, QStringLiteral("TW2C") + kClient);
    check.Open();
    // Exactly one record proves that the edits on both containers went into the same return.
    ASSERT_EQ(check.RecordCount(), 1);
    check.First();
    EXPECT_EQ(check.FieldByName(QStringLiteral("SSN")).AsString(), QStringLiteral("123456789"));
    EXPECT_EQ(check.FieldByName(QStringLiteral("FirstName")).AsString(), QStringLiteral("JANE"));
    // "1000.00" was typed and the value is compared as Currency, so the trailing zeros do not
    // matter.
    EXPECT_EQ(check.FieldByName(QStringLiteral("PWages")).AsCurrency(), *Currency::Parse(QStringLiteral("1000")));
    EXPECT_EQ(check.FieldByName(QStringLiteral("CWages")).AsCurrency(), *Currency::Parse(QStringLiteral("1250.50")));
    EXPECT_EQ(check.FieldByName(QStringLiteral("CB12Code1")).AsString(), QStringLiteral("DD"));
    EXPECT_EQ(check.FieldByName(QStringLiteral("CB12Amt1")).AsCurrency(), *Currency::Parse(QStringLiteral("77")));
    EXPECT_TRUE(check.FieldByName(QStringLiteral("CSTA")).AsBoolean());
    EXPECT_FALSE(check.FieldByName(QStringLiteral("PSTA")).AsBoolean());
    EXPECT_EQ(check.FieldByName(QStringLiteral("CState1")).AsString(), QStringLiteral("IL"));
}

}  // namespace
