// The driver print dialog: the copy captions and form-image lists of every
// form type, the copy loop the runs drive (NextCopy, CopyDone,
// SelectedCopyCount), the click rules, Cancel, the batch delay and what it
// stores when it closes.
#include "common/TestSupport.h"
#include "controls/MMGadget.h"
#include "platform/sys/Services.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"
#include "printing/GDIprt.h"
#include "printing/GdiCopies.h"
#include "printing/uLTCOption.h"
#include "printing/uOffset.h"
#include "foundation/MainSettings.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Keeps the settings the dialog reads and writes as a test found them.
class GdiDlgTest : public ::testing::Test {
protected:
    // Records all five globals the dialog touches, then forces three of them, so every test starts
    // with truncation off, no SSA approval and a ten-second delay. Ten is also the lowest value
    // BatchDelay returns, so tests can check that nothing was stored by comparing Main::TimeDelay
    // with 10.
    void SetUp() override
    {
        // Aggregate initialization fills saved_ in the struct's member order (truncate, approved,
        // delay, h, v). Reordering either the struct or this list would swap values silently on
        // restore.
        saved_ = {Main::TruncateSSN, Main::SSAApproved, Main::TimeDelay, Main::OHOffset, Main::OVOffset};
        Main::TruncateSSN = false;
        Main::SSAApproved = false;
        Main::TimeDelay = 10;
    }
    // Restores the two offsets as well, although SetUp does not force them, because the
    // nudge-window test sets OHOffset directly.
    void TearDown() override
    {
        Main::TruncateSSN = saved_.truncate;
        Main::SSAApproved = saved_.approved;
        Main::TimeDelay = saved_.delay;
        Main::OHOffset = saved_.h;
        Main::OVOffset = saved_.v;
    }

    // Builds a dialog that is never shown. The instruction flag is set before SetFormType.
    // SetSingleRecord(0) leaves every record counter selected, as IsRecordSelected(7) later shows.
    // Marking is allowed, so chMarkPrinted can become enabled once a copy is checked.
    std::unique_ptr<TGDIDlg> Dialog(const QString& formType, bool suppressInstructions = false)
    {
        auto dlg = std::make_unique<TGDIDlg>();
        dlg->SetSuppressInstructions(suppressInstructions);
        dlg->SetSingleRecord(0);
        dlg->SetFormType(formType);
        dlg->SetCanMarkPrinted(true);
        return dlg;
    }

    // findChild looks the box up by objectName and gives null when no child has that name. A
    // misspelled name in a case table therefore crashes on the setChecked that follows, rather
    // than failing an expectation.
    static QCheckBox* Box(TGDIDlg& dlg, const QString& name) { return dlg.findChild<QCheckBox*>(name); }

    // The names of the checked copy boxes, in the dialog's order.
    static QStringList Checked(TGDIDlg& dlg)
    {
        QStringList names;
        // The instruction boxes, chIRSCopy and the other option boxes are left out. The list names
        // only boxes that put a sheet into the run, plus the transmittal.
        for (QCheckBox* box : {dlg.chA, dlg.chB, dlg.chC, dlg.chD, dlg.ch1, dlg.ch2, dlg.ch4, dlg.chPressureSeal,
                               dlg.chSummary})
            if (box->isChecked())
                names << box->objectName();
        return names;
    }

    // services_ counts in sleptMs the milliseconds of the pauses the dialog asks for. installed_
    // makes it the active services for the fixture's lifetime. Members are destroyed in reverse
    // order, so installed_ is undone before services_ goes away.
    sys::FixedServices services_;
    sys::ScopedServices installed_{&services_};

private:
    // Holds the globals only between SetUp and TearDown. The empty braces zero it until SetUp
    // fills it.
    struct {
        bool truncate, approved;
        int delay, h, v;
    } saved_{};
};

// The listing of one form type's boxes: name, caption, hint and Tag per box,
// then which INSTRUCTIONS boxes may be enabled.
QString CopyListing(const QString& title, const TGDIDlg& dlg)
{
    // The order is fixed and includes the three INSTRUCTIONS boxes, so the golden file lists every
    // box for every form type in the same order.
    const std::pair<const char*, QCheckBox*> boxes[] = {
        {"A", dlg.chA},           {"B", dlg.chB},           {"B INSTR.", dlg.chBInstructions},
        {"C", dlg.chC},           {"C INSTR.", dlg.chCInstructions},
        {"D", dlg.chD},           {"1", dlg.ch1},           {"2", dlg.ch2},
        {"2 INSTR.", dlg.ch2Instructions},                  {"4-UP", dlg.ch4},
        {"Pressure Seal", dlg.chPressureSeal},              {"Summary", dlg.chSummary},
    };
    // Each form type's block starts with a bracketed title line, so a difference in the golden
    // file points to the form type it belongs to.
    QString text = QStringLiteral("[") + title + QStringLiteral("]\n");
    for (const auto& [name, box] : boxes)
        text += QStringLiteral("%1\t%2\t%3\t%4\n")
                    .arg(QLatin1String(name), box->text(), box->toolTip(), box->property("Tag").toString());
    // The three flags print as 0 or 1. They say whether each INSTRUCTIONS box may ever be enabled
    // for this form type, separately from whether it is enabled now.
    text += QStringLiteral("allowed\tB=%1\tC=%2\t2=%3\n")
                .arg(int(dlg.BInstructionsAllowed))
                .arg(int(dlg.CInstructionsAllowed))
                .arg(int(dlg.Copy2InstructionsAllowed));
    return text;
}

