#include "platform/settings/Registry.h"

#include <QStandardPaths>
#include <memory>

namespace settings {

namespace {
std::unique_ptr<IniFile>& Tree()
{
    static std::unique_ptr<IniFile> tree;
    return tree;
}
}  // namespace

QString DefaultUserRegistryPath()
{
    const QByteArray dir = qgetenv("QUILLANT_CONFIG_DIR");
    if (!dir.isEmpty())
        return QString::fromLocal8Bit(dir) + QStringLiteral("/registry.ini");
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/QUILLANT/registry.ini");
}

IniFile& UserRegistry()
{
    auto& tree = Tree();
    if (!tree)
        tree = std::make_unique<IniFile>(DefaultUserRegistryPath());
    return *tree;
}

void UseUserRegistryFile(const QString& path)
{
    Tree() = std::make_unique<IniFile>(path.isEmpty() ? DefaultUserRegistryPath() : path);
}

}  // namespace settings
