// The PCL print options: the copy and overlay table of every form type, the
// copy loop the run drives (NextCopy, CopyDone, SelectedCopyCount), the click
// rules of the copy boxes, cancelling and closing.
#include "common/TestSupport.h"
#include "controls/Feedback.h"
#include "platform/settings/Registry.h"
#include "platform/ui/Prompter.h"
#include "printing/LaserCopies.h"
#include "printing/Lsrprt.h"
#include "printing/PrintDlgParts.h"
#include "foundation/MainSettings.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QMenu>
#include <functional>
#include <gtest/gtest.h>

namespace lsrprt_test {

// Overlays are expected as full paths under this folder, which SetUp installs as the forms folder.
const QString kForms = QStringLiteral("/q/FORMS/2014");
// An empty name gives an empty QString, matching the cases where no overlay is used, such as Copy
// A, Summary and 4-UP on preprinted stock.
QString Overlay(const char* name) { return *name ? kForms + QLatin1Char('/') + QLatin1String(name) : QString(); }

class LaserDlgTest : public ::testing::Test {
protected:
    // Each test writes settings to a registry file in its own temporary directory. FormsFolder and
    // TruncateSSN are saved and forced, so stored choices do not leak between tests.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Redirected before any dialog is created, so every read and write of settings in the test
        // goes to the temporary file.
        settings::UseUserRegistryFile(dir.filePath(QStringLiteral("registry.ini")));
        savedForms = Main::FormsFolder;
        savedTruncate = Main::TruncateSSN;
        Main::FormsFolder = kForms;
        Main::TruncateSSN = true;
    }
    void TearDown() override
    {
        // The dialog is freed first, while the temporary registry file and the forced globals are
        // still in place. A QPointer to an already freed dialog reads null, and deleting null does
        // nothing.
        delete dlg.data();
        Main::FormsFolder = savedForms;
        Main::TruncateSSN = savedTruncate;
        settings::UseUserRegistryFile(QString());
        // Every scripted answer must have been used, and no unscripted prompt may have appeared.
        EXPECT_TRUE(prompter.unexpected.empty());
        EXPECT_TRUE(prompter.AllAnswered());
    }

    // A dialog set up as the command does, then shown.
    TLaserDlg& Open(const QString& formType, bool instructionsOnCopyC = false, bool canMarkPrinted = true)
    {
        // The pointer is simply overwritten. Tests that open several dialogs free each one before
        // opening the next.
        dlg = new TLaserDlg;
        dlg->SetFormType(formType);
        dlg->SetCanMarkPrinted(canMarkPrinted);
        dlg->SetInstructionsOnCopyC(instructionsOnCopyC);
        // Showing matters: it ticks federal Copy A in red and sets the label tooltips, as Design
        // and HintsOfTheShowing check.
        dlg->show();
        return *dlg;
    }

    // The checked copy boxes, as "A B C D 1 2 4 S".
    QString Checked() const
    {
        QStringList names;
        // A fixed order, so expected strings follow the dialog's order, not the click order. No
        // box checked gives an empty string.
        const std::pair<const char*, QCheckBox*> boxes[] = {{"A", dlg->chA}, {"B", dlg->chB}, {"C", dlg->chC},
                                                            {"D", dlg->chD}, {"1", dlg->ch1}, {"2", dlg->ch2},
                                                            {"4", dlg->ch4}, {"S", dlg->chSummary}};
        for (const auto& [name, box] : boxes)
            if (box->isChecked())
                names << QLatin1String(name);
        return names.join(QLatin1Char(' '));
    }

    QTemporaryDir dir;
    ui::ScriptedPrompter prompter;
    QPointer<TLaserDlg> dlg;
    QString savedForms;
    bool savedTruncate = false;
};

// Clicks as the operator does: a disabled box ignores the click.
using Clicks = std::function<void(TLaserDlg&)>;

