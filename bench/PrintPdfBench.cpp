// 1,000 recipient copies of 1099-MISC printed by the driver print run on the
// PDF printer, into one PDF and into 1,000 per-recipient PDFs, against
// QPdfWriter drawing the same lines and texts at the same places from values
// already in memory, with each text's font made once. Each round checks that
// both sides made as many files and pages. Prints the medians of interleaved rounds, the ratios
// (the run should stay within 1.5 times its baseline) and the size of the
// combined file per page.
#include "BenchSupport.h"
#include "forms/core/CoreGdiLayouts.h"
#include "forms/core/fmMISC.h"
#include "foundation/Misc_f.h"
#include "platform/formimage/FormImage.h"
#include "platform/pdf/PdfPrinter.h"
#include "platform/spool/Printers.h"
#include "platform/ui/ModalRunner.h"
#include "printing/GDIprt.h"
#include "printing/GdiLayouts.h"
#include "printing/PrintGeometry.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QRadioButton>
#include <QRegularExpression>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>

namespace {

// A thousand recipient copies: the combined PDF, at two copies a sheet, has 500 pages, and the
// per-recipient side makes 1,000 files of one page each.
constexpr int kReturns = 1000;
const int kRounds = benchsupport::Rounds();
const QString kClient = QStringLiteral("BENCH1");

using Clock = std::chrono::steady_clock;
// Seconds elapsed since start, as a double. Each timed function takes its start after its setup,
// so only the writing is measured.
double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// What the baseline draws for one return: each image's steps with the
// placeholders' values of that return.
struct Copy {
    // Indexed like the image's steps: DrawImage reads the value of step i at index i, so both
    // vectors hold one entry for every step, shapes included.
    std::vector<QString> copy;          // MISB, by step
    std::vector<QString> instructions;  // MISI, by step
};

// The font of each text step of an image and its width measure, made once:
// plain code does not build a font for every text it draws.
struct Fonts {
    // Parallel to the image's steps, one entry per step, so that font[i] and metrics[i] belong to
    // step i.
    std::vector<QFont> font;
    std::vector<std::unique_ptr<QFontMetricsF>> metrics;
    void Make(const formimage::Image& image)
    {
        for (const formimage::Step& step : image.Doc().steps) {
            // Shape steps also get a font, built from their family and otherwise unset, only to
            // keep the indexes aligned. Text sizes are truncated and raised to at least one pixel:
            // a size of 0.6 gives 0, which becomes 1.
            QFont f(step.text.family);
            if (step.kind == formimage::Step::Kind::Text) {
                f.setPixelSize(qMax(1, int(step.text.size)));
                f.setBold(step.text.bold);
            }
            font.push_back(f);
            // Built from the finished font, so the widths measured in DrawImage match the glyphs
            // actually drawn.
            metrics.push_back(std::make_unique<QFontMetricsF>(f));
        }
    }
};

// State shared through g by the free functions below. round tags each round's output folders and
// advances once per benchmark iteration.
struct Bench {
    benchsupport::ProgramFolder folder{"printpdf"};
    spool::FixedPrinters printers;
    std::shared_ptr<const formimage::Image> image;         // MISB
    std::shared_ptr<const formimage::Image> instructions;  // MISI
    std::vector<Copy> copies;
    Fonts imageFonts, instructionFonts;
    // One series per name. main prints the median of each.
    std::map<std::string, std::vector<double>> seconds;
    qint64 combinedBytes = 0;
    // Set from kReturns rather than counted. CheckPages does the counting.
    int combinedPages = 0;
    int round = 0;
};
Bench* g = nullptr;

QString OutFolder(const char* name)
{
    // Gives "run-0", "baseline-each-0" and so on. Both pairs of one iteration share the same
    // suffix, and CheckPages reopens these same folders before round advances.
    const QString folder = g->folder.dir.filePath(QStringLiteral("%1-%2").arg(QLatin1String(name)).arg(g->round));
    QDir().mkpath(folder);
    return folder;
}

// The client, its 1,000 returns and the form images the build made.
void Prepare()
{
    TQLDM& dm = *g->folder.dm;
    dm.Client.Open();
    dm.Client.Append();
    dm.Client.FieldByName(QStringLiteral("Id")).SetAsString(kClient);
    dm.Client.FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("BENCH PAYER INC"));
    dm.Client.FieldByName(QStringLiteral("Street1")).SetAsString(QStringLiteral("1 BENCH ROAD"));
    dm.Client.FieldByName(QStringLiteral("City")).SetAsString(QStringLiteral("PEORIA"));
    dm.Client.FieldByName(QStringLiteral("State")).SetAsString(QStringLiteral("IL"));
    dm.Client.FieldByName(QStringLiteral("Zip")).SetAsString(QStringLiteral("61602"));
    dm.Client.FieldByName(QStringLiteral("TINType")).SetAsString(QStringLiteral("EIN"));
    dm.Client.FieldByName(QStringLiteral("TIN")).SetAsString(QStringLiteral("361234567"));
    dm.Client.Post();
    Main::ClientOnLine = kClient;
    dm.EnsureFormTable(QStringLiteral("T00A"), kClient);
    dm.ABSCYearDataBase.StartTransaction();
    // Return i gets TIN 100000000+i, a zip of "627" plus i%100 in two digits (i=5 gives 62705),
    // Rents 1000+i, Royalties 20.5*(i%7), Federal 0.1*i and an account such as AC00000042 for
    // i=42.
    for (int i = 0; i < kReturns; ++i)
        dm.ABSCYearDataBase.ExecSQL(
            QStringLiteral("INSERT INTO T00A%1 (Id, Counter, TINType, TIN, Name1, Street, City, State, Zip, Rents, "
                           "Royalties, Federal, Account) VALUES (?, ?, 'SSN', ?, ?, ?, 'SPRINGFIELD', 'IL', ?, ?, ?, ?, ?)")
                .arg(kClient),
            {kClient, i + 1, QStringLiteral("%1").arg(100000000 + i), QStringLiteral("RECIPIENT NUMBER %1").arg(i),
             QStringLiteral("%1 MAIN STREET").arg(100 + i), QStringLiteral("627%1").arg(i % 100, 2, 10, QChar('0')),
             1000.0 + i, 20.5 * (i % 7), 0.1 * i, QStringLiteral("AC%1").arg(i, 8, 10, QChar('0'))});
    dm.ABSCYearDataBase.Commit();

