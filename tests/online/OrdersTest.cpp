// The Outsourcing Services orders: the archive beside the transmittal, the
// print-and-mail collection, the mail or web hand-off chosen by the settings,
// and the technical-support request.
#include "online/OrdersFixture.h"
#include "online/OrdersZip.h"

#include "common/TestSupport.h"
#include "efile/EfileFolders.h"
#include "foundation/QLDMod.h"
#include "controls/PathLabel.h"
#include "platform/sys/MailHandoff.h"
#include "platform/ui/ModalRunner.h"
#include "shell/ServiceOrders.h"
#include "shell/uWebMail.h"

#include <QFileDialog>
#include <QLabel>
#include <QTabWidget>

namespace orders_test {

// Header row of the print-and-mail CSV input. The test files start with it, and the data rows
// follow.
const QString kHeader = QStringLiteral("FormType,FilerName1,FilerCity,FilerTaxpayerID,Name1,Amount1");

// ---- the archive -------------------------------------------------------------

class ArchiveTest : public dm_test::DataModuleTest {
protected:
    // Writes bytes to a file under the fixture's temporary dir and creates any parent folders, so
    // "IRS/IRSTAX" also creates IRS. A failed open fails the test, but the path is still returned.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
};

// The archive password comes from the Database/Password setting. The archive holds exactly one
// encrypted member, and a wrong password cannot read it.
TEST_F(ArchiveTest, HoldsExactlyTheTransmittalUnderThePasswordSetting)
{
    settings::AppKey().WriteString(QStringLiteral("Database"), QStringLiteral("Password"), QStringLiteral("s3cret!"));
    ASSERT_EQ(QLDMod::CurrentYearPassword(), QStringLiteral("s3cret!"));
    // The 26-byte line is repeated 40 times, giving a 1040-byte transmittal.
    const QByteArray bytes = QByteArray("T2014 TRANSMITTER RECORD\r\n").repeated(40);
    const QString transmittal = Write(QStringLiteral("IRS/IRSTAX"), bytes);
    // IRSTAX plus ".IRS" gives IRSTAX.IRS beside it.
    const QString archive = ServiceOrders::ArchiveName(transmittal, QStringLiteral(".IRS"));
    ServiceOrders::MakeArchive(transmittal, archive);

    EXPECT_TRUE(AllEncrypted(archive));
    const auto members = ReadArchive(archive, QStringLiteral("s3cret!"));
    ASSERT_TRUE(members);
    // The member is named by the bare file name, without the IRS folder.
    EXPECT_EQ(*members, (std::map<QString, QByteArray>{{QStringLiteral("IRSTAX"), bytes}}));
    EXPECT_FALSE(ReadArchive(archive, QStringLiteral("wrong")));
}

TEST_F(ArchiveTest, AnExistingArchiveIsReplacedNotAddedTo)
{
    const QString first = Write(QStringLiteral("BULKTIN-ACME.TXT"), "1;123456789;ACME;1\r\n");
    // The names differ only in their last letter. If the archive were added to, both would show up
    // as members.
    const QString second = Write(QStringLiteral("BULKTIN-ACME.TX"), "2;987654321;BETA;2\r\n");
    const QString archive = dir.filePath(QStringLiteral("BULKTIN-ACME.ZIP"));
    ServiceOrders::MakeArchive(first, archive);
    ServiceOrders::MakeArchive(second, archive);
    const auto members = ReadArchive(archive, QLDMod::CurrentYearPassword());
    ASSERT_TRUE(members);
    EXPECT_EQ(*members, (std::map<QString, QByteArray>{{QStringLiteral("BULKTIN-ACME.TX"), "2;987654321;BETA;2\r\n"}}));

    // A file of that name that is no archive at all is replaced as well.
    Write(QStringLiteral("BULKTIN-ACME.ZIP"), "not an archive");
    // The stray non-archive file is overwritten, not read, so the result still has one member.
    ServiceOrders::MakeArchive(first, archive);
    EXPECT_EQ(ReadArchive(archive, QLDMod::CurrentYearPassword())->size(), 1u);
}

// A transmittal that does not exist shows a message and aborts. The file already at the archive
// path keeps its old bytes.
TEST_F(ArchiveTest, AMissingTransmittalEndsWithTheMessageAndLeavesTheOldArchive)
{
    const QString archive = Write(QStringLiteral("IRSTAX.IRS"), "old");
    // Scripts the Ok answer to the file-not-found message, so the prompt does not block.
    prompter.Answer(ui::Ok, QStringLiteral("File not found: "));
    EXPECT_THROW(ServiceOrders::MakeArchive(dir.filePath(QStringLiteral("IRSTAX")), archive), rtl::EAbort);
    EXPECT_EQ(testsupport::ReadFile(archive), QByteArray("old"));
}

TEST(ServiceOrdersNames, ArchiveAndCollectionNames)
{
    // ArchiveName replaces the file's last extension with the given one, or appends it when there
    // is none. A dot in a folder name does not count. For example, "00A_ACME.txtCOLLECTION.tx~"
    // with ".PM" loses ".tx~", and "/d.x/W2REPORT" keeps its name and gains ".SSA".
    const std::pair<QString, QString> archives[] = {
        {"/d/IRS/IRSTAX", "/d/IRS/IRSTAX.IRS"},
        {"/d/BULKTIN-ACME.TXT", "/d/BULKTIN-ACME.ZIP"},
        {"/d/my files/00A_ACME.txt", "/d/my files/00A_ACME.PM"},
        {"/d/00A_ACME.txtCOLLECTION.tx~", "/d/00A_ACME.txtCOLLECTION.PM"},
        {"/d.x/W2REPORT", "/d.x/W2REPORT.SSA"},
    };
    for (const auto& [file, archive] : archives) {
        // The extension is taken from the expected name, from its last dot on. For
        // "/d.x/W2REPORT.SSA" that is ".SSA", not the folder's dot.
        const QString extension = archive.mid(archive.lastIndexOf(QLatin1Char('.')));
        EXPECT_EQ(ServiceOrders::ArchiveName(file, extension), archive) << file.toStdString();
    }

    // CollectionName keeps the name through its second underscore and appends "COLLECTION.tx~".
    // For example, "0W2_A_B_C.txt" becomes "0W2_A_COLLECTION.tx~". With fewer than two
    // underscores, the whole name is kept and the suffix appended.
    const std::pair<QString, QString> collections[] = {
        {"/d/00A_ACME.txt", "/d/00A_ACME.txtCOLLECTION.tx~"},
        {"/d/00A_RE2014_ACME.txt", "/d/00A_RE2014_COLLECTION.tx~"},
        {"/d/0W2_A_B_C.txt", "/d/0W2_A_COLLECTION.tx~"},
        {"/d/NOUNDERSCORE", "/d/NOUNDERSCORECOLLECTION.tx~"},
    };
    for (const auto& [file, collection] : collections)
        EXPECT_EQ(ServiceOrders::CollectionName(file), collection) << file.toStdString();

    // Only the part of the file name before the underscore is compared; the folders may differ.
    // "00A" against "001" fails.
    EXPECT_TRUE(ServiceOrders::SameFormType({"/a/00A_X.txt", "/b/00A_Y.txt"}));
    EXPECT_FALSE(ServiceOrders::SameFormType({"/a/00A_X.txt", "/a/001_Y.txt"}));
}

TEST(ServiceOrdersFilters, PrintMailFilterListsEveryFormAfterTheSelector)
{
    // The filter is label|pattern pairs joined by pipes: one selector pair, then one pair per
    // form.
    const QStringList parts = ServiceOrders::PrintMailFilter().split(QLatin1Char('|'));
    // 29 pairs make 58 parts, so parts.mid(54) is the last two pairs.
    ASSERT_EQ(parts.size(), 2 * 29);
    EXPECT_EQ(parts.mid(0, 6), (QStringList{"Click to select file(s) for processing...", "~~~.~~~", "1098 (003_ files)",
                                            "003_*.txt", "1098-C (00X_ files)", "00X_*.txt"}));
    // The pipes on both sides make this match one whole label-and-pattern pair.
    EXPECT_TRUE(ServiceOrders::PrintMailFilter().contains(QStringLiteral("|1099-MISC (00A_ files)|00A_*.txt|")));
    EXPECT_EQ(parts.mid(54), (QStringList{"W-2G (00W_ files)", "00W_*.txt", "W-2 (0W2_ files)", "0W2_*.txt"}));
}

// When the setting is unset, the default print-and-mail address is used. A set value is trimmed of
// spaces. The Support value, which begins with a dash, gives the default address instead. The mail
// body ends with whichever address is in effect.
TEST_F(ArchiveTest, MailboxesComeFromTheSettingsWithTheirDefaults)
{
    using ServiceOrders::Mailbox;
    EXPECT_EQ(ServiceOrders::MailAddress(Mailbox::PrintMail), QStringLiteral("printmail@quillant.example"));
    settings::AppKey().WriteString(QStringLiteral("ServiceMail"), QStringLiteral("PrintMail"),
                                   QStringLiteral(" orders@mailhouse.example "));
    settings::AppKey().WriteString(QStringLiteral("ServiceMail"), QStringLiteral("Support"),
                                   QStringLiteral("-oProxy=evil"));
    EXPECT_EQ(ServiceOrders::MailAddress(Mailbox::PrintMail), QStringLiteral("orders@mailhouse.example"));
    EXPECT_EQ(ServiceOrders::MailAddress(Mailbox::Support), QStringLiteral("support@quillant.example"));
    EXPECT_EQ(ServiceOrders::MailBody(Mailbox::PrintMail).last(), QStringLiteral("orders@mailhouse.example"));
}

// ---- the commands ----------------------------------------------------------------

class OrdersTest : public MainWindowTest {
protected:
    // Saves Main's global mail flags for TearDown. It also replaces the mail sender with a
    // recorder that keeps each message and returns mailError as the send result.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        saved_ = {Main::MAPIMail, Main::WEBMail};
        sys::SetMailSender([this](const sys::MailMessage& message) -> std::optional<QString> {
            mails.push_back(message);
            return mailError;
        });
    }
    void TearDown() override
    {
        sys::SetMailSender({});
        // The flags are restored after the sender is cleared and before the base fixture destroys
        // the window.
        std::tie(Main::MAPIMail, Main::WEBMail) = saved_;
        MainWindowTest::TearDown();
    }

