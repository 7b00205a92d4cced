#include "efile/EfileFolders.h"

#include "platform/settings/Registry.h"
#include "platform/ui/ModalRunner.h"
#include "foundation/MainSettings.h"

#include <QDir>
#include <QFileDialog>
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

void Write(const QString& value, const QString& folder)
{
    const settings::AppKey key;
    key.WriteString(Section(), value, folder);
    // The sweep at the next start finds a killed run's scratch file in the
    // folders the settings file names: the folder chosen for the run is
    // there before the run begins.
    key.Flush();
}

QString Choose(QWidget* parent, const QString& title, const QString& dialogName, const QString& folder)
{
    QFileDialog dialog(parent, title, folder);
    dialog.setObjectName(dialogName);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    if (ui::RunModal(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

}  // namespace EfileFolders
