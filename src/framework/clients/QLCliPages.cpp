// The client editor's controls, page by page.
#include "foundation/QLDMod.h"
#include "framework/clients/QLCli.h"
#include "platform/db/Table.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Edit picture shared by every telephone-style field on the Contacts page; each caller passes it
// to Page::Edit, which hands it to SetPicture unchanged.
const QString kTelephonePicture = QStringLiteral("{(*3{#}) ,*3{#}-, }*3{#}-*4{#}");
// Edit picture shared by the nine-character TIN and EIN fields on the General and W-2 Setup pages.
const QString kNineDigits = QStringLiteral("{*9#}");

// Width of an edit for n characters of the dialog's font.
int CharWidth(const QWidget* w, int n) { return w->fontMetrics().horizontalAdvance(QLatin1Char('W')) * n * 3 / 4 + 12; }

// Makes the controls of one page, bound to the editor's Client source, and
// gives each label its field as buddy so that a click on it focuses the field.
class Page {
public:
    // Page keeps only these two pointers. Each Build method makes a fresh one on the stack, and
    // every widget it makes is owned by its Qt parent, not by Page, so nothing is lost when the
    // Page goes out of scope.
    Page(QWidget* editor, ui::DataSource* source) : editor_(editor), source_(source) {}

    ui::DBEdit* Edit(QWidget* parent, const QString& field, int chars, ui::CharCase charCase = ui::CharCase::Normal,
                     const QString& picture = {})
    {
        // The object name is "ed" followed by the field, for example "edName1"; Label later strips
        // those two letters to name the caption "lbName1".
        auto* e = new ui::DBEdit(parent);
        e->setObjectName(QStringLiteral("ed") + field);
        // Every Page in this file is built on dsClient_, so each edit made here reads and writes
        // the editor's Client row.
        e->SetDataSource(source_);
        e->SetDataField(field);
        e->SetCharCase(charCase);
        // An empty picture means plain text, so SetPicture is skipped rather than called with
        // nothing.
        if (!picture.isEmpty())
            e->SetPicture(picture);
        // CharWidth takes the advance of 'W' in the edit's own font, times n, times 3/4, plus 12.
        // With a 10-pixel W and 8 characters that is 10*8*3/4 + 12 = 72 pixels. The multiply comes
        // before the integer divide, so one character gives 30/4 = 7, plus 12 = 19.
        e->setFixedWidth(CharWidth(e, chars));
        return e;
    }

    ui::DBCheckBox* Check(QWidget* parent, const QString& field, const QString& caption)
    {
        auto* c = new ui::DBCheckBox(caption, parent);
        // Named "ch" plus the field; callers that want another name, such as chTermBusiness or
        // chSuppressInstructions, rename the box after this returns.
        c->setObjectName(QStringLiteral("ch") + field);
        c->SetDataSource(source_);
        c->SetDataField(field);
        return c;
    }

    ui::DBRadioGroup* Radio(QWidget* parent, const QString& name, const QString& field, const QString& caption,
                            const QStringList& items, const QStringList& values)
    {
        auto* r = new ui::DBRadioGroup(parent);
        r->setObjectName(name);
        r->setTitle(caption);
        // Items are the captions shown and values are what the field stores, paired by position in
        // the two lists the caller passes.
        r->SetItems(items);
        r->SetValues(values);
        r->SetDataSource(source_);
        r->SetDataField(field);
        return r;
    }

    QLabel* Label(QWidget* parent, const QString& text, QWidget* buddy, const QString& name = {})
    {
        auto* l = new QLabel(text, parent);
        // Without an explicit name the caption is called "lb" plus the buddy's name past its first
        // two letters: buddy "edCity" gives "lbCity". The buddy must then be non-null, and a buddy
        // with no object name yields plain "lb", which is why rows holding a Line container pass a
        // name.
        l->setObjectName(name.isEmpty() ? QStringLiteral("lb") + buddy->objectName().mid(2) : name);
        l->setBuddy(buddy);
        // Routes the caption's events through the editor's eventFilter. Captions that QFormLayout
        // makes from a plain string in addRow do not pass through here and so get no filter.
        l->installEventFilter(editor_);
        return l;
    }

    // A labelled row of a form layout.
    QLabel* Row(QFormLayout* form, const QString& label, QWidget* field, const QString& name = {})
    {
        // form->parentWidget() is the group box the form was installed on, so the caption becomes
        // the box's child like its field.
        QLabel* l = Label(form->parentWidget(), label, field, name);
        form->addRow(l, field);
        return l;
    }

private:
    QWidget* editor_;
    ui::DataSource* source_;
};

// One column of every row of a code table, in its order.
QStringList ListOf(db::Table& table, const char* field)
{
    QStringList values;
    // Walks the table from First until Eof, leaving the cursor at its end; an empty table gives an
    // empty list. Two calls on one table return values in the same row order.
    for (table.First(); !table.Eof(); table.Next())
        values << table.FieldByName(QLatin1String(field)).AsString();
    return values;
}

QFormLayout* Form(QGroupBox* box)
{
    auto* form = new QFormLayout(box);
    // Right-aligned captions line up against their fields across each group box.
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // FieldsStayAtSizeHint keeps the form from stretching fields, so the fixed widths set through
    // CharWidth hold.
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    return form;
}