// Adds two extra listings beyond the table rows: 1099-MISC with its instructions kept back, and
// W-2 with SSA approval. Approval is switched off again at once, so the rows after W-2 are built
// unapproved.
TEST_F(GdiDlgTest, CopyCaptionsAndImageListsOfEveryFormType)
{
    QString listing;
    for (const GdiCopies::FormCopies& row : GdiCopies::All()) {
        const QString formType = QString::fromLatin1(row.formType);
        listing += CopyListing(formType, *Dialog(formType));
        if (formType == QLatin1String("1099-MISC"))
            listing += CopyListing(QStringLiteral("1099-MISC, instructions kept back"), *Dialog(formType, true));
        if (formType == QLatin1String("W-2")) {
            Main::SSAApproved = true;
            listing += CopyListing(QStringLiteral("W-2, SSA Approved"), *Dialog(formType));
            Main::SSAApproved = false;
        }
    }
    // Guards the size of the table. A new form type needs both this count and the golden file
    // updated.
    EXPECT_EQ(GdiCopies::All().size(), 28u);
    // An empty result means the listing matched printing/gdi-copies.txt exactly.
    EXPECT_EQ(testsupport::CompareWithGolden(listing.toUtf8(), QStringLiteral("printing/gdi-copies.txt")), QString());
}

