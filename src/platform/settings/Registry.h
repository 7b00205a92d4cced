#pragma once
// The per-user settings tree that the program kept in the registry below
// HKEY_CURRENT_USER, here one INI file in the user's configuration folder.
// A section is a key path below the user's root ("QUILLANT\Desktop",
// "QUILLANT\Import\RE2014", "Software\ZIROROV"); values are text.
#include "platform/settings/IniFile.h"

namespace settings {

// The current user's tree. Its file is $QUILLANT_CONFIG_DIR/registry.ini when
// that variable is set, otherwise registry.ini in the user's configuration
// folder for QUILLANT.
IniFile& UserRegistry();
// Points the user's tree at another file (tests); an empty path restores the default.
void UseUserRegistryFile(const QString& path);
QString DefaultUserRegistryPath();

// The program's own key below the user's root.
inline constexpr const char* kAppKey = "QUILLANT";

// The values of one product key ("QUILLANT" by default): sections are given
// relative to it, as the program names them ("Desktop", "Import\RE2014").
class AppKey {
public:
    explicit AppKey(QString root = QString::fromLatin1(kAppKey)) : root_(std::move(root)) {}

    QString Section(const QString& section) const
    {
        return section.isEmpty() ? root_ : root_ + QLatin1Char('\\') + section;
    }
    QString ReadString(const QString& section, const QString& name, const QString& def = {}) const
    {
        return UserRegistry().ReadString(Section(section), name, def);
    }
    bool ReadBool(const QString& section, const QString& name, bool def) const
    {
        return UserRegistry().ReadBool(Section(section), name, def);
    }
    int ReadInteger(const QString& section, const QString& name, int def) const
    {
        return UserRegistry().ReadInteger(Section(section), name, def);
    }
    bool ValueExists(const QString& section, const QString& name) const
    {
        return UserRegistry().ValueExists(Section(section), name);
    }
    void WriteString(const QString& section, const QString& name, const QString& value) const
    {
        UserRegistry().WriteString(Section(section), name, value);
    }
    void WriteBool(const QString& section, const QString& name, bool value) const
    {
        UserRegistry().WriteBool(Section(section), name, value);
    }
    void WriteInteger(const QString& section, const QString& name, int value) const
    {
        UserRegistry().WriteInteger(Section(section), name, value);
    }
    void DeleteValue(const QString& section, const QString& name) const
    {
        UserRegistry().DeleteKey(Section(section), name);
    }
    // Writes the tree to its file.
    bool Flush() const { return UserRegistry().Flush(); }

private:
    QString root_;
};

}  // namespace settings
