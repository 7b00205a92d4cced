#pragma once
// The main window of the program.
#include <QEvent>
#include <QMainWindow>

class QMdiArea;
class TTips;

// Posted to the active entry window after every settings read or write, so it
// re-reads its own settings.
inline constexpr QEvent::Type kSettingsChangedEvent = QEvent::Type(QEvent::User + 0x590);

class TqlMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TqlMain(QWidget* parent = nullptr);
    ~TqlMain() override;

    QMdiArea* MdiArea() const { return mdiArea_; }
    // The tip of the day.
    TTips* Tips1() const { return tips1_; }

    // Reads every setting of the main window, then refreshes the record buttons.
    void ReadSettings();
    // Writes one group of settings ("Desktop", "Windows", "Import", "LastSession" or "*").
    void WriteSettings(const QString& group);
    // Tells the active entry window that the settings changed.
    void RefreshRecordButtonGlyphs();

    // The bars of the Intelligent Mail barcode printed above a recipient's
    // address, from the postal identifiers and the recipient's ZIP parts;
    // empty for a foreign address or when any part is missing or malformed,
    // so the form simply prints no barcode.
    static QString BuildIMbString(const QString& barcodeId, const QString& serviceTypeId,
                                  const QString& mailerId, const QString& zip, const QString& zipExt,
                                  const QString& deliveryPoint, bool skip);

private:
    QMdiArea* mdiArea_ = nullptr;
    TTips* tips1_ = nullptr;
};

// The single main window while it exists.
extern TqlMain* qlMain;
