#include "platform/settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace settings {

namespace {

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A line of the file as text: UTF-8, or Latin-1 for a line that is not UTF-8.
QString Decode(QByteArrayView bytes)
{
    return bytes.isValidUtf8() ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

bool Quoted(const QString& text)
{
    return text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'));
}

// The value of a key=value line from the text after "=".
QString ReadValue(const QString& text)
{
    const QString value = text.trimmed();
    return Quoted(value) ? value.mid(1, value.size() - 2) : value;
}

// The text after "=" that reads back as the value.
QString WrittenValue(const QString& value)
{
    if (value != value.trimmed() || Quoted(value))
        return QLatin1Char('"') + value + QLatin1Char('"');
    return value;
}

}  // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) { Reload(); }

bool IniFile::Reload()
{
    sections_.clear();
    dirty_ = false;
    if (path_.isEmpty())
        return true;
    QFile f(path_);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly))
        return false;
    Parse(f.readAll());
    return true;
}

void IniFile::Parse(const QByteArray& text)
{
    sections_.clear();
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype newline = text.indexOf('\n', start);
        const qsizetype end = newline < 0 ? text.size() : newline + 1;
        const QByteArray raw = text.mid(start, end - start);
        QByteArrayView bytes(raw);
        if (bytes.endsWith('\n'))
            bytes.chop(1);
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        if (start == 0 && bytes.startsWith("\xEF\xBB\xBF"))
            bytes = bytes.sliced(3);
        start = end;

        const QString line = Decode(bytes);
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            sections_.push_back({t.mid(1, t.size() - 2).trimmed(), raw, {}});
            continue;
        }
        if (sections_.empty())
            sections_.push_back({QString(), QByteArray(), {}});
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || eq < 0) {
            sections_.back().lines.push_back({QString(), QString(), raw});
            continue;
        }
        sections_.back().lines.push_back({line.left(eq).trimmed(), ReadValue(line.mid(eq + 1)), raw});
    }
}

QByteArray IniFile::Serialize() const
{
    QByteArray out;
    const auto put = [&out](const QByteArray& raw, const QString& text) {
        // The file's last line may have had no line end; it is no longer last.
        if (!out.isEmpty() && !out.endsWith('\n'))
            out += "\r\n";
        out += raw.isEmpty() ? text.toUtf8() + "\r\n" : raw;
    };
    for (const Section& sec : sections_) {
        if (!sec.name.isEmpty() || !sec.raw.isEmpty() || &sec != &sections_.front())
            put(sec.raw, QLatin1Char('[') + sec.name + QLatin1Char(']'));
        for (const Line& l : sec.lines)
            put(l.raw, l.key + QLatin1Char('=') + WrittenValue(l.value));
    }
    return out;
}

bool IniFile::Flush()
{
    if (!dirty_)
        return true;
    if (path_.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QSaveFile f(path_);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(Serialize());
    if (!f.commit())
        return false;
    dirty_ = false;
    return true;
}

IniFile::Section* IniFile::Find(const QString& section)
{
    for (Section& s : sections_)
        if (SameName(s.name, section))
            return &s;
    return nullptr;
}

const IniFile::Section* IniFile::Find(const QString& section) const
{
    for (const Section& s : sections_)
        if (SameName(s.name, section))
            return &s;
    return nullptr;
}

std::optional<QString> IniFile::Value(const QString& section, const QString& key) const
{
    if (const Section* s = Find(section))
        for (const Line& l : s->lines)
            if (!l.key.isEmpty() && SameName(l.key, key))
                return l.value;
    return std::nullopt;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    return Value(section, key).value_or(defaultValue);
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    const auto v = Value(section, key);
    if (!v)
        return defaultValue;
    bool ok = false;
    const int n = v->trimmed().toInt(&ok);
    return ok ? n != 0 : defaultValue;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    const auto v = Value(section, key);
    if (!v)
        return defaultValue;
    bool ok = false;
    const int n = v->trimmed().toInt(&ok);
    return ok ? n : defaultValue;
}

double IniFile::ReadFloat(const QString& section, const QString& key, double defaultValue) const
{
    const auto v = Value(section, key);
    if (!v)
        return defaultValue;
    bool ok = false;
    const double d = v->trimmed().toDouble(&ok);
    return ok ? d : defaultValue;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    // A line break would split the value into two lines on the next read.
    QString v = value;
    v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    Section* s = Find(section);
    if (!s) {
        sections_.push_back({section, {}, {}});
        s = &sections_.back();
    }
    for (Line& l : s->lines) {
        if (!l.key.isEmpty() && SameName(l.key, key)) {
            // A value the program leaves as it is keeps its line as it stood.
            if (l.value != v) {
                l.value = v;
                l.raw.clear();
                dirty_ = true;
            }
            return;
        }
    }
    // Keep new keys ahead of trailing blank lines of the section.
    auto pos = s->lines.end();
    while (pos != s->lines.begin() && std::prev(pos)->key.isEmpty() && std::prev(pos)->raw.trimmed().isEmpty())
        --pos;
    s->lines.insert(pos, {key, v, QByteArray()});
    dirty_ = true;
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

bool IniFile::SectionExists(const QString& section) const { return Find(section) != nullptr; }

bool IniFile::ValueExists(const QString& section, const QString& key) const { return Value(section, key).has_value(); }

QStringList IniFile::Sections() const
{
    QStringList out;
    for (const Section& s : sections_)
        if (!s.name.isEmpty())
            out << s.name;
    return out;
}

QStringList IniFile::Keys(const QString& section) const
{
    QStringList out;
    if (const Section* s = Find(section))
        for (const Line& l : s->lines)
            if (!l.key.isEmpty())
                out << l.key;
    return out;
}

void IniFile::DeleteKey(const QString& section, const QString& key)
{
    if (Section* s = Find(section)) {
        for (auto it = s->lines.begin(); it != s->lines.end(); ++it) {
            if (!it->key.isEmpty() && SameName(it->key, key)) {
                s->lines.erase(it);
                dirty_ = true;
                return;
            }
        }
    }
}

void IniFile::EraseSection(const QString& section)
{
    for (auto it = sections_.begin(); it != sections_.end(); ++it) {
        if (SameName(it->name, section)) {
            sections_.erase(it);
            dirty_ = true;
            return;
        }
    }
}

}  // namespace settings
