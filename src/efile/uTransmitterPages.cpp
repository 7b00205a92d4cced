// The transmitter window's controls, page by page.
#include "efile/uTransmitter.h"

#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "controls/LinkLabel.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The telephone picture is shared by the contact and submitter telephone edits, and the ZIP
// picture by all three ZIP edits. Changing either one changes every edit that uses it.
const QString kTelephonePicture = QStringLiteral("{*10#[#[#[#[#[#]]]]],*7#}");
const QString kZipPicture = QStringLiteral("*5#[*4#]");

// Estimates the pixel width of n wide characters from the advance of 'W', scaled by three quarters
// and padded by 12. The arithmetic is integer: with a 10-pixel 'W' and n = 9, 10*9*3 = 270, /4 =
// 67, +12 = 79 pixels.
int CharWidth(const QWidget* w, int n) { return w->fontMetrics().horizontalAdvance(QLatin1Char('W')) * n * 3 / 4 + 12; }

// The groups of name and address edits have no labels of their own: each
// edit says what it holds while it is empty.
void Describe(std::initializer_list<std::pair<QLineEdit*, const char*>> edits)
{
    for (const auto& [edit, text] : edits)
        edit->setPlaceholderText(QLatin1String(text));
}

// Makes the bound controls of one page; each label gets its field as buddy.
class Page {
public:
    // Holds the data source without owning it. Each build method makes its own Page, and every
    // page shown binds to dsTransmitter_.
    explicit Page(ui::DataSource* source) : source_(source) {}

    // Names the edit "ed" plus the field, binds it to the page's data source and field, and
    // applies the picture only when one is given. Width is fixed from the character count, but the
    // maximum length is not set here; callers that need one set it themselves.
    ui::DBEdit* Edit(QWidget* parent, const QString& field, int chars, ui::CharCase charCase = ui::CharCase::Normal,
                     const QString& picture = {})
    {
        auto* e = new ui::DBEdit(parent);
        e->setObjectName(QStringLiteral("ed") + field);
        e->SetDataSource(source_);
        e->SetDataField(field);
        e->SetCharCase(charCase);
        if (!picture.isEmpty())
            e->SetPicture(picture);
        e->setFixedWidth(CharWidth(e, chars));
        return e;
    }

    // Names the label after the field by swapping its two-letter prefix for "lb", so "edTIN" gives
    // "lbTIN". When the field is a Line container, the buddy lands on the container, so those
    // callers re-point it at the edit inside.
    static QLabel* Row(QFormLayout* form, const QString& label, QWidget* field)
    {
        auto* l = new QLabel(label, form->parentWidget());
        l->setObjectName(QStringLiteral("lb") + field->objectName().mid(2));
        l->setBuddy(field);
        form->addRow(l, field);
        return l;
    }

private:
    ui::DataSource* source_;
};

// Right-aligned labels and fields kept at their size hint stop the fixed-width edits from being
// stretched to the form's width.
QFormLayout* FormLayoutOf(QWidget* box)
{
    auto* form = new QFormLayout(box);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    return form;
}

QGroupBox* Group(QWidget* parent, const char* name, const QString& title)
{
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(QLatin1String(name));
    return g;
}

// Lays the widgets in one row with zero margins, so a row nested in a form or grid lines up with
// its neighbours. The trailing stretch keeps them packed to the left.
QWidget* Line(QWidget* parent, std::initializer_list<QWidget*> widgets)
{
    auto* w = new QWidget(parent);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget* x : widgets)
        h->addWidget(x);
    h->addStretch();
    return w;
}

// Auto-raise keeps the button flat until hovered, and the pointing-hand cursor marks it as
// clickable.
QToolButton* WebButton(QWidget* parent, const char* name, const QString& caption, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setToolTip(hint);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoRaise(true);
    return b;
}

// A control that shows only while a field has the focus keeps its place when
// hidden, so the fields around it never move under the operator's mouse.
void HideInItsPlace(QWidget* w)
{
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
    w->setVisible(false);
}

// Caps the width at 20 characters while keeping the full maximum length. A 35-character user id
// gets the width of 20, and an 8-character password the width of 8.
QLineEdit* SignInEdit(QWidget* parent, const char* name, int maxLength, bool password, const QString& hint)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    if (password)
        e->setEchoMode(QLineEdit::Password);
    e->setToolTip(hint);
    e->setFixedWidth(CharWidth(e, std::min(maxLength, 20)));
    return e;
}

}  // namespace