QGroupBox* Group(const QString& title, QWidget* parent)
{
    auto* g = new QGroupBox(title, parent);
    return g;
}

QWidget* Line(QWidget* parent, std::initializer_list<QWidget*> widgets)
{
    auto* w = new QWidget(parent);
    auto* h = new QHBoxLayout(w);
    // Zero margins keep the row level with the form's other fields, and the stretch added after
    // the widgets packs them to the left. The container has no object name unless the caller gives
    // it one.
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget* x : widgets)
        h->addWidget(x);
    h->addStretch();
    return w;
}

}  // namespace

void TqlClient::BuildTop()
{
    // BuildTop and BuildButtons need the dialog's layout to be a QVBoxLayout already, since the
    // static_cast at their ends does not check it; the page builders also need PageControl1 and
    // the data sources to exist before they run.
    Page p(this, dsClient_);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("pnTop"));
    // The client Id is forced to upper case and given its own picture; edId is kept as a member
    // for the editor's other code.
    edId = p.Edit(top, QStringLiteral("Id"), 8, ui::CharCase::UpperCase, QStringLiteral("*{#,&}"));
    edTaxYear = p.Edit(top, QStringLiteral("TaxYear"), 4, ui::CharCase::Normal,
                       QStringLiteral("19{##},20[0{#},1[0,1,2,3,4]]"));
    // A read-only echo of Name1 in bold, so the filer's name stays in view whichever page is open.
    lbName1Top = new ui::DBText(top);
    lbName1Top->setObjectName(QStringLiteral("lbName1Top"));
    lbName1Top->SetDataSource(dsClient_);
    lbName1Top->SetDataField(QStringLiteral("Name1"));
    QFont bold = lbName1Top->font();
    bold.setBold(true);
    lbName1Top->setFont(bold);
    // Left empty here at a fixed 24 by 24 pixels so the row does not shift when it gets content.
    imMode = new QLabel(top);
    imMode->setObjectName(QStringLiteral("imMode"));
    imMode->setFixedSize(24, 24);
    // Shows the SourceId field of the same Client row, again read-only.
    lbSourceId = new ui::DBText(top);
    lbSourceId->setObjectName(QStringLiteral("lbSourceId"));
    lbSourceId->SetDataSource(dsClient_);
    lbSourceId->SetDataField(QStringLiteral("SourceId"));

    auto* h = new QHBoxLayout(top);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(imMode);
    h->addWidget(p.Label(top, QStringLiteral("Client &ID"), edId));
    h->addWidget(edId);
    h->addSpacing(12);
    h->addWidget(p.Label(top, QStringLiteral("Reporting &Year"), edTaxYear));
    h->addWidget(edTaxYear);
    h->addSpacing(12);
    // Stretch factor 1 gives the name all spare width, pushing lbSourceId to the right edge.
    h->addWidget(lbName1Top, 1);
    h->addWidget(lbSourceId);
    // Appends the top row to the dialog's vertical layout, so its place depends on the order in
    // which the Build methods are called.
    static_cast<QVBoxLayout*>(layout())->addWidget(top);
}

