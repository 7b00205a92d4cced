/*
 * LabelKeeper becomes a child of its control, watches the control's events and keeps a caption
 * label beside it. The label is made on the control's own parent, or adopted with
 * SetLabelComponent. Moves, resizes, shows, hides and enabled changes of the control reposition,
 * show, hide or grey the label. A TEnhLabel also reports its own caption, font, move and resize
 * changes through OnChange, which Hook wires back to PlaceLabel unless the position is lpCustom.
 * The label is named "el_" plus the control's name and follows the control when it is renamed.
 */
#include "controls/Ef_Edit.h"

#include "controls/Drawing.h"

#include <QEvent>
#include <QMouseEvent>

// The disabled colour starts as the system button-shadow colour.
TEnhLabel::TEnhLabel(QWidget* parent) : QLabel(parent), disabledColor_(Drawing::BtnShadow()) {}

// While the disabled look is on, the palette holds disabledColor_, so the real font colour is the
// one kept in savedColor_.
QColor TEnhLabel::FontColor() const { return disabledLook_ ? savedColor_ : palette().color(QPalette::WindowText); }

void TEnhLabel::SetFontColor(const QColor& c)
{
    if (disabledLook_) {
        savedColor_ = c;   // shown again when the disabled look ends
        return;
    }
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, c);
    setPalette(pal);
}

void TEnhLabel::SetDisabledColor(const QColor& c)
{
    disabledColor_ = c;
    // Outside the disabled look the colour is only stored, for the next SetDisabledLook(true).
    if (disabledLook_) {
        QPalette pal = palette();
        pal.setColor(QPalette::WindowText, c);
        setPalette(pal);
    }
}

void TEnhLabel::SetDisabledLook(bool on)
{
    // Without this early return, a second SetDisabledLook(true) would store the disabled colour in
    // savedColor_, and the normal colour would be lost.
    if (on == disabledLook_)
        return;
    QPalette pal = palette();
    if (on) {
        savedColor_ = pal.color(QPalette::WindowText);
        pal.setColor(QPalette::WindowText, disabledColor_);
    } else {
        pal.setColor(QPalette::WindowText, savedColor_);
    }
    disabledLook_ = on;
    setPalette(pal);
}

void TEnhLabel::SetCaption(const QString& caption)
{
    setText(caption);
    // The label is sized before the keeper is told, because PlaceLabel uses the label's width for
    // lpLeft.
    adjustSize();
    Notify();
}

void TEnhLabel::Notify()
{
    if (OnChange)
        OnChange();
}

void TEnhLabel::mousePressEvent(QMouseEvent* e)
{
    // A left click on the caption gives the focus to its buddy, but only while the label is not
    // greyed and the buddy is enabled.
    if (!disabledLook_ && e->button() == Qt::LeftButton && buddy() && buddy()->isEnabled())
        buddy()->setFocus(Qt::MouseFocusReason);
    QLabel::mousePressEvent(e);
}

void TEnhLabel::changeEvent(QEvent* e)
{
    QLabel::changeEvent(e);
    // A new font changes the caption's size, so the label is resized and placed again.
    if (e->type() == QEvent::FontChange) {
        adjustSize();
        Notify();
    }
}

void TEnhLabel::moveEvent(QMoveEvent* e)
{
    QLabel::moveEvent(e);
    Notify();
}

void TEnhLabel::resizeEvent(QResizeEvent* e)
{
    QLabel::resizeEvent(e);
    Notify();
}

// ---------------------------------------------------------------------------

LabelKeeper::LabelKeeper(QWidget* control) : QObject(control), control_(control)
{
    // The filter only listens: eventFilter returns false, so the control still gets every event.
    control_->installEventFilter(this);
    lastName_ = control_->objectName();
    // The signal passes only the new name, so the old one is kept in lastName_. A label whose name
    // no longer matches "el_" plus the old name keeps its own name.
    connect(control_, &QObject::objectNameChanged, this, [this](const QString& name) {
        // A label named after its control follows a rename.
        if (label_ && label_->objectName() == QStringLiteral("el_") + lastName_)
            label_->setObjectName(QStringLiteral("el_") + name);
        lastName_ = name;
    });
}

// The label belongs to the control's parent, not to the keeper, so it is deleted here. The
// QPointer is null if the label has already gone, and deleting null does nothing.
LabelKeeper::~LabelKeeper()
{
    // The label goes with its control (deleting a sibling is safe even while
    // the window around both is being torn down).
    delete label_.data();
}

QString LabelKeeper::ControlName() const { return control_->objectName(); }

void LabelKeeper::MakeLabel()
{
    // Putting the label on the control's parent lets PlaceLabel use control_->geometry() directly
    // as label coordinates.
    auto* label = new TEnhLabel(control_->parentWidget());
    label->setObjectName(QStringLiteral("el_") + ControlName());
    label->setBuddy(control_);
    label_ = label;
    Hook(label);
    label->setVisible(control_->isVisible());
}

void LabelKeeper::Hook(QLabel* label)
{
    // Only a TEnhLabel reports its own changes. A plain QLabel is placed only when the control
    // moves, resizes or is shown.
    if (auto* enh = qobject_cast<TEnhLabel*>(label))
        enh->OnChange = [this] {
            if (placing_ && pos_ != lpCustom)
                PlaceLabel();
        };
    FollowEnabled();
}

