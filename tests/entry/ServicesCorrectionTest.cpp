// A corrections client prepares corrections of the returns its source filer
// filed: Type 1 (one corrected return) and Type 2 (an identifying return and
// a correcting one), through the corrections locator.
#include "entry/ServicesFixture.h"

#include "framework/entry/ReturnLocate.h"

namespace services_test {
namespace {

// The source filer whose returns are corrected; SetUp creates it as a separate client.
const QString kSource = QStringLiteral("SRC");

class ServicesCorrectionTest : public ServicesTest {
protected:
    void SetUp() override
    {
        // kClient becomes a corrections client that points at SRC. SRC gets two returns, and only
        // JOHN DOE has amounts, filing flags and a W-9 date, so the tests can tell what a copy
        // carries.
        ServicesTest::SetUp();
        SetClientValue(kClient, "CorrectedReturns", true);
        SetClientValue(kClient, "SourceId", kSource);
        AddClient(kSource);
        AddReturn(kSource, {{"Name1", QStringLiteral("ANN ABLE")}, {"TIN", QStringLiteral("222334444")}});
        AddReturn(kSource, {{"TINType", QStringLiteral("SSN")},
                            {"TIN", QStringLiteral("111223333")},
                            {"Name1", QStringLiteral("JOHN DOE")},
                            {"NameControl", QStringLiteral("DOE")},
                            {"Account", QStringLiteral("A-1")},
                            {"Foreign", true},
                            {"Rents", QVariant::fromValue(Currency::FromDollars(500))},
                            {"Federal", QVariant::fromValue(Currency::FromDollars(50))},
                            {"Printed", true},
                            {"Mag", true},
                            {"Summary", true},
                            {"W9Date", QDate(2014, 2, 1)}});
    }

    // A new return as the window's New command starts it, with its correction boxes.
    void NewReturn(bool correctedG, bool correctedC)
    {
        // Insert works on kClient's returns table from the fixture, not on the source's table.
        returns->Insert();
        returns->FieldByName(QStringLiteral("CorrectedG")).SetAsBoolean(correctedG);
        returns->FieldByName(QStringLiteral("CorrectedC")).SetAsBoolean(correctedC);
    }

    // The locator's next run: John Doe chosen, then a button pressed.
    void ChooseJohnDoe(std::function<QPushButton*(ui::SearchDialog*)> button)
    {
        // The handler runs on the next dlgFetch dialog. It records the caption and whether OK is
        // visible, locates JOHN DOE in the source table and clicks the button the caller chooses,
        // then returns the dialog's result.
        runner.Then(QStringLiteral("dlgFetch"), [this, button](QDialog* d) {
            auto* dialog = static_cast<ui::SearchDialog*>(d);
            locatorCaption = dialog->windowTitle();
            okShown = dialog->OkButton()->isVisible();
            EXPECT_TRUE(dialog->SearchTable()->Locate(QStringLiteral("Name1"), QStringLiteral("JOHN DOE")));
            QTest::mouseClick(button(dialog), Qt::LeftButton);
            return dialog->result();
        });
    }

    bool RunLocator()
    {
        // True when the locator ran to its end; false when it stopped with the silent abort.
        return Ran([&] { ReturnLocate::RunCorrectionsLocator(*child); });
    }

    QString Text(const char* field) { return returns->FieldByName(QLatin1String(field)).AsString(); }
    bool Flag(const char* field) { return returns->FieldByName(QLatin1String(field)).AsBoolean(); }
    Currency Amount(const char* field) { return returns->FieldByName(QLatin1String(field)).AsCurrency(); }
    // Counts the rows written to kClient's table, so an insert that is not yet posted is not
    // counted.
    qint64 Stored() { return Count(QStringLiteral("SELECT count(*) FROM \"T00AACME01\"")); }

