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

void Write(const QString& value, const QString& folder) { settings::AppKey().WriteString(Section(), value, folder); }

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
