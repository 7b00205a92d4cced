/*
 * Prints W-9 request letters and first B-notices from a bulk TIN response table, and previews the
 * results report. PrintW9 takes the user's choices from TfmW9Options and a printer, then hands
 * them to a LetterRun, which prints either the current response row or every row. For each row
 * LetterRun finds the client in the client table and the recipient's return in the table named by
 * form prefix plus client id, plays the letter pages with their tokens filled from the row, client
 * and return, and stamps W9DATE and B1DATE on that return inside a transaction. LetterRun saves
 * the client table's index and position and its destructor restores them and ends any open print
 * job, while scope guards in PrintW9 and PrintResultsReport put the response table back on its
 * row.
 */
#include "shell/BulkTinLetters.h"
#include "platform/rtl/Text.h"

#include "foundation/QLDMod.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "framework/reports/FormLetter.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Sql.h"
#include "platform/db/Table.h"
#include "platform/rtl/Exception.h"
#include "platform/sys/Services.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"
#include "printing/PrintCanvas.h"
#include "shell/BulkTinResponse.h"
#include "foundation/FormTypes.h"
#include "foundation/MainWindowLink.h"
#include "foundation/MainSettings.h"
#include "shell/RBulkTin.h"
#include "shell/uW9Options.h"

#include <QApplication>
#include <QRegularExpression>
#include <QScopeGuard>
#include <array>
#include <memory>
#include <stdexcept>

namespace BulkTinLetters {

namespace {

// Every letter image lies 0.5 inch from the paper's left edge and 0.35 inch from its top.
constexpr double kLeft = 0.5, kTop = 0.35, kWidth = 7.4945, kHeight = 10.2638;

// These two literal TINs count as no real TIN: such rows always get a W-9, their return is matched
// on the id alone, and the letter gives the missing-TIN reason.
bool PlaceholderTin(const QString& tin) { return tin == QLatin1String("000000000") || tin == QLatin1String("123456789"); }

void ShowMainMessage(const QString& title, const QString& text)
{
    // Shows a title and text through the main window.
    Main::Window().ShowMessage(title, text);
}

// One row of the response table, as the letters need it.
struct ResponseRow {
    // Only the client id, form id and recipient are trimmed; the other texts stay as the table
    // holds them.
    QString clientId, formId, formTitle, recipient, tinType, tin, code, resultText;
    int bulkTinId = 0;

    explicit ResponseRow(db::Table& t)
    {
        const auto text = [&t](const char* name) { return t.FieldByName(S(name)).AsString(); };
        clientId = text("CLIENTID").trimmed();
        formId = text("FORMID").trimmed();
        formTitle = text("FormDesc");
        recipient = text("RECIPIENT").trimmed();
        tinType = text("TypeOfTIN");
        tin = text("TIN");
        code = text("RESULTCODE");
        resultText = text("Description");
        bulkTinId = t.FieldByName(S("BULKTINID")).AsInteger();
    }

    QStringList W9Pages() const
    {
        const TFormTypeInfo* type = Main::FormTypeOfTitle(formTitle);
        // A comma-separated list of letter page ids; a title with no form type gives the single
        // page "W9". More than one page makes the letter a W-9S.
        return QString::fromLatin1(type ? type->W9Pages : "W9").split(QLatin1Char(','));
    }