    // Unlike ArchiveTest::Write, this takes a full path, so files can go into Main's folders.
    QString Write(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The open dialog picks those files (all in one folder).
    void PickFiles(const QStringList& paths)
    {
        // Scripts the next open dialog. It records the title, starting folder, filters and whether
        // several files may be chosen. It then moves to the first path's folder, selects the files
        // and accepts. Several names are passed quoted and space-separated, e.g. "00A_ACME.txt"
        // "00A_BETA.txt".
        runner.Then(QStringLiteral("TTopMostOpenDialog"), [this, paths](QDialog* d) {
            auto* files = static_cast<QFileDialog*>(d);
            dialogTitle = files->windowTitle();
            dialogFolder = files->directory().absolutePath();
            dialogFilters = files->nameFilters();
            dialogMulti = files->fileMode() == QFileDialog::ExistingFiles;
            // Only the first path's folder is used, so every picked file must sit in that folder.
            files->setDirectory(QFileInfo(paths.first()).absolutePath());
            QStringList names;
            for (const QString& path : paths)
                names << QLatin1Char('"') + QFileInfo(path).fileName() + QLatin1Char('"');
            files->selectFile(paths.size() == 1 ? QFileInfo(paths.first()).fileName() : names.join(QLatin1Char(' ')));
            return int(QDialog::Accepted);
        });
    }

    // The web form opens: what it shows is kept, then it is cancelled.
    void SeeWebForm()
    {
        // Scripts the next web order form. It records the titles of the visible tabs, the current
        // page's object name, the filing-kind label and any non-empty transmittal label, then
        // rejects the form.
        runner.Then(QStringLiteral("fmWebMail"), [this](QDialog* d) {
            auto* pages = d->findChild<QTabWidget*>(QStringLiteral("RzPageControl1"));
            for (int i = 0; i < pages->count(); ++i)
                if (pages->isTabVisible(i))
                    webPages << pages->tabText(i);
            webCurrent = pages->currentWidget()->objectName();
            webFilingKind = d->findChild<QLabel*>(QStringLiteral("rspEFILEType"))->text();
            for (const char* name : {"lbEFTransmittalFile", "lbBTTransmittalFile", "lbPMTransmittalFile"})
                if (const QString text = d->findChild<TPathLabel*>(QLatin1String(name))->text(); !text.isEmpty())
                    webTransmittal = text;
            return int(QDialog::Rejected);
        });
    }

    // After each command, AllRun is checked to prove that every scripted dialog actually appeared.
    ui::ScriptedModalRunner runner;
    std::vector<sys::MailMessage> mails;
    // Returned for every recorded send. Setting a text makes each send report that failure, and
    // leaving it empty makes sends succeed.
    std::optional<QString> mailError;
    QString dialogTitle, dialogFolder;
    QStringList dialogFilters;
    bool dialogMulti = false;
    QStringList webPages;
    QString webCurrent, webFilingKind, webTransmittal;

private:
    std::tuple<bool, bool> saved_;
};

// The open dialog starts in the remembered IRS folder, but the archive is written beside the
// chosen transmittal. The transmittal itself is left in place.
TEST_F(OrdersTest, MailOrderAttachesTheArchiveWrittenBesideTheChosenFile)
{
    Main::MAPIMail = true;
    Main::WEBMail = false;
    // The remembered folder is another one: the archive still goes beside the file chosen.
    EfileFolders::Write(EfileFolders::kIrsTax, Main::IrsFolder);
    const QString transmittal = Write(dir.filePath(QStringLiteral("elsewhere/IRSTAX")), "T2014\r\n");
    PickFiles({transmittal});
    Action("muMainModuleIRSEFileService")->trigger();

    EXPECT_TRUE(runner.AllRun());
    EXPECT_EQ(dialogTitle, QStringLiteral("Locate the IRSTAX transmittal to be processed..."));
    EXPECT_EQ(dialogFolder, QDir(Main::IrsFolder).absolutePath());
    EXPECT_EQ(dialogFilters, QStringList{QStringLiteral("IRSTAX (Pub. 1220 compliant) (IRSTAX)")});
    EXPECT_FALSE(dialogMulti);
    const QString archive = dir.filePath(QStringLiteral("elsewhere/IRSTAX.IRS"));
    EXPECT_TRUE(QFileInfo::exists(archive));
    EXPECT_FALSE(QFileInfo::exists(QDir(Main::IrsFolder).filePath(QStringLiteral("IRSTAX.IRS"))));
    EXPECT_TRUE(QFileInfo::exists(transmittal));

    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].recipient, QStringLiteral("efile@quillant.example"));
    EXPECT_EQ(mails[0].subject, QStringLiteral("2014 IRS EFILE Service"));
    EXPECT_EQ(mails[0].attachments, QStringList{archive});
    EXPECT_EQ(mails[0].bodyLines,
              (QStringList{"Enter your EFILE order number below,", "", "ORDER NUMBER (Required): ", "",
                           "You should receive a return receipt for this email shortly.", "", "VEXA Quillant",
                           "EFILE Service", "efile@quillant.example"}));
}

