#include "platform/ui/DBControls.h"

#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/ButtonGroup.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "platform/sys/Services.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QFrame>
#include <QPointer>
#include <QSignalBlocker>
#include <QWindow>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QValidator>
#include <QTableView>
#include <QVBoxLayout>
#include <deque>
#include <memory>
#include <utility>

namespace ui {

namespace {

// Keys that change the text of an edit (and so must start an edit first).
bool ChangesText(const QKeyEvent* e)
{
    if (e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut) || e->matches(QKeySequence::Undo) ||
        e->matches(QKeySequence::Redo) || e->matches(QKeySequence::DeleteEndOfWord) ||
        e->matches(QKeySequence::DeleteStartOfWord))
        return true;
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete)
        return true;
    const QString t = e->text();
    return !t.isEmpty() && t.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// Keys typed while a control puts its table into edit wait for the key that
// began the edit. Starting an edit lets pending events run (the main window
// repaints its panes as the record changes), and the next keys of a fast
// typist or a barcode reader would otherwise reach the window before the
// first one. The keys held meanwhile go on afterwards, in their order, to
// whatever holds the focus then, as if they had come after it. Keys for
// another window (a message box the edit shows) are not held.
class TypeAhead : public QObject {
public:
    explicit TypeAhead(QWidget* control)
    {
        if (active_)
            return;  // an outer one holds them already
        active_ = this;
        window_ = control->window();
        qApp->installEventFilter(this);
    }

    ~TypeAhead() override
    {
        if (active_ != this)
            return;
        // Anything that arrives while the held keys are handed on waits behind them.
        while (!held_.empty()) {
            const std::unique_ptr<QKeyEvent> key = std::move(held_.front());
            held_.pop_front();
            QWidget* to = QApplication::focusWidget();
            if (!to || to->window() != window_)
                to = window_;
            if (!to)
                continue;
            passing_ = key.get();
            overridePending_ = key->type() == QEvent::KeyPress;
            QCoreApplication::sendEvent(to, key.get());
            passing_ = nullptr;
        }
        qApp->removeEventFilter(this);
        active_ = nullptr;
    }

    TypeAhead(const TypeAhead&) = delete;
    TypeAhead& operator=(const TypeAhead&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) ||
            event == passing_ || !window_ || !InWindow(watched))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (type == QEvent::ShortcutOverride) {
            // The key handed on asks for its shortcut; a later key's shortcut waits for its key.
            if (passing_ && overridePending_ && key->keyCombination() == passing_->keyCombination()) {
                overridePending_ = false;
                return false;
            }
            event->accept();
            return true;
        }
        held_.push_back(std::make_unique<QKeyEvent>(type, key->key(), key->modifiers(), key->nativeScanCode(),
                                                    key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                                                    key->isAutoRepeat(), key->count()));
        event->accept();
        return true;
    }

private:
    bool InWindow(QObject* watched) const
    {
        if (watched->isWidgetType())
            return static_cast<QWidget*>(watched)->window() == window_;
        return watched == window_->windowHandle();
    }

    static inline TypeAhead* active_ = nullptr;
    QPointer<QWidget> window_;
    std::deque<std::unique_ptr<QKeyEvent>> held_;
    QKeyEvent* passing_ = nullptr;
    bool overridePending_ = false;
};

// Starts an edit for a typed key; false (after a beep) when the key must be refused.
bool BeginTyping(FieldDataLink& link, bool readOnly)
{
    if (readOnly || !link.CanModify()) {
        Beep();
        return false;
    }
    bool ok = false;
    Guard([&] { ok = link.Edit(); });
    if (!ok)
        Beep();
    return ok;
}

// Keys that put text in where the cursor is (a character or a paste), as
// against those that only remove some.
bool InsertsText(const QKeyEvent* e)
{
    return ChangesText(e) && (e->matches(QKeySequence::Paste) || (!e->text().isEmpty() && e->text().at(0).isPrint()));
}