// Builds the first tab. BuildSubmitterPage copies a tooltip from an edit made here, so this must
// run first.
void TfmTransmitterInformation::BuildTransmitterPage()
{
    // Every edit and check box on this page is bound to dsTransmitter_.
    Page p(dsTransmitter_);
    tsTransmitter = new QWidget(PageControl1);
    tsTransmitter->setObjectName(QStringLiteral("tsTransmitter"));
    PageControl1->addTab(tsTransmitter, QStringLiteral("Transmitter (IRS)"));
    auto* page = new QVBoxLayout(tsTransmitter);

    auto* top = new QWidget(tsTransmitter);
    auto* topForm = FormLayoutOf(top);
    // The TIN picture admits nine characters, matching the nine-character width.
    edTIN = p.Edit(top, QStringLiteral("TIN"), 9, ui::CharCase::Normal, QStringLiteral("*9#"));
    edTCC = p.Edit(top, QStringLiteral("TCC"), 5, ui::CharCase::UpperCase);
    chForeignEntity = new ui::DBCheckBox(QStringLiteral("&Foreign"), top);
    chForeignEntity->setObjectName(QStringLiteral("chForeignEntity"));
    chForeignEntity->SetDataSource(dsTransmitter_);
    chForeignEntity->SetDataField(QStringLiteral("ForeignEntity"));
    bPrint4419 = new QToolButton(top);
    bPrint4419->setObjectName(QStringLiteral("bPrint4419"));
    // Uses the theme's print icon when the theme has one, and otherwise falls back to the style's
    // file icon, so the button never goes without an icon.
    bPrint4419->setIcon(QIcon::fromTheme(QStringLiteral("document-print"), style()->standardIcon(QStyle::SP_FileIcon)));
    bPrint4419->setText(QStringLiteral("4419"));
    bPrint4419->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bPrint4419->setToolTip(QStringLiteral("Need a TCC?~Click here to Print Form 4419|"));
    lbTCCHint = new QLabel(QStringLiteral("Do you need a TCC?\nClick on the printer to\napply for one today!"), top);
    lbTCCHint->setObjectName(QStringLiteral("lbTCCHint"));
    HideInItsPlace(lbTCCHint);
    // The row holds the TIN edit and the Foreign check box side by side. Re-pointing the buddy
    // makes the T&IN mnemonic focus the edit instead of the row container.
    Page::Row(topForm, QStringLiteral("T&IN:"), Line(top, {edTIN, chForeignEntity}))->setBuddy(edTIN);
    Page::Row(topForm, QStringLiteral("&TCC:"), Line(top, {edTCC, bPrint4419, lbTCCHint}))->setBuddy(edTCC);
    imIRS = WebButton(top, "imIRS", QStringLiteral("IRS"), QStringLiteral("Internal Revenue Service|"));
    imIRSEfile = WebButton(top, "imIRSEfile", QStringLiteral("IRS e-file"),
                           QStringLiteral("Filing Information Returns Electronically|"));
    // The form sits at the left and the two web buttons at the right, top-aligned so they stay
    // level with the TIN row however tall the form grows.
    auto* topRow = new QHBoxLayout;
    topRow->addWidget(top);
    topRow->addStretch();
    topRow->addWidget(imIRS, 0, Qt::AlignTop);
    topRow->addWidget(imIRSEfile, 0, Qt::AlignTop);
    page->addLayout(topRow);

    // The group's own title carries the mnemonic, since its edits have no labels.
    gbTransmitter = Group(tsTransmitter, "gbTransmitter", QStringLiteral(" &Name, street address, city, state, and ZIP code "));
    auto* name = new QGridLayout(gbTransmitter);
    edName1 = p.Edit(gbTransmitter, QStringLiteral("Name1"), 35);
    edName2 = p.Edit(gbTransmitter, QStringLiteral("Name2"), 35);
    edAddress = p.Edit(gbTransmitter, QStringLiteral("Address"), 35);
    edCity = p.Edit(gbTransmitter, QStringLiteral("City"), 22);
    edState = p.Edit(gbTransmitter, QStringLiteral("State"), 2, ui::CharCase::UpperCase);
    edZip = p.Edit(gbTransmitter, QStringLiteral("Zip"), 9, ui::CharCase::Normal, kZipPicture);
    edZip->setToolTip(QStringLiteral("9 digit optional"));
    Describe({{edName1, "Name"}, {edName2, "Name (continued)"}, {edAddress, "Street address"}, {edCity, "City"},
              {edState, "ST"}, {edZip, "ZIP code"}});
    // Focus given to the group, such as through its title mnemonic, passes to the first name edit.
    gbTransmitter->setFocusProxy(edName1);
    name->addWidget(edName1, 0, 0);
    name->addWidget(edName2, 1, 0);
    name->addWidget(edAddress, 2, 0);
    // City, state and ZIP share the grid's fourth row, so the single column holds four rows.
    name->addWidget(Line(gbTransmitter, {edCity, edState, edZip}), 3, 0);
    page->addWidget(gbTransmitter);

    gbCompany = Group(tsTransmitter, "gbCompany",
                      QStringLiteral(" &Company associated with problem media or electronic files "));
    auto* company = new QGridLayout(gbCompany);
    edCompanyName1 = p.Edit(gbCompany, QStringLiteral("CompanyName1"), 35);
    edCompanyName2 = p.Edit(gbCompany, QStringLiteral("CompanyName2"), 35);
    edCompanyAddress = p.Edit(gbCompany, QStringLiteral("CompanyAddress"), 35);
    edCompanyCity = p.Edit(gbCompany, QStringLiteral("CompanyCity"), 22);
    edCompanyState = p.Edit(gbCompany, QStringLiteral("CompanyState"), 2, ui::CharCase::UpperCase);
    edCompanyZip = p.Edit(gbCompany, QStringLiteral("CompanyZip"), 9, ui::CharCase::Normal, kZipPicture);
    edCompanyZip->setToolTip(QStringLiteral("9 digit optional"));
    Describe({{edCompanyName1, "Name"}, {edCompanyName2, "Name (continued)"}, {edCompanyAddress, "Street address"},
              {edCompanyCity, "City"}, {edCompanyState, "ST"}, {edCompanyZip, "ZIP code"}});
    // The copy button starts hidden but keeps its space in column 1 of the first row, so the
    // company name edit beside it never shifts when it appears.
    bCopyNameAddress = new QPushButton(QStringLiteral("Co&py name and address above"), gbCompany);
    bCopyNameAddress->setObjectName(QStringLiteral("bCopyNameAddress"));
    bCopyNameAddress->setToolTip(QStringLiteral("Click here if the company associated~with problem media is the transmitter|"));
    HideInItsPlace(bCopyNameAddress);
    company->addWidget(edCompanyName1, 0, 0);
    company->addWidget(bCopyNameAddress, 0, 1, Qt::AlignRight);
    company->addWidget(edCompanyName2, 1, 0);
    company->addWidget(edCompanyAddress, 2, 0);
    company->addWidget(Line(gbCompany, {edCompanyCity, edCompanyState, edCompanyZip}), 3, 0);
    page->addWidget(gbCompany);

    gbContact = Group(tsTransmitter, "gbContact",
                      QStringLiteral(" C&ontact name, 10-digit telephone with extension, and e-mail "));
    edContactName = p.Edit(gbContact, QStringLiteral("ContactName"), 20);
    // Fifteen characters of width leave room for a ten-digit number plus an extension, as the
    // tooltip's example shows.
    edContactTelephone = p.Edit(gbContact, QStringLiteral("ContactTelephone"), 15, ui::CharCase::Normal, kTelephonePicture);
    edContactTelephone->setToolTip(
        QStringLiteral("Contact's telephone with optional extension~(unformatted, e.g. 8005551212123)|"));
    edContactEmail = p.Edit(gbContact, QStringLiteral("ContactEmail"), 35);
    Describe({{edContactName, "Contact name"}, {edContactTelephone, "Telephone"}, {edContactEmail, "E-mail"}});
    auto* contact = new QVBoxLayout(gbContact);
    contact->addWidget(Line(gbContact, {edContactName, edContactTelephone}));
    contact->addWidget(edContactEmail);
    page->addWidget(gbContact);
    page->addStretch();
}