TEST_F(GdiDlgTest, CopiesWithImagesAreEnabledAndTheAgencyFormsHideFedCopyA)
{
    struct Case {
        const char* formType;
        const char* enabled;   // the copy boxes B, C, D, 1, 2, 4 enabled, as letters
        bool pressureSeal;
        bool fedCopyA;
    };
    // For example, 1099-MISC enables B, C, 1 and 2 but not D or 4-UP. W-2C offers no pressure
    // seal. The three W-2 forms hide the federal Copy A box. A form type missing from the table
    // enables none of the six boxes but keeps federal Copy A visible.
    const Case cases[] = {
        {"1099-MISC", "BC12", true, true}, {"1099-PATR", "BC", true, true}, {"1099-R", "BCD124", true, true},
        {"1099-LTC", "BCD", true, true},   {"W-2", "BCD124", true, false},  {"W-2C", "BCD12", false, false},
        {"W-2G", "BCD124", true, false},   {"NO SUCH FORM", "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formType);
        auto dlg = Dialog(QLatin1String(c.formType));
        QString enabled;
        const std::pair<char, QCheckBox*> boxes[] = {{'B', dlg->chB}, {'C', dlg->chC}, {'D', dlg->chD},
                                                     {'1', dlg->ch1}, {'2', dlg->ch2}, {'4', dlg->ch4}};
        for (const auto& [letter, box] : boxes)
            if (box->isEnabled())
                enabled += QLatin1Char(letter);
        EXPECT_EQ(enabled, QLatin1String(c.enabled));
        // isVisibleTo the dialog is used because the dialog is never shown, so plain isVisible
        // would be false for every box. The pressure seal counts as offered only when it is both
        // visible and enabled.
        EXPECT_EQ(dlg->chPressureSeal->isVisibleTo(dlg.get()) && dlg->chPressureSeal->isEnabled(), c.pressureSeal);
        EXPECT_EQ(dlg->chIRSCopy->isVisibleTo(dlg.get()), c.fedCopyA);
    }
}

// One copy the run takes: its name, its images and whether it is the 4-UP sheet.
struct TakenCopy {
    QString name;
    QStringList images;
    bool fourUp;
};

TEST_F(GdiDlgTest, TheRunTakesTheCheckedCopiesInOrderUntilNoneIsLeft)
{
    struct Case {
        const char* formType;
        bool suppressInstructions;
        QStringList check;   // boxes checked by the operator, in this order
        int count;           // SelectedCopyCount before the run
        std::vector<TakenCopy> copies;
    };
    // The dialog, not the click order, sets the order of the run. For 1099-INT, clicks of 2, 1, C,
    // B give B, C, 1, 2. Copy B's instructions add MISI to the images; with instructions kept back
    // the same box adds MIS2 instead. A lone Summary counts 0, so the loop never runs. A 4-UP run
    // is a single copy whose image list names several sheets.
    const std::vector<Case> cases = {
        {"1099-MISC", false, {"chB", "chBInstructions"}, 1, {{"B", {"MISB", "MISI"}, false}}},
        {"1099-MISC", true, {"chB", "chBInstructions"}, 1, {{"B", {"MISB", "MIS2"}, false}}},
        {"1099-MISC", false, {"chB"}, 1, {{"B", {"MISB"}, false}}},
        {"1099-INT",
         false,
         {"ch2", "ch1", "chC", "chB"},
         4,
         {{"B", {"INTB"}, false}, {"C", {"INTC"}, false}, {"1", {"INT1"}, false}, {"2", {"INT2"}, false}}},
        {"1099-DIV", false, {"chA"}, 1, {{"A", {}, false}}},
        {"1099-DIV", false, {"chSummary"}, 0, {}},
        {"1099-R", false, {"chC", "chCInstructions"}, 1, {{"C", {"RC", "RCI"}, false}}},
        {"1099-R", false, {"ch4"}, 1, {{"4UP", {"R4UP2", "R4UP2", "R4UPC", "R4UPB"}, true}}},
        {"W-2G", false, {"ch4"}, 1, {{"B-C-2-2 Universal Format", {"W2G4UPB", "W2G4UP2", "W2G4UP2", "W2G4UPC", "W2G4UPI"}, true}}},
        {"W-2", false, {"ch2", "ch2Instructions", "chD"}, 2, {{"D", {"W2D", "W2DBOT"}, false}, {"2", {"W22", "W22BOT", "W22I"}, false}}},
        {"W-2C",
         false,
         {"chA", "chB"},
         2,
         {{"A", {"W2CATOPM", "W2CA", "W2CABOTM"}, false}, {"B", {"W2CTOP", "W2CBODY", "W2CBBOTM"}, false}}},
        {"1099-INT", false, {"chPressureSeal"}, 1, {{"Pressure Seal", {"INTI", "INTB", "LEGPSEAL"}, false}}},
        {"1099-MISC", true, {"chPressureSeal"}, 1, {{"Pressure Seal", {"MISB", "MIS2", "LEGPSEALBL"}, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.formType), c.check.join(',')).toStdString());
        auto dlg = Dialog(QLatin1String(c.formType), c.suppressInstructions);
        // Federal Copy A is ticked, so a checked Copy A is taken under the name "A" and not
        // "Preprinted".
        dlg->chIRSCopy->setChecked(true);
        for (const QString& name : c.check)
            Box(*dlg, name)->setChecked(true);
        // The count is read before the run starts. It counts copy boxes only, so Summary adds
        // nothing to it.
        EXPECT_EQ(dlg->SelectedCopyCount(), c.count);
        // A run is busy throughout, as the print command makes it. SetBusy(true) also clears
        // Cancelled.
        dlg->SetBusy(true);
        std::vector<TakenCopy> taken;
        // The loop ends only because CopyDone unchecks the copy just taken, which lowers the
        // count. The cap of 10 stops a copy that is never unchecked from hanging the test. The
        // ASSERT_EQ on the size then fails instead.
        while (dlg->SelectedCopyCount() > 0 && taken.size() < 10) {
            dlg->NextCopy();
            // The three fields are read between NextCopy and CopyDone, because CopyDone resets
            // FourUpCopy, as the next expectation checks.
            taken.push_back({dlg->CopyName, dlg->TemplateNames, dlg->FourUpCopy});
            dlg->CopyDone();
            EXPECT_FALSE(dlg->FourUpCopy);
        }
        dlg->SetBusy(false);
        ASSERT_EQ(taken.size(), c.copies.size());
        for (size_t i = 0; i < taken.size(); ++i) {
            EXPECT_EQ(taken[i].name, c.copies[i].name);
            EXPECT_EQ(taken[i].images, c.copies[i].images);
            EXPECT_EQ(taken[i].fourUp, c.copies[i].fourUp);
        }
    }
    // Five one-second pauses before every copy.
    EXPECT_EQ(services_.sleptMs % 5000, 0);
    // Needed because 0 % 5000 is also 0. At least one pause must really have been asked for.
    EXPECT_GT(services_.sleptMs, 0);
}

TEST_F(GdiDlgTest, EachCopyTakenIsTheCopyDone)
{
    // 4-UP comes before the pressure seal: with both left checked (the click
    // rules keep them apart, the program may not), each is taken once.
    auto dlg = Dialog(QStringLiteral("1099-R"));
    dlg->ch4->setChecked(true);
    {
        // Blocking chPressureSeal's signals keeps the click rule from clearing 4-UP, so both boxes
        // stay checked.
        const QSignalBlocker rules(dlg->chPressureSeal);
        dlg->chPressureSeal->setChecked(true);
    }
    // Both boxes are counted, so the loop below must take two copies.
    ASSERT_EQ(dlg->SelectedCopyCount(), 2);
    dlg->SetBusy(true);
    QStringList taken;
    // The cap of 4 lets a copy that is taken twice show up in the list instead of looping for
    // ever.
    while (dlg->SelectedCopyCount() > 0 && taken.size() < 4) {
        dlg->NextCopy();
        taken.append(dlg->CopyName);
        dlg->CopyDone();
    }
    dlg->SetBusy(false);
    EXPECT_EQ(taken, (QStringList{QStringLiteral("4UP"), QStringLiteral("Pressure Seal")}));
    EXPECT_FALSE(dlg->FourUpCopy);

    // CopyDone without a copy taken unchecks nothing.
    dlg->chB->setChecked(true);
    dlg->CopyDone();
    EXPECT_TRUE(dlg->chB->isChecked());
}

// With only Summary checked, nothing is counted but Print is enabled. Mark-as-printed stays
// disabled because no form copy is printed. The info-copy box is enabled only while Summary is
// checked.
TEST_F(GdiDlgTest, OnlySummaryPrintsTheTransmittalAlone)
{
    auto dlg = Dialog(QStringLiteral("1099-MISC"));
    dlg->chSummary->setChecked(true);
    EXPECT_EQ(dlg->SelectedCopyCount(), 0);
    EXPECT_TRUE(dlg->bPrint->isEnabled());
    EXPECT_FALSE(dlg->chMarkPrinted->isEnabled());
    EXPECT_TRUE(dlg->chInfoCopy->isEnabled());
    // With no copy box checked, NextCopy falls through to the transmittal: the name is "Summary"
    // and the image list is empty for this unapproved 1099-MISC.
    dlg->NextCopy();
    EXPECT_EQ(dlg->CopyName, QStringLiteral("Summary"));
    EXPECT_TRUE(dlg->TemplateNames.isEmpty());
    // CopyDone never unchecks the transmittal.
    dlg->CopyDone();
    EXPECT_TRUE(dlg->chSummary->isChecked());
    dlg->chSummary->setChecked(false);
    EXPECT_FALSE(dlg->chInfoCopy->isEnabled());
    EXPECT_FALSE(dlg->bPrint->isEnabled());
}

// Each click is setChecked with signals live, so the toggled handlers apply the rules. The later
// click wins: B and C followed by A leave only A on 1099-MISC, while W-2C keeps A, B and C
// together.
TEST_F(GdiDlgTest, ClickRulesKeepOnlyCopiesThatPrintTogether)
{
    struct Case {
        const char* formType;
        QStringList clicks;   // "-name" unchecks
        QStringList checked;
    };
    const std::vector<Case> cases = {
        // A data-only Copy A goes on preprinted stock by itself.
        {"1099-MISC", {"chB", "chC", "chA"}, {"chA"}},
        {"1099-MISC", {"chA", "chB"}, {"chB"}},
        // A Copy A drawn from images combines with the other copies.
        {"W-2C", {"chA", "chB", "chC"}, {"chA", "chB", "chC"}},
        {"1099-MISC", {"chB", "chSummary"}, {"chSummary"}},
        {"1099-MISC", {"chSummary", "chB"}, {"chB"}},
        {"1099-INT", {"chB", "chPressureSeal"}, {"chPressureSeal"}},
        {"1099-INT", {"chPressureSeal", "chC"}, {"chC"}},
        {"1099-R", {"chB", "chPressureSeal", "ch4"}, {"ch4"}},
        {"1099-R", {"ch4", "chB"}, {"chB"}},
        {"1099-R", {"ch4", "chSummary"}, {"chSummary"}},
        // The pressure-seal sheet of the W-2 stays with the 4-UP only on the 1099 series.
        {"W-2", {"chPressureSeal", "ch4"}, {"ch4"}},
        {"1099-MISC", {"chB", "-chB"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.formType), c.clicks.join(',')).toStdString());
        auto dlg = Dialog(QLatin1String(c.formType));
        for (const QString& click : c.clicks) {
            // A leading "-" means uncheck; mid(1) drops it to find the box by name.
            const bool uncheck = click.startsWith(QLatin1Char('-'));
            Box(*dlg, uncheck ? click.mid(1) : click)->setChecked(!uncheck);
        }
        // Checked lists boxes in the dialog's order, so each expectation is written in that order,
        // not in click order.
        EXPECT_EQ(Checked(*dlg), c.checked);
    }
}

