#include "efile/EfileFolders.h"

#include "platform/settings/Registry.h"
#include "shell/MainSettings.h"

#include <QDir>
#include <QFileInfo>

namespace EfileFolders {

namespace {
QString Section() { return QStringLiteral("Efile\\") + QLatin1String(Main::kYearTag); }
}  // namespace

QString Read(const QString& value, const QString& defaultFolder)
{
    return settings::AppKey().ReadString(Section(), value, defaultFolder);
}

QString Existing(const QString& value, const QString& defaultFolder)
{
    const QString kept = Read(value, QString());
    if (!kept.isEmpty() && QFileInfo(kept).isDir())
        return kept;
    if (!defaultFolder.isEmpty())
        QDir().mkpath(defaultFolder);
    return defaultFolder;
}

void Write(const QString& value, const QString& folder) { settings::AppKey().WriteString(Section(), value, folder); }

}  // namespace EfileFolders
