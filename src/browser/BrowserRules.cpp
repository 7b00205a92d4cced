/*
 * Builds the page scripts and the browser-free rules behind the built-in browser's Fill-in and
 * capture. It covers the agency host list and check, the field groups filled from Transmitter and
 * secret-store values, and the keeping of captured sign-in values. Both scripts begin with the
 * same host check, share the field functions, and take their hosts and fields as JSON literals
 * spliced into the call at their end. Reads flow through TakeReads into a Captured record.
 * SaveCaptured then writes the new ones to the secret store under the same names FillGroups reads
 * them back by.
 */
#include "browser/BrowserRules.h"

#include "foundation/Vexa.h"
#include "platform/sys/SecretStore.h"
#include "foundation/WebPages.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace BrowserRules {

namespace {

// Compact JSON is also a valid JavaScript literal, which is how hosts and field groups enter the
// scripts.
QString Json(const QJsonArray& array) { return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)); }

QJsonArray HostArray(const QStringList& hosts) { return QJsonArray::fromStringList(hosts); }

// Every script starts by making sure it runs on an agency page: the page may
// have moved on between the browser's own check and the script's run.
const char* const kAgencyCheck =
    "  if (location.protocol !== 'https:' || hosts.indexOf(location.hostname.toLowerCase()) < 0)\n";

// The fields read on leaving a page, in reading order.
const char* const kReads =
    "[['uid','txtFullName'],['uid','txtUserid'],['pwd','txtPassword'],['pwd','txtNewPassword'],"
    "['pin','txtPin'],['pin','txtNewPin'],['ssa','password'],['ssa','passwordNew'],['ssa','passwordNew2']]";

// Maps a read's kind to its member of captured; an unknown kind gives null, and TakeReads then
// drops the read.
QString* Slot(Captured& captured, const QString& kind)
{
    if (kind == QLatin1String("uid"))
        return &captured.userId;
    if (kind == QLatin1String("pwd"))
        return &captured.password;
    if (kind == QLatin1String("pin"))
        return &captured.pin;
    if (kind == QLatin1String("ssa"))
        return &captured.ssaPassword;
    return nullptr;
}

// Writes one captured value under its name when it is new; counts what was written.
void Keep(const QString& value, const char* name, int& written, QStringList& failed)
{
    // Blank values are never written, so a form left empty cannot wipe a stored sign-in.
    if (value.isEmpty())
        return;
    const QString key = QLatin1String(name);
    try {
        // A value equal to the stored one after trimming is neither rewritten nor counted: stored
        // " abc " against value "abc" writes nothing. A read or write that throws puts the name in
        // failed and leaves written as it was.
        if (value == sys::ReadSecret(key).trimmed())
            return;
        sys::WriteSecret(key, value);
        ++written;
    } catch (const sys::SecretStoreError&) {
        failed << key;
    }
}

}  // namespace

// Example: captured "joe" with field " JOE2 " gives "JOE2", while field "  " or " joe" leaves
// "joe". Only a non-blank, differing read replaces the value, so the last such read wins.
QString NewerValue(const QString& captured, const QString& fieldValue)
{
    const QString value = fieldValue.trimmed();
    return !value.isEmpty() && value != captured.trimmed() ? value : captured;
}

QStringList AgencyHosts()
{
    QStringList hosts;
    for (WebPages::Site site : {WebPages::Site::FIRE, WebPages::Site::FIRETest, WebPages::Site::BSO}) {
        QUrl url;
        // Passing each setting's host through QUrl gives its encoded, lower-case form, as
        // location.hostname reports it; a host shared by two sites is listed once and a blank one
        // not at all.
        url.setHost(WebPages::Host(site));
        const QString host = url.host(QUrl::FullyEncoded).toLower();
        if (!host.isEmpty() && !hosts.contains(host))
            hosts << host;
    }
    return hosts;
}

bool IsAgencyPage(const QUrl& page, const QStringList& hosts)
{
    // Both the scheme and the encoded, lower-cased host must match, so an invalid URL or plain
    // HTTP fails even on an agency host.
    return page.isValid() && page.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
           hosts.contains(page.host(QUrl::FullyEncoded).toLower());
}