TEST_F(GdiDlgTest, InstructionsBoxesFollowTheirCopy)
{
    struct Case {
        const char* formType;
        const char* copy;
        const char* instructions;
        bool enabledWhenChecked;
    };
    // An INSTRUCTIONS box is enabled only while its copy is checked and the form type allows it.
    // There is none for C on 1099-MISC, none for B on W-2G, and none for copy 2 on 1099-R.
    const Case cases[] = {
        {"1099-MISC", "chB", "chBInstructions", true}, {"1099-MISC", "chC", "chCInstructions", false},
        {"1099-LTC", "chC", "chCInstructions", true},  {"W-2G", "chB", "chBInstructions", false},
        {"W-2G", "chC", "chCInstructions", true},      {"W-2", "ch2", "ch2Instructions", true},
        {"1099-R", "ch2", "ch2Instructions", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.formType) + " " + c.copy);
        auto dlg = Dialog(QLatin1String(c.formType));
        QCheckBox* instructions = Box(*dlg, QLatin1String(c.instructions));
        // Every INSTRUCTIONS box starts disabled, before its copy is checked.
        EXPECT_FALSE(instructions->isEnabled());
        Box(*dlg, QLatin1String(c.copy))->setChecked(true);
        EXPECT_EQ(instructions->isEnabled(), c.enabledWhenChecked);
        Box(*dlg, QLatin1String(c.copy))->setChecked(false);
        EXPECT_FALSE(instructions->isEnabled());
    }
}

