#include "shell/UpdateCheck.h"

namespace UpdateCheck {

namespace {
std::function<std::optional<QString>()>& Fetcher()
{
    static std::function<std::optional<QString>()> fetcher;
    return fetcher;
}
}  // namespace

QString OwnVersion() { return {}; }

std::optional<QString> FetchNewestVersion()
{
    if (Fetcher())
        return Fetcher()();
    return std::nullopt;
}

void SetFetcher(std::function<std::optional<QString>()> fetcher) { Fetcher() = std::move(fetcher); }

bool IsNewer(const QString& answer, const QString& ownVersion)
{
    const QString own = ownVersion.trimmed();
    const QString newest = own.isEmpty() ? QString() : answer.trimmed();
    return !newest.isEmpty() && newest != QLatin1String("?") && newest != own;
}

}  // namespace UpdateCheck
