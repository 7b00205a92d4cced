#pragma once
// The data-aware controls of the entry windows and dialogs: each shows one
// field of its data source's current row and writes what the operator enters
// back into it. Typing into a control puts the table into edit state through
// the data source (AutoEdit); a key that cannot start an edit is refused with
// a beep. Text controls hand their text to the field when the table posts or
// moves, or when they lose the focus; choice controls (check box, radio group,
// list combo) write at once.
#include "platform/ui/DataSource.h"
#include "platform/ui/PictureMask.h"

#include <QCheckBox>
#include <QDate>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPoint>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QButtonGroup;
class QStandardItemModel;

namespace ui {

// The binding every control carries: its data source and field.
class BoundField {
public:
    virtual ~BoundField() = default;
    DataSource* GetDataSource() const { return link_.Source(); }
    void SetDataSource(DataSource* source) { link_.SetSource(source); }
    const QString& DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& name) { link_.SetFieldName(name); }
    db::Field* GetField() const { return link_.GetField(); }
    FieldDataLink& Link() { return link_; }

protected:
    FieldDataLink link_;
};

enum class CharCase { Normal, UpperCase, LowerCase };

// The text in upper or lower case (normal case leaves it).
QString ApplyCharCase(const QString& text, CharCase charCase);

// A one-line edit on a field: character case, capitalise-first, read-only,
// the maximum length of a text field, and a picture mask.
class DBEdit : public QLineEdit, public BoundField {
public:
    explicit DBEdit(QWidget* parent = nullptr);

    CharCase GetCharCase() const { return charCase_; }
    void SetCharCase(CharCase charCase) { charCase_ = charCase; }
    // Letters typed at the start of a word become capitals (normal case only).
    bool CapitalizeFirst() const { return capitalizeFirst_; }
    void SetCapitalizeFirst(bool on) { capitalizeFirst_ = on; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);

    // A picture refuses characters that cannot fit and fills in its literals.
    const QString& Picture() const { return picture_; }
    void SetPicture(const QString& picture, bool autoFill = true);
    // A number with at most this many digits after its decimal point, as a
    // mask would take it: a key, a paste or a drop that would give more is
    // refused. -1 (the default) for no limit; a picture sets its own.
    int Decimals() const { return decimals_; }
    void SetDecimals(int decimals);
    // Without it a text that does not complete the picture is refused when it
    // is written to the field (an empty text is always allowed).
    bool AllowInvalidExit() const { return allowInvalidExit_; }
    void SetAllowInvalidExit(bool allow) { allowInvalidExit_ = allow; }

    // The field's text as shown, and the shown text into the field (the
    // program's own parsers, such as the money parser); defaults AsString and
    // SetAsString.
    std::function<QString(db::Field&)> OnGetText;
    std::function<void(db::Field&, const QString&)> OnSetText;
    // The text shown while the edit does not hold the focus (an amount with
    // its currency sign); OnGetText's text is the one edited.
    std::function<QString(db::Field&)> OnGetDisplayText;
    // Whether the field's value only holds the place of one (a zero amount,
    // a default the operator did not type): a click (or double click) into
    // the edit then selects its text in place of putting the cursor where
    // the click was, and the first character typed replaces it however the
    // edit was reached; asked only while nothing has been typed over the
    // field's value.
    std::function<bool(db::Field&)> SelectOnClick;

