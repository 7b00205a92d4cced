/*
 * Supplies what the service-order commands need: mailbox addresses from the settings with built-in
 * fallbacks, the template mail bodies, per-service descriptors, the print-and-mail file filter,
 * archive and collection file names, the merging of print-and-mail files into one collection,
 * order-page URLs, and the web-mail defaults stored in the settings. The functions share no state
 * beyond the settings store. Several tables are indexed by an enum value cast to int, so their
 * order must follow the enum's order. Read and zip failures are reported through Vexa::RaiseError.
 */
#include "shell/ServiceOrders.h"

#include "efile/EfileFolders.h"
#include "foundation/QLDMod.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "platform/settings/Registry.h"
#include "platform/zip/ZipWriter.h"
#include "foundation/MainSettings.h"
#include "foundation/WebPages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ServiceOrders {

namespace {

// Pairs a settings value name with the address used when the stored one is unusable.
struct MailboxSetting {
    const char* name;
    const char* defaultAddress;
};

// In the order of Mailbox.
const MailboxSetting kMailboxes[] = {
    {"Efile", "efile@quillant.example"},
    {"TinMatching", "tinmatching@quillant.example"},
    {"PrintMail", "printmail@quillant.example"},
    {"Support", "support@quillant.example"},
};

// Used as the value name for each year's order numbers and as the support subject's prefix.
QString YearTag() { return QString::fromLatin1(Main::kYearTag); }

// A print-and-mail file's lines as the program's string lists read them:
// CR LF, LF or CR ends a line, and a last line needs no end.
QList<QByteArray> SplitLines(const QByteArray& text)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    // For example "a\r\nb\nc" gives "a", "b", "c"; "a\r\n" gives only "a", while "a\n\n" gives "a"
    // and an empty line.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.append(text.mid(start, i - start));
        // Consumes the LF of a CR LF pair so the pair ends one line; without this the LF would add
        // an empty line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Keeps a final line that has no line end.
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

QByteArray ReadWhole(const QString& path)
{
    QFile file(path);
    // The error text names the path and the file's own error message.
    if (!file.open(QIODevice::ReadOnly))
        Vexa::RaiseError(QStringLiteral("Unable to read ") + path + QStringLiteral("\r\n\r\n") + file.errorString());
    return file.readAll();
}

}  // namespace

QString DefaultMailAddress(Mailbox mailbox)
{
    // Indexes kMailboxes by the enum value, so the table's order must match Mailbox.
    return QString::fromLatin1(kMailboxes[int(mailbox)].defaultAddress);
}

QString MailAddress(Mailbox mailbox)
{
    const QString value = settings::AppKey()
                              .ReadString(QString::fromLatin1(kMailSection),
                                          QString::fromLatin1(kMailboxes[int(mailbox)].name))
                              .trimmed();
    // A stored value that is empty or not a valid address, even after trimming, falls back to the
    // default.
    return Vexa::IsValidEmail(value) ? value : DefaultMailAddress(mailbox);
}

QStringList MailBody(Mailbox mailbox)
{
    const QString receipt = QStringLiteral("You should receive a return receipt for this email shortly.");
    const QString address = MailAddress(mailbox);
    // The order bodies leave blank lines after the prompts for the user to fill in and end with
    // the mailbox's current address; the support body starts with two blank lines for the problem
    // and ends with the FAQ link.
    switch (mailbox) {
    case Mailbox::Efile:
        return {QStringLiteral("Enter your EFILE order number below,"), QString(),
                QStringLiteral("ORDER NUMBER (Required): "), QString(), receipt, QString(),
                QStringLiteral("VEXA Quillant"), QStringLiteral("EFILE Service"), address};
    case Mailbox::TinMatching:
        return {QStringLiteral("Enter your TIN MATCHING order number below,"), QString(),
                QStringLiteral("ORDER NUMBER (Required): "), QString(), receipt, QString(),
                QStringLiteral("VEXA Quillant"), QStringLiteral("TIN Matching Service"), address};
    case Mailbox::PrintMail:
        return {QStringLiteral("Enter your PRINT AND MAIL order number below,"), QString(),
                QStringLiteral("ORDER NUMBER (Required): "), QString(),
                QStringLiteral("Enter a fax number where CONTROL TOTALS can be faxed:"), QString(),
                QStringLiteral("FAX NUMBER (Required): "), QString(),
                QStringLiteral("If you ordered a 1 or 2 page letter insert, attach it to this email in Word format."),
                QString(), receipt, QString(), QStringLiteral("VEXA Quillant"),
                QStringLiteral("Print and Mail Service"), address};
    case Mailbox::Support:
        return {QString(),
                QString(),
                QStringLiteral("Describe above the problem you are experiencing."),
                QStringLiteral("Be sure to include your name and telephone number in this correspondence."),
                QString(),
                QStringLiteral("Have you tried our FAQ website?"),
                QString(),
                WebPages::FaqPage(QString()).toString(QUrl::FullyEncoded),
                QString(),
                QStringLiteral("Quillant Technical Support")};
    }
    // Reached only for a value outside the enum.
    return {};
}

