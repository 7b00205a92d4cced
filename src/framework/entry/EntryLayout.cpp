#include "framework/entry/EntryWindow.h"
#include "controls/StockIcons.h"

#include "foundation/QLDMod.h"
#include "controls/Drawing.h"
#include "controls/EventHook.h"
#include "framework/entry/ReturnSecurity.h"
#include "framework/entry/TxPanel.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "foundation/MainWindowLink.h"
#include "controls/MenuImages.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

using entry::Kind;

const QColor kRedInk(255, 0, 0);
// The light red of the areas of the paper form that take no entry.
constexpr int kShadedColorNumber = 8421631;
const QColor kCream(255, 251, 240);

// Below the caption of a box (7 point Liberation Sans).
constexpr int kCaptionHeight = 12;
// One line of 10 point Liberation Mono.
constexpr int kEntryHeight = 18;

QFont SansFont(qreal points, bool bold = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont MonoFont(qreal points)
{
    QFont font(QStringLiteral("Liberation Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(points);
    return font;
}

QColor BoxColor(const entry::Box& box)
{
    if (box.flags & entry::Shaded)
        return Drawing::FromColorNumber(kShadedColorNumber);
    if (box.flags & entry::Cream)
        return kCream;
    return box.color.isValid() ? box.color : QColor(Qt::white);
}

// Text in the red ink of the form.
void RedInk(QWidget* widget, const QFont& font)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, kRedInk);
    palette.setColor(QPalette::ButtonText, kRedInk);
    palette.setColor(QPalette::Text, kRedInk);
    widget->setPalette(palette);
    widget->setFont(font);
}

// An entry looks typed onto its box: black type on the box's own colour, no frame.
void TypedOnto(QWidget* widget, const QColor& back, qreal points)
{
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button})
        palette.setColor(role, back);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(role, Qt::black);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
    widget->setFont(MonoFont(points));
}

QLabel* RedLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    RedInk(label, font);
    return label;
}

// Where an entry stands in its box when the description gives no place: a
// memo fills the box below the caption, anything else sits on the box's
// bottom line, as typed onto the paper.
QRect EntryPlace(const entry::Entry& entry, const QSize& box)
{
    if (!entry.place.isEmpty())
        return entry.place;
    const int width = box.width() - 6;
    if (entry.kind == Kind::Memo)
        return QRect(3, kCaptionHeight, width, box.height() - kCaptionHeight - 2);
    const int height = std::min(kEntryHeight, box.height() - kCaptionHeight - 2);
    return QRect(3, box.height() - height - 2, width, height);
}

db::Table* SharedTable(const QString& name)
{
    if (!QLDM)
        return nullptr;
    if (name == QLatin1String("States"))
        return &QLDM->States;
    if (name == QLatin1String("CFSPPS"))
        return &QLDM->CFSPPS;
    if (name == QLatin1String("Country"))
        return &QLDM->Country;
    return nullptr;
}

}  // namespace

// The box behaviour that no control gives by itself: a click on a box's
// caption focuses its entry, and a box whose check box holds the focus takes
// the button-face colour meanwhile.
class TEntryWindow::BoxWatcher : public QObject {
public:
    explicit BoxWatcher(TEntryWindow* window) : QObject(window), window_(window) {}