void LabelKeeper::SetLabelText(const QString& text)
{
    if (!label_)
        MakeLabel();
    QString caption = text;
    // A colon is added only to non-empty text that lacks one: "Name" becomes "Name:", and "Name:"
    // stays as it is.
    if (colon_ && !caption.isEmpty() && !caption.endsWith(QLatin1Char(':')))
        caption += QLatin1Char(':');
    if (auto* enh = qobject_cast<TEnhLabel*>(label_.data()))
        enh->SetCaption(caption);
    else {
        label_->setText(caption);
        label_->adjustSize();
    }
    PlaceLabel();
}

QString LabelKeeper::LabelText() const
{
    if (!label_ || label_->text().isEmpty())
        return {};
    QString caption = label_->text();
    // With colon_ on, the last character is dropped, so both SetLabelText("Name") and
    // SetLabelText("Name:") read back as "Name".
    if (colon_)
        caption.chop(1);
    return caption;
}

void LabelKeeper::SetLabelPos(TLabelPos pos)
{
    if (pos == pos_)
        return;
    // The throw happens before pos_ changes, so a refused position leaves the old one in force.
    if (label_ && label_->parentWidget() != control_->parentWidget())
        throw ELabeledControl("Cannot set label position. Label parent is different from " +
                              ControlName().toStdString() + " parent.");
    pos_ = pos;
    PlaceLabel();
}

void LabelKeeper::SetLabelMargin(int margin)
{
    if (margin == margin_)
        return;
    margin_ = margin;
    PlaceLabel();
}

void LabelKeeper::SetLabelColon(bool on)
{
    // The text is read before colon_ changes, because LabelText strips the colon according to the
    // current setting. For example, "Name:" with the colon turned off is set again as "Name".
    const QString present = LabelText();
    colon_ = on;
    if (label_)
        SetLabelText(present);
}

void LabelKeeper::SetLabelComponent(QLabel* label)
{
    // A null label is only forgotten, not deleted.
    if (!label) {
        label_ = nullptr;
        return;
    }
    // A label that is already the buddy of another control of the same class is not taken. The
    // keeper is left with no label.
    if (label->buddy() && label->buddy() != control_ && label->buddy()->metaObject() == control_->metaObject()) {
        label_ = nullptr;   // that label belongs to another control like this one
        return;
    }
    if (label->window() != control_->window())
        throw ELabeledControl("Cannot attach label to " + ControlName().toStdString() +
                              ". Label and control must be on the same form!");
    // The old label is deleted only if it is still this control's buddy; a label the user has
    // pointed elsewhere is left alone.
    if (label_ && label_ != label && label_->buddy() == control_)
        delete label_.data();
    // An adopted label stays where it was put, and whether it shows a colon is read from its
    // current text.
    pos_ = lpCustom;
    label_ = label;
    if (label->objectName().isEmpty())
        label->setObjectName(QStringLiteral("el_") + ControlName());
    label->setBuddy(control_);
    Hook(label);
    colon_ = label->text().endsWith(QLatin1Char(':'));
}

void LabelKeeper::PlaceLabel()
{
    if (!label_ || pos_ == lpCustom)
        return;
    const QRect c = control_->geometry();
    const int w = label_->width(), h = label_->height();
    QPoint at;
    switch (pos_) {
    // With the control at (100,50) and 120x21, a label of 40x13 and margin 8, the label goes to:
    // top (100,29), left (52,53), bottom (100,79), right (228,53). Side labels sit 3 pixels lower
    // than the control's top.
    case lpTop: at = QPoint(c.left(), c.top() - (h + margin_)); break;
    case lpLeft: at = QPoint(c.left() - (w + margin_), c.top() + 3); break;
    case lpBottom: at = QPoint(c.left(), c.top() + c.height() + margin_); break;
    case lpRight: at = QPoint(c.left() + c.width() + margin_, c.top() + 3); break;
    case lpCustom: return;
    }
    placing_ = false;   // the label's own move must not place it again
    label_->move(at);
    placing_ = true;
    // isHidden reflects the control's own hidden flag, so the label follows it even before the
    // window is shown.
    label_->setVisible(!control_->isHidden());
}

void LabelKeeper::FollowEnabled()
{
    if (!label_)
        return;
    // A TEnhLabel stays enabled and only changes colour. A plain QLabel is enabled or disabled
    // like its control.
    if (auto* enh = qobject_cast<TEnhLabel*>(label_.data()))
        enh->SetDisabledLook(!control_->isEnabled());
    else
        label_->setEnabled(control_->isEnabled());
}

bool LabelKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == control_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            PlaceLabel();
            break;
        case QEvent::Show:
            if (label_) {
                PlaceLabel();
                label_->show();
            }
            break;
        case QEvent::Hide:
            // A Hide also arrives when an ancestor is hidden. The label is hidden only when the
            // control itself is hidden.
            if (label_ && control_->isHidden())
                label_->hide();
            break;
        case QEvent::EnabledChange:
            FollowEnabled();
            break;
        default:
            break;
        }
    }
    return false;
}