// With SSA approval, the W-2 Copy A is drawn from images and combines with B. Unticking chApproved
// turns it into a preprinted Copy A: its tooltips are emptied, its caption turns red, and the
// click rule leaves only A. Ticking approval again restores the image lists as "|"-ended tooltips
// and a black caption.
TEST_F(GdiDlgTest, SsaApprovedDrawsCopyAAndTheW3FromImages)
{
    Main::SSAApproved = true;
    auto dlg = Dialog(QStringLiteral("W-2"));
    dlg->chA->setChecked(true);
    dlg->chB->setChecked(true);
    EXPECT_EQ(Checked(*dlg), QStringList({"chA", "chB"}));
    dlg->chApproved->setChecked(false);
    EXPECT_TRUE(dlg->chA->toolTip().isEmpty());
    EXPECT_TRUE(dlg->chSummary->toolTip().isEmpty());
    // QColor(255, 0, 0) is the same colour as Qt::red.
    EXPECT_EQ(dlg->chA->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // A Copy A for preprinted stock prints by itself.
    EXPECT_EQ(Checked(*dlg), QStringList({"chA"}));
    dlg->chApproved->setChecked(true);
    EXPECT_EQ(dlg->chA->toolTip(), QStringLiteral("W2A,W2ATOPM,W2A,W2ABOTM|"));
    EXPECT_EQ(dlg->chSummary->toolTip(), QStringLiteral("W3TOP,W3MID,W3BOT|"));
    EXPECT_EQ(dlg->chA->palette().color(QPalette::WindowText), QColor(Qt::black));
}

// A federal Copy A never truncates, even with the truncate box ticked. Once chIRSCopy is unticked,
// TruncateTIN is true again. It is also true with Copy B checked and federal Copy A re-ticked. No
// CopyDone is called, so Copy A stays checked across both NextCopy calls and is renamed
// "Preprinted" when it is not federal.
TEST_F(GdiDlgTest, FedCopyANeverTruncatesAndPreprintedCopyAIsNamedSo)
{
    auto dlg = Dialog(QStringLiteral("1099-MISC"));
    dlg->chSuppressTIN->setChecked(true);
    dlg->chA->setChecked(true);
    dlg->chIRSCopy->setChecked(true);
    EXPECT_TRUE(dlg->IsFedCopyA());
    EXPECT_FALSE(dlg->TruncateTIN());
    dlg->NextCopy();
    EXPECT_EQ(dlg->CopyName, QStringLiteral("A"));
    dlg->chIRSCopy->setChecked(false);
    EXPECT_TRUE(dlg->TruncateTIN());
    dlg->NextCopy();
    EXPECT_EQ(dlg->CopyName, QStringLiteral("Preprinted"));
    dlg->chA->setChecked(false);
    dlg->chB->setChecked(true);
    dlg->chIRSCopy->setChecked(true);
    EXPECT_TRUE(dlg->TruncateTIN());
}

// Print and the federal Copy A box stay disabled until a copy is checked. Mark-as-printed follows
// SetCanMarkPrinted at once. SetBusy(true) clears Cancelled, locks gbFormInfo and relabels the
// button Cancel; SetBusy(false) relabels it Close.
TEST_F(GdiDlgTest, ButtonsFollowTheCopiesTheBusyStateAndTheRightToMark)
{
    auto dlg = Dialog(QStringLiteral("1099-INT"));
    EXPECT_FALSE(dlg->bPrint->isEnabled());
    EXPECT_FALSE(dlg->chIRSCopy->isEnabled());
    dlg->chA->setChecked(true);
    EXPECT_TRUE(dlg->chIRSCopy->isEnabled());
    EXPECT_TRUE(dlg->bPrint->isEnabled());
    EXPECT_TRUE(dlg->chMarkPrinted->isEnabled());
    dlg->SetCanMarkPrinted(false);
    EXPECT_FALSE(dlg->chMarkPrinted->isEnabled());
    dlg->Cancelled = true;
    dlg->SetBusy(true);
    EXPECT_FALSE(dlg->Cancelled);
    EXPECT_FALSE(dlg->bPrint->isEnabled());
    EXPECT_FALSE(dlg->gbFormInfo->isEnabled());
    EXPECT_EQ(dlg->bCancel->text(), QStringLiteral("Cancel"));
    dlg->SetBusy(false);
    EXPECT_TRUE(dlg->bPrint->isEnabled());
    EXPECT_EQ(dlg->bCancel->text(), QStringLiteral("Close"));
}

TEST_F(GdiDlgTest, SingleRecordSelectsOneCounterAndOffsetsShowInTheirLabels)
{
    auto dlg = Dialog(QStringLiteral("1099-DIV"));
    // With SetSingleRecord(0), every counter is selected and the blinking single-record label
    // stays hidden. A positive record such as 12 shows the label and selects only that counter.
    EXPECT_TRUE(dlg->IsRecordSelected(7));
    EXPECT_FALSE(dlg->lbSingleRecord->isVisibleTo(dlg.get()));
    dlg->SetSingleRecord(12);
    EXPECT_TRUE(dlg->lbSingleRecord->isVisibleTo(dlg.get()));
    EXPECT_TRUE(dlg->IsRecordSelected(12));
    EXPECT_FALSE(dlg->IsRecordSelected(7));

    // Non-zero offsets show four decimals, and negatives are shown in parentheses with no minus
    // sign. Zero shows as "0.00". The stored value keeps its sign, so CopyAColOffset stays -0.5.
    dlg->SetCopyARowOffset(0.25f);
    dlg->SetCopyAColOffset(-0.5f);
    dlg->SetSummaryRowOffset(0.0f);
    dlg->SetSummaryColOffset(1.125f);
    EXPECT_EQ(dlg->lbCopyARowOffset->text(), QStringLiteral("0.2500"));
    EXPECT_EQ(dlg->lbCopyAColOffset->text(), QStringLiteral("(0.5000)"));
    EXPECT_EQ(dlg->lbSummaryRowOffset->text(), QStringLiteral("0.00"));
    EXPECT_EQ(dlg->lbSummaryColOffset->text(), QStringLiteral("1.1250"));
    EXPECT_FLOAT_EQ(dlg->CopyAColOffset, -0.5f);
}

TEST_F(GdiDlgTest, BatchDelayComesFromTheKnobWithinTenToSixtySeconds)
{
    // TimeDelay is clamped to 10 through 60: 0 gives 10, 99 gives 60, and 25 passes unchanged.
    const std::pair<int, int> cases[] = {{0, 10}, {10, 10}, {25, 25}, {60, 60}, {99, 60}};
    for (const auto& [setting, delay] : cases) {
        Main::TimeDelay = setting;
        EXPECT_EQ(Dialog(QStringLiteral("1099-MISC"))->BatchDelay(), delay) << setting;
    }
}

// StartCountdown loads Countdown from BatchDelay (12 here), starts Timer1 and shows Image1. Each
// Timer1Timer call counts one down and writes "N Sec", so 12 becomes "11 Sec". At 0 the timer
// stops and both Image1 and lbTimeOut hide. The slot is called directly rather than by waiting on
// the timer.
TEST_F(GdiDlgTest, CountdownTicksDownAndStops)
{
    Main::TimeDelay = 12;
    auto dlg = Dialog(QStringLiteral("1099-MISC"));
    dlg->StartCountdown();
    EXPECT_EQ(dlg->Countdown, 12);
    EXPECT_TRUE(dlg->Timer1->isActive());
    EXPECT_TRUE(dlg->Image1->isVisibleTo(dlg.get()));
    dlg->Timer1Timer();
    EXPECT_EQ(dlg->lbTimeOut->text(), QStringLiteral("11 Sec"));
    for (int i = 0; i < 11; ++i)
        dlg->Timer1Timer();
    EXPECT_EQ(dlg->Countdown, 0);
    EXPECT_FALSE(dlg->Timer1->isActive());
    EXPECT_FALSE(dlg->Image1->isVisibleTo(dlg.get()));
    EXPECT_FALSE(dlg->lbTimeOut->isVisibleTo(dlg.get()));
}

// The wait before each copy, on the real clock: five seconds in which the
// dialog's timers tick, ended at once by a confirmed Cancel.
TEST_F(GdiDlgTest, TheWaitBeforeACopyKeepsTheDialogAnsweringAndEndsAtCancel)
{
    // Installing null switches the dialog to the real clock for this test. The scope guard
    // reinstalls services_ on every exit path, including a failed ASSERT.
    sys::Install(nullptr);
    const auto fixedAgain = qScopeGuard([this] { sys::Install(&services_); });
    auto dlg = Dialog(QStringLiteral("1099-MISC"));
    dlg->chB->setChecked(true);
    dlg->SetBusy(true);
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 largestGap = 0;
    // A PreciseTimer ticks every 5 ms only while the event loop runs. largestGap is the longest
    // stretch between ticks, so a wait that blocks the thread shows up as a gap near the whole
    // wait.
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        largestGap = std::max(largestGap, clock.elapsed() - last);
        last = clock.elapsed();
    });
    // Resets the gap tracking and times a single NextCopy, which waits before it takes Copy B.
    const auto waitForCopy = [&] {
        last = 0;
        largestGap = 0;
        clock.start();
        tick.start(5);
        dlg->NextCopy();
        tick.stop();
        return clock.elapsed();
    };

    // The clock is shared with whatever else the machine runs: a try whose
    // timing misses is made again, and the last of three judged. A wait that
    // sleeps the thread misses every time.
    qint64 whole = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Cleared so that the final check on CopyName proves that Copy B came from this attempt.
        dlg->CopyName.clear();
        whole = waitForCopy();
        // A good attempt lasts 5000 to 5499 ms and never goes more than 100 ms without a tick.
        if (whole >= 5000 && whole < 5500 && largestGap <= 100)
            break;
        // NextCopy left Copy B checked, since no CopyDone follows. SetBusy(true) is called again
        // before the next try; it also clears Cancelled.
        dlg->SetBusy(true);
    }
    EXPECT_GE(whole, 5000);
    EXPECT_LT(whole, 5500);
    EXPECT_LE(largestGap, 100);
    EXPECT_EQ(dlg->CopyName, QStringLiteral("B"));

    qint64 cancelled = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        ui::ScriptedPrompter prompter;
        prompter.Answer(ui::Yes, QStringLiteral("Okay to abort?"));
        // A previous attempt leaves Cancelled true, so it is cleared before each try.
        dlg->Cancelled = false;
        // The click arrives 1500 ms into the wait. The scripted Yes confirms it, and the wait must
        // end within 100 ms after that.
        QTimer::singleShot(1500, dlg->bCancel, &QPushButton::click);
        cancelled = waitForCopy();
        EXPECT_TRUE(prompter.AllAnswered());
        EXPECT_TRUE(dlg->Cancelled);
        if (cancelled >= 1500 && cancelled < 1600 && largestGap <= 100)
            break;
    }
    EXPECT_GE(cancelled, 1500);
    EXPECT_LT(cancelled, 1600);
    EXPECT_LE(largestGap, 100);
}

