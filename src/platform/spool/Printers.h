#pragma once
// The print system's list of printers and the printer the driver print path
// uses next. The real list comes from Qt's printer list and CUPS; a test
// installs FixedPrinters so that the routines see a known set of printers.
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QPrinter;

namespace spool {

// What the print system tells about one printer.
struct PrinterDescription {
    QString name;
    QString server;    // the host that owns the queue; empty for a local queue
    QString share;     // the name it is shared under; empty when not shared
    QString comment;
    QString location;
    QString driver;    // make and model
    QString port;      // the device the queue writes to
    bool isDefault = false;
    bool isShared = false;
    bool isQueued = true;
    bool isDirect = false;
};

class PrinterList {
public:
    virtual ~PrinterList() = default;
    // Printer names in the print system's order.
    virtual QStringList Names();
    // The system's default printer; empty when there is none.
    virtual QString DefaultName();
    // nullopt, with errno set, when the printer cannot be opened or read.
    virtual std::optional<PrinterDescription> Describe(const QString& name);
};

// The list in force: the real one unless a test installed another.
PrinterList& CurrentPrinters();
// Installs another list (nullptr restores the real one). The caller keeps ownership.
void InstallPrinters(PrinterList* list);

// Test helper: a fixed list of printers.
class FixedPrinters : public PrinterList {
public:
    std::vector<PrinterDescription> printers;
    QString defaultName;
    QStringList unreadable;  // names whose description fails (errno EIO)

    QStringList Names() override;
    QString DefaultName() override { return defaultName; }
    std::optional<PrinterDescription> Describe(const QString& name) override;
};

class ScopedPrinters {
public:
    explicit ScopedPrinters(PrinterList* list) { InstallPrinters(list); }
    ~ScopedPrinters();
    ScopedPrinters(const ScopedPrinters&) = delete;
    ScopedPrinters& operator=(const ScopedPrinters&) = delete;
};

// --- the selected printer -------------------------------------------------------
// The print system keeps one current printer per program: the default printer
// until another is selected. The driver print path prints on it.

// Selects the printer at that index of Names(); -1 (or an index out of range)
// goes back to the default printer.
void SelectPrinter(int index);
// The index of the current printer in Names(); -1 when there is no printer.
int SelectedPrinterIndex();
// The current printer's name; empty when there is no printer.
QString SelectedPrinterName();
// The paper chosen for the current printer's next job (none: the printer's own).
void SetSelectedPaper(QPageSize::PageSizeId size);
std::optional<QPageSize::PageSizeId> SelectedPaper();
// Puts the current printer and paper on a printer about to print.
void ApplySelection(QPrinter& printer);
// Back to the default printer and its own paper (for tests and restarts).
void ResetSelection();

}  // namespace spool