// The digits after the first decimal point of a text.
int DecimalsOf(const QString& text)
{
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        return 0;
    int digits = 0;
    for (qsizetype i = point + 1; i < text.size(); ++i)
        digits += text.at(i).isDigit() ? 1 : 0;
    return digits;
}

// Refuses a text with more decimals than the edit takes, however it came in
// (a key, a paste from the keyboard, the context menu or the middle button, a drop).
class DecimalsValidator : public QValidator {
public:
    DecimalsValidator(int decimals, QObject* parent) : QValidator(parent), decimals_(decimals) {}
    State validate(QString& input, int&) const override
    {
        return DecimalsOf(input) > decimals_ ? Invalid : Acceptable;
    }

private:
    int decimals_;
};

QString ToCrLf(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

}  // namespace

QString ApplyCharCase(const QString& text, CharCase charCase)
{
    switch (charCase) {
    case CharCase::UpperCase:
        return text.toUpper();
    case CharCase::LowerCase:
        return text.toLower();
    case CharCase::Normal:
        break;
    }
    return text;
}

// --- DBEdit -------------------------------------------------------------------------------

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent)
{
    // Automatic advance waits until the key has reached the field.
    setProperty("dataAware", true);
    link_.OnDataChange = [this] { ShowField(); };
    link_.OnActiveChange = [this] { UpdateState(); };
    link_.OnUpdateData = [this] {
        if (db::Field* f = GetField())
            WriteField(*f, text());
    };
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString cased = ApplyCharCase(t, charCase_);
        if (cased != t) {
            const int pos = cursorPosition();
            setText(cased);
            setCursorPosition(pos);
        }
        link_.SetModified();
    });
}

void DBEdit::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    UpdateState();
}

void DBEdit::SetPicture(const QString& picture, bool autoFill)
{
    picture_ = picture;
    delete validator_;
    validator_ = nullptr;
    if (!picture.isEmpty())
        validator_ = new PictureValidator(picture, autoFill, this);
    setValidator(validator_);
    if (!validator_ && decimals_ >= 0)
        setValidator(decimalsValidator_);
}

void DBEdit::SetDecimals(int decimals)
{
    decimals_ = decimals;
    delete decimalsValidator_;
    decimalsValidator_ = decimals >= 0 ? new DecimalsValidator(decimals, this) : nullptr;
    if (!validator_)
        setValidator(decimalsValidator_);
}

QString DBEdit::TextAfter(const QKeyEvent* e)
{
    if (!InsertsText(e))
        return text();
    QString inserted = e->matches(QKeySequence::Paste) ? QApplication::clipboard()->text() : e->text();
    if (!hasSelectedText() && ShowsPlaceholder())
        return inserted;
    QString t = text();
    if (hasSelectedText())
        return t.replace(selectionStart(), selectedText().size(), inserted);
    return t.insert(cursorPosition(), inserted);
}

void DBEdit::UpdateState()
{
    db::Field* f = GetField();
    // A text field holds at most its size; the others take what they parse.
    if (f && f->DataType() == db::FieldType::String && f->Size() > 0)
        setMaxLength(f->Size());
    else
        setMaxLength(32767);
    setReadOnly(readOnly_ || (f && !link_.CanModify()));
}

void DBEdit::ShowField()
{
    db::Field* f = GetField();
    QString t;
    if (f && OnGetDisplayText && !hasFocus())
        t = OnGetDisplayText(*f);
    else if (f)
        t = OnGetText ? OnGetText(*f) : f->AsString();
    if (t != text()) {
        setText(t);
        // A text wider than the edit shows its start, not where typing would go on.
        if (!hasFocus() && fontMetrics().horizontalAdvance(t) > contentsRect().width())
            setCursorPosition(0);
    }
}

