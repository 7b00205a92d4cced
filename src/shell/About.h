#pragma once
// The program's picture window, shown twice: as the splash while the program
// starts, and as the about box of the Help menu, which also offers the update
// check and the installation folders.
#include <QDialog>
#include <QPixmap>
#include <array>

class QFrame;
class QLabel;
class QTimer;
class TLinkLabel;

// A line of text that scrolls from right to left, one pixel per step.
class TMarquee : public QWidget {
    Q_OBJECT
public:
    TMarquee(const QString& text, int scrollDelayMs, QWidget* parent = nullptr);

    const QString& Text() const { return text_; }
    // How far the text has moved in from the right edge, in pixels.
    int Offset() const { return offset_; }
    void ScrollStep();
    // The whole text's width, ink included: the line is never narrower.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override { return minimumSizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    int offset_ = 0;
    QTimer* timer_ = nullptr;
};

class TqlAbout : public QDialog {
    Q_OBJECT
public:
    // Reads the program's version; without one the program ends here with
    // "Version information unavailable?".
    explicit TqlAbout(QWidget* parent = nullptr);
    ~TqlAbout() override;

    // Turns the splash into the about box (links, update check, closing by click or key).
    void ShowAsAbout();
    bool IsAboutRole() const { return aboutRole_; }

    // Help > About: brings the open box forward, or creates the about box and shows it.
    static void ShowAboutBox(QWidget* parent);

    QFrame* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* lbVersionCaption = nullptr;
    QLabel* lbVersion = nullptr;
    QLabel* lbLegalNotice = nullptr;
    TLinkLabel* lbTaxYear = nullptr;
    TLinkLabel* lbEmailTechSupport = nullptr;
    TLinkLabel* lbWebAddress = nullptr;
    QLabel* imgBurst = nullptr;
    TMarquee* Marquee = nullptr;
    TLinkLabel* lbCheckForUpdates = nullptr;
    QTimer* Timer1 = nullptr;

    // The burst animation: one step per tick of Timer1.
    void Timer1Timer();
    int StartDelay() const { return startDelay_; }
    int FrameCounter() const { return frame_; }
    int CycleCounter() const { return cycle_; }
    // The burst picture on show (0 to 3), -1 before the first burst.
    int BurstFrame() const { return burstFrame_; }

    void lbTaxYearClick();
    void lbEmailTechSupportClick();
    void lbWebAddressClick();
    void lbCheckForUpdatesClick();

    // The text the tax-year label shows on a click.
    static QString InstallationFolders();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void CloseInAboutRole();

    bool aboutRole_ = false;
    int startDelay_ = 0;
    int frame_ = 0;
    int cycle_ = 0;
    int burstFrame_ = -1;
    std::array<QPixmap, 4> burstImages_;
};

// The single splash or about box while it exists.
inline TqlAbout* qlAbout = nullptr;
