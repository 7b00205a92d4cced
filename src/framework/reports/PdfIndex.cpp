/*
 * Writes the index of one print run in two forms. Line builds one comma line per written file,
 * CsvFile stores the lines as a Windows-1252 file, and HtmlPage turns the same lines back into a
 * page of file and mail links. HtmlPage reads the comma fields by position, so Line's field order,
 * kHeader's order and the item indexes below must stay in step. HtmlText escapes every value the
 * page shows.
 */
#include "framework/reports/PdfIndex.h"

#include "foundation/Vexa.h"
#include "platform/rtl/Cp1252.h"
#include "platform/rtl/DateFormat.h"

#include <QFileInfo>
#include <QUrl>

namespace PdfIndex {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kPageHead = QStringLiteral(
    "<html><head><title>%1 ENCRYPTED - CREATED %2</title></head><body><font face=\"Arial\" size=\"3\"><strong>FORM %3 "
    "- CLIENT %4</strong></font><br><br>");
const QString kFileLink =
    QStringLiteral("<a href=\"%1\" target=\"_blank\"><font face=\"Arial\" size=\"2\">%2 :: %3</font></a>");
const QString kMailLink = QStringLiteral("&nbsp;&nbsp;<a href=\"mailto:%1\"><font face=\"Arial\" size=\"2\">%2</font></a>");
const QString kLineEnd = QStringLiteral("<br>");
const QString kPageEnd = QStringLiteral("</body></html>");

}  // namespace

// HtmlPage takes output from field 0, recipient from field 1 and e-mail from field 3, so this
// order must not change.
QString Line(const QString& output, const QString& recipient, const QString& account, const QString& email,
             const QString& formName, const QString& filerName)
{
    return Vexa::CommaText({output, recipient, account, email, formName, filerName});
}

QByteArray CsvFile(const QStringList& lines)
{
    QByteArray bytes;
    // The last line is ended too: {"A", "B"} gives "A\r\nB\r\n", and an empty list gives a lone CR
    // LF.
    cp1252::Encode(lines.join(kCrLf) + kCrLf, bytes);
    return bytes;
}

QString HtmlText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // toUcs4 joins surrogate pairs, so a letter beyond the 16-bit range becomes one character
    // number, not two. For example, é (233) becomes "&#233;".
    for (const uint code : text.toUcs4()) {
        switch (code) {
        case '&':
            out += QStringLiteral("&amp;");
            break;
        case '<':
            out += QStringLiteral("&lt;");
            break;
        case '>':
            out += QStringLiteral("&gt;");
            break;
        case '"':
            out += QStringLiteral("&quot;");
            break;
        case '\'':
            out += QStringLiteral("&#39;");
            break;
        default:
            if (code < 0x80)
                out += QChar(char16_t(code));
            else
                out += QStringLiteral("&#%1;").arg(code);
        }
    }
    return out;
}

QByteArray HtmlPage(const QStringList& lines, const QString& formName, const QString& clientId,
                    const QDateTime& created)
{
    const QString form = HtmlText(formName);
    // The multi-argument arg fills every marker in one pass, so a percent sign inside the form
    // name or client ID is not taken as a marker.
    QString page = kPageHead.arg(form, HtmlText(rtl::FormatDateTime(QStringLiteral("mm/dd/yyyy h:nn:ss ampm"), created)),
                                 form, HtmlText(clientId)) +
                   kCrLf;
    // Starts at 1 to skip the header line.
    for (qsizetype k = 1; k < lines.size(); ++k) {
        QStringList item;
        Vexa::ReadCommaText(lines[k], item);
        const QString output = item.value(0);
        const QString email = item.value(3);
        page += kFileLink.arg(HtmlText(QUrl::fromLocalFile(output).toString(QUrl::FullyEncoded)),
                              HtmlText(item.value(1)), HtmlText(QFileInfo(output).fileName()));
        if (!email.isEmpty())
            page += kMailLink.arg(HtmlText(QString::fromLatin1(QUrl::toPercentEncoding(email, "@"))), HtmlText(email));
        page += kLineEnd + kCrLf;
    }
    page += kPageEnd + kCrLf;
    // After HtmlText and the fully encoded URLs every character is ASCII, so Latin-1 keeps the
    // page text unchanged.
    return page.toLatin1();
}

}  // namespace PdfIndex
