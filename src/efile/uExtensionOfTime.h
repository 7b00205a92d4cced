#pragma once
// The request for an extension of time to file information returns, for many
// clients at once: the operator ticks clients and types of return, and the
// window writes one fixed-length line per client and type into the file
// IRS8809 in a chosen folder, optionally followed by a printed control report.
//
// Client management makes it per use (after checking that the transmitter
// has a TCC), runs it modally and frees it as the run ends.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class TStatusPane;

namespace db {
class Table;
}

namespace uExtensionOfTime {

// The types of return in the order of the window's group; a line carries
// the position of its type, 1 to 7.
inline constexpr std::array<const char*, 7> kReturnTypes = {
    "W-2", "1097/1098/1099/W-2G/3921/3922", "5498", "1042-S", "8027", "5498-SA", "5498-ESA"};

inline constexpr int kLineLength = 198;

// What a line tells of its client.
struct TFiler {
    QString TIN;
    QString Name1;
    QString Name2;
    QString Street1;
    QString City;
    QString State;
    QString Zip;
    QString ZipExt;
    bool Foreign = false;

    // The client row the table is on.
    static TFiler FromClient(const db::Table& client);
};

// One line of the file, without its line end: 198 characters, upper case,
// every text cut to its columns or filled with blanks. returnType is 1 to 7.
QString ExtensionLine(const QString& tcc, const TFiler& filer, int returnType, bool recipientCopiesOnly);

// Writes the lines, each followed by CR LF, in Windows-1252 in place of the
// file; the file is replaced only once every line is written, so a failure
// leaves the previous file as it was. A failure ends with an error naming
// the file.
void WriteExtensionFile(const QString& fileName, const QStringList& lines);

// Client management's hook: a new window, for one modal run that frees it.
QDialog* Create(QWidget* parent);

}  // namespace uExtensionOfTime

class TfmExtensionOfTime : public QDialog {
    Q_OBJECT
public:
    // The folder of the file is the one kept in "IRSTAXDIR" when it exists,
    // else the program's IRS folder (made when missing).
    explicit TfmExtensionOfTime(QWidget* parent = nullptr);
    // Clears fmExtensionOfTime when it points here.
    ~TfmExtensionOfTime() override;

    // Checked types times checked clients.
    int RecordCount = 0;
    // The full name of the file written by the last OK.
    QString ExtensionFileName;
    // The lines of the last OK, without their line ends.
    QStringList Lines;
    // The folder the folder dialog opens on.
    QString Folder;

    TStatusPane* pnClientsSelected = nullptr;
    TStatusPane* pnRecordCount = nullptr;
    QTreeWidget* LView = nullptr;
    QLabel* lbTCC = nullptr;
    QLabel* lbTransmitterName = nullptr;
    QLabel* lbTransmitterAddress = nullptr;
    QLabel* lbTransmitterCity = nullptr;
    // One per type of return, in kReturnTypes order.
    std::array<QCheckBox*, 7> chTypes{};
    QCheckBox* chRecipientCopies = nullptr;
    QLabel* lbClientID = nullptr;
    QLabel* imSearch = nullptr;
    QLineEdit* edClientID = nullptr;
    QPushButton* bSelectAll = nullptr;
    QPushButton* bDeselectAll = nullptr;
    QPushButton* bOkay = nullptr;
    QPushButton* bCancel = nullptr;
    QPushButton* bHelp = nullptr;

    // Lists the active clients that have a TIN or are foreign, unchecked.
    void ShowClients();
    // The counts, the panes and the buttons after any change of a check mark.
    void UpdateCounts();
    void SelectAll(bool checked);
    // Selects the first client whose Id begins with the edit's text.
    void edClientIDChange();
    void bOkayClick();
    void PrintControlReport();

    int CheckedClients() const;
    int CheckedTypes() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString clientsFormat_;
    QString recordsFormat_;
};

// The window while it exists.
inline TfmExtensionOfTime* fmExtensionOfTime = nullptr;