TEST_F(OrdersTest, EachServiceTakesItsOwnPathByTheSettings)
{
    // An empty subject means no mail is expected. An empty page means no web form is expected.
    // filingKind is the label text the form should show.
    struct Case {
        const char* item;
        QString file;
        bool mapi, web;
        QString archive;
        QString subject;
        QString page;
        QString filingKind;
    };
    const Case cases[] = {
        // Both on: the mail is used.
        {"muMainModuleSSAW2EFileService", "W2/W2REPORT", true, true, "W2/W2REPORT.SSA", "2014 SSA (W2) EFILE Service",
         {}, {}},
        {"muMainModuleIRSTINTestingService", "TIN/BULKTIN-ACME.TXT", true, false, "TIN/BULKTIN-ACME.ZIP",
         "2014 TIN MATCHING Service", {}, {}},
        // Web only: the order form with the service's page.
        {"muMainModuleIRSEFileService", "IRS/IRSTAX", false, true, "IRS/IRSTAX.IRS", {}, "EFILE Service",
         "IRS FIRE SYSTEM"},
        {"muMainModuleSSAW2EFileService", "W2/W2REPORT", false, true, "W2/W2REPORT.SSA", {}, "EFILE Service",
         "SSA BSO (W-2)"},
        {"muMainModuleSSAW2CEFileService", "W2C/W2REPORT", false, true, "W2C/W2REPORT.SSA", {}, "EFILE Service",
         "SSA BSO (W-2C)"},
        {"muMainModuleIRSTINTestingService", "TIN/BULKTIN.TXT", false, true, "TIN/BULKTIN.ZIP", {},
         "Bulk TIN Matching Service", {}},
        // Both off: only the archive.
        {"muMainModuleIRSEFileService", "OFF/IRSTAX", false, false, "OFF/IRSTAX.IRS", {}, {}, {}},
    };
    // All cases share one fixture, so the recorders are cleared on each pass and new dialog
    // scripts are queued.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.file.toStdString());
        mails.clear();
        webPages.clear();
        webFilingKind.clear();
        webTransmittal.clear();
        Main::MAPIMail = c.mapi;
        Main::WEBMail = c.web;
        PickFiles({Write(dir.filePath(c.file), "DATA\r\n")});
        // The form is scripted only when a page is expected. Any form that appears without a
        // script shows up in runner.unexpected.
        if (!c.page.isEmpty())
            SeeWebForm();
        Action(c.item)->trigger();
        EXPECT_TRUE(runner.AllRun());
        EXPECT_TRUE(runner.unexpected.empty());
        const QString archive = dir.filePath(c.archive);
        EXPECT_TRUE(QFileInfo::exists(archive));
        // Exactly one mail when the case names a subject, otherwise none.
        ASSERT_EQ(mails.size(), c.subject.isEmpty() ? 0u : 1u);
        if (!c.subject.isEmpty()) {
            EXPECT_EQ(mails[0].subject, c.subject);
            EXPECT_EQ(mails[0].attachments, QStringList{archive});
        }
        EXPECT_EQ(webPages, c.page.isEmpty() ? QStringList() : QStringList{c.page});
        if (!c.page.isEmpty())
            EXPECT_EQ(webTransmittal, archive);
        // webFilingKind is cleared each pass, so it stays empty when no form opened.
        EXPECT_EQ(webFilingKind, c.filingKind);
    }
    // mails is cleared on each pass, so this checks the final case, with both flags off, where
    // only the archive is made.
    EXPECT_EQ(mails.size(), 0u);
}

