/*
 * Builds the Preferences dialog and supplies helpers that push the stored hint and focus-colour
 * settings onto live controls. LoadControls copies the Main settings into the controls while
 * loading_ is set, and loading_ stays set until the first show, so nothing done during setup
 * enables Apply. After that, the hint, focus-colour, printer and offset controls write their Main
 * setting at once, and hints and focus colours also take effect live. The other controls only
 * enable Apply; bApplyClick checks the colour pairs, copies those controls into Main, saves, and
 * posts the indicia row. TColorGrid picks the focus FG/BG pair from a 4x4 palette, and
 * TColorComboBox picks the hint background colour.
 */
#include "shell/QLPref.h"

#include "controls/Drawing.h"
#include "foundation/WebPages.h"
#include "foundation/QLDMod.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "controls/Balloon.h"
#include "controls/FocusColor.h"
#include "controls/Toggler.h"
#include "dialogs/TopMostDialogs.h"
#include "platform/pdf/PdfPrinter.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"
#include "platform/settings/Registry.h"
#include "platform/spool/Printers.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Guard.h"
#include "platform/ui/PictureMask.h"
#include "platform/ui/Prompter.h"
#include "printing/PrintCanvas.h"
#include "foundation/MainWindowLink.h"
#include "shell/MainRequests.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QPixmap>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyle>
#include <QStylePainter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace QLPref {

// The spool layer reports the installed printers' names. Both printer combos are filled once from
// this list, when the Printers page is built.
QStringList Printers() { return spool::CurrentPrinters().Names(); }

// An installed hand-off hook alone decides the answer. Without a hook, mail counts as available
// when xdg-email is found on the executable search path.
bool MailInstalled()
{
    if (MailHandOffInstalled)
        return MailHandOffInstalled();
    return !QStandardPaths::findExecutable(QStringLiteral("xdg-email")).isEmpty();
}

namespace {

// The stored HintCorner value maps to a balloon position. Any value other than 0, 1 or 2, negative
// ones included, gives above-right.
TBalloonPosition CornerPosition(int corner)
{
    switch (corner) {
    case 0: return bpBelowLeft;
    case 1: return bpBelowRight;
    case 2: return bpAboveLeft;
    default: return bpAboveRight;
    }
}

}  // namespace

// Packs a colour the way stored colour numbers keep it: red in the low byte, then green, then
// blue. For example, QColor(255, 128, 0) gives 0x0080FF.
int NumberFromColor(const QColor& colour) { return colour.red() | colour.green() << 8 | colour.blue() << 16; }

// HintFontStyle is a bit set (1 strike-out, 2 underline, 4 italic, 8 bold), so 12 gives bold
// italic. A size of zero or less falls back to 8 points, and any HintShape other than 1 gives the
// rounded shape.
void ApplyHints(TBalloonHint& balloon)
{
    balloon.SetColor(Drawing::FromColorNumber(Main::HintColor));
    QFont font(Main::HintFontName);
    font.setPointSize(Main::HintFontSize > 0 ? Main::HintFontSize : 8);
    font.setStrikeOut(Main::HintFontStyle & 1);
    font.setUnderline(Main::HintFontStyle & 2);
    font.setItalic(Main::HintFontStyle & 4);
    font.setBold(Main::HintFontStyle & 8);
    balloon.SetFont(font);
    balloon.SetShape(Main::HintShape == 1 ? bsRectangle : bsRoundRect);
    balloon.SetPosition(CornerPosition(Main::HintCorner));
    balloon.SetActive(Main::HintsEnabled);
}

// Called with the live focus-colour control whenever the focus page changes a setting, so the new
// colours show without Apply.
void ApplyFocusColors(TFocusColor& focus)
{
    focus.SetBackgroundColor(Drawing::FromColorNumber(Main::FocusBGColor));
    focus.SetForegroundColor(Drawing::FromColorNumber(Main::FocusFGColor));
    focus.SetActive(Main::FocusActive);
}

// Both addresses are fully percent-encoded; an empty result makes the link handlers open nothing.
QString FormsPriceListAddress() { return WebPages::FormsPriceListPage().toString(QUrl::FullyEncoded); }
QString RibbsAddress() { return WebPages::RibbsPage().toString(QUrl::FullyEncoded); }

}  // namespace QLPref

// --- the colour grid ----------------------------------------------------------------

TColorGrid::TColorGrid(QWidget* parent) : QWidget(parent)
{
    // Strong focus lets the grid take focus by Tab or by click, so the arrow keys and F/B reach
    // keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(160, 112);
}

// The numbers are in the blue-green-red packing NumberFromColor produces, so 0x000080 is maroon.
// The index order is the grid's reading order, left to right and then top to bottom.
const std::array<int, 16>& TColorGrid::Colors()
{
    // Black, maroon, green, olive, navy, purple, teal, grey, silver, red, lime,
    // yellow, blue, fuchsia, aqua, white.
    static const std::array<int, 16> colours = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                                 0x808000, 0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF,
                                                 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    return colours;
}

// Scans all 16 entries and keeps the last match. A number that is not in the palette gives 0, so
// an unknown stored colour shows as black.
int TColorGrid::LastIndexOf(int number)
{
    int found = 0;
    for (int i = 0; i < 16; ++i)
        if (Colors()[i] == number)
            found = i;
    return found;
}

// An index outside 0..15, or the one already chosen, is ignored, so clicking the same cell again
// fires no OnChange.
void TColorGrid::SetForegroundIndex(int index)
{
    if (index == foreground_ || index < 0 || index > 15)
        return;
    foreground_ = index;
    update();
    if (OnChange)
        OnChange();
}

// Same rules as the foreground. A cell may be both FG and BG here; only bApplyClick rejects that
// pair.
void TColorGrid::SetBackgroundIndex(int index)
{
    if (index == background_ || index < 0 || index > 15)
        return;
    background_ = index;
    update();
    if (OnChange)
        OnChange();
}

// Splits the widget into a 4x4 grid with integer division. At the 224x160 size the Focus Colors
// page fixes, each cell is 56x40, and index 6 (column 2, row 1) is QRect(112, 40, 56, 40).
QRect TColorGrid::Cell(int index) const
{
    const int w = width() / 4, h = height() / 4;
    return QRect((index % 4) * w, (index / 4) * h, w, h);
}

// Returns -1 for a point in no cell, which happens in the leftover pixels at the right or bottom
// when the size is not a multiple of 4.
int TColorGrid::CellAt(QPoint p) const
{
    for (int i = 0; i < 16; ++i)
        if (Cell(i).contains(p))
            return i;
    return -1;
}

// Each cell is inset by one pixel and framed in grey. The chosen cells are marked FG, BG or FG/BG,
// in white on colours whose grey level is below 128 and in black otherwise. A disabled grid paints
// its colours lighter.
void TColorGrid::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    for (int i = 0; i < 16; ++i) {
        const QRect r = Cell(i).adjusted(1, 1, -1, -1);
        const QColor colour = Drawing::FromColorNumber(Colors()[i]);
        p.fillRect(r, isEnabled() ? colour : colour.lighter(150));
        p.setPen(Qt::gray);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        QString mark;
        if (i == foreground_)
            mark = QStringLiteral("FG");
        if (i == background_)
            mark += mark.isEmpty() ? QStringLiteral("BG") : QStringLiteral("/BG");
        if (!mark.isEmpty()) {
            p.setPen(qGray(colour.rgb()) < 128 ? Qt::white : Qt::black);
            p.drawText(r, Qt::AlignCenter, mark);
        }
    }
    // The dotted frame follows the keyboard cursor, which can sit on a cell that is neither FG nor
    // BG.
    if (hasFocus()) {
        QPen pen(Qt::black, 1, Qt::DotLine);
        p.setPen(pen);
        p.drawRect(Cell(cursor_).adjusted(2, 2, -3, -3));
    }
}

// Any press on a cell moves the keyboard cursor and takes the focus, even a middle click, which
// chooses nothing. Left chooses FG and right chooses BG.
void TColorGrid::mousePressEvent(QMouseEvent* e)
{
    const int cell = CellAt(e->position().toPoint());
    if (cell < 0)
        return;
    cursor_ = cell;
    setFocus(Qt::MouseFocusReason);
    if (e->button() == Qt::LeftButton)
        SetForegroundIndex(cell);
    else if (e->button() == Qt::RightButton)
        SetBackgroundIndex(cell);
    update();
}

// The arrow keys wrap through all 16 cells rather than within a row: Left from 0 goes to 15, and
// Up from 1 goes to (1+12)%16 = 13. Keys the grid does not handle go to QWidget, so Tab still
// moves the focus.
void TColorGrid::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Left: cursor_ = (cursor_ + 15) % 16; break;
    case Qt::Key_Right: cursor_ = (cursor_ + 1) % 16; break;
    case Qt::Key_Up: cursor_ = (cursor_ + 12) % 16; break;
    case Qt::Key_Down: cursor_ = (cursor_ + 4) % 16; break;
    case Qt::Key_F: SetForegroundIndex(cursor_); break;
    case Qt::Key_B: SetBackgroundIndex(cursor_); break;
    default: QWidget::keyPressEvent(e); return;
    }
    update();
}

