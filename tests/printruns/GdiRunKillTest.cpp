// A print run to PDF that marks its returns printed, run by a second program
// that is killed at several points: whenever it dies, the returns are all
// unmarked or all marked, a PDF file is either missing or whole, and returns
// are marked only once their files are whole.
#include "printruns/GdiRunFixture.h"

#include "common/ChildProcess.h"
#include "common/PdfPages.h"
#include "platform/db/Sql.h"
#include "platform/ui/ModalRunner.h"

#include <QElapsedTimer>
#include <QFileDialog>
#include <QRadioButton>
#include <QThread>
#include <cstdio>

namespace gdirun_test {
namespace {

const QString kClient = QStringLiteral("ACME01");
const QString kTable = QStringLiteral("T00A") + kClient;

// The second program: copy B of 1099-MISC, every return marked printed, on
// the PDF printer into one file ("single") or one file per recipient
// ("each"). Arguments: the program folder, the mode.
QL_CHILD_ROUTINE(PrintCopyBToPdf)
{
    const QString folder = args.value(0);
    const bool each = args.value(1) == QLatin1String("each");
    sys::FixedServices services;   // no pause before the copy
    sys::ScopedServices installed(&services);
    settings::UseUserRegistryFile(folder + QStringLiteral("/child-registry.ini"));
    Main::SetFolders(folder);
    Main::FormsFolder = folder + QStringLiteral("/FORMS/2014");
    Main::DatabaseFile = Main::DefaultDatabaseFile();
    Main::PriorYearDatabase.clear();
    Main::SessionGuid = dm_test::kGuid2;
    Main::ClientOnLine = kClient;
    Main::NewJobPerPage = false;
    Main::PdfOutputPath = folder + QStringLiteral("/pdf");
    TQLDM dm;
    dm.Client.Open();
    if (!dm.Client.Locate(QStringLiteral("Id"), kClient))
        return 4;
    spool::FixedPrinters printers;
    printers.printers = {{QStringLiteral("LASER")}, {QString::fromLatin1(pdf::kPrinterName)}};
    printers.defaultName = QStringLiteral("LASER");
    spool::InstallPrinters(&printers);
    spool::SelectPrinter(1);
    pdf::InstallFileChooser(
        [&folder](const QString&) -> std::optional<QString> { return folder + QStringLiteral("/pdf/copyb.pdf"); });

    std::unique_ptr<db::Table> own;
    TqlMISC window;
    window.SetClientId(kClient);
    if (db::Table* opened = window.DataSource->DataSet(); !opened || !opened->Active()) {
        own = std::make_unique<db::Table>(dm.ABSCYearDataBase, kTable);
        own->Open();
        window.DataSource->SetDataSet(own.get());
    }
    dm.FilerAddress40(QLDMod::FilerAddress, true);
    auto* dialog = new TGDIDlg;
    GDIDlg = dialog;
    dialog->SetFormType(QStringLiteral("1099-MISC"));
    dialog->SetCanMarkPrinted(true);
    dialog->lbPrinter->setText(QString::fromLatin1(pdf::kPrinterName));
    dialog->lbClientID->setText(kClient);
    dialog->chB->setChecked(true);
    emit dialog->chB->clicked(true);
    dialog->chBInstructions->setChecked(each);
    dialog->chMarkPrinted->setChecked(true);
    ui::ScriptedModalRunner dialogs;
    if (each)
        dialogs
            .Then(QStringLiteral("fmPDFOptions"),
                  [](QDialog* d) {
                      d->findChild<QRadioButton*>(QStringLiteral("rbAccount"))->click();
                      return int(QDialog::Accepted);
                  })
            .Then(QStringLiteral("SelectPDFFolderDialog"), [&folder](QDialog* d) {
                static_cast<QFileDialog*>(d)->setDirectory(folder + QStringLiteral("/pdf"));
                return int(QDialog::Accepted);
            });
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    window.PrintGdiRun();
    delete dialog;
    spool::InstallPrinters(nullptr);
    return dialogs.AllRun() ? 0 : 5;
}

class GdiRunKill : public GdiRunTest {
protected:
    struct Mode {
        const char* name;
        int returns;
    };

    QString Outputs() const { return dir.filePath(QStringLiteral("pdf")); }

    // The images, and n returns with accounts R0001... in one transaction.
    void Fill(const Mode& mode)
    {
        InstallImages({{QStringLiteral("MISB"), TokenImage(QStringList{QStringLiteral("~R.1"), QStringLiteral("~OA")})},
                       {QStringLiteral("MISI"), TokenImage({QStringLiteral("~F.1")}, QStringLiteral("INSTRUCTIONS"))}});
        dm->ABSCYearDataBase.ExecSQL(QStringLiteral("DELETE FROM \"%1\"").arg(kTable));
        db::Table& returns = Open(FormNamed("1099-MISC"));
        dm->StartTransaction();
        for (int i = 1; i <= mode.returns; ++i) {
            const QByteArray account = QStringLiteral("R%1").arg(i, 4, 10, QLatin1Char('0')).toLatin1();
            coreforms_test::AppendReturn(returns, {{"Name1", "RECIPIENT"}, {"Account", account.constData()}, {"Rents", "10"}});
        }
        dm->CommitTransaction();
        window.reset();
        delete GDIDlg;
        GDIDlg = nullptr;
        QDir().mkpath(Outputs());
    }

