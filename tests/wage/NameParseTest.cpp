// Splitting a full name by the import's name format, and the dialog that
// asks for the format and lets the operator correct the parts.
#include "forms/wage/NameParse.h"
#include "forms/wage/uParse.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QPushButton>
#include <gtest/gtest.h>

namespace name_parse_test {
namespace {

using NameParse::Format;

struct SplitCase {
    const char* fullName;
    Format format;
    const char* first;
    const char* middle;
    const char* last;
    bool sure;
};

TEST(NameParseTest, SplitsByTheChosenFormat)
{
    const SplitCase cases[] = {
        {"SMITH JOHN A", Format::LastFirstMiddle, "JOHN", "A", "SMITH", true},
        {"DE LA CRUZ MARIA", Format::LastFirstMiddle, "CRUZ", "MARIA", "DE LA", false},
        {"SMITH, JOHN", Format::LastFirstMiddle, "JOHN", "", "SMITH", true},
        {"SMITH", Format::LastFirstMiddle, "", "", "SMITH", true},
        {"SMITH JOHN ANN", Format::LastFirstMiddle, "JOHN", "ANN", "SMITH", true},
        {"JOHN A SMITH", Format::FirstMiddleLast, "JOHN", "A", "SMITH", true},
        {"JOHN PAUL VAN DYKE", Format::FirstMiddleLast, "JOHN", "PAUL", "VAN DYKE", false},
        {"JOHN SMITH", Format::FirstMiddleLast, "JOHN", "", "SMITH", true},
        {"  JOHN   SMITH  ", Format::FirstMiddleLast, "JOHN", "", "SMITH", true},
        {"SMITH", Format::FirstMiddleLast, "", "", "SMITH", true},
        // A trailing comma leaves no empty word behind.
        {"JOHN SMITH,", Format::FirstMiddleLast, "JOHN", "", "SMITH", true},
        {"SMITH, JOHN,", Format::LastFirstMiddle, "JOHN", "", "SMITH", true},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.fullName);
        const NameParse::Split split = NameParse::SplitFullName(QString::fromLatin1(c.fullName), c.format);
        EXPECT_EQ(split.parts.first, QLatin1String(c.first));
        EXPECT_EQ(split.parts.middle, QLatin1String(c.middle));
        EXPECT_EQ(split.parts.last, QLatin1String(c.last));
        EXPECT_EQ(split.sure, c.sure);
    }
    EXPECT_EQ(NameParse::Tidy(QStringLiteral(" SMITH,  JOHN ,A ")), QStringLiteral("SMITH JOHN A"));
}

class ParseDialogTest : public ::testing::Test {
protected:
    void Line(const char* first, const char* last, const char* full)
    {
        dialog.SetFirstName(QLatin1String(first));
        dialog.SetMiddleName(QString());
        dialog.SetLastName(QLatin1String(last));
        dialog.SetFullName(QLatin1String(full));
    }

    TfmParse dialog;
};

TEST_F(ParseDialogTest, GivenPartsStandAndAFormatIsAskedOnce)
{
    // First and last name in their own columns: never split, whatever the full name.
    Line("MARY", "JONES", "SMITH JOHN A");
    EXPECT_TRUE(dialog.ParseFullName());
    EXPECT_EQ(dialog.FirstName(), QStringLiteral("MARY"));
    EXPECT_EQ(dialog.LastName(), QStringLiteral("JONES"));
    // No full name: the given parts stand, even empty ones.
    Line("", "", "");
    EXPECT_TRUE(dialog.ParseFullName());
    EXPECT_EQ(dialog.LastName(), QString());
    // A name to split with no format chosen yet: the operator is asked.
    Line("", "", "SMITH JOHN A");
    EXPECT_FALSE(dialog.ParseFullName());
    dialog.SetFormat(Format::LastFirstMiddle);
    EXPECT_TRUE(dialog.ParseFullName());
    EXPECT_EQ(dialog.LastName(), QStringLiteral("SMITH"));
    EXPECT_EQ(dialog.FirstName(), QStringLiteral("JOHN"));
    EXPECT_EQ(dialog.MiddleName(), QStringLiteral("A"));
    // Later names of the import are split by the same format; four words still ask.
    Line("", "", "DE LA CRUZ MARIA");
    EXPECT_FALSE(dialog.ParseFullName());
    EXPECT_EQ(dialog.LastName(), QStringLiteral("DE LA"));
    // The next import starts without a format.
    dialog.ResetParse();
    EXPECT_EQ(dialog.Format(), Format::None);
    EXPECT_EQ(dialog.FullName(), QString());
    EXPECT_FALSE(dialog.Memo1->isVisibleTo(&dialog));
}

TEST_F(ParseDialogTest, AcceptWantsAFormatAndAbortEndsTheImport)
{
    ui::ScriptedPrompter prompter;
    prompter.Answer(ui::Ok, QStringLiteral("Specify the \"Name Format\" to be used during this session!"));
    Line("", "", "SMITH, JOHN");
    ui::ScriptedModalRunner runner;
    runner.Then(QStringLiteral("fmParse"), [](QDialog* d) {
        auto* parse = static_cast<TfmParse*>(d);
        // Accept with no format: the message, and the dialog stays.
        parse->bAccept->click();
        EXPECT_FALSE(parse->result() == QDialog::Accepted);
        // Choosing a format shows the memo and splits the name again.
        parse->rbLastFirstMiddle->click();
        EXPECT_TRUE(parse->Memo1->isVisibleTo(parse));
        EXPECT_FALSE(parse->findChild<QWidget*>(QStringLiteral("Instructions"))->isVisibleTo(parse));
        EXPECT_EQ(parse->FullName(), QStringLiteral("SMITH JOHN"));
        EXPECT_EQ(parse->LastName(), QStringLiteral("SMITH"));
        EXPECT_EQ(parse->FirstName(), QStringLiteral("JOHN"));
        // The operator corrects a part before accepting.
        parse->Middlename->setText(QStringLiteral("Q"));
        parse->bAccept->click();
        return parse->result();
    });
    EXPECT_EQ(ui::RunModal(&dialog), QDialog::Accepted);
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(prompter.unexpected.empty());
    EXPECT_EQ(dialog.MiddleName(), QStringLiteral("Q"));
    EXPECT_EQ(dialog.Format(), Format::LastFirstMiddle);

    runner.Then(QStringLiteral("fmParse"), [](QDialog* d) {
        static_cast<TfmParse*>(d)->bAbort->click();
        return d->result();
    });
    EXPECT_EQ(ui::RunModal(&dialog), TfmParse::kAbort);
    EXPECT_TRUE(runner.AllRun());
}

}  // namespace
}  // namespace name_parse_test
