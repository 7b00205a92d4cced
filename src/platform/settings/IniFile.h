#pragma once
// A Windows-style INI file: [section] lines and key=value lines, names
// compared without regard to case, order and comments kept on rewrite. Values
// are taken as they stand (no escapes), so paths with backslashes survive.
// The file is UTF-8, read line by line: a line that is not UTF-8 (a file
// edited on another system) is read as Latin-1, and every line the program
// does not change is written back byte for byte as it stood. Blanks around a
// value are dropped on reading, as Windows does, unless the value is in
// double quotes; a value written with blanks around it is quoted, so that it
// reads back as written.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace settings {

class IniFile {
public:
    IniFile() = default;
    // Reads the file when it exists; a missing file is an empty one.
    explicit IniFile(QString path);

    const QString& Path() const { return path_; }
    // Reads the file again; false when it exists but cannot be read.
    bool Reload();
    // Writes the file when something changed (atomically); false on failure.
    bool Flush();
    bool Dirty() const { return dirty_; }

    std::optional<QString> Value(const QString& section, const QString& key) const;
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // "1"/"0" as the program stores them; other numbers count as true when not 0.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    // A number with "." as decimal separator.
    double ReadFloat(const QString& section, const QString& key, double defaultValue) const;

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteBool(const QString& section, const QString& key, bool value);
    void WriteInteger(const QString& section, const QString& key, int value);

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    QStringList Sections() const;
    QStringList Keys(const QString& section) const;
    void DeleteKey(const QString& section, const QString& key);
    void EraseSection(const QString& section);

    // The text as it would be written.
    QByteArray Serialize() const;
    void Parse(const QByteArray& text);

private:
    struct Line {
        QString key;    // empty for comments, blank lines and lines without "="
        QString value;
        // The line as it stood in the file, its line end included; empty for
        // a line the program wrote.
        QByteArray raw;
    };
    struct Section {
        QString name;
        QByteArray raw;  // the header line as it stood, as in Line
        std::vector<Line> lines;
    };
    Section* Find(const QString& section);
    const Section* Find(const QString& section) const;

    QString path_;
    std::vector<Section> sections_;  // the first may have an empty name (lines before any header)
    bool dirty_ = false;
};

}  // namespace settings
