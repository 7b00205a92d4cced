#include "framework/TopMostDialogs.h"

#include "platform/ui/ModalRunner.h"

#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>

namespace TopMostDialogs {

namespace {
QPointer<QWidget>& Handle()
{
    static QPointer<QWidget> handle;
    return handle;
}
}  // namespace

QWidget* OpenDialogHandle() { return Handle(); }

int RunRecorded(QDialog* dialog)
{
    Handle() = dialog;
    struct Clear {
        ~Clear() { Handle() = nullptr; }
    } clear;
    return ui::RunModal(dialog);
}

void BringOpenDialogToFront()
{
    if (QWidget* w = Handle()) {
        w->raise();
        w->activateWindow();
    }
}

QString QtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')).simplified();
        const QString text = parts[i];
        filters << (text.endsWith(QLatin1Char('(') + patterns + QLatin1Char(')'))
                        ? text
                        : text + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

}  // namespace TopMostDialogs

bool TTopMostOpenDialog::Execute(QWidget* parent)
{
    QFileDialog dlg(parent, Title, InitialDir, Filter);
    dlg.setObjectName(QStringLiteral("TTopMostOpenDialog"));
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(MultiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (!FileName.isEmpty())
        dlg.selectFile(FileName);
    if (TopMostDialogs::RunRecorded(&dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    Files = dlg.selectedFiles();
    FileName = Files.first();
    return true;
}

bool TTopMostSaveDialog::Execute(QWidget* parent)
{
    QFileDialog dlg(parent, Title, InitialDir, Filter);
    dlg.setObjectName(QStringLiteral("TTopMostSaveDialog"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(DefaultExt);
    if (FilterIndex >= 1 && FilterIndex <= dlg.nameFilters().size())
        dlg.selectNameFilter(dlg.nameFilters().at(FilterIndex - 1));
    if (!FileName.isEmpty())
        dlg.selectFile(FileName);
    if (TopMostDialogs::RunRecorded(&dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    FileName = dlg.selectedFiles().first();
    FilterIndex = int(dlg.nameFilters().indexOf(dlg.selectedNameFilter())) + 1;
    return true;
}

bool TTopMostFontDialog::Execute(QWidget* parent)
{
    QFontDialog dlg(Font, parent);
    dlg.setObjectName(QStringLiteral("TTopMostFontDialog"));
    if (TopMostDialogs::RunRecorded(&dlg) != QDialog::Accepted)
        return false;
    Font = dlg.selectedFont();
    return true;
}

bool TTopMostPrintDialog::Execute(QPrinter* printer, QWidget* parent)
{
    QPrintDialog dlg(printer, parent);
    dlg.setObjectName(QStringLiteral("TTopMostPrintDialog"));
    return TopMostDialogs::RunRecorded(&dlg) == QDialog::Accepted;
}

bool TTopMostPrinterSetupDialog::Execute(QPrinter* printer, QWidget* parent)
{
    QPageSetupDialog dlg(printer, parent);
    dlg.setObjectName(QStringLiteral("TTopMostPrinterSetupDialog"));
    return TopMostDialogs::RunRecorded(&dlg) == QDialog::Accepted;
}
