#pragma once
// The transmittal viewer: an IRS transmittal record by record, with its form
// types, payers and payees, and the values of Form 4804.
//
// Record numbers are plain ints throughout (tree nodes, list lines, status
// bar), so a file of any number of records keeps tree and list matched.
#include "dialogs/TopMostDialogs.h"

#include <QByteArray>
#include <QHash>
#include <QListWidget>
#include <QMainWindow>
#include <QPixmap>
#include <QString>
#include <QStringList>

class QAction;
class QFile;
class QProgressBar;
class QLabel;
class QMenu;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

// The list of records: reports its horizontal scrolling, and while the right
// button is held draws an inverted bar one character wide at the mouse, so
// that a column can be followed down the records.
class TNewListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TNewListBox(QWidget* parent = nullptr);

    // The left edge of the bar in viewport pixels; off screen when not tracking.
    int BarPosition() const { return barX_; }
    bool Tracking() const { return tracking_; }

signals:
    void HorizontalScrolled(int position);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    static constexpr int kOffScreen = -10000;
    void MoveBar(int x);
    int barX_ = kOffScreen;
    bool tracking_ = false;
};

class TMagViewer : public QMainWindow {
    Q_OBJECT
public:
    explicit TMagViewer(QWidget* parent = nullptr);
    ~TMagViewer() override;

    QString FileName;
    QStringList Lines;           // the accepted records; record number = position + 1
    int RecordLength = 750;
    int PageSize = 2048;
    int LineCount = 0;           // the file's size over RecordLength, plus 1
    qint64 FileSize = 0;
    int CurrentPage = 0;
    int LastPage = 0;
    int ShownPage = -1;
    bool Opened = false;
    int ScrollPos = 0;

    QTreeWidget* Tree;
    QSplitter* Splitter1;
    QWidget* RulerPanel;
    QWidget* PaintBox1;
    TNewListBox* ListBox1;
    QLabel* Panel0;              // "Record: " and the number
    QLabel* Panel1;              // the selected node's text
    QMenu* File1;
    QAction* Open1;
    QAction* Print1;
    QAction* Close1;
    QMenu* View1;
    QAction* Properties1;
    TTopMostOpenDialog OpenDialog1;

    void Open1Click();
    void Print1Click();
    void Properties1Click();
    void OpenFile(const QString& fileName);
    void ShowPage();
    // The tree node of a payer or payee record; nullptr when the record has none.
    QTreeWidgetItem* NodeOfRecord(int recordNumber) const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void ClearTree();
    void LoadFile();
    void ReadRecords(QFile& file, QProgressBar& bar);
    void AddToTree(const QString& line, int recordNumber);
    void DrawRuler();
    void TreeChange(QTreeWidgetItem* node);
    void ListBoxChange(int row);

    QTreeWidgetItem* root_ = nullptr;
    QList<QTreeWidgetItem*> formNodes_;
    QTreeWidgetItem* lastPayer_ = nullptr;
    QHash<int, QTreeWidgetItem*> nodesByRecord_;
    QPixmap ruler_;
    bool syncing_ = false;       // a selection made by the other view
};

namespace Magview {

// The form type that a payer record's type of return (columns 26-27,
// trimmed) belongs to; "UNKNOWN" for any other code.
QString FormOfTypeOfReturn(const QString& code);
// A file complies when its size is a whole number of 750-character records
// and its first record is a transmitter record with sequence number 00000001.
bool Complies(qint64 size, const QByteArray& firstRecord);
// The last page (from 0) of a file of lineCount lines (records plus 1).
int LastPageOf(int lineCount, int pageSize);
// The records of one line of the file. A federal file has one record a line;
// the Oregon file has no line ends, so its one line is cut into records.
QStringList RecordsOfLine(const QString& line, int recordLength);

// Creates the viewer, selects the printer and runs its Open command; the
// viewer closes again when nothing was opened. An open viewer is brought to
// the front instead.
void ShowTransmittalViewer(const QString& printerName, const QString& startFolder);
// The viewer while it exists (there is one at a time), else nullptr.
QWidget* Viewer();

}  // namespace Magview
