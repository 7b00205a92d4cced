#include "backup/FindFile.h"

#include "backup/backup.h"

#include "platform/rtl/Exception.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

constexpr int kHidden = 2;
constexpr int kSystem = 4;
constexpr int kVolumeID = 8;
constexpr int kDirectory = 16;

// Windows wild cards, without regard to case; "*.*" matches every name.
QRegularExpression Wildcard(const QString& pattern)
{
    if (pattern == QLatin1String("*.*"))
        return QRegularExpression(QStringLiteral(".*"));
    // As on Windows, "name.*" also matches "name" without an extension.
    const bool anyExtension = pattern.endsWith(QLatin1String(".*"));
    const QString base = anyExtension ? pattern.left(pattern.size() - 2) : pattern;
    QString rx = backup::WildcardPattern(base);
    if (anyExtension)
        rx += QStringLiteral("(\\..*)?");
    return QRegularExpression(QRegularExpression::anchoredPattern(rx), QRegularExpression::CaseInsensitiveOption);
}

QString WithSeparator(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

}  // namespace

TFindFile::TFindFile(QObject* owner) : QObject(owner) {}

TFindFile::~TFindFile() = default;

void TFindFile::SetDirectory(const QString& folder)
{
    directory_ = folder.isEmpty() ? folder : WithSeparator(folder);
}

int TFindFile::AttributeMask() const
{
    static const int bits[] = {1, kHidden, kSystem, kVolumeID, kDirectory, 32};
    int mask = 0;
    for (TAttrOption a : attributes_)
        mask |= bits[a];
    return mask;
}

void TFindFile::Execute()
{
    files_.clear();
    if (BeforeExecute)
        BeforeExecute(this);
    if (!directory_.isEmpty()) {
        if (recurse_)
            SearchTree(directory_);
        else
            SearchFolder(directory_);
    }
    if (AfterExecute)
        AfterExecute(this);
}

void TFindFile::SearchFolder(const QString& folderIn)
{
    const QString folder = WithSeparator(folderIn);
    if (OnNewPath)
        OnNewPath(this, folder, stop_);
    if (stop_)
        rtl::Abort();
    const int mask = AttributeMask();
    const QRegularExpression rx = Wildcard(filter_);
    // Names starting with a dot are this system's hidden files; it has no
    // system or volume-label entries.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& e : entries) {
        if (!rx.match(e.fileName()).hasMatch())
            continue;
        if (e.isHidden() && !(mask & kHidden))
            continue;
        if (e.isDir() && !(mask & kDirectory))
            continue;
        files_.append(folder + e.fileName());
    }
}

void TFindFile::AddSubfolders(const QString& folder, QStringList& work) const
{
    // A linked folder is not followed: it could lead back up the tree for ever.
    const QFileInfoList dirs =
        QDir(folder).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& d : dirs) {
        if (!d.isSymLink())
            work.append(folder + d.fileName() + QLatin1Char('/'));
    }
}

void TFindFile::SearchTree(const QString& root)
{
    QStringList work{WithSeparator(root)};
    while (!work.isEmpty()) {
        // A copy: adding the subfolders may move the list's storage.
        const QString folder = work.takeFirst();
        AddSubfolders(folder, work);
        SearchFolder(folder);
        if (stop_)
            rtl::Abort();
    }
}