// --- the colour combo -----------------------------------------------------------------

namespace {

struct NamedColour {
    int number;
    const char* name;
};

// The 16 grid colours in the same order, with names, then two entries whose numbers lie outside
// the 24-bit range; their colour is left to Drawing::FromColorNumber.
const NamedColour kComboColours[] = {
    {0x000000, "Black"},  {0x000080, "Maroon"},   {0x008000, "Green"},  {0x008080, "Olive"},
    {0x800000, "Navy"},   {0x800080, "Purple"},   {0x808000, "Teal"},   {0x808080, "Gray"},
    {0xC0C0C0, "Silver"}, {0x0000FF, "Red"},      {0x00FF00, "Lime"},   {0x00FFFF, "Yellow"},
    {0xFF0000, "Blue"},   {0xFF00FF, "Fuchsia"},  {0xFFFF00, "Aqua"},   {0xFFFFFF, "White"},
    {int(0x80000018u), "Info Background"},        {int(0x80000005u), "Window"},
};

// The frame is drawn at 15x11 because a one-pixel pen on a rectangle covers one pixel past its
// width and height, which keeps it inside the 16x12 pixmap.
QPixmap Swatch(int number)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(Drawing::FromColorNumber(number));
    QPainter p(&pixmap);
    p.setPen(Qt::gray);
    p.drawRect(0, 0, 15, 11);
    return pixmap;
}

}  // namespace

// Each item carries its colour number as item data, which findData and currentData work on.
TColorComboBox::TColorComboBox(QWidget* parent) : TLblComboBox(parent)
{
    for (const NamedColour& c : kComboColours)
        addItem(QIcon(Swatch(c.number)), QString::fromLatin1(c.name), c.number);
}

// Gives 0 (black) when no item is current, because an empty item data converts to 0.
int TColorComboBox::ColorNumber() const { return currentData().toInt(); }

// A number that is not in the list is appended as a "Custom" item, so any stored colour can be
// shown and read back. A later call with the same number finds that item instead of adding
// another.
void TColorComboBox::SetColorNumber(int number)
{
    int index = findData(number);
    if (index < 0) {
        addItem(QIcon(Swatch(number)), QStringLiteral("Custom"), number);
        index = count() - 1;
    }
    setCurrentIndex(index);
}

void TColorComboBox::paintEvent(QPaintEvent*)
{
    // The closed box shows the colour itself; names only in the list.
    QStylePainter p(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Clearing the text and icon makes the style draw only the frame and arrow; the swatch is then
    // painted into the edit-field rectangle.
    option.currentText.clear();
    option.currentIcon = QIcon();
    p.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (currentIndex() >= 0) {
        const QRect swatch = field.adjusted(2, 3, -2, -3);
        // A disabled box shows the button colour instead of the chosen one.
        p.fillRect(swatch, isEnabled() ? Drawing::FromColorNumber(ColorNumber()) : palette().color(QPalette::Button));
        p.setPen(Qt::gray);
        p.drawRect(swatch.adjusted(0, 0, -1, -1));
    }
}

// --- the window ---------------------------------------------------------------------

namespace {

// Row 0 serves PCL and row 1 serves GDI, matching printerTypeGroup_'s ids. Each pair picks the
// row-offset and column-offset tables of Main::PrintOffsets.
constexpr int kOffsetKinds[2][2] = {{Main::RowOffset, Main::ColOffset}, {Main::GDIRowOffset, Main::GDIColOffset}};
// Ordered as the Configure-for radio ids (0 PCL, 1 Dot Matrix, 2 GDI), so ConfigureFor() indexes
// it directly when Apply stores ConfigLGD.
constexpr const char* kConfigLetters[3] = {"L", "D", "G"};
// Indices of Main::ReportPrinters by configuration (PCL, Dot Matrix, GDI).
constexpr int kReportPrinterIndex[3] = {4, 0, 2};
// Same configuration order; each form printer's slot is the report slot plus one.
constexpr int kFormPrinterIndex[3] = {5, 1, 3};
// One help context per tab, in tab order; bHelpClick clamps the tab index into 0..4 before looking
// it up.
constexpr int kPageHelp[5] = {1000, 1010, 1020, 1030, 2790};

// The Mailer ID edit mask. It is given to SetPicture, and PictureMask uses it again to colour the
// edit's label.
const char* const kMailerIdPicture = "{0,1,2,3,4,5,6,7,8}{#####},9{########}";

// The help context is kept as the dynamic property "HelpContext" on the widget.
void SetHelp(QWidget* w, int context) { w->setProperty("HelpContext", context); }

// The caption is read as UTF-8. The object name is what findChild and the settings code go by.
QCheckBox* Check(QWidget* parent, const char* name, const char* caption, int help)
{
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    SetHelp(box, help);
    return box;
}

// A buddy lets the label's & mnemonic move the focus to its control. eventFilter also recolours
// TEnhLabels through SetFontColor.
QLabel* Label(QWidget* parent, const QString& caption, QWidget* buddy = nullptr)
{
    auto* label = new TEnhLabel(parent);
    label->setText(caption);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

// The caption states the current state and what a click does, with a different mnemonic letter for
// each state (E to enable, D to disable).
QString LedCaption(bool disabled)
{
    return disabled ? QStringLiteral("Disabled (Click to &Enable)") : QStringLiteral("Enabled (Click to &Disable)");
}

// The balloon pictures of the four position buttons: a balloon with its
// pointer at the corner the hint appears from.
QIcon BalloonPicture(int picture)
{
    QPixmap pixmap(24, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Picture numbers follow CornerPosition: 0 and 1 point below, 1 and 3 point right. When the
    // pointer goes up, the body starts at y 7, which leaves room for a tip at (3, 1) or (21, 1);
    // otherwise the tip is at y 19.
    const bool below = picture == 0 || picture == 1;
    const bool right = picture == 1 || picture == 3;
    const QRectF body(2, below ? 7 : 1, 20, 11);
    const qreal x = right ? 17 : 7;
    QPolygonF pointer;
    if (below)
        pointer << QPointF(x - 3, body.top() + 1) << QPointF(right ? 21 : 3, 1) << QPointF(x + 3, body.top() + 1);
    else
        pointer << QPointF(x - 3, body.bottom() - 1) << QPointF(right ? 21 : 3, 19) << QPointF(x + 3, body.bottom() - 1);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 255, 225));
    p.drawRoundedRect(body, 4, 4);
    p.drawPolygon(pointer);
    return QIcon(pixmap);
}

}  // namespace

// Every page is built before LoadControls, so all controls exist when it fills them.
TqlPreferences::TqlPreferences(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("qlPreferences"));
    setWindowTitle(QStringLiteral("Preferences"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->addTab(MakeDesktopPage(), QStringLiteral("Desktop"));
    PageControl->addTab(MakeFocusColorsPage(), QStringLiteral("Focus Colors"));
    PageControl->addTab(MakePrintersPage(), QStringLiteral("Printers"));
    PageControl->addTab(MakeOffsetsPage(), QStringLiteral("PCL, GDI Offsets"));
    PageControl->addTab(MakeUSPSPage(), QStringLiteral("US Postal Services"));

    // Not auto-default, so a focused button does not become the dialog's default; Enter is left to
    // InstallEnterAndAutoTab.
    auto button = [this](const char* name, const char* caption, int help) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        SetHelp(b, help);
        return b;
    };
    bOK = button("bOK", "OK", 115);
    bCancel = button("bCancel", "Cancel", 116);
    bApply = button("bApply", "&Apply", 117);
    bHelp = button("bHelp", "&Help", 0);
    connect(bOK, &QPushButton::clicked, this, ui::Guarded([this](bool) { bOKClick(); }));
    connect(bCancel, &QPushButton::clicked, this, ui::Guarded([this](bool) { bCancelClick(); }));
    connect(bApply, &QPushButton::clicked, this, ui::Guarded([this](bool) { bApplyClick(); }));
    connect(bHelp, &QPushButton::clicked, this, ui::Guarded([this](bool) { bHelpClick(); }));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {bOK, bCancel, bApply, bHelp}) {
        b->setMinimumWidth(80);
        buttons->addWidget(b);
    }
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(PageControl);
    outer->addLayout(buttons);

    // Loading happens with loading_ set, so none of the signals it triggers enables Apply.
    LoadControls();
    Vexa::ApplyAutoSelect(this, Main::AutoSelect);
    // The window's own boxes decide, not the stored settings.
    Vexa::InstallEnterAndAutoTab(
        this, [this] { return chEnterIsTab->isChecked(); }, [this] { return chAutomaticReturn->isChecked(); });
    // The window sees the focus and key events of its controls here; after
    // each key the mouse pointer follows the edit that has the focus.
    qApp->installEventFilter(this);
    // Apply starts disabled; the first change after the window is shown enables it.
    bApply->setEnabled(false);
}

TqlPreferences::~TqlPreferences() = default;