// Rejecting the open dialog ends the command with no mail and no message.
TEST_F(OrdersTest, CancelledDialogDoesNothing)
{
    Main::MAPIMail = true;
    runner.Then(QStringLiteral("TTopMostOpenDialog"), [](QDialog*) { return int(QDialog::Rejected); });
    Action("muMainModuleIRSTINTestingService")->trigger();
    EXPECT_TRUE(runner.AllRun());
    EXPECT_TRUE(mails.empty());
    EXPECT_TRUE(prompter.shown.empty());
}

// A send error is shown with the mail subject as caption, an information icon and only Ok.
TEST_F(OrdersTest, MailErrorsAreShownUnderTheSubjectExceptACancelledSend)
{
    Main::MAPIMail = true;
    const QString transmittal = Write(QDir(Main::IrsFolder).filePath(QStringLiteral("IRSTAX")), "T\r\n");
    mailError = QStringLiteral("No mail program of the desktop was found");
    prompter.Answer(ui::Ok, QStringLiteral("No mail program"));
    PickFiles({transmittal});
    Action("muMainModuleIRSEFileService")->trigger();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].caption, QStringLiteral("2014 IRS EFILE Service"));
    EXPECT_EQ(prompter.shown[0].icon, ui::Icon::Information);
    EXPECT_EQ(prompter.shown[0].buttons, std::vector<int>{ui::Ok});

    // This error text produces no message: the prompt count stays 1 while the send is still
    // recorded, making two mails.
    mailError = QStringLiteral("Send failed. ErrorCode = 26");
    PickFiles({transmittal});
    Action("muMainModuleIRSEFileService")->trigger();
    EXPECT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(mails.size(), 2u);
}