    QString locatorCaption;
    // Starts true, so a locator that never ran cannot pass a check that OK was hidden.
    bool okShown = true;
};

TEST_F(ServicesCorrectionTest, TypeOneCopiesTheReturnWithItsAmountsAsACorrGReturn)
{
    NewReturn(true, false);
    // UserButton(0) is the Type 1 choice: one corrected return.
    ChooseJohnDoe([](ui::SearchDialog* d) { return d->UserButton(0); });
    ASSERT_TRUE(RunLocator());
    EXPECT_EQ(locatorCaption, QStringLiteral("Locate the return to be corrected..."));
    // For a CORR (G) return the locator hides OK, and the choice is made with the user buttons.
    EXPECT_FALSE(okShown);

    EXPECT_EQ(returns->State(), db::dsInsert);
    // The copy belongs to kClient, not SRC, and it keeps the source's account and amounts.
    EXPECT_EQ(Text("Id"), kClient);
    EXPECT_EQ(Text("Name1"), QStringLiteral("JOHN DOE"));
    EXPECT_EQ(Text("Account"), QStringLiteral("A-1"));
    EXPECT_EQ(Amount("Rents"), Currency::FromDollars(500));
    EXPECT_EQ(Amount("Federal"), Currency::FromDollars(50));
    EXPECT_TRUE(Flag("CorrectedG"));
    EXPECT_FALSE(Flag("CorrectedC"));
    // The filing state of the original stays with the original.
    EXPECT_FALSE(Flag("Printed"));
    EXPECT_FALSE(Flag("Mag"));
    // The match key is built from the copied identity: SSN + 111223333 + JOHN DOE.
    EXPECT_EQ(child->TINMatchKey, QStringLiteral("SSN111223333JOHN DOE"));
    // Nothing is written until the copy is posted.
    EXPECT_EQ(Stored(), 0);
    returns->Post();
    EXPECT_EQ(Stored(), 1);
}

TEST_F(ServicesCorrectionTest, TypeTwoPostsAnIdentifyingReturnAndOffersTheCorrection)
{
    NewReturn(true, false);
    // UserButton(1) is the Type 2 choice.
    ChooseJohnDoe([](ui::SearchDialog* d) { return d->UserButton(1); });
    // Both prompts are scripted in the order they appear: Yes to creating the correction, then OK
    // to the notice that it is not posted.
    prompter.Answer(ui::Yes, QStringLiteral("The IDENTIFYING transaction has been successfully created.\r\n"
                                            "Do you want a CORRECTION transaction to be created?"))
        .Answer(ui::Ok, QStringLiteral("A CORRECTION transaction has been created but not posted.\r\n"
                                       "Make your changes to this transaction before posting."));
    ASSERT_TRUE(RunLocator());
    EXPECT_EQ(prompter.shown[0].caption, QStringLiteral("Two Transaction Correction Set"));
    EXPECT_EQ(prompter.shown[0].icon, ui::Icon::Question);
    EXPECT_EQ(prompter.shown[1].icon, ui::Icon::Information);

    // The correcting return waits, with the amounts, for the operator's changes.
    EXPECT_EQ(returns->State(), db::dsInsert);
    EXPECT_TRUE(Flag("CorrectedC"));
    EXPECT_FALSE(Flag("CorrectedG"));
    EXPECT_EQ(Amount("Rents"), Currency::FromDollars(500));
    // At this point only the identifying return is written; the correcting one is still an insert.
    EXPECT_EQ(Stored(), 1);
    returns->Cancel();

    // The identifying return carries the payee's identity only.
    returns->Refresh();
    returns->First();
    EXPECT_TRUE(Flag("CorrectedG"));
    EXPECT_FALSE(Flag("CorrectedC"));
    EXPECT_EQ(Text("Id"), kClient);
    EXPECT_EQ(Text("Name1"), QStringLiteral("JOHN DOE"));
    EXPECT_EQ(Text("TIN"), QStringLiteral("111223333"));
    EXPECT_TRUE(Flag("Foreign"));
    EXPECT_EQ(returns->FieldByName(QStringLiteral("W9Date")).AsDate(), QDate(2014, 2, 1));
    // The amounts equal a default Currency: the identifying return carries identity fields and no
    // amounts.
    EXPECT_EQ(Amount("Rents"), Currency());
    EXPECT_EQ(Amount("Federal"), Currency());
}

TEST_F(ServicesCorrectionTest, TypeTwoWithoutTheCorrectionWarnsThatOneIsNeeded)
{
    NewReturn(true, false);
    ChooseJohnDoe([](ui::SearchDialog* d) { return d->UserButton(1); });
    // Declining the correction gets a warning and leaves only the identifying return written, with
    // the table in browse state.
    prompter.Answer(ui::No).Answer(ui::Ok, QStringLiteral("A CORRECTION transaction has NOT been created!\r\n"
                                                          "One must be created in order to record your corrections."));
    ASSERT_TRUE(RunLocator());
    EXPECT_EQ(prompter.shown[1].icon, ui::Icon::Warning);
    EXPECT_EQ(returns->State(), db::dsBrowse);
    EXPECT_EQ(Stored(), 1);
}

TEST_F(ServicesCorrectionTest, CorrCCopiesTheChosenReturnOnOk)
{
    NewReturn(false, true);
    // For CORR (C) the locator shows OK, and OK copies the chosen return.
    ChooseJohnDoe([](ui::SearchDialog* d) { return d->OkButton(); });
    ASSERT_TRUE(RunLocator());
    EXPECT_TRUE(okShown);
    EXPECT_TRUE(Flag("CorrectedC"));
    EXPECT_FALSE(Flag("CorrectedG"));
    EXPECT_EQ(Text("Name1"), QStringLiteral("JOHN DOE"));
    EXPECT_EQ(Amount("Rents"), Currency::FromDollars(500));

    // Cancel copies nothing.
    returns->Cancel();
    NewReturn(false, true);
    // Cancel leaves the new return blank.
    ChooseJohnDoe([](ui::SearchDialog* d) { return d->CancelButton(); });
    ASSERT_TRUE(RunLocator());
    EXPECT_EQ(Text("Name1"), QString());
}

TEST_F(ServicesCorrectionTest, AProtectedSourceOpensOnlyBehindItsPassword)
{
    // PasswordA on SRC makes the locator ask for that client's password before showing any return.
    SetClientValue(kSource, "PasswordA", PasswordHash::Make(QStringLiteral("theirs")));
    NewReturn(true, false);
    // A wrong password gets the Access denied! message and the command aborts; a cancelled prompt
    // aborts with no message.
    AnswerPassword(QStringLiteral("guess"));
    prompter.Answer(ui::Ok, QStringLiteral("Access denied!"));
    EXPECT_FALSE(RunLocator());
    AnswerPassword(QString(), false);
    EXPECT_FALSE(RunLocator());
    // Two prompts ran, both password dialogs, the last titled with the source client and form; no
    // return was copied.
    ASSERT_EQ(promptTitles.size(), 2u);
    EXPECT_EQ(promptTitles.back(), QStringLiteral("Client SRC: 1099-MISC"));
    EXPECT_EQ(runner.ran, std::vector<QString>(2, QStringLiteral("fmGetPasswordDlg")));
    EXPECT_EQ(Text("Name1"), QString());

    // The right password opens the locator and the copy goes through, with no unscripted dialog
    // appearing.
    AnswerPassword(QStringLiteral("theirs"));
    ChooseJohnDoe([](ui::SearchDialog* d) { return d->UserButton(0); });
    ASSERT_TRUE(RunLocator());
    EXPECT_EQ(Text("Name1"), QStringLiteral("JOHN DOE"));
    EXPECT_TRUE(runner.unexpected.empty());
}

TEST_F(ServicesCorrectionTest, TheLocatorRefusesWhatItCannotCorrect)
{
    AddClient(QStringLiteral("SRC2"));
    // SRC2 gets a returns table with no rows, for the empty-source case.
    OpenReturns(QStringLiteral("SRC2"));
    struct Case {
        bool correctedG, correctedC;
        QString sourceId;
        QString message;
    };
    const std::vector<Case> cases{
        {false, false, kSource, QStringLiteral("You must first indicate the type of correction: CORR (G) or CORR (C).")},
        {true, false, QStringLiteral("NOPE"), QStringLiteral("Original 1099-MISC forms do not exist for source filer NOPE.")},
        {false, true, QStringLiteral("X\" OR \"1"),
         QStringLiteral("Original 1099-MISC forms do not exist for source filer X\" OR \"1.")},
        {true, false, QStringLiteral("SRC2"),
         QStringLiteral("Source table\r\r1099-MISC (for client \"SRC2\")\r\ris empty.")},
    };
    // Each case ends in one OK message and an abort: no correction type, an unknown source, a
    // source id with quotes, and an empty source table. The quoted id is reported as a source that
    // does not exist.
    for (const Case& c : cases) {
        SetClientValue(kClient, "SourceId", c.sourceId);
        NewReturn(c.correctedG, c.correctedC);
        prompter.Answer(ui::Ok, c.message);
        EXPECT_FALSE(RunLocator()) << c.message.toStdString();
        EXPECT_EQ(prompter.shown.back().text, c.message);
        // Cancel drops the insert so the next case starts with a fresh return.
        returns->Cancel();
    }
    // No locator or password dialog opened in any case.
    EXPECT_TRUE(runner.ran.empty());
}

TEST(CorrectionBoxes, OneExcludesTheOtherAndTheLocatorShowsOnlyWhereItApplies)
{
    // The locator shows only when both flags are set and the source id has visible text; an id of
    // only spaces counts as no source.
    EXPECT_TRUE(ReturnLocate::LocatorVisible(true, true, QStringLiteral("SRC")));
    EXPECT_FALSE(ReturnLocate::LocatorVisible(false, true, QStringLiteral("SRC")));
    EXPECT_FALSE(ReturnLocate::LocatorVisible(true, false, QStringLiteral("SRC")));
    EXPECT_FALSE(ReturnLocate::LocatorVisible(true, true, QStringLiteral("  ")));
}

TEST_F(ServicesCorrectionTest, CheckingOneCorrectionBoxClearsTheOther)
{
    NewReturn(false, true);
    returns->FieldByName(QStringLiteral("CorrectedG")).SetAsBoolean(true);
    // The second argument names the box that changed (true for CorrectedG, false for CorrectedC).
    // When the changed box is checked, the other one is cleared.
    ReturnLocate::ExclusiveCorrection(*returns, true);
    EXPECT_TRUE(Flag("CorrectedG"));
    EXPECT_FALSE(Flag("CorrectedC"));
    returns->FieldByName(QStringLiteral("CorrectedC")).SetAsBoolean(true);
    ReturnLocate::ExclusiveCorrection(*returns, false);
    EXPECT_FALSE(Flag("CorrectedG"));
    EXPECT_TRUE(Flag("CorrectedC"));
    // Unchecking one leaves the other alone.
    returns->FieldByName(QStringLiteral("CorrectedC")).SetAsBoolean(false);
    // Unchecking C while G is already clear leaves G clear; neither box is forced on.
    ReturnLocate::ExclusiveCorrection(*returns, false);
    EXPECT_FALSE(Flag("CorrectedG"));
}

}  // namespace
}  // namespace services_test