std::vector<FieldGroup> FillGroups(const Modes& modes, const ValueOf& valueOf)
{
    std::vector<FieldGroup> groups;
    if (modes.fire) {
        // FIRE values are trimmed here; BSO values pass as they are, and setFieldValue skips blank
        // ones either way.
        const auto v = [&valueOf](const char* name) { return valueOf(QLatin1String(name)).trimmed(); };
        // For a phone of "5551234567" the parts are "555", "123" and "4567", and the extension
        // read from position 10 is blank after trimming.
        const QString phone = Vexa::PadRightSpaces(15, valueOf(QStringLiteral("ContactTelephone")));
        const auto part = [&phone](int from, int count) { return phone.mid(from, count).trimmed(); };
        const bool test = modes.fireTest;
        // Test mode reads the test system's names; the password and PIN also go into the
        // old-password and old-PIN fields.
        const QString password = v(test ? "TTPSWD" : "TPSWD");
        const QString pin = v(test ? "TTPIN" : "TPIN");
        groups.push_back({
            {QStringLiteral("txtUserid"), v(test ? "TTUID" : "TUID")},
            {QStringLiteral("txtPassword"), password},
            {QStringLiteral("txtOLDPassword"), password},
            {QStringLiteral("txtCompany"), v("Name1")},
            {QStringLiteral("txtAddress"), v("Address")},
            {QStringLiteral("txtCity"), v("City")},
            {QStringLiteral("txtState"), v("State")},
            {QStringLiteral("txtZipCode"), v("Zip")},
            {QStringLiteral("txtPhone"), part(0, 3)},
            {QStringLiteral("txtPhone2"), part(3, 3)},
            {QStringLiteral("txtPhone3"), part(6, 4)},
            {QStringLiteral("txTextension"), part(10, 5)},
            {QStringLiteral("txtContact"), v("ContactName")},
            {QStringLiteral("txtEmail"), v("ContactEmail")},
            {QStringLiteral("txtTCC"), v("TCC")},
            {QStringLiteral("txtEIN"), v("TIN")},
            {QStringLiteral("txtPIN"), pin},
            {QStringLiteral("txtOLDPIN"), pin},
        });
    }
    // The BSO user ID field takes the value named PIN, and "checked" ticks the Accept box because
    // setFieldValue compares it in upper case.
    if (modes.bso)
        groups.push_back({
            {QStringLiteral("userID"), valueOf(QStringLiteral("PIN"))},
            {QStringLiteral("Password"), valueOf(QStringLiteral("SPSWD"))},
            {QStringLiteral("Accept"), QStringLiteral("checked")},
        });
    return groups;
}

QString FieldFunctions()
{
    return QStringLiteral(R"js(
function firstNamed(form, name) {
  for (var i = 0; i < form.elements.length; ++i)
    if (form.elements[i].name === name) return form.elements[i];
  return null;
}
function isToggle(el) {
  var type = String(el.type || '').toUpperCase();
  return type === 'RADIO' || type === 'CHECKBOX';
}
function setFieldValue(form, name, value) {
  value = String(value);
  if (value.trim() === '') return false;
  var el = firstNamed(form, name);
  if (!el) return false;
  var tag = el.tagName.toUpperCase();
  if (tag === 'INPUT' && isToggle(el)) el.checked = value.toUpperCase() === 'CHECKED';
  else if (tag === 'INPUT' || tag === 'SELECT' || tag === 'TEXTAREA') el.value = value;
  else return false;
  // Pages that watch their fields learn of the change as if it were typed.
  el.dispatchEvent(new Event('input', {bubbles: true}));
  el.dispatchEvent(new Event('change', {bubbles: true}));
  return true;
}
function getFieldValue(form, name) {
  var el = firstNamed(form, name);
  if (!el) return '';
  var tag = el.tagName.toUpperCase();
  if (tag === 'INPUT' && isToggle(el)) return el.checked ? 'Checked' : 'unChecked';
  if (tag === 'INPUT' || tag === 'SELECT' || tag === 'TEXTAREA') return String(el.value);
  return '';
}
)js");
}

