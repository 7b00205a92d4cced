#pragma once
// The progress window of long operations (verify, imports, roll-forward,
// exports, backups): a description, "Working", a bar of parts and an OK button
// that appears when the run is complete. It refuses to close while the run is
// working, frees itself when it closes and is reachable through qlProgress
// while it exists.
#include <QDialog>
#include <QProgressBar>
#include <QString>

class QLabel;
class QPushButton;
class QTimer;

// A segmented bar counted in parts. Every change lets pending window events
// run, so the screen stays current during the operation that drives it.
class TPartsBar : public QProgressBar {
    Q_OBJECT
public:
    explicit TPartsBar(QWidget* parent = nullptr);

    int TotalParts() const { return maximum(); }
    void SetTotalParts(int total);
    int PartsComplete() const { return value(); }
    void SetPartsComplete(int parts);
    void IncPartsByOne() { SetPartsComplete(PartsComplete() + 1); }

    static constexpr int kSegments = 30;
    // The number of segments drawn filled.
    int FilledSegments() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TqlProgress : public QDialog {
    Q_OBJECT
public:
    explicit TqlProgress(QWidget* parent = nullptr);
    ~TqlProgress() override;

    // The completed state: the caption + " (Complete)" blinks, "Working" is
    // cleared, OK shows and takes the focus and the bar is full; the caller
    // then runs it modally (shown modal from the start) until the operator
    // presses OK.
    void Finish();
    const QString& BlinkText() const { return blinkText_; }

    // Set by OK, or by the caller just before it closes the window.
    bool AllowClose = false;

    QLabel* Description = nullptr;
    QLabel* Label1 = nullptr;
    TPartsBar* ProgressBar = nullptr;
    QPushButton* bOK = nullptr;
    QTimer* Timer1 = nullptr;

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void bOKClick();
    void Timer1Timer();

    QString blinkText_;
};

// The progress window while it exists; cleared when it is destroyed.
inline TqlProgress* qlProgress = nullptr;