void TqlClient::BuildGeneral()
{
    Page p(this, dsClient_);
    // Made without a parent; addTab at the end reparents the page into PageControl1, which then
    // owns it. The other page builders follow the same pattern.
    tsGeneral = new QWidget;
    tsGeneral->setObjectName(QStringLiteral("tsGeneral"));

    auto* name = Group(QStringLiteral("Name"), tsGeneral);
    auto* nameForm = Form(name);
    edName1 = p.Edit(name, QStringLiteral("Name1"), 40);
    edName2 = p.Edit(name, QStringLiteral("Name2"), 40);
    chTransferAgent = p.Check(name, QStringLiteral("TransferAgent"), QStringLiteral("&Transfer Agent (line 2 above)"));
    edNameControl = p.Edit(name, QStringLiteral("NameControl"), 4, ui::CharCase::UpperCase);
    p.Row(nameForm, QStringLiteral("&Name"), edName1);
    // The second name line has an empty caption but still gets a label, named lbName2 from its
    // buddy.
    p.Row(nameForm, QString(), edName2);
    // The check box sits under the name lines with no caption or buddy of its own.
    nameForm->addRow(QString(), chTransferAgent);
    p.Row(nameForm, QStringLiteral("Name &Control"), edNameControl);

    auto* ident = Group(QStringLiteral("Identification"), tsGeneral);
    auto* identForm = Form(ident);
    edTIN = p.Edit(ident, QStringLiteral("TIN"), 9, ui::CharCase::UpperCase, kNineDigits);
    // The TIN type list is bound to the TINType field and offers three fixed entries.
    cbTINType = new ui::DBComboBox(ident);
    cbTINType->setObjectName(QStringLiteral("cbTINType"));
    cbTINType->SetItems({QStringLiteral("SSN"), QStringLiteral("EIN"), QStringLiteral("N/A")});
    cbTINType->SetDataSource(dsClient_);
    cbTINType->SetDataField(QStringLiteral("TINType"));
    // The caption needs an explicit name because the Line container has no object name; the
    // derived rule would give just "lb".
    lbTIN = p.Row(identForm, QStringLiteral("T&IN"), Line(ident, {edTIN, cbTINType}), QStringLiteral("lbTIN"));
    // Row made the container the buddy; pointing it at edTIN makes the T&IN mnemonic land in the
    // edit itself.
    lbTIN->setBuddy(edTIN);
    // The RTN and Office Code edits are held only by their layout; no member points at them.
    p.Row(identForm, QStringLiteral("&RTN"), p.Edit(ident, QStringLiteral("RTN"), 13));
    p.Row(identForm, QStringLiteral("&Office Code"), p.Edit(ident, QStringLiteral("OfficeCode"), 4));
    chT99KPSE = p.Check(ident, QStringLiteral("T99KPSE"), QStringLiteral("PSE"));
    chT99KEPF = p.Check(ident, QStringLiteral("T99KEPF"), QStringLiteral("EPF"));
    chT99KTPP = p.Check(ident, QStringLiteral("T99KTPP"), QStringLiteral("TPP"));
    // A string caption makes QFormLayout build its own label, with no buddy and no editor event
    // filter.
    identForm->addRow(QStringLiteral("1099-K filer"), Line(ident, {chT99KPSE, chT99KEPF, chT99KTPP}));

    auto* flags = Group(QStringLiteral("Indicators"), tsGeneral);
    auto* flagsBox = new QVBoxLayout(flags);
    chTermBusiness = p.Check(flags, QStringLiteral("MMREFTermBusiness"), QStringLiteral("Terminating Business"));
    // Check named this box chMMREFTermBusiness; the rename matches the member name.
    chTermBusiness->setObjectName(QStringLiteral("chTermBusiness"));
    chForeign = p.Check(flags, QStringLiteral("Foreign"), QStringLiteral("Foreign Address"));
    chInActive = p.Check(flags, QStringLiteral("InActive"), QStringLiteral("Filer Is Not Active"));
    // The three boxes made first are placed after these three, so the column reads CFSP, Final
    // Return, Corrected Returns, then Terminating Business, Foreign Address, Not Active.
    flagsBox->addWidget(p.Check(flags, QStringLiteral("CFSP"), QStringLiteral("Combined Fed/State Filer")));
    flagsBox->addWidget(p.Check(flags, QStringLiteral("FinalReturn"), QStringLiteral("Final Return")));
    flagsBox->addWidget(p.Check(flags, QStringLiteral("CorrectedReturns"), QStringLiteral("Corrected Returns Only")));
    flagsBox->addWidget(chTermBusiness);
    flagsBox->addWidget(chForeign);
    flagsBox->addWidget(chInActive);
    flagsBox->addStretch();

    auto* address = Group(QStringLiteral("Address"), tsGeneral);
    auto* addressForm = Form(address);
    p.Row(addressForm, QStringLiteral("&Street"), p.Edit(address, QStringLiteral("Street1"), 40));
    p.Row(addressForm, QString(), p.Edit(address, QStringLiteral("Street2"), 40), QStringLiteral("lbStreet2"));
    edCity = p.Edit(address, QStringLiteral("City"), 25);
    // Only City keeps its caption and edit as members among the address rows; the street rows are
    // reachable only through the layout.
    lbCity = p.Row(addressForm, QStringLiteral("City"), edCity, QStringLiteral("lbCity"));
    auto* state = new ui::DBComboBox(address);
    state->setObjectName(QStringLiteral("cbClientState"));
    state->SetEditable(true);
    state->SetCharCase(ui::CharCase::UpperCase);
    // The choices are the Id column of states_, which must be set before this runs; the field
    // stores the chosen Id.
    state->SetItems(ListOf(*states_, "Id"));
    state->SetDataSource(dsClient_);
    state->SetDataField(QStringLiteral("State"));
    // The state box is sized for 5 characters and stays that size because the form does not
    // stretch fields.
    state->setFixedWidth(CharWidth(state, 5));
    auto* zip = p.Edit(address, QStringLiteral("Zip"), 5, ui::CharCase::Normal, QStringLiteral("#####"));
    auto* zipExt = p.Edit(address, QStringLiteral("ZipExt"), 4, ui::CharCase::Normal, QStringLiteral("####"));
    StateZipRow = Line(address, {state, zip, zipExt});
    StateZipRow->setObjectName(QStringLiteral("StateZipRow"));
    // Explicit name because StateZipRow already has an object name, and the derived rule would
    // drop its first two letters, giving "lbateZipRow". The buddy then moves from the row
    // container to the state combo.
    p.Row(addressForm, QStringLiteral("State / ZIP"), StateZipRow, QStringLiteral("lbStateZip"))->setBuddy(state);
    edForeignState = p.Edit(address, QStringLiteral("MMREFForeignState"), 23);
    edPostalCode = p.Edit(address, QStringLiteral("MMREFPostalCode"), 15);
    cbCountryCode = new ui::DBComboBox(address);
    cbCountryCode->setObjectName(QStringLiteral("cbCountryCode"));
    {
        // The codes are stored; the list shows each with its country.
        const QStringList codes = ListOf(*countries_, "Code");
        // Both lists come from walking countries_ in the same order, so index i pairs a code with
        // its country; names.value(i) gives an empty QString if names is shorter.
        const QStringList names = ListOf(*countries_, "Country");
        QStringList shown;
        for (qsizetype i = 0; i < codes.size(); ++i)
            shown << codes[i] + QStringLiteral("  ") + names.value(i);
        // Shown texts and stored values are passed separately, so the field receives only the
        // code.
        cbCountryCode->SetItems(shown, codes);
    }
    cbCountryCode->SetDataSource(dsClient_);
    cbCountryCode->SetDataField(QStringLiteral("MMREFCountryCode"));
    cbCountryCode->setFixedWidth(CharWidth(cbCountryCode, 20));
    // The three foreign-address rows come after State / ZIP in the same Address group.
    p.Row(addressForm, QStringLiteral("Province / State"), edForeignState);
    p.Row(addressForm, QStringLiteral("Postal Code"), edPostalCode);
    p.Row(addressForm, QStringLiteral("Country"), cbCountryCode);

    // Name sits at the top left, Indicators spans two rows on the right beside Name and
    // Identification, and Address spans both columns below.
    auto* grid = new QGridLayout(tsGeneral);
    grid->addWidget(name, 0, 0);
    grid->addWidget(flags, 0, 1, 2, 1);
    grid->addWidget(ident, 1, 0);
    grid->addWidget(address, 2, 0, 1, 2);
    // Stretching the empty fourth row keeps the groups at the top when the dialog grows taller.
    grid->setRowStretch(3, 1);
    PageControl1->addTab(tsGeneral, QStringLiteral("General"));
}