// Builds the second tab on the same data source as the first. It relies on edContactTelephone
// already existing.
void TfmTransmitterInformation::BuildSubmitterPage()
{
    Page p(dsTransmitter_);
    tsSubmitter = new QWidget(PageControl1);
    tsSubmitter->setObjectName(QStringLiteral("tsSubmitter"));
    PageControl1->addTab(tsSubmitter, QStringLiteral("Submitter (SSA)"));
    auto* page = new QVBoxLayout(tsSubmitter);

    auto* top = new QWidget(tsSubmitter);
    auto* topForm = FormLayoutOf(top);
    edEIN = p.Edit(top, QStringLiteral("EIN"), 9, ui::CharCase::Normal, QStringLiteral("*9#"));
    // Upper case matches the user id shown read-only on the browser page, which is bound to the
    // same PIN field.
    edPIN = p.Edit(top, QStringLiteral("PIN"), 8, ui::CharCase::UpperCase);
    edPIN->setToolTip(QStringLiteral("Your SSA Business Services Online user Id"));
    bApplyUserId = new QPushButton(QStringLiteral("Apply"), top);
    bApplyUserId->setObjectName(QStringLiteral("bApplyUserId"));
    bApplyUserId->setToolTip(QStringLiteral("Need a User Id?~Click here to register online|"));
    Page::Row(topForm, QStringLiteral("E&IN:"), edEIN);
    // The label is kept so its tooltip can match the edit's. Its buddy is re-pointed from the row
    // container to the edit.
    lbPIN = Page::Row(topForm, QStringLiteral("&User Id:"), Line(top, {edPIN, bApplyUserId}));
    lbPIN->setBuddy(edPIN);
    lbPIN->setToolTip(edPIN->toolTip());
    imSSA = WebButton(top, "imSSA", QStringLiteral("SSA"), QStringLiteral("Social Security Administration|"));
    lbFilingInstructions = new TLinkLabel(QStringLiteral("Filing Instructions"), top);
    lbFilingInstructions->setObjectName(QStringLiteral("lbFilingInstructions"));
    static_cast<TLinkLabel*>(lbFilingInstructions)->SetHoverUnderline(true);
    lbFilingInstructions->setToolTip(imSSA->toolTip());
    // Clicking the link label clicks the SSA button, so both reach whatever handles that button.
    connect(static_cast<TLinkLabel*>(lbFilingInstructions), &TLinkLabel::clicked, imSSA, &QToolButton::click);
    auto* topRow = new QHBoxLayout;
    topRow->addWidget(top);
    topRow->addStretch();
    auto* links = new QVBoxLayout;
    links->addWidget(imSSA, 0, Qt::AlignRight);
    links->addWidget(lbFilingInstructions, 0, Qt::AlignRight);
    topRow->addLayout(links);
    page->addLayout(topRow);

    gbSubmitter = Group(tsSubmitter, "gbSubmitter",
                        QStringLiteral(" Submitter's &name, street address, city, state, and ZIP code "));
    edSubmitterName = p.Edit(gbSubmitter, QStringLiteral("SubmitterName"), 51);
    // p.Edit sets only the width, so the name and location address edits get their length limits
    // here. The other edits keep whatever limit binding gives them.
    edSubmitterName->setMaxLength(51);
    edSubmitterDeliveryAddress = p.Edit(gbSubmitter, QStringLiteral("SubmitterDeliveryAddress"), 22);
    edSubmitterLocationAddress = p.Edit(gbSubmitter, QStringLiteral("SubmitterLocationAddress"), 21);
    edSubmitterLocationAddress->setMaxLength(21);
    edSubmitterCity = p.Edit(gbSubmitter, QStringLiteral("SubmitterCity"), 22);
    edSubmitterState = p.Edit(gbSubmitter, QStringLiteral("SubmitterState"), 2, ui::CharCase::UpperCase);
    edSubmitterZip = p.Edit(gbSubmitter, QStringLiteral("SubmitterZip"), 9, ui::CharCase::Normal, kZipPicture);
    Describe({{edSubmitterName, "Name"}, {edSubmitterDeliveryAddress, "Delivery address"},
              {edSubmitterLocationAddress, "Location address"}, {edSubmitterCity, "City"}, {edSubmitterState, "ST"},
              {edSubmitterZip, "ZIP code"}});
    auto* submitter = new QVBoxLayout(gbSubmitter);
    submitter->addWidget(edSubmitterName);
    submitter->addWidget(Line(gbSubmitter, {edSubmitterDeliveryAddress, edSubmitterLocationAddress}));
    submitter->addWidget(Line(gbSubmitter, {edSubmitterCity, edSubmitterState, edSubmitterZip}));
    page->addWidget(gbSubmitter);

    gbSubmitterContact = Group(tsSubmitter, "gbSubmitterContact",
                               QStringLiteral(" P&erson associated with problem media or electronic files "));
    edSubmitterContact = p.Edit(gbSubmitterContact, QStringLiteral("SubmitterContact"), 27);
    edSubmitterTelephone =
        p.Edit(gbSubmitterContact, QStringLiteral("SubmitterTelephone"), 15, ui::CharCase::Normal, kTelephonePicture);
    // Reads the tooltip already set on the transmitter page's telephone edit, so the two telephone
    // edits always show the same text. This needs BuildTransmitterPage to have run.
    edSubmitterTelephone->setToolTip(edContactTelephone->toolTip());
    edSubmitterFax = p.Edit(gbSubmitterContact, QStringLiteral("SubmitterFax"), 10, ui::CharCase::Normal,
                            QStringLiteral("*10#"));
    edSubmitterFax->setToolTip(QStringLiteral("Contact's area code and fax~(unformatted, e.g. 8005551213)|"));
    edSubmitterEmail = p.Edit(gbSubmitterContact, QStringLiteral("SubmitterEmail"), 40);
    Describe({{edSubmitterContact, "Contact name"}, {edSubmitterTelephone, "Telephone"}, {edSubmitterFax, "Fax"},
              {edSubmitterEmail, "E-mail"}});
    auto* person = new QVBoxLayout(gbSubmitterContact);
    person->addWidget(Line(gbSubmitterContact, {edSubmitterContact, edSubmitterTelephone, edSubmitterFax}));
    person->addWidget(edSubmitterEmail);
    page->addWidget(gbSubmitterContact);

    rgPreparerCode = new ui::DBRadioGroup(tsSubmitter);
    rgPreparerCode->setObjectName(QStringLiteral("rgPreparerCode"));
    rgPreparerCode->setTitle(QStringLiteral(" Preparer &code "));
    // Items and values run in the same order: the second item, Self-Prepared, stands beside the
    // second value, L. Reordering one list means reordering the other.
    rgPreparerCode->SetItems({QStringLiteral("Accounting Firm"), QStringLiteral("Self-Prepared"),
                              QStringLiteral("Service Bureau"), QStringLiteral("Parent Company"), QStringLiteral("Other")});
    rgPreparerCode->SetValues({QStringLiteral("A"), QStringLiteral("L"), QStringLiteral("S"), QStringLiteral("P"),
                               QStringLiteral("O")});
    rgPreparerCode->SetDataSource(dsTransmitter_);
    rgPreparerCode->SetDataField(QStringLiteral("PreparerCode"));
    rgPreferredMethod = new ui::DBRadioGroup(tsSubmitter);
    rgPreferredMethod->setObjectName(QStringLiteral("rgPreferredMethod"));
    rgPreferredMethod->setTitle(QStringLiteral(" Preferred &method of notification "));
    rgPreferredMethod->SetItems({QStringLiteral("Internet E-Mail"), QStringLiteral("Postal Service")});
    // Internet E-Mail pairs with "1" and Postal Service with "2", by position.
    rgPreferredMethod->SetValues({QStringLiteral("1"), QStringLiteral("2")});
    rgPreferredMethod->SetDataSource(dsTransmitter_);
    rgPreferredMethod->SetDataField(QStringLiteral("PreferredMethod"));
    auto* choices = new QHBoxLayout;
    choices->addWidget(rgPreparerCode);
    // The shorter notification group is top-aligned beside the taller preparer group, and the
    // stretch keeps both to the left.
    choices->addWidget(rgPreferredMethod, 0, Qt::AlignTop);
    choices->addStretch();
    page->addLayout(choices);
    page->addStretch();
}

