// The printer description of the print dialogs over an injected printer list,
// the selected printer and paper, and the system error texts.
#include "foundation/VexaSystem.h"
#include "platform/rtl/Exception.h"
#include "platform/spool/Printers.h"
#include "platform/ui/Prompter.h"

#include <QPrinter>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

spool::PrinterDescription Printer(const char* name, const char* server = "", bool shared = false)
{
    spool::PrinterDescription d;
    d.name = QString::fromLatin1(name);
    d.server = QString::fromLatin1(server);
    d.share = shared ? d.name : QString();
    d.isShared = shared;
    d.comment = QStringLiteral("Comment of ") + d.name;
    d.location = QStringLiteral("Room 2");
    d.driver = QStringLiteral("Generic PCL 5");
    d.port = QStringLiteral("socket://10.0.0.5");
    return d;
}

class PrintersTest : public ::testing::Test {
protected:
    PrintersTest() : scoped_(&list_)
    {
        list_.printers = {Printer("Laser"), Printer("Dot", "printhost", true), Printer("Office")};
        list_.defaultName = QStringLiteral("Laser");
    }
    spool::FixedPrinters list_;
    spool::ScopedPrinters scoped_;
    ui::ScriptedPrompter prompter_;
};

TEST_F(PrintersTest, DescribesTheNamedPrinterAndSelectsIt)
{
    Vexa::TPrinterInfo info;
    Vexa::GetPrinterInfo(QStringLiteral("Dot"), info);
    EXPECT_EQ(info.PrinterIndex, 1);
    EXPECT_EQ(info.PrinterName, QStringLiteral("Dot"));
    EXPECT_EQ(info.ServerName, QStringLiteral("printhost"));
    EXPECT_EQ(info.ShareName, QStringLiteral("Dot"));
    EXPECT_EQ(info.Comment, QStringLiteral("Comment of Dot"));
    EXPECT_EQ(info.Location, QStringLiteral("Room 2"));
    EXPECT_EQ(info.DriverName, QStringLiteral("Generic PCL 5"));
    EXPECT_EQ(info.PortName, QStringLiteral("socket://10.0.0.5"));
    EXPECT_FALSE(info.IsDefault);
    EXPECT_TRUE(info.IsShared);
    EXPECT_TRUE(info.IsQueued);
    EXPECT_FALSE(info.IsDirect);
    // The driver print path now prints on it.
    EXPECT_EQ(Vexa::DefaultPrinterName(), QStringLiteral("Dot"));
    EXPECT_EQ(spool::SelectedPrinterIndex(), 1);
}

TEST_F(PrintersTest, UnknownNameSelectsTheDefaultPrinter)
{
    Vexa::TPrinterInfo info;
    Vexa::GetPrinterInfo(QStringLiteral("Office"), info);
    Vexa::GetPrinterInfo(QStringLiteral("No such printer"), info);
    EXPECT_EQ(info.PrinterIndex, 0);
    EXPECT_EQ(info.PrinterName, QStringLiteral("Laser"));
    EXPECT_EQ(info.ServerName, QStringLiteral("LOCAL"));
    EXPECT_TRUE(info.IsDefault);
    EXPECT_FALSE(info.IsShared);
    EXPECT_EQ(Vexa::DefaultPrinterName(), QStringLiteral("Laser"));
}

TEST_F(PrintersTest, UnreadablePrinterRaisesWithTheFailingStep)
{
    list_.unreadable << QStringLiteral("Office");
    prompter_.Answer(ui::Ok, QStringLiteral("(GetPrinter)"));
    Vexa::TPrinterInfo info;
    EXPECT_THROW(Vexa::GetPrinterInfo(QStringLiteral("Office"), info), rtl::EAbort);
    ASSERT_EQ(prompter_.shown.size(), 1u);
    EXPECT_EQ(prompter_.shown[0].kind, ui::PromptKind::Error);
    EXPECT_TRUE(prompter_.shown[0].text.startsWith(QStringLiteral("(Error %1) ").arg(EIO)));
    EXPECT_TRUE(prompter_.unexpected.empty());
    EXPECT_EQ(info.PrinterIndex, -1) << "nothing is filled in on failure";
}