    // The images are read from the forms folder, so a run without them stops with exit code 1
    // before any timing.
    if (!QFileInfo::exists(Main::FormsFolder + QStringLiteral("/GDIFORMS.ABS"))) {
        std::fprintf(stderr, "no form images in %s: build the forms first\n", qPrintable(Main::FormsFolder));
        std::exit(1);
    }
    QByteArray svg;
    // The svg buffer is reused for the instructions image.
    dm.LoadFormImage(QStringLiteral("MISB"), svg);
    g->image = formimage::Image::FromSvg(svg, QStringLiteral("MISB"));
    dm.LoadFormImage(QStringLiteral("MISI"), svg);
    g->instructions = formimage::Image::FromSvg(svg, QStringLiteral("MISI"));
    // Fonts are made here, outside every timed section.
    g->imageFonts.Make(*g->image);
    g->instructionFonts.Make(*g->instructions);

    // The PDF printer is the only one installed and is selected as the first, so both print runs
    // go to PDF.
    g->printers.printers = {{QString::fromLatin1(pdf::kPrinterName)}};
    g->printers.defaultName = QString::fromLatin1(pdf::kPrinterName);
    spool::InstallPrinters(&g->printers);
    spool::SelectPrinter(0);
}

// The window and its print dialog as the Print Forms command leaves them,
// with copy B checked.
struct Run {
    // The window is constructed before the dialog. The dialog is put into the global GDIDlg, which
    // is where the print run finds its settings.
    TqlMISC window;
    TGDIDlg* dialog = new TGDIDlg;

