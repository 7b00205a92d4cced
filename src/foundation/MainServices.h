#pragma once
// The rules behind the main window's services that need no window: the
// balloon's icon, the return-count caption, the TIN-matching pane, the
// outsourcing subjects and the PDF printer's defaults; and the few things the
// services ask of the desktop, which a test replaces.
#include <QString>
#include <QUrl>
#include <optional>

class QSystemTrayIcon;

namespace MainServices {

enum class BalloonIcon { Information, Warning, Error };

// Error when the upper-cased title or text holds "ERROR", else warning when
// either holds "WARNING", else information.
BalloonIcon IconFor(const QString& title, const QString& text);

// The balloon's limits on its texts.
inline constexpr int kBalloonTitleLength = 63;
inline constexpr int kBalloonTextLength = 255;

// "1 Return", "2 Returns"; empty for 0.
QString ReturnCountCaption(int count);

// The glyphs of the TIN-matching pane.
enum TINGlyph : int { GlyphTINMatched = 76, GlyphTINResult = 77, GlyphTINReady = 78, GlyphTINNotApplicable = 79 };

struct TINStatus {
    int glyph = -1;   // -1: no glyph
    QString hint;
    bool showGlyph = false;   // the pane is enabled with its glyph shown
};
// The pane for a form where TIN matching applies or not, the current
// record's result code and its bulk control number (-1: no current record).
TINStatus TINStatusOf(bool applies, const QString& resultCode, int controlNumber);

// The subject of an order to one of the outsourcing services.
QString ServiceSubject(const QString& serviceCode, const QString& yearTag);

// Writes the PDF printer's defaults under its key of the user's settings
// tree, leaving its other values alone.
void ResetPDFDriver();

// Only these addresses are handed to the desktop: pages and mail.
std::optional<QUrl> BrowsableUrl(const QString& address);

// What the services ask of the desktop.
class Desktop {
public:
    virtual ~Desktop() = default;
    // Whether the tray can show balloons.
    virtual bool BalloonsSupported();
    // Puts up the tray icon's balloon in place of any balloon still shown.
    virtual void ShowBalloon(QSystemTrayIcon* tray, const QString& title, const QString& text, BalloonIcon icon,
                             int timeoutSeconds);
    virtual void HideBalloon(QSystemTrayIcon* tray);
    // The width of the primary screen.
    virtual int ScreenWidth();
    // Opens the address in the default browser or mail program.
    virtual bool OpenUrl(const QUrl& url);
};

// The desktop in force: the real one unless a test installed another.
Desktop& CurrentDesktop();
// Installs another desktop (nullptr restores the real one). The caller keeps ownership.
void InstallDesktop(Desktop* desktop);

}  // namespace MainServices