// ---- print and mail ----------------------------------------------------------

TEST_F(OrdersTest, PrintAndMailWithOneFileArchivesItWithoutACollection)
{
    Main::MAPIMail = true;
    // A single file is archived as is, with no collection and no question. The archive name
    // 00A_ACME.PM replaces ".txt".
    const QByteArray bytes = kHeader.toLatin1() + "\r\n1099-MISC,ACME INC,SPRINGFIELD,12-3456789,JOHN O BRIEN,600.00\r\n";
    const QString file = Write(QDir(Main::PMailFolder).filePath(QStringLiteral("00A_ACME.txt")), bytes);
    PickFiles({file});
    Action("muMainModulePrintandMailService")->trigger();

    EXPECT_TRUE(runner.AllRun());
    // Print and mail lets several files be chosen, with the selector filter first among its 29.
    EXPECT_TRUE(dialogMulti);
    EXPECT_EQ(dialogTitle, QStringLiteral("Locate the PRINT AND MAIL transmittal to be processed..."));
    EXPECT_EQ(dialogFolder, QDir(Main::PMailFolder).absolutePath());
    EXPECT_EQ(dialogFilters.size(), 29);
    EXPECT_EQ(dialogFilters.first(), QStringLiteral("Click to select file(s) for processing... (~~~.~~~)"));
    EXPECT_TRUE(prompter.shown.empty());
    const QString archive = QDir(Main::PMailFolder).filePath(QStringLiteral("00A_ACME.PM"));
    const auto members = ReadArchive(archive, QLDMod::CurrentYearPassword());
    ASSERT_TRUE(members);
    EXPECT_EQ(*members, (std::map<QString, QByteArray>{{QStringLiteral("00A_ACME.txt"), bytes}}));
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].recipient, QStringLiteral("printmail@quillant.example"));
    EXPECT_EQ(mails[0].subject, QStringLiteral("2014 PMAIL Service"));
    EXPECT_EQ(mails[0].attachments, QStringList{archive});
    // The print-and-mail body has 15 lines, with the fax and insert prompts at indices 4 and 8.
    EXPECT_EQ(mails[0].bodyLines.size(), 15);
    EXPECT_EQ(mails[0].bodyLines[4], QStringLiteral("Enter a fax number where CONTROL TOTALS can be faxed:"));
    EXPECT_EQ(mails[0].bodyLines[8],
              QStringLiteral("If you ordered a 1 or 2 page letter insert, attach it to this email in Word format."));
}