QWidget* TqlPreferences::MakeDesktopPage()
{
    TabDesktop = new QWidget;
    TabDesktop->setObjectName(QStringLiteral("TabDesktop"));

    auto* general = new QGroupBox(QStringLiteral(" &General "), TabDesktop);
    general->setObjectName(QStringLiteral("gbGeneral"));
    chEnterIsTab = Check(general, "chEnterIsTab", "Enter Key = Tab Key", 101);
    chAutoSelect = Check(general, "chAutoSelect", "Auto Select Text ", 102);
    chConfirmDeletes = Check(general, "chConfirmDeletes", "Confirm All Deletions", 103);
    chCapitalizeFirst = Check(general, "chCapitalizeFirst", "Capitalize Words", 104);
    chRepeateCityStateZip = Check(general, "chRepeateCityStateZip", "Repeat City, State, Zip (or Foreign)", 105);
    chSuppressZeroes = Check(general, "chSuppressZeroes", "Suppress Zeros When Printing", 106);
    chAutomaticReturn = Check(general, "chAutomaticReturn", "Automatic Return", 108);
    chImpliedDecimal = Check(general, "chImpliedDecimal", "Implied Dollars and Cents", 123);
    chAutomaticInsert = Check(general, "chAutomaticInsert", "Automatic Insert Mode", 675);
    chDuplicateTINAlert = Check(general, "chDuplicateTINAlert", "Duplicate Taxpayer ID Alert", 810);
    chWantBackground = Check(general, "chWantBackground", "Background Image", 820);
    chBackupReminder = Check(general, "chBackupReminder", "Remind Me to Backup on Exit", 842);
    auto* generalLayout = new QVBoxLayout(general);
    for (QCheckBox* box : {chEnterIsTab, chAutoSelect, chConfirmDeletes, chCapitalizeFirst, chRepeateCityStateZip,
                           chSuppressZeroes, chAutomaticReturn, chImpliedDecimal, chAutomaticInsert,
                           chDuplicateTINAlert, chWantBackground, chBackupReminder}) {
        generalLayout->addWidget(box);
        // These boxes only enable Apply; their values reach Main in bApplyClick.
        connect(box, &QCheckBox::toggled, this, [this] { Changed(); });
    }
    generalLayout->addStretch();
    // Auto-select is applied to this window at once, so the operator sees its effect before Apply.
    connect(chAutoSelect, &QCheckBox::toggled, this, [this](bool on) { Vexa::ApplyAutoSelect(this, on); });

    gbHints = new QGroupBox(QStringLiteral(" H&ints "), TabDesktop);
    gbHints->setObjectName(QStringLiteral("gbHints"));
    SetHelp(gbHints, 1090);
    chHintsDisabled = new TLEDCheckBox(gbHints);
    chHintsDisabled->setObjectName(QStringLiteral("chHintsDisabled"));
    chHintsDisabled->setMinimumSize(220, 22);
    SetHelp(chHintsDisabled, 114);
    // The LED box reports clicks through OnClick, run inside ui::Guard like the connected
    // handlers.
    chHintsDisabled->OnClick = [this] { ui::Guard([this] { HintsDisabledClick(); }); };

    coHintShape = new TLblComboBox(gbHints);
    coHintShape->setObjectName(QStringLiteral("coHintShape"));
    SetHelp(coHintShape, 110);
    coHintShape->addItems({QStringLiteral("Balloon "), QStringLiteral("Rectangle")});
    // Index 0 is the balloon and 1 the rectangle, matching how ApplyHints reads HintShape.
    connect(coHintShape, &QComboBox::currentIndexChanged, this, [this](int index) {
        Main::HintShape = index;
        ApplyLiveHints();
        Changed();
    });

    lbPosition = Label(gbHints, QStringLiteral("Position:"));
    lbPosition->setObjectName(QStringLiteral("lbPosition"));
    cornerGroup_ = new QButtonGroup(this);
    // Each button's id is its picture number, which is also the HintCorner value and the
    // cornerButtons index. The buttons are laid out in the order UR, UL, LR, LL.
    const std::array<std::pair<const char*, int>, 4> corners = {
        {{"sbStyleUR", 3}, {"sbStyleUL", 2}, {"sbStyleLR", 1}, {"sbStyleLL", 0}}};
    auto* cornerRow = new QHBoxLayout;
    cornerRow->addWidget(lbPosition);
    for (const auto& [name, picture] : corners) {
        auto* b = new QToolButton(gbHints);
        b->setObjectName(QString::fromLatin1(name));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setIcon(BalloonPicture(picture));
        b->setIconSize(QSize(24, 20));
        cornerGroup_->addButton(b, picture);
        cornerButtons[picture] = b;
        cornerRow->addWidget(b);
    }
    cornerRow->addStretch();
    // idClicked fires only on the operator's clicks, not on setChecked, so LoadControls checking a
    // button writes no HintCorner.
    connect(cornerGroup_, &QButtonGroup::idClicked, this, [this](int picture) {
        Main::HintCorner = picture;
        ApplyLiveHints();
        Changed();
    });

    HintColorCombo = new TColorComboBox(gbHints);
    HintColorCombo->setObjectName(QStringLiteral("HintColorCombo"));
    SetHelp(HintColorCombo, 113);
    connect(HintColorCombo, &QComboBox::currentIndexChanged, this, [this] {
        Main::HintColor = HintColorCombo->ColorNumber();
        ApplyLiveHints();
        Changed();
    });
    bHintFont = new QPushButton(QStringLiteral("&Font"), gbHints);
    bHintFont->setObjectName(QStringLiteral("bHintFont"));
    bHintFont->setAutoDefault(false);
    SetHelp(bHintFont, 112);
    connect(bHintFont, &QPushButton::clicked, this, ui::Guarded([this](bool) { bHintFontClick(); }));

    auto* delays = new QGroupBox(QStringLiteral(" &Time Delays "), gbHints);
    delays->setObjectName(QStringLiteral("gbTimeDelays"));
    SetHelp(delays, 111);
    trackbarShowTime = new QSlider(Qt::Horizontal, delays);
    trackbarShowTime->setObjectName(QStringLiteral("trackbarShowTime"));
    // The show delay runs from 1 to 9 seconds, and every value is stored.
    trackbarShowTime->setRange(1, 9);
    trackbarShowTime->setTickPosition(QSlider::TicksBelow);
    SetHelp(trackbarShowTime, 111);
    trackbarHideTime = new QSlider(Qt::Horizontal, delays);
    trackbarHideTime->setObjectName(QStringLiteral("trackbarHideTime"));
    trackbarHideTime->setRange(5, 90);
    trackbarHideTime->setSingleStep(5);
    trackbarHideTime->setPageStep(5);
    trackbarHideTime->setTickInterval(5);
    trackbarHideTime->setTickPosition(QSlider::TicksBelow);
    SetHelp(trackbarHideTime, 111);
    auto* delayGrid = new QGridLayout(delays);
    delayGrid->addWidget(Label(delays, QStringLiteral("Show"), trackbarShowTime), 0, 0);
    delayGrid->addWidget(trackbarShowTime, 0, 1);
    delayGrid->addWidget(new QLabel(QStringLiteral("sec"), delays), 0, 2);
    delayGrid->addWidget(Label(delays, QStringLiteral("Hide"), trackbarHideTime), 1, 0);
    delayGrid->addWidget(trackbarHideTime, 1, 1);
    delayGrid->addWidget(new QLabel(QStringLiteral("sec"), delays), 1, 2);
    // The new show delay is written at once and the test label is refreshed to it.
    connect(trackbarShowTime, &QSlider::valueChanged, this, [this](int seconds) {
        Main::HintShowDelay = seconds;
        ShowDelays();
        Changed();
    });
    connect(trackbarHideTime, &QSlider::valueChanged, this, [this](int seconds) {
        // The hide delay moves in steps of five seconds.
        const int stepped = std::max(5, (seconds + 2) / 5 * 5);
        // Dragging to 7 gives (7+2)/5*5 = 5, and to 8 gives 10. setValue re-enters this handler
        // with the stepped value, which passes, so only multiples of 5 are stored.
        if (stepped != seconds) {
            trackbarHideTime->setValue(stepped);
            return;
        }
        Main::HintHideDelay = seconds;
        ShowDelays();
        Changed();
    });

    // Its text and tooltip come from ShowDelays, so resting the mouse on it previews both delays.
    lbTestHints = new QLabel(gbHints);
    lbTestHints->setObjectName(QStringLiteral("lbTestHints"));
    lbTestHints->setFrameShape(QFrame::StyledPanel);
    lbTestHints->setAlignment(Qt::AlignCenter);

    auto* hintsLayout = new QGridLayout(gbHints);
    hintsLayout->addWidget(chHintsDisabled, 0, 0, 1, 2);
    auto* shapeLabel = Label(gbHints, QStringLiteral("Shape:"));
    hintsLayout->addWidget(shapeLabel, 1, 0);
    hintsLayout->addWidget(coHintShape, 1, 1);
    hintsLayout->addLayout(cornerRow, 2, 0, 1, 2);
    auto* colourLabel = Label(gbHints, QStringLiteral("BG &Color:"));
    hintsLayout->addWidget(colourLabel, 3, 0);
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(HintColorCombo, 1);
    colourRow->addWidget(bHintFont);
    hintsLayout->addLayout(colourRow, 3, 1);
    hintsLayout->addWidget(delays, 4, 0, 1, 2);
    hintsLayout->addWidget(lbTestHints, 5, 0, 1, 2);
    hintsLayout->setRowStretch(6, 1);
    hintsLayout->setColumnStretch(1, 1);
    // Links each combo to its caption label.
    coHintShape->SetLabelComponent(shapeLabel);
    HintColorCombo->SetLabelComponent(colourLabel);

    auto* layout = new QHBoxLayout(TabDesktop);
    layout->addWidget(general);
    layout->addWidget(gbHints, 1);
    return TabDesktop;
}

