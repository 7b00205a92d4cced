/*
 * Keeps the released tab-stop controls of each form as empty values in a per-year settings
 * section. ReleasedNames copies matching names from the prior year the first time; SetReleased
 * writes or deletes them.
 */
#include "framework/entry/TabStopSettings.h"

#include "platform/settings/Registry.h"
#include "foundation/MainSettings.h"


namespace TabStopSettings {

namespace {

// For example, form "W-2" gives "Forms\<year tag>\W-2".
QString FormsSection(const char* yearTag, const QString& formName)
{
    return QStringLiteral("Forms\\") + QLatin1String(yearTag) + QLatin1Char('\\') + formName;
}

}  // namespace

QString Section(const QString& formName) { return FormsSection(Main::kYearTag, formName); }

QString PriorSection(const QString& formName) { return FormsSection(Main::kPriorYearTag, formName); }

QStringList ReleasedNames(const QString& formName, const QStringList& componentNames)
{
    const settings::AppKey key;
    settings::IniFile& tree = settings::UserRegistry();
    QStringList names = tree.Keys(key.Section(Section(formName)));
    // An existing section, even an empty one, means the year's choices were
    // made: the prior year's are taken over only once.
    if (!names.isEmpty() || tree.SectionExists(key.Section(Section(formName))))
        return names;
    names = tree.Keys(key.Section(PriorSection(formName)));
    // With no prior names nothing is written, so the next call checks the prior year again.
    if (names.isEmpty())
        return names;
    // Only the components named in the prior section, matched case-insensitively, are copied, but
    // the full prior list is returned. For example, prior {edName, edCity} and components {edName,
    // edZip}: only edName is written, and both names are returned.
    for (auto it = componentNames.rbegin(); it != componentNames.rend(); ++it)
        if (names.contains(*it, Qt::CaseInsensitive))
            key.WriteString(Section(formName), *it, QString());
    key.Flush();
    return names;
}

void SetReleased(const QString& formName, const QStringList& names, bool released)
{
    const settings::AppKey key;
    for (const QString& name : names) {
        if (released)
            key.WriteString(Section(formName), name, QString());
        else
            key.DeleteValue(Section(formName), name);
    }
    key.Flush();
}

}  // namespace TabStopSettings
