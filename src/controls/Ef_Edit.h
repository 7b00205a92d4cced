/*
 * Declares the labelled edit and combo box, the greying label and the keeper they share. Each
 * control creates a LabelKeeper with itself as parent, so the keeper is destroyed with it. The
 * macro gives both classes the same forwarding API and the keeper_ pointer. Errors in adopting or
 * placing a label are thrown as ELabeledControl.
 */
#pragma once
// Edits and combo boxes that own a caption label and keep it in place beside
// them, and the label that greys itself while its control is disabled.
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <stdexcept>

// Thrown by SetLabelPos and SetLabelComponent when the label and the control do not share a parent
// or a window.
class ELabeledControl : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TEnhLabel : public QLabel {
    Q_OBJECT
public:
    explicit TEnhLabel(QWidget* parent = nullptr);

    QColor DisabledColor() const { return disabledColor_; }
    void SetDisabledColor(const QColor& c);
    bool DisabledLook() const { return disabledLook_; }
    void SetDisabledLook(bool on);
    // The font colour (outside the disabled look).
    QColor FontColor() const;
    void SetFontColor(const QColor& c);
    // Sets the caption and keeps the label sized to it.
    void SetCaption(const QString& caption);

    // Told when the caption, the font or the bounds change.
    std::function<void()> OnChange;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Notify();
    // disabledColor_ is shown during the disabled look; savedColor_ holds the normal colour until
    // the look ends.
    QColor disabledColor_;
    QColor savedColor_;
    bool disabledLook_ = false;
};

// lpCustom means the keeper never moves the label; any other value places it in PlaceLabel.
enum TLabelPos { lpCustom, lpTop, lpLeft, lpBottom, lpRight };

// The part shared by the two labelled controls.
class LabelKeeper : public QObject {
    Q_OBJECT
public:
    explicit LabelKeeper(QWidget* control);
    ~LabelKeeper() override;

    QString LabelText() const;
    void SetLabelText(const QString& text);
    TLabelPos LabelPos() const { return pos_; }
    void SetLabelPos(TLabelPos pos);
    int LabelMargin() const { return margin_; }
    void SetLabelMargin(int margin);
    bool LabelColon() const { return colon_; }
    void SetLabelColon(bool on);
    QLabel* LabelComponent() const { return label_; }
    void SetLabelComponent(QLabel* label);
    void PlaceLabel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MakeLabel();
    void Hook(QLabel* label);
    void FollowEnabled();
    QString ControlName() const;

    // The control is not owned here; it is the keeper's parent and outlives it.
    QWidget* control_;
    // A QPointer, so a label deleted elsewhere reads as null instead of dangling.
    QPointer<QLabel> label_;
    TLabelPos pos_ = lpLeft;
    // The gap in pixels between the label and the control.
    int margin_ = 8;
    bool colon_ = true;
    // False only while PlaceLabel moves the label, so the label's move report does not place it
    // again.
    bool placing_ = true;
    QString lastName_;
};

// The macro ends in a private section, so it must come last in a class body. The class's
// constructor must set keeper_.
#define QL_LABELLED_CONTROL_API                                                            \
    QString LabelText() const { return keeper_->LabelText(); }                             \
    void SetLabelText(const QString& t) { keeper_->SetLabelText(t); }                      \
    TLabelPos LabelPos() const { return keeper_->LabelPos(); }                             \
    void SetLabelPos(TLabelPos p) { keeper_->SetLabelPos(p); }                             \
    int LabelMargin() const { return keeper_->LabelMargin(); }                             \
    void SetLabelMargin(int m) { keeper_->SetLabelMargin(m); }                             \
    bool LabelColon() const { return keeper_->LabelColon(); }                              \
    void SetLabelColon(bool on) { keeper_->SetLabelColon(on); }                            \
    QLabel* LabelComponent() const { return keeper_->LabelComponent(); }                   \
    void SetLabelComponent(QLabel* l) { keeper_->SetLabelComponent(l); }                   \
                                                                                           \
private:                                                                                   \
    LabelKeeper* keeper_;

class TLblEdit : public QLineEdit {
    Q_OBJECT
public:
    // The keeper is created with the edit as its parent, which installs its event filter on the
    // edit.
    explicit TLblEdit(QWidget* parent = nullptr) : QLineEdit(parent), keeper_(new LabelKeeper(this)) {}
    QL_LABELLED_CONTROL_API
};

class TLblComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TLblComboBox(QWidget* parent = nullptr) : QComboBox(parent), keeper_(new LabelKeeper(this)) {}
    QL_LABELLED_CONTROL_API
};

#undef QL_LABELLED_CONTROL_API