QWidget* TqlPreferences::MakeFocusColorsPage()
{
    TabFocusColors = new QWidget;
    TabFocusColors->setObjectName(QStringLiteral("TabFocusColors"));
    ColorGrid = new TColorGrid(TabFocusColors);
    ColorGrid->setObjectName(QStringLiteral("ColorGrid"));
    SetHelp(ColorGrid, 119);
    ColorGrid->setFixedSize(224, 160);
    ColorGrid->OnChange = [this] { ColorGridChange(); };

    edCurrentSetting = new QLineEdit(QStringLiteral(" CURRENT SETTING"), TabFocusColors);
    edCurrentSetting->setObjectName(QStringLiteral("edCurrentSetting"));
    edCurrentSetting->setReadOnly(true);
    edCurrentSetting->setFixedWidth(224);
    SetHelp(edCurrentSetting, 121);

    chFocusDisabled = new TLEDCheckBox(TabFocusColors);
    chFocusDisabled->setObjectName(QStringLiteral("chFocusDisabled"));
    chFocusDisabled->setMinimumSize(220, 22);
    SetHelp(chFocusDisabled, 120);
    chFocusDisabled->OnClick = [this] { ui::Guard([this] { FocusDisabledClick(); }); };

    auto* text = new QLabel(
        QStringLiteral("The control that is receiving keyboard input is said to have the \"Input Focus\".  To "
                       "identify the control with the input focus, Quillant sets the foreground (FG) and "
                       "background (BG) colors as shown in the CURRENT SETTING box.\n\n"
                       "Click the left mouse button (or press \"F\") to select the foreground (FG) color.\n\n"
                       "Click the right mouse button (or press \"B\") to select the background (BG) color."),
        TabFocusColors);
    text->setObjectName(QStringLiteral("lbFocusColorsText"));
    text->setWordWrap(true);

    auto* left = new QVBoxLayout;
    left->addWidget(chFocusDisabled);
    left->addWidget(ColorGrid);
    left->addWidget(edCurrentSetting);
    left->addStretch();
    auto* layout = new QHBoxLayout(TabFocusColors);
    layout->addLayout(left);
    layout->addSpacing(12);
    layout->addWidget(text, 1, Qt::AlignTop);
    return TabFocusColors;
}

