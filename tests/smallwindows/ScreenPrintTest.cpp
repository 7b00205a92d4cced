// The screen print of a window: the picture, the printer check, and the job
// that puts the window on one page.
#include "framework/reports/PrtWin.h"
#include "framework/reports/Prtwindlg.h"
#include "platform/spool/Printers.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(ScreenPrint, PictureFillsThePageKeepingItsShape)
{
    const struct {
        QSize picture;
        QRect page;
        QRect expected;
    } cases[] = {
        {{400, 200}, {0, 0, 1000, 1000}, {0, 250, 1000, 500}},   // wide: full width, centred down
        {{200, 400}, {0, 0, 1000, 1000}, {250, 0, 500, 1000}},   // tall: full height, centred across
        {{50, 50}, {10, 20, 300, 200}, {60, 20, 200, 200}},      // small pictures grow
        {{0, 0}, {0, 0, 100, 100}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrtWin::FitCentred(c.picture, c.page), c.expected);
}

class ScreenPrintDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        printers.printers = {{QStringLiteral("Laser")}, {QStringLiteral("Office")}};
        printers.defaultName = QStringLiteral("Laser");
        form.setWindowTitle(QStringLiteral("1099-MISC"));
        form.resize(500, 300);
    }
    void TearDown() override { spool::ResetSelection(); }

    // Runs the dialog; the step sends the job to a file and presses OK or Cancel.
    bool Run(const QString& printerName, const QString& output, bool ok)
    {
        TPrintWindowDialog command(&form);
        command.Printer = printerName;
        runner.Then(QStringLiteral("PrintWindow"), [&](QDialog* d) {
            auto* w = static_cast<TPrintWindow*>(d);
            EXPECT_EQ(PrintWindow, w);
            caption = w->gbWindowToPrint->title();
            printerShown = w->lbPrinterToUse->text();
            hasPicture = !w->imFormToPrint->pixmap().isNull();
            w->Printer.setOutputFileName(output);
            QTest::mouseClick(ok ? w->pbOK : w->pbCancel, Qt::LeftButton);
            docName = w->Printer.docName();
            return w->result();
        });
        const bool printed = command.Execute();
        EXPECT_EQ(PrintWindow, nullptr) << "freed after the run";
        return printed;
    }

    QTemporaryDir dir;
    spool::FixedPrinters printers;
    spool::ScopedPrinters scoped{&printers};
    ui::ScriptedPrompter prompter;
    ui::ScriptedModalRunner runner;
    QWidget form;
    QString caption, printerShown, docName;
    bool hasPicture = false;
};

TEST_F(ScreenPrintDialog, PrintsTheWindowOnTheChosenPrinter)
{
    const QString pdf = dir.filePath(QStringLiteral("screen.pdf"));
    EXPECT_TRUE(Run(QStringLiteral("Office"), pdf, true));
    EXPECT_EQ(caption, QStringLiteral(" 1099-MISC "));
    EXPECT_EQ(printerShown, QStringLiteral("Office"));
    EXPECT_TRUE(hasPicture);
    EXPECT_EQ(docName, QStringLiteral("SCREEN PRINT: 1099-MISC"));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF")) << "one page with the picture";
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ScreenPrintDialog, UnknownPrinterIsReportedAndTheDefaultUsed)
{
    prompter.Answer(ui::Ok, QStringLiteral("Printer not found: \r\rGone\r\rThe default will be used!"));
    EXPECT_FALSE(Run(QStringLiteral("Gone"), dir.filePath(QStringLiteral("x.pdf")), false));
    EXPECT_EQ(printerShown, QStringLiteral("Laser"));
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(prompter.unexpected.empty());
    EXPECT_EQ(prompter.beeps.size(), 1u);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.pdf")))) << "Cancel prints nothing";
}

TEST_F(ScreenPrintDialog, FailedJobIsReported)
{
    prompter.Answer(ui::Ok, QStringLiteral("Job aborted or printer error!"));
    EXPECT_TRUE(Run(QString(), dir.filePath(QStringLiteral("no/such/folder/x.pdf")), true))
        << "the dialog still closes with OK";
    EXPECT_EQ(printerShown, QStringLiteral("Laser")) << "no name: the default printer";
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(prompter.unexpected.empty());
}

}  // namespace
