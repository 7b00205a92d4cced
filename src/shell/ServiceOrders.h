#pragma once
// What the outsourcing-service orders need without a window: the services'
// transmittals and mailboxes, the archive beside a transmittal, the
// collection of several print-and-mail files, the messages handed to the
// mail program, the order pages' addresses and the values the order form
// remembers.
//
// The mailboxes are settings of section "ServiceMail" below the program's
// key, each with its default:
//   Efile        efile@quillant.example       IRS and SSA filing orders
//   TinMatching  tinmatching@quillant.example bulk TIN-matching orders
//   PrintMail    printmail@quillant.example   print-and-mail orders
//   Support      support@quillant.example     technical-support requests
// A value that is not a mail address is ignored in favour of the default.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace ServiceOrders {

enum class Mailbox { Efile, TinMatching, PrintMail, Support };

inline constexpr const char* kMailSection = "ServiceMail";
QString MailAddress(Mailbox mailbox);
QString DefaultMailAddress(Mailbox mailbox);

// The body of the message to a mailbox, line by line.
QStringList MailBody(Mailbox mailbox);
// "RE2014 Technical Support".
QString SupportSubject();

// A single-file service: the filing files and the bulk TIN request file.
enum class Service { IrsEfile, SsaW2, SsaW2c, BulkTin };

struct ServiceInfo {
    const char* item;          // the menu item
    QString caption;
    const QString* folderValue;     // the folder setting of section "Efile\RE2014"
    const QString* defaultFolder;
    QString titleName;              // in the open dialog's title
    QString filter;                 // "text|patterns"
    QString extension;              // of the archive
    QString code;                   // of the service subject
    Mailbox mailbox;
};
const ServiceInfo& Info(Service service);

// The print-and-mail order.
inline const QString kPrintMailTitleName = QStringLiteral("PRINT AND MAIL");
inline const QString kPrintMailExtension = QStringLiteral(".PM");
inline const QString kPrintMailCode = QStringLiteral("P");
// A selector that matches nothing, then one entry per form type.
QString PrintMailFilter();

// The archive of a transmittal: beside it, its extension replaced by the
// service's ("IRSTAX" gives "IRSTAX.IRS").
QString ArchiveName(const QString& transmittal, const QString& extension);
// Packs the transmittal alone into that archive with the archives' password
// (a setting), replacing any archive of that name. Ends the operation with
// the archiver's message when it fails.
void MakeArchive(const QString& transmittal, const QString& archive);

// Several print-and-mail files joined into one.
struct Collection {
    QString fileName;   // beside the first file
    QByteArray text;    // CR LF lines
    int lines = 0;
};
// True when every name starts with the first name's three characters (its form type).
bool SameFormType(const QStringList& files);
// The first file's name up to its second underscore (the whole name when it
// has fewer), followed by "COLLECTION.tx~".
QString CollectionName(const QString& firstFile);
// The first file whole, then every further file without its header line, in
// the order given. Ends the operation with a message when a file cannot be read.
Collection BuildCollection(const QStringList& files);

// The order pages of the maker's web site.
enum class OrderPage { Support, Efile, BulkTin, PrintMail };
// The page's address on the primary or the alternate server, every value
// encoded; values in the order of the page's query names (Support: Name,
// Email, Telephone, Subject; Efile and BulkTin: OrderNo, Email, Transmittal,
// Subject; PrintMail: OrderNo, Email, Fax, Transmittal, Subject).
QUrl OrderPageUrl(OrderPage page, bool alternateServer, const QStringList& values);
// The host of the chosen server.
QString ServerHost(bool alternateServer);

// The values the web order form remembers, per user.
struct WebMailDefaults {
    QString email, name, phone, fax;
    QString efileOrder, bulkTinOrder, printMailOrder;
};
inline constexpr const char* kDefaultsSection = "WebMailDefault";
WebMailDefaults ReadDefaults();
void WriteDefaults(const WebMailDefaults& values);

}  // namespace ServiceOrders
