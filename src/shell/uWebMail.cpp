/*
 * Builds the web-mail dialog that sends the operator to an order or support page: four form pages
 * in a tab widget, each with its own required edits, and a choice between the primary and an
 * alternate server. A caller picks one page through a Show...Page method, which hides every other
 * tab, may set the e-file service and transmittal paths, and then shows the dialog. showEvent
 * fills the chosen page from the saved defaults in values_. bSubmitClick checks the edits, builds
 * the address with ServiceOrders::OrderPageUrl, passes it to Main::Requests, saves values_ as the
 * new defaults and accepts.
 */
#include "shell/uWebMail.h"

#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "controls/PathLabel.h"
#include "platform/ui/Guard.h"
#include "foundation/MainServices.h"
#include "shell/MainRequests.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A dynamic property that holds each edit's plain field name, which Required quotes in its error.
const char* const kHintProperty = "FieldHint";

}  // namespace

// A tool window kept on top, with only a title bar, a system menu and a close button.
TfmWebMail::TfmWebMail(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("fmWebMail"));
    setWindowTitle(QStringLiteral("Web Mail Interface"));

    RzPageControl1 = new QTabWidget(this);
    RzPageControl1->setObjectName(QStringLiteral("RzPageControl1"));

    tabSupport = MakePage("tabSupport");
    // The last two arguments are the length limit and whether to force uppercase; email edits keep
    // the operator's case.
    edTSName = AddEdit(tabSupport, "edTSName", QStringLiteral("Your &Name *"), QStringLiteral("Your Name"), 50, true);
    edTSEmail = AddEdit(tabSupport, "edTSEmail", QStringLiteral("&Email *"), QStringLiteral("Email"), 50, false);
    edTSTelephone =
        AddEdit(tabSupport, "edTSTelephone", QStringLiteral("&Telephone *"), QStringLiteral("Telephone"), 50, true);

    tabEFile = MakePage("tabEFile");
    // Starts empty; SetIRSService, SetSSAW2Service or SetSSAW2CService puts the service name in
    // it.
    rspEFILEType = AddPane(tabEFile, "rspEFILEType", QString());
    rspEFILEType->setToolTip(QStringLiteral("Outsourcing Service|"));
    edEFOrderNo =
        AddEdit(tabEFile, "edEFOrderNo", QStringLiteral("&Order No. *"), QStringLiteral("Order Number"), 10, true);
    edEFEmail = AddEdit(tabEFile, "edEFEmail", QStringLiteral("&Email *"), QStringLiteral("Email"), 50, false);
    lbEFTransmittalFile = AddTransmittal(tabEFile, "lbEFTransmittalFile");

    tabBulkTIN = MakePage("tabBulkTIN");
    rspBTINType = AddPane(tabBulkTIN, "rspBTINType", QStringLiteral("IRS e-Services"));
    edBTOrderNo =
        AddEdit(tabBulkTIN, "edBTOrderNo", QStringLiteral("&Order No. *"), QStringLiteral("Order Number"), 10, true);
    edBTEmail = AddEdit(tabBulkTIN, "edBTEmail", QStringLiteral("&Email *"), QStringLiteral("Email"), 50, false);
    lbBTTransmittalFile = AddTransmittal(tabBulkTIN, "lbBTTransmittalFile");

    tabPMail = MakePage("tabPMail");
    edPMOrderNo =
        AddEdit(tabPMail, "edPMOrderNo", QStringLiteral("&Order No. *"), QStringLiteral("Order Number"), 10, true);
    edPMEmail = AddEdit(tabPMail, "edPMEmail", QStringLiteral("&Email *"), QStringLiteral("Email"), 50, false);
    edPMFax = AddEdit(tabPMail, "edPMFax", QStringLiteral("&Fax No. *"), QStringLiteral("Fax Number"), 50, true);
    lbPMTransmittalFile = AddTransmittal(tabPMail, "lbPMTransmittalFile");

    RzPageControl1->addTab(tabSupport, QStringLiteral("Technical Support Request"));
    RzPageControl1->addTab(tabEFile, QStringLiteral("EFILE Service"));
    RzPageControl1->addTab(tabBulkTIN, QStringLiteral("Bulk TIN Matching Service"));
    RzPageControl1->addTab(tabPMail, QStringLiteral("Print and Mail Service"));

    // The caption names the primary host; ServerHost() and the order address follow whichever
    // button is checked when they are used.
    rbPrimary = new QRadioButton(QStringLiteral("Use ") + ServiceOrders::ServerHost(false), this);
    rbPrimary->setObjectName(QStringLiteral("rbPrimary"));
    rbPrimary->setChecked(true);
    rbAlternate = new QRadioButton(QStringLiteral("Use &Alternate SSL Server"), this);
    rbAlternate->setObjectName(QStringLiteral("rbAlternate"));

    bSubmit = new QPushButton(QStringLiteral("&Submit"), this);
    bSubmit->setObjectName(QStringLiteral("bSubmit"));
    bSubmit->setDefault(true);
    bCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    bCancel->setAutoDefault(false);

    auto* servers = new QVBoxLayout;
    servers->addWidget(rbPrimary);
    servers->addWidget(rbAlternate);
    auto* buttons = new QHBoxLayout;
    buttons->addLayout(servers);
    buttons->addStretch();
    buttons->addWidget(bSubmit);
    buttons->addWidget(bCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RzPageControl1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(bSubmit, &QPushButton::clicked, this, ui::Guarded([this](bool) { bSubmitClick(); }));
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Enter moves on like Tab when the operator wants it; the pointer follows
    // the edit that takes the focus.
    Vexa::InstallEnterAndAutoTab(this, [] { return Main::EnterIsTab; }, [] { return false; });
    // focusChanged is application-wide, so isAncestorOf limits the pointer move to edits inside
    // this dialog.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (qobject_cast<QLineEdit*>(now) && isAncestorOf(now))
            Vexa::MouseToEdit(now);
    });

    // Every tab starts hidden; a ShowPage call later shows exactly one.
    for (int i = 0; i < RzPageControl1->count(); ++i)
        RzPageControl1->setTabVisible(i, false);
    // Set unconditionally, so the global names the newest dialog; the destructor clears it only if
    // it still names this one.
    fmWebMail = this;
}