void DBEdit::WriteField(db::Field& field, const QString& t)
{
    if (validator_ && !allowInvalidExit_ && !t.isEmpty() &&
        validator_->Mask().Check(t).status != PictureMask::Status::Complete) {
        Beep(BeepKind::Error);
        Prompt p;
        p.kind = PromptKind::Error;
        p.caption = QStringLiteral("Error");
        p.icon = Icon::Stop;
        p.buttons = {Ok};
        p.text = QStringLiteral("Invalid value \"%1\". The value must match the picture %2.").arg(t, picture_);
        ShowPrompt(p);
        setFocus();
        rtl::Abort();
    }
    if (OnSetText)
        OnSetText(field, t);
    else
        field.SetAsString(t);
}

void DBEdit::keyPressEvent(QKeyEvent* e)
{
    // A decimal more than the edit takes is refused before it can start an edit.
    if (decimals_ >= 0 && !validator_ && InsertsText(e) && DecimalsOf(TextAfter(e)) > decimals_) {
        Beep();
        return;
    }
    if (ChangesText(e) && !link_.Editing() && GetField()) {
        const TypeAhead wait(this);
        if (BeginTyping(link_, readOnly_))
            TypeKey(e);
        return;
    }
    TypeKey(e);
}

void DBEdit::TypeKey(QKeyEvent* e)
{
    // A placeholder gives way to what is typed over it, even when it was
    // reached without a selection (auto-select off) and the cursor stands
    // after it; a part of it the operator selected is replaced as in any edit.
    if (!hasSelectedText() && InsertsText(e) && ShowsPlaceholder())
        selectAll();
    // A letter that starts a word becomes a capital as it is typed.
    const QString t = e->text();
    if (charCase_ == CharCase::Normal && capitalizeFirst_ && t.size() == 1 && t.at(0).isLower() &&
        !hasSelectedText()) {
        const int pos = cursorPosition();
        if (pos == 0 || text().at(pos - 1).isSpace()) {
            QKeyEvent upper(e->type(), e->key(), e->modifiers(), t.toUpper(), e->isAutoRepeat(), ushort(e->count()));
            QLineEdit::keyPressEvent(&upper);
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void DBEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (OnGetDisplayText && !link_.Modified()) {
        const bool wasSelected = hasSelectedText();
        ShowField();
        // The edit text took the place of the shown one after the line edit
        // selected it for a keyboard entry: keep it selected, so that typing
        // replaces the value instead of running on after it.
        if (wasSelected)
            selectAll();
    }
}

bool DBEdit::ShowsPlaceholder()
{
    db::Field* f = GetField();
    return SelectOnClick && f && !link_.Modified() && SelectOnClick(*f);
}

// A click would put the cursor where it was, and a double click select the
// word there: on a placeholder either selects the whole text instead,
// whether the click gave the focus or the edit had it already, so that the
// amount typed next replaces it. A plain click keeps the cursor in any
// other value; a shifted one extends the selection as always.
void DBEdit::mousePressEvent(QMouseEvent* e)
{
    QLineEdit::mousePressEvent(e);
    placeholderPress_.reset();
    if (e->button() == Qt::LeftButton && !(e->modifiers() & Qt::ShiftModifier) && ShowsPlaceholder()) {
        pressedPosition_ = cursorPosition();
        selectAll();
        placeholderPress_ = e->position().toPoint();
    }
}

void DBEdit::mouseDoubleClickEvent(QMouseEvent* e)
{
    QLineEdit::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton && ShowsPlaceholder())
        selectAll();
}

void DBEdit::mouseMoveEvent(QMouseEvent* e)
{
    // The hand's tremble during the click that selected a placeholder is no
    // drag across part of it; a real drag selects from the point pressed, as
    // in any edit, not from the start of the text the selection left.
    if (placeholderPress_ && (e->buttons() & Qt::LeftButton)) {
        if ((e->position().toPoint() - *placeholderPress_).manhattanLength() < QApplication::startDragDistance())
            return;
        setCursorPosition(pressedPosition_);
    }
    placeholderPress_.reset();
    QLineEdit::mouseMoveEvent(e);
}

void DBEdit::focusOutEvent(QFocusEvent* e)
{
    placeholderPress_.reset();
    QLineEdit::focusOutEvent(e);
    if (link_.Modified() && !Guard([this] { link_.UpdateRecord(); })) {
        // The field refused the text: the focus comes back to it, selected,
        // so that the value is typed again here instead of being left behind
        // in a box the operator has moved on from.
        selectAll();
        setFocus(Qt::OtherFocusReason);
        return;
    }
    if (OnGetDisplayText && !link_.Modified())
        ShowField();
}

// --- DBDateEdit ---------------------------------------------------------------------------

DBDateEdit::DBDateEdit(QWidget* parent) : DBEdit(parent)
{
    SetPicture(QStringLiteral("##/##/####"));
    OnGetText = [this](db::Field& field) { return ShownDate(field); };
}

QString DBDateEdit::ShownDate(db::Field& field) const
{
    if (field.IsNull())
        return {};
    const QDate date = field.AsDate();
    return noDate_.isValid() && date == noDate_ ? QString() : rtl::FormatDateTime(format_, date);
}

void DBDateEdit::SetNoDate(const QDate& date)
{
    noDate_ = date;
    Reset();
}

void DBDateEdit::SetDateRange(const QDate& minimum, const QDate& maximum)
{
    minimum_ = minimum;
    maximum_ = maximum;
}

void DBDateEdit::SetFormat(const QString& format, int centuryFrom)
{
    format_ = format;
    centuryFrom_ = centuryFrom;
    QString picture = format;
    for (QChar& c : picture)
        if (c.isLetter())
            c = QLatin1Char('#');
    SetPicture(picture);
    // A text that is no date reaches the field as typed, which refuses it
    // with the runtime's conversion error.
    OnSetText = [this](db::Field& field, const QString& text) {
        const QDate date = ReadDate(text);
        if (date.isValid())
            field.SetAsDate(date);
        else
            field.SetAsString(text);
    };
    Reset();  // the field again, in its new format
}

QDate DBDateEdit::ReadDate(const QString& text) const
{
    QDate date;
    if (centuryFrom_ <= 0)
        return QDate::fromString(text.trimmed(), QStringLiteral("MM/dd/yyyy"));
    const QStringList parts = text.trimmed().split(QLatin1Char('/'));
    if (parts.size() != 3)
        return date;
    bool monthOk = false, dayOk = false, yearOk = false;
    const int month = parts[0].trimmed().toInt(&monthOk);
    const int day = parts[1].trimmed().toInt(&dayOk);
    int year = parts[2].trimmed().toInt(&yearOk);
    if (!monthOk || !dayOk || !yearOk || year < 0)
        return date;
    if (parts[2].trimmed().size() <= 2) {
        year += centuryFrom_ / 100 * 100;
        if (year < centuryFrom_)
            year += 100;
    }
    return QDate(year, month, day);
}

void DBDateEdit::SetYearList(int first, int last)
{
    firstListYear_ = first;
    lastListYear_ = last;
    delete calendar_;
    calendar_ = nullptr;
}

void DBDateEdit::DropDown()
{
    if (firstListYear_ <= 0 || lastListYear_ < firstListYear_)
        return;
    if (!calendar_) {
        auto* popup = new QFrame(this, Qt::Popup);
        popup->setObjectName(QStringLiteral("dateCalendar"));
        popup->setFrameShape(QFrame::Box);
        auto* layout = new QVBoxLayout(popup);
        layout->setContentsMargins(2, 2, 2, 2);
        auto* years = new QComboBox(popup);
        years->setObjectName(QStringLiteral("cbYears"));
        for (int year = firstListYear_; year <= lastListYear_; ++year)
            years->addItem(QString::number(year), year);
        auto* month = new QCalendarWidget(popup);
        month->setObjectName(QStringLiteral("calMonth"));
        month->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        layout->addWidget(years);
        layout->addWidget(month);
        connect(years, &QComboBox::activated, month,
                [years, month](int index) { month->setCurrentPage(years->itemData(index).toInt(), month->monthShown()); });
        connect(month, &QCalendarWidget::currentPageChanged, years,
                [years](int year, int) { years->setCurrentIndex(years->findData(year)); });
        connect(month, &QCalendarWidget::clicked, this, [this](const QDate& date) { Pick(date); });
        connect(month, &QCalendarWidget::activated, this, [this](const QDate& date) { Pick(date); });
        calendar_ = popup;
    }
    auto* month = calendar_->findChild<QCalendarWidget*>(QStringLiteral("calMonth"));
    auto* years = calendar_->findChild<QComboBox*>(QStringLiteral("cbYears"));
    QDate shown = ReadDate(text());
    if (!shown.isValid())
        shown = sys::Today();
    month->setSelectedDate(shown);
    month->setCurrentPage(shown.year(), shown.month());
    years->setCurrentIndex(years->findData(shown.year()));
    calendar_->adjustSize();
    calendar_->move(mapToGlobal(QPoint(0, height())));
    calendar_->show();
}

void DBDateEdit::Pick(const QDate& date)
{
    if (calendar_)
        calendar_->hide();
    setFocus(Qt::OtherFocusReason);
    if (!GetField() || (!link_.Editing() && !BeginTyping(link_, ReadOnly())))
        return;
    setText(rtl::FormatDateTime(format_, date));
    link_.SetModified();
}

void DBDateEdit::keyPressEvent(QKeyEvent* e)
{
    const bool drop = e->key() == Qt::Key_F4 || (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier));
    if (drop && firstListYear_ > 0) {
        DropDown();
        return;
    }
    DBEdit::keyPressEvent(e);
}

