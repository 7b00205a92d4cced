/*
 * The viewer passes each record it accepts to CollectTransmittalValues, which counts B records in
 * F4804::PayeeRecords and reads a T record's fixed columns into the shared F4804::Options.
 * ResetPayeeRecords has to come first for each file, or the counts add up across files.
 * ShowOptions then runs Tfrm4804Opts, which takes the submission number from the file name and
 * preselects Options.FileType when shown. On Print the dialog writes the chosen type back into
 * Options and plays the F4804 form image, whose placeholders TokenCallback fills from Options and
 * PayeeRecords.
 */
#include "efile/F4804.h"

#include "efile/GDIBase.h"
#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "platform/ui/ButtonGroup.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalRunner.h"
#include "printing/PrintCanvas.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <functional>

namespace {

const QString kJobTitle = QStringLiteral("Form 4804");
const int kSubmissionNumberLength = 13;

// Columns of the T record, trimmed.
QString Columns(const QString& line, int from, int to) { return Vexa::MidStr(line, from, to - from + 1).trimmed(); }

// True when the columns hold only blanks; the checks below use it for the optional parts of the
// record.
bool Blank(const QString& line, int from, int to) { return Columns(line, from, to).isEmpty(); }

// Every field but SubmissionNumber is overwritten from the record, so a later T record replaces
// all values of an earlier one; the submission number comes from the file name instead.
void ReadTransmitterRecord(const QString& line, TOptions& o)
{
    o.PaymentYear = Columns(line, 2, 5);
    o.TCC = Columns(line, 16, 20);
    // A transmitter that files through the agency's own e-file has no TIN on the form.
    o.TIN = o.TCC == QLatin1String("EFILE") ? QString() : Columns(line, 7, 15);
    o.Name1 = Columns(line, 30, 69);
    o.Name2 = Columns(line, 70, 109);
    o.CompanyName = Columns(line, 110, 149);
    o.CompanyName2 = Columns(line, 150, 189);
    o.CompanyAddress = Columns(line, 190, 229);
    o.CompanyCity = Columns(line, 230, 269);
    o.CompanyState = Columns(line, 270, 271);
    o.CompanyZip = Columns(line, 272, 276);
    // A nonblank extension makes a nine-digit zip with a dash: "12345" and "6789" become
    // "12345-6789".
    if (!Blank(line, 277, 280))
        o.CompanyZip += QLatin1Char('-') + Columns(line, 277, 280);
    o.ContactName = Columns(line, 304, 343);
    o.ContactPhone = Vexa::FormatPhone(Columns(line, 344, 358));
    o.ContactEmail = Vexa::MidStr(line, 359, 35);
    // Original unless columns 21-22 or 396-410 hold anything, which makes it Replacement; a "T" in
    // column 28 makes it Test even when those columns are filled. Correction is never read from
    // the record, only chosen in the dialog.
    o.FileType = TOptions::Original;
    if (!Blank(line, 21, 22) || !Blank(line, 396, 410))
        o.FileType = TOptions::Replacement;
    if (Vexa::MidStr(line, 28, 1) == QLatin1String("T"))
        o.FileType = TOptions::Test;
}

}  // namespace

// ---- the values ------------------------------------------------------------------------------

namespace F4804 {

// Options is not cleared here, only overwritten by the next T record.
void ResetPayeeRecords() { PayeeRecords = 0; }

void CollectTransmittalValues(const QString& line)
{
    // Only the first character decides, and records starting with any other letter are ignored; a
    // file with 250 B records leaves PayeeRecords at 250.
    if (line.startsWith(QLatin1Char('B')))
        ++PayeeRecords;
    else if (line.startsWith(QLatin1Char('T')))
        ReadTransmitterRecord(line, Options);
}

QString SubmissionNumberOf(const QString& path)
{
    // indexOf counts from 0, while MidStr is given positions counted from 1, as in Columns, hence
    // at + 1: for "C:\out\999..." at is 7 and the number starts at position 8.
    const qsizetype at = path.indexOf(QLatin1String("999"));
    // No "999" in the path gives an empty number, so ~SN and ~9 print blank.
    if (at < 0)
        return {};
    return Vexa::MidStr(path, int(at) + 1, kSubmissionNumberLength);
}

formimage::TokenFiller TokenCallback()
{
    // The lambda reads Options and PayeeRecords each time a token is asked for, not when
    // TokenCallback is called, so it prints the values current when the image plays.
    return GDIBase::UpperCasedTokens(
        [](const QString& token) -> std::optional<QString> {
            const TOptions& o = Options;
            // The agency's submission number and the TIN are not asked for when filing in real time.
            const auto filed = [](const QString& value) { return Main::RealTimeMode ? QString() : value; };
            // The box of the chosen type gets "+" and the other three get ","; with FileType Test
            // (1), ~1T gives "+" and ~1O, ~1R and ~1C give ",".
            const auto box = [&o](int type) { return o.FileType == type ? QStringLiteral("+") : QStringLiteral(","); };
            const std::pair<const char*, std::function<QString()>> tokens[] = {
                {"~SN", [&] { return filed(o.SubmissionNumber); }},
                {"~TIN", [&] { return filed(o.TIN); }},
                {"~9", [&] { return filed(o.SubmissionNumber); }},
                {"~1O", [&] { return box(TOptions::Original); }},
                {"~1T", [&] { return box(TOptions::Test); }},
                {"~1R", [&] { return box(TOptions::Replacement); }},
                {"~1C", [&] { return box(TOptions::Correction); }},
                {"~2", [&] { return o.PaymentYear; }},
                {"~3", [&] { return o.TCC; }},
                {"~4.1", [&] { return o.Name1; }},
                {"~4.2", [&] { return o.Name2; }},
                {"~5.0", [&] { return o.CompanyName; }},
                {"~5.1", [&] { return o.CompanyName2; }},
                {"~5.2", [&] { return o.CompanyAddress; }},
                {"~5.3", [&] { return o.CompanyCity; }},
                {"~5.4", [&] { return o.CompanyState; }},
                {"~5.5", [&] { return o.CompanyZip; }},
                {"~5.6", [&] { return o.ContactName; }},
                {"~5.7", [&] { return o.ContactPhone; }},
                {"~5.8", [&] { return o.ContactEmail; }},
                {"~6", [] { return QString::number(PayeeRecords); }},
            };
            // A linear search in table order, in which ~SN and ~9 both give the submission number;
            // a token not in the table returns nullopt.
            for (const auto& [name, value] : tokens)
                if (token == QLatin1String(name))
                    return value();
            return std::nullopt;
        },
        QStringLiteral("~5.8"));
}

void ShowOptions(const QString& fileName, QWidget* parent)
{
    // The dialog lives on the stack for one modal run; SetFile comes first so the submission
    // number is in Options before Print can be pressed.
    Tfrm4804Opts frm4804Opts(parent);
    frm4804Opts.SetFile(fileName);
    ui::RunModal(&frm4804Opts);
}

}  // namespace F4804