QString SupportSubject() { return YearTag() + QStringLiteral(" Technical Support"); }

const ServiceInfo& Info(Service service)
{
    static const ServiceInfo kServices[] = {
        {"muMainModuleIRSEFileService", QStringLiteral("IRS EFILE Service..."), &EfileFolders::kIrsTax,
         &Main::IrsFolder, QStringLiteral("IRSTAX"), QStringLiteral("IRSTAX (Pub. 1220 compliant)|IRSTAX"),
         QStringLiteral(".IRS"), QStringLiteral("I"), Mailbox::Efile},
        {"muMainModuleSSAW2EFileService", QStringLiteral("SSA EFILE (W-2) Service..."), &EfileFolders::kW2Report,
         &Main::SsaW2Folder, QStringLiteral("W2REPORT"), StringTable::Fmt(64497, {QStringLiteral("EFW2")}),
         QStringLiteral(".SSA"), QStringLiteral("W2"), Mailbox::Efile},
        {"muMainModuleSSAW2CEFileService", QStringLiteral("SSA EFILE (W-2c) Service..."), &EfileFolders::kW2cReport,
         &Main::SsaW2cFolder, QStringLiteral("W2REPORT"), StringTable::Fmt(64497, {QStringLiteral("EFW2C")}),
         QStringLiteral(".SSA"), QStringLiteral("W2C"), Mailbox::Efile},
        {"muMainModuleIRSTINTestingService", QStringLiteral("TIN Matching Service..."), &EfileFolders::kBulkTin,
         &Main::BulkTinFolder, QStringLiteral("BULKTIN"), QStringLiteral("BULKTIN (Pub. 2108A compliant)|BULKTIN*.TXT|"),
         QStringLiteral(".ZIP"), QStringLiteral("T"), Mailbox::TinMatching},
    };
    // Indexed by the Service value, so kServices must follow that enum's order.
    return kServices[int(service)];
}

QString PrintMailFilter()
{
    static const std::pair<const char*, const char*> kForms[] = {
        {"1098", "003_"},     {"1098-C", "00X_"},   {"1098-E", "002_"},   {"1098-T", "008_"},
        {"1099-A", "004_"},   {"1099-B", "00B_"},   {"1099-C", "005_"},   {"1099-CAP", "00P_"},
        {"1099-DIV", "001_"}, {"1099-G", "00F_"},   {"1099-H", "00J_"},   {"1099-INT", "006_"},
        {"1099-K", "0MC_"},   {"1099-LTC", "00T_"}, {"1099-MISC", "00A_"}, {"1099-OID", "00D_"},
        {"1099-PATR", "007_"}, {"1099-Q", "00Q_"},  {"1099-R", "009_"},   {"1099-S", "00S_"},
        {"1099-SA", "00M_"},  {"3921", "00N_"},     {"3922", "00Z_"},     {"5498", "00L_"},
        {"5498-ESA", "00V_"}, {"5498-SA", "00K_"},  {"W-2G", "00W_"},     {"W-2", "0W2_"},
    };
    // The filter is alternating description and pattern parts joined by "|"; each form adds a
    // pair, e.g. "1098" with prefix "003_" adds "|1098 (003_ files)|003_*.txt".
    QString filter = QStringLiteral("Click to select file(s) for processing...|~~~.~~~");
    for (const auto& [form, prefix] : kForms)
        filter += QStringLiteral("|%1 (%2 files)|%2*.txt").arg(QLatin1String(form), QLatin1String(prefix));
    return filter;
}

QString ArchiveName(const QString& transmittal, const QString& extension)
{
    const QFileInfo file(transmittal);
    QString name = file.fileName();
    // The extension is what follows the name's last dot; a name that only
    // starts with a dot has none.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // For example "out/IRSTAX.TXT" with ".ZIP" gives "out/IRSTAX.ZIP", "a.b.c" keeps "a.b", and
    // ".profile" becomes ".profile.ZIP".
    if (dot > 0)
        name.truncate(dot);
    return QDir(file.path()).filePath(name + extension);
}

void MakeArchive(const QString& transmittal, const QString& archive)
{
    try {
        // The archive is protected with the current year's password; a zip failure becomes the
        // program's error with the zip message.
        zipfile::WriteSingleFileArchive(archive, transmittal, QLDMod::CurrentYearPassword());
    } catch (const zipfile::ZipError& e) {
        Vexa::RaiseError(e.Message());
    }
}

bool SameFormType(const QStringList& files)
{
    // An empty list counts as one form type; otherwise each file name's first three characters
    // must equal the first file's.
    if (files.isEmpty())
        return true;
    const QString type = QFileInfo(files.first()).fileName().left(3);
    return std::all_of(files.begin(), files.end(),
                       [&type](const QString& file) { return QFileInfo(file).fileName().left(3) == type; });
}