void DBDateEdit::WriteField(db::Field& field, const QString& t)
{
    if (t.trimmed().isEmpty()) {
        field.Clear();
        return;
    }
    // A date outside the range is refused as the picker refuses it: the edit keeps it for correcting.
    const QDate date = ReadDate(t);
    if (date.isValid() && ((minimum_.isValid() && date < minimum_) || (maximum_.isValid() && date > maximum_))) {
        Beep(BeepKind::Error);
        Prompt p;
        p.kind = PromptKind::Error;
        p.caption = QStringLiteral("Error");
        p.icon = Icon::Stop;
        p.buttons = {Ok};
        const auto shown = [](const QDate& d) { return d.toString(QStringLiteral("MM/dd/yyyy")); };
        const QString range = !minimum_.isValid()   ? QStringLiteral("on or before %1").arg(shown(maximum_))
                              : !maximum_.isValid() ? QStringLiteral("on or after %1").arg(shown(minimum_))
                                                    : QStringLiteral("from %1 to %2").arg(shown(minimum_), shown(maximum_));
        p.text = QStringLiteral("Invalid date \"%1\". The date must be %2.").arg(t.trimmed(), range);
        ShowPrompt(p);
        setFocus();
        rtl::Abort();
    }
    DBEdit::WriteField(field, t);
}