    Run()
    {
        window.SetClientId(kClient);
        GDIDlg = dialog;
        g->folder.dm->FilerAddress40(QLDMod::FilerAddress, true);
        dialog->SetFormType(QStringLiteral("1099-MISC"));
        dialog->lbPrinter->setText(QString::fromLatin1(pdf::kPrinterName));
        dialog->lbClientID->setText(kClient);
        dialog->chB->setChecked(true);
        // setChecked does not emit clicked, so the signal is sent by hand. Whatever is connected
        // to clicked then runs as it would for an operator's click.
        emit dialog->chB->clicked(true);
    }
    ~Run() { delete dialog; }
};

// The values the run's tokens give, read once before the baseline is timed.
void ReadCopies()
{
    // One window walks the returns in the table's order, so copies[i] holds the values of the i-th
    // return the run prints.
    Run run;
    db::Table& returns = run.window.txForm();
    const auto values = [&run](const formimage::Image& image) {
        std::vector<QString> texts;
        for (const formimage::Step& step : image.Doc().steps) {
            QString value = step.text.text;
            if (step.kind == formimage::Step::Kind::Text && step.text.IsPlaceholder())
                value = run.window.FillTemplateToken(step.text.Token()).value_or(value);
            texts.push_back(value);
        }
        return texts;
    };
    for (returns.First(); !returns.Eof(); returns.Next()) {
        // Called for each return before its tokens are read, as the print run would do for that
        // return.
        run.window.BuildRecipientAddress(false, false);
        g->copies.push_back({values(*g->image), values(*g->instructions)});
    }
}

// QPdfWriter alone: each copy's lines and texts where the run puts them, two
// copies a letter sheet, fonts set once per change.
void DrawImage(QPainter& p, const formimage::Image& image, const Fonts& fonts, const std::vector<QString>& values,
               const QRectF& target, double dpi)
{
    // The target is given in inches. Multiplied by dpi it becomes device units, and the scale maps
    // the image's viewBox onto it: a target 8 inches wide at 1200 dpi over a viewBox 800 wide
    // scales by 12.
    const formimage::Document& doc = image.Doc();
    p.save();
    p.translate(target.x() * dpi, target.y() * dpi);
    p.scale(target.width() * dpi / doc.viewBox.width(), target.height() * dpi / doc.viewBox.height());
    const QFont* current = nullptr;
    for (size_t i = 0; i < doc.steps.size(); ++i) {
        const formimage::Step& step = doc.steps[i];
        if (step.kind == formimage::Step::Kind::Shape) {
            const formimage::Shape& s = step.shape;
            // Colours are stored as 24-bit RGB, and the OR sets full alpha. A missing stroke means
            // no pen, and a missing fill means an empty brush.
            p.setPen(s.paint.stroke ? QPen(QColor::fromRgb(QRgb(0xff000000u | *s.paint.stroke)), s.paint.strokeWidth)
                                    : QPen(Qt::NoPen));
            p.setBrush(s.paint.fill ? QBrush(QColor::fromRgb(QRgb(0xff000000u | *s.paint.fill))) : QBrush());
            if (s.kind == formimage::Shape::Kind::Rect)
                p.drawRect(s.rect);
            else
                for (const formimage::Subpath& sub : s.subpaths)
                    p.drawPolyline(sub.points.data(), int(sub.points.size()));
            continue;
        }
        const formimage::Text& t = step.text;
        // Empty values draw nothing and leave the current font as it is.
        if (values[i].isEmpty())
            continue;
        // Fonts are compared by value, so consecutive steps with equal fonts cost only one
        // setFont.
        if (!current || *current != fonts.font[i])
            p.setFont(fonts.font[i]);
        current = &fonts.font[i];
        p.setPen(QColor::fromRgb(QRgb(0xff000000u | t.colour)));
        const double width = fonts.metrics[i]->horizontalAdvance(values[i]);
        // A text 40 wide anchored at x 100 starts at 60 with End, at 80 with Middle, and at 100
        // otherwise.
        const double x = t.anchor == formimage::Anchor::End      ? t.at.x() - width
                         : t.anchor == formimage::Anchor::Middle ? t.at.x() - width / 2
                                                                 : t.at.x();
        p.drawText(QPointF(x, t.at.y()), values[i]);
    }
    // Restoring the state undoes this copy's translate and scale before the next copy is placed.
    p.restore();
}

