/*
 * Reads a TIN matching response file, checks it line by line, and loads the accepted lines into a
 * table in the memory database for viewing. OpenResponseFile gets the bytes through ReadBytes,
 * either from a plain file or from one archive member. ForEachLine then cuts them into lines, and
 * each line passes CheckBytes and then CheckLine before it is kept. The first bad line throws
 * ResponseError, so no partial file is returned. A caller then takes a name from NewTableName,
 * builds the table with CreateResponseTable and loads the kept lines with FillTable, which reads
 * each one through SplitLine. Both the checks and the split see a line only through TrimmedLine,
 * so they agree on where fields start.
 */
#include "shell/BulkTinResponse.h"

#include "foundation/Vexa.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/Table.h"
#include "platform/rtl/Cp1252.h"
#include "platform/sys/Services.h"
#include "platform/zip/ZipReader.h"
#include "foundation/FormTypes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <optional>

namespace BulkTinResponse {

namespace {

// The string widths match the cuts SplitLine makes: recipient 40, client id 8 and form id 4, with
// TIN type 1 and TIN 9 taken by position. COUNTER is never set by FillTable and numbers the rows
// itself.
constexpr std::array<db::FieldDef, 8> kFields{{
    {"COUNTER", db::FieldType::AutoInc},
    {"TINTYPE", db::FieldType::String, 1},
    {"TIN", db::FieldType::String, 9},
    {"RECIPIENT", db::FieldType::String, 40},
    {"CLIENTID", db::FieldType::String, 8},
    {"FORMID", db::FieldType::String, 4},
    {"BULKTINID", db::FieldType::Integer},
    {"RESULTCODE", db::FieldType::String, 1},
}};

// IX_TIN is the order CreateResponseTable opens the table in, so rows come back by TIN and then
// result code.
constexpr std::array<db::IndexDef, 5> kIndexes{{
    {"IX_PRIMARY", "COUNTER", db::ixPrimary | db::ixUnique},
    {"IX_CLIENTID", "CLIENTID;FORMID;RECIPIENT", db::ixCaseInsensitive},
    {"IX_RECIPIENT", "RECIPIENT;TIN;RESULTCODE", db::ixCaseInsensitive},
    {"IX_RESULTCODE", "RESULTCODE;RECIPIENT", db::ixCaseInsensitive},
    {"IX_TIN", "TIN;RESULTCODE", db::ixCaseInsensitive},
}};

// Position equals the code digit, so ResultText can index by code minus '0'. The nine entries must
// stay in step with the '0'..'8' range checked here and in CheckLine.
constexpr std::array<const char*, 9> kResultTexts = {
    "0: Matches IRS records",
    "1: Missing or invalid TIN",
    "2: TIN has not been issued",
    "3: TIN does not match IRS records",
    "4: Invalid TIN matching request",
    "5: Duplicate TIN matching request",
    "6: TIN Matches IRS SSN records",
    "7: TIN Matches IRS EIN records",
    "8: Matches IRS SSN and EIN records",
};

}  // namespace

QString ResultText(const QString& code)
{
    // Only a single character from '0' to '8' is accepted, so "", "9" and "10" all give an empty
    // text.
    if (code.size() != 1 || code[0] < QLatin1Char('0') || code[0] > QLatin1Char('8'))
        return {};
    // Once the check has passed, subtracting '0' gives an index from 0 to 8; for example, "3"
    // gives index 3.
    return QString::fromLatin1(kResultTexts[size_t(code[0].unicode() - '0')]);
}

QString TypeOfTIN(const QString& tinType)
{
    // Matching is exact, so " 1" or "01" falls through to the empty result.
    if (tinType == QLatin1String("1"))
        return QStringLiteral("EIN");
    if (tinType == QLatin1String("2"))
        return QStringLiteral("SSN");
    if (tinType == QLatin1String("3"))
        return QStringLiteral("N/A");
    return {};
}

QString FormTitle(const QString& formId)
{
    if (formId.isEmpty())
        return {};
    // The first row whose TablePrefix equals formId wins, and the comparison is case-sensitive.
    for (const TFormTypeInfo& row : Main::FormTypes)
        if (formId == QLatin1String(row.TablePrefix))
            return QString::fromLatin1(row.Title);
    return {};
}

QString NewTableName()
{
    QString name;
    // Width 8 with a '0' fill pads short numbers; for example, 42 gives "00000042B". The name is
    // only checked against existing tables and becomes taken once CreateResponseTable creates it.
    do
        name = QStringLiteral("%1B").arg(sys::RandomInt(0, 99999999), 8, 10, QLatin1Char('0'));
    while (db::Database::Memory().TableExists(name));
    return name;
}

std::unique_ptr<db::Table> CreateResponseTable(const QString& tableName)
{
    // The table is always created in the memory database, whatever database the name came from.
    auto table = std::make_unique<db::Table>(db::Database::Memory(), tableName);
    table->CreateTable(db::MakeTableDef(tableName.toStdString(), kFields, kIndexes));
    // These three fields are not stored. OnCalcFields fills them for each record from the stored
    // FORMID, TINTYPE and RESULTCODE.
    table->AddCalcField(QStringLiteral("FormDesc"), db::FieldType::String, 10);
    table->AddCalcField(QStringLiteral("TypeOfTIN"), db::FieldType::String, 5);
    table->AddCalcField(QStringLiteral("Description"), db::FieldType::String, 40);
    // The lambda works on the table it is handed rather than capturing the pointer, so it stays
    // valid after ownership moves to the caller.
    table->OnCalcFields = [](db::Table& t) {
        t.FieldByName(QStringLiteral("FormDesc")).SetValue(FormTitle(t.FieldByName(QStringLiteral("FORMID")).AsString()));
        t.FieldByName(QStringLiteral("TypeOfTIN")).SetValue(TypeOfTIN(t.FieldByName(QStringLiteral("TINTYPE")).AsString()));
        t.FieldByName(QStringLiteral("Description"))
            .SetValue(ResultText(t.FieldByName(QStringLiteral("RESULTCODE")).AsString()));
    };
    table->SetIndexName(QStringLiteral("IX_TIN"));
    // The expression keeps rows whose result code is not 0.
    table->SetFilter(QStringLiteral("RESULTCODE<>0"));
    // Open comes after the definition, calculated fields and handler are in place, so every record
    // read is calculated.
    table->Open();
    return table;
}

QString TrimmedLine(const QString& text)
{
    QString line = Vexa::TrimText(text);
    // Only one final ';' is dropped; for example, "a;;" becomes "a;".
    if (line.endsWith(QLatin1Char(';')))
        line.chop(1);
    return line;
}

Line SplitLine(const QString& text)
{
    QString rest = TrimmedLine(text);
    Line line;
    // The layout is a one-character type, ';', a nine-character TIN, ';', recipient, ';', account,
    // ';', code. Because the final ';' was trimmed, whatever is left after the account is the
    // code.
    line.tinType = rest.left(1);
    // Two characters are removed: the TIN type and its separator.
    rest.remove(0, 2);
    line.tin = rest.left(9);
    // Ten characters are removed: nine for the TIN and one for its separator.
    rest.remove(0, 10);
    auto takeField = [&rest] {
        // Without a further ';', the field takes all that remains and leaves rest empty.
        const qsizetype end = rest.indexOf(QLatin1Char(';'));
        const QString field = end < 0 ? rest : rest.left(end);
        rest.remove(0, end < 0 ? rest.size() : end + 1);
        return field;
    };
    line.recipient = takeField().toUpper().left(40);
    const QString account = takeField().toUpper();
    line.resultCode = rest;
    // The account is seven digits of bulk id, a four-character form id, then the client id. For
    // example, "00000421099ABC12345" gives 42, "1099" and "ABC12345". Twelve characters require at
    // least one character of client id; a shorter account leaves all three at their defaults.
    if (account.size() >= 12) {
        bool ok = false;
        const int id = account.left(7).toInt(&ok);
        // A non-numeric prefix gives a bulk id of 0.
        line.bulkTinId = ok ? id : 0;
        line.formId = account.mid(7, 4);
        line.clientId = account.mid(11).left(8);
    }
    return line;
}

void FillTable(db::Table& table, const QStringList& lines, const std::function<bool()>& step)
{
    // A file may hold 100,000 lines: they go in as one run of appends.
    db::Database& database = table.GetDatabase();
    // An open transaction is joined rather than nested, and only a transaction started here is
    // committed or rolled back here.
    const bool ownTransaction = !database.InTransaction();
    if (ownTransaction)
        database.StartTransaction();
    try {
        db::Table::BulkAppender rows(table);
        // The field objects are looked up once, outside the loop, because a file may hold many
        // lines.
        db::Field& tinType = table.FieldByName(QStringLiteral("TINTYPE"));
        db::Field& tin = table.FieldByName(QStringLiteral("TIN"));
        db::Field& recipient = table.FieldByName(QStringLiteral("RECIPIENT"));
        db::Field& clientId = table.FieldByName(QStringLiteral("CLIENTID"));
        db::Field& formId = table.FieldByName(QStringLiteral("FORMID"));
        db::Field& bulkTinId = table.FieldByName(QStringLiteral("BULKTINID"));
        db::Field& resultCode = table.FieldByName(QStringLiteral("RESULTCODE"));
        for (const QString& text : lines) {
            // A false answer from step calls the abort before the line is split or appended.
            if (step && !step())
                rtl::Abort();
            const Line line = SplitLine(text);
            // Append starts a row, the setters fill it and Post stores it. COUNTER is left to the
            // auto-increment.
            rows.Append();
            tinType.SetAsString(line.tinType);
            tin.SetAsString(line.tin);
            recipient.SetAsString(line.recipient);
            clientId.SetAsString(line.clientId);
            formId.SetAsString(line.formId);
            bulkTinId.SetAsInteger(line.bulkTinId);
            resultCode.SetAsString(line.resultCode);
            rows.Post();
        }
        // The appender is finished before the commit, so every posted row is part of it.
        rows.Finish();
        if (ownTransaction)
            database.Commit();
    } catch (...) {
        if (ownTransaction)
            database.Rollback();
        throw;
    }
    // The table moves to the first row only after a successful load, so it lands on the lowest TIN
    // in IX_TIN order.
    table.First();
}

// ---- reading and checking ------------------------------------------------------------------

namespace {

// Hands each line of 8-bit text to line, with the offset of the byte after
// it: CR LF, a lone CR or a lone LF ends a line, and a line end at the very
// end adds no empty line. False from line stops the walk.
template <typename Line>
void ForEachLine(const QByteArray& bytes, Line&& line)
{
    // Walking the bytes "a\r\nb\rc\n" hands over "a" with next 3, "b" with next 5 and "c" with
    // next 7, and then stops.
    const qsizetype size = bytes.size();
    const char* text = bytes.constData();
    qsizetype start = 0;
    while (start < size) {
        qsizetype end = start;
        while (end < size && text[end] != '\r' && text[end] != '\n')
            ++end;
        qsizetype next = end;
        if (next < size)
            next += text[next] == '\r' && next + 1 < size && text[next + 1] == '\n' ? 2 : 1;
        if (!line(QByteArrayView(text + start, end - start), next))
            return;
        start = next;
    }
}

}  // namespace

QStringList SplitLines(const QByteArray& bytes)
{
    QStringList lines;
    // The end offset is not needed here. Each line is decoded from code page 1252 on its own.
    ForEachLine(bytes, [&lines](QByteArrayView line, qsizetype) {
        lines << cp1252::Decode(line);
        return true;
    });
    return lines;
}

QString CheckLine(const QString& text, int recordNumber, bool& tinType3)
{
    const QString line = TrimmedLine(text);
    // The count is taken after TrimmedLine, so a good line has exactly four separators: type, TIN,
    // name, account, code.
    const qsizetype delimiters = line.count(QLatin1Char(';'));
    QString details;
    bool bad = false;
    // The checks run as a chain, and only the first failure among code, type and TIN length is
    // reported. The delimiter count is reported in addition.
    if (line.size() >= 3) {
        const QString code = line.right(2);
        // The last two characters must be ';' followed by a digit from 0 to 8; for example,
        // "...;7" passes and "...;9" fails.
        if (code[0] != QLatin1Char(';') || code[1] < QLatin1Char('0') || code[1] > QLatin1Char('8')) {
            details += QStringLiteral("(INVALID RESPONSE CODE ") + code + QStringLiteral(") ");
            bad = true;
        } else {
            const QString type = line.left(2);
            if (type != QLatin1String("1;") && type != QLatin1String("2;") && type != QLatin1String("3;")) {
                details += QStringLiteral("(INVALID TIN TYPE ") + type + QStringLiteral(") ");
                bad = true;
            } else {
                // The TIN is read by position: one of another length would
                // take the separator or part of the name with it.
                const QString tin = line.section(QLatin1Char(';'), 1, 1);
                if (tin.size() != 9) {
                    details += QStringLiteral("(INVALID TIN ") + tin + QStringLiteral(") ");
                    bad = true;
                } else if (type == QLatin1String("3;")) {
                    // The flag is only ever set, never cleared, so the caller must pass it in as
                    // false.
                    tinType3 = true;
                }
            }
        }
    } else {
        // A line under three characters has no detail of its own. It cannot hold four ';', so the
        // delimiter message always follows it.
        bad = true;
    }
    if (!bad && delimiters == 4)
        return {};
    if (delimiters != 4)
        details += QStringLiteral("(BAD DELIMITER COUNT = ") + QString::number(delimiters) + QLatin1Char(')');
    return details + QStringLiteral(" (RECORD ") + QString::number(recordNumber) + QLatin1Char(')');
}

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Tab, CR, LF and NUL all fall in this category.
bool IsControl(QChar c) { return c.category() == QChar::Other_Control; }

// What a line holds before it is read as fields: no NUL, a sane length, and
// no control character once its ends are trimmed (the trim takes those at
// either end; one inside would land in a field).
QString CheckBytes(const QString& line, int recordNumber)
{
    // NUL is tested first so that it gets its own message instead of the general control-character
    // one. Only the first problem found is reported.
    QString details;
    if (line.contains(QChar(0)))
        details = QStringLiteral("(NUL CHARACTER)");
    else if (const QString trimmed = TrimmedLine(line); std::any_of(trimmed.cbegin(), trimmed.cend(), IsControl))
        details = QStringLiteral("(CONTROL CHARACTER)");
    else if (line.size() > kMaxLineLength)
        details = QStringLiteral("(LINE TOO LONG = ") + QString::number(line.size()) + QLatin1Char(')');
    else
        return {};
    return details + QStringLiteral(" (RECORD ") + QString::number(recordNumber) + QLatin1Char(')');
}

QByteArray ReadBytes(const ResponseFile& file, const QString& zipPassword, const Reading& reading)
{
    // The lambda returns the error rather than throwing it, so each failure point below throws the
    // same message.
    const auto failedToOpen = [&file] {
        QString text = QStringLiteral("Failed to open: ") + kCrLf + file.fileRead + kCrLf + kCrLf +
                       QStringLiteral("From source: ") + kCrLf + file.chosenFile;
        if (file.fromZip)
            text += kCrLf + kCrLf + QStringLiteral("A version or licensing conflict has occurred");
        return ResponseError(text);
    };
    if (file.fromZip) {
        const zipfile::ZipReader archive(file.chosenFile);
        // An archive whose names lead out of its folder was not made by the
        // agency; none of it is read.
        for (const QString& name : archive.Names())
            if (zipfile::EscapingName(name))
                throw failedToOpen();
        // The member is the file name of fileRead, which is the archive's base name with ".TXT".
        // It is read with the password and capped at kMaxFileSize; an empty optional means it
        // could not be read.
        std::optional<QByteArray> bytes = archive.Read(QFileInfo(file.fileRead).fileName(), zipPassword, kMaxFileSize);
        if (!bytes)
            throw failedToOpen();
        return *std::move(bytes);
    }
    QFile in(file.chosenFile);
    if (!in.open(QIODevice::ReadOnly))
        throw failedToOpen();
    // The size check here refuses an oversized file before any byte of it is read.
    if (in.size() > kMaxFileSize)
        throw ResponseError(QLatin1Char('\'') + file.chosenFile + QStringLiteral("' is too large to be a response file"));
    QByteArray bytes;
    if (!reading.readAll)
        bytes = in.read(kMaxFileSize + 1);
    else if (!reading.readAll(in, bytes))
        rtl::Abort();
    if (in.error() != QFileDevice::NoError)
        throw failedToOpen();
    // The size is checked again because readAll may read past the limit.
    if (bytes.size() > kMaxFileSize)
        throw ResponseError(QLatin1Char('\'') + file.chosenFile + QStringLiteral("' is too large to be a response file"));
    return bytes;
}

}  // namespace

