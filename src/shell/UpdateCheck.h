#pragma once
// Asking the update server for the newest version of the program.
#include <QString>
#include <functional>
#include <optional>

namespace UpdateCheck {

// The running program's version as the server compares it: product version
// followed by the service-pack text; empty when the version data is missing.
QString OwnVersion();

// The server's answer: the newest version text, "?" when the server does not
// know the program; nullopt when the server could not be reached.
std::optional<QString> FetchNewestVersion();

// Tests replace the network call (nullptr restores it).
void SetFetcher(std::function<std::optional<QString>()> fetcher);

// True when the answer announces a version other than ours: an empty answer
// or "?" counts as ours, and with no version of our own nothing is announced.
bool IsNewer(const QString& answer, const QString& ownVersion);

}  // namespace UpdateCheck
