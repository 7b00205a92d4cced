#pragma once
// Asking the update server for the newest version of the program.
#include "foundation/VerInfo.h"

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
// The page of the server that offers the year's service pack for download.
QUrl DownloadPageAddress();

// How long the server may keep us waiting before the check counts as failed.
inline constexpr int kTimeoutMs = 10000;

// The body of a GET of the address, waiting at most timeoutMs for the
// server; nullopt when the server could not be reached or answered with an
// error status. User input is held back while it waits.
std::optional<QString> HttpGet(const QUrl& address, int timeoutMs);

// The server's answer: the newest version text, "?" when the server does not
// know the program; nullopt when the server could not be reached.
std::optional<QString> FetchNewestVersion();

// Tests replace the network call (nullptr restores it).
void SetFetcher(std::function<std::optional<QString>()> fetcher);

// True when the answer announces a version other than ours: an empty answer
// or "?" counts as ours, and with no version of our own nothing is announced.
bool IsNewer(const QString& answer, const QString& ownVersion);

}  // namespace UpdateCheck
