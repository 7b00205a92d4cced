#pragma once
// Asking the update server for the newest version of the program.
#include "foundation/VerInfo.h"

#include <QNetworkRequest>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace UpdateCheck {

// The version data of the running program; raises as TVerInfoRes does.
TVerInfoRes ProgramVersionInfo();
// Tests put other version data in place of the program's (nullptr restores it).
void SetVersionInfoReader(std::function<TVerInfoRes()> reader);

// The running program's version as the server compares it: product version
// followed by the service-pack text; empty when the version data is missing.
QString OwnVersion();

// The update server: value "Updates" of the settings section "WebHosts",
// "updates.quillant.example" when not set.
QString ServerHost();
// https://<server>/CheckVersion.php?Alias=RE2014
QUrl CheckAddress();
// https://<server>/download/MORV/<year>/QL/SP/setup.exe: the year's service pack.
QUrl ServicePackAddress(const QString& year);

// How long the server may keep us waiting before the check counts as failed.
inline constexpr int kTimeoutMs = 10000;
// The server's answer is one version line: a longer one is none, and is not
// read further.
inline constexpr qint64 kMaxAnswerBytes = 256;
// The longest version text: four parts of at most 65535 ("65535.65535.65535.65535").
inline constexpr qsizetype kMaxVersionLength = 23;
// The largest service pack the download takes. The year's setup program runs
// to some megabytes; a server sending more is sending something else, and
// would fill the disk.
inline constexpr qint64 kMaxServicePackBytes = qint64(1) << 30;

// How a request to the update server is made: with the time-out for silence,
// and following a redirect only to the same scheme, host and port.
QNetworkRequest Request(const QUrl& address, int timeoutMs);

// The body of a GET of the address, waiting at most timeoutMs for the
// server; nullopt when the server could not be reached, answered with an
// error status, redirected to another host, or sent more than maxBytes (the
// transfer stops there). User input is held back while it waits.
std::optional<QString> HttpGet(const QUrl& address, int timeoutMs, qint64 maxBytes = kMaxAnswerBytes);

// The server's answer: the newest version text, "?" when the server does not
// know the program; nullopt when the server could not be reached.
std::optional<QString> FetchNewestVersion();

// Tests replace the network call (nullptr restores it).
void SetFetcher(std::function<std::optional<QString>()> fetcher);

// Two dotted versions ("23.00.3", "23.00.10") compared part by part as
// numbers, a missing part counting as 0: below 0, 0 or above 0 as a is older,
// the same or newer than b; nullopt when either is not such a version, or is
// longer than a version can be. Blanks around a version are ignored.
std::optional<int> CompareVersions(const QString& a, const QString& b);

// True only when the answer is a version strictly newer than ours: an empty
// answer, "?", our own or an older version, and any text that is not a
// version announce nothing, nor does anything without a version of our own.
bool IsNewer(const QString& answer, const QString& ownVersion);

}  // namespace UpdateCheck