// Three 00A_ files of one form type, with one filer each. Across them are four data rows: 2 + 1 +
// 1. They vary CRLF against LF line ends, a final line with no line end, and quoted amounts
// containing commas.
class PrintMailCollection : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        const QDir folder(Main::PMailFolder);
        const QByteArray header = kHeader.toLatin1();
        files = {
            Write(folder.filePath(QStringLiteral("00A_ACME.txt")),
                  header + "\r\n1099-MISC,ACME INC,SPRINGFIELD,12-3456789,JOHN O BRIEN,\"1,250.00\"\r\n"
                           "1099-MISC,ACME INC,SPRINGFIELD,12-3456789,MARY SMITH,600.00\r\n"),
            // Line feeds only, and no end after the last line: lines all the same.
            Write(folder.filePath(QStringLiteral("00A_BETA.txt")),
                  header + "\n1099-MISC,BETA LLC,DECATUR,98-7654321,PAT LEE,\"2,000.00\"\n"),
            Write(folder.filePath(QStringLiteral("00A_CORP.txt")),
                  header + "\r\n1099-MISC,CORP & SONS,PEORIA,45-6789012,ANA PENA,700.00"),
        };
    }
    QStringList files;
};

// Choosing several files asks first. On Yes they are joined into a collection named after the
// first file, which is archived as .PM and handed to the web form.
TEST_F(PrintMailCollection, ThreeFilesOfOneTypeAreJoinedAfterTheQuestion)
{
    Main::WEBMail = true;
    Main::MAPIMail = false;
    prompter.Answer(ui::Yes);
    PickFiles(files);
    SeeWebForm();
    Action("muMainModulePrintandMailService")->trigger();

    EXPECT_TRUE(runner.AllRun());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].caption, QStringLiteral("Print and Mail Collection Selected"));
    // Three files and four data rows across them. The header rows are not counted.
    EXPECT_EQ(prompter.shown[0].text, QStringLiteral("Total Clients = 3\r\nTotal Returns = 4\r\n\r\nOkay to proceed?"));
    EXPECT_EQ(prompter.shown[0].buttons, (std::vector<int>{ui::Yes, ui::No}));
    EXPECT_EQ(prompter.shown[0].icon, ui::Icon::Information);

    const QDir folder(Main::PMailFolder);
    const QString archive = folder.filePath(QStringLiteral("00A_ACME.txtCOLLECTION.PM"));
    const auto members = ReadArchive(archive, QLDMod::CurrentYearPassword());
    ASSERT_TRUE(members);
    ASSERT_EQ(members->size(), 1u);
    EXPECT_EQ(members->begin()->first, QStringLiteral("00A_ACME.txtCOLLECTION.tx~"));
    // CompareWithGolden returns an empty string when the bytes match the golden file.
    EXPECT_EQ(testsupport::CompareWithGolden(members->begin()->second, QStringLiteral("online/PMAIL-COLLECTION.txt")),
              QString());
    // The collection was only there to be archived.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("00A_ACME.txtCOLLECTION.tx~"))));
    EXPECT_EQ(webPages, QStringList{QStringLiteral("Print and Mail Service")});
    EXPECT_EQ(webTransmittal, archive);
}