QWidget* TqlPreferences::MakePrintersPage()
{
    TabPrinters = new QWidget;
    TabPrinters->setObjectName(QStringLiteral("TabPrinters"));

    rgConfigureFor = new QGroupBox(QStringLiteral(" &Configure for "), TabPrinters);
    rgConfigureFor->setObjectName(QStringLiteral("rgConfigureFor"));
    SetHelp(rgConfigureFor, 125);
    configureGroup_ = new QButtonGroup(this);
    auto* configureLayout = new QVBoxLayout(rgConfigureFor);
    int id = 0;
    for (const char* caption : {"PCL", "Dot Matrix", "GDI"}) {
        auto* rb = new QRadioButton(QString::fromLatin1(caption), rgConfigureFor);
        configureGroup_->addButton(rb, id++);
        configureLayout->addWidget(rb);
    }
    // idToggled fires for the button losing the check as well; only the newly checked one runs
    // ConfigureForChanged.
    connect(configureGroup_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            ConfigureForChanged();
    });

    coReportPrinter = new TLblComboBox(TabPrinters);
    coReportPrinter->setObjectName(QStringLiteral("coReportPrinter"));
    coFormPrinter = new TLblComboBox(TabPrinters);
    coFormPrinter->setObjectName(QStringLiteral("coFormPrinter"));
    // Both combos get the same installed-printer list, so each index names the same printer in
    // either combo.
    const QStringList printers = QLPref::Printers();
    for (TLblComboBox* combo : {coReportPrinter, coFormPrinter}) {
        combo->addItems(printers);
        combo->setMinimumWidth(220);
    }
    // Printer choices are stored into Main::ReportPrinters at once, in the slot of the
    // configuration shown; see StorePrinter.
    connect(coReportPrinter, &QComboBox::currentIndexChanged, this, [this] { StorePrinter(false); });
    connect(coFormPrinter, &QComboBox::currentIndexChanged, this, [this] { StorePrinter(true); });

    chAutomaticRelease = Check(TabPrinters, "chAutomaticRelease", "A&utomatic release of laser forms", 131);
    chAutomaticDownload = Check(TabPrinters, "chAutomaticDownload", "Automatic &download of VEXA laser fonts", 614);
    chAdjustClipping = Check(TabPrinters, "chAdjustClipping", "A&djust output when clipped", 848);
    chNewJobPerPage = Check(TabPrinters, "chNewJobPerPage", "&Start each batch as a new job", 851);
    for (QCheckBox* box : {chAutomaticRelease, chAutomaticDownload, chAdjustClipping, chNewJobPerPage})
        connect(box, &QCheckBox::toggled, this, [this] { Changed(); });
    // The batch size is usable only for GDI with a new job per batch, so this toggle re-evaluates
    // it.
    connect(chNewJobPerPage, &QCheckBox::toggled, this, [this] { EnableBatchAndRegistration(); });

    // Every spinner's value change enables Apply; the values reach Main only in bApplyClick.
    auto spinner = [this](QWidget* parent, const char* name, int low, int high, int help) {
        auto* s = new QSpinBox(parent);
        s->setObjectName(QString::fromLatin1(name));
        s->setRange(low, high);
        SetHelp(s, help);
        connect(s, &QSpinBox::valueChanged, this, [this] { Changed(); });
        return s;
    };
    // Batch size runs 1..9999, vertical registration 0..75, and the W-2 column offset 0..3.
    edBatchSize = spinner(TabPrinters, "edBatchSize", 1, 9999, 851);
    edVReg = spinner(TabPrinters, "edVReg", 0, 75, 2410);
    lbBatch_ = Label(TabPrinters, QStringLiteral("Batch:"), edBatchSize);
    lbVReg_ = Label(TabPrinters, QStringLiteral("Vert. Reg.:"), edVReg);

    gbW2DotMatrix = new QGroupBox(QStringLiteral(" &W-2 Dot Matrix "), TabPrinters);
    gbW2DotMatrix->setObjectName(QStringLiteral("gbW2DotMatrix"));
    SetHelp(gbW2DotMatrix, 127);
    rbW21Wide = new QRadioButton(QStringLiteral("1 - Wide"), gbW2DotMatrix);
    rbW21Wide->setObjectName(QStringLiteral("rbW21Wide"));
    rbW22Wide = new QRadioButton(QStringLiteral("2 - Wide"), gbW2DotMatrix);
    rbW22Wide->setObjectName(QStringLiteral("rbW22Wide"));
    for (QRadioButton* rb : {rbW21Wide, rbW22Wide})
        connect(rb, &QRadioButton::toggled, this, [this] { Changed(); });
    edColumnOffset = spinner(gbW2DotMatrix, "edColumnOffset", 0, 3, 127);
    // Auto-fill lets the Base colour that ConfigureForChanged sets show behind the box.
    edColumnOffset->setAutoFillBackground(true);
    lbColumnOffset_ = Label(gbW2DotMatrix, QStringLiteral("Offset:"), edColumnOffset);
    auto* w2Layout = new QGridLayout(gbW2DotMatrix);
    w2Layout->addWidget(rbW21Wide, 0, 0);
    w2Layout->addWidget(rbW22Wide, 1, 0);
    w2Layout->addWidget(lbColumnOffset_, 0, 1, Qt::AlignRight);
    w2Layout->addWidget(edColumnOffset, 0, 2);

    bPrintClipRectangle = new QPushButton(QStringLiteral("Print a Clipping &Rectangle"), TabPrinters);
    bPrintClipRectangle->setObjectName(QStringLiteral("bPrintClipRectangle"));
    bPrintClipRectangle->setAutoDefault(false);
    SetHelp(bPrintClipRectangle, 846);
    connect(bPrintClipRectangle, &QPushButton::clicked, this,
            ui::Guarded([this](bool) { bPrintClipRectangleClick(); }));
    bVEXAForms = new QPushButton(QStringLiteral("&Forms"), TabPrinters);
    bVEXAForms->setObjectName(QStringLiteral("bVEXAForms"));
    bVEXAForms->setAutoDefault(false);
    bVEXAForms->setToolTip(QStringLiteral("VEXA Forms Division~(part numbers and pricing)|"));
    bVEXAForms->setIcon(style()->standardIcon(QStyle::SP_DirLinkIcon));
    SetHelp(bVEXAForms, 850);
    connect(bVEXAForms, &QPushButton::clicked, this, ui::Guarded([this](bool) { bVEXAFormsClick(); }));

    // A link-styled label whose activation shows help context 895.
    pnConfigurationHelp = new QLabel(QStringLiteral("<a href=\"help\">Configuration Help?</a>"), TabPrinters);
    pnConfigurationHelp->setObjectName(QStringLiteral("pnConfigurationHelp"));
    SetHelp(pnConfigurationHelp, 895);
    connect(pnConfigurationHelp, &QLabel::linkActivated, this,
            ui::Guarded([this](const QString&) { ShowHelp(895); }));

    auto* note = new QLabel(
        QStringLiteral("Dot matrix printers must be configured for a VMI of 6 lines/inch and an HMI of 10 "
                       "char/inch.  For detailed information on which configuration to choose, click on the "
                       "\"Configuration Help?\" link.\n\nFor help on this topic, click the 'Help' button."),
        TabPrinters);
    note->setObjectName(QStringLiteral("lbPrintersText"));
    note->setWordWrap(true);

    auto* printerGrid = new QGridLayout;
    auto* reportLabel = Label(TabPrinters, QStringLiteral("Reports:"));
    auto* formLabel = Label(TabPrinters, QStringLiteral("Forms:"));
    printerGrid->addWidget(reportLabel, 0, 0);
    printerGrid->addWidget(coReportPrinter, 0, 1);
    printerGrid->addWidget(formLabel, 1, 0);
    printerGrid->addWidget(coFormPrinter, 1, 1);
    printerGrid->addWidget(chAutomaticRelease, 2, 0, 1, 2);
    printerGrid->addWidget(chAutomaticDownload, 3, 0, 1, 2);
    printerGrid->addWidget(chAdjustClipping, 4, 0, 1, 2);
    printerGrid->addWidget(chNewJobPerPage, 5, 0, 1, 2);
    auto* spinRow = new QHBoxLayout;
    spinRow->addWidget(lbBatch_);
    spinRow->addWidget(edBatchSize);
    spinRow->addSpacing(16);
    spinRow->addWidget(lbVReg_);
    spinRow->addWidget(edVReg);
    spinRow->addStretch();
    printerGrid->addLayout(spinRow, 6, 0, 1, 2);
    printerGrid->setColumnStretch(1, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(rgConfigureFor);
    left->addWidget(gbW2DotMatrix);
    left->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addSpacing(8);
    top->addLayout(printerGrid, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(bPrintClipRectangle);
    bottom->addWidget(bVEXAForms);
    bottom->addStretch();
    bottom->addWidget(pnConfigurationHelp);

    auto* layout = new QVBoxLayout(TabPrinters);
    layout->addLayout(top);
    layout->addWidget(note);
    layout->addStretch();
    layout->addLayout(bottom);
    coReportPrinter->SetLabelComponent(reportLabel);
    coFormPrinter->SetLabelComponent(formLabel);
    return TabPrinters;
}

QWidget* TqlPreferences::MakeOffsetsPage()
{
    TabLaserOffsets = new QWidget;
    TabLaserOffsets->setObjectName(QStringLiteral("TabLaserOffsets"));

    listSupportedForms = new QListWidget(TabLaserOffsets);
    listSupportedForms->setObjectName(QStringLiteral("listSupportedForms"));
    SetHelp(listSupportedForms, 133);
    // Rows follow Main::FormTypes order, so a row index is the form type index used in
    // PrintOffsets and compared with the active entry window's Tag.
    for (const auto& type : Main::FormTypes)
        listSupportedForms->addItem(QString::fromLatin1(type.Title));
    auto* listLabel = Label(TabLaserOffsets, QStringLiteral("Supported &Forms (Preprinted)"), listSupportedForms);
    // Choosing another form reloads both offset edits from the stored tables.
    connect(listSupportedForms, &QListWidget::currentRowChanged, this, [this] { ShowOffsets(); });
    connect(listSupportedForms, &QListWidget::itemDoubleClicked, this, [this] { edLaserRowOffset->setFocus(); });

    rgPrinterType = new QGroupBox(QStringLiteral(" C&onfiguration "), TabLaserOffsets);
    rgPrinterType->setObjectName(QStringLiteral("rgPrinterType"));
    SetHelp(rgPrinterType, 853);
    printerTypeGroup_ = new QButtonGroup(this);
    auto* typeLayout = new QHBoxLayout(rgPrinterType);
    int id = 0;
    // Ids 0 PCL and 1 GDI select the row of kOffsetKinds.
    for (const char* caption : {"PCL", "GDI"}) {
        auto* rb = new QRadioButton(QString::fromLatin1(caption), rgPrinterType);
        printerTypeGroup_->addButton(rb, id++);
        typeLayout->addWidget(rb);
    }
    connect(printerTypeGroup_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            PrinterTypeChanged();
    });

    // textEdited fires only on typing, not on setText, so ShowOffsets filling an edit leaves Apply
    // alone. The typed value is stored when the edit loses the focus; see eventFilter and
    // OffsetExit.
    auto offsetEdit = [this](const char* name, const char* caption, int help) {
        auto* edit = new TLblEdit(TabLaserOffsets);
        edit->setObjectName(QString::fromLatin1(name));
        SetHelp(edit, help);
        edit->setMaximumWidth(120);
        connect(edit, &QLineEdit::textEdited, this, [this] { Changed(); });
        auto* label = Label(TabLaserOffsets, QString::fromLatin1(caption));
        return std::pair{edit, label};
    };
    auto [rowEdit, rowLabel] = offsetEdit("edLaserRowOffset", "&Row Offset", 134);
    auto [columnEdit, columnLabel] = offsetEdit("edLaserColumnOffset", "&Column Offset", 135);
    edLaserRowOffset = rowEdit;
    edLaserColumnOffset = columnEdit;

    auto* text = new QLabel(
        QStringLiteral("Offsets move the printed data of a preprinted form by rows (1/6 inch) and columns "
                       "(1/10 inch).  A positive row offset moves the data down, a negative one up; a positive "
                       "column offset moves it to the right, a negative one to the left.\n\n"
                       "For example, in order to shift data up by ½ row and to the right by 1¼ columns, you "
                       "would enter a row offset of -0.50 and a column offset of 1.25"),
        TabLaserOffsets);
    text->setObjectName(QStringLiteral("lbOffsetsText"));
    text->setWordWrap(true);

    auto* left = new QVBoxLayout;
    left->addWidget(listLabel);
    left->addWidget(listSupportedForms);
    auto* editGrid = new QGridLayout;
    editGrid->addWidget(rowLabel, 0, 0);
    editGrid->addWidget(edLaserRowOffset, 0, 1);
    editGrid->addWidget(columnLabel, 1, 0);
    editGrid->addWidget(edLaserColumnOffset, 1, 1);
    editGrid->setColumnStretch(2, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(rgPrinterType);
    right->addLayout(editGrid);
    right->addWidget(text);
    right->addStretch();
    auto* layout = new QHBoxLayout(TabLaserOffsets);
    layout->addLayout(left);
    layout->addSpacing(8);
    layout->addLayout(right, 1);
    edLaserRowOffset->SetLabelComponent(rowLabel);
    edLaserColumnOffset->SetLabelComponent(columnLabel);
    return TabLaserOffsets;
}

QWidget* TqlPreferences::MakeUSPSPage()
{
    TabUSPS = new QWidget;
    TabUSPS->setObjectName(QStringLiteral("TabUSPS"));
    // With no QLDM, the data source has no table behind it.
    dsIndicia = new ui::DataSource(QLDM ? &QLDM->Indicia : nullptr, this);
    dsIndicia->setObjectName(QStringLiteral("dsIndicia"));
    // Typing on this page counts as a change once it has put the row into edit state.
    dsIndicia->OnDataChange = [this](ui::DataSource& source, db::Field*) {
        if (source.Editing())
            Changed();
    };
    dsIndicia->OnStateChange = [this](ui::DataSource& source) {
        if (source.Editing())
            Changed();
    };

    // Each edit is bound to a field of the indicia row and upper-cases what is typed.
    auto edit = [this](QWidget* parent, const char* name, const char* field) {
        auto* e = new ui::DBEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        e->SetDataSource(dsIndicia);
        e->SetDataField(QString::fromLatin1(field));
        e->SetCharCase(ui::CharCase::UpperCase);
        return e;
    };

    auto* barcode = new QGroupBox(QStringLiteral(" Intelligent &Mail® Barcode "), TabUSPS);
    barcode->setObjectName(QStringLiteral("gbIMB"));
    edIMBMID = edit(barcode, "edIMBMID", "IMBMID");
    edIMBMID->SetPicture(QString::fromLatin1(kMailerIdPicture));
    edIMBMID->setToolTip(QStringLiteral("The Mailer ID identifies Mail Owners and/or Mailing Agents|"));
    SetHelp(edIMBMID, 2760);
    edIMBSID = edit(barcode, "edIMBSID", "IMBSID");
    edIMBSID->SetPicture(QStringLiteral("###"));
    edIMBSID->setEnabled(false);
    SetHelp(edIMBSID, 2770);
    edIMBBID = edit(barcode, "edIMBBID", "IMBBID");
    edIMBBID->SetPicture(QStringLiteral("##"));
    edIMBBID->setEnabled(false);
    SetHelp(edIMBBID, 2780);
    auto* barcodeGrid = new QGridLayout(barcode);
    const std::array<std::pair<ui::DBEdit*, const char*>, 3> barcodeEdits = {
        {{edIMBMID, "Mailer ID:"}, {edIMBSID, "Service Type ID:"}, {edIMBBID, "Barcode ID:"}}};
    for (int i = 0; i < 3; ++i) {
        ui::DBEdit* e = barcodeEdits[i].first;
        auto* label = new QLabel(QString::fromLatin1(barcodeEdits[i].second), barcode);
        // The label's name is the edit's name with "ed" swapped for "lb", so edIMBMID gets
        // lbIMBMID.
        label->setObjectName(QStringLiteral("lb") + e->objectName().mid(2));
        barcodeGrid->addWidget(label, i, 0);
        barcodeGrid->addWidget(e, i, 1);
        e->setMaximumWidth(120);
        // A label is red while its edit's text does not fit the picture.
        auto follow = [label, e] {
            QPalette p = label->palette();
            p.setColor(QPalette::WindowText,
                       ui::PictureMask(e->Picture()).Accepts(e->text()) ? Qt::black : Qt::red);
            label->setPalette(p);
        };
        connect(e, &QLineEdit::textChanged, label, follow);
        // Run once now, so a stored value that does not fit shows red before any typing.
        follow();
    }
    lbRIBBS = new QLabel(QStringLiteral("<a href=\"ribbs\">USPS RIBBS Website</a>"), barcode);
    lbRIBBS->setObjectName(QStringLiteral("lbRIBBS"));
    lbRIBBS->setToolTip(QStringLiteral("Visit the Rapid Information Bulletin Board System (RIBBS) website|"));
    connect(lbRIBBS, &QLabel::linkActivated, this, ui::Guarded([this](const QString&) { lbRIBBSClick(); }));
    barcodeGrid->addWidget(lbRIBBS, 3, 0, 1, 2);
    barcodeGrid->setColumnStretch(1, 1);

    auto* indicia = new QGroupBox(QStringLiteral(" &First-Class Indicia "), TabUSPS);
    indicia->setObjectName(QStringLiteral("gbIndicia"));
    auto* indiciaGrid = new QGridLayout(indicia);
    for (int i = 0; i < 5; ++i) {
        // For i = 0 the edit is edIndiciaLine1, bound to field Line1, and so on up to Line5.
        const QByteArray name = "edIndiciaLine" + QByteArray::number(i + 1);
        const QByteArray field = "Line" + QByteArray::number(i + 1);
        edIndiciaLines[i] = edit(indicia, name.constData(), field.constData());
        indiciaGrid->addWidget(new QLabel(QStringLiteral("Line %1:").arg(i + 1), indicia), i, 0);
        indiciaGrid->addWidget(edIndiciaLines[i], i, 1);
    }
    cbPrintIndicia = new ui::DBCheckBox(QStringLiteral("&Print on Pressure Seal Forms"), indicia);
    cbPrintIndicia->setObjectName(QStringLiteral("cbPrintIndicia"));
    cbPrintIndicia->SetDataSource(dsIndicia);
    cbPrintIndicia->SetDataField(QStringLiteral("Active"));
    // The Active field holds the text True or False, which the box checks or clears.
    cbPrintIndicia->SetValues(QStringLiteral("True"), QStringLiteral("False"));
    cbPrintIndicia->setToolTip(QStringLiteral("If checked, the indicia will print on pressure seal forms|"));
    SetHelp(cbPrintIndicia, 2810);
    indiciaGrid->addWidget(cbPrintIndicia, 5, 0, 1, 2);
    indiciaGrid->setColumnStretch(1, 1);

    auto* layout = new QHBoxLayout(TabUSPS);
    auto* left = new QVBoxLayout;
    left->addWidget(barcode);
    left->addStretch();
    layout->addLayout(left, 1);
    layout->addWidget(indicia, 1, Qt::AlignTop);
    return TabUSPS;
}

// Every Main setting is copied into its control while loading_ is set, so Changed does nothing
// here.
void TqlPreferences::LoadControls()
{
    loading_ = true;
    const std::array<std::pair<QCheckBox*, bool>, 12> desktop = {{
        {chEnterIsTab, Main::EnterIsTab},
        {chAutoSelect, Main::AutoSelect},
        {chConfirmDeletes, Main::ConfirmDeletes},
        {chCapitalizeFirst, Main::CapitalizeFirst},
        {chRepeateCityStateZip, Main::RepeatCSZ},
        {chSuppressZeroes, Main::SuppressZero},
        {chAutomaticReturn, Main::AutoMaticReturn},
        {chImpliedDecimal, Main::ImpliedDecimal},
        {chAutomaticInsert, Main::AutoInsert},
        {chDuplicateTINAlert, Main::DupTINAlert},
        {chWantBackground, Main::Background},
        {chBackupReminder, Main::BackupReminder},
    }};
    for (const auto& [box, value] : desktop)
        box->setChecked(value);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The background image is offered only on a primary screen of 24-bit depth or more; with no
    // screen the box is disabled.
    chWantBackground->setEnabled(screen && screen->depth() >= 24);

    // The balloon settings first: each control below writes back what it shows.
    const int hintColor = Main::HintColor;
    const int shape = Main::HintShape;
    const int corner = Main::HintCorner;
    const int showDelay = Main::HintShowDelay;
    const int hideDelay = Main::HintHideDelay;
    HintColorCombo->SetColorNumber(hintColor);
    chHintsDisabled->SetChecked(!Main::HintsEnabled);
    chHintsDisabled->SetCaption(LedCaption(!Main::HintsEnabled));
    coHintShape->setCurrentIndex(shape == 1 ? 1 : 0);
    // The corner is clamped into the button range. Checking a button emits no idClicked, so
    // HintCorner is written back explicitly afterwards.
    if (QAbstractButton* b = cornerGroup_->button(std::clamp(corner, 0, 3)))
        b->setChecked(true);
    Main::HintCorner = corner;
    EnableHintGroup();
    // Setting a slider runs its handler, which stores the slider's value. Reading the values back
    // keeps Main within the ranges: a stored show delay of 0 becomes 1, and a hide delay of 93
    // becomes 90.
    trackbarShowTime->setValue(showDelay);
    trackbarHideTime->setValue(hideDelay);
    Main::HintShowDelay = trackbarShowTime->value();
    Main::HintHideDelay = trackbarHideTime->value();
    ShowDelays();

    const int foreground = Main::FocusFGColor;
    // Stored colours map to palette indices. ColorGridChange ignores these calls while loading_,
    // so Main keeps its numbers until the operator picks.
    ColorGrid->SetBackgroundIndex(TColorGrid::LastIndexOf(Main::FocusBGColor));
    ColorGrid->SetForegroundIndex(TColorGrid::LastIndexOf(foreground));
    chFocusDisabled->SetChecked(!Main::FocusActive);
    chFocusDisabled->SetCaption(LedCaption(!Main::FocusActive));
    ColorGrid->setEnabled(Main::FocusActive);
    edCurrentSetting->setEnabled(Main::FocusActive);
    ShowFocusSample();

    chAdjustClipping->setChecked(Main::AdjustClipping);
    chNewJobPerPage->setChecked(Main::NewJobPerPage);
    // Any ConfigLGD other than L or D loads as GDI.
    const int config = Main::ConfigLGD == QLatin1String("L") ? 0 : Main::ConfigLGD == QLatin1String("D") ? 1 : 2;
    SetConfigureFor(config);
    rbW21Wide->setChecked(Main::W2Width == 1);
    rbW22Wide->setChecked(Main::W2Width == 2);
    edColumnOffset->setValue(Main::W2Offset);
    edBatchSize->setValue(Main::BatchSize);
    edVReg->setValue(Main::VReg);
    chAutomaticRelease->setChecked(Main::AutoRelease);
    chAutomaticDownload->setChecked(Main::AutoDownload);

    // The offsets page starts on the form of the active entry window when its Tag is a valid form
    // type index, and otherwise on row 0.
    int row = 0;
    if (QWidget* active = Main::Window().ActiveEntryWindow()) {
        bool ok = false;
        const int tag = active->property("Tag").toInt(&ok);
        if (ok && tag >= 0 && tag < Main::kFormTypeCount)
            row = tag;
    }
    listSupportedForms->setCurrentRow(row);
    // The offset type follows the configuration (GDI shows GDI offsets, PCL and Dot Matrix show
    // PCL). PrinterTypeChanged is called directly because re-checking the checked button signals
    // nothing.
    SetPrinterType(config == 2);
    PrinterTypeChanged();
}

void TqlPreferences::SelectPage(int page)
{
    // A page index outside the tabs is ignored.
    if (page >= 0 && page < PageControl->count())
        PageControl->setCurrentIndex(page);
}

void TqlPreferences::Changed()
{
    // Changes made while loading are ignored, so Apply reflects only the operator's edits after
    // the first show.
    if (!loading_)
        bApply->setEnabled(true);
}

void TqlPreferences::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only the first show continues past here, since loading_ is cleared below. That show moves
    // the indicia table to its first row and sets the page's starting focus.
    if (!loading_)
        return;
    if (QLDM && QLDM->Indicia.Active())
        QLDM->Indicia.First();
    loading_ = false;
    raise();
    switch (PageControl->currentIndex()) {
    case PageDesktop: chEnterIsTab->setFocus(); break;
    case PageFocusColors:
        if (chFocusDisabled->Checked())
            chFocusDisabled->setFocus();
        else
            ColorGrid->setFocus();
        break;
    case PagePrinters: coReportPrinter->setFocus(); break;
    case PageOffsets: listSupportedForms->setFocus(); break;
    default: break;
    }
    // Run at this point because the configuration and new-job box now hold their loaded values.
    EnableBatchAndRegistration();
}

