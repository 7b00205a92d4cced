#pragma once
// Paints the edit that has the keyboard focus in a pair of colours, and gives
// the colours back when the focus moves on.
#include <QColor>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <functional>

class QWidget;

class TFocusColor : public QObject {
    Q_OBJECT
public:
    explicit TFocusColor(QObject* parent = nullptr);
    ~TFocusColor() override;

    bool Active() const { return active_; }
    void SetActive(bool on);
    QColor BackgroundColor() const { return background_; }
    void SetBackgroundColor(const QColor& c) { background_ = c; }
    QColor ForegroundColor() const { return foreground_; }
    void SetForegroundColor(const QColor& c) { foreground_ = c; }

    // Called before the colouring (active control) and after the restoring (active form).
    std::function<void()> OnActiveControlChange;
    std::function<void()> OnActiveFormChange;

    QWidget* Coloured() const { return coloured_; }
    // True for the controls that get the colours: edits, not combo boxes or their edits.
    static bool IsColourable(const QWidget* w);

private:
    void ActiveControlChanged(QWidget* now);
    void ActiveFormChanged();
    void Restore();

    bool active_ = false;
    QColor background_{0, 255, 255};
    QColor foreground_{0, 0, 0};
    QPointer<QWidget> coloured_;
    QPalette saved_;
    bool savedAutoFill_ = false;
    QMetaObject::Connection focusConnection_;
    QMetaObject::Connection windowConnection_;
};