// On No, nothing is mailed, and the folder still holds just the three inputs: no collection and no
// archive.
TEST_F(PrintMailCollection, DeclinedQuestionLeavesNothingBehind)
{
    Main::MAPIMail = true;
    prompter.Answer(ui::No);
    PickFiles(files);
    Action("muMainModulePrintandMailService")->trigger();
    EXPECT_TRUE(mails.empty());
    EXPECT_EQ(QDir(Main::PMailFolder).entryList(QDir::Files).size(), 3);
}

TEST_F(PrintMailCollection, MixedFormTypesAreRefused)
{
    Main::MAPIMail = true;
    files << Write(QDir(Main::PMailFolder).filePath(QStringLiteral("001_ACME.txt")), kHeader.toLatin1() + "\r\n");
    prompter.Answer(ui::Ok);
    // files[3] is the 001_ file just appended, so the pick mixes the 00A and 001 form types.
    PickFiles({files[0], files[3]});
    Action("muMainModulePrintandMailService")->trigger();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, QStringLiteral("Do not combine multiple file types in the same transmittal."));
    EXPECT_TRUE(mails.empty());
    // Only the four input files remain: the refusal writes no collection or archive.
    EXPECT_EQ(QDir(Main::PMailFolder).entryList(QDir::Files).size(), 4);
}

// ---- technical support ---------------------------------------------------------

TEST_F(OrdersTest, SupportRequestByMailOrByTheWebForm)
{
    // With mail on, the support request goes out as a mail with no attachment.
    Main::MAPIMail = true;
    main->findChild<QAction*>(QStringLiteral("muMainHelpEMailTechnicalSupport"))->trigger();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].recipient, QStringLiteral("support@quillant.example"));
    EXPECT_EQ(mails[0].subject, QStringLiteral("RE2014 Technical Support"));
    EXPECT_TRUE(mails[0].attachments.isEmpty());
    EXPECT_EQ(mails[0].bodyLines,
              (QStringList{"", "", "Describe above the problem you are experiencing.",
                           "Be sure to include your name and telephone number in this correspondence.", "",
                           "Have you tried our FAQ website?", "", "https://www.quillant.example/ListFaqs.php", "",
                           "Quillant Technical Support"}));

    // With only the web flag on, the form opens on its support page and no further mail is sent.
    Main::MAPIMail = false;
    Main::WEBMail = true;
    SeeWebForm();
    main->findChild<QAction*>(QStringLiteral("muMainHelpEMailTechnicalSupport"))->trigger();
    EXPECT_TRUE(runner.AllRun());
    EXPECT_EQ(webPages, QStringList{QStringLiteral("Technical Support Request")});
    EXPECT_EQ(webCurrent, QStringLiteral("tabSupport"));
    EXPECT_EQ(mails.size(), 1u);
}

}  // namespace orders_test