// Cancel asks for confirmation first. A No leaves the run going and Cancelled false. A Yes during
// WaitBatchDelay stops the countdown at 0 and writes the abort message.
TEST_F(GdiDlgTest, CancelAsksBeforeItStopsTheRunAndEndsTheBatchDelay)
{
    auto dlg = Dialog(QStringLiteral("1099-MISC"));
    dlg->chB->setChecked(true);
    dlg->SetBusy(true);
    {
        ui::ScriptedPrompter prompter;
        prompter.Answer(ui::No, QStringLiteral("Operator interrupt acknowledged!\r\n\r\nOkay to abort?"));
        dlg->bCancel->click();
        EXPECT_TRUE(prompter.AllAnswered());
        EXPECT_FALSE(dlg->Cancelled);
    }
    {
        // Cancel while the run waits between two batches.
        ui::ScriptedPrompter prompter;
        prompter.Answer(ui::Yes, QStringLiteral("Okay to abort?"));
        // Posted with a zero delay, the click runs only once WaitBatchDelay processes events, so
        // it lands while the delay is running.
        QTimer::singleShot(0, dlg->bCancel, &QPushButton::click);
        dlg->WaitBatchDelay();
        EXPECT_TRUE(prompter.AllAnswered());
        EXPECT_TRUE(dlg->Cancelled);
        EXPECT_EQ(dlg->Countdown, 0);
        EXPECT_EQ(dlg->lbMessage->text(), QStringLiteral("Job aborted by operator"));
    }
    // Closing is refused while busy: nothing is stored.
    dlg->RotaryKnob->SetPosition(40);
    // The dialog is still busy, so reject is refused. The knob's 40 is not stored and TimeDelay
    // keeps the fixture's 10.
    dlg->reject();
    EXPECT_EQ(Main::TimeDelay, 10);
}