void TqlClient::BuildCorporate()
{
    Page p(this, dsClient_);
    tsCorporate = new QWidget;
    tsCorporate->setObjectName(QStringLiteral("tsCorporate"));
    auto* box = Group(QStringLiteral("Corporate Information"), tsCorporate);
    auto* form = Form(box);
    // A plain label, not bound to any field; its text is not set here.
    lbCorporateTIN = new QLabel(box);
    lbCorporateTIN->setObjectName(QStringLiteral("lbCorporateTIN"));
    // The TIN row gets its caption from the string, so it has no buddy and no editor event filter.
    form->addRow(QStringLiteral("TIN"), lbCorporateTIN);
    edCorporateName1 = p.Edit(box, QStringLiteral("CorporateName1"), 40);
    edCorporateName2 = p.Edit(box, QStringLiteral("CorporateName2"), 40);
    p.Row(form, QStringLiteral("&Name"), edCorporateName1);
    p.Row(form, QString(), edCorporateName2);
    chCorporateTransferAgent =
        p.Check(box, QStringLiteral("CorporateTransferAgent"), QStringLiteral("&Transfer Agent (line 2 above)"));
    form->addRow(QString(), chCorporateTransferAgent);
    p.Row(form, QStringLiteral("&Street"), p.Edit(box, QStringLiteral("CorporateStreet1"), 40));
    p.Row(form, QString(), p.Edit(box, QStringLiteral("CorporateStreet2"), 40), QStringLiteral("lbCorporateStreet2"));
    edCorporateCity = p.Edit(box, QStringLiteral("CorporateCity"), 25);
    lbCorporateCity = p.Row(form, QStringLiteral("City"), edCorporateCity, QStringLiteral("lbCorporateCity"));
    // The corporate state is a two-character upper-case edit, not the list-backed combo of the
    // General page.
    auto* state = p.Edit(box, QStringLiteral("CorporateState"), 2, ui::CharCase::UpperCase);
    auto* zip = p.Edit(box, QStringLiteral("CorporateZip"), 5, ui::CharCase::Normal, QStringLiteral("#####"));
    auto* zipExt = p.Edit(box, QStringLiteral("CorporateZipExt"), 4, ui::CharCase::Normal, QStringLiteral("####"));
    CorporateStateZipRow = Line(box, {state, zip, zipExt});
    // CorporateStateZipRow has no object name, so the caption is named explicitly; the buddy is
    // moved to the state edit.
    p.Row(form, QStringLiteral("State / ZIP"), CorporateStateZipRow, QStringLiteral("lbCorporateStateZip"))
        ->setBuddy(state);
    chCorporateForeign = p.Check(box, QStringLiteral("CorporateForeign"), QStringLiteral("Foreign Address"));
    // The Report to IRS box sits with Foreign Address below the address rows, with no caption of
    // their own.
    chCorporateApplies = p.Check(box, QStringLiteral("CorporateApplies"), QStringLiteral("Report to IRS"));
    form->addRow(QString(), chCorporateForeign);
    form->addRow(QString(), chCorporateApplies);

    auto* note = new QLabel(QStringLiteral("When filing electronically, Corporate information will be reported in lieu "
                                           "of General information if the 'Report to IRS' indicator is checked."),
                            tsCorporate);
    note->setObjectName(QStringLiteral("lbCorporateNote"));
    // Word wrap lets the long note follow the page width instead of widening the dialog.
    note->setWordWrap(true);
    auto* v = new QVBoxLayout(tsCorporate);
    v->addWidget(box);
    v->addWidget(note);
    v->addStretch();
    PageControl1->addTab(tsCorporate, QStringLiteral("Corporate"));
}