    bool CarriesBNotices() const
    {
        // The first form type whose prefix equals the form id decides; only the value "1" allows
        // B-notices.
        for (const TFormTypeInfo& row : Main::FormTypes)
            if (formId == QLatin1String(row.TablePrefix))
                return QLatin1String(row.BNotices) == QLatin1String("1");
        return false;
    }
};

// The returns table of a row, as the database spells it; empty when the
// response names no table of ours (a client Id outside the rule, a prefix of
// no form type, or a table that does not exist).
QString ReturnsTableOf(const ResponseRow& row)
{
    // One to eight uppercase letters or digits; a lowercase or longer id finds no table.
    static const QRegularExpression clientIdRule(QStringLiteral("^[A-Z0-9]{1,8}$"));
    if (!clientIdRule.match(row.clientId).hasMatch() || BulkTinResponse::FormTitle(row.formId).isEmpty())
        return {};
    db::Database& database = QLDM->ABSCYearDataBase;
    // The form id and client id joined, e.g. "T00W" and "ABC1" give "T00WABC1".
    const QString name = row.formId + row.clientId;
    if (!database.Connected() || !database.TableExists(name))
        return {};
    // Returns the name as the database spells it, which goes into the SQL.
    return database.CheckTableName(name);
}

// The condition that picks a row's return out of its table, and its values:
// the id alone when the request carried no real TIN.
QString ReturnCondition(const ResponseRow& row, QVariantList& values)
{
    // Values follow the order of the placeholders in the condition.
    values = {row.bulkTinId};
    if (PlaceholderTin(row.tin))
        return S("\"BULKTINID\" = ?");
    values << row.tin;
    return S("\"BULKTINID\" = ? AND \"TIN\" = ?");
}

class LetterRun {
public:
    LetterRun(Viewer& viewer, const TfmW9Options& options)
        : viewer_(viewer), codes_(options.Codes()), bNotice_(options.BNotice()),
          client_(QLDM->Client), clientIndex_(client_.IndexName()),
          clientRow_(client_.IsEmpty() ? db::Bookmark{} : client_.GetBookmark()),
          hadClientRow_(!client_.IsEmpty())
    {
    }

    ~LetterRun()
    {
        // However the run ends, what was printed so far goes out; the client
        // list is left on the client it showed.
        try {
            // Each step has its own try, so a failure in ending the job still lets the client
            // table be restored, and no exception leaves the destructor.
            if (job_.Printing())
                job_.EndDoc();
        } catch (...) {
        }
        try {
            client_.SetIndexName(clientIndex_);
            if (hadClientRow_ && client_.BookmarkValid(clientRow_))
                client_.GotoBookmark(clientRow_);
        } catch (...) {
        }
    }

    void SelectedRecipient();
    void AllRows();

private:
    bool LocateClient(const ResponseRow& row);
    bool FindReturn(const ResponseRow& row);
    void Begin(const QString& title);
    void End();
    void PlayPages(const QStringList& ids);
    std::optional<QString> Fill(const QString& token) const;
    void StampDates(bool w9, bool b1);

    Viewer& viewer_;
    const QStringList codes_;
    const bool bNotice_;
    db::Table& client_;
    const QString clientIndex_;
    const db::Bookmark clientRow_;
    const bool hadClientRow_;