TfmWebMail::~TfmWebMail()
{
    if (fmWebMail == this)
        fmWebMail = nullptr;
}

// The page has no parent yet; addTab in the constructor gives it to the tab widget. AddEdit,
// AddPane and AddTransmittal cast page->layout() to this QFormLayout, so they need pages made
// here.
QWidget* TfmWebMail::MakePage(const char* name)
{
    auto* page = new QWidget;
    page->setObjectName(QLatin1String(name));
    auto* form = new QFormLayout(page);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return page;
}

// The label's name swaps the edit's two-letter prefix for "lb": "edTSName" gives "lbTSName". The
// buddy link lets the caption's & key move the focus to the edit.
QLineEdit* TfmWebMail::AddEdit(QWidget* page, const char* name, const QString& caption, const QString& hint,
                               int length, bool upper)
{
    auto* edit = new QLineEdit(page);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(length);
    edit->setMinimumWidth(280);
    edit->setProperty(kHintProperty, hint);
    auto* label = new QLabel(caption, page);
    label->setObjectName(QStringLiteral("lb") + QLatin1String(name).mid(2));
    label->setToolTip(hint);
    label->setBuddy(edit);
    // Setting the uppercased text fires textChanged again, but that second pass finds nothing to
    // change and stops. The cursor is put back: typing "ab" with the cursor at 2 leaves "AB" with
    // the cursor still at 2.
    if (upper)
        connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
            const QString cased = text.toUpper();
            if (cased != text) {
                const int pos = edit->cursorPosition();
                edit->setText(cased);
                edit->setCursorPosition(pos);
            }
        });
    static_cast<QFormLayout*>(page->layout())->addRow(label, edit);
    return edit;
}

QLabel* TfmWebMail::AddPane(QWidget* page, const char* name, const QString& text)
{
    auto* pane = new QLabel(text, page);
    pane->setObjectName(QLatin1String(name));
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pane->setAlignment(Qt::AlignCenter);
    static_cast<QFormLayout*>(page->layout())->addRow(pane);
    return pane;
}