void TqlClient::BuildContacts()
{
    Page p(this, dsClient_);
    tsContacts = new QWidget;
    tsContacts->setObjectName(QStringLiteral("tsContacts"));

    auto* info = Group(QStringLiteral("Information Returns (1099, 1098, 5498)"), tsContacts);
    auto* infoForm = Form(info);
    edTelephoneForQuestions =
        p.Edit(info, QStringLiteral("TelephoneForQuestions"), 15, ui::CharCase::Normal, kTelephonePicture);
    edContactForQuestions = p.Edit(info, QStringLiteral("ContactForQuestions"), 20);
    p.Row(infoForm, QStringLiteral("&Telephone"), edTelephoneForQuestions);
    p.Row(infoForm, QStringLiteral("C&ontact"), edContactForQuestions);
    chPrintContact = p.Check(info, QStringLiteral("PrintContact"), QStringLiteral("Print contact after telephone"));
    infoForm->addRow(QString(), chPrintContact);
    // The PrintTelephone box is held only by the layout.
    infoForm->addRow(QString(),
                     p.Check(info, QStringLiteral("PrintTelephone"), QStringLiteral("Always print telephone number")));

    gbW3Contact = Group(QStringLiteral("W-3 Contact"), tsContacts);
    gbW3Contact->setObjectName(QStringLiteral("gbW3Contact"));
    auto* w3Form = Form(gbW3Contact);
    // The W-3 contact rows edit Telephone and Contact, fields separate from the information-return
    // pair above; their captions become lbTelephone and lbContact.
    p.Row(w3Form, QStringLiteral("Telephone"),
          p.Edit(gbW3Contact, QStringLiteral("Telephone"), 15, ui::CharCase::Normal, kTelephonePicture));
    p.Row(w3Form, QStringLiteral("Contact"), p.Edit(gbW3Contact, QStringLiteral("Contact"), 20));
    btnCopyContact = new QPushButton(QStringLiteral("&Copy contact information above"), gbW3Contact);
    btnCopyContact->setObjectName(QStringLiteral("btnCopyContact"));
    // With autoDefault off the button does not become the dialog's default when it takes focus, so
    // Enter in a field does not press it.
    btnCopyContact->setAutoDefault(false);
    // Hidden from the start; nothing in this file shows it.
    btnCopyContact->hide();
    w3Form->addRow(QString(), btnCopyContact);

    auto* other = Group(QStringLiteral("1096 and W-3"), tsContacts);
    auto* otherForm = Form(other);
    // Fax uses the same telephone picture as the phone fields.
    p.Row(otherForm, QStringLiteral("&Fax"),
          p.Edit(other, QStringLiteral("Fax"), 15, ui::CharCase::Normal, kTelephonePicture));
    p.Row(otherForm, QStringLiteral("&E-Mail"), p.Edit(other, QStringLiteral("EMail"), 40));

    auto* pse = Group(QStringLiteral("Payment Settlement Entity (1099-K)"), tsContacts);
    auto* pseForm = Form(pse);
    p.Row(pseForm, QStringLiteral("Name"), p.Edit(pse, QStringLiteral("T99KPSEName"), 40));
    p.Row(pseForm, QStringLiteral("Telephone"),
          p.Edit(pse, QStringLiteral("T99KPSEPhone"), 15, ui::CharCase::Normal, kTelephonePicture));

    // Two rows of two groups; the stretch on row 2 keeps them at the top.
    auto* grid = new QGridLayout(tsContacts);
    grid->addWidget(info, 0, 0);
    grid->addWidget(gbW3Contact, 0, 1);
    grid->addWidget(other, 1, 0);
    grid->addWidget(pse, 1, 1);
    grid->setRowStretch(2, 1);
    PageControl1->addTab(tsContacts, QStringLiteral("Contacts"));
}