    // Shows the field again, dropping anything typed.
    void Reset() { link_.Reset(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    virtual void WriteField(db::Field& field, const QString& text);

private:
    void ShowField();
    void UpdateState();
    void TypeKey(QKeyEvent* event);
    // The field's value is shown untouched and SelectOnClick takes it for a placeholder.
    bool ShowsPlaceholder();
    // The text a key that puts text in would leave (a placeholder it replaces
    // whole); the text as it is for any other key.
    QString TextAfter(const QKeyEvent* event);

    CharCase charCase_ = CharCase::Normal;
    bool capitalizeFirst_ = false;
    bool readOnly_ = false;
    QString picture_;
    PictureValidator* validator_ = nullptr;
    int decimals_ = -1;
    QValidator* decimalsValidator_ = nullptr;
    bool allowInvalidExit_ = false;
    // Where the press that selected a placeholder was, while its button is
    // down, and where it put the cursor before the text was selected.
    std::optional<QPoint> placeholderPress_;
    int pressedPosition_ = 0;
};

// A date in mm/dd/yyyy; an empty text clears the field.
class DBDateEdit : public DBEdit {
public:
    explicit DBDateEdit(QWidget* parent = nullptr);

    // The first and last date it takes; an invalid one leaves that side open.
    void SetDateRange(const QDate& minimum, const QDate& maximum);
    QDate Minimum() const { return minimum_; }
    QDate Maximum() const { return maximum_; }

    // Dates shown and typed in the runtime's pattern format ("mm/dd/yy"; its
    // picture has a digit for each letter). A year of one or two digits is
    // read in the hundred years from centuryFrom on (1950: "49" is 2049 and
    // "50" 1950); 0 leaves it to the runtime's century window.
    void SetFormat(const QString& format, int centuryFrom);
    const QString& Format() const { return format_; }
    // The date a text of the edit stands for; invalid when it is none.
    QDate ReadDate(const QString& text) const;
    // A date that the field holds for no date at all (the zero date of the
    // returns tables): shown blank, like an empty field.
    void SetNoDate(const QDate& date);

    // The years that the drop-down calendar's year list offers (Alt+Down or
    // F4 drops it); without them the edit has no calendar.
    void SetYearList(int first, int last);
    int FirstListYear() const { return firstListYear_; }
    int LastListYear() const { return lastListYear_; }
    // Drops the calendar on the field's date (or January of the last listed
    // year); a day clicked is entered as if typed. Nothing without a year list.
    void DropDown();
    QWidget* Calendar() const { return calendar_; }

protected:
    void WriteField(db::Field& field, const QString& text) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Pick(const QDate& date);
    QString ShownDate(db::Field& field) const;

    QDate noDate_;
    QDate minimum_;
    QDate maximum_;
    QString format_ = QStringLiteral("mm/dd/yyyy");
    int centuryFrom_ = 0;
    int firstListYear_ = 0;
    int lastListYear_ = 0;
    QWidget* calendar_ = nullptr;
};

// A check box on a Boolean field, or on a text field with the two values.
class DBCheckBox : public QCheckBox, public BoundField {
public:
    explicit DBCheckBox(QWidget* parent = nullptr);
    explicit DBCheckBox(const QString& caption, QWidget* parent = nullptr);

    const QString& ValueChecked() const { return valueChecked_; }
    const QString& ValueUnchecked() const { return valueUnchecked_; }
    void SetValues(const QString& checked, const QString& unchecked);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

protected:
    void nextCheckState() override;

private:
    void ShowField();
    QString valueChecked_ = QStringLiteral("True");
    QString valueUnchecked_ = QStringLiteral("False");
    bool readOnly_ = false;
};

// Radio buttons, one per item; the field holds the chosen item's value (the
// item's caption when no values are given).
class DBRadioGroup : public QGroupBox, public BoundField {
public:
    explicit DBRadioGroup(QWidget* parent = nullptr);

    void SetItems(const QStringList& items);
    void SetValues(const QStringList& values);
    const QStringList& Items() const { return items_; }
    QString Value(int index) const;
    // -1 when the field holds none of the values.
    int ItemIndex() const;
    // Chooses an item as a click would.
    void SetItemIndex(int index);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

private:
    void Rebuild();
    void ShowField();
    void Choose(int index);
    QStringList items_;
    QStringList values_;
    QButtonGroup* group_ = nullptr;
    bool readOnly_ = false;
};

// Multi-line text of a memo field. Lines are stored with CR LF ends, as the
// program's files expect them.
class DBMemo : public QPlainTextEdit, public BoundField {
public:
    explicit DBMemo(QWidget* parent = nullptr);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ShowField();
    bool readOnly_ = false;
    bool loading_ = false;
};

// A combo box whose items are shown texts and whose values are stored (the
// item itself when no values are given). A drop-down list writes the chosen
// value at once; an editable combo writes its text (the value of a matching
// item) like an edit.
class DBComboBox : public QComboBox, public BoundField {
public:
    explicit DBComboBox(QWidget* parent = nullptr);

    void SetItems(const QStringList& items, const QStringList& values = {});
    void SetEditable(bool editable);
    CharCase GetCharCase() const { return charCase_; }
    void SetCharCase(CharCase charCase) { charCase_ = charCase; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // A drop-down list that the Delete key empties: its field becomes blank.
    bool AllowClearKey() const { return allowClearKey_; }
    void SetAllowClearKey(bool allow) { allowClearKey_ = allow; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // The stored value for a text typed or chosen.
    virtual QString ValueOfText(const QString& text) const;
    virtual QString TextOfValue(const QString& value) const;
    virtual void WriteText(db::Field& field, const QString& text);
    void ShowField();
    void ChooseIndex(int index);
    void SetupLineEdit();

    QStringList values_;
    CharCase charCase_ = CharCase::Normal;
    bool readOnly_ = false;
    bool allowClearKey_ = false;
    bool loading_ = false;
    QLineEdit* wiredEdit_ = nullptr;
};

// One column of a list taken from another table (lookup combos, grids).
struct LookupColumn {
    QString fieldName;
    int width = 10;  // characters
    QString title;
};

// An editable combo whose list comes from another table: the key field of
// the chosen row is stored. A typed value that is not in the list goes to
// OnNotInList: accept keeps it; a handler may also stop silently (rtl::Abort),
// which refuses the post that wrote it. Without a handler the value is kept.
class DBLookupCombo : public DBComboBox {
public:
    explicit DBLookupCombo(QWidget* parent = nullptr);

    db::Table* LookupTable() const { return lookupTable_; }
    void SetLookupTable(db::Table* table);
    const QString& LookupField() const { return lookupField_; }
    void SetLookupField(const QString& keyField) { lookupField_ = keyField; }
    // The columns of the drop-down list (default: the key field alone).
    void SetDisplayColumns(const std::vector<LookupColumn>& columns) { columns_ = columns; }
    // At most this many characters (0: the data field's size).
    void SetMaxLength(int length) { maxLength_ = length; }

    // Reads the list again from the lookup table.
    void RefreshList();
    bool InList(const QString& value) const;

    std::function<void(DBLookupCombo&, const QString& value, bool& accept)> OnNotInList;

    void showPopup() override;

protected:
    QString ValueOfText(const QString& text) const override;
    QString TextOfValue(const QString& value) const override { return value; }
    void WriteText(db::Field& field, const QString& text) override;

private:
    db::Table* lookupTable_ = nullptr;
    QString lookupField_;
    std::vector<LookupColumn> columns_;
    int maxLength_ = 0;
    QStandardItemModel* listModel_ = nullptr;
};

// A label showing a field (read-only).
class DBText : public QLabel, public BoundField {
public:
    explicit DBText(QWidget* parent = nullptr);
    std::function<QString(db::Field&)> OnGetText;

private:
    void ShowField();
};

}  // namespace ui
