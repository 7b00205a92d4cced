#pragma once
// TFindFile: lists the files of a folder, optionally with all its subfolders
// (breadth first: the folder's own files, then those of each level below).
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <set>

enum TAttrOption { ffReadOnly, ffHidden, ffSystem, ffVolumeID, ffDirectory, ffArchive };
using TAttrOptions = std::set<TAttrOption>;

class TFindFile;
using TNotifyEvent = std::function<void(TFindFile* sender)>;
using TNewPathEvent = std::function<void(TFindFile* sender, const QString& newPath, bool& abort)>;

class TFindFile : public QObject {
    Q_OBJECT
public:
    explicit TFindFile(QObject* owner = nullptr);
    ~TFindFile() override;

    bool Recurse() const { return recurse_; }
    void SetRecurse(bool on) { recurse_ = on; }
    QString Directory() const { return directory_; }
    // A non-empty folder gets a trailing separator.
    void SetDirectory(const QString& folder);
    QString Filter() const { return filter_; }
    void SetFilter(const QString& filter) { filter_ = filter; }
    const QStringList& Files() const { return files_; }
    void SetFiles(const QStringList& files) { files_ = files; }
    TAttrOptions Attributes() const { return attributes_; }
    void SetAttributes(const TAttrOptions& attributes) { attributes_ = attributes; }

    TNotifyEvent BeforeExecute;
    TNotifyEvent AfterExecute;
    TNewPathEvent OnNewPath;

    // Clears Files, fires BeforeExecute, searches Directory and fires
    // AfterExecute. A handler of OnNewPath that sets its abort flag ends the
    // search with rtl::EAbort (AfterExecute is then not fired).
    virtual void Execute();

protected:
    void SearchFolder(const QString& folder);
    void SearchTree(const QString& root);
    void AddSubfolders(const QString& folder, QStringList& work) const;

private:
    int AttributeMask() const;

    bool recurse_ = false;
    QString directory_;
    QString filter_ = QStringLiteral("*.*");
    QStringList files_;
    TAttrOptions attributes_{ffReadOnly, ffHidden, ffSystem, ffArchive};
    bool stop_ = false;   // set by OnNewPath's handler, never cleared
};
