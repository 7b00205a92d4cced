// The entry of a new password with its verification, and the list of the
// filers that issued a return to a TIN.
#include "foundation/PasswordHash.h"
#include "framework/entry/uLocateFilers.h"
#include "framework/dialogs/uPasswordDlg.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Each test gets a password dialog made directly, with scripted prompts and modal runs.
class PasswordEntry : public ::testing::Test {
protected:
    ui::ScriptedPrompter prompter;
    ui::ScriptedModalRunner runner;
    TfmPasswordDlg dlg;
};

TEST_F(PasswordEntry, Design)
{
    // The dialog enters itself in the global fmPasswordDlg while it lives.
    EXPECT_EQ(fmPasswordDlg, &dlg);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Password Dialog"));
    EXPECT_EQ(dlg.lbPassword->text(), QStringLiteral("&Enter password:"));
    EXPECT_EQ(dlg.lbVerify->text(), QStringLiteral("&Verify password:"));
    for (QLineEdit* e : {dlg.Password, dlg.Verify}) {
        EXPECT_EQ(e->echoMode(), QLineEdit::Password);
        // Both fields hide what is typed and take at most 15 characters.
        EXPECT_EQ(e->maxLength(), 15);
    }
    EXPECT_TRUE(dlg.OKBtn->isDefault());
    EXPECT_FALSE(dlg.OKBtn->isEnabled());
}

// OK is checked again as the verification is typed. Blanks alone keep it disabled. Typing Verify
// before Password keeps it disabled even though both read Tiger7. While OK is disabled, accept()
// leaves the dialog open. Typing Verify again enables OK only at the last key, when "Tiger" plus
// "7" matches.
TEST_F(PasswordEntry, OkOnlyForAVerifiedNonBlankPassword)
{
    runner.Then(QStringLiteral("fmPasswordDlg"), [](QDialog* d) {
        auto* p = static_cast<TfmPasswordDlg*>(d);
        QTest::keyClicks(p->Password, QStringLiteral("   "));
        QTest::keyClicks(p->Verify, QStringLiteral("   "));
        EXPECT_FALSE(p->OKBtn->isEnabled()) << "blanks only";
        p->Password->clear();
        p->Verify->clear();
        QTest::keyClicks(p->Verify, QStringLiteral("Tiger7"));
        QTest::keyClicks(p->Password, QStringLiteral("Tiger7"));
        EXPECT_FALSE(p->OKBtn->isEnabled()) << "the verification was typed first";
        p->accept();
        EXPECT_TRUE(p->isVisible()) << "Enter cannot confirm it either";
        p->Verify->clear();
        QTest::keyClicks(p->Verify, QStringLiteral("Tiger"));
        EXPECT_FALSE(p->OKBtn->isEnabled());
        QTest::keyClicks(p->Verify, QStringLiteral("7"));
        EXPECT_TRUE(p->OKBtn->isEnabled());
        QTest::mouseClick(p->OKBtn, Qt::LeftButton);
        return p->result();
    });
    // After acceptance both fields are empty and the password is kept only as a digest.
    // TakePasswordHash returns it once and empty after that. Verify tells case apart, so "tiger7"
    // fails.
    ASSERT_EQ(ui::RunModal(&dlg), QDialog::Accepted);
    EXPECT_TRUE(dlg.Password->text().isEmpty()) << "nothing typed stays in the window";
    EXPECT_TRUE(dlg.Verify->text().isEmpty());
    const QString stored = dlg.TakePasswordHash();
    EXPECT_TRUE(PasswordHash::IsHash(stored));
    EXPECT_TRUE(PasswordHash::Verify(QStringLiteral("Tiger7"), stored));
    EXPECT_FALSE(PasswordHash::Verify(QStringLiteral("tiger7"), stored));
    EXPECT_EQ(dlg.TakePasswordHash(), QString()) << "taken once";
    // One beep, made when the dialog is shown.
    EXPECT_EQ(prompter.beeps.size(), 1u) << "a beep when it shows";
}

// Cancel leaves no digest and clears what was typed.
TEST_F(PasswordEntry, CancelGivesNothing)
{
    runner.Then({}, [](QDialog* d) {
        auto* p = static_cast<TfmPasswordDlg*>(d);
        QTest::keyClicks(p->Password, QStringLiteral("abc"));
        QTest::keyClicks(p->Verify, QStringLiteral("abc"));
        QTest::mouseClick(p->CancelBtn, Qt::LeftButton);
        return p->result();
    });
    EXPECT_EQ(ui::RunModal(&dlg), QDialog::Rejected);
    EXPECT_EQ(dlg.TakePasswordHash(), QString());
    EXPECT_TRUE(dlg.Password->text().isEmpty());
}

// AddFiler takes a client Id, a returns table name, a counter and a TIN. The table name T00AACME1
// is shown as 1099-MISC, while ZZZZACME1 is shown as it is. The counter is padded with zeros to
// ten digits: 57 becomes 0000000057.
TEST(LocateFilers, RowsAndCaption)
{
    TfmLocateFilers list;
    list.SetTIN(QStringLiteral("123-45-6789"));
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Filers Who Issued a (Non-Void) Return to TIN = 123-45-6789"));
    EXPECT_EQ(list.TIN(), QStringLiteral("123-45-6789"));
    list.AddFiler(QStringLiteral("ACME1"), QStringLiteral("T00AACME1"), 57, QStringLiteral("123-45-6789"));
    list.AddFiler(QStringLiteral("ACME1"), QStringLiteral("ZZZZACME1"), 1234567, QStringLiteral("123-45-6789"));
    ASSERT_EQ(list.ListView1->topLevelItemCount(), 2);
    const QTreeWidgetItem* misc = list.ListView1->topLevelItem(0);
    EXPECT_EQ(misc->text(0), QStringLiteral("ACME1"));
    EXPECT_EQ(misc->text(1), QStringLiteral("1099-MISC"));
    EXPECT_EQ(misc->text(2), QStringLiteral("123-45-6789"));
    EXPECT_EQ(misc->text(3), QStringLiteral("0000000057"));
    EXPECT_EQ(list.ListView1->topLevelItem(1)->text(1), QStringLiteral("ZZZZACME1")) << "no form type has that prefix";
    EXPECT_EQ(list.ListView1->topLevelItem(1)->text(3), QStringLiteral("0001234567"));
    QStringList headers;
    for (int c = 0; c < list.ListView1->columnCount(); ++c)
        headers << list.ListView1->headerItem()->text(c);
    EXPECT_EQ(headers, (QStringList{QStringLiteral("Client ID"), QStringLiteral("Tax Form"),
                                    QStringLiteral("Taxpayer ID"), QStringLiteral("Assigned ID")}));
    list.ClearList();
    EXPECT_EQ(list.ListView1->topLevelItemCount(), 0);
    // No long part for the main window's message pane.
    EXPECT_EQ(list.btnPrint->toolTip(), QStringLiteral("Print this list|"));
}

}  // namespace