TEST_F(PrintersTest, ThePdfPrinterIsAlwaysListedAndIsTheDefaultWhenTheSystemHasNone)
{
    EXPECT_EQ(spool::CurrentPrinters().Names(), (QStringList{"Laser", "Dot", "Office", "ZIROROV"}));
    EXPECT_EQ(spool::CurrentPrinters().DefaultName(), QStringLiteral("Laser"));

    list_.printers.clear();
    list_.defaultName.clear();
    EXPECT_EQ(spool::CurrentPrinters().Names(), QStringList{"ZIROROV"});
    EXPECT_EQ(Vexa::DefaultPrinterName(), QStringLiteral("ZIROROV"));
    Vexa::TPrinterInfo info;
    Vexa::GetPrinterInfo(QStringLiteral("Laser"), info);
    EXPECT_EQ(info.PrinterIndex, 0);
    EXPECT_EQ(info.PrinterName, QStringLiteral("ZIROROV"));
    EXPECT_EQ(info.ServerName, QStringLiteral("LOCAL"));
    EXPECT_TRUE(info.IsDefault);
    EXPECT_TRUE(prompter_.shown.empty()) << "no error of the print system";

    // A default the system names but does not list gives way to it too.
    list_.defaultName = QStringLiteral("Gone");
    EXPECT_EQ(spool::CurrentPrinters().DefaultName(), QStringLiteral("ZIROROV"));
}

TEST_F(PrintersTest, AVanishedPrinterIsNamedAndTheDefaultOffered)
{
    // Listed printers and the empty name (the default's) pass without a question.
    EXPECT_EQ(Vexa::AvailablePrinter(QStringLiteral("Dot")), QStringLiteral("Dot"));
    EXPECT_EQ(Vexa::AvailablePrinter(QString()), QStringLiteral("Laser"));
    EXPECT_EQ(Vexa::AvailablePrinter(QStringLiteral("ZIROROV")), QStringLiteral("ZIROROV"));
    EXPECT_TRUE(prompter_.shown.empty());

    prompter_.Answer(ui::Yes, QStringLiteral("The printer \"Gone\" is not available.\r\n\r\nPrint on \"Laser\" instead?"));
    EXPECT_EQ(Vexa::AvailablePrinter(QStringLiteral("Gone")), QStringLiteral("Laser"));
    prompter_.Answer(ui::No, QStringLiteral("\"Gone\""));
    EXPECT_THROW(Vexa::AvailablePrinter(QStringLiteral("Gone")), rtl::EAbort);
    ASSERT_EQ(prompter_.shown.size(), 2u);
    EXPECT_EQ(prompter_.shown[1].kind, ui::PromptKind::Confirmation);
    EXPECT_TRUE(prompter_.unexpected.empty());
}

TEST_F(PrintersTest, PaperSizeCodes)
{
    EXPECT_EQ(spool::SelectedPaper(), QPageSize::Letter) << "US forms are on letter unless legal is chosen";
    Vexa::SetPaperSize(0);
    EXPECT_EQ(spool::SelectedPaper(), QPageSize::Legal);
    Vexa::SetPaperSize(1);
    EXPECT_EQ(spool::SelectedPaper(), QPageSize::Letter);
    Vexa::SetPaperSize(2);
    EXPECT_EQ(spool::SelectedPaper(), QPageSize::Letter) << "other codes change nothing";
    Vexa::SetPaperSize(-1);
    EXPECT_EQ(spool::SelectedPaper(), QPageSize::Letter);
}

TEST_F(PrintersTest, APrinterWhoseOwnPaperIsA4PrintsOnLetterOrLegal)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));   // the printer's own default
    spool::ApplySelection(printer);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::Letter);
    Vexa::SetPaperSize(0);   // the pressure-seal sheets
    spool::ApplySelection(printer);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::Legal);
    spool::ResetSelection();
    printer.setPageSize(QPageSize(QPageSize::A4));
    spool::ApplySelection(printer);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::Letter);
}

TEST(SystemErrors, ErrorTexts)
{
    const QString advice = QStringLiteral(
        "\r\nYour printer is probably configured to print direct.  Check the \"Spool Settings...\" on the "
        "\"Details\" tab of your printer properties.  Make sure that jobs are set to print after the last "
        "page has been spooled.\r\n\r\n");
    const QString invalid = Vexa::ErrorText(EINVAL);
    EXPECT_EQ(invalid, QStringLiteral("(Error %1) Invalid argument").arg(EINVAL) + advice);

    EXPECT_EQ(Vexa::ErrorText(ENOENT), QStringLiteral("(Error %1) No such file or directory").arg(ENOENT));
    EXPECT_FALSE(Vexa::ErrorText(ENOENT).contains(QStringLiteral("Spool")));

    errno = EACCES;
    EXPECT_EQ(Vexa::LastErrorText(), Vexa::ErrorText(EACCES));
    // An unknown code still gives a text, at most 200 characters of message.
    const QString unknown = Vexa::ErrorText(123456);
    EXPECT_TRUE(unknown.startsWith(QStringLiteral("(Error 123456) ")));
    EXPECT_LE(unknown.size(), QStringLiteral("(Error 123456) ").size() + 200);
}

}  // namespace