void TqlClient::BuildStateID()
{
    tsStateID = new QWidget;
    tsStateID->setObjectName(QStringLiteral("tsStateID"));
    grStateIds = new ui::DBGrid(tsStateID);
    grStateIds->setObjectName(QStringLiteral("grStateIds"));
    // The grid reads the Csid source rather than the Client source, showing the client's state
    // identification rows.
    grStateIds->SetDataSource(dsCsid_);
    // Each column gives a field, a width in characters and a title; the first column also carries
    // two further flags.
    grStateIds->SetColumns({{QStringLiteral("StateIndicator"), 4, QStringLiteral("Tax"), true, true},
                            {QStringLiteral("State"), 3, QStringLiteral("ST")},
                            {QStringLiteral("Description"), 20, QStringLiteral("Name")},
                            {QStringLiteral("StateID"), 16, QStringLiteral("State ID")}});

    // The entry row uses plain Qt controls bound to no data source, so nothing typed here changes
    // a Csid row by itself.
    auto* entry = Group(QString(), tsStateID);
    entry->setObjectName(QStringLiteral("gbStateEntry"));
    cbState = new QComboBox(entry);
    cbState->setObjectName(QStringLiteral("cbState"));
    cbState->setEditable(true);
    // With NoInsert, text typed in the box never becomes a new list item; no items are added here.
    cbState->setInsertPolicy(QComboBox::NoInsert);
    // At most two characters can be typed.
    cbState->lineEdit()->setMaxLength(2);
    cbState->setFixedWidth(CharWidth(cbState, 6));
    edStateIdNumber = new QLineEdit(entry);
    edStateIdNumber->setObjectName(QStringLiteral("edStateIdNumber"));
    // At most 15 characters are accepted, though the box is sized for 16.
    edStateIdNumber->setMaxLength(15);
    edStateIdNumber->setFixedWidth(CharWidth(edStateIdNumber, 16));
    chStateIndicator = new QCheckBox(entry);
    chStateIndicator->setObjectName(QStringLiteral("chStateIndicator"));
    lbTax = new QLabel(QStringLiteral("Tax"), entry);
    lbTax->setObjectName(QStringLiteral("lbTax"));
    lbTax->setBuddy(chStateIndicator);
    // Page is not used on this page, so each caption gets its buddy and the editor's event filter
    // by hand.
    lbTax->installEventFilter(this);
    btnSaveState = new QPushButton(QStringLiteral("Save"), entry);
    btnSaveState->setObjectName(QStringLiteral("btnSaveState"));
    btnSaveState->setAutoDefault(false);
    btnDeleteState = new QPushButton(QStringLiteral("Delete"), entry);
    btnDeleteState->setObjectName(QStringLiteral("btnDeleteState"));
    // Save and Delete also have autoDefault off, so neither becomes the default button when
    // focused.
    btnDeleteState->setAutoDefault(false);

    auto* labels = new QGridLayout(entry);
    auto* lbState = new QLabel(QStringLiteral("State"), entry);
    lbState->setObjectName(QStringLiteral("lbState"));
    lbState->setBuddy(cbState);
    lbState->installEventFilter(this);
    auto* lbNumber = new QLabel(QStringLiteral("State ID Number"), entry);
    lbNumber->setObjectName(QStringLiteral("lbStateIdNumber"));
    lbNumber->setBuddy(edStateIdNumber);
    lbNumber->installEventFilter(this);
    // Captions go in row 0 above their controls in row 1.
    labels->addWidget(lbState, 0, 0);
    labels->addWidget(lbNumber, 0, 1);
    labels->addWidget(lbTax, 0, 2);
    labels->addWidget(cbState, 1, 0);
    labels->addWidget(edStateIdNumber, 1, 1);
    labels->addWidget(chStateIndicator, 1, 2, Qt::AlignHCenter);
    labels->addWidget(btnSaveState, 1, 3);
    labels->addWidget(btnDeleteState, 1, 4);
    // The empty sixth column takes all spare width, so the entry controls pack to the left.
    labels->setColumnStretch(5, 1);

    auto* v = new QVBoxLayout(tsStateID);
    // The grid gets stretch 1 and so takes all the page's spare height above the entry row.
    v->addWidget(grStateIds, 1);
    v->addWidget(entry);
    PageControl1->addTab(tsStateID, QStringLiteral("State ID"));
}

