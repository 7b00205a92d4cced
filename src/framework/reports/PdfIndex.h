#pragma once
// The index of the password-protected PDF files of one print run: a comma
// file of the written files (output, recipient, account, e-mail, form,
// filer) and an HTML page that links each file and mails its recipient.
// Names and addresses come from the returns, so everything the page shows
// is escaped and every link is encoded: the page is plain ASCII and names
// in any alphabet keep their letters.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace PdfIndex {

inline const QString kHeader = QStringLiteral("OUTPUT,RECIPIENT,ACCOUNT,EMAIL,FORM,FILER");

// The index line of one file.
QString Line(const QString& output, const QString& recipient, const QString& account, const QString& email,
             const QString& formName, const QString& filerName);

// The comma file: every line ended by CR LF, in Windows-1252.
QByteArray CsvFile(const QStringList& lines);
// The page of the lines after the header, created at that time: a line for
// its head, one per file, and its end, each ended by CR LF.
QByteArray HtmlPage(const QStringList& lines, const QString& formName, const QString& clientId,
                    const QDateTime& created);

// Text for an HTML page: markup characters as entities, and every letter
// beyond ASCII as its character number.
QString HtmlText(const QString& text);

}  // namespace PdfIndex
