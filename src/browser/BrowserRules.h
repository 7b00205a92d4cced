#pragma once
// What the built-in browser fills into the agencies' sign-in forms, what it
// reads back from them and what it keeps of that, without a browser: the
// browser window runs the scripts made here in the page and hands the
// values it reads back to these rules.
//
// Sign-in values are private to the operator: they are filled in and read
// back only on a page loaded over HTTPS from one of the agency hosts of the
// settings (FIRE, FIRE test, BSO), and they are kept in the desktop's secret
// store, never in the shared database.
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <functional>
#include <vector>

namespace BrowserRules {

// The browser's modes; any combination may be on.
struct Modes {
    bool fire = false;
    bool fireTest = false;
    bool bso = false;
    bool Any() const { return fire || fireTest || bso; }
};

// What was typed on the agencies' forms while the window lived.
struct Captured {
    QString userId;
    QString password;
    QString pin;
    QString ssaPassword;
};

// The captured value after reading a field: the trimmed field value when
// that is not blank and differs from the trimmed captured value, else the
// captured value.
QString NewerValue(const QString& captured, const QString& fieldValue);

// The hosts of the FIRE, FIRE test and BSO settings, lower case, in the form
// a page's location gives them.
QStringList AgencyHosts();
// page is served over HTTPS by one of the hosts.
bool IsAgencyPage(const QUrl& page, const QStringList& hosts);

// One field of a form and the value it is given.
struct FieldValue {
    QString name;
    QString value;
};
// Fields set in order; an error in one stops the rest of its group for that form.
using FieldGroup = std::vector<FieldValue>;

// The value of a Transmitter column or sign-in value by name ("TUID", "Name1").
using ValueOf = std::function<QString(const QString& name)>;

// The groups the Fill-in sets in every form of the page: FIRE's account
// fields (the test system's sign-in values in test mode), then BSO's.
std::vector<FieldGroup> FillGroups(const Modes& modes, const ValueOf& valueOf);

// The page's own field operations, as a script defining
// setFieldValue(form, name, value) and getFieldValue(form, name): the first
// element of that name in the form; a radio button or check box is checked
// exactly when the value is "CHECKED" (any case) and reads as "Checked" or
// "unChecked"; any other input, a select and a text area take and give their
// value; a blank value sets nothing; a missing element reads as "".
QString FieldFunctions();

// A script that fills the groups into every form of the page when the page
// is an agency page; its result is the number of fields set, or -1 on any
// other page.
QString FillScript(const QStringList& hosts, const std::vector<FieldGroup>& groups);

// The name under which the capture script finds the browser's receiver.
inline constexpr const char* kCaptureObject = "browserCapture";

// A script for every page: on an agency page, when a form is submitted or the
// page is left, it reads the sign-in fields of every form and hands them to
// the receiver's Captured(address, reads), reads being [kind, value] pairs in
// reading order, kind one of "uid", "pwd", "pin" and "ssa".
QString CaptureScript(const QStringList& hosts);

// Takes the reads of one report into captured: the FIRE kinds while FIRE
// mode is on, the SSA password while BSO mode is on, each by NewerValue.
void TakeReads(Captured& captured, const QVariantList& reads, const Modes& modes);

// Keeps what was captured in the secret store: in test mode only as the test
// system's values, after a FIRE error page nothing of FIRE; a value is
// written when it is not blank and differs from the stored one (trimmed).
// Every mode is off afterwards. Returns the number of values written; the
// names that could not be kept go to failed.
int SaveCaptured(const Captured& captured, Modes& modes, QStringList& failed);

// Some FIRE or BSO sign-in value is already kept (read failures count as none).
bool AnySignInKept();

}  // namespace BrowserRules