void TqlClient::BuildW2Setup()
{
    Page p(this, dsClient_);
    tsW2Setup = new QWidget;
    tsW2Setup->setObjectName(QStringLiteral("tsW2Setup"));

    auto* general = Group(QStringLiteral("Employer"), tsW2Setup);
    auto* form = Form(general);
    ui::DBCheckBox* computeFica = p.Check(general, QStringLiteral("W2ComputeFICA"), QStringLiteral("Compute FICA"));
    computeFica->setToolTip(QStringLiteral("Indicates whether or not to compute FICA|"));
    form->addRow(QString(), computeFica);
    p.Row(form, QStringLiteral("Est #"), p.Edit(general, QStringLiteral("W2EstablishmentNumber"), 4));
    p.Row(form, QStringLiteral("Other EIN"), p.Edit(general, QStringLiteral("W3OtherEIN"), 9, ui::CharCase::Normal,
                                                      kNineDigits));
    form->addRow(QString(), p.Check(general, QStringLiteral("W2SetControl"), QStringLiteral("Set control numbers")));
    form->addRow(QString(),
                 p.Check(general, QStringLiteral("W2SuppressFullName"), QStringLiteral("Suppress full name")));
    form->addRow(QString(), p.Check(general, QStringLiteral("W3ThirdPartySickPayPayer"),
                                    QStringLiteral("Third-party sick pay")));
    p.Row(form, QStringLiteral("Sick pay withheld"), p.Edit(general, QStringLiteral("W3ThirdPartySickPayWH"), 12));

    // Captions pair with stored codes by position: Agriculture (943) stores A, Railroad (CT-1)
    // stores X, and Regular (944) stores F.
    auto* payer = p.Radio(tsW2Setup, QStringLiteral("rgTypeOfEmployer"), QStringLiteral("W2TypeOfEmployer"),
                          QStringLiteral("Kind of Payer"),
                          {QStringLiteral("Agriculture (943)"), QStringLiteral("Household"), QStringLiteral("Military"),
                           QStringLiteral("MQGE"), QStringLiteral("Railroad (CT-1)"), QStringLiteral("Regular (941)"),
                           QStringLiteral("Regular (944)")},
                          {QStringLiteral("A"), QStringLiteral("H"), QStringLiteral("M"), QStringLiteral("Q"),
                           QStringLiteral("X"), QStringLiteral("R"), QStringLiteral("F")});
    // Each jurisdiction is stored as one letter, except Other, which stores its own listed value.
    auto* tax = p.Radio(tsW2Setup, QStringLiteral("rgTaxCode"), QStringLiteral("MMREFTaxCode"),
                        QStringLiteral("Tax Jurisdiction"),
                        {QStringLiteral("Virgin Islands"), QStringLiteral("Guam"), QStringLiteral("American Samoa"),
                         QStringLiteral("N. Mariana Islands"), QStringLiteral("Puerto Rico"), QStringLiteral("Other")},
                        {QStringLiteral("V"), QStringLiteral("G"), QStringLiteral("S"), QStringLiteral("N"),
                         QStringLiteral("P"), QStringLiteral("?")});
    // Kept as a member, along with gbAgentEINs below, for the editor's other code.
    rgAgentIndicator = p.Radio(tsW2Setup, QStringLiteral("rgAgentIndicator"), QStringLiteral("MMREFAgentIndicator"),
                               QStringLiteral("Agent Information"),
                               {QStringLiteral("2678 Agent"), QStringLiteral("Common Paymaster"),
                                QStringLiteral("3504 Agent"), QStringLiteral("Does not apply")},
                               {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("?")});
    gbAgentEINs = Group(QStringLiteral("Agent EINs"), tsW2Setup);
    gbAgentEINs->setObjectName(QStringLiteral("gbAgentEINs"));
    auto* agentForm = Form(gbAgentEINs);
    p.Row(agentForm, QStringLiteral("For EIN"),
          p.Edit(gbAgentEINs, QStringLiteral("MMREFAgentForEIN"), 9, ui::CharCase::Normal, kNineDigits));
    p.Row(agentForm, QStringLiteral("Agent EIN"),
          p.Edit(gbAgentEINs, QStringLiteral("MMREFAgentEIN"), 9, ui::CharCase::Normal, kNineDigits));
    // Stores F, S, Y, T or N, in the order of the captions.
    auto* kind = p.Radio(tsW2Setup, QStringLiteral("rgKindOfEmployer"), QStringLiteral("W2KindOfEmployer"),
                         QStringLiteral("Kind of Employer"),
                         {QStringLiteral("Federal govt."), QStringLiteral("State/Local"),
                          QStringLiteral("State/Local (501c)"), QStringLiteral("501c non-govt."),
                          QStringLiteral("None apply")},
                         {QStringLiteral("F"), QStringLiteral("S"), QStringLiteral("Y"), QStringLiteral("T"),
                          QStringLiteral("N")});

    // Two rows of three groups; the stretch on row 2 keeps them at the top.
    auto* grid = new QGridLayout(tsW2Setup);
    grid->addWidget(general, 0, 0);
    grid->addWidget(payer, 0, 1);
    grid->addWidget(tax, 0, 2);
    grid->addWidget(rgAgentIndicator, 1, 0);
    grid->addWidget(gbAgentEINs, 1, 1);
    grid->addWidget(kind, 1, 2);
    grid->setRowStretch(2, 1);
    PageControl1->addTab(tsW2Setup, QStringLiteral("W-2 Setup"));
}

void TqlClient::Build1098Setup()
{
    Page p(this, dsClient_);
    ts1098Setup = new QWidget;
    ts1098Setup->setObjectName(QStringLiteral("ts1098Setup"));
    auto* box = Group(QStringLiteral("Form 1098"), ts1098Setup);
    auto* form = Form(box);
    // Only the total shares edit is kept as a member; the other amounts are held by the layout.
    edT98TotalShares = p.Edit(box, QStringLiteral("T98TotalShares"), 12);
    p.Row(form, QStringLiteral("Total shares"), edT98TotalShares);
    p.Row(form, QStringLiteral("Mortgage interest"), p.Edit(box, QStringLiteral("T98MortgageInterest"), 12));
    p.Row(form, QStringLiteral("Real estate taxes"), p.Edit(box, QStringLiteral("T98RealEstateTaxes"), 12));
    p.Row(form, QStringLiteral("Amortization"), p.Edit(box, QStringLiteral("T98Amortization"), 12));
    p.Row(form, QStringLiteral("Capital reserve"), p.Edit(box, QStringLiteral("T98CapitalReserve"), 12));
    form->addRow(QString(),
                 p.Check(box, QStringLiteral("T98SuppressApartment"), QStringLiteral("Suppress apartment")));
    form->addRow(QString(), p.Check(box, QStringLiteral("T98PrintOwnership"), QStringLiteral("Print ownership")));
    auto* v = new QVBoxLayout(ts1098Setup);
    v->addWidget(box);
    v->addStretch();
    PageControl1->addTab(ts1098Setup, QStringLiteral("1098 Setup"));
}

