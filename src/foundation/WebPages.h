#pragma once
// The web pages the program opens: the maker's pages and shop, the reader
// download, the postal service's ZIP+4 lookup, the IRS page of a form and the
// SSA's AccuWage page. Every address is HTTPS, built from parts, with search
// texts percent-encoded, so nothing typed can change where it leads.
//
// The hosts are settings of section "WebHosts" below the program's key, each
// with its default:
//   Maker      www.quillant.example   home, support, FAQ and supplies pages
//   FormsShop  forms.quillant.example the forms shop
//   Social     social.quillant.example the maker's social-network page
//   Reader     get.adobe.com          the PDF reader download
//   USPS       tools.usps.com         the ZIP+4 lookup
//   IRS        www.irs.gov            the forms' pages
//   SSA        www.ssa.gov            AccuWage
//   Updates    updates.quillant.example the update check and service packs
//   Ribbs      ribbs.usps.gov         the postal service's barcode bulletin board
//   FIRE       fire.irs.gov           the IRS FIRE system (production)
//   FIRETest   fire.test.irs.gov      the IRS FIRE system for test files
//   BSO        www.ssa.gov            the SSA's Business Services Online
//   EServices  www.irs.gov            the IRS e-Services log-on page
//   Orders     orders.quillant.example the outsourcing services' order pages
//   OrdersSSL  secure.quillant.example the same pages on the alternate server
// The built-in browser fills and reads sign-in forms only on the FIRE,
// FIRETest and BSO hosts.
// A value may end in ":" and a port ("127.0.0.1:8443"); a value that is not a
// plain host name, or an impossible port, is ignored in favour of the default.
#include <QString>
#include <QUrl>
#include <functional>
#include <utility>
#include <vector>

namespace WebPages {

enum class Site {
    Maker, FormsShop, Social, Reader, USPS, IRS, SSA, Updates, Ribbs,
    FIRE, FIRETest, BSO, EServices, Orders, OrdersSSL
};

inline constexpr const char* kSection = "WebHosts";

// The host of a site: the setting, or its default.
QString Host(Site site);
// The port of the setting, -1 for the standard one.
int Port(Site site);
QString DefaultHost(Site site);

// A page of a site by its path.
QUrl Page(Site site, const QString& path);
// The page with a query of those names and values in order, every value
// percent-encoded by us: QUrlQuery would leave "+", "&" and "=" as they are.
QUrl PageWithQuery(Site site, const QString& path, const std::vector<std::pair<QString, QString>>& items);

QUrl HomePage();
QUrl SupportPage();
// With "?FilterText=" and the text when the trimmed text is not blank.
QUrl FaqPage(const QString& keywords);
QUrl SuppliesPage(const QString& item);
QUrl FormsShopPage(const QString& searchText);
QUrl SocialPage();
QUrl ReaderDownloadPage();
QUrl USPSLookupPage();
// The postal service's ZIP code lookup for an address: the second address
// line is the trimmed second street, or the trimmed apartment when that is
// blank. Every value is encoded, so nothing typed can change the page asked for.
QUrl ZipLookupPage(const QString& street, const QString& street2, const QString& apartment, const QString& city,
                   const QString& state, const QString& zip);
// The IRS page of a form from its page stem: "form" + stem, or the stem
// without its "^" when it starts with one.
QUrl IRSFormPage(const QString& stem);
QUrl AccuWagePage();
// The agencies' pages the transmitter window links to: the IRS home page, its
// page on filing information returns electronically, the SSA's employer W-2
// page and its Business Services Online welcome page.
QUrl IRSHomePage();
QUrl IRSEfilePage();
QUrl SSAEmployerPage();
QUrl SSABusinessServicesPage();
QUrl FormsPriceListPage();
QUrl RibbsPage();
// The agencies' filing sites: FIRE's root page (the test system's when test
// is set), the BSO welcome page and the IRS e-Services page.
QUrl FIREPage(bool test);
QUrl BSOPage();
QUrl EServicesPage();

// Opens the page in the default browser through the main window.
void Open(const QUrl& page);
// Tests take the addresses instead; an empty opener restores the main window's.
void SetOpener(std::function<void(const QString& address)> opener);

}  // namespace WebPages
