// samplefiles: writes the sample import files the Help menu shows, one for
// each registered form with a text import, into the folder given.
//
//   samplefiles <output folder>
//
// Each file is named after its form ("1099-MISC.TXT") and holds a few
// returns in the columns that form's import reads, made from the form's own
// column list, so a sample cannot drift from what the import expects: the
// recipient, then the boxes, then the Id of the client the line belongs to.
// A column takes the value named for its field below, or one made from its
// kind; a text column nothing names stays empty. The files are Windows-1252
// text with CR LF line ends, as the import reads them, and are written only
// when they change.
#include "forms/Families.h"
#include "framework/entry/EntryForm.h"
#include "framework/entry/EntryWindowRegistry.h"
#include "framework/importexport/TextImport.h"
#include "platform/rtl/TextEncoding.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QStringList>
#include <cstdio>
#include <map>

namespace {

constexpr int kReturns = 3;

// The client the sample lines name. The import offers to keep only the lines
// of the client on line; with none of this Id, it takes them all.
const char* const kSampleClient = "SAMPLE";

// Values of the fields that the samples fill, one for each return. Text
// fields not named here stay empty; so do the indicators, but for those
// named here.
const std::map<QString, QStringList>& Named()
{
    static const std::map<QString, QStringList> values = {
        // the recipient
        {"Name1", {"JOHN Q PUBLIC", "MARIA L GONZALEZ", "RIVERSIDE SUPPLY LLC"}},
        {"Name2", {"", "", "ATTN ACCOUNTS PAYABLE"}},
        {"FirstName", {"JOHN", "MARIA", "DAVID"}},
        {"MiddleInitial", {"Q", "L", ""}},
        {"LastName", {"PUBLIC", "GONZALEZ", "O'NEILL"}},
        {"Suffix", {"", "", "JR"}},
        {"Street", {"123 MAIN STREET", "4567 OAK AVENUE", "890 RIVER ROAD"}},
        {"Street2", {"", "APT 12B", ""}},
        {"City", {"SPRINGFIELD", "AUSTIN", "ALBANY"}},
        {"State", {"IL", "TX", "NY"}},
        {"Zip", {"62701-1234", "78701", "12207-2201"}},
        {"ZipExt", {"1234", "", "2201"}},
        {"TINType", {"SSN", "SSN", "EIN"}},
        {"TIN", {"400112233", "400445566", "360001122"}},
        {"Account", {"A-1001", "A-1002", "A-1003"}},
        {"Control", {"E1001", "E1002", "E1003"}},
        {"Email", {"", "maria.gonzalez@example.com", ""}},
        // codes the forms' imports require
        {"DistCode", {"1", "2", "3"}},          // 1099-R and 1099-Q
        {"DistributionCode", {"1", "1", "2"}},  // 1099-SA
        {"Box3Type", {"1", "3", "5"}},          // W-2G: the type of wager
        // the W-2c: the year the W-2 it corrects was for, the employee's number
        {"Year", {"2013", "2013", "2012"}},
        {"SSN", {"400112233", "400445566", "400778899"}},
        // the W-2's box 12 codes, and the states and localities its wages go with
        {"B12Code1", {"D", "D", "D"}},
        {"B12Code2", {"DD", "DD", "DD"}},
        {"B12Code3", {"C", "C", "C"}},
        {"B12Code4", {"W", "W", "W"}},
        {"State2", {"WI", "OK", "NJ"}},
        {"Local1", {"CHICAGO", "AUSTIN", "ALBANY"}},
        {"Local2", {"PEORIA", "DALLAS", "TROY"}},
        // state columns of the boxes
        {"State1", {"IL", "TX", "NY"}},
        {"PayerState1", {"IL", "TX", "NY"}},
    };
    return values;
}

// An amount of a money column: the column's place and the return's number
// make it, a withholding a tenth of an income. A return reports some of its
// boxes, not all: the others are 0.00. An amount that a code or a state in
// the column before it names is always reported.
QString Amount(const QString& field, int column, int n, bool named)
{
    if (!named && (column + n) % 3 != 0)
        return QStringLiteral("0.00");
    const qint64 cents = (qint64(column % 7 + 1) * 1250 + n * 375) * 100 + (column * 37 + n * 11) % 100;
    const bool withheld = field.contains(QLatin1String("Federal")) || field.contains(QLatin1String("Tax"));
    const qint64 value = withheld ? cents / 10 : cents;
    return QStringLiteral("%1.%2").arg(value / 100).arg(value % 100, 2, 10, QLatin1Char('0'));
}

QString Value(const entry::TextImportColumn& column, int at, int n, bool afterNamed)
{
    const QString field = QString::fromLatin1(column.field);
    const auto named = Named().find(field);
    if (named != Named().end()) {
        // A form that reads the ZIP code's extension apart takes five digits here.
        if (column.kind == entry::ImportKind::Text && field == QLatin1String("Zip"))
            return named->second.value(n).left(5);
        return named->second.value(n);
    }
    switch (column.kind) {
    case entry::ImportKind::Money:
        return Amount(field, at, n, afterNamed);
    case entry::ImportKind::Date:
        return QStringLiteral("%1/%2/2014").arg(3 + 2 * n, 2, 10, QLatin1Char('0')).arg(10 + n);
    case entry::ImportKind::Integer:
    case entry::ImportKind::WholeOrNone:
        return QString::number(n + 1);
    case entry::ImportKind::Number:
        return QString::number(100 * (n + 1));
    default:
        return {};
    }
}

// One return's line: a column holding a comma is quoted, as the import's
// comma text rule reads it.
QByteArray Line(const entry::TextImportDesc& desc, int n)
{
    const auto& recipient = TextImport::RecipientOf(desc);
    QStringList values;
    QSet<QString> seen;
    bool afterNamed = false;
    for (int c = 0; c < desc.columns; ++c) {
        const entry::TextImportColumn* column = nullptr;
        if (c < int(recipient.size()))
            column = &recipient[size_t(c)];
        else if (c >= desc.firstBoxColumn && c - desc.firstBoxColumn < int(desc.boxes.size()))
            column = &desc.boxes[size_t(c - desc.firstBoxColumn)];
        QString value;
        if (desc.clientIdColumn && c == desc.columns - 1)
            value = QString::fromLatin1(kSampleClient);
        // A field read twice (the W-2's full name beside its parts) is given once.
        else if (column && !seen.contains(QLatin1String(column->field)))
            value = Value(*column, c, n, afterNamed);
        afterNamed = c >= desc.firstBoxColumn && column && column->kind == entry::ImportKind::Text && !value.isEmpty() &&
                     Named().count(QString::fromLatin1(column->field));
        if (column)
            seen.insert(QLatin1String(column->field));
        if (value.contains(QLatin1Char(',')))
            value = QLatin1Char('"') + value + QLatin1Char('"');
        values << value;
    }
    return textencoding::Encode(values.join(QLatin1Char(',')), textencoding::Encoding::Windows1252) + "\r\n";
}

bool WriteIfChanged(const QString& path, const QByteArray& bytes)
{
    QFile old(path);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == bytes)
        return true;
    old.close();
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    std::fprintf(stderr, "samplefiles: %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: samplefiles <output folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "samplefiles: cannot make %s\n", argv[1]);
        return 1;
    }
    Families::RegisterWindows();
    for (const entry::FormDesc* desc : EntryWindowRegistry::Instance().Descriptions()) {
        if (!desc->textImport)
            continue;
        QByteArray bytes;
        for (int n = 0; n < kReturns; ++n)
            bytes += Line(*desc->textImport, n);
        if (!WriteIfChanged(folder + QLatin1Char('/') + desc->formName + QStringLiteral(".TXT"), bytes))
            return 1;
    }
    return 0;
}