// --- DBCheckBox ---------------------------------------------------------------------------

DBCheckBox::DBCheckBox(QWidget* parent) : DBCheckBox(QString(), parent) {}

DBCheckBox::DBCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent)
{
    link_.OnDataChange = [this] { ShowField(); };
}

void DBCheckBox::SetValues(const QString& checked, const QString& unchecked)
{
    valueChecked_ = checked;
    valueUnchecked_ = unchecked;
    ShowField();
}

void DBCheckBox::ShowField()
{
    db::Field* f = GetField();
    bool on = false;
    if (f) {
        if (f->DataType() == db::FieldType::Boolean)
            on = f->AsBoolean();
        else
            on = f->AsString().trimmed().compare(valueChecked_, Qt::CaseInsensitive) == 0;
    }
    if (on != isChecked())
        setChecked(on);
}

void DBCheckBox::nextCheckState()
{
    db::Field* f = GetField();
    if (!f) {
        QCheckBox::nextCheckState();
        return;
    }
    const TypeAhead wait(this);
    if (!link_.Editing() && !BeginTyping(link_, readOnly_))
        return;
    if (readOnly_) {
        Beep();
        return;
    }
    const bool on = !isChecked();
    Guard([&] {
        if (f->DataType() == db::FieldType::Boolean)
            f->SetAsBoolean(on);
        else
            f->SetAsString(on ? valueChecked_ : valueUnchecked_);
    });
    ShowField();
}