TPathLabel* TfmWebMail::AddTransmittal(QWidget* page, const char* name)
{
    auto* path = new TPathLabel(page);
    path->setObjectName(QLatin1String(name));
    path->setMinimumWidth(280);
    auto* label = new QLabel(QStringLiteral("Transmittal *"), page);
    static_cast<QFormLayout*>(page->layout())->addRow(label, path);
    return path;
}

// The page number serves both as the pages_ index and as the tab index, so Page values follow the
// addTab order. Each call hides every tab except this one and makes it current. The page's flag in
// pages_ keeps its value until a later call for that page changes it.
void TfmWebMail::ShowPage(Page page, bool on)
{
    pages_[page] = on;
    for (int i = 0; i < RzPageControl1->count(); ++i)
        RzPageControl1->setTabVisible(i, i == page);
    RzPageControl1->setCurrentIndex(page);
}

void TfmWebMail::ShowSupportPage(bool on) { ShowPage(PageSupport, on); }
void TfmWebMail::ShowEfilePage(bool on) { ShowPage(PageEfile, on); }
void TfmWebMail::ShowBulkTINPage(bool on) { ShowPage(PageBulkTin, on); }
void TfmWebMail::ShowPrintMailPage(bool on) { ShowPage(PagePrintMail, on); }

// Each setter keeps its own flag and changes the e-file caption only when turned on; turning it
// off leaves the caption as it was last set.
void TfmWebMail::SetIRSService(bool on)
{
    irs_ = on;
    if (on)
        rspEFILEType->setText(QStringLiteral("IRS FIRE SYSTEM"));
}

void TfmWebMail::SetSSAW2Service(bool on)
{
    ssaW2_ = on;
    if (on)
        rspEFILEType->setText(QStringLiteral("SSA BSO (W-2)"));
}

void TfmWebMail::SetSSAW2CService(bool on)
{
    ssaW2c_ = on;
    if (on)
        rspEFILEType->setText(QStringLiteral("SSA BSO (W-2C)"));
}

namespace {

// The tooltip holds the path twice, joined by '|'.
void ShowTransmittal(TPathLabel* label, const QString& path)
{
    label->setText(path);
    label->setToolTip(path + QLatin1Char('|') + path);
}

}  // namespace

void TfmWebMail::SetEfileTransmittal(const QString& path) { ShowTransmittal(lbEFTransmittalFile, path); }
void TfmWebMail::SetBulkTINTransmittal(const QString& path) { ShowTransmittal(lbBTTransmittalFile, path); }
void TfmWebMail::SetPrintMailTransmittal(const QString& path) { ShowTransmittal(lbPMTransmittalFile, path); }

QString TfmWebMail::ServerHost() const { return ServiceOrders::ServerHost(rbAlternate->isChecked()); }

void TfmWebMail::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Defaults are read on every showing and replace values_, so edits from an earlier showing
    // that were not submitted do not survive. Only the first page flagged in pages_ is filled and
    // focused, checked in the order support, e-file, bulk TIN, print and mail.
    values_ = ServiceOrders::ReadDefaults();
    if (pages_[PageSupport]) {
        edTSName->setText(values_.name);
        edTSEmail->setText(values_.email);
        edTSTelephone->setText(values_.phone);
        edTSName->setFocus();
    } else if (pages_[PageEfile]) {
        edEFOrderNo->setText(values_.efileOrder);
        edEFEmail->setText(values_.email);
        edEFOrderNo->setFocus();
    } else if (pages_[PageBulkTin]) {
        edBTOrderNo->setText(values_.bulkTinOrder);
        edBTEmail->setText(values_.email);
        edBTOrderNo->setFocus();
    } else if (pages_[PagePrintMail]) {
        edPMOrderNo->setText(values_.printMailOrder);
        edPMEmail->setText(values_.email);
        edPMFax->setText(values_.fax);
        edPMOrderNo->setFocus();
    }
}