void TfmTransmitterInformation::BuildBrowserPage()
{
    tsBrowser = new QWidget(PageControl1);
    tsBrowser->setObjectName(QStringLiteral("tsBrowser"));
    PageControl1->addTab(tsBrowser, QStringLiteral("Integrated Browser"));
    auto* page = new QVBoxLayout(tsBrowser);
    // One hint is shared by all three FIRE sign-in edits.
    const QString sameAsFIRE = QStringLiteral("Must be the same as that used on the IRS FIRE System|");

    gbFIRELogin = Group(tsBrowser, "gbFIRELogin", QStringLiteral(" &IRS FIRE Login Information "));
    auto* fire = FormLayoutOf(gbFIRELogin);
    // The FIRE and BSO sign-in controls below are plain widgets, not bound to the data source,
    // apart from the read-only BSO user id.
    chIRSTest = new QCheckBox(QStringLiteral("IRS TEST"), gbFIRELogin);
    chIRSTest->setObjectName(QStringLiteral("chIRSTest"));
    edFIREUserId = SignInEdit(gbFIRELogin, "edFIREUserId", 35, false, sameAsFIRE);
    edFIREPassword = SignInEdit(gbFIRELogin, "edFIREPassword", 8, true, sameAsFIRE);
    edFIREPIN = SignInEdit(gbFIRELogin, "edFIREPIN", 10, true, sameAsFIRE);
    // The validator admits only up to ten digits, in line with the maximum length of 10. An empty
    // PIN is also accepted.
    edFIREPIN->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), edFIREPIN));
    lbCaseSensitive = new QLabel(QStringLiteral("Password is case sensitive"), gbFIRELogin);
    lbCaseSensitive->setObjectName(QStringLiteral("lbCaseSensitive"));
    HideInItsPlace(lbCaseSensitive);
    fire->addRow(chIRSTest);
    Page::Row(fire, QStringLiteral("User Id:"), edFIREUserId);
    Page::Row(fire, QStringLiteral("Password:"), Line(gbFIRELogin, {edFIREPassword, lbCaseSensitive}))
        ->setBuddy(edFIREPassword);
    Page::Row(fire, QStringLiteral("PIN:"), edFIREPIN);
    gbFIRELogin->setFocusProxy(edFIREUserId);

    gbBSOLogin = Group(tsBrowser, "gbBSOLogin", QStringLiteral(" &SSA BSO Login Information "));
    auto* bso = FormLayoutOf(gbBSOLogin);
    // Shows the PIN field read-only, the same field the submitter page edits as the User Id. The
    // BSO user id is therefore entered only there.
    lbBSOUserId = new ui::DBText(gbBSOLogin);
    lbBSOUserId->setObjectName(QStringLiteral("lbBSOUserId"));
    lbBSOUserId->SetDataSource(dsTransmitter_);
    lbBSOUserId->SetDataField(QStringLiteral("PIN"));
    lbBSOUserId->setMinimumWidth(CharWidth(lbBSOUserId, 8));
    edBSOPassword = SignInEdit(gbBSOLogin, "edBSOPassword", 8, true, QString());
    // The string form makes the form create its own label with no buddy, since the read-only text
    // cannot take focus.
    bso->addRow(QStringLiteral("User Id:"), lbBSOUserId);
    Page::Row(bso, QStringLiteral("Password:"), edBSOPassword);
    // The group's focus goes to the password, because the user id beside it cannot be edited.
    gbBSOLogin->setFocusProxy(edBSOPassword);
    auto* logins = new QHBoxLayout;
    logins->addWidget(gbFIRELogin);
    logins->addWidget(gbBSOLogin, 0, Qt::AlignTop);
    page->addLayout(logins);

    rgBrowser = Group(tsBrowser, "rgBrowser",
                      QStringLiteral(" &When connecting to IRS FIRE or SSA Business Services Online (BSO) "));
    // Both radio buttons share the group box as parent, so Qt's default auto-exclusivity lets only
    // one be checked.
    rbIntegratedBrowser = new QRadioButton(QStringLiteral("Use Quillant's integrated browser"), rgBrowser);
    rbIntegratedBrowser->setObjectName(QStringLiteral("rbIntegratedBrowser"));
    rbDefaultBrowser = new QRadioButton(QStringLiteral("Use my computer's default web browser"), rgBrowser);
    rbDefaultBrowser->setObjectName(QStringLiteral("rbDefaultBrowser"));
    auto* browser = new QVBoxLayout(rgBrowser);
    browser->addWidget(rbIntegratedBrowser);
    browser->addWidget(rbDefaultBrowser);
    page->addWidget(rgBrowser);

    gbFillInSecurity = Group(tsBrowser, "gbFillInSecurity", QStringLiteral(" &Fill-in Security "));
    auto* fill = new QGridLayout(gbFillInSecurity);
    auto* fillForm = new QWidget(gbFillInSecurity);
    auto* passwords = FormLayoutOf(fillForm);
    edCurrentPassword = SignInEdit(fillForm, "edCurrentPassword", 20, true, QString());
    edNewPassword = SignInEdit(fillForm, "edNewPassword", 20, true, QString());
    edVerifyPassword = SignInEdit(fillForm, "edVerifyPassword", 20, true, QString());
    // Forces upper case on each password edit. textEdited fires only for user edits, so the
    // setText inside does not re-trigger it. The cursor is restored because setText moves it to
    // the end: typing "a" at position 1 of "AB" gives "AaB", then "AAB", with the cursor back at
    // 2.
    for (QLineEdit* e : {edCurrentPassword, edNewPassword, edVerifyPassword})
        connect(e, &QLineEdit::textEdited, e, [e](const QString& text) {
            if (text != text.toUpper()) {
                const int at = e->cursorPosition();
                e->setText(text.toUpper());
                e->setCursorPosition(at);
            }
        });
    Page::Row(passwords, QStringLiteral("Current password:"), edCurrentPassword);
    Page::Row(passwords, QStringLiteral("New password:"), edNewPassword);
    Page::Row(passwords, QStringLiteral("Verify password:"), edVerifyPassword);
    bSubmitPassword = new QPushButton(QStringLiteral("Submit Password"), gbFillInSecurity);
    bSubmitPassword->setObjectName(QStringLiteral("bSubmitPassword"));
    // With no focus policy, clicking the button leaves the keyboard focus in the password edit.
    bSubmitPassword->setFocusPolicy(Qt::NoFocus);
    lbPasswordInstructions = new QLabel(
        QStringLiteral("If a password is specified, it will be required by the Fill-in feature of the integrated browser."),
        gbFillInSecurity);
    lbPasswordInstructions->setObjectName(QStringLiteral("lbPasswordInstructions"));
    lbPasswordInstructions->setWordWrap(true);
    // Hidden without a retained size, so its cell collapses until it is shown.
    lbPasswordInstructions->setVisible(false);
    // The password form spans both rows of column 0. The button sits at the top of column 1 with
    // the instructions below it, and column 1 takes the spare width so the wrapped text has room.
    fill->addWidget(fillForm, 0, 0, 2, 1);
    fill->addWidget(bSubmitPassword, 0, 1, Qt::AlignTop);
    fill->addWidget(lbPasswordInstructions, 1, 1);
    fill->setColumnStretch(1, 1);
    page->addWidget(gbFillInSecurity);
    page->addStretch();
}