double BaselineCombined()
{
    const QString file = OutFolder("baseline") + QStringLiteral("/all.pdf");
    // Where the copies go, looked up once as plain code would.
    const entry::CopyPlaces& single = *PrintGeometry::FindCopy(CoreGdiLayouts::MiscGeometry(), QStringLiteral("B"), 1);
    const auto start = Clock::now();
    QPdfWriter writer(file);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&writer);
    for (int i = 0; i < kReturns; ++i) {
        // Copy 0 goes at the top, copy 1 one pitch lower, and copy 2 starts a new page. That gives
        // 500 pages for 1,000 copies.
        if (i > 0 && i % 2 == 0)
            writer.newPage();
        const QRectF place = single.places[0].inches.translated(0, single.pitch * (i % 2));
        DrawImage(p, *g->image, g->imageFonts, g->copies[size_t(i)].copy, place, writer.resolution());
    }
    // Ending the painter finishes the file before the time is taken.
    p.end();
    return Since(start);
}

double BaselinePerRecipient()
{
    const QString folder = OutFolder("baseline-each");
    const entry::CopyPlaces& sheet = *PrintGeometry::FindCopy(CoreGdiLayouts::MiscGeometry(), QStringLiteral("B"), 2);
    const auto start = Clock::now();
    for (int i = 0; i < kReturns; ++i) {
        // The painter is declared after the writer, so it is destroyed first and ends each file's
        // painting before its writer closes.
        QPdfWriter writer(folder + QStringLiteral("/%1.pdf").arg(i));
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&writer);
        const double dpi = writer.resolution();
        DrawImage(p, *g->image, g->imageFonts, g->copies[size_t(i)].copy, sheet.places[0].inches, dpi);
        const QRectF lower = sheet.places[1].inches;
        DrawImage(p, *g->instructions, g->instructionFonts, g->copies[size_t(i)].instructions, lower, dpi);
        // A pen of width 0 is cosmetic: one device pixel wide whatever the scale.
        p.setPen(QPen(Qt::black, 0, Qt::DotLine));
        p.drawLine(QPointF(0, sheet.cutLine * dpi), QPointF(lower.right() * dpi, sheet.cutLine * dpi));
    }
    return Since(start);
}

double RunCombined()
{
    const QString file = OutFolder("run") + QStringLiteral("/all.pdf");
    // The run's save prompt is answered with this round's path, without any interface.
    pdf::InstallFileChooser([file](const QString&) { return std::optional<QString>(file); });
    Run run;
    const auto start = Clock::now();
    // Only the print run is timed. Building the window and dialog comes before start.
    run.window.PrintGdiRun();
    const double seconds = Since(start);
    g->combinedBytes = QFileInfo(file).size();
    // The page count is set, not read from the file. CheckPages counts the pages for real.
    g->combinedPages = kReturns / 2;
    return seconds;
}

// The PDF options as the operator answers them: one file per recipient,
// named by TIN, in the folder offered.
double RunPerRecipient()
{
    const QString folder = OutFolder("run-each");
    // This makes the round's folder the one the run offers.
    Main::PdfOutputPath = folder;
    Run run;
    // This adds the instructions to each recipient's file, matching the lower place the baseline
    // draws.
    run.dialog->chBInstructions->setChecked(true);
    ui::ScriptedModalRunner dialogs;
    // Dialogs are answered in order: the PDF options pick naming by TIN, and then the folder
    // dialog is pointed at this round's folder.
    dialogs.Then(QStringLiteral("fmPDFOptions"), [](QDialog* d) {
               d->findChild<QRadioButton*>(QStringLiteral("rbTIN"))->click();
               return int(QDialog::Accepted);
           })
        .Then(QStringLiteral("SelectPDFFolderDialog"), [folder](QDialog* d) {
            static_cast<QFileDialog*>(d)->setDirectory(folder);
            return int(QDialog::Accepted);
        });
    const auto start = Clock::now();
    run.window.PrintGdiRun();
    return Since(start);
}

// The pages of a PDF file as its page objects count them.
int PageCount(const QString& file)
{
    QFile f(file);
    // An unreadable file counts as -1 pages, so it cannot pass as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The character after "Page" must not be "s", so the "/Type /Pages" tree node is left out:
    // "/Type /Page>>" counts and "/Type/Pages" does not. Latin-1 maps every byte, so binary
    // streams do not disturb the count.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(f.readAll()).count(page));
}

