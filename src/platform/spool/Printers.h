#pragma once
// The program's one list of printers and the printer the driver print path
// uses next: the print system's printers (Qt's printer list and CUPS) and,
// always after them, our own PDF printer, so that a machine with no printer
// still prints. A test installs FixedPrinters in place of the print system's
// printers so that the routines see a known set.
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
    // The print system's printers in its order, then the PDF printer.
    QStringList Names();
    // The print system's default printer; the PDF printer when the system
    // has none (or names one that is not in the list).
    QString DefaultName();
    // nullopt, with errno set, when the printer cannot be opened or read.
    std::optional<PrinterDescription> Describe(const QString& name);

protected:
    // What the print system itself says.
    virtual QStringList SystemNames();
    virtual QString SystemDefaultName();
    virtual std::optional<PrinterDescription> DescribeSystemPrinter(const QString& name);
};

// The list in force: the real one unless a test installed another.
PrinterList& CurrentPrinters();
// Installs another list (nullptr restores the real one). The caller keeps ownership.
void InstallPrinters(PrinterList* list);

// Test helper: a fixed set of print-system printers (the PDF printer is
// added after them as on a real machine; a test may also place it itself).
class FixedPrinters : public PrinterList {
public:
    std::vector<PrinterDescription> printers;
    QString defaultName;
    QStringList unreadable;  // names whose description fails (errno EIO)

protected:
    QStringList SystemNames() override;
    QString SystemDefaultName() override { return defaultName; }
    std::optional<PrinterDescription> DescribeSystemPrinter(const QString& name) override;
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
// The name selected last, even when the print system no longer has it (the
// current printer is then the default one); empty when none was selected.
QString ChosenPrinterName();
// The paper of the current printer's next job. The program's forms are US
// forms: letter unless legal was chosen, whatever paper the printer itself
// would take by default.
void SetSelectedPaper(QPageSize::PageSizeId size);
QPageSize::PageSizeId SelectedPaper();
// Puts the current printer and paper on a printer about to print.
void ApplySelection(QPrinter& printer);
// Back to the default printer and letter paper (for tests and restarts).
void ResetSelection();

}  // namespace spool