TEST_F(GdiDlgTest, ClosingStoresTheTruncateBoxNotTheEffectiveTruncation)
{
    struct Case {
        const char* formType;
        bool setting;
        bool box;
        bool stored;
    };
    // Closing stores the truncate box, not TruncateTIN, which is false for federal Copy A. A W-2
    // keeps the setting whatever the box shows, as the true stored with the box off shows. Each
    // close also stores the knob's 30 into TimeDelay, which is reset to 10 for the next case.
    const Case cases[] = {
        // Federal Copy A prints untruncated, but later runs keep truncating.
        {"1099-MISC", true, true, true},
        {"1099-MISC", true, false, false},
        {"1099-INT", false, true, true},
        // The wage forms have a box of their own that is not this setting.
        {"W-2", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.formType) + (c.box ? " box on" : " box off"));
        Main::TruncateSSN = c.setting;
        // Created with new and freed explicitly after reject. The QPointer makes the delete act on
        // null if the dialog is already gone.
        QPointer<TGDIDlg> dlg = new TGDIDlg;
        dlg->SetFormType(QLatin1String(c.formType));
        dlg->chSuppressTIN->setChecked(c.box);
        dlg->chA->setChecked(true);
        dlg->chIRSCopy->setChecked(true);
        dlg->RotaryKnob->SetPosition(30);
        dlg->reject();
        delete dlg.data();
        EXPECT_EQ(Main::TruncateSSN, c.stored);
        EXPECT_EQ(Main::TimeDelay, 30);
        Main::TimeDelay = 10;
    }
}

