#include "platform/spool/Printers.h"

#include "platform/pdf/PdfPrinter.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QUrl>
#include <cerrno>
#include <cups/cups.h>

namespace spool {

namespace {

PrinterList* installed = nullptr;

PrinterList& RealList()
{
    static PrinterList real;
    return real;
}

// Empty means the default printer.
QString selectedName;
QPageSize::PageSizeId selectedPaper = QPageSize::Letter;

QString CupsOption(cups_dest_t* dest, const char* name)
{
    const char* value = cupsGetOption(name, dest->num_options, dest->options);
    return value ? QString::fromUtf8(value) : QString();
}

// CUPS tells more than Qt's printer list: whether the queue is shared, the
// device it writes to and, for a queue of another host, that host.
void AddCupsDetails(PrinterDescription& d)
{
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, d.name.toUtf8().constData(), nullptr);
    if (!dest)
        return;
    d.port = CupsOption(dest, "device-uri");
    d.isShared = CupsOption(dest, "printer-is-shared") == QLatin1String("true");
    if (d.isShared)
        d.share = d.name;
    const unsigned type = CupsOption(dest, "printer-type").toUInt();
    if (type & CUPS_PRINTER_REMOTE)
        d.server = QUrl(CupsOption(dest, "printer-uri-supported")).host();
    cupsFreeDests(1, dest);
}

}  // namespace

// The PDF printer is ours (platform/pdf) and always there, after the print
// system's own printers.
QStringList PrinterList::Names()
{
    QStringList names = SystemNames();
    if (!names.contains(QLatin1String(pdf::kPrinterName)))
        names << QLatin1String(pdf::kPrinterName);
    return names;
}

QString PrinterList::DefaultName()
{
    const QString name = SystemDefaultName();
    if (!name.isEmpty() && Names().contains(name))
        return name;
    return QLatin1String(pdf::kPrinterName);
}

std::optional<PrinterDescription> PrinterList::Describe(const QString& name)
{
    if (name == QLatin1String(pdf::kPrinterName) && !SystemNames().contains(name)) {
        PrinterDescription d;
        d.name = name;
        d.comment = QStringLiteral("Writes PDF files");
        d.driver = QStringLiteral("PDF writer");
        d.port = QStringLiteral("FILE:");
        d.isDefault = DefaultName() == name;
        d.isQueued = false;
        d.isDirect = true;
        return d;
    }
    return DescribeSystemPrinter(name);
}

QStringList PrinterList::SystemNames() { return QPrinterInfo::availablePrinterNames(); }

QString PrinterList::SystemDefaultName() { return QPrinterInfo::defaultPrinterName(); }

std::optional<PrinterDescription> PrinterList::DescribeSystemPrinter(const QString& name)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull()) {
        errno = ENODEV;
        return std::nullopt;
    }
    PrinterDescription d;
    d.name = info.printerName();
    d.comment = info.description();
    d.location = info.location();
    d.driver = info.makeAndModel();
    d.isDefault = info.isDefault();
    // CUPS spools every job; nothing goes to the device directly.
    d.isQueued = true;
    d.isDirect = false;
    AddCupsDetails(d);
    return d;
}

PrinterList& CurrentPrinters() { return installed ? *installed : RealList(); }

void InstallPrinters(PrinterList* list) { installed = list; }

ScopedPrinters::~ScopedPrinters()
{
    InstallPrinters(nullptr);
    ResetSelection();
}

QStringList FixedPrinters::SystemNames()
{
    QStringList names;
    for (const PrinterDescription& p : printers)
        names << p.name;
    return names;
}

std::optional<PrinterDescription> FixedPrinters::DescribeSystemPrinter(const QString& name)
{
    for (const PrinterDescription& p : printers) {
        if (p.name != name)
            continue;
        if (unreadable.contains(name)) {
            errno = EIO;
            return std::nullopt;
        }
        PrinterDescription d = p;
        d.isDefault = (name == defaultName);
        return d;
    }
    errno = ENODEV;
    return std::nullopt;
}

void SelectPrinter(int index)
{
    const QStringList names = CurrentPrinters().Names();
    selectedName = (index >= 0 && index < names.size()) ? names[index] : QString();
}

int SelectedPrinterIndex()
{
    PrinterList& list = CurrentPrinters();
    const QStringList names = list.Names();
    int index = selectedName.isEmpty() ? -1 : int(names.indexOf(selectedName));
    if (index < 0)
        index = int(names.indexOf(list.DefaultName()));
    return index;
}

QString SelectedPrinterName()
{
    const int index = SelectedPrinterIndex();
    return index >= 0 ? CurrentPrinters().Names().value(index) : QString();
}

QString ChosenPrinterName() { return selectedName; }

void SetSelectedPaper(QPageSize::PageSizeId size) { selectedPaper = size; }

QPageSize::PageSizeId SelectedPaper() { return selectedPaper; }

void ApplySelection(QPrinter& printer)
{
    const QString name = SelectedPrinterName();
    if (!name.isEmpty())
        printer.setPrinterName(name);
    printer.setPageSize(QPageSize(selectedPaper));
}

void ResetSelection()
{
    selectedName.clear();
    selectedPaper = QPageSize::Letter;
}

}  // namespace spool