// --- DBRadioGroup -------------------------------------------------------------------------

DBRadioGroup::DBRadioGroup(QWidget* parent) : QGroupBox(parent), group_(new QButtonGroup(this))
{
    new QVBoxLayout(this);
    link_.OnDataChange = [this] { ShowField(); };
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) { Choose(id); });
}

void DBRadioGroup::SetItems(const QStringList& items)
{
    items_ = items;
    Rebuild();
}

void DBRadioGroup::SetValues(const QStringList& values)
{
    values_ = values;
    ShowField();
}

QString DBRadioGroup::Value(int index) const
{
    if (index < 0 || index >= items_.size())
        return {};
    return index < values_.size() ? values_[index] : items_[index];
}

void DBRadioGroup::Rebuild()
{
    for (QAbstractButton* b : group_->buttons()) {
        group_->removeButton(b);
        delete b;
    }
    for (int i = 0; i < items_.size(); ++i) {
        auto* b = new QRadioButton(items_[i], this);
        layout()->addWidget(b);
        group_->addButton(b, i);
    }
    ShowField();
}

int DBRadioGroup::ItemIndex() const
{
    db::Field* f = GetField();
    if (!f)
        return -1;
    const QString v = f->AsString();
    for (int i = 0; i < items_.size(); ++i)
        if (Value(i).compare(v, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void DBRadioGroup::ShowField()
{
    CheckOnly(group_, ItemIndex());
}

void DBRadioGroup::SetItemIndex(int index) { Choose(index); }

void DBRadioGroup::Choose(int index)
{
    const TypeAhead wait(this);
    db::Field* f = GetField();
    if (f && index >= 0 && index < items_.size() && (link_.Editing() || BeginTyping(link_, readOnly_)) &&
        !readOnly_)
        Guard([&] { f->SetAsString(Value(index)); });
    ShowField();
}

// --- DBMemo -------------------------------------------------------------------------------

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    link_.OnDataChange = [this] { ShowField(); };
    link_.OnActiveChange = [this] { SetReadOnly(readOnly_); };
    link_.OnUpdateData = [this] {
        if (db::Field* f = GetField())
            f->SetAsString(ToCrLf(toPlainText()));
    };
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!loading_)
            link_.SetModified();
    });
}

void DBMemo::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    setReadOnly(readOnly_ || (GetField() && !link_.CanModify()));
}

void DBMemo::ShowField()
{
    db::Field* f = GetField();
    QString t = f ? f->AsString() : QString();
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (t == toPlainText())
        return;
    loading_ = true;
    setPlainText(t);
    loading_ = false;
}

