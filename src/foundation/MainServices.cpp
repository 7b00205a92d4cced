/*
 * Holds the window-free rules of the main window's services: picking a balloon icon from its
 * texts, captioning a return count, building the TIN-matching pane's glyph and hint, naming an
 * outsourcing order's subject, resetting the PDF printer's stored defaults and screening addresses
 * before they are opened. Desktop wraps the calls into the tray, screen and desktop services.
 * CurrentDesktop hands out a test's installed Desktop if there is one, else a static real one. The
 * balloon calls share one remembered tray, so HideBalloon clears only a balloon that ShowBalloon
 * put up.
 */
#include "foundation/MainServices.h"

#include "foundation/FormTypes.h"
#include "foundation/Vexa.h"
#include "platform/settings/Registry.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStringList>
#include <QSystemTrayIcon>

namespace MainServices {

BalloonIcon IconFor(const QString& title, const QString& text)
{
    const QString upperTitle = title.toUpper();
    const QString upperText = text.toUpper();
    // ERROR is checked first, so a text holding both words gets the error icon; upper-casing makes
    // "error" inside an ordinary sentence count too.
    if (upperTitle.contains(QLatin1String("ERROR")) || upperText.contains(QLatin1String("ERROR")))
        return BalloonIcon::Error;
    if (upperTitle.contains(QLatin1String("WARNING")) || upperText.contains(QLatin1String("WARNING")))
        return BalloonIcon::Warning;
    return BalloonIcon::Information;
}

QString ReturnCountCaption(int count)
{
    if (count == 0)
        return {};
    // E.g. 1 gives "1 Return" and 3 gives "3 Returns"; negative counts get no "s".
    return QString::number(count) + QStringLiteral(" Return") + (count > 1 ? QStringLiteral("s") : QString());
}

TINStatus TINStatusOf(bool applies, const QString& resultCode, int controlNumber)
{
    if (!applies)
        return {GlyphTINNotApplicable, QStringLiteral("TIN Matching does not apply|"), true};
    // No current record: a default status with no glyph, an empty hint and the pane not shown.
    if (controlNumber == -1)
        return {};
    const QString code = resultCode.trimmed();
    QString result;
    if (!code.isEmpty()) {
        result = QStringLiteral("TIN Matching Result = ") + code;
        bool number = false;
        const int index = code.toInt(&number);
        // A numeric code that indexes TINMatchResults gets that entry's text appended after "~",
        // e.g. code "2" gives "TIN Matching Result = 2~" plus entry 2. A non-numeric or
        // out-of-range code keeps only the code.
        if (number && index >= 0 && index < int(Main::TINMatchResults.size()))
            result += QLatin1Char('~') + QString::fromUtf8(Main::TINMatchResults[index]);
    }
    TINStatus status;
    status.showGlyph = true;
    // An empty code or "5" shows the ready glyph and hint, discarding the result text; "0" shows
    // the matched glyph; any other code shows the result glyph with the result text.
    if (code.isEmpty() || code == QLatin1String("5")) {
        status.glyph = GlyphTINReady;
        status.hint = QStringLiteral("TIN is ready for testing against IRS records");
    } else {
        status.glyph = code == QLatin1String("0") ? GlyphTINMatched : GlyphTINResult;
        status.hint = result;
    }
    // Every status that gets this far ends with the control number, e.g. "...|Bulk TIN Control #
    // 42".
    status.hint += QStringLiteral("|Bulk TIN Control # ") + QString::number(controlNumber);
    return status;
}

QString ServiceSubject(const QString& serviceCode, const QString& yearTag)
{
    static const std::pair<const char*, const char*> kServices[] = {
        {"I", " IRS EFILE Service"},          {"W2", " SSA (W2) EFILE Service"},
        {"W2C", " SSA (W2C) EFILE Service"}, {"T", " TIN MATCHING Service"},
        {"P", " PMAIL Service"},
    };
    // The subject starts with the last four characters of the year tag. An unknown service code
    // leaves just those four. Codes compare exactly, so "w2" matches nothing.
    QString subject = Vexa::RightStr(yearTag, 4);
    for (const auto& [code, name] : kServices)
        if (serviceCode == QLatin1String(code))
            subject += QLatin1String(name);
    return subject;
}

void ResetPDFDriver()
{
    // CombinePDFs is the print run's own choice and stays as it is.
    static const std::pair<const char*, const char*> kDefaults[] = {
        {"BypassSaveAs", "0"}, {"OutputFile", ""}, {"AddSecurity", "0"}, {"Level", "1"},
        {"UserPassword", ""},  {"MasterPassword", ""}, {"Author", ""}, {"Title", ""},
        {"Subject", ""},       {"Creator", ""},        {"Producer", ""},
    };
    const settings::AppKey key(QStringLiteral("Software\\ZIROROV"));
    // Each default is written as a string under the key's unnamed section; Flush then commits all
    // the writes together.
    for (const auto& [name, value] : kDefaults)
        key.WriteString(QString(), QLatin1String(name), QLatin1String(value));
    key.Flush();
}

std::optional<QUrl> BrowsableUrl(const QString& address)
{
    const QUrl url = QUrl::fromUserInput(address.trimmed());
    static const QStringList kSchemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto")};
    // fromUserInput turns bare input such as "example.com" into an http URL, so it passes; file
    // and all other schemes are refused.
    if (!url.isValid() || !kSchemes.contains(url.scheme(), Qt::CaseInsensitive))
        return std::nullopt;
    return url;
}

namespace {

// The tray that shows a balloon the services put up, so that hiding touches
// no tray that shows none.
QPointer<QSystemTrayIcon> balloonTray;

// The desktop a test installed, not owned here; null means the static real one is used.
Desktop* installed = nullptr;

}  // namespace

// A desktop without a tray (many have none) would take the balloon and show
// nothing: its messages then go to the message pane.
bool Desktop::BalloonsSupported()
{
    return QSystemTrayIcon::isSystemTrayAvailable() && QSystemTrayIcon::supportsMessages();
}

void Desktop::ShowBalloon(QSystemTrayIcon* tray, const QString& title, const QString& text, BalloonIcon icon,
                          int timeoutSeconds)
{
    if (!tray)
        return;
    static const QSystemTrayIcon::MessageIcon kIcons[] = {QSystemTrayIcon::Information, QSystemTrayIcon::Warning,
                                                          QSystemTrayIcon::Critical};
    // kIcons follows BalloonIcon's order, so Error maps to Critical. The timeout arrives in
    // seconds and is passed on in milliseconds.
    tray->showMessage(title, text, kIcons[int(icon)], timeoutSeconds * 1000);
    // Remembered so that HideBalloon acts only on the tray that last showed a balloon; the
    // QPointer clears itself if that tray is destroyed.
    balloonTray = tray;
}

void Desktop::HideBalloon(QSystemTrayIcon* tray)
{
    if (!tray || balloonTray != tray)
        return;
    // The tray has no call that takes its balloon down: an empty balloon
    // replaces it and is gone at once.
    tray->showMessage(QString(), QString(), QSystemTrayIcon::NoIcon, 1);
    // Cleared so that a second hide does nothing.
    balloonTray = nullptr;
}

int Desktop::ScreenWidth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // 0 when there is no primary screen.
    return screen ? screen->geometry().width() : 0;
}

bool Desktop::OpenUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

Desktop& CurrentDesktop()
{
    // Built on first use; installing nullptr falls back to it.
    static Desktop real;
    return installed ? *installed : real;
}

void InstallDesktop(Desktop* desktop) { installed = desktop; }

}  // namespace MainServices