    // Returns marked printed, as another program sees them.
    qint64 Marked(db::Database& other)
    {
        db::Statement st = other.Prepare(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE Printed = 1").arg(kTable));
        st.Step();
        return db::ReadVariant(st.get(), 0).toLongLong();
    }

    // Back to before the run: nothing marked, no file.
    void Reset(db::Database& other)
    {
        other.ExecSQL(QStringLiteral("UPDATE \"%1\" SET Printed = 0").arg(kTable));
        QDir(Outputs()).removeRecursively();
        QDir().mkpath(Outputs());
    }

    // The pages of a whole PDF file; -1 for a file cut short or damaged. Read
    // in this process, strictly (no repair of a broken cross-reference): the
    // files of a run are counted after every kill, a hundred and more of them,
    // and a reader program started for each took most of the test's time.
    static int WholePages(const QString& file)
    {
        try {
            return testsupport::PdfPages(file, nullptr, false);
        } catch (const std::exception&) {
            return -1;
        }
    }

    // The files the operator sees, and the pages of each.
    std::map<QString, int> Files()
    {
        std::map<QString, int> files;
        for (const QString& name : QDir(Outputs()).entryList({QStringLiteral("*.pdf")}, QDir::Files))
            files[name] = WholePages(Outputs() + QLatin1Char('/') + name);
        return files;
    }

    bool AnyFile() const { return !QDir(Outputs()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty(); }

    // Every file there is whole; all of them are there when the returns are marked.
    void ExpectBeforeOrAfter(const Mode& mode, qint64 marked)
    {
        EXPECT_TRUE(marked == 0 || marked == mode.returns) << marked << " of " << mode.returns << " marked";
        const std::map<QString, int> files = Files();
        const bool each = QLatin1String(mode.name) == QLatin1String("each");
        for (const auto& [name, pages] : files)
            EXPECT_EQ(pages, each ? 1 : mode.returns / 2) << name.toStdString() << " is not whole";
        if (marked > 0)
            EXPECT_EQ(int(files.size()), each ? mode.returns : 1) << "returns marked before their files were out";
    }
};

TEST_F(GdiRunKill, AKilledRunLeavesEveryReturnUnmarkedOrEveryOneMarkedWithItsFile)
{
    for (const Mode mode : {Mode{"single", 1500}, Mode{"each", 120}}) {
        SCOPED_TRACE(mode.name);
        Fill(mode);
        db::Database other(Main::DatabaseFile);
        other.Open();
        Reset(other);

        // The whole run, to know how long it takes and what it leaves.
        QElapsedTimer clock;
        {
            testsupport::ChildProcess run(QStringLiteral("PrintCopyBToPdf"), {dir.path(), QLatin1String(mode.name)});
            ASSERT_TRUE(run.Ready()) << run.ErrorText().toStdString();
            clock.start();
            ASSERT_EQ(run.Finish(300000), 0) << run.ErrorText().toStdString();
        }
        const qint64 whole = clock.elapsed();
        ASSERT_EQ(Marked(other), mode.returns);
        ExpectBeforeOrAfter(mode, mode.returns);

        // Killed after a share of that time, as soon as a file is out, and as
        // soon as another program sees a return marked.
        struct Point {
            QString what;
            std::function<bool()> reached;
        };
        std::vector<Point> points;
        for (const int percent : {20, 50, 80, 95}) {
            points.push_back({QStringLiteral("%1% of the run").arg(percent),
                              [&clock, whole, percent] { return clock.elapsed() >= whole * percent / 100; }});
        }
        points.push_back({QStringLiteral("a file is out"), [this] { return AnyFile(); }});
        points.push_back({QStringLiteral("a mark is seen"), [this, &other] { return Marked(other) > 0; }});
        int killedRunning = 0;
        for (const Point& point : points) {
            SCOPED_TRACE(point.what.toStdString());
            Reset(other);
            testsupport::ChildProcess run(QStringLiteral("PrintCopyBToPdf"), {dir.path(), QLatin1String(mode.name)});
            ASSERT_TRUE(run.Ready()) << run.ErrorText().toStdString();
            clock.start();
            while (run.Running() && !point.reached())
                QThread::usleep(500);
            killedRunning += run.Running() ? 1 : 0;
            run.Kill();
            ExpectBeforeOrAfter(mode, Marked(other));
        }
        // Most points meet the program still at work.
        EXPECT_GE(killedRunning, 3);
        other.Close();
    }
}

}  // namespace
}  // namespace gdirun_test