void DBMemo::keyPressEvent(QKeyEvent* e)
{
    if ((ChangesText(e) || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !link_.Editing() &&
        GetField()) {
        const TypeAhead wait(this);
        if (BeginTyping(link_, readOnly_))
            QPlainTextEdit::keyPressEvent(e);
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void DBMemo::focusOutEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusOutEvent(e);
    if (link_.Modified())
        Guard([this] { link_.UpdateRecord(); });
}

// --- DBComboBox ---------------------------------------------------------------------------

DBComboBox::DBComboBox(QWidget* parent) : QComboBox(parent)
{
    link_.OnDataChange = [this] { ShowField(); };
    link_.OnUpdateData = [this] {
        if (db::Field* f = GetField())
            WriteText(*f, currentText());
    };
    connect(this, &QComboBox::activated, this, [this](int index) { ChooseIndex(index); });
}

void DBComboBox::SetItems(const QStringList& items, const QStringList& values)
{
    loading_ = true;
    clear();
    addItems(items);
    values_ = values;
    loading_ = false;
    ShowField();
}

void DBComboBox::SetEditable(bool editable)
{
    setEditable(editable);
    SetupLineEdit();
    ShowField();
}

void DBComboBox::SetupLineEdit()
{
    QLineEdit* le = lineEdit();
    if (!le || le == wiredEdit_)
        return;
    wiredEdit_ = le;
    le->installEventFilter(this);
    connect(le, &QLineEdit::textEdited, this, [this, le](const QString& t) {
        const QString cased = ApplyCharCase(t, charCase_);
        if (cased != t) {
            const int pos = le->cursorPosition();
            le->setText(cased);
            le->setCursorPosition(pos);
        }
        link_.SetModified();
    });
}

QString DBComboBox::ValueOfText(const QString& t) const
{
    const int i = findText(t, Qt::MatchFixedString);
    if (i >= 0 && i < values_.size())
        return values_[i];
    return i >= 0 ? itemText(i) : t;
}

QString DBComboBox::TextOfValue(const QString& value) const
{
    for (int i = 0; i < values_.size() && i < count(); ++i)
        if (values_[i].compare(value, Qt::CaseInsensitive) == 0)
            return itemText(i);
    return value;
}

void DBComboBox::WriteText(db::Field& field, const QString& t) { field.SetAsString(ValueOfText(t)); }

void DBComboBox::ShowField()
{
    if (loading_)
        return;
    db::Field* f = GetField();
    const QString shown = f ? TextOfValue(f->AsString()) : QString();
    loading_ = true;
    const int i = findText(shown, Qt::MatchFixedString);
    if (isEditable()) {
        if (currentText() != shown)
            setEditText(shown);
    } else {
        setCurrentIndex(i);
    }
    loading_ = false;
}

void DBComboBox::ChooseIndex(int index)
{
    if (loading_ || index < 0)
        return;
    db::Field* f = GetField();
    if (!f)
        return;
    if (!link_.Editing() && !BeginTyping(link_, readOnly_)) {
        ShowField();
        return;
    }
    const QString chosen = itemText(index);
    Guard([&] { WriteText(*f, chosen); });
    ShowField();
}

bool DBComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        if (ChangesText(e) && !link_.Editing() && GetField()) {
            // The key reaches the edit while the keys after it still wait.
            const TypeAhead wait(this);
            if (BeginTyping(link_, readOnly_))
                static_cast<QObject*>(lineEdit())->event(e);
            return true;
        }
    }
    if (watched == lineEdit() && event->type() == QEvent::FocusOut && link_.Modified())
        Guard([this] { link_.UpdateRecord(); });
    return QComboBox::eventFilter(watched, event);
}

void DBComboBox::keyPressEvent(QKeyEvent* e)
{
    if (allowClearKey_ && !isEditable() && e->key() == Qt::Key_Delete) {
        if (db::Field* f = GetField(); f && (link_.Editing() || BeginTyping(link_, readOnly_))) {
            Guard([f] { f->SetAsString(QString()); });
            ShowField();
        }
        return;
    }
    // A drop-down list changes its value with the arrow keys and typed letters.
    if (!isEditable() && GetField() && !link_.Editing() &&
        (ChangesText(e) || e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)) {
        const TypeAhead wait(this);
        if (BeginTyping(link_, readOnly_))
            QComboBox::keyPressEvent(e);
        return;
    }
    QComboBox::keyPressEvent(e);
}

void DBComboBox::focusOutEvent(QFocusEvent* e)
{
    QComboBox::focusOutEvent(e);
    if (link_.Modified())
        Guard([this] { link_.UpdateRecord(); });
}

// --- DBLookupCombo ------------------------------------------------------------------------

