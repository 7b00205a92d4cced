#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>
// "Nudge": a small tool window beside the driver print dialog that shifts
// every computer-drawn form by whole 1/32 inch steps, up to half an inch in
// each direction. The two values are settings (Main::OHOffset and
// Main::OVOffset: positive moves right or down) and apply to every driver
// run until changed.
#include <QString>
#include <QWidget>

class QLabel;
class QSpinBox;
class QTimer;
class QToolButton;

class TfmOffset : public QWidget {
    Q_OBJECT
public:
    // Made by the print dialog, owned by it; frees itself when closed.
    explicit TfmOffset(QWidget* owner = nullptr);
    ~TfmOffset() override;

    // The nudge in inches.
    static float HorizontalInches();
    static float VerticalInches();

    // What a pane says of a nudge: "0.5 in" for 16 or -16.
    static QString PaneCaption(int value);
    // Where the window opens on a screen (its usable area): near the bottom
    // left, whole on the screen with room for its title bar.
    static QPoint PlaceOnScreen(const QRect& screen, const QSize& size);

    void hSpinChange();
    void vSpinChange();
    void ShowHorizontal();
    void ShowVertical();
    void RzToolButton1Click();
    void RzToolButton2Click();

    // A value changed since the window was shown.
    bool Changed = false;

    QSpinBox* hSpin = nullptr;
    QSpinBox* vSpin = nullptr;
    QLabel* hPane = nullptr;
    QLabel* vPane = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QToolButton* RzToolButton1 = nullptr;
    QToolButton* RzToolButton2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ShowPane(QLabel* pane, const QSpinBox* spin, int value, const char* negative, const char* positive);
    void Blink();

    QTimer* blink_ = nullptr;
    bool blinkOff_ = false;
};

// The window beside the print dialog while it is shown; cleared when it goes.
inline TfmOffset* fmOffset = nullptr;