// The pages of every PDF in a folder, and the number of files.
std::pair<int, int> FolderPages(const QString& folder)
{
    int pages = 0, files = 0;
    // Only *.pdf files are counted.
    for (const QFileInfo& file : QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files)) {
        pages += PageCount(file.filePath());
        ++files;
    }
    return {pages, files};
}

// Both sides drew the same pages: as many files, as many pages.
void CheckPages()
{
    const int run = PageCount(OutFolder("run") + QStringLiteral("/all.pdf"));
    const int baseline = PageCount(OutFolder("baseline") + QStringLiteral("/all.pdf"));
    // The run must match the baseline, and both must be 500 pages.
    if (run != baseline || run != kReturns / 2)
        benchsupport::Differ("one PDF", QStringLiteral("%1 pages against %2").arg(run).arg(baseline));
    const auto each = FolderPages(OutFolder("run-each"));
    const auto baselineEach = FolderPages(OutFolder("baseline-each"));
    // The pairs are compared as pages and then files, and the run must also have made 1,000 files.
    if (each != baselineEach || each.second != kReturns)
        benchsupport::Differ("a PDF per recipient", QStringLiteral("%1 pages in %2 files against %3 in %4")
                                                        .arg(each.first)
                                                        .arg(each.second)
                                                        .arg(baselineEach.first)
                                                        .arg(baselineEach.second));
}

void BM_Rounds(benchmark::State& state)
{
    for (auto _ : state) {
        const auto [baseline, ours] = benchsupport::InterleavedRound(g->round, BaselineCombined, RunCombined);
        g->seconds["baseline"].push_back(baseline);
        g->seconds["run"].push_back(ours);
        // A ratio above 1 means the print run was slower than QPdfWriter alone.
        g->seconds["ratio"].push_back(ours / baseline);
        const auto [baselineEach, oursEach] =
            benchsupport::InterleavedRound(g->round + 1, BaselinePerRecipient, RunPerRecipient);
        g->seconds["baseline each"].push_back(baselineEach);
        g->seconds["run each"].push_back(oursEach);
        g->seconds["ratio each"].push_back(oursEach / baselineEach);
        CheckPages();
        // The round advances only after the check, so CheckPages reads this round's folders.
        ++g->round;
    }
}

BENCHMARK(BM_Rounds)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // This is set before QApplication is built, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Bench bench;
    g = &bench;
    // Data, images, printers and token values are all prepared before the benchmark starts, so
    // none of them is timed.
    Prepare();
    ReadCopies();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto& s = bench.seconds;
    // Empty when no iteration ran, for instance when a filter left the benchmark out. Nothing is
    // printed then.
    if (!s["ratio"].empty()) {
        using benchsupport::Median;
        std::printf("medians of %zu interleaved rounds, %d recipient copies\n", s["ratio"].size(), kReturns);
        std::printf("one PDF: QPdfWriter alone %.0f ms, print run %.0f ms, ratio %.2f\n", Median(s["baseline"]) * 1000,
                    Median(s["run"]) * 1000, Median(s["ratio"]));
        std::printf("a PDF per recipient: QPdfWriter alone %.0f ms, print run %.0f ms, ratio %.2f\n",
                    Median(s["baseline each"]) * 1000, Median(s["run each"]) * 1000, Median(s["ratio each"]));
        benchsupport::Result("PDF one file", kReturns, Median(s["baseline"]), Median(s["run"]), Median(s["ratio"]), 1.5);
        benchsupport::Result("PDF per recipient", kReturns, Median(s["baseline each"]), Median(s["run each"]),
                             Median(s["ratio each"]), 1.5);
        std::printf("combined PDF: %lld bytes, %.1f KB a page\n", static_cast<long long>(bench.combinedBytes),
                    double(bench.combinedBytes) / 1024 / std::max(1, bench.combinedPages));
    }
    // The printers object lives inside bench, so it is uninstalled before bench is destroyed on
    // return.
    spool::InstallPrinters(nullptr);
    return 0;
}