bool TqlPreferences::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        // The filter is installed on the whole application, so only keys in this window count. The
        // pointer move is queued so it runs after the key is handled, once Enter-as-Tab may have
        // moved the focus. Returning false lets the key through.
        QTimer::singleShot(0, this, [] { Vexa::MouseToEdit(QApplication::focusWidget()); });
        return false;
    }
    if (watched == edCurrentSetting && event->type() == QEvent::FocusIn) {
        // The sample only shows the colours; the grid is where they are chosen.
        ColorGrid->setFocus();
        return false;
    }
    if ((watched == edLaserRowOffset || watched == edLaserColumnOffset) && event->type() == QEvent::FocusOut) {
        // Only the focus moving within the window leaves the edit; another
        // window coming to the front (the error box among them) does not.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            OffsetExit(static_cast<TLblEdit*>(watched));
        return false;
    }
    const std::array<std::pair<QObject*, QLabel*>, 3> spinLabels = {
        {{edBatchSize, lbBatch_}, {edVReg, lbVReg_}, {edColumnOffset, lbColumnOffset_}}};
    // A spinner's label turns red while the spinner has the focus and black again when it loses
    // it; the event still passes on.
    for (const auto& [spin, label] : spinLabels)
        if (watched == spin && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
            static_cast<TEnhLabel*>(label)->SetFontColor(event->type() == QEvent::FocusIn ? Qt::red : Qt::black);
    return QDialog::eventFilter(watched, event);
}