void TfmTransmitterInformation::BuildButtons()
{
    auto* bar = new QHBoxLayout;
    // Each button is parented to the window and appended to the bar, so call order is
    // left-to-right order.
    auto button = [this, bar](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        bar->addWidget(b);
        return b;
    };
    // Tool buttons take their icon from the style and never take focus, so paging with them leaves
    // focus in the current field.
    auto tool = [this, bar](const char* name, QStyle::StandardPixmap icon, const QString& hint) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setIcon(style()->standardIcon(icon));
        b->setToolTip(hint);
        b->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(b);
        return b;
    };
    imStatus = new QLabel(this);
    imStatus->setObjectName(QStringLiteral("imStatus"));
    imStatus->setToolTip(QStringLiteral("Transmitter table status|"));
    bar->addWidget(imStatus);
    // The Page Up and Page Down in the hints name the keys these buttons stand beside.
    bPriorPage = tool("bPriorPage", QStyle::SP_ArrowLeft, QStringLiteral("Prior tab~(Page Up)|"));
    bNextPage = tool("bNextPage", QStyle::SP_ArrowRight, QStringLiteral("Next tab~(Page Down)|"));
    bRollForward = button("bRollForward", QStringLiteral("&Roll Forward"));
    // Everything after the stretch, from OK to Help, is pushed to the right edge.
    bar->addStretch();
    bOK = button("bOK", QStringLiteral("OK"));
    // As the default button, OK is triggered by Enter in any field that does not consume it.
    bOK->setDefault(true);
    bCancel = button("bCancel", QStringLiteral("Cancel"));
    bApply = button("bApply", QStringLiteral("&Apply"));
    bHelp = button("bHelp", QStringLiteral("&Help"));
    // Assumes the window's layout is already set and is a QVBoxLayout, so this must run after that
    // layout is made. The bar goes under whatever was added before it.
    static_cast<QVBoxLayout*>(layout())->addLayout(bar);
}