TEST_F(LaserDlgTest, Design)
{
    TLaserDlg& d = Open(QStringLiteral("1099-MISC"));
    // The global LaserDlg points at the shown dialog; CloseEndsTheDialog checks that freeing
    // clears it.
    EXPECT_EQ(LaserDlg, &d);
    EXPECT_EQ(d.objectName(), QStringLiteral("LaserDlg"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("PCL Print Options"));
    EXPECT_TRUE(d.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(d.bPrint->isDefault());
    EXPECT_FALSE(d.bPrint->isEnabled());
    EXPECT_EQ(d.bCancel->text(), QStringLiteral("Close"));
    EXPECT_EQ(d.gbFormInfo->title(), QStringLiteral(" Designated Forms "));
    EXPECT_EQ(d.chInstructions->text(), QStringLiteral("INSTRUCTIONS"));
    EXPECT_EQ(d.chPrePrinted->text(), QStringLiteral("PREPRINTED"));
    EXPECT_EQ(d.chSuppressTIN->text(), QStringLiteral("&Truncate social security numbers"));
    EXPECT_EQ(d.chMarkPrinted->text(), QStringLiteral("&Mark as printed"));
    EXPECT_EQ(d.lbSummaryColOffset->toolTip(), QStringLiteral("Column offset for preprinted transmittals|"));
    EXPECT_TRUE(d.lbMessage->text().isEmpty());
    // None of the run flags is set before a run starts.
    EXPECT_FALSE(d.Cancelled || d.Busy || d.NoPreprinted4Up || d.InstructionsOnCopyC);
    EXPECT_EQ(d.CopyARowOffset, 0.0f);
    EXPECT_EQ(d.lbCopyARowOffset->text(), QStringLiteral("0.00"));
    EXPECT_EQ(d.Meter->Completed(), 0);
    // What the showing sets: federal Copy A ticked in red, Copy A itself not.
    EXPECT_TRUE(d.chIRSCopy->isChecked());
    EXPECT_EQ(d.chIRSCopy->palette().color(QPalette::WindowText), QColor(Qt::red));
    // Federal Copy A stays disabled until Copy A itself is checked, as ButtonsFollowTheChoice
    // shows.
    EXPECT_FALSE(d.chIRSCopy->isEnabled());
    EXPECT_FALSE(d.chA->isChecked());
    // The dialog is shown, so plain isVisible is meaningful here.
    EXPECT_FALSE(d.lbSingleRecord->isVisible());
    EXPECT_FALSE(d.lbAutoRelease->isVisible());
}

// Every form type's captions and overlays, against the listing transcribed
// from the written tables.
TEST_F(LaserDlgTest, CopyTableOfEveryFormType)
{
    // Each line reads: name, quoted caption, on or off, then the tooltip when there is one.
    const auto onOff = [](const QCheckBox* box) { return box->isEnabled() ? QStringLiteral("on") : QStringLiteral("off"); };
    const auto line = [&](const char* name, const QCheckBox* box) {
        QString text = QStringLiteral("%1 \"%2\" %3").arg(QLatin1String(name), box->text(), onOff(box));
        if (!box->toolTip().isEmpty())
            text += QLatin1Char(' ') + box->toolTip();
        return text + QLatin1Char('\n');
    };
    QString listing;
    for (const LaserCopies::FormCopies& row : LaserCopies::All()) {
        // Built on the stack and never shown, so the effects of showing are absent. The federal
        // Copy A box is judged by isHidden.
        TLaserDlg d;
        d.SetFormType(QLatin1String(row.formType));
        listing += QStringLiteral("[%1]\n").arg(QLatin1String(row.formType));
        listing += line("A", d.chA) + line("B", d.chB);
        // When allowed, the instructions tooltip is listed too, so a changed overlay list shows as
        // a golden diff.
        listing += QStringLiteral("INSTRUCTIONS ") +
                   (d.InstructionsAllowed ? QStringLiteral("allowed ") + d.chInstructions->toolTip()
                                          : QStringLiteral("not allowed")) +
                   QLatin1Char('\n');
        listing += line("C", d.chC) + line("D", d.chD) + line("1", d.ch1) + line("2", d.ch2) + line("4-UP", d.ch4) +
                   line("Summary", d.chSummary);
        // SetUp forced TruncateSSN to true. "as set" means the box mirrors it and stays editable.
        // "unchecked and disabled" is the other known state. "?" marks any other state in the
        // golden file.
        const bool truncateAsSet = d.chSuppressTIN->isChecked() == Main::TruncateSSN && d.chSuppressTIN->isEnabled();
        const bool truncateOff = !d.chSuppressTIN->isChecked() && !d.chSuppressTIN->isEnabled();
        // 4-UP is ticked before PREPRINTED is read, because PREPRINTED can only be enabled while
        // 4-UP is checked.
        d.ch4->setChecked(true);
        listing += QStringLiteral("Fed Copy A %1, truncate %2, PREPRINTED %3\n")
                       .arg(d.chIRSCopy->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown"),
                            truncateAsSet ? QStringLiteral("as set")
                                          : truncateOff ? QStringLiteral("unchecked and disabled") : QStringLiteral("?"),
                            d.chPrePrinted->isEnabled() ? QStringLiteral("with 4-UP") : QStringLiteral("never"));
    }
    EXPECT_EQ(testsupport::CompareWithGolden(listing.toUtf8(), QStringLiteral("printing/laser-copies.txt")), QString());
}

// W-2C gets no captions, overlays or enabling from the table here. Copy B keeps its default
// caption "Copy &B", stays disabled and has no tooltip. The form type is still stored, and the
// truncate box follows the false setting.
TEST_F(LaserDlgTest, UnknownFormTypeKeepsTheBoxes)
{
    Main::TruncateSSN = false;
    TLaserDlg& d = Open(QStringLiteral("W-2C"));
    EXPECT_EQ(d.FormType, QStringLiteral("W-2C"));
    EXPECT_FALSE(d.chSuppressTIN->isChecked());
    EXPECT_EQ(d.chB->text(), QStringLiteral("Copy &B"));
    EXPECT_FALSE(d.chB->isEnabled());
    EXPECT_TRUE(d.chB->toolTip().isEmpty());
}

TEST_F(LaserDlgTest, NextCopyTakesTheFirstCheckedCopy)
{
    struct Case {
        const char* what;
        const char* formType;
        bool instructionsOnCopyC;
        Clicks clicks;
        int selected;
        const char* copyName;
        const char* overlay;
        bool onePerPage;
        bool fourUp;
    };
    // Instructions swap Copy B's overlay for the combined one and set OnePerPage. With
    // instructions on Copy C (1098-C), the swap happens on C instead, and B keeps its own overlay.
    // On 1099-R the PREPRINTED click is ignored, so the 4-UP overlay stays.
    const Case cases[] = {
        {"Copy B with its instructions: their overlay only, one form a page", "1099-MISC", false,
         [](TLaserDlg& d) { d.chB->click(); d.chInstructions->click(); }, 1, "B", "MISBI.OVR", true, false},
        {"Copy B alone", "1099-MISC", false, [](TLaserDlg& d) { d.chB->click(); }, 1, "B", "MISB.OVR", false, false},
        {"instructions ticked and unticked again", "1099-MISC", false,
         [](TLaserDlg& d) { d.chB->click(); d.chInstructions->click(); d.chInstructions->click(); }, 1, "B",
         "MISB.OVR", false, false},
        {"1098-C: Copy B never takes the instructions of Copy C", "1098-C", true,
         [](TLaserDlg& d) { d.chB->click(); d.chInstructions->click(); }, 1, "B", "1098CB.OVR", false, false},
        {"1098-C: Copy C with its instructions", "1098-C", true,
         [](TLaserDlg& d) { d.chC->click(); d.chInstructions->click(); }, 1, "C", "1098CCI.OVR", true, false},
        {"1098-C: Copy C without them", "1098-C", true, [](TLaserDlg& d) { d.chC->click(); }, 1, "C",
         "1098CC.OVR", false, false},
        {"W-2 4-UP on preprinted stock", "W-2", false,
         [](TLaserDlg& d) { d.ch4->click(); d.chPrePrinted->click(); }, 1, "4UP", "", false, true},
        {"W-2 4-UP on blank paper", "W-2", false, [](TLaserDlg& d) { d.ch4->click(); }, 1, "4UP", "W24UP.OVR", false,
         true},
        {"1099-R 4-UP: PREPRINTED cannot be ticked", "1099-R", false,
         [](TLaserDlg& d) { d.ch4->click(); d.chPrePrinted->click(); }, 1, "4UP", "R4UP.OVR", false, true},
        {"federal Copy A", "1099-INT", false, [](TLaserDlg& d) { d.chA->click(); }, 1, "A", "", false, false},
        {"non-federal Copy A", "1099-INT", false, [](TLaserDlg& d) { d.chA->click(); d.chIRSCopy->click(); }, 1,
         "Preprinted", "", false, false},
        {"C before D", "1099-LTC", false, [](TLaserDlg& d) { d.chD->click(); d.chC->click(); }, 2, "C", "LTCC.OVR",
         false, false},
        {"D", "1099-LTC", false, [](TLaserDlg& d) { d.chD->click(); }, 1, "D", "LTCD.OVR", false, false},
        {"1 before 2", "1099-DIV", false, [](TLaserDlg& d) { d.ch2->click(); d.ch1->click(); }, 2, "1", "DIV1.OVR",
         false, false},
        {"2", "1099-DIV", false, [](TLaserDlg& d) { d.ch2->click(); }, 1, "2", "DIV2.OVR", false, false},
        {"only Summary: no copy is counted", "1099-MISC", false, [](TLaserDlg& d) { d.chSummary->click(); }, 0,
         "Summary", "", false, false},
    };
    for (const Case& c : cases) {
        TLaserDlg& d = Open(QLatin1String(c.formType), c.instructionsOnCopyC);
        c.clicks(d);
        EXPECT_EQ(d.SelectedCopyCount(), c.selected) << c.what;
        // Pre-filled so that an expected empty overlay proves NextCopy wrote it and did not leave
        // it untouched.
        QString overlay = QStringLiteral("left over");
        d.NextCopy(overlay);
        EXPECT_EQ(d.CopyName, QLatin1String(c.copyName)) << c.what;
        EXPECT_EQ(overlay, Overlay(c.overlay)) << c.what;
        EXPECT_EQ(d.OnePerPage, c.onePerPage) << c.what;
        EXPECT_EQ(d.FourUpCopy, c.fourUp) << c.what;
        // Freed each case, so the next Open starts fresh and the LaserDlg global is not left
        // pointing at an old dialog.
        delete dlg.data();
    }
}

// The run's loop: while copies are selected, take the next and report it done.
TEST_F(LaserDlgTest, CopyDoneWorksThroughTheCheckedCopies)
{
    struct Case {
        const char* what;
        const char* formType;
        Clicks clicks;
        QStringList printed;
    };
    // Each entry is "name overlayfile", plus the flags. An empty overlay leaves a trailing blank,
    // which gives "A " and "4UP  4-up". Only Copy B with its instructions prints one per page. On
    // 1099-DIV, clicking A clears B, so only A runs.
    const Case cases[] = {
        {"every copy of 1099-MISC, B with instructions", "1099-MISC",
         [](TLaserDlg& d) { d.ch2->click(); d.chC->click(); d.chB->click(); d.chInstructions->click(); d.ch1->click(); },
         {"B MISBI.OVR one per page", "C MISC.OVR", "1 MIS1.OVR", "2 MIS2.OVR"}},
        {"W-2 4-UP on preprinted stock", "W-2", [](TLaserDlg& d) { d.ch4->click(); d.chPrePrinted->click(); },
         {"4UP  4-up"}},
        {"Copy A alone", "1099-DIV", [](TLaserDlg& d) { d.chB->click(); d.chA->click(); }, {"A "}},
        {"nothing", "1099-DIV", [](TLaserDlg&) {}, {}},
    };
    for (const Case& c : cases) {
        TLaserDlg& d = Open(QLatin1String(c.formType));
        c.clicks(d);
        QStringList printed;
        // CopyDone must uncheck each copy taken. The guard of 10 turns a copy that is never
        // unchecked into a failed comparison instead of a hang.
        for (int guard = 0; d.SelectedCopyCount() > 0 && guard < 10; ++guard) {
            QString overlay;
            d.NextCopy(overlay);
            // section('/', -1) keeps the file name after the last slash. An empty overlay stays
            // empty.
            QString entry = d.CopyName + QLatin1Char(' ') + overlay.section(QLatin1Char('/'), -1);
            if (d.OnePerPage)
                entry += QStringLiteral(" one per page");
            if (d.FourUpCopy)
                entry += QStringLiteral(" 4-up");
            printed << entry;
            d.CopyDone();
        }
        EXPECT_EQ(printed, c.printed) << c.what;
        EXPECT_FALSE(d.FourUpCopy) << c.what;
        // Once every copy is done, nothing is checked, so Print is disabled and FourUpCopy has
        // been reset.
        EXPECT_FALSE(d.bPrint->isEnabled()) << c.what << ": nothing left to print";
        delete dlg.data();
    }
}

TEST_F(LaserDlgTest, ClickRules)
{
    struct Case {
        const char* what;
        const char* formType;
        Clicks clicks;
        const char* checked;
    };
    // Clicks go through click(), so a disabled box ignores them; the 1099-PATR case shows that D,
    // 1 and 4-UP stay unticked. A Copy A without an overlay, Summary and 4-UP each clear the
    // others, and the later click wins.
    const Case cases[] = {
        {"copies combine", "1099-MISC", [](TLaserDlg& d) { d.chB->click(); d.chC->click(); d.ch1->click(); }, "B C 1"},
        {"Copy A without an overlay clears the other copies", "1099-MISC",
         [](TLaserDlg& d) { d.chB->click(); d.chC->click(); d.chSummary->click(); d.chB->click(); d.chA->click(); },
         "A"},
        {"a copy clears a Copy A without an overlay", "1099-MISC",
         [](TLaserDlg& d) { d.chA->click(); d.chB->click(); }, "B"},
        {"Summary clears every copy", "1099-MISC",
         [](TLaserDlg& d) { d.chA->click(); d.chSummary->click(); }, "S"},
        {"Summary clears every copy of a W-2", "W-2",
         [](TLaserDlg& d) { d.chB->click(); d.chC->click(); d.chSummary->click(); }, "S"},
        {"a copy clears Summary", "1099-MISC", [](TLaserDlg& d) { d.chSummary->click(); d.ch2->click(); }, "2"},
        {"4-UP clears every other copy", "W-2",
         [](TLaserDlg& d) { d.chB->click(); d.chD->click(); d.ch4->click(); }, "4"},
        {"a copy clears 4-UP", "W-2", [](TLaserDlg& d) { d.ch4->click(); d.chD->click(); }, "D"},
        {"4-UP is cleared by Summary", "1099-R", [](TLaserDlg& d) { d.ch4->click(); d.chSummary->click(); }, "S"},
        {"N/A copies cannot be ticked", "1099-PATR", [](TLaserDlg& d) { d.chD->click(); d.ch1->click(); d.ch4->click(); },
         ""},
        {"unticking a copy", "1099-MISC", [](TLaserDlg& d) { d.chB->click(); d.chC->click(); d.chB->click(); }, "C"},
    };
    for (const Case& c : cases) {
        Open(QLatin1String(c.formType));
        c.clicks(*dlg);
        EXPECT_EQ(Checked(), QLatin1String(c.checked)) << c.what;
        delete dlg.data();
    }
}

TEST_F(LaserDlgTest, InstructionsAndPreprintedFollowTheirCopy)
{
    struct Case {
        const char* what;
        const char* formType;
        bool onCopyC;
        Clicks clicks;
        bool instructionsEnabled;
        bool preprintedEnabled;
    };
    // The owner of the INSTRUCTIONS box is Copy B, or Copy C when instructions are on Copy C. The
    // box is enabled only while its owner is checked and the form allows it. PREPRINTED is enabled
    // only with 4-UP on W-2, not on 1099-R.
    const Case cases[] = {
        {"Copy B ticked", "1099-MISC", false, [](TLaserDlg& d) { d.chB->click(); }, true, false},
        {"Copy B unticked", "1099-MISC", false, [](TLaserDlg& d) { d.chB->click(); d.chB->click(); }, false, false},
        {"Copy B taken away by Summary", "1099-MISC", false,
         [](TLaserDlg& d) { d.chB->click(); d.chSummary->click(); }, false, false},
        {"Copy C does not own them", "1099-MISC", false, [](TLaserDlg& d) { d.chC->click(); }, false, false},
        {"1098-C: Copy C owns them", "1098-C", true, [](TLaserDlg& d) { d.chC->click(); }, true, false},
        {"1098-C: Copy B does not", "1098-C", true, [](TLaserDlg& d) { d.chB->click(); }, false, false},
        {"1099-R has none", "1099-R", false, [](TLaserDlg& d) { d.chB->click(); }, false, false},
        {"W-2 has none", "W-2", false, [](TLaserDlg& d) { d.chB->click(); }, false, false},
        {"W-2 4-UP", "W-2", false, [](TLaserDlg& d) { d.ch4->click(); }, false, true},
        {"W-2 4-UP unticked", "W-2", false, [](TLaserDlg& d) { d.ch4->click(); d.ch4->click(); }, false, false},
        {"1099-R 4-UP", "1099-R", false, [](TLaserDlg& d) { d.ch4->click(); }, false, false},
    };
    for (const Case& c : cases) {
        TLaserDlg& d = Open(QLatin1String(c.formType), c.onCopyC);
        c.clicks(d);
        EXPECT_EQ(d.chInstructions->isEnabled(), c.instructionsEnabled) << c.what;
        EXPECT_EQ(d.chPrePrinted->isEnabled(), c.preprintedEnabled) << c.what;
        delete dlg.data();
    }
}

TEST_F(LaserDlgTest, ButtonsFollowTheChoice)
{
    struct Case {
        const char* what;
        bool canMarkPrinted;
        Clicks clicks;
        bool print;
        bool markPrinted;
        bool fedCopyA;
    };
    // OwnEnabled is compared rather than isEnabled. The busy case expects mark-as-printed still on
    // while Print is off. Print needs a copy or Summary and an idle dialog. Mark-as-printed needs
    // a copy and the right to mark. Federal Copy A needs Copy A.
    const Case cases[] = {
        {"nothing ticked", true, [](TLaserDlg&) {}, false, false, false},
        {"only Summary: printable, nothing to mark", true, [](TLaserDlg& d) { d.chSummary->click(); }, true, false,
         false},
        {"a copy", true, [](TLaserDlg& d) { d.chC->click(); }, true, true, false},
        {"a copy, no right to mark", false, [](TLaserDlg& d) { d.chC->click(); }, true, false, false},
        {"Copy A", true, [](TLaserDlg& d) { d.chA->click(); }, true, true, true},
        {"a copy, busy", true, [](TLaserDlg& d) { d.chC->click(); d.SetBusy(true); }, false, true, false},
        {"busy and idle again", true, [](TLaserDlg& d) { d.chC->click(); d.SetBusy(true); d.SetBusy(false); }, true,
         true, false},
    };
    for (const Case& c : cases) {
        TLaserDlg& d = Open(QStringLiteral("1099-MISC"), false, c.canMarkPrinted);
        c.clicks(d);
        EXPECT_EQ(d.bPrint->isEnabled(), c.print) << c.what;
        EXPECT_EQ(PrintDlgParts::OwnEnabled(d.chMarkPrinted), c.markPrinted) << c.what;
        EXPECT_EQ(PrintDlgParts::OwnEnabled(d.chIRSCopy), c.fedCopyA) << c.what;
        delete dlg.data();
    }
}

// SetBusy(true) clears a Cancelled flag left from before and locks the choices: a click on C while
// busy leaves it unchecked.
TEST_F(LaserDlgTest, BusyLocksTheChoices)
{
    TLaserDlg& d = Open(QStringLiteral("1099-MISC"));
    d.chB->click();
    d.Cancelled = true;
    d.SetBusy(true);
    EXPECT_FALSE(d.Cancelled);
    EXPECT_FALSE(d.gbFormInfo->isEnabled());
    EXPECT_EQ(d.bCancel->text(), QStringLiteral("Cancel"));
    d.chC->click();
    EXPECT_FALSE(d.chC->isChecked());
    // The run still finds the instructions box as the operator left it.
    EXPECT_TRUE(PrintDlgParts::OwnEnabled(d.chInstructions));
    d.SetBusy(false);
    EXPECT_TRUE(d.gbFormInfo->isEnabled());
    EXPECT_EQ(d.bCancel->text(), QStringLiteral("Close"));
}

// Instructions ticked before the run still apply when NextCopy runs during it, giving the combined
// overlay and one form a page.
TEST_F(LaserDlgTest, InstructionsTakenWhileBusy)
{
    TLaserDlg& d = Open(QStringLiteral("1099-MISC"));
    d.chB->click();
    d.chInstructions->click();
    d.SetBusy(true);
    QString overlay;
    d.NextCopy(overlay);
    EXPECT_EQ(overlay, Overlay("MISBI.OVR"));
    EXPECT_TRUE(d.OnePerPage);
}

// While busy, Cancel asks first. No leaves the run going with no message; Yes sets Cancelled and
// writes the abort message.
TEST_F(LaserDlgTest, CancelAsksWhileBusy)
{
    TLaserDlg& d = Open(QStringLiteral("1099-MISC"));
    d.SetBusy(true);
    prompter.Answer(ui::No, QStringLiteral("Operator interrupt acknowledged!\r\n\r\nOkay to abort?"));
    d.bCancel->click();
    EXPECT_FALSE(d.Cancelled);
    EXPECT_TRUE(d.lbMessage->text().isEmpty());
    prompter.Answer(ui::Yes, QStringLiteral("Okay to abort?"));
    d.bCancel->click();
    EXPECT_TRUE(d.Cancelled);
    EXPECT_EQ(d.lbMessage->text(), QStringLiteral("Job aborted by operator"));
    // Neither Escape nor the window's close ends a run.
    d.close();
    // Neither close nor done(Rejected) ends a busy dialog. After the deferred deletes, it still
    // exists and is still shown.
    d.done(QDialog::Rejected);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(dlg.isNull());
    EXPECT_TRUE(d.isVisible());
    // Escape raises the same confirmation. The scripted No keeps the dialog open, and TearDown
    // checks that this answer was used.
    prompter.Answer(ui::No);
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
}

// Close ends the dialog's run (its command frees it); freed, it clears its variable.
TEST_F(LaserDlgTest, CloseEndsTheDialog)
{
    TLaserDlg& d = Open(QStringLiteral("1099-MISC"));
    // When idle, the button reads Close and rejects without asking; no answer is scripted, and
    // TearDown would report an unexpected prompt.
    d.bCancel->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
    delete dlg.data();
    // Freeing the dialog clears the LaserDlg global.
    EXPECT_EQ(LaserDlg, nullptr);
}

// The truncation choice survives the dialog; a federal Copy A only switches
// it off for the run that prints it.
TEST_F(LaserDlgTest, CloseStoresTheTruncationChoice)
{
    // Reads the stored choice from the Desktop section. An empty string means the close wrote
    // nothing.
    const auto stored = [] {
        return settings::AppKey().ReadString(QStringLiteral("Desktop"), QStringLiteral("TruncateSSN"));
    };
    struct Case {
        const char* what;
        const char* formType;
        bool setting;
        Clicks clicks;
        bool truncateTIN;
        bool after;
        bool written;
    };
    // In these cases the key is written only when the operator changed the box. Federal Copy A
    // turns truncation off for its run only, and the setting afterwards stays true. On a W-2 the
    // click on the box changes nothing, and nothing is written.
    const Case cases[] = {
        {"federal Copy A keeps the setting", "1099-MISC", true, [](TLaserDlg& d) { d.chA->click(); }, false, true,
         false},
        {"unticked by the operator", "1099-MISC", true, [](TLaserDlg& d) { d.chSuppressTIN->click(); }, false, false,
         true},
        {"ticked by the operator", "1099-INT", false, [](TLaserDlg& d) { d.chSuppressTIN->click(); }, true, true, true},
        {"non-federal Copy A truncates", "1099-MISC", true,
         [](TLaserDlg& d) { d.chA->click(); d.chIRSCopy->click(); }, true, true, false},
        {"W-2 never writes it", "W-2", true, [](TLaserDlg& d) { d.chSuppressTIN->click(); }, false, true, false},
    };
    for (const Case& c : cases) {
        // The section is erased before each case, so "written" reflects this case alone.
        settings::UserRegistry().EraseSection(QStringLiteral("QUILLANT\\Desktop"));
        Main::TruncateSSN = c.setting;
        TLaserDlg& d = Open(QLatin1String(c.formType));
        c.clicks(d);
        EXPECT_EQ(d.TruncateTIN(), c.truncateTIN) << c.what;
        d.bCancel->click();
        EXPECT_FALSE(d.isVisible()) << c.what;
        EXPECT_EQ(Main::TruncateSSN, c.after) << c.what;
        EXPECT_EQ(stored().isEmpty(), !c.written) << c.what;
        delete dlg.data();
    }
}

TEST_F(LaserDlgTest, OffsetsShowInTheirLabels)
{
    TLaserDlg& d = Open(QStringLiteral("1099-MISC"));
    // Same formatting as the labels elsewhere: four decimals, negatives in parentheses, zero as
    // "0.00", so 12.125 shows as "12.1250".
    d.SetCopyARowOffset(1.5f);
    d.SetCopyAColOffset(-0.25f);
    d.SetSummaryRowOffset(0);
    d.SetSummaryColOffset(12.125f);
    EXPECT_EQ(d.CopyARowOffset, 1.5f);
    EXPECT_EQ(d.CopyAColOffset, -0.25f);
    EXPECT_EQ(d.SummaryColOffset, 12.125f);
    EXPECT_EQ(d.lbCopyARowOffset->text(), QStringLiteral("1.5000"));
    EXPECT_EQ(d.lbCopyAColOffset->text(), QStringLiteral("(0.2500)"));
    EXPECT_EQ(d.lbSummaryRowOffset->text(), QStringLiteral("0.00"));
    EXPECT_EQ(d.lbSummaryColOffset->text(), QStringLiteral("12.1250"));
}

TEST_F(LaserDlgTest, SingleRecordAndAutoRelease)
{
    // A single record of 0 or −1 selects every counter; 7 selects only counter 7. The
    // single-record label blinks only for values of 1 or more.
    const std::tuple<int, int, bool> selection[] = {{0, 7, true}, {-1, 7, true}, {7, 7, true}, {7, 8, false}};
    for (const auto& [single, counter, selected] : selection) {
        // Each dialog is shown and then destroyed when its iteration ends. These are separate from
        // dlg, which Open sets afterwards.
        TLaserDlg d;
        d.SetSingleRecord(single);
        d.show();
        EXPECT_EQ(d.IsRecordSelected(counter), selected) << single << " " << counter;
        EXPECT_EQ(PrintDlgParts::IsBlinking(d.lbSingleRecord), single >= 1) << single;
    }
    TLaserDlg& d = Open(QStringLiteral("1099-MISC"));
    // Turning auto release off shows its label blinking in red; turning it on hides the label.
    d.SetAutoRelease(false);
    EXPECT_TRUE(PrintDlgParts::IsBlinking(d.lbAutoRelease));
    EXPECT_EQ(d.lbAutoRelease->palette().color(QPalette::WindowText), QColor(Qt::red));
    d.SetAutoRelease(true);
    EXPECT_FALSE(d.lbAutoRelease->isVisible());
}

TEST_F(LaserDlgTest, ProgressAndMessages)
{
    TLaserDlg& d = Open(QStringLiteral("1099-MISC"));
    // The meter counts steps against the total, and ResetProgress sets the completed count back to
    // 0.
    d.SetProgressTotal(4);
    d.StepProgress();
    d.StepProgress();
    EXPECT_EQ(d.Meter->Total(), 4);
    EXPECT_EQ(d.Meter->Completed(), 2);
    d.ResetProgress();
    EXPECT_EQ(d.Meter->Completed(), 0);
    d.ShowMessageText(QStringLiteral("Printing Copy B"));
    EXPECT_EQ(d.lbMessage->text(), QStringLiteral("Printing Copy B"));
    d.ClearMessage();
    EXPECT_TRUE(d.lbMessage->text().isEmpty());
    d.ShowMessageText(QStringLiteral("x"));
    // Any copy click clears the message line.
    d.chB->click();
    EXPECT_TRUE(d.lbMessage->text().isEmpty()) << "a click clears the message line";
}

TEST_F(LaserDlgTest, HintsOfTheShowing)
{
    // Labels are filled before show(), because showing copies their text into "|"-ended tooltips.
    dlg = new TLaserDlg;
    dlg->SetFormType(QStringLiteral("1099-MISC"));
    dlg->lbPrinter->setText(QStringLiteral("HP LaserJet 4"));
    dlg->lbClientName->setText(QStringLiteral("ACME SUPPLY"));
    dlg->show();
    EXPECT_EQ(dlg->lbPrinter->toolTip(), QStringLiteral("HP LaserJet 4|"));
    EXPECT_EQ(dlg->lbClientName->toolTip(), QStringLiteral("ACME SUPPLY|"));

    // The clicks add up: the second case ticks Copy A, which enables the federal box, and the
    // third unticks that box. Each mouse move makes the dialog rebuild the tooltip.
    const std::pair<Clicks, const char*> fedHints[] = {
        {[](TLaserDlg&) {}, "Preprinted forms have NOT been selected|"},
        {[](TLaserDlg& d) { d.chA->click(); }, "Preprinted Federal Copy A has been selected|"},
        {[](TLaserDlg& d) { d.chIRSCopy->click(); }, "Preprinted non-Federal Copy A has been selected|"},
    };
    for (const auto& [clicks, hint] : fedHints) {
        clicks(*dlg);
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(dlg->chIRSCopy, &move);
        EXPECT_EQ(dlg->chIRSCopy->toolTip(), QLatin1String(hint));
    }
    // The red set at showing is gone once Copy A was chosen and the federal box unticked.
    EXPECT_EQ(dlg->chIRSCopy->palette().color(QPalette::WindowText), QColor(Qt::black));

    // The right button shows the overlay behind a copy.
    emit dlg->chB->customContextMenuRequested(QPoint(1, 1));
    EXPECT_EQ(dlg->FileSpec->text(), Overlay("MISB.OVR") + QLatin1Char('|'));
    // The popup is hidden before the test ends.
    dlg->Popup->hide();
}

}  // namespace lsrprt_test