DBLookupCombo::DBLookupCombo(QWidget* parent) : DBComboBox(parent), listModel_(new QStandardItemModel(this))
{
    setModel(listModel_);
    auto* view = new QTableView(this);
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setShowGrid(false);
    setView(view);
    SetEditable(true);
    charCase_ = CharCase::UpperCase;
    link_.OnActiveChange = [this] {
        db::Field* f = GetField();
        const int size = maxLength_ > 0 ? maxLength_ : (f && f->DataType() == db::FieldType::String ? f->Size() : 0);
        if (lineEdit())
            lineEdit()->setMaxLength(size > 0 ? size : 32767);
    };
}

void DBLookupCombo::SetLookupTable(db::Table* table)
{
    lookupTable_ = table;
    RefreshList();
}

void DBLookupCombo::RefreshList()
{
    // The model fills a row at a time and the combo makes its first row
    // current on the way: the text it shows meanwhile is no choice of the
    // operator's, and nothing that follows the text may hear of it.
    const QSignalBlocker quiet(this);
    loading_ = true;
    const QString keep = currentText();
    listModel_->clear();
    std::vector<LookupColumn> cols = columns_;
    if (cols.empty())
        cols.push_back({lookupField_, 10, lookupField_});
    int keyColumn = 0;
    QStringList titles;
    for (size_t c = 0; c < cols.size(); ++c) {
        titles << cols[c].title;
        if (cols[c].fieldName.compare(lookupField_, Qt::CaseInsensitive) == 0)
            keyColumn = int(c);
    }
    listModel_->setColumnCount(int(cols.size()));
    listModel_->setHorizontalHeaderLabels(titles);
    if (lookupTable_ && lookupTable_->Active()) {
        std::vector<int> columnOf;
        for (const LookupColumn& c : cols) {
            const db::Field* f = lookupTable_->FindField(c.fieldName);
            columnOf.push_back(f && f->Kind() == db::FieldKind::Data ? f->Index() : -1);
        }
        // The list is read in pages, never moving the lookup table's own row.
        constexpr int kPage = 500;
        for (qint64 first = 0;; first += kPage) {
            const auto rows = lookupTable_->ReadRows(first, kPage);
            for (const auto& r : rows) {
                QList<QStandardItem*> items;
                for (int col : columnOf)
                    items << new QStandardItem(col >= 0 ? r.values[size_t(col)].toString() : QString());
                listModel_->appendRow(items);
            }
            if (rows.size() < size_t(kPage))
                break;
        }
    }
    setModelColumn(keyColumn);
    if (auto* view = qobject_cast<QTableView*>(this->view())) {
        const int ch = view->fontMetrics().averageCharWidth();
        int total = 0;
        for (size_t c = 0; c < cols.size(); ++c) {
            const int w = cols[c].width * ch + 12;
            view->setColumnWidth(int(c), w);
            total += w;
        }
        view->setMinimumWidth(total + 4);
    }
    setEditText(keep);
    loading_ = false;
}

bool DBLookupCombo::InList(const QString& value) const
{
    const QString v = value.trimmed();
    if (lookupTable_ && lookupTable_->Active() && !lookupField_.isEmpty())
        return !lookupTable_->Lookup(lookupField_, {v}, lookupField_).isNull();
    for (int i = 0; i < count(); ++i)
        if (itemText(i).trimmed().compare(v, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void DBLookupCombo::showPopup()
{
    RefreshList();
    QComboBox::showPopup();
}

QString DBLookupCombo::ValueOfText(const QString& t) const { return t.trimmed(); }

void DBLookupCombo::WriteText(db::Field& field, const QString& t)
{
    const QString value = ValueOfText(t);
    if (!value.isEmpty() && !InList(value) && OnNotInList) {
        bool accept = true;
        OnNotInList(*this, value, accept);
        if (!accept) {
            link_.Reset();
            rtl::Abort();
        }
    }
    field.SetAsString(value);
}

// --- DBText -------------------------------------------------------------------------------

DBText::DBText(QWidget* parent) : QLabel(parent) { link_.OnDataChange = [this] { ShowField(); }; }

void DBText::ShowField()
{
    db::Field* f = GetField();
    setText(f ? (OnGetText ? OnGetText(*f) : f->AsString()) : QString());
}

}  // namespace ui