// The focus moves to the edit before the check, so a failing field is the one left focused.
// Example: "  " trims to empty and raises the required-field error with the hint "Your Name";
// otherwise the trimmed text is returned.
QString TfmWebMail::Required(QLineEdit* edit)
{
    edit->setFocus();
    const QString text = edit->text().trimmed();
    if (text.isEmpty())
        Vexa::RaiseFmtError(QStringLiteral("\"%s\" is a required field"), {edit->property(kHintProperty).toString()});
    return text;
}

// Required runs first, so an empty email gets the required-field error before any format check.
QString TfmWebMail::RequiredEmail(QLineEdit* edit)
{
    const QString text = Required(edit);
    if (!Vexa::IsValidEmail(text))
        Vexa::RaiseFmtError(QStringLiteral("\"%s\" in not a valid email address"), {text});
    return text;
}

// SSA W-2 takes precedence over W-2C, and with neither set the code is "I" whether or not the IRS
// flag is on.
QString TfmWebMail::EfileCode() const
{
    if (ssaW2_)
        return QStringLiteral("W2");
    if (ssaW2c_)
        return QStringLiteral("W2C");
    return QStringLiteral("I");
}

// Fields are checked in the order written below, and values_ takes each field once it passes. With
// no page flagged, nothing is sent, saved or closed.
void TfmWebMail::bSubmitClick()
{
    using ServiceOrders::OrderPage;
    const QString year = QString::fromLatin1(Main::kYearTag);
    OrderPage page = OrderPage::Support;
    QStringList values;
    QString subject;
    TPathLabel* transmittal = nullptr;
    if (pages_[PageSupport]) {
        values_.name = Required(edTSName);
        values_.email = RequiredEmail(edTSEmail);
        values_.phone = Required(edTSTelephone);
        values = {values_.name, values_.email, values_.phone, ServiceOrders::SupportSubject()};
    } else if (pages_[PageEfile]) {
        page = OrderPage::Efile;
        values_.efileOrder = Required(edEFOrderNo);
        values_.email = RequiredEmail(edEFEmail);
        values = {values_.efileOrder, values_.email};
        transmittal = lbEFTransmittalFile;
        // The subject carries the code from EfileCode together with the year tag; an SSA W-2 order
        // passes "W2".
        subject = MainServices::ServiceSubject(EfileCode(), year);
    } else if (pages_[PageBulkTin]) {
        page = OrderPage::BulkTin;
        values_.bulkTinOrder = Required(edBTOrderNo);
        values_.email = RequiredEmail(edBTEmail);
        values = {values_.bulkTinOrder, values_.email};
        transmittal = lbBTTransmittalFile;
        subject = MainServices::ServiceSubject(QStringLiteral("T"), year);
    } else if (pages_[PagePrintMail]) {
        page = OrderPage::PrintMail;
        values_.printMailOrder = Required(edPMOrderNo);
        values_.fax = Required(edPMFax);
        values_.email = RequiredEmail(edPMEmail);
        values = {values_.printMailOrder, values_.email, values_.fax};
        transmittal = lbPMTransmittalFile;
        subject = MainServices::ServiceSubject(QStringLiteral("P"), year);
    } else {
        return;
    }
    if (transmittal) {
        // The operator pastes it into the order page's upload field.
        const QString path = transmittal->text();
        // The clipboard gets the path as shown, while the address gets it with backslashes turned
        // to slashes, followed by the subject.
        QGuiApplication::clipboard()->setText(path);
        values << Vexa::BackslashToSlash(path) << subject;
    }
    const QString address =
        ServiceOrders::OrderPageUrl(page, rbAlternate->isChecked(), values).toString(QUrl::FullyEncoded);
    // Without Main::Requests no page opens, yet the defaults are still saved and the dialog is
    // accepted.
    if (Main::Requests)
        Main::Requests->RequestURL(address);
    SaveDefaults();
}

// values_ mixes the submitted fields with the defaults read at show time, so the stored values of
// other pages are written back unchanged. accept closes the dialog with Accepted after the write.
void TfmWebMail::SaveDefaults()
{
    ServiceOrders::WriteDefaults(values_);
    accept();
}
