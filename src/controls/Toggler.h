#pragma once
// Toggle controls drawn by the program itself: a base with the mouse, key and
// accelerator handling, and the LED check box, a small lamp lit when checked.
#include <QColor>
#include <QWidget>
#include <functional>

// Mouse, keyboard, accelerator and focus handling shared by the toggle controls.
class TTogglerBase : public QWidget {
    Q_OBJECT
public:
    explicit TTogglerBase(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    QChar Accelerator() const { return accel_; }
    bool Pressed() const { return pressed_; }

    // The toggle action.
    virtual void Toggle() = 0;

    std::function<void()> OnClick;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void SetPressed(bool pressed);
    // The caption as shown: "&&" becomes "&", a single "&" disappears.
    QString ShownCaption() const;

private:
    QString caption_;
    QChar accel_;
    class QShortcut* shortcut_ = nullptr;
    bool pressed_ = false;
    bool clicked_ = false;
};

class TRadioCheckBase : public TTogglerBase {
    Q_OBJECT
public:
    using TTogglerBase::TTogglerBase;
    virtual bool Checked() const = 0;
    virtual void SetChecked(bool checked) = 0;
};

class TCheckBoxBase : public TRadioCheckBase {
    Q_OBJECT
public:
    enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
    using TRadioCheckBase::TRadioCheckBase;

    TCheckBoxState State() const { return state_; }
    void SetState(TCheckBoxState state);
    bool Checked() const override { return state_ == cbChecked; }
    void SetChecked(bool checked) override { SetState(checked ? cbChecked : cbUnchecked); }
    // A grayed box becomes checked.
    void Toggle() override { SetChecked(!Checked()); }

private:
    TCheckBoxState state_ = cbUnchecked;
};

class TLEDCheckBox : public TCheckBoxBase {
    Q_OBJECT
public:
    enum TShape { shCircle, shSquare };
    explicit TLEDCheckBox(QWidget* parent = nullptr);

    QColor LitColor() const { return lit_; }
    void SetLitColor(const QColor& c);
    QColor UnlitColor() const { return unlit_; }
    void SetUnlitColor(const QColor& c);
    TShape Shape() const { return shape_; }
    void SetShape(TShape s);
    bool IgnoreEnabled() const { return ignoreEnabled_; }
    void SetIgnoreEnabled(bool on);
    QColor Color() const { return color_; }
    void SetColor(const QColor& c);

    // The lamp's colour in the present state.
    QColor LedColor() const;
    // The lamp's rectangle for a control of the given height (right and bottom exclusive).
    static QRect LedRect(int height);
    void Draw(QPainter& p) const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor lit_{255, 0, 0};
    QColor unlit_{128, 0, 0};
    QColor color_;
    TShape shape_ = shSquare;
    bool ignoreEnabled_ = false;
};
