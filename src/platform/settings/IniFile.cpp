#include "platform/settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace settings {

namespace {
bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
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
    // INI files of the program are plain text; UTF-8 with a Latin-1 fallback
    // keeps hand-edited Windows files readable.
    QString s = QString::fromUtf8(text);
    if (s.contains(QChar::ReplacementCharacter))
        s = QString::fromLatin1(text);
    if (s.startsWith(QChar(0xFEFF)))
        s.remove(0, 1);
    const QStringList lines = s.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (i == lines.size() - 1 && line.isEmpty())
            break;
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            sections_.push_back({t.mid(1, t.size() - 2).trimmed(), {}});
            continue;
        }
        if (sections_.empty())
            sections_.push_back({QString(), {}});
        const int eq = line.indexOf(QLatin1Char('='));
        if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || eq < 0) {
            sections_.back().lines.push_back({QString(), QString(), line});
            continue;
        }
        sections_.back().lines.push_back({line.left(eq).trimmed(), line.mid(eq + 1).trimmed(), QString()});
    }
}

QByteArray IniFile::Serialize() const
{
    QString out;
    for (const Section& sec : sections_) {
        if (!sec.name.isEmpty() || &sec != &sections_.front())
            out += QLatin1Char('[') + sec.name + QStringLiteral("]\r\n");
        for (const Line& l : sec.lines)
            out += (l.key.isEmpty() ? l.raw : l.key + QLatin1Char('=') + l.value) + QStringLiteral("\r\n");
    }
    return out.toUtf8();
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
        sections_.push_back({section, {}});
        s = &sections_.back();
    }
    for (Line& l : s->lines) {
        if (!l.key.isEmpty() && SameName(l.key, key)) {
            if (l.value != v) {
                l.value = v;
                dirty_ = true;
            }
            return;
        }
    }
    // Keep new keys ahead of trailing blank lines of the section.
    auto pos = s->lines.end();
    while (pos != s->lines.begin() && std::prev(pos)->key.isEmpty() && std::prev(pos)->raw.trimmed().isEmpty())
        --pos;
    s->lines.insert(pos, {key, v, QString()});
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
