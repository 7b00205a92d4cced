// The shared password prompt, answered by a script.
#include "foundation/QLDMod.h"
#include "foundation/uGetPasswordDlg.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class PasswordDlg : public ::testing::Test {
protected:
    // Types the text and presses the button; the dialog's result is the answer.
    static ui::ScriptedModalRunner::Step TypeAndPress(QString text, bool ok)
    {
        return [text, ok](QDialog* d) {
            auto* dlg = static_cast<TfmGetPasswordDlg*>(d);
            QTest::keyClicks(dlg->Password, text);
            QTest::mouseClick(ok ? dlg->OKBtn : dlg->CancelBtn, Qt::LeftButton);
            return dlg->result();
        };
    }

    ui::ScriptedPrompter prompter;
    ui::ScriptedModalRunner runner;
    TfmGetPasswordDlg dlg;
};

TEST_F(PasswordDlg, DesignAndSecrecy)
{
    EXPECT_EQ(fmGetPasswordDlg, &dlg);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Security"));
    EXPECT_EQ(dlg.GroupBox1->title(), QStringLiteral(" Password required "));
    EXPECT_EQ(dlg.Password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dlg.Password->maxLength(), 32);
    EXPECT_TRUE(dlg.OKBtn->isDefault());
}

TEST_F(PasswordDlg, BlankAnswerCannotBeConfirmed)
{
    dlg.SetTitle(QStringLiteral("Authentication"));
    bool sawTitle = false;
    runner.Then(QStringLiteral("fmGetPasswordDlg"), [&](QDialog* d) {
        auto* p = static_cast<TfmGetPasswordDlg*>(d);
        sawTitle = p->windowTitle() == QStringLiteral("Authentication");
        EXPECT_FALSE(p->OKBtn->isEnabled());
        QTest::keyClicks(p->Password, QStringLiteral("   "));
        EXPECT_FALSE(p->OKBtn->isEnabled()) << "blanks only";
        p->accept();  // Enter on the edit reaches here too
        EXPECT_TRUE(p->isVisible()) << "refused";
        QTest::keyClick(p->Password, Qt::Key_Return);
        EXPECT_TRUE(p->isVisible());
        QTest::keyClicks(p->Password, QStringLiteral("s3cret "));
        EXPECT_TRUE(p->OKBtn->isEnabled());
        QTest::mouseClick(p->OKBtn, Qt::LeftButton);
        return p->result();
    });
    EXPECT_EQ(ui::RunModal(&dlg), QDialog::Accepted);
    EXPECT_TRUE(sawTitle);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Security")) << "the design caption returns";
    EXPECT_EQ(dlg.TakePassword(), QStringLiteral("s3cret")) << "trimmed";
    EXPECT_EQ(dlg.TakePassword(), QString()) << "taken once, then wiped";
    EXPECT_EQ(prompter.beeps.size(), 1u) << "a beep when it shows";
}

TEST_F(PasswordDlg, CancelLeavesNothingAndRestoresTheGroupCaption)
{
    dlg.SetTitle(QStringLiteral("1099-MISC: Clear Password"));
    dlg.GroupBox1->setTitle(QStringLiteral(" ACME: Master Password Required "));
    runner.Then({}, TypeAndPress(QStringLiteral("guess"), false));
    EXPECT_EQ(ui::RunModal(&dlg), QDialog::Rejected);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Security"));
    EXPECT_EQ(dlg.GroupBox1->title(), QStringLiteral(" Password required "));
    EXPECT_TRUE(dlg.Password->text().isEmpty());
}

TEST_F(PasswordDlg, AnswerNotTakenDoesNotStayAndNextPromptStartsEmpty)
{
    runner.Then({}, TypeAndPress(QStringLiteral("first"), true));
    ASSERT_EQ(ui::RunModal(&dlg), QDialog::Accepted);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dlg.Password->text().isEmpty());

    dlg.Password->setText(QStringLiteral("left over"));
    runner.Then({}, [](QDialog* d) {
        auto* p = static_cast<TfmGetPasswordDlg*>(d);
        EXPECT_TRUE(p->Password->text().isEmpty());
        EXPECT_FALSE(p->OKBtn->isEnabled());
        EXPECT_EQ(p->focusWidget(), p->Password);
        return int(QDialog::Rejected);
    });
    ui::RunModal(&dlg);
    EXPECT_TRUE(runner.AllRun());
    EXPECT_TRUE(runner.unexpected.empty());
}

TEST_F(PasswordDlg, AnswersTheDataModulesDatabasePrompt)
{
    ASSERT_TRUE(QLDMod::PasswordPrompt);
    QString title;
    runner.Then(QStringLiteral("fmGetPasswordDlg"), [&](QDialog* d) {
        title = d->windowTitle();
        return TypeAndPress(QStringLiteral(" db pass "), true)(d);
    });
    EXPECT_EQ(QLDMod::PasswordPrompt(QStringLiteral("Authentication")), std::optional<QString>(QStringLiteral("db pass")));
    EXPECT_EQ(title, QStringLiteral("Authentication"));
    EXPECT_TRUE(dlg.Password->text().isEmpty());

    runner.Then({}, TypeAndPress(QStringLiteral("x"), false));
    EXPECT_EQ(QLDMod::PasswordPrompt(QStringLiteral("Authentication")), std::nullopt) << "cancelled";
}

TEST(PasswordDlgLifetime, DatabasePromptLeavesWithTheDialog)
{
    {
        TfmGetPasswordDlg dlg;
        EXPECT_TRUE(QLDMod::PasswordPrompt);
    }
    EXPECT_FALSE(QLDMod::PasswordPrompt);
    EXPECT_EQ(fmGetPasswordDlg, nullptr);
}

TEST_F(PasswordDlg, MatchesWithoutHandingTheAnswerOut)
{
    struct Case {
        const char* typed;
        const char* stored;
        Qt::CaseSensitivity cs;
        bool matches;
    } cases[] = {
        {"Tiger", "Tiger", Qt::CaseSensitive, true},
        {" Tiger ", "Tiger  ", Qt::CaseSensitive, true},
        {"tiger", "Tiger", Qt::CaseSensitive, false},
        {"tiger", "TIGER", Qt::CaseInsensitive, true},
        {"Tige", "Tiger", Qt::CaseSensitive, false},
        {"Tigers", "Tiger", Qt::CaseSensitive, false},
    };
    for (const Case& c : cases) {
        runner.Then({}, TypeAndPress(QString::fromLatin1(c.typed), true));
        ASSERT_EQ(ui::RunModal(&dlg), QDialog::Accepted);
        EXPECT_EQ(dlg.PasswordMatches(QString::fromLatin1(c.stored), c.cs), c.matches) << c.typed << " " << c.stored;
        EXPECT_TRUE(dlg.Password->text().isEmpty());
    }
    // Nothing typed never matches, not even an empty stored password.
    EXPECT_FALSE(dlg.PasswordMatches(QString()));
}

}  // namespace
