// The report option dialog, answered by a script: preview or print, and the
// truncation box that only the control report offers.
#include "framework/reports/uCtrlRpt.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ControlReportDlg : public ::testing::Test {
protected:
    struct Seen {
        bool truncateEnabled = false;
        bool okFocused = false;
    };

    // Shows the dialog under the caption, picks the item, ticks the box when
    // asked, and presses OK or Cancel.
    int Ask(const QString& caption, int item, bool tick, bool ok, Seen* seen = nullptr)
    {
        dlg.setWindowTitle(caption);
        runner.Then(QStringLiteral("fmControlReportDlg"), [=](QDialog* d) {
            auto* p = static_cast<TfmControlReportDlg*>(d);
            if (seen) {
                seen->truncateEnabled = p->cbTruncate_TINs->isEnabled();
                seen->okFocused = p->focusWidget() == p->OKBtn;
            }
            QTest::mouseClick(p->RadioGroup1Items->button(item), Qt::LeftButton);
            if (tick && p->cbTruncate_TINs->isEnabled())
                QTest::mouseClick(p->cbTruncate_TINs, Qt::LeftButton);
            QTest::mouseClick(ok ? p->OKBtn : p->CancelBtn, Qt::LeftButton);
            return p->result();
        });
        return ui::RunModal(&dlg);
    }

    ui::ScriptedPrompter prompter;
    ui::ScriptedModalRunner runner;
    TfmControlReportDlg dlg;
};

TEST_F(ControlReportDlg, Design)
{
    EXPECT_EQ(fmControlReportDlg, &dlg);
    EXPECT_EQ(dlg.RadioGroup1->title(), QStringLiteral(" &Preference "));
    EXPECT_EQ(dlg.RadioGroup1Items->button(0)->text(), QStringLiteral("Preview (print optional)"));
    EXPECT_EQ(dlg.RadioGroup1Items->button(1)->text(), QStringLiteral("Print now (no preview)"));
    EXPECT_EQ(dlg.ItemIndex(), 0);
    EXPECT_EQ(dlg.cbTruncate_TINs->text(), QStringLiteral("&Truncate social security numbers"));
    EXPECT_FALSE(dlg.cbTruncate_TINs->isChecked());
    EXPECT_TRUE(dlg.OKBtn->isDefault());
    EXPECT_FALSE(dlg.NoTruncation);
    EXPECT_TRUE(dlg.windowFlags() & Qt::WindowStaysOnTopHint);
}

// Every caption the callers give: only "Control Report" offers truncation.
TEST_F(ControlReportDlg, TruncationOnlyForTheControlReport)
{
    const std::pair<const char*, bool> cases[] = {
        {"Control Report", true},           {"CONTROL REPORT", true},
        {"Register Listing", false},        {"Missing TIN Register", false},
        {"CFSP Exception Register", false}, {"TIN Matching Error Register", false},
    };
    for (const auto& [caption, offered] : cases) {
        Seen seen;
        EXPECT_EQ(Ask(caption, 0, false, true, &seen), QDialog::Accepted);
        EXPECT_EQ(seen.truncateEnabled, offered) << caption;
        EXPECT_TRUE(seen.okFocused) << caption;
    }
    EXPECT_EQ(prompter.beeps.size(), std::size(cases)) << "a beep at every showing";
    EXPECT_TRUE(runner.unexpected.empty());
}

TEST_F(ControlReportDlg, ChoiceAndTickAreReadAfterOK)
{
    EXPECT_EQ(Ask("Control Report", 1, true, true), QDialog::Accepted);
    EXPECT_EQ(dlg.ItemIndex(), 1) << "print now";
    EXPECT_TRUE(dlg.cbTruncate_TINs->isChecked());
    // The choice stays for the next showing, as does the box.
    EXPECT_EQ(Ask("Register Listing", 1, false, true), QDialog::Accepted);
    EXPECT_EQ(dlg.ItemIndex(), 1);
    EXPECT_TRUE(dlg.cbTruncate_TINs->isChecked());
    EXPECT_EQ(Ask("Register Listing", 0, false, false), QDialog::Rejected) << "Cancel ends the command";
}

// The wage forms' control report: the box is disabled for one showing and
// keeps the state it had, which the caller reads.
TEST_F(ControlReportDlg, NoTruncationHoldsForOneShowing)
{
    EXPECT_EQ(Ask("Control Report", 0, true, true), QDialog::Accepted);
    ASSERT_TRUE(dlg.cbTruncate_TINs->isChecked());

    dlg.SetNoTruncation(true);
    Seen seen;
    EXPECT_EQ(Ask("Control Report", 0, true, true, &seen), QDialog::Accepted);
    EXPECT_FALSE(seen.truncateEnabled);
    EXPECT_TRUE(dlg.cbTruncate_TINs->isChecked()) << "the disabled box keeps its state";
    EXPECT_FALSE(dlg.NoTruncation);

    EXPECT_EQ(Ask("Control Report", 0, false, true, &seen), QDialog::Accepted);
    EXPECT_TRUE(seen.truncateEnabled) << "offered again at the next showing";
}

}  // namespace