// --- hints ------------------------------------------------------------------------------

void TqlPreferences::ApplyLiveHints()
{
    // Does nothing when the main window's requests or its balloon are absent; Main already holds
    // the new value either way.
    if (Main::Requests && Main::Requests->BalloonHint1())
        QLPref::ApplyHints(*Main::Requests->BalloonHint1());
}

void TqlPreferences::HintsDisabledClick()
{
    // HintsEnabled is updated before EnableHintGroup, which reads it for the corner buttons.
    Main::HintsEnabled = !chHintsDisabled->Checked();
    chHintsDisabled->SetCaption(LedCaption(chHintsDisabled->Checked()));
    ApplyLiveHints();
    EnableHintGroup();
    Changed();
}

void TqlPreferences::EnableHintGroup()
{
    // Every direct child of the group except the LED follows the box. The corner buttons and their
    // label are then set again from Main::HintsEnabled.
    const bool enabled = !chHintsDisabled->Checked();
    for (QWidget* w : gbHints->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != chHintsDisabled)
            w->setEnabled(enabled);
    for (QToolButton* b : cornerButtons)
        b->setEnabled(Main::HintsEnabled);
    lbPosition->setEnabled(Main::HintsEnabled);
}

void TqlPreferences::ShowDelays()
{
    // The %1 is the show delay in seconds. The tooltip states the hide delay, so hovering previews
    // both.
    lbTestHints->setText(QStringLiteral("TEST (rest your mouse here for %1 sec)").arg(Main::HintShowDelay));
    lbTestHints->setToolTip(QStringLiteral("Hints will appear like this...\n(this hint will disappear in ") +
                            QString::number(Main::HintHideDelay) + QStringLiteral(" seconds)|"));
}

void TqlPreferences::bHintFontClick()
{
    TTopMostFontDialog dialog;
    // The dialog starts from the live balloon's font when there is one, and otherwise from the
    // stored family name.
    dialog.Font = Main::Requests && Main::Requests->BalloonHint1() ? Main::Requests->BalloonHint1()->Font() : QFont(Main::HintFontName);
    if (!dialog.Execute(this))
        return;
    const QFont& f = dialog.Font;
    Main::HintFontName = f.family();
    // The balloon is readable between 6 and 24 points only.
    Main::HintFontSize = std::clamp(f.pointSize() > 0 ? f.pointSize() : 8, 6, 24);
    // The same bit set ApplyHints reads: for example, a bold italic font stores 4|8 = 12.
    Main::HintFontStyle = (f.strikeOut() ? 1 : 0) | (f.underline() ? 2 : 0) | (f.italic() ? 4 : 0) | (f.bold() ? 8 : 0);
    ApplyLiveHints();
    Changed();
}

// --- focus colours -------------------------------------------------------------------------

void TqlPreferences::ApplyLiveFocus()
{
    if (Main::Requests && Main::Requests->FocusColor1())
        QLPref::ApplyFocusColors(*Main::Requests->FocusColor1());
}

void TqlPreferences::ColorGridChange()
{
    // Setting the grid while loading is display only; nothing is written to Main.
    if (loading_)
        return;
    // Both colours are written together, even when only one changed, then applied live.
    Main::FocusBGColor = ColorGrid->BackgroundNumber();
    Main::FocusFGColor = ColorGrid->ForegroundNumber();
    ApplyLiveFocus();
    ShowFocusSample();
    Changed();
}

void TqlPreferences::ShowFocusSample()
{
    // The read-only sample paints its base and text in the grid's BG and FG colours.
    QPalette p = edCurrentSetting->palette();
    p.setColor(QPalette::Base, Drawing::FromColorNumber(ColorGrid->BackgroundNumber()));
    p.setColor(QPalette::Text, Drawing::FromColorNumber(ColorGrid->ForegroundNumber()));
    edCurrentSetting->setPalette(p);
}

void TqlPreferences::FocusDisabledClick()
{
    // The box is checked when focus colouring is off, so FocusActive is its inverse.
    const bool disabled = chFocusDisabled->Checked();
    Main::FocusActive = !disabled;
    chFocusDisabled->SetCaption(LedCaption(disabled));
    ColorGrid->setEnabled(!disabled);
    edCurrentSetting->setEnabled(!disabled);
    ApplyLiveFocus();
    Changed();
}

// --- printers -------------------------------------------------------------------------------

int TqlPreferences::ConfigureFor() const { return std::max(0, configureGroup_->checkedId()); }

void TqlPreferences::SetConfigureFor(int index)
{
    // An index with no button leaves the selection as it is.
    if (QAbstractButton* b = configureGroup_->button(index))
        b->setChecked(true);
}

void TqlPreferences::ConfigureForChanged()
{
    const int config = ConfigureFor();
    // PCL greys the W-2 column offset's background and Dot Matrix restores the dialog's Base
    // colour; GDI leaves the palette unchanged.
    const bool pcl = config == 0, dot = config == 1, gdi = config == 2;
    gbW2DotMatrix->setEnabled(dot);
    if (!gdi) {
        QPalette p = edColumnOffset->palette();
        p.setColor(QPalette::Base, pcl ? QColor(Qt::lightGray) : palette().color(QPalette::Base));
        edColumnOffset->setPalette(p);
    }
    chAutomaticRelease->setEnabled(pcl);
    chAutomaticDownload->setEnabled(pcl);
    chAdjustClipping->setEnabled(gdi);
    chNewJobPerPage->setEnabled(gdi);
    EnableBatchAndRegistration();
    // Shows this configuration's stored printers and switches the offsets page to match, then
    // enables Apply.
    ShowPrinters();
    SetPrinterType(gdi);
    Changed();
}

void TqlPreferences::EnableBatchAndRegistration()
{
    const bool gdi = ConfigureFor() == 2;
    // The batch size needs GDI and a new job per batch; vertical registration needs only GDI.
    const bool batch = gdi && chNewJobPerPage->isChecked();
    edBatchSize->setEnabled(batch);
    lbBatch_->setEnabled(batch);
    edVReg->setEnabled(gdi);
    lbVReg_->setEnabled(gdi);
}

void TqlPreferences::ShowPrinters()
{
    const int config = ConfigureFor();
    // fillingPrinters_ keeps StorePrinter from writing back while the combos are set here.
    // findText gives -1 for a printer that is not installed, which clears the selection.
    fillingPrinters_ = true;
    // A stored printer that is not installed shows no selection.
    coReportPrinter->setCurrentIndex(coReportPrinter->findText(Main::ReportPrinters[kReportPrinterIndex[config]]));
    coFormPrinter->setCurrentIndex(coFormPrinter->findText(Main::ReportPrinters[kFormPrinterIndex[config]]));
    fillingPrinters_ = false;
}