TEST_F(GdiDlgTest, LtcPressureSealAsksWhomTheMailStubIsFor)
{
    struct Case {
        int item;   // -1: Cancel
        QStringList images;
        bool cancelled;
    };
    // Policyholder gives the LTCB images and Insured the LTCC ones. Cancelling the option window
    // leaves the policyholder images, sets Cancelled and writes "Job canceled".
    const Case cases[] = {
        {TfmLTCOption::Policyholder, {"LTCBI", "LTCB", "LTRPSEAL"}, false},
        {TfmLTCOption::Insured, {"LTCCI", "LTCC", "LTRPSEALI"}, false},
        {-1, {"LTCBI", "LTCB", "LTRPSEAL"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        auto dlg = Dialog(QStringLiteral("1099-LTC"));
        dlg->chPressureSeal->setChecked(true);
        dlg->SetBusy(true);
        ui::ScriptedModalRunner runner;
        // The scripted runner answers the modal fmLTCOption that NextCopy opens. OK is disabled
        // until a radio button is clicked, and the returned value stands in for the window's
        // result.
        runner.Then(QStringLiteral("fmLTCOption"), [&c](QDialog* d) {
            auto* option = static_cast<TfmLTCOption*>(d);
            EXPECT_FALSE(option->btnOK->isEnabled());
            if (c.item < 0)
                return int(QDialog::Rejected);
            (c.item == TfmLTCOption::Insured ? option->rbInsured : option->rbPolicyholder)->click();
            EXPECT_TRUE(option->btnOK->isEnabled());
            return int(QDialog::Accepted);
        });
        dlg->NextCopy();
        EXPECT_TRUE(runner.AllRun());
        EXPECT_EQ(dlg->CopyName, QStringLiteral("Pressure Seal"));
        EXPECT_EQ(dlg->TemplateNames, c.images);
        EXPECT_EQ(dlg->Cancelled, c.cancelled);
        EXPECT_EQ(dlg->lbMessage->text(), c.cancelled ? QStringLiteral("Job canceled") : QString());
    }
}

TEST_F(GdiDlgTest, HintsSayWhichCopiesGoToDistinctPdfsAndWhatCopyAIs)
{
    auto dlg = Dialog(QStringLiteral("1099-MISC"));
    dlg->chAMouseMove(dlg->chB);
    EXPECT_TRUE(dlg->lbMessage->text().isEmpty());   // not the PDF printer
    // The label holds the printer name that turns on the distinct-PDF hint; the trailing blank is
    // part of the text. Before this, hovering gave no message.
    dlg->lbPrinter->setText(QStringLiteral("ZIROROV "));
    dlg->chB->setChecked(true);
    dlg->chAMouseMove(dlg->chB);
    EXPECT_TRUE(dlg->lbMessage->text().isEmpty());
    EXPECT_FALSE(dlg->imRedArrow->isVisibleTo(dlg.get()));
    dlg->chBInstructions->setChecked(true);
    // The hint and the red arrow appear only when the copy and its INSTRUCTIONS box are both
    // checked. Moving to another copy hides the arrow, and entering Print clears both.
    for (QCheckBox* box : {dlg->chB, dlg->chBInstructions}) {
        dlg->chAMouseMove(box);
        EXPECT_EQ(dlg->lbMessage->text(), QStringLiteral("Copies can be written to distinct PDFs"));
        EXPECT_TRUE(dlg->imRedArrow->isVisibleTo(dlg.get()));
    }
    dlg->chAMouseMove(dlg->chC);
    EXPECT_FALSE(dlg->imRedArrow->isVisibleTo(dlg.get()));
    dlg->chAMouseMove(dlg->chB);
    dlg->bPrintEnter();
    EXPECT_TRUE(dlg->lbMessage->text().isEmpty());
    EXPECT_FALSE(dlg->imRedArrow->isVisibleTo(dlg.get()));

    // The federal Copy A hint depends on Copy A and on the federal box. There are three wordings:
    // nothing preprinted, federal, and non-federal.
    dlg->chIRSCopyMouseMove();
    EXPECT_EQ(dlg->chIRSCopy->toolTip(), QStringLiteral("Preprinted forms have NOT been selected|"));
    dlg->chA->setChecked(true);
    dlg->chIRSCopy->setChecked(true);
    dlg->chIRSCopyMouseMove();
    EXPECT_EQ(dlg->chIRSCopy->toolTip(), QStringLiteral("Preprinted Federal Copy A has been selected|"));
    dlg->chIRSCopy->setChecked(false);
    dlg->chIRSCopyMouseMove();
    EXPECT_EQ(dlg->chIRSCopy->toolTip(), QStringLiteral("Preprinted non-Federal Copy A has been selected|"));

    // PopUpForm on Copy C writes the form's file name, ended by "|", into FileSpec.
    dlg->PopUpForm(dlg->chC);
    EXPECT_EQ(dlg->FileSpec->text(), QStringLiteral("MISC|"));
}

TEST_F(GdiDlgTest, ShowingOpensTheNudgeWindowAndClosingClosesIt)
{
    // OHOffset 3 shows up as NudgeX 0.09375, that is 3 × 1/32. NewJobPerPage false gives "NOT
    // BATCHED" and hides the knob.
    Main::OHOffset = 3;
    Main::NewJobPerPage = false;
    QPointer<TGDIDlg> dlg = new TGDIDlg;
    dlg->SetFormType(QStringLiteral("1099-MISC"));
    // Showing creates the nudge window fmOffset as a child of the dialog, placed 25 pixels from
    // the screen's left edge at its size hint.
    dlg->show();
    ASSERT_NE(fmOffset, nullptr);
    EXPECT_EQ(fmOffset->parent(), dlg.data());
    // Whole on the screen, near its bottom left, at its own size.
    const QRect screen = fmOffset->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(fmOffset->geometry())) << fmOffset->geometry().y() << " " << fmOffset->height();
    EXPECT_EQ(fmOffset->size(), fmOffset->sizeHint());
    EXPECT_EQ(fmOffset->x(), screen.left() + 25);
    EXPECT_FLOAT_EQ(dlg->NudgeX(), 0.09375f);
    EXPECT_TRUE(dlg->chIRSCopy->isChecked());
    EXPECT_EQ(dlg->lbNewJobPerPage->text(), QStringLiteral("NOT BATCHED"));
    EXPECT_FALSE(dlg->RotaryKnob->isVisibleTo(dlg.data()));
    EXPECT_TRUE(dlg->lbNewJobPerPage->toolTip().endsWith(
        QStringLiteral("~See \"Printer Preferences\" on the \"Preferences\" menu.|")));
    dlg->reject();
    // reject schedules fmOffset's deletion. Processing the deferred deletes destroys it, so the
    // global reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(fmOffset, nullptr);
    EXPECT_FALSE(dlg->isVisible());
    delete dlg.data();
}

}  // namespace

// PlaceOnScreen sets x to the screen's left plus 25, and y to the screen's bottom minus 133. For
// example, 1024 − 133 = 891, and on the second screen 40 + 728 − 133 = 635. When the window would
// run off the bottom, y becomes 32 so its title bar stays visible: 768 − 133 + 480 exceeds 768.
TEST(NudgePlaceTest, TheNudgeWindowOpensWholeOnAnyScreen)
{
    const struct {
        QRect screen;
        QSize size;
        QPoint place;
    } cases[] = {
        {QRect(0, 0, 1280, 1024), QSize(200, 70), QPoint(25, 1024 - 133)},  // near the bottom, as ever
        {QRect(0, 0, 1024, 768), QSize(200, 480), QPoint(25, 32)},          // a tall window: its title stays on the screen
        {QRect(0, 0, 800, 300), QSize(200, 400), QPoint(25, 32)},           // taller than the screen: its title shows
        {QRect(1280, 40, 1024, 728), QSize(200, 70), QPoint(1305, 768 - 133)},  // a second screen with a panel above
    };
    for (const auto& c : cases)
        EXPECT_EQ(TfmOffset::PlaceOnScreen(c.screen, c.size), c.place) << c.screen.width() << "x" << c.screen.height();
}