void TqlClient::Build1098T()
{
    ts1098T = new QWidget;
    ts1098T->setObjectName(QStringLiteral("ts1098T"));
    me1098TInstructions = new ui::DBMemo(ts1098T);
    me1098TInstructions->setObjectName(QStringLiteral("me1098TInstructions"));
    me1098TInstructions->SetDataSource(dsClient_);
    // The memo is bound to the 1098TInstructions field of the Client row.
    me1098TInstructions->SetDataField(QStringLiteral("1098TInstructions"));
    auto* v = new QVBoxLayout(ts1098T);
    auto* caption = new QLabel(QStringLiteral("Instructions printed on Copy B of Form 1098-T"), ts1098T);
    caption->setObjectName(QStringLiteral("lb1098TInstructions"));
    // The caption is made directly, so it has a buddy but no editor event filter.
    caption->setBuddy(me1098TInstructions);
    v->addWidget(caption);
    v->addWidget(me1098TInstructions, 1);
    PageControl1->addTab(ts1098T, QStringLiteral("1098-T Instructions"));
    // The tab is added and then hidden, so it keeps its place in PageControl1's index order while
    // not shown.
    PageControl1->setTabVisible(PageControl1->indexOf(ts1098T), false);
}

void TqlClient::BuildCustomize()
{
    Page p(this, dsClient_);
    tsCustomize = new QWidget;
    tsCustomize->setObjectName(QStringLiteral("tsCustomize"));
    chSuppressInstructions =
        p.Check(tsCustomize, QStringLiteral("SuppressInstructionsA"), QStringLiteral("Suppress Instructions"));
    // Check named this box chSuppressInstructionsA; the rename matches the member name.
    chSuppressInstructions->setObjectName(QStringLiteral("chSuppressInstructions"));

    auto stock = [this](const QString& title, int panels) {
        auto* box = new QGroupBox(title, tsCustomize);
        auto* h = new QHBoxLayout(box);
        for (int i = 0; i < panels; ++i) {
            auto* panel = new QLabel(box);
            // Each panel's number is CustomizePanels' size plus one at creation, so the first call
            // makes pnCustomize1 and 2 and the second makes pnCustomize3; the call order fixes
            // which panel sits where in CustomizePanels.
            panel->setObjectName(QStringLiteral("pnCustomize%1").arg(CustomizePanels.size() + 1));
            panel->setAlignment(Qt::AlignCenter);
            panel->setFrameShape(QFrame::Box);
            panel->setMinimumSize(150, 60);
            // Panels route their events through the editor's eventFilter, like the field captions.
            panel->installEventFilter(this);
            h->addWidget(panel);
            CustomizePanels.push_back(panel);
        }
        return box;
    };
    auto* v = new QVBoxLayout(tsCustomize);
    v->addWidget(chSuppressInstructions);
    v->addWidget(stock(QStringLiteral("Pressure-seal stock"), 2));
    v->addWidget(stock(QStringLiteral("One recipient per page"), 1));
    v->addStretch();
    PageControl1->addTab(tsCustomize, QStringLiteral("Customize"));
    // Hidden like the 1098-T tab, keeping its index while not shown.
    PageControl1->setTabVisible(PageControl1->indexOf(tsCustomize), false);
}

void TqlClient::BuildButtons()
{
    auto tool = [this](const QString& name, QStyle::StandardPixmap icon, const QString& hint) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        // Icons come from the current style's standard set, so they follow the platform's look.
        b->setIcon(style()->standardIcon(icon));
        b->setToolTip(hint);
        b->setAutoRaise(true);
        return b;
    };
    btnPriorPage = tool(QStringLiteral("btnPriorPage"), QStyle::SP_ArrowBack, QStringLiteral("Prior page"));
    btnNextPage = tool(QStringLiteral("btnNextPage"), QStyle::SP_ArrowForward, QStringLiteral("Next page"));
    btnNotes = tool(QStringLiteral("btnNotes"), QStyle::SP_FileDialogContentsView, QStringLiteral("Notes"));
    btnMasterPassword = tool(QStringLiteral("btnMasterPassword"), QStyle::SP_DialogResetButton,
                             QStringLiteral("Change this client's \"Master\" password|"));
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    ApplyBtn = new QPushButton(QStringLiteral("&Apply"), this);
    ApplyBtn->setObjectName(QStringLiteral("ApplyBtn"));
    HelpBtn = new QPushButton(QStringLiteral("&Help"), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    // None of the four is auto-default, so focus alone never makes one of them the default button
    // for Enter.
    for (QPushButton* b : {OKBtn, CancelBtn, ApplyBtn, HelpBtn})
        b->setAutoDefault(false);

    // Made without a parent; addLayout below hands it to the dialog's vertical layout, placing the
    // button row under whatever was added earlier.
    auto* h = new QHBoxLayout;
    for (QToolButton* b : {btnPriorPage, btnNextPage, btnNotes, btnMasterPassword})
        h->addWidget(b);
    // The stretch keeps the tool buttons at the left and the push buttons at the right.
    h->addStretch();
    for (QPushButton* b : {OKBtn, CancelBtn, ApplyBtn, HelpBtn})
        h->addWidget(b);
    static_cast<QVBoxLayout*>(layout())->addLayout(h);
}