void TqlPreferences::StorePrinter(bool form)
{
    if (fillingPrinters_)
        return;
    TLblComboBox* combo = form ? coFormPrinter : coReportPrinter;
    // An empty selection stores nothing. For GDI (config 2), the form combo writes
    // ReportPrinters[3] and the report combo writes ReportPrinters[2].
    if (combo->currentIndex() < 0)
        return;
    const int config = ConfigureFor();
    Main::ReportPrinters[form ? kFormPrinterIndex[config] : kReportPrinterIndex[config]] = combo->currentText();
    Changed();
}

void TqlPreferences::bVEXAFormsClick()
{
    const QString address = QLPref::FormsPriceListAddress();
    // Opens nothing when the address is empty.
    if (!address.isEmpty())
        Main::Window().OpenURL(address);
}

namespace {

void DrawClippingRectangle(QPainter& canvas, const QRect& clip)
{
    // Coordinates are in the device units of the canvas. The frame is drawn one pixel inside the
    // clip, so its right and bottom edges stay printable.
    canvas.drawText(150, 600, QStringLiteral("Your printer cannot print outside of this clipping rectangle."));
    canvas.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(clip.adjusted(0, 0, -1, -1));
}

}  // namespace

void TqlPreferences::bPrintClipRectangleClick()
{
    QPrinter printer(QPrinter::HighResolution);
    // The optional hook can adjust the printer before the setup dialog shows it.
    if (QLPref::PreparePrinter)
        QLPref::PreparePrinter(printer);
    TTopMostPrinterSetupDialog setup;
    if (!setup.Execute(&printer, this))
        return;
    const QString title = QStringLiteral("Printing a Clipping Rectangle");
    QString caption = printer.printerName();
    if (spool::SelectedPrinterName() == QLatin1String(pdf::kPrinterName)) {
        // The PDF printer is ours, not a queue of the print system: its page is a file it writes.
        TPrintCanvas job;
        if (!job.BeginDoc(title))
            return;
        DrawClippingRectangle(*job.Canvas(), job.ClipRect());
        job.EndDoc();
        caption = QLatin1String(pdf::kPrinterName);
    } else {
        printer.setDocName(title);
        QPainter canvas;
        if (!canvas.begin(&printer))
            Vexa::RaiseError(QStringLiteral("The printer \"%1\" cannot be opened").arg(printer.printerName()));
        // On a print-system printer, the painter's viewport is the printable page area in device
        // pixels.
        DrawClippingRectangle(canvas, canvas.viewport());
        canvas.end();
    }
    Vexa::MessageBoxText(QStringLiteral("A clipping rectangle is now printing on the designated printer."), caption, 1,
                         0, 2);
}

// --- offsets ------------------------------------------------------------------------------------

bool TqlPreferences::ShowsGDIOffsets() const { return printerTypeGroup_->checkedId() == 1; }

void TqlPreferences::SetPrinterType(bool gdi)
{
    // Checking the button fires PrinterTypeChanged through idToggled, unless that button is
    // already checked.
    if (QAbstractButton* b = printerTypeGroup_->button(gdi ? 1 : 0))
        b->setChecked(true);
}

void TqlPreferences::PrinterTypeChanged()
{
    // The tab's caption names the offset type currently shown.
    PageControl->setTabText(PageOffsets, ShowsGDIOffsets() ? QStringLiteral("GDI Offsets") : QStringLiteral("PCL Offsets"));
    ShowOffsets();
}

void TqlPreferences::ShowOffsets()
{
    const int row = listSupportedForms->currentRow();
    // No form is selected yet, so the edits keep their text.
    if (row < 0)
        return;
    const auto& kinds = kOffsetKinds[ShowsGDIOffsets() ? 1 : 0];
    // For example, with GDI and row 3, the row edit shows PrintOffsets[GDIRowOffset][3].
    edLaserRowOffset->setText(rtl::FloatToStr(Main::PrintOffsets[kinds[0]][row]));
    edLaserColumnOffset->setText(rtl::FloatToStr(Main::PrintOffsets[kinds[1]][row]));
}

bool TqlPreferences::OffsetExit(TLblEdit* edit)
{
    const int row = listSupportedForms->currentRow();
    // An empty edit counts as 0 and shows "0".
    if (edit->text().trimmed().isEmpty())
        edit->setText(QStringLiteral("0"));
    bool ok = false;
    const double value = edit->text().trimmed().toDouble(&ok);
    if (!ok) {
        const QString text = edit->text();
        // undo restores the text as it was before this edit, and the focus stays in the edit. The
        // conversion error is raised inside ui::Guard, like the handlers' errors.
        edit->undo();
        edit->selectAll();
        edit->setFocus();
        ui::Guard([&] { throw rtl::EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text)); });
        return false;
    }
    // Without a current form the value is checked but stored nowhere.
    if (row >= 0) {
        const auto& kinds = kOffsetKinds[ShowsGDIOffsets() ? 1 : 0];
        Main::PrintOffsets[kinds[edit == edLaserRowOffset ? 0 : 1]][row] = value;
    }
    return true;
}

// --- US Postal Services ---------------------------------------------------------------------------

void TqlPreferences::lbRIBBSClick()
{
    const QString address = QLPref::RibbsAddress();
    if (!address.isEmpty())
        Main::Window().OpenURL(address);
}

// --- buttons ------------------------------------------------------------------------------------

void TqlPreferences::bApplyClick()
{
    // A disabled grid, meaning focus colouring is off, skips the check that FG and BG differ.
    if (ColorGrid->isEnabled() && ColorGrid->ForegroundIndex() == ColorGrid->BackgroundIndex()) {
        PageControl->setCurrentWidget(TabFocusColors);
        ColorGrid->setFocus();
        Vexa::RaiseError(StringTable::Load(1001));
    }
    // The hint background and the hint font colour are compared as RGB values, and only while
    // hints are on.
    if (!chHintsDisabled->Checked() &&
        Drawing::FromColorNumber(Main::HintColor).rgb() == Drawing::FromColorNumber(Main::HintFontColor).rgb()) {
        PageControl->setCurrentWidget(TabDesktop);
        HintColorCombo->setFocus();
        Vexa::RaiseError(StringTable::Load(1002));
    }
    // Set only after both checks, so bOKClick closes the window only once a check-free Apply has
    // run.
    applied_ = true;
    Main::W2Offset = edColumnOffset->value();
    Main::BatchSize = edBatchSize->value();
    Main::VReg = edVReg->value();
    bApply->setEnabled(false);
    Main::EnterIsTab = chEnterIsTab->isChecked();
    Main::AutoSelect = chAutoSelect->isChecked();
    Main::ConfirmDeletes = chConfirmDeletes->isChecked();
    Main::CapitalizeFirst = chCapitalizeFirst->isChecked();
    Main::RepeatCSZ = chRepeateCityStateZip->isChecked();
    Main::SuppressZero = chSuppressZeroes->isChecked();
    Main::AutoMaticReturn = chAutomaticReturn->isChecked();
    Main::ImpliedDecimal = chImpliedDecimal->isChecked();
    Main::AutoInsert = chAutomaticInsert->isChecked();
    Main::DupTINAlert = chDuplicateTINAlert->isChecked();
    Main::Background = chWantBackground->isChecked();
    Main::BackupReminder = chBackupReminder->isChecked();
    Main::HintsEnabled = !chHintsDisabled->Checked();
    Main::AdjustClipping = chAdjustClipping->isChecked();
    Main::NewJobPerPage = chNewJobPerPage->isChecked();
    Main::ConfigLGD = QString::fromLatin1(kConfigLetters[ConfigureFor()]);
    Main::W2Width = rbW22Wide->isChecked() ? 2 : 1;
    Main::AutoRelease = chAutomaticRelease->isChecked();
    Main::AutoDownload = chAutomaticDownload->isChecked();
    // Settings already written live by the hint, focus, printer and offset controls are saved here
    // along with the rest.
    Main::SaveSettings(QStringLiteral("*"));
    // An indicia row being edited is posted, then reloaded from the table.
    if (QLDM && dsIndicia->Editing()) {
        QLDM->Indicia.Post();
        QLDM->LoadIndicia();
    }
    bOK->setFocus();
}

void TqlPreferences::bOKClick()
{
    // Apply runs only when there are unapplied changes; ui::Guard reports a failed check and the
    // window stays open.
    if (bApply->isEnabled())
        ui::Guard([this] { bApplyClick(); });
    else
        applied_ = true;
    if (applied_)
        accept();
}

void TqlPreferences::bCancelClick() { reject(); }

void TqlPreferences::done(int result)
{
    // Whatever closes the window drops an indicia edit that Apply did not post.
    if (QLDM && dsIndicia->Editing())
        QLDM->Indicia.Cancel();
    QDialog::done(result);
}

// Shows the help topic of the current tab.
void TqlPreferences::bHelpClick() { ShowHelp(kPageHelp[std::clamp(PageControl->currentIndex(), 0, 4)]); }

void TqlPreferences::ShowHelp(int context)
{
    ui::Prompt p;
    p.kind = ui::PromptKind::Information;
    // Shows an information prompt naming the topic number, with the application's name as caption.
    p.text = QStringLiteral("Help topic %1 is not available on this system.").arg(context);
    p.caption = QApplication::applicationName();
    p.buttons = {ui::Ok};
    p.icon = ui::Icon::Information;
    ui::ShowPrompt(p);
}
