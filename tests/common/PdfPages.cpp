/*
 * Counts a PDF's pages with qpdf, warnings silenced and cross-reference recovery set by repair. A
 * file that cannot be opened throws from processFile.
 */
#include "common/PdfPages.h"

#include <QFile>
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

namespace testsupport {

int PdfPages(const QString& file, const char* password, bool repair)
{
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.setAttemptRecovery(repair);
    pdf.processFile(QFile::encodeName(file).constData(), password);
    return int(QPDFPageDocumentHelper(pdf).getAllPages().size());
}

}  // namespace testsupport