QString FillScript(const QStringList& hosts, const std::vector<FieldGroup>& groups)
{
    // Each group becomes an ordered array of [name, value] pairs, since the script sets them in
    // order and an error stops the group at the failing field; a field set in two forms counts
    // twice in the result.
    QJsonArray groupArray;
    for (const FieldGroup& group : groups) {
        QJsonArray fields;
        for (const FieldValue& field : group)
            fields.append(QJsonArray{field.name, field.value});
        groupArray.append(fields);
    }
    // arg applies only to the final literal, so the field functions are never scanned for
    // placeholders. The two-argument arg also replaces both markers in one pass, so a % inside a
    // value is not substituted again.
    return QStringLiteral("(function (hosts, groups) {\n'use strict';\n") + QLatin1String(kAgencyCheck) +
           QStringLiteral("    return -1;\n") + FieldFunctions() + QStringLiteral(R"js(
  var set = 0;
  for (var f = 0; f < document.forms.length; ++f) {
    for (var g = 0; g < groups.length; ++g) {
      try {
        for (var i = 0; i < groups[g].length; ++i)
          if (setFieldValue(document.forms[f], groups[g][i][0], groups[g][i][1])) ++set;
      } catch (e) {}
    }
  }
  return set;
})(%1, %2)
)js").arg(Json(HostArray(hosts)), Json(groupArray));
}

QString CaptureScript(const QStringList& hosts)
{
    // The receiver is known only once the channel is ready, so a submit or page leave before then
    // reports nothing. Each form sends every read, blank or not; a form lacking a field sends ""
    // for it, which NewerValue ignores.
    return QStringLiteral("(function (hosts) {\n'use strict';\n") + QLatin1String(kAgencyCheck) +
           QStringLiteral("    return;\n") + FieldFunctions() + QStringLiteral(R"js(
  var reads = %2;
  var receiver = null;
  new QWebChannel(qt.webChannelTransport, function (channel) { receiver = channel.objects.%3; });
  function report() {
    if (!receiver) return;
    var values = [];
    for (var f = 0; f < document.forms.length; ++f) {
      try {
        for (var r = 0; r < reads.length; ++r)
          values.push([reads[r][0], getFieldValue(document.forms[f], reads[r][1])]);
      } catch (e) {}
    }
    receiver.Captured(location.href, values);
  }
  window.addEventListener('submit', report, true);
  window.addEventListener('pagehide', report, true);
})(%1);
)js").arg(Json(HostArray(hosts)), QLatin1String(kReads), QLatin1String(kCaptureObject));
}

void TakeReads(Captured& captured, const QVariantList& reads, const Modes& modes)
{
    for (const QVariant& read : reads) {
        const QVariantList pair = read.toList();
        if (pair.size() != 2)
            continue;
        const QString kind = pair[0].toString();
        // Test mode turns fire on as well, so FIRE reads are taken there too; the SSA password
        // needs BSO mode.
        const bool applies = kind == QLatin1String("ssa") ? modes.bso : modes.fire;
        if (QString* slot = Slot(captured, kind); slot && applies)
            *slot = NewerValue(*slot, pair[1].toString());
    }
}

int SaveCaptured(const Captured& captured, Modes& modes, QStringList& failed)
{
    int written = 0;
    // Test sign-ins are never kept as the production system's.
    if (modes.fireTest)
        modes.fire = false;
    // Only one FIRE block can run: with test mode on, fire was just cleared, so the values go only
    // under the test names.
    if (modes.fire) {
        Keep(captured.userId, "TUID", written, failed);
        Keep(captured.password, "TPSWD", written, failed);
        Keep(captured.pin, "TPIN", written, failed);
    }
    if (modes.fireTest) {
        Keep(captured.userId, "TTUID", written, failed);
        Keep(captured.password, "TTPSWD", written, failed);
        Keep(captured.pin, "TTPIN", written, failed);
    }
    if (modes.bso)
        Keep(captured.ssaPassword, "SPSWD", written, failed);
    // Clearing every mode ends the caller's save loop after one call.
    modes = Modes{};
    return written;
}

bool AnySignInKept()
{
    // A failing read is skipped and the next name tried; the answer is false only when every name
    // is blank or unreadable.
    for (const char* name : {"TTUID", "TTPSWD", "TUID", "TPSWD", "TTPIN", "TPIN", "SPSWD"}) {
        try {
            if (!sys::ReadSecret(QLatin1String(name)).trimmed().isEmpty())
                return true;
        } catch (const sys::SecretStoreError&) {
        }
    }
    return false;
}

}  // namespace BrowserRules
