#pragma once
// The export-options dialog of the client and returns exports: the operator
// picks the columns and their order, the header line and the void returns,
// then the output file. The dialog writes nothing itself: its caller hands it
// the export procedure, which it runs with the file name, the chosen columns
// and the header choice. Its caller runs it modally and frees it as the run
// ends.
#include "dialogs/TopMostDialogs.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

class TfmExportOptions;

// The caller's export: the dialog, the output file, the chosen columns in
// order and whether a header line is wanted.
using TExportProc = std::function<void(TfmExportOptions& options, const QString& fileName,
                                       const QStringList& fields, bool includeHeader)>;

class TfmExportOptions : public QDialog {
    Q_OBJECT
public:
    explicit TfmExportOptions(QWidget* parent = nullptr);
    ~TfmExportOptions() override;

    // Caption: the text and " Export Options".
    void SetExportTitle(const QString& title);
    // The file name the save dialog proposes, and the output file until one is chosen.
    void SetFileName(const QString& fileName);
    const QString& FileName() const { return fileName_; }
    void SetExportProc(TExportProc proc);

    // An available column takes its place in alphabetical order; a selected
    // one goes to the end of the export order.
    void AddAvailableField(const QString& name);
    void AddSelectedField(const QString& name);

    // The lists as comma texts. Setting one replaces its items unless the
    // text is "?" (nothing kept yet) or is no comma text at all.
    QString GetAvailableFields() const;
    QString GetSelectedFields() const;
    void SetAvailableFields(const QString& text);
    void SetSelectedFields(const QString& text);
    // The lists as they are now become the ones Reset defaults brings back.
    void SaveDefaults();

    void IncludeBtnClick();
    void ExcludeBtnClick();
    void IncAllBtnClick();
    void ExcAllBtnClick();
    void UpBtnClick();
    void DownBtnClick();
    void bRefreshClick();
    void OKBtnClick();
    // Dragging a column within the selected list: the column dragged is the
    // current one; it lands before the column it is dropped on.
    void DstListStartDrag();
    bool DstListDragOver(const QObject* source) const;
    void DstListDragDrop(const QObject* source, const QPoint& pos);

    // The index of the first selected item; -1 when none.
    static int GetFirstSelection(const QListWidget* list);
    // Moves the selected items, last to first, to the end of the other list.
    void MoveSelected(QListWidget* list, QListWidget* destination);
    // Focuses the list and selects the item at index, kept within the list.
    void SetItem(QListWidget* list, int index);
    void SetButtons();

    QLabel* SrcLabel = nullptr;
    QListWidget* SrcList = nullptr;
    QLabel* DstLabel = nullptr;
    QListWidget* DstList = nullptr;
    QPushButton* IncludeBtn = nullptr;
    QPushButton* IncAllBtn = nullptr;
    QPushButton* ExcludeBtn = nullptr;
    QPushButton* ExcAllBtn = nullptr;
    QPushButton* UpBtn = nullptr;
    QPushButton* DownBtn = nullptr;
    QPushButton* bRefresh = nullptr;
    QCheckBox* IncludeVoids = nullptr;
    QCheckBox* IncludeHeader = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    TTopMostSaveDialog SaveDialog1;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QStringList Items(const QListWidget* list);
    void SetItems(QListWidget* list, const QStringList& items);
    void AddTo(QListWidget* list, const QString& name);
    void MoveCurrent(int step);
    void StartDragging();

    QString fileName_;
    TExportProc exportProc_;
    QStringList defaultAvailable_;
    QStringList defaultSelected_;
    int dragIndex_ = -1;
    QPoint pressPos_;
};

// The dialog while it exists.
inline TfmExportOptions* fmExportOptions = nullptr;

namespace uExportOptions {

// The settings section of an export kind ("Client", or a form title):
// Export\RE2014\<kind>.
QString SettingsSection(const QString& kind);
// The output file of a save-dialog answer: a name without extension gets the
// one of the filter chosen (1 ".csv", otherwise ".txt").
QString WithExtension(const QString& fileName, int filterIndex);
// Applies the lists kept for the export kind over the dialog's lists.
void ApplySavedLists(TfmExportOptions& options, const QString& kind);
// Keeps the dialog's lists for the export kind; when they cannot be kept,
// both become "?" so that a half-written pair is never read back.
void SaveLists(const TfmExportOptions& options, const QString& kind);

}  // namespace uExportOptions
