#include "foundation/WebPages.h"

#include "foundation/MainWindowLink.h"
#include "platform/settings/Registry.h"

#include <QUrlQuery>
#include <algorithm>

namespace WebPages {

namespace {

struct HostSetting {
    const char* name;
    const char* defaultHost;
};

// In the order of Site.
const HostSetting kHosts[] = {
    {"Maker", "www.quillant.example"},  {"FormsShop", "forms.quillant.example"},
    {"Social", "social.quillant.example"}, {"Reader", "get.adobe.com"},
    {"USPS", "tools.usps.com"},          {"IRS", "www.irs.gov"},
    {"SSA", "www.ssa.gov"},    {"Updates", "updates.quillant.example"}, {"Ribbs", "ribbs.usps.gov"},
    {"FIRE", "fire.irs.gov"},  {"FIRETest", "fire.test.irs.gov"},
    {"BSO", "www.ssa.gov"},    {"EServices", "www.irs.gov"},
    {"Orders", "orders.quillant.example"}, {"OrdersSSL", "secure.quillant.example"},
};

struct HostAndPort {
    QString host;
    int port = -1;
};

std::function<void(const QString&)>& Opener()
{
    static std::function<void(const QString&)> opener;
    return opener;
}


// The search text goes in encoded by us: QUrlQuery would leave "+" as it is,
// which the shop's pages read as a blank.
QUrl Search(Site site, const QString& path, const QString& text)
{
    QUrl url = Page(site, path);
    const QString value = text.trimmed();
    if (!value.isEmpty()) {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("FilterText"), QString::fromLatin1(QUrl::toPercentEncoding(value)));
        url.setQuery(query);
    }
    return url;
}

// The setting of a site as host and port: "host" or "host:port"; anything
// else gives the default host on the standard port.
HostAndPort Setting(Site site)
{
    QString value =
        settings::AppKey().ReadString(QString::fromLatin1(kSection), QString::fromLatin1(kHosts[int(site)].name))
            .trimmed();
    int port = -1;
    const qsizetype colon = value.lastIndexOf(QLatin1Char(':'));
    if (colon > 0) {
        bool number = false;
        port = value.mid(colon + 1).toInt(&number);
        const bool digits = std::all_of(value.begin() + colon + 1, value.end(),
                                        [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
        if (!number || !digits || port < 1 || port > 65535)
            return {DefaultHost(site), -1};
        value.truncate(colon);
    }
    QUrl check;
    check.setHost(value, QUrl::StrictMode);
    if (value.isEmpty() || !check.isValid() || check.host().isEmpty())
        return {DefaultHost(site), -1};
    return {check.host(), port};
}

}  // namespace

QUrl Page(Site site, const QString& path)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(Host(site));
    url.setPort(Port(site));
    url.setPath(path);
    return url;
}

QString DefaultHost(Site site) { return QString::fromLatin1(kHosts[int(site)].defaultHost); }

QString Host(Site site) { return Setting(site).host; }

int Port(Site site) { return Setting(site).port; }

QUrl PageWithQuery(Site site, const QString& path, const std::vector<std::pair<QString, QString>>& items)
{
    QUrl page = Page(site, path);
    QStringList pairs;
    for (const auto& [name, value] : items)
        pairs << (name.isEmpty() ? QString()
                                 : name + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value)));
    page.setQuery(pairs.join(QLatin1Char('&')));
    return page;
}

QUrl HomePage() { return Page(Site::Maker, QStringLiteral("/")); }
QUrl SupportPage() { return Page(Site::Maker, QStringLiteral("/Support.php")); }
QUrl FaqPage(const QString& keywords) { return Search(Site::Maker, QStringLiteral("/ListFaqs.php"), keywords); }
QUrl SuppliesPage(const QString& item) { return Search(Site::Maker, QStringLiteral("/ListItems.php"), item); }
QUrl FormsShopPage(const QString& searchText)
{
    return Search(Site::FormsShop, QStringLiteral("/ListForms.php"), searchText);
}
QUrl SocialPage() { return Page(Site::Social, QStringLiteral("/quillant")); }
QUrl ReaderDownloadPage() { return Page(Site::Reader, QStringLiteral("/reader/")); }
QUrl USPSLookupPage() { return Page(Site::USPS, QStringLiteral("/zip4/welcome.htm")); }

QUrl ZipLookupPage(const QString& street, const QString& street2, const QString& apartment, const QString& city,
                   const QString& state, const QString& zip)
{
    const QString second = street2.trimmed().isEmpty() ? apartment.trimmed() : street2.trimmed();
    // The empty first item keeps the query starting with "&", as it always has.
    return PageWithQuery(Site::USPS, QStringLiteral("/go/ZipLookupResultsAction!input.action"),
                         {{QString(), QString()}, {QStringLiteral("address2"), second},
                          {QStringLiteral("address1"), street}, {QStringLiteral("city"), city},
                          {QStringLiteral("state"), state}, {QStringLiteral("zip"), zip}});
}

QUrl FormsPriceListPage() { return Page(Site::FormsShop, QStringLiteral("/pricing")); }
QUrl RibbsPage() { return Page(Site::Ribbs, QStringLiteral("/")); }

QUrl FIREPage(bool test) { return Page(test ? Site::FIRETest : Site::FIRE, QStringLiteral("/")); }
QUrl BSOPage() { return Page(Site::BSO, QStringLiteral("/bso/bsowelcome.htm")); }
QUrl EServicesPage() { return Page(Site::EServices, QStringLiteral("/taxpros/article/0,,id=109646,00.html")); }

QUrl IRSFormPage(const QString& stem)
{
    const QString path = stem.startsWith(QLatin1Char('^')) ? stem.mid(1) : QStringLiteral("form") + stem;
    return Page(Site::IRS, QLatin1Char('/') + path);
}

QUrl AccuWagePage() { return Page(Site::SSA, QStringLiteral("/employer/accuwage/")); }

QUrl IRSHomePage() { return Page(Site::IRS, QStringLiteral("/")); }

QUrl IRSEfilePage() { return Page(Site::IRS, QStringLiteral("/e-file-providers/filing-information-returns-electronically-fire")); }

QUrl SSAEmployerPage() { return Page(Site::SSA, QStringLiteral("/employer/")); }

QUrl SSABusinessServicesPage() { return Page(Site::SSA, QStringLiteral("/bso/bsowelcome.htm")); }

void Open(const QUrl& page)
{
    const QString address = page.toString(QUrl::FullyEncoded);
    if (Opener())
        Opener()(address);
    else if (Main::HasWindow())
        Main::Window().OpenURL(address);
}

void SetOpener(std::function<void(const QString& address)> opener) { Opener() = std::move(opener); }

}  // namespace WebPages