QString CollectionName(const QString& firstFile)
{
    const QFileInfo file(firstFile);
    QString name = file.fileName();
    // Keeps the name up to and including its second underscore: "003_ACME_part1.txt" gives
    // "003_ACME_COLLECTION.tx~"; with fewer than two underscores the whole name is kept, so
    // "003_ACME.txt" gives "003_ACME.txtCOLLECTION.tx~".
    const qsizetype first = name.indexOf(QLatin1Char('_'));
    const qsizetype second = first < 0 ? -1 : name.indexOf(QLatin1Char('_'), first + 1);
    if (second >= 0)
        name.truncate(second + 1);
    return QDir(file.path()).filePath(name + QStringLiteral("COLLECTION.tx~"));
}

Collection BuildCollection(const QStringList& files)
{
    Collection collection;
    if (files.isEmpty())
        return collection;
    collection.fileName = CollectionName(files.first());
    // The first file is kept whole and each later file loses its first line, so three files of
    // three lines each give 3 + 2 + 2 = 7 lines.
    QList<QByteArray> lines = SplitLines(ReadWhole(files.first()));
    for (qsizetype i = 1; i < files.size(); ++i) {
        const QList<QByteArray> more = SplitLines(ReadWhole(files[i]));
        lines.append(more.mid(1));
    }
    // The count includes the first file's first line.
    collection.lines = int(lines.size());
    // Every line, the last included, is written back with CR LF whatever its original line end.
    for (const QByteArray& line : lines)
        collection.text += line + "\r\n";
    return collection;
}

QString ServerHost(bool alternateServer)
{
    // The alternate server is the SSL orders site.
    return WebPages::Host(alternateServer ? WebPages::Site::OrdersSSL : WebPages::Site::Orders);
}

QUrl OrderPageUrl(OrderPage page, bool alternateServer, const QStringList& values)
{
    struct PageInfo {
        const char* path;
        QStringList names;
    };
    static const PageInfo kPages[] = {
        {"/technicalsupport.php",
         {QStringLiteral("Name"), QStringLiteral("Email"), QStringLiteral("Telephone"), QStringLiteral("Subject")}},
        {"/efileservice.php",
         {QStringLiteral("OrderNo"), QStringLiteral("Email"), QStringLiteral("Transmittal"), QStringLiteral("Subject")}},
        {"/bulktinservice.php",
         {QStringLiteral("OrderNo"), QStringLiteral("Email"), QStringLiteral("Transmittal"), QStringLiteral("Subject")}},
        {"/printmailservice.php",
         {QStringLiteral("OrderNo"), QStringLiteral("Email"), QStringLiteral("Fax"), QStringLiteral("Transmittal"),
          QStringLiteral("Subject")}},
    };
    const PageInfo& info = kPages[int(page)];
    std::vector<std::pair<QString, QString>> items;
    // Values pair with the page's names by position; missing values become empty strings and extra
    // values are dropped.
    for (qsizetype i = 0; i < info.names.size(); ++i)
        items.emplace_back(info.names[i], values.value(i));
    return WebPages::PageWithQuery(alternateServer ? WebPages::Site::OrdersSSL : WebPages::Site::Orders,
                                   QLatin1String(info.path), items);
}

namespace {

const QString kEfileOrder = QStringLiteral("EfileOrder");
const QString kBulkTinOrder = QStringLiteral("BulkTinOrder");
const QString kPrintMailOrder = QStringLiteral("PMailOrder");

QString OrderSection(const QString& service)
{
    // Order-number sections are subsections of the defaults section, joined with a backslash.
    return QString::fromLatin1(kDefaultsSection) + QLatin1Char('\\') + service;
}

}  // namespace

WebMailDefaults ReadDefaults()
{
    // Contact details sit in the defaults section; each service's order number is stored under the
    // year tag, so order numbers of different years stay apart.
    const settings::AppKey key;
    const QString section = QString::fromLatin1(kDefaultsSection);
    const QString year = YearTag();
    WebMailDefaults values;
    values.email = key.ReadString(section, QStringLiteral("EMail"));
    values.name = key.ReadString(section, QStringLiteral("Name"));
    values.phone = key.ReadString(section, QStringLiteral("Phone"));
    values.fax = key.ReadString(section, QStringLiteral("Fax"));
    values.efileOrder = key.ReadString(OrderSection(kEfileOrder), year);
    values.bulkTinOrder = key.ReadString(OrderSection(kBulkTinOrder), year);
    values.printMailOrder = key.ReadString(OrderSection(kPrintMailOrder), year);
    return values;
}

void WriteDefaults(const WebMailDefaults& values)
{
    const settings::AppKey key;
    const QString section = QString::fromLatin1(kDefaultsSection);
    const QString year = YearTag();
    key.WriteString(section, QStringLiteral("EMail"), values.email);
    key.WriteString(section, QStringLiteral("Name"), values.name);
    key.WriteString(section, QStringLiteral("Phone"), values.phone);
    key.WriteString(section, QStringLiteral("Fax"), values.fax);
    key.WriteString(OrderSection(kEfileOrder), year, values.efileOrder);
    key.WriteString(OrderSection(kBulkTinOrder), year, values.bulkTinOrder);
    key.WriteString(OrderSection(kPrintMailOrder), year, values.printMailOrder);
    // Flushes once after every value has been written.
    key.Flush();
}

}  // namespace ServiceOrders