// ---- the dialog ------------------------------------------------------------------------------

Tfrm4804Opts::Tfrm4804Opts(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm4804Opts"));
    setWindowTitle(QStringLiteral("Form 4804 Options"));

    rgFileType = new QGroupBox(QStringLiteral(" &Type of files transmitted "), this);
    rgFileType->setObjectName(QStringLiteral("rgFileType"));
    items_ = new QButtonGroup(this);
    auto* grid = new QGridLayout(rgFileType);
    // The order matches TOptions::FileTypes and each button's id is its position, so checkedId is
    // a FileType value directly; reordering these rows would change what Print stores.
    const std::pair<QRadioButton**, std::pair<const char*, const char*>> items[] = {
        {&rbOriginal, {"rbOriginal", "Original"}},
        {&rbTest, {"rbTest", "Test"}},
        {&rbReplacement, {"rbReplacement", "Replacement"}},
        {&rbCorrection, {"rbCorrection", "Correction"}},
    };
    // Two columns, filled down the first column first.
    int index = 0;
    for (const auto& [button, nameAndCaption] : items) {
        *button = new QRadioButton(QString::fromLatin1(nameAndCaption.second), rgFileType);
        (*button)->setObjectName(QLatin1String(nameAndCaption.first));
        items_->addButton(*button, index);
        // Row index % 2, column index / 2: Original at (0,0), Test at (1,0), Replacement at (0,1)
        // and Correction at (1,1).
        grid->addWidget(*button, index % 2, index / 2);
        ++index;
    }
    bPrint = new QPushButton(QStringLiteral("&Print"), this);
    bPrint->setObjectName(QStringLiteral("bPrint"));
    bPrint->setDefault(true);
    bCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bPrint);
    buttons->addWidget(bCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rgFileType);
    layout->addLayout(buttons);

    Vexa::InstallEnterAndAutoTab(this, [] { return true; }, [] { return false; });
    connect(bPrint, &QPushButton::clicked, this, ui::Guarded([this](bool) { bPrintClick(); }));
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrm4804Opts::~Tfrm4804Opts() = default;

void Tfrm4804Opts::SetFile(const QString& fileName)
{
    FileName = fileName;
    // Replaces any earlier submission number, with an empty one when the name has no "999".
    F4804::Options.SubmissionNumber = F4804::SubmissionNumberOf(fileName);
}

int Tfrm4804Opts::ItemIndex() const { return items_->checkedId(); }

void Tfrm4804Opts::SetItemIndex(int index)
{
    ui::CheckOnly(items_, index);
}

void Tfrm4804Opts::bPrintClick()
{
    // The choice goes into the shared Options before the image plays, since TokenCallback reads
    // FileType from there; showEvent also preselects it the next time.
    F4804::Options.FileType = ItemIndex();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TPrintCanvas& printer = Printer();
    // Printed or not, the dialog has done its work.
    const auto finish = qScopeGuard([this] {
        QApplication::restoreOverrideCursor();
        accept();
    });
    // On an exception the print job is aborted and the exception passed on, and the scope guard
    // still restores the cursor and accepts as the stack unwinds; a failed BeginDoc returns
    // through the same guard.
    try {
        if (!printer.BeginDoc(kJobTitle))
            return;
        GDIBase::PlayImage(QStringLiteral("F4804"), 0.5, 0.5, 7.5, 9.5, F4804::TokenCallback());
        printer.EndDoc();
    } catch (...) {
        printer.Abort();
        throw;
    }
}

void Tfrm4804Opts::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    activateWindow();
    // Each show checks the button of Options.FileType, the type read from the T record or chosen
    // at the last Print.
    SetItemIndex(F4804::Options.FileType);
}