    void WatchCaption(TTaxPanel* box) { box->installEventFilter(this); }
    // A caption that the box's own fitting would cut short ("RECIPIENT'S
    // Federal ID Num... ") is set in the narrow face of its type instead,
    // decided again at each paint: captions change with the focus and the
    // Foreign box, and the boxes with them.
    void WatchFit(TTaxPanel* box)
    {
        designFonts_.insert(box, box->CaptionFont());
        box->installEventFilter(this);
    }
    void WatchFocus(QWidget* control, TTaxPanel* box)
    {
        fills_.insert(control, {box, box->Color()});
        control->installEventFilter(this);
    }
    // The box tells what the focused entry holds: its caption becomes the
    // entry's hint, in red, until the focus leaves.
    void WatchHint(QWidget* control, TTaxPanel* box, const QString& hint)
    {
        QString text = hint;
        if (text.endsWith(QLatin1Char('|')))
            text.chop(1);
        const QColor color = text.isEmpty() ? control->palette().color(QPalette::WindowText) : box->FontColor();
        hints_.insert(control, {box, text, box->Caption(), color});
        control->installEventFilter(this);
    }
    // While the focus is in the box its caption says where its codes are.
    void WatchCaption(QWidget* control, TTaxPanel* box, const QString& in, const QString& out)
    {
        captions_.insert(control, {box, in, out});
        control->installEventFilter(this);
    }
    // While the focus is in the box its caption says more ("6 Event code (F1 for Codes)").
    void WatchSuffix(QWidget* control, TTaxPanel* box, const QString& suffix)
    {
        suffixes_.insert(control, {box, suffix});
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            if (auto* box = qobject_cast<TTaxPanel*>(watched))
                FitCaption(*box);
        } else if (event->type() == QEvent::MouseButtonPress) {
            if (auto* box = qobject_cast<TTaxPanel*>(watched))
                window_->SetPanelControlFocus(box);
        } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            auto* control = static_cast<QWidget*>(watched);
            const auto it = fills_.constFind(control);
            if (it != fills_.constEnd()) {
                const QColor color = event->type() == QEvent::FocusIn ? Drawing::BtnFace() : it->color;
                it->box->SetColor(color);
                QPalette palette = control->palette();
                palette.setColor(QPalette::Window, color);
                control->setPalette(palette);
            }
            const auto hint = hints_.constFind(control);
            if (hint != hints_.constEnd()) {
                const bool in = event->type() == QEvent::FocusIn;
                if (hint->text.isEmpty()) {
                    QPalette palette = control->palette();
                    palette.setColor(QPalette::WindowText, in ? QColor(Qt::red) : hint->color);
                    control->setPalette(palette);
                } else {
                    hint->box->SetCaption(in ? hint->text : hint->caption);
                    hint->box->SetFontColor(in ? QColor(Qt::red) : hint->color);
                }
            }
            const auto caption = captions_.constFind(control);
            if (caption != captions_.constEnd())
                caption->box->SetCaption(event->type() == QEvent::FocusIn ? caption->in : caption->out);
            const auto suffix = suffixes_.constFind(control);
            // The list dropping down leaves the focus where it was.
            const bool popup = static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason;
            if (suffix != suffixes_.constEnd() && !popup) {
                const QString caption = suffix->box->Caption();
                const qsizetype at = caption.indexOf(suffix->text);
                const QString plain = (at < 0 ? caption : caption.left(at)).trimmed();
                suffix->box->SetCaption(event->type() == QEvent::FocusIn ? plain + suffix->text : plain);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void FitCaption(TTaxPanel& box) const
    {
        const auto design = designFonts_.constFind(&box);
        if (design == designFonts_.constEnd())
            return;
        QFont font = *design;
        if (!box.ShowsWholeIn(font)) {
            font.setFamily(QStringLiteral("Liberation Sans Narrow"));
            // The box lowers its caption only while it is wider than the
            // whole box: one that still runs into the margin takes a point less.
            if (!box.ShowsWholeIn(font))
                font.setPointSizeF(font.pointSizeF() - 1);
        }
        if (box.CaptionFont() != font)
            box.SetCaptionFont(font);
    }

    struct Fill {
        TTaxPanel* box;
        QColor color;
    };
    struct Hint {
        TTaxPanel* box;
        QString text;
        QString caption;
        QColor color;
    };
    struct Suffix {
        TTaxPanel* box;
        QString text;
    };
    struct Caption {
        TTaxPanel* box;
        QString in;
        QString out;
    };
    TEntryWindow* window_;
    QHash<QWidget*, Fill> fills_;
    QHash<QWidget*, Hint> hints_;
    QHash<QWidget*, Suffix> suffixes_;
    QHash<QWidget*, Caption> captions_;
    QHash<const TTaxPanel*, QFont> designFonts_;
};

void TEntryWindow::BuildLayout()
{
    // The controls bind by field name: the returns table may open later.
    if (!DataSource) {
        DataSource = new ui::DataSource(this);
        DataSource->setObjectName(QStringLiteral("DataSource"));
    }
    if (txForm_ && !DataSource->DataSet())
        DataSource->SetDataSet(txForm_.get());
    SetFormDataSource(DataSource);

    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
    setWindowTitle(desc_.designCaption);
    if (desc_.clientSize.isValid())
        resize(desc_.clientSize);

    boxWatcher_ = new BoxWatcher(this);
    BuildFrame();
    BuildBoxes();
    ShowStateIdHints();
    BuildMenus();
}

void TEntryWindow::Register(QWidget* control, const QString& name)
{
    control->setObjectName(name);
    controls_.insert(name, control);
}

// Puts a control of the common frame where the description says, with its
// caption; without a place the form has no such control and it is hidden.
// An empty place keeps the control where its box puts it (the telephone
// line at the foot of the payer's block).
void TEntryWindow::PlaceFrameControl(QWidget* control)
{
    const entry::Place* place = entry::FindPlace(desc_, control->objectName());
    if (!place) {
        control->hide();
        return;
    }
    if (!place->place.isEmpty())
        control->setGeometry(place->place);
    if (!place->hint.isEmpty())
        control->setToolTip(place->hint);
    if (place->help)
        control->setProperty("helpContext", place->help);
    if (place->caption.isEmpty())
        return;
    if (auto* box = qobject_cast<TTaxPanel*>(control))
        box->SetCaption(place->caption);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(place->caption);
    else if (auto* check = qobject_cast<QCheckBox*>(control))
        check->setText(place->caption);
}

TTaxPanel* TEntryWindow::MakeBox(QWidget* parent, const QString& name, const QString& caption, const QColor& color)
{
    auto* box = new TTaxPanel(parent);
    Register(box, name);
    const QStringList lines = caption.split(QLatin1Char('\n'));
    box->SetCaption(lines.first());
    box->SetCaptionFont(SansFont(7));
    boxWatcher_->WatchFit(box);
    box->SetColor(color);
    // Labels in a box keep their own size: the state ids, the tax year.
    box->SetBroadcastFontSize(false);
    // A long caption goes on below its first line.
    for (int k = 1; k < lines.size(); ++k) {
        QLabel* line = RedLabel(box, QString(), lines[k], SansFont(7));
        line->setGeometry(2, 1 + k * (kCaptionHeight - 1), 400, kCaptionHeight);
    }
    return box;
}

void TEntryWindow::BuildFrame()
{
    // The payer's block: the client on line, read only, edited through the
    // client editor. Its captions and hints are the form's (payer, lender, employer).
    // The block and its TIN's label go by the names the form's places give
    // them: the 1098's lender is its "recipient" (pnRecipientInformation,
    // lbRecipientFederalId), the other 1098 forms' filer pnPayerInformation,
    // the 3921's transferor and the 3922's corporation the client
    // (pnClientInformation, pnClientFederalId, lbClientFederalId).
    const auto placed = [this](std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (entry::FindPlace(desc_, QLatin1String(name)))
                return QString::fromLatin1(name);
        return QString::fromLatin1(*names.begin());
    };
    TTaxPanel* payer =
        MakeBox(this, placed({"pnPayer", "pnPayerInformation", "pnRecipientInformation", "pnClientInformation"}),
                QString(), Qt::white);
    PlaceFrameControl(payer);
    memoClientInformation = new QPlainTextEdit(payer);
    Register(memoClientInformation, QStringLiteral("memoClientInformation"));
    memoClientInformation->setReadOnly(true);
    memoClientInformation->setFrameShape(QFrame::NoFrame);
    memoClientInformation->setFocusPolicy(Qt::ClickFocus);
    memoClientInformation->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memoClientInformation->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TypedOnto(memoClientInformation, Qt::white, desc_.frameData.payer.designPoints);
    lbTelephone = new QLabel(QStringLiteral("Telephone:"), payer);
    Register(lbTelephone, QStringLiteral("lbTelephone"));
    TypedOnto(lbTelephone, Qt::white, desc_.frameData.payer.designPoints);
    const QRect inner = payer->rect().adjusted(3, kCaptionHeight, -3, -2);
    memoClientInformation->setGeometry(inner.adjusted(0, 0, 0, -kEntryHeight));
    lbTelephone->setGeometry(inner.left(), inner.bottom() - kEntryHeight + 1, inner.width(), kEntryHeight);
    // The memo is the block itself: it stands wherever the block does, with the form's hint.
    if (const entry::Place* memo = entry::FindPlace(desc_, memoClientInformation->objectName()))
        memoClientInformation->setToolTip(memo->hint);
    PlaceFrameControl(lbTelephone);

    TTaxPanel* payerId = MakeBox(this, placed({"pnPayerFederalId", "pnClientFederalId"}), QString(), Qt::white);
    PlaceFrameControl(payerId);
    lbPayerFederalId = new QLabel(payerId);
    Register(lbPayerFederalId, placed({"lbPayerFederalId", "lbRecipientFederalId", "lbClientFederalId"}));
    TypedOnto(lbPayerFederalId, Qt::white, 10);
    lbPayerFederalId->setGeometry(EntryPlace(entry::Entry{}, payerId->size()));

    // The OMB box (the year panel of a form that has one): the tax year
    // large, the form's own label under it.
    pnOMB = MakeBox(this, QStringLiteral("pnOMB"),
                    desc_.yearCaption.isEmpty() ? desc_.ombCaption : QStringLiteral("2014") + desc_.yearCaption,
                    Qt::white);
    PlaceFrameControl(pnOMB);
    lbTaxYear = RedLabel(pnOMB, QStringLiteral("lbTaxYear"), QStringLiteral("2014"), SansFont(20, true));
    controls_.insert(lbTaxYear->objectName(), lbTaxYear);
    lbFormType = RedLabel(pnOMB, QStringLiteral("lbFormType"), desc_.formLabel, SansFont(9, true));
    controls_.insert(lbFormType->objectName(), lbFormType);
    lbTaxYear->setAlignment(Qt::AlignCenter);
    lbFormType->setAlignment(Qt::AlignCenter);
    const int half = pnOMB->height() / 2;
    lbTaxYear->setGeometry(2, kCaptionHeight, pnOMB->width() - 4, half);
    lbFormType->setGeometry(2, kCaptionHeight + half, pnOMB->width() - 4, pnOMB->height() - kCaptionHeight - half - 2);
    for (QWidget* w : {static_cast<QWidget*>(pnOMB), static_cast<QWidget*>(lbTaxYear), static_cast<QWidget*>(lbFormType)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this, [] { Main::Window().ShowFormsMenu(); });
    }

    // The top row.
    bLocateFilers = new QToolButton(this);
    Register(bLocateFilers, QStringLiteral("bLocateFilers"));
    bLocateFilers->setIcon(StockIcons::Icon(QStyle::SP_FileDialogContentsView));
    bLocateFilers->setAutoRaise(true);
    bLocateFilers->setFocusPolicy(Qt::NoFocus);
    PlaceFrameControl(bLocateFilers);
    lbRecNo = RedLabel(this, QStringLiteral("lbRecNo"), QString(), SansFont(9));
    controls_.insert(lbRecNo->objectName(), lbRecNo);
    PlaceFrameControl(lbRecNo);
    struct TopCheck {
        ui::DBCheckBox*& box;
        const char* name;
        const char* caption;
        const char* column;
        int help;
    };
    const TopCheck checks[] = {
        {chVoid, "chVoid", "&VOID", "Void", 189},
        {chCorrectedG, "chCorrectedG", "CORR (&G)", "CorrectedG", 211},
        {chCorrectedC, "chCorrectedC", "CORR (&C)", "CorrectedC", 212},
        {chMag, "chMag", "&Efile", "Mag", 618},
        {chSummary, "chSummary", "&1096", "Summary", 619},
        {chPrinted, "chPrinted", "&Printed", "Printed", 191},
    };
    for (const TopCheck& check : checks) {
        check.box = new ui::DBCheckBox(QString::fromLatin1(check.caption), this);
        Register(check.box, QString::fromLatin1(check.name));
        check.box->SetDataSource(DataSource);
        check.box->SetDataField(QString::fromLatin1(check.column));
        check.box->setProperty("helpContext", check.help);
        check.box->setFocusPolicy(Qt::ClickFocus);
        RedInk(check.box, SansFont(9));
        PlaceFrameControl(check.box);
    }

    Locator = new QLabel(this);
    Register(Locator, QStringLiteral("Locator"));
    Locator->setPixmap(StockIcons::Pixmap(QStyle::SP_ArrowRight, 16));
    PlaceFrameControl(Locator);
    Locator->hide();  // only while a correction is being added

    // The right column: the form's title over a red line, then the window's own state.
    if (const entry::Place* title = entry::FindPlace(desc_, QStringLiteral("lbTitle"))) {
        const int lineHeight = QFontMetrics(SansFont(13, true)).height();
        for (int k = 0; k < desc_.titleLines.size(); ++k) {
            // A line longer than the column takes a smaller size ("(Rev. August 2013)").
            QFont font = SansFont(13, true);
            const auto ink = [&font, text = desc_.titleLines[k]] {
                const QFontMetricsF fm(font);
                return std::max(fm.horizontalAdvance(text), fm.tightBoundingRect(text).right());
            };
            while (font.pointSizeF() > 8 && ink() + 2 > title->place.width())
                font.setPointSizeF(font.pointSizeF() - 1);
            QLabel* line = RedLabel(this, QStringLiteral("lbTitle%1").arg(k + 1), desc_.titleLines[k], font);
            controls_.insert(line->objectName(), line);
            line->setGeometry(title->place.left(), title->place.top() + k * lineHeight, title->place.width(), lineHeight);
        }
    }
    auto* titleLine = new QFrame(this);
    Register(titleLine, QStringLiteral("shpTitleLine"));
    titleLine->setAutoFillBackground(true);
    QPalette red = titleLine->palette();
    red.setColor(QPalette::Window, kRedInk);
    titleLine->setPalette(red);
    PlaceFrameControl(titleLine);

    PaintBox = new QWidget(this);
    Register(PaintBox, QStringLiteral("PaintBox"));
    PaintBox->installEventFilter(this);  // the window paints the state icon
    PlaceFrameControl(PaintBox);

    pnBNotices = MakeBox(this, QStringLiteral("pnBNotices"), QStringLiteral("B-Notices"), Qt::white);
    pnBNotices->setToolTip(QStringLiteral("1st and 2nd B-Notice information|"));
    PlaceFrameControl(pnBNotices);

    const auto toolButton = [this](QToolButton*& button, const char* name, QStyle::StandardPixmap icon, const char* hint) {
        button = new QToolButton(this);
        Register(button, QString::fromLatin1(name));
        button->setIcon(StockIcons::Icon(icon));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        if (*hint)
            button->setToolTip(QString::fromLatin1(hint));
        PlaceFrameControl(button);
    };
    toolButton(sbLock, "sbLock", QStyle::SP_DialogResetButton, "");
    toolButton(sbNotes, "sbNotes", QStyle::SP_FileDialogDetailedView, "Notes|");
    toolButton(sbW9, "sbW9", QStyle::SP_FileDialogInfoView, "");
    // The request form names the hint, unless the form's place words it its own way.
    if (sbW9->toolTip().isEmpty())
        sbW9->setToolTip(ReturnSecurity::W9Form(desc_.row) + QStringLiteral(" status|"));

    RzDBStateStatus1 = new QLabel(this);
    Register(RzDBStateStatus1, QStringLiteral("RzDBStateStatus1"));
    RzDBStateStatus1->setToolTip(QStringLiteral("Database status|"));
    RzDBStateStatus1->setFont(SansFont(8));
    RzDBStateStatus1->setText(QStringLiteral("Inactive"));
    RzDBStateStatus1->setAlignment(Qt::AlignCenter);
    PlaceFrameControl(RzDBStateStatus1);
}

void TEntryWindow::BuildBoxes()
{
    QWidget* previous = nullptr;
    for (const entry::Box& desc : desc_.boxes) {
        QWidget* parent = desc.parent.isEmpty() ? this : controls_.value(desc.parent, this);
        const QColor color = BoxColor(desc);
        TTaxPanel* box = MakeBox(parent, desc.panel, (desc.flags & entry::Plain) ? QString() : desc.caption, color);
        // Neighbours share their lines, as on the paper form.
        box->setGeometry(desc.place.adjusted(0, 0, 1, 1));
        if (!desc.hint.isEmpty())
            box->setToolTip(desc.hint);
        if (desc.flags & entry::Shaded)
            box->setProperty("shaded", true);
        if (desc.flags & entry::Releasable)
            box->setProperty("releasable", true);
        int labelWidth = 0;
        QLabel* label = nullptr;
        if (desc.flags & entry::Plain) {
            box->SetBorderWidth(0);
            label = RedLabel(box, QString(), desc.caption, SansFont(9));
            labelWidth = label->sizeHint().width() + 4;
            label->setGeometry(0, 0, labelWidth, box->height());
        } else if (!desc.clickFocus.isEmpty()) {
            FocusOnClick(box, desc.clickFocus);
        } else if (!(desc.flags & entry::NoCaptionClick)) {
            boxWatcher_->WatchCaption(box);
        }
        if (desc.flags & entry::AddressLookup)
            RunAddressLookupOnDoubleClick(box);
        if ((desc.flags & entry::HoverFocus) && !desc.entries.empty()) {
            box->setMouseTracking(true);
            new EventHook(box, QEvent::MouseMove, [this, control = desc.entries.front().control](QEvent*) {
                FocusControl(control);
                return false;
            });
        }
        for (const entry::Entry& e : desc.entries) {
            QWidget* control = BuildEntry(e, box, color);
            QRect place = EntryPlace(e, desc.place.size());
            if (labelWidth && e.place.isEmpty())
                place = QRect(labelWidth, 0, desc.place.width() - labelWidth, desc.place.height());
            control->setGeometry(place);
            if (label && !label->buddy())
                label->setBuddy(control);
            if ((desc.flags & entry::FocusFill) && e.kind == Kind::Check)
                boxWatcher_->WatchFocus(control, box);
            if ((desc.flags & entry::HintCaption) && (!e.hint.isEmpty() || e.kind == Kind::Check))
                boxWatcher_->WatchHint(control, box, e.hint);
            if (desc.flags & entry::AddressLookup)
                RunAddressLookupOnDoubleClick(control);
            if (!desc.focusSuffix.isEmpty())
                boxWatcher_->WatchSuffix(control, box, desc.focusSuffix);
            if (!desc.focusCaption.isEmpty())
                boxWatcher_->WatchCaption(control, box, desc.focusCaption, desc.exitCaption);
            if (e.flags & entry::FocusOnHover)
                new EventHook(control, QEvent::Enter, [this, name = e.control](QEvent*) {
                    FocusControl(name);
                    return false;
                });
            if (!desc.clickFocus.isEmpty())
                FocusOnClick(control, desc.clickFocus);
            if (auto* edit = qobject_cast<QLineEdit*>(control); edit && (e.flags & entry::HomeOnExit))
                ScrollHomeOnExit(edit);
            // The e-mail box takes the tab only while a new return is added:
            // its place in the order is kept for then.
            if ((control->focusPolicy() & Qt::TabFocus) || (e.flags & entry::TabStopOnInsert)) {
                if (previous)
                    setTabOrder(previous, control);
                previous = control;
            }
        }
    }
}

void TEntryWindow::RunAddressLookupOnDoubleClick(QWidget* control)
{
    new EventHook(control, QEvent::MouseButtonDblClick, [this](QEvent*) {
        muMainToolsAddressVerificationClick();
        return true;
    });
}

void TEntryWindow::FocusOnClick(QWidget* clicked, const QString& control)
{
    new EventHook(clicked, QEvent::MouseButtonPress, [this, control](QEvent*) {
        FocusControl(control);
        return true;
    });
}

void TEntryWindow::ScrollHomeOnExit(QLineEdit* edit)
{
    new EventHook(edit, QEvent::FocusOut, [this, edit](QEvent*) {
        const db::Table* table = FormDataSet();
        if (!table || (table->State() != db::dsEdit && table->State() != db::dsInsert))
            return false;
        // Once the edit has written its text to the return and been given it back.
        QTimer::singleShot(0, edit, [edit] { edit->home(false); });
        return false;
    });
}

void TEntryWindow::ShowStateIdHints()
{
    for (const entry::StateIdColumn& column : desc_.frameData.stateIds) {
        QWidget* combo = column.combo.isEmpty() ? nullptr : Control(column.combo);
        if (!combo)
            continue;
        // Made as the pointer comes over the combo, so that it names the current return's state.
        const auto hint = [this, combo, id = column.id](QEvent*) {
            const db::Table* returns = FormDataSet();
            if (!returns || !returns->Active())
                return false;
            const db::Field* field = returns->FindField(id);
            const QString text = field ? field->AsString().trimmed() : QString();
            combo->setToolTip(text.isEmpty() ? QString() : QStringLiteral("|State ID: ") + text);
            return false;
        };
        new EventHook(combo, QEvent::Enter, hint);
        new EventHook(combo, QEvent::ToolTip, hint);
    }
}

QWidget* TEntryWindow::BuildEntry(const entry::Entry& e, TTaxPanel* box, const QColor& color)
{
    const auto bind = [this, &e](auto* control) {
        control->SetDataSource(e.kind == Kind::ClientText ? ClientSource() : DataSource);
        control->SetDataField(e.column);
    };
    const ui::CharCase charCase = (e.flags & entry::UpperCase) ? ui::CharCase::UpperCase : ui::CharCase::Normal;
    QWidget* control = nullptr;
    switch (e.kind) {
    case Kind::Money:
    case Kind::Text:
    case Kind::Integer:
    case Kind::Date: {
        ui::DBEdit* edit = e.kind == Kind::Date ? new ui::DBDateEdit(box) : new ui::DBEdit(box);
        bind(edit);
        edit->SetCharCase(charCase);
        if (!e.picture.isEmpty())
            edit->SetPicture(e.picture, !(e.flags & entry::NoAutoFill));
        if (e.maxLength > 0)
            edit->setMaxLength(e.maxLength);
        edit->setFrame(false);
        if (e.flags & entry::ReadOnly)
            edit->SetReadOnly(true);
        if (e.flags & entry::AutoAdvance)
            edit->setProperty("Tag", 65535);
        if (auto* date = dynamic_cast<ui::DBDateEdit*>(edit)) {
            for (const entry::DateRange& range : desc_.frameData.dateRanges)
                if (range.control == e.control)
                    date->SetDateRange(range.minimum, range.maximum);
            for (const entry::DateFormat& format : desc_.frameData.dateFormats)
                if (format.control == e.control) {
                    date->SetFormat(format.format, format.centuryFrom);
                    date->SetYearList(format.firstListYear, format.lastListYear);
                    // The entry's own picture outlasts the format's: a year of two digits or four.
                    if (!e.picture.isEmpty())
                        date->SetPicture(e.picture, !(e.flags & entry::NoAutoFill));
                }
        }
        control = edit;
        break;
    }
    case Kind::Check: {
        auto* check = new ui::DBCheckBox(e.checkCaption, box);
        bind(check);
        control = check;
        break;
    }
    case Kind::List: {
        auto* combo = new ui::DBComboBox(box);
        bind(combo);
        // An item "Slots\t7" shows its text and stores the code after the tab.
        QStringList texts;
        QStringList values;
        for (const QString& item : e.items.split(QLatin1Char(','))) {
            texts << entry::ItemText(item);
            values << entry::ItemCode(item);
        }
        combo->SetItems(texts, values);
        combo->SetAllowClearKey(e.flags & entry::ClearKey);
        if (e.flags & entry::DropOnDoubleClick)
            new EventHook(combo, QEvent::MouseButtonDblClick, [combo](QEvent*) {
                combo->showPopup();
                return true;
            });
        combo->SetCharCase(charCase);
        combo->setFrame(false);
        control = combo;
        break;
    }
    case Kind::Lookup: {
        auto* combo = new ui::DBLookupCombo(box);
        bind(combo);
        // The drop-down of the shared table as the form describes it.
        for (const entry::LookupTable& list : desc_.frameData.lookups)
            if (list.table == e.items) {
                std::vector<ui::LookupColumn> columns;
                for (const entry::Column& c : list.columns)
                    columns.push_back({c.field, c.width, c.title});
                combo->SetLookupField(list.key);
                combo->SetDisplayColumns(columns);
            }
        if (db::Table* table = SharedTable(e.items))
            combo->SetLookupTable(table);
        combo->SetMaxLength(e.maxLength);
        combo->SetCharCase(charCase);
        combo->setFrame(false);
        control = combo;
        break;
    }
    case Kind::Label:
    case Kind::ClientText: {
        auto* text = new ui::DBText(box);
        bind(text);
        control = text;
        break;
    }
    case Kind::Memo: {
        auto* memo = new ui::DBMemo(box);
        bind(memo);
        memo->setFrameShape(QFrame::NoFrame);
        control = memo;
        break;
    }
    case Kind::Static: {
        QLabel* label = RedLabel(box, e.control, e.checkCaption, SansFont(7));
        if (!e.control.isEmpty())
            controls_.insert(e.control, label);
        if (!e.hint.isEmpty())
            label->setToolTip(e.hint);
        return label;
    }
    case Kind::Button: {
        auto* button = new QToolButton(box);
        button->setText(e.checkCaption);
        button->setFocusPolicy(Qt::NoFocus);
        control = button;
        break;
    }
    }
    Register(control, e.control);
    if (e.kind != Kind::Button)
        TypedOnto(control, color, (e.flags & entry::SmallFont) ? 9 : 10);
    if (e.flags & entry::PaperCaption)
        control->setFont(SansFont(8));
    if (e.help)
        control->setProperty("helpContext", e.help);
    if (!e.hint.isEmpty())
        control->setToolTip(e.hint);
    if (e.flags & (entry::NoTabStop | entry::TabStopOnInsert))
        control->setFocusPolicy(Qt::ClickFocus);
    return control;
}

ui::DataSource* TEntryWindow::ClientSource()
{
    if (!clientSource_ && QLDM)
        clientSource_ = new ui::DataSource(&QLDM->Client, this);
    return clientSource_;
}

void TEntryWindow::BuildMenus()
{
    QMenu* menu = nullptr;     // the menu of the bar being filled
    QMenu* submenu = nullptr;  // its submenu being filled
    QHash<QMenu*, QActionGroup*> radios;
    for (std::size_t k = 0; k < desc_.menus.size(); ++k) {
        const entry::MenuItem& item = desc_.menus[k];
        const bool opensSubmenu = k + 1 < desc_.menus.size() && desc_.menus[k + 1].level > item.level;
        QAction* action = nullptr;
        if (item.level == 0) {
            menu = new QMenu(item.caption, this);
            menu->setObjectName(item.name);
            menus_.append(menu);
            submenu = nullptr;
            action = menu->menuAction();
        } else if (!menu) {
            continue;  // an item before its menu: nothing to put it in
        } else if (item.level == 1 && opensSubmenu) {
            submenu = menu->addMenu(item.caption);
            submenu->setObjectName(item.name);
            action = submenu->menuAction();
        } else {
            QMenu* into = item.level >= 2 && submenu ? submenu : menu;
            action = into->addAction(item.caption);
            if (item.flags & entry::Radio) {
                QActionGroup*& group = radios[into];
                if (!group)
                    group = new QActionGroup(into);
                action->setCheckable(true);
                group->addAction(action);
            }
            if (!item.shortcut.isEmpty()) {
                action->setShortcut(QKeySequence(item.shortcut, QKeySequence::PortableText));
                // Each entry window has the same keys: only the one holding
                // the focus answers them, merged into the main menu or not.
                action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
                addAction(action);
            }
            if (item.flags & entry::DefaultItem) {
                QFont bold = action->font();
                bold.setBold(true);
                action->setFont(bold);
            }
            if (item.level == 1)
                submenu = nullptr;
        }
        action->setObjectName(item.name);
        if (item.image >= 0)
            MenuImages::Apply(action, item.image);
        if (item.flags & entry::Hidden)
            action->setVisible(false);
        actions_.insert(item.name, action);
        if (item.flags & entry::SeparatorAfter)
            (item.level >= 2 && submenu ? submenu : menu)->addSeparator();
    }
}

void TEntryWindow::RunMenu(const QString& name)
{
    QAction* action = actions_.value(name);
    if (!action)
        return;
    if (QMenu* menu = action->menu())
        emit menu->aboutToShow();
    else
        action->trigger();
}

void TEntryWindow::SetPanelControlFocus(TTaxPanel* box)
{
    // The box's entries in turn, up to the first that is a tab stop; a box
    // without one ends on its last entry. The caption is clicked, not the
    // entry: it is entered as a caption's shortcut enters it, its text
    // selected, so that typing replaces the amount shown instead of running
    // on after it. An entry that has the focus already is selected as well.
    for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->focusPolicy() == Qt::NoFocus || !child->isEnabled() || child->isHidden())
            continue;
        if (auto* edit = qobject_cast<QLineEdit*>(child); edit && edit->hasFocus())
            edit->selectAll();
        child->setFocus(Qt::ShortcutFocusReason);
        if (child->focusPolicy() & Qt::TabFocus)
            return;
    }
}
