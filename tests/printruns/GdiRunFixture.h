#pragma once
// The driver print run of the core windows, printed on the PDF printer into
// files of the test: a client with its payer block, the returns tables, a
// form-image file holding the images a test gives, the print dialog set up
// as the Print Forms command leaves it, and readers of what the PDF shows.
#include "coreforms/CoreFormsFixture.h"
#include "common/TestSupport.h"
#include "platform/pdf/PdfPrinter.h"
#include "platform/spool/Printers.h"
#include "printing/GDIprt.h"
#include "printing/PrintCanvas.h"
#include "foundation/MainSettings.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>
#include <QProcess>
#include <QRegularExpression>
#include <cmath>
#include <map>

namespace gdirun_test {

// A word of a PDF page and its box, in points from the page's top left corner.
struct Word {
    int page = 0;
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

inline QString RunTool(const QString& tool, const QStringList& args)
{
    QProcess process;
    process.start(tool, args);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// What pdftotext -layout shows, pages separated by form feeds.
inline QString PdfText(const QString& file)
{
    return RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
}

inline std::vector<Word> PdfWords(const QString& file)
{
    const QString html = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    static const QRegularExpression kWord(QStringLiteral(
        "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<Word> words;
    int page = 0;
    for (auto it = kWord.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0) == QLatin1String("<page ")) {
            ++page;
            continue;
        }
        words.push_back({page, m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                         m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return words;
}

inline const Word* FindWord(const std::vector<Word>& words, const QString& text, int page = 1)
{
    for (const Word& w : words)
        if (w.page == page && w.text == text)
            return &w;
    return nullptr;
}

// Whether a word stands with its left edge at x inches and its baseline at y
// inches from the page's top left corner (within a point or two).
inline ::testing::AssertionResult WordAt(const Word* word, double x, double y)
{
    if (!word)
        return ::testing::AssertionFailure() << "not on the page";
    const double left = word->xMin / 72.0;
    if (std::abs(left - x) > 2.0 / 72.0)
        return ::testing::AssertionFailure() << word->text.toStdString() << " at x " << left << " in, not " << x;
    // The baseline lies between the word's top and bottom, nearer the bottom.
    if (word->yMin / 72.0 > y || word->yMax / 72.0 < y - 1.0 / 72.0)
        return ::testing::AssertionFailure() << word->text.toStdString() << " from y " << word->yMin / 72.0 << " to "
                                             << word->yMax / 72.0 << " in, not on " << y;
    return ::testing::AssertionSuccess();
}

// Whether one of the words of that text stands there.
inline ::testing::AssertionResult WordAt(const std::vector<Word>& words, const QString& text, double x, double y)
{
    ::testing::AssertionResult last = ::testing::AssertionFailure() << text.toStdString() << " not on the page";
    for (const Word& w : words) {
        if (w.text != text)
            continue;
        last = WordAt(&w, x, y);
        if (last)
            return last;
    }
    return last;
}

// "Pages: 2" and "Page size: 612 x 792 pts" of pdfinfo.
inline int PdfPages(const QString& file)
{
    static const QRegularExpression kPages(QStringLiteral("Pages:\\s+(\\d+)"));
    return kPages.match(RunTool(QStringLiteral("pdfinfo"), {file})).captured(1).toInt();
}
inline QString PdfPageSize(const QString& file)
{
    static const QRegularExpression kSize(QStringLiteral("Page size:\\s+([0-9.]+ x [0-9.]+)"));
    return kSize.match(RunTool(QStringLiteral("pdfinfo"), {file})).captured(1);
}

// The PDF options of a copy that may go to a file per recipient, answered:
// all of it in one file.
inline void AnswerSingleFile(ui::ScriptedModalRunner& dialogs)
{
    dialogs.Then(QStringLiteral("fmPDFOptions"), [](QDialog* d) {
        d->findChild<QCheckBox*>(QStringLiteral("chSingleFile"))->setChecked(true);
        return int(QDialog::Accepted);
    });
}

// Answered: a file per recipient, named or protected as the radio button
// says, in the folder.
inline void AnswerPerRecipient(ui::ScriptedModalRunner& dialogs, const char* choice, const QString& folder)
{
    dialogs.Then(QStringLiteral("fmPDFOptions"), [choice](QDialog* d) {
               d->findChild<QRadioButton*>(QLatin1String(choice))->click();
               return int(QDialog::Accepted);
           })
        .Then(QStringLiteral("SelectPDFFolderDialog"), [folder](QDialog* d) {
            static_cast<QFileDialog*>(d)->setDirectory(folder);
            return int(QDialog::Accepted);
        });
}

// A form image of the test: every token on a line of its own after a label,
// in a fixed-pitch font, so that the text of the page shows "label value".
inline QByteArray TokenImage(const QStringList& tokens, const QString& title = QStringLiteral("COPY"))
{
    QString svg = QStringLiteral("<svg viewBox=\"0 0 730 470\" width=\"7.3in\" height=\"4.7in\">\n"
                                 "<rect x=\"0\" y=\"0\" width=\"730\" height=\"470\" fill=\"none\" stroke=\"#000000\"/>\n"
                                 "<text x=\"10\" y=\"14\" font-family=\"Liberation Mono\" font-size=\"12\">%1</text>\n")
                      .arg(title);
    int y = 28;
    for (const QString& token : tokens) {
        svg += QStringLiteral("<text x=\"10\" y=\"%1\" font-family=\"Liberation Mono\" font-size=\"10\">%2:</text>"
                              "<text x=\"120\" y=\"%1\" font-family=\"Liberation Mono\" font-size=\"10\">%3</text>\n")
                   .arg(y)
                   .arg(token.mid(1), token);
        y += 11;
    }
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

class GdiRunTest : public coreforms_test::CoreFormsTest {
protected:
    void SetUp() override
    {
        CoreFormsTest::SetUp();
        printers.printers = {{QStringLiteral("LASER")}, {QString::fromLatin1(pdf::kPrinterName)}};
        printers.defaultName = QStringLiteral("LASER");
        spool::InstallPrinters(&printers);
        spool::ResetSelection();
        spool::SelectPrinter(1);
        pdf::InstallFileChooser([this](const QString& document) -> std::optional<QString> {
            documents << document;
            const QString file = dir.filePath(QStringLiteral("job%1.pdf").arg(documents.size()));
            files << file;
            return file;
        });
        Main::SuppressZero = true;
        Main::SuppressDashes = false;
        Main::NewJobPerPage = false;
        Main::BatchSize = 1;
        Main::SuppressPrintSet = false;
        Main::VReg = 0;
        Main::PdfRunFolder.clear();
        db::Table& client = dm->Client;
        if (!client.Active())
            client.Open();
        ASSERT_TRUE(client.Locate(QStringLiteral("Id"), kClient));
        client.Edit();
        client.FieldByName(QStringLiteral("Name2")).SetAsString(QStringLiteral("PAYROLL DEPT"));
        client.FieldByName(QStringLiteral("Street1")).SetAsString(QStringLiteral("100 FACTORY ROAD"));
        client.FieldByName(QStringLiteral("City")).SetAsString(QStringLiteral("PEORIA"));
        client.FieldByName(QStringLiteral("State")).SetAsString(QStringLiteral("IL"));
        client.FieldByName(QStringLiteral("Zip")).SetAsString(QStringLiteral("61602"));
        client.FieldByName(QStringLiteral("TINType")).SetAsString(QStringLiteral("EIN"));
        client.FieldByName(QStringLiteral("TIN")).SetAsString(QStringLiteral("361234567"));
        client.FieldByName(QStringLiteral("RTN")).SetAsString(QStringLiteral("071000013"));
        client.Post();
    }

    void TearDown() override
    {
        delete GDIDlg;
        window.reset();
        pdf::InstallFileChooser(nullptr);
        spool::ResetSelection();
        spool::InstallPrinters(nullptr);
        CoreFormsTest::TearDown();
    }

    // The form-image file of the program's forms folder with these images.
    void InstallImages(const std::map<QString, QByteArray>& images)
    {
        const QString folder = Main::FormsFolder;
        QDir().mkpath(folder);
        const QString file = folder + QStringLiteral("/GDIFORMS.ABS");
        QFile::remove(file);
        db::Database::CreateDatabase(file);
        db::Database forms;
        forms.Open(file);
        forms.CreateTable({QStringLiteral("Forms"),
                           {{"FormID", db::FieldType::String, 10}, {"EMF", db::FieldType::Blob}},
                           {{"IX_FORMID", "FormID", db::ixPrimary | db::ixUnique}}});
        for (const auto& [id, svg] : images)
            forms.ExecSQL(QStringLiteral("INSERT INTO Forms VALUES (?, ?)"), {id, svg});
    }

    // The window of a form with its returns table open, the payer block
    // filled as the Print Forms command fills it, and a fresh print dialog.
    db::Table& Open(const coreforms_test::Form& form)
    {
        window.reset(form.create());
        window->SetClientId(kClient);
        db::Table& returns = Returns(*window, QLatin1String(form.prefix));
        dm->FilerAddress40(QLDMod::FilerAddress, true);
        NewDialog(QLatin1String(form.name));
        return returns;
    }

    // A fresh print dialog for the form type on the PDF printer.
    TGDIDlg& NewDialog(const QString& formType)
    {
        delete GDIDlg;
        dialog = new TGDIDlg;
        GDIDlg = dialog;
        dialog->SetFormType(formType);
        dialog->SetCanMarkPrinted(true);
        dialog->lbPrinter->setText(QString::fromLatin1(pdf::kPrinterName));
        dialog->lbClientID->setText(kClient);
        return *dialog;
    }

    static const coreforms_test::Form& FormNamed(const char* name)
    {
        for (const coreforms_test::Form& form : coreforms_test::Forms())
            if (QLatin1String(form.name) == QLatin1String(name))
                return form;
        throw std::logic_error("no such form");
    }

    // Checks one copy box, as the operator would.
    static void Check(QCheckBox* box)
    {
        box->setChecked(true);
        emit box->clicked(true);
    }

    // The program's own form images, as the build makes them from data/forms.
    void InstallBuiltImages()
    {
        const QString built = testsupport::BuildPath(QStringLiteral("FORMS/2014/GDIFORMS.ABS"));
        ASSERT_TRUE(QFileInfo::exists(built));
        QDir().mkpath(Main::FormsFolder);
        QFile::remove(Main::FormsFolder + QStringLiteral("/GDIFORMS.ABS"));
        ASSERT_TRUE(QFile::copy(built, Main::FormsFolder + QStringLiteral("/GDIFORMS.ABS")));
    }

    // Keeps a printed file for a look when QL_KEEP_PRINTRUNS names a folder.
    static void Keep(const QString& file, const QString& name)
    {
        if (const QByteArray keep = qgetenv("QL_KEEP_PRINTRUNS"); !keep.isEmpty())
            QFile::copy(file, QString::fromLocal8Bit(keep) + QLatin1Char('/') + name);
    }

    QStringList PrintedNames(db::Table& returns)
    {
        QStringList names;
        for (returns.First(); !returns.Eof(); returns.Next())
            if (returns.FieldByName(QStringLiteral("Printed")).AsBoolean())
                names << returns.FieldByName(QStringLiteral("Name1")).AsString();
        return names;
    }

    spool::FixedPrinters printers;
    std::unique_ptr<TEntryWindow> window;
    TGDIDlg* dialog = nullptr;
    QStringList documents;   // the document names the PDF printer was asked to save
    QStringList files;       // and the files it wrote them to
};

}  // namespace gdirun_test