    TPrintCanvas job_;
    bool firstPage_ = true;
    QByteArray image_;
    // The row being printed and what was found of its return.
    std::optional<ResponseRow> row_;
    QString table_;
    QString account_;
    std::array<QString, 6> recipient_;
};

bool LetterRun::LocateClient(const ResponseRow& row)
{
    // FindKey searches the CLIENT index, so the index is switched first.
    if (client_.IndexName() != QLatin1String("CLIENT"))
        client_.SetIndexName(S("CLIENT"));
    if (!client_.FindKey({row.clientId}))
        return false;
    // Runs only once the client row is current, since the payer tokens come from there.
    QLDM->FilerAddress40(QLDMod::FilerAddress, true);
    return true;
}

bool LetterRun::FindReturn(const ResponseRow& row)
{
    // Row, recipient lines and account are reset first, so a failed lookup leaves nothing of the
    // previous row for Fill.
    row_ = row;
    recipient_ = {};
    account_.clear();
    table_ = ReturnsTableOf(row);
    if (table_.isEmpty())
        return false;
    // T00W tables have no Street2 in the column list, so that line stays empty for them.
    const bool w2g = row.formId == QLatin1String("T00W");
    // B1Date is not asked for: the 1099-H table has none, and the letters do not print it.
    const QString columns = w2g ? S("\"Name1\", \"Name2\", \"Street\", \"Street3\", \"City\", \"State\", \"Zip\", "
                                    "\"ZipExt\", \"Foreign\", \"ACCOUNT\", \"TIN\", \"BULKTINID\"")
                                : S("\"Name1\", \"Name2\", \"Street\", \"Street2\", \"Street3\", \"City\", \"State\", "
                                    "\"Zip\", \"ZipExt\", \"Foreign\", \"ACCOUNT\", \"TIN\", \"BULKTINID\"");
    QVariantList values;
    const QString condition = ReturnCondition(row, values);
    db::Query query(QLDM->ABSCYearDataBase);
    // A failing query makes the lookup fail, so AllRows skips the row and SelectedRecipient
    // reports it as not found.
    try {
        query.SetSQL(S("SELECT ") + columns + S(" FROM \"") + table_ + S("\" WHERE ") + condition);
        query.SetParams(values);
        query.Open();
    } catch (const std::exception&) {
        return false;
    }
    if (query.IsEmpty())
        return false;
    const auto text = [&query](const char* name) { return query.FieldByName(S(name)).AsString(); };
    const QString street2 = w2g ? QString() : text("Street2");
    // A foreign address uses Street3 as its last line instead of city, state and zip.
    const QString last = query.FieldByName(S("Foreign")).AsBoolean()
                             ? text("Street3")
                             : Vexa::CityStateZipWide(text("City"), text("State"), text("Zip"), text("ZipExt"));
    // Non-blank lines are packed to the front; five candidates fit the six slots, so the last slot
    // stays empty.
    std::size_t n = 0;
    for (const QString& line : {text("Name1"), text("Name2"), text("Street"), street2, last})
        if (!line.trimmed().isEmpty())
            recipient_[n++] = line.trimmed();
    account_ = text("ACCOUNT");
    return true;
}

void LetterRun::Begin(const QString& title)
{
    // Reset so the job's first page gets no NewPage before it.
    firstPage_ = true;
    // A job that cannot start ends the run by rtl::Abort.
    if (!job_.BeginDoc(title))
        rtl::Abort();
    if (viewer_.setPrinting)
        viewer_.setPrinting(true);
}

void LetterRun::End()
{
    // Nothing to end when no job is printing.
    if (!job_.Printing())
        return;
    try {
        job_.EndDoc();
    } catch (const std::runtime_error& e) {
        // An error from ending the job is shown through RaiseError.
        Vexa::RaiseError(QString::fromUtf8(e.what()));
    }
}

void LetterRun::PlayPages(const QStringList& ids)
{
    for (const QString& id : ids) {
        // Every page except the job's first starts on a new sheet, so a whole AllRows run is one
        // job with one letter page per sheet.
        if (!firstPage_)
            job_.NewPage();
        firstPage_ = false;
        QPainter& canvas = *job_.Canvas();
        // The target rectangle comes from the printer's resolution and physical offset and the
        // fixed left, top, width and height in inches.
        const QRectF target =
            FormLetter::ImageTarget(canvas, job_.PixelsPerInchX(), job_.PixelsPerInchY(), job_.PhysicalOffset(),
                                    kLeft, kTop, kWidth, kHeight, FormLetter::Rounding::Truncate);
        FormLetter::PlayImage(canvas, id, image_, target,
                              [this](const QString& token) -> std::optional<QString> { return Fill(token); });
    }
}

std::optional<QString> LetterRun::Fill(const QString& token) const
{
    const ResponseRow& row = *row_;
    const auto answer = [&token, &row, this]() -> QString {
        // Payer and recipient tokens are tried first; a token no rule knows is returned unchanged.
        if (std::optional<QString> payer = FormLetter::PayerToken(token))
            return *payer;
        if (std::optional<QString> recipient = FormLetter::RecipientToken(token, recipient_))
            return *recipient;
        if (token == QLatin1String("~REASON"))
            return PlaceholderTin(row.tin) ? S("BAD OR MISSING TAXPAYER ID (TIN)") : S("** ") + row.resultText.mid(3);
        if (token == QLatin1String("~REF"))
            return row.clientId + QLatin1Char('-') + row.formTitle + QLatin1Char('-') + QString::number(row.bulkTinId);
        if (token == QLatin1String("~TID"))
            return sys::Now().toString(S("MM/dd/yyyy HH:mm")) + QLatin1Char(' ') + viewer_.trackingDigits;
        if (token == QLatin1String("~PHONE"))
            return client_.FieldByName(S("TelephoneForQuestions")).AsString();
        if (token == QLatin1String("~FAX"))
            return client_.FieldByName(S("Fax")).AsString();
        if (token == QLatin1String("~ACCT"))
            return account_;
        if (token == QLatin1String("~DATE"))
            return Vexa::NextWorkday(30);
        if (token == QLatin1String("~TIN"))
            return Vexa::FormatTIN(row.tinType, row.tin, Main::SuppressDashes);
        return token;
    };
    // Every answer, the unchanged token included, is uppercased.
    return answer().toUpper();
}

void LetterRun::StampDates(bool w9, bool b1)
{
    QStringList sets;
    if (w9)
        sets << S("\"W9DATE\" = ?");
    if (b1)
        sets << S("\"B1DATE\" = ?");
    QVariantList values;
    const QString condition = ReturnCondition(*row_, values);
    const QString today = db::DateToSql(sys::Today());
    // The date goes before the condition's values once per column set; with both dates the values
    // become today, today, the id and, for a real TIN, the TIN.
    for (int i = 0; i < sets.size(); ++i)
        values.prepend(today);
    db::Query& query = QLDM->ABSWorkQuery;
    // The shared work query is closed first if it is open.
    if (query.Active())
        query.Close();
    QLDM->StartTransaction();
    try {
        query.SetSQL(S("UPDATE \"") + table_ + S("\" SET ") + sets.join(S(", ")) + S(" WHERE ") + condition);
        query.SetParams(values);
        query.ExecSQL();
        QLDM->CommitTransaction();
    } catch (...) {
        // On failure the transaction is rolled back, the entry window refreshed and the error
        // passed on; on success the window is refreshed too.
        QLDM->RollbackTransaction();
        if (viewer_.refreshEntryWindow)
            viewer_.refreshEntryWindow();
        throw;
    }
    if (viewer_.refreshEntryWindow)
        viewer_.refreshEntryWindow();
}

void LetterRun::SelectedRecipient()
{
    // Uses the response table's current row; a missing client or return ends the click through
    // RaiseError.
    const ResponseRow row(*viewer_.responses);
    if (!LocateClient(row))
        Vexa::RaiseError(S("Client ID \"") + row.clientId + S("\" not found"));
    if (!FindReturn(row))
        Vexa::RaiseError(S("Recipient \"") + row.recipient + S("\" not found\r\non Form ") + row.formTitle +
                         S(" for client \"") + row.clientId + QLatin1Char('"'));
    const bool w9s = row.W9Pages().size() > 1;
    // Each letter is its own print job with its own message on the main window.
    const auto printJob = [this](const QString& title, const QStringList& pages) {
        Begin(title);
        PlayPages(pages);
        End();
        if (viewer_.setPrinting)
            viewer_.setPrinting(false);
        ShowMainMessage(StringTable::Load(64494), title);
    };
    // The W-9 is printed whatever the result code and chosen codes are.
    printJob((w9s ? S("Form W-9S - ") : S("Form W-9 - ")) + row.recipient, row.W9Pages());
    const bool b1 = bNotice_ && row.CarriesBNotices();
    if (b1)
        printJob(S("First B-Notice - ") + row.recipient, {S("B11"), S("B12")});
    // W9DATE is always stamped; B1DATE only when the B-notice was printed.
    StampDates(true, b1);
}

void LetterRun::AllRows()
{
    db::Table& responses = *viewer_.responses;
    // One job for the whole table, titled with the letters and the file name.
    const QString what = bNotice_ ? S("Form W9 and First B-Notice") : S("Form W9");
    const QString fileName = viewer_.chosenFileName;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    Begin(what + S(" - ") + fileName);
    responses.First();
    ShowMainMessage(S("Printing ") + what, fileName);
    int letters = 0;
    while (!responses.Eof()) {
        // Lets the window repaint and take an abort request between rows.
        QCoreApplication::processEvents();
        if (viewer_.abortRequested && viewer_.abortRequested()) {
            ShowMainMessage(fileName, S("Job aborted"));
            End();
            rtl::Abort();
        }
        const ResponseRow row(responses);
        bool w9 = false;
        // A W-9 goes to rows with a placeholder TIN or a result code the user chose, and only when
        // both client and return are found.
        if ((PlaceholderTin(row.tin) || codes_.contains(row.code)) && LocateClient(row) && FindReturn(row)) {
            PlayPages(row.W9Pages());
            w9 = true;
            ++letters;
        }
        bool b1 = false;
        // The client and return are looked up again for the B-notice, which needs result code "3"
        // and a form type that carries B-notices.
        if (bNotice_ && row.code == QLatin1String("3") && row.CarriesBNotices() && LocateClient(row) &&
            FindReturn(row)) {
            PlayPages({S("B11"), S("B12")});
            b1 = true;
            // Each letter counts, so a row with both letters adds two.
            ++letters;
        }
        // One stamp per row covers both letters.
        if (w9 || b1)
            StampDates(w9, b1);
        responses.Next();
    }
    // A job without a letter would put out one blank page.
    if (letters == 0)
        job_.Abort();
    End();
    ShowMainMessage(fileName, letters == 0 ? S("Nothing to print?")
                                           : S("Total forms printed = ") + QString::number(letters));
}

}  // namespace

void PrintW9(Viewer& viewer)
{
    // Clears the main window's message first.
    ShowMainMessage(QString(), QString());
    db::Table& responses = *viewer.responses;
    if (responses.IsEmpty())
        return;
    // The current row is saved and restored by the guard below, since both runs move through the
    // table.
    const db::Bookmark current = responses.GetBookmark();
    if (viewer.setPrinting)
        viewer.setPrinting(false);
    const auto restore = qScopeGuard([&] {
        if (viewer.setPrinting)
            viewer.setPrinting(false);
        if (responses.BookmarkValid(current))
            responses.GotoBookmark(current);
    });

    TfmW9Options options(viewer.window);
    options.SetRecipient(responses.FieldByName(S("RECIPIENT")).AsString());
    // Result code and TIN joined, given to the options dialog.
    options.SetResponse(responses.FieldByName(S("RESULTCODE")).AsString() +
                        responses.FieldByName(S("TIN")).AsString());
    ui::Beep();
    // Cancelling, or accepting with nothing chosen, prints nothing.
    if (ui::RunModal(&options) != QDialog::Accepted || options.NothingChosen())
        return;
    QCoreApplication::processEvents();
    if (!FormLetter::ChoosePrinter(FormLetter::PrinterOfType(true), viewer.window))
        return;
    // Declared after the guard, so the run's destructor ends the job and restores the client table
    // before the guard resets printing and goes back to the row.
    LetterRun run(viewer, options);
    if (options.SelectedOnly())
        run.SelectedRecipient();
    else
        run.AllRows();
}

void PrintResultsReport(Viewer& viewer, bool matchesSuppressed)
{
    ShowMainMessage(QString(), QString());
    // Does nothing while rptBulkTinResults is set.
    if (rptBulkTinResults)
        return;
    Vexa::TPrinterInfo printer;
    Vexa::GetPrinterInfo(Vexa::AvailablePrinter(FormLetter::PrinterOfType(false)), printer);
    db::Table& responses = *viewer.responses;
    const bool hasRow = !responses.IsEmpty();
    // A bookmark is taken only when the table has a row, and restored after the preview.
    const db::Bookmark current = hasRow ? responses.GetBookmark() : db::Bookmark{};
    const auto restore = qScopeGuard([&] {
        if (hasRow && responses.BookmarkValid(current))
            responses.GotoBookmark(current);
    });
    TrptBulkTinResults report(responses, viewer.chosenFileName);
    report.SetSuppressed(matchesSuppressed);
    report.Preview();
}

}  // namespace BulkTinLetters