ResponseFile OpenResponseFile(const QString& chosenFile, const QString& zipPassword, const Reading& reading)
{
    ResponseFile file;
    file.chosenFile = chosenFile;
    const QFileInfo chosen(chosenFile);
    // The suffix is upper-cased, so "resp.zip" counts as an archive.
    file.fromZip = QStringLiteral(".") + chosen.suffix().toUpper() == QLatin1String(".ZIP");
    // For an archive the member is named beside it; for example, "d/RESP.zip" gives "d/RESP.TXT".
    // completeBaseName keeps any earlier dots, so "a.b.zip" gives "a.b.TXT".
    file.fileRead = file.fromZip ? QDir(chosen.path()).filePath(chosen.completeBaseName() + QStringLiteral(".TXT"))
                                 : chosenFile;

    // Each line is checked as it is read: the first bad one stops the file.
    const QByteArray bytes = ReadBytes(file, zipPassword, reading);
    int tinType3Lines = 0;
    ForEachLine(bytes, [&](QByteArrayView bytesOfLine, qsizetype next) {
        const QString line = cp1252::Decode(bytesOfLine);
        // Every earlier line was accepted, so the count so far plus one is this line's record
        // number.
        const int record = int(file.lines.size() + 1);
        bool tinType3 = false;
        // CheckBytes runs first, so CheckLine never sees NUL or inner control characters.
        QString details = CheckBytes(line, record);
        if (details.isEmpty())
            details = CheckLine(line, record, tinType3);
        if (!details.isEmpty())
            throw ResponseError(QStringLiteral("Unable to process results from") + kCrLf + kCrLf +
                                QStringLiteral("File specification: ") + chosen.fileName() + kCrLf +
                                QStringLiteral("in folder: ") + QDir::toNativeSeparators(chosen.absolutePath()) +
                                kCrLf + kCrLf + details);
        if (tinType3)
            ++tinType3Lines;
        file.lines << line;
        // The progress callback gets the lines kept so far, the offset just past this line and the
        // total byte count. A false answer calls the abort.
        if (reading.line && !reading.line(file.lines.size(), next, bytes.size()))
            rtl::Abort();
        return true;
    });
    // Only a file with zero bytes gets here. Even a lone line end yields an empty line, which
    // CheckLine refuses.
    if (file.lines.isEmpty())
        throw ResponseError(QLatin1Char('\'') + chosenFile + QStringLiteral("' is empty"));
    // The lines are known to be non-empty here, so missingTin means every line had TIN type 3.
    file.missingTin = tinType3Lines == file.lines.size();
    return file;
}

QString TrackingDigits(const QString& fileRead)
{
    // Only the file name is used, so dots in folder names don't count.
    const QString name = QFileInfo(fileRead).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    QString digits;
    // Every digit after the first '.' is collected and anything else is skipped; for example,
    // "RESP.12X45" gives "1245". A name without a dot gives an empty string.
    if (dot >= 0)
        for (QChar c : name.mid(dot + 1))
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                digits += c;
    return digits;
}

QString ExportFileName(const QString& fileRead)
{
    const QFileInfo info(fileRead);
    // The last extension is replaced and earlier dots are kept; for example, "d/RESP.TXT" gives
    // "d/RESP.CSV".
    return QDir(info.path()).filePath(info.completeBaseName() + QStringLiteral(".CSV"));
}

}  // namespace BulkTinResponse
