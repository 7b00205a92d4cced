// The services of the open data module: payer blocks and telephone line,
// payer fields, codes, indicia, insert defaults and calculated fields,
// transactions, returns tables, form images, lookups and the handler of
// the shared tables' engine errors.
#include "datamodule/DataModuleFixture.h"
#include "platform/rtl/Exception.h"

#include <QFile>

using namespace dm_test;

namespace {

struct ClientValues {
    QString Name1, Name2, Street1, Street2, City, State, Zip, ZipExt;
    bool Foreign = false;
    QString Street3, ForeignState, PostalCode;
};

class ServicesTest : public DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        dm = std::make_unique<TQLDM>();
    }
    void TearDown() override
    {
        dm.reset();
        DataModuleTest::TearDown();
    }

    // Posts a new client (its insert defaults apply) and makes it current.
    void AddClient(const QString& id, const std::vector<std::pair<const char*, QVariant>>& values)
    {
        std::vector<std::pair<const char*, QVariant>> row{{"Id", id}};
        row.insert(row.end(), values.begin(), values.end());
        AppendRow(dm->Client, row);
        EXPECT_TRUE(dm->Client.FindKey({id}));
    }

    void SetClient(const char* field, const QVariant& value)
    {
        dm->Client.Edit();
        dm->Client.FieldByName(QLatin1String(field)).SetValue(value);
        dm->Client.Post();
    }

    void AddClient(const QString& id, const ClientValues& c)
    {
        AddClient(id, {{"Name1", c.Name1}, {"Name2", c.Name2}, {"Street1", c.Street1}, {"Street2", c.Street2},
                       {"City", c.City}, {"State", c.State}, {"Zip", c.Zip}, {"ZipExt", c.ZipExt},
                       {"Foreign", c.Foreign}, {"Street3", c.Street3}, {"MMREFForeignState", c.ForeignState},
                       {"MMREFPostalCode", c.PostalCode}});
    }

    static std::vector<QString> Lines(const QLDMod::TClientAddressRecord& r)
    {
        return {r.Name1, r.Name2, r.Street1, r.Street2, r.CityLine};
    }

    std::unique_ptr<TQLDM> dm;
};

}  // namespace

TEST_F(ServicesTest, PayerBlocksMoveBlankLinesDown)
{
    const ClientValues full{" ACME SUPPLY CO ", "DBA ACME", "100 MAIN ST", "SUITE 5", "SPRINGFIELD", "IL", "62701",
                            "4489"};
    ClientValues gaps = full;
    gaps.Name2.clear();
    gaps.Street2 = QStringLiteral("   ");
    ClientValues onlyName;
    onlyName.Name2 = QStringLiteral("JOHN DOE");
    ClientValues foreign{"MAPLE LTD", "", "1 KING ST W", "", "", "", "", ""};
    foreign.Foreign = true;
    foreign.Street3 = QStringLiteral("TORONTO");
    foreign.ForeignState = QStringLiteral("ONTARIO");
    foreign.PostalCode = QStringLiteral("M5H 1A1");

    AddClient(QStringLiteral("FULL"), full);
    QLDMod::TClientAddressRecord r;
    dm->FilerAddress40(r, true);
    EXPECT_EQ(Lines(r), (std::vector<QString>{"ACME SUPPLY CO", "DBA ACME", "100 MAIN ST", "SUITE 5",
                                              "SPRINGFIELD IL 62701-4489"}));
    // The dot-matrix path keeps four lines: the second one goes.
    dm->FilerAddress32(r, false);
    EXPECT_EQ(Lines(r), (std::vector<QString>{"ACME SUPPLY CO", "100 MAIN ST", "SUITE 5", "SPRINGFIELD IL 62701-4489",
                                              ""}));
    dm->FilerAddressShort40(r);
    EXPECT_EQ(Lines(r), (std::vector<QString>{"ACME SUPPLY CO", "100 MAIN ST", "SPRINGFIELD IL 62701-4489", "", ""}));

    AddClient(QStringLiteral("GAPS"), gaps);
    dm->FilerAddress32(r, false);
    EXPECT_EQ(Lines(r), (std::vector<QString>{"ACME SUPPLY CO", "100 MAIN ST", "SPRINGFIELD IL 62701-4489", "", ""}));
    dm->FilerAddress40(r, true);
    EXPECT_EQ(Lines(r), (std::vector<QString>{"ACME SUPPLY CO", "100 MAIN ST", "SPRINGFIELD IL 62701-4489", "", ""}));

    AddClient(QStringLiteral("ONLYNAME"), onlyName);
    dm->FilerAddress40(r, true);
    EXPECT_EQ(Lines(r), (std::vector<QString>{"JOHN DOE", "", "", "", ""}));

    AddClient(QStringLiteral("FOREIGN"), foreign);
    dm->FilerAddress40(r, true);
    EXPECT_EQ(r.Name1, QStringLiteral("MAPLE LTD"));
    EXPECT_EQ(r.Name2, QStringLiteral("1 KING ST W"));
    EXPECT_TRUE(r.Street1.startsWith(QStringLiteral("TORONTO"))) << r.Street1.toStdString();
    EXPECT_TRUE(r.Street1.contains(QStringLiteral("M5H 1A1"))) << r.Street1.toStdString();
    EXPECT_TRUE(r.Street2.isEmpty());
    // The global record is the callers' to fill.
    dm->FilerAddress40(QLDMod::FilerAddress, true);
    EXPECT_EQ(QLDMod::FilerAddress.Name1, QStringLiteral("MAPLE LTD"));
}

TEST_F(ServicesTest, TelephoneLine)
{
    struct Case {
        const char* phone;
        const char* contact;
        bool printContact;
        bool wanted;
        const char* expected;
    };
    const Case cases[] = {
        {"217-555-0100", "JANE ROE", true, true, "217-555-0100/JANE ROE"},
        {"217-555-0100", "   ", true, true, "Telephone: 217-555-0100"},
        {"217-555-0100", "JANE ROE", false, true, "Telephone: 217-555-0100"},
        {"217-555-0100 ", "JANE ROE", true, false, ""},
        {"", "", false, true, "Telephone: "},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        AddClient(QStringLiteral("P%1").arg(n++), {{"TelephoneForQuestions", QString::fromLatin1(c.phone)},
                                                   {"ContactForQuestions", QString::fromLatin1(c.contact)},
                                                   {"PrintContact", c.printContact}});
        EXPECT_EQ(dm->FilerPhoneLine(c.wanted), QString::fromLatin1(c.expected));
    }
}

TEST_F(ServicesTest, CorporateFieldsOnlyForTheFilingRecord)
{
    AddClient(QStringLiteral("CORP"), {{"Name1", "OWN NAME"}, {"Name2", "OWN 2"}, {"Street1", "1 OWN ST"},
                                       {"Street3", "OWN 3"}, {"City", "OWNTOWN"}, {"State", "IL"}, {"Zip", "62701"},
                                       {"ZipExt", "1234"}, {"CorporateName1", "CORP NAME "}, {"CorporateName2", "CORP 2"},
                                       {"CorporateStreet1", "9 CORP AVE"}, {"CorporateStreet3", "CORP 3"},
                                       {"CorporateCity", "CORPVILLE"}, {"CorporateState", "NY"},
                                       {"CorporateZip", "10001"}, {"CorporateZipExt", "0001"},
                                       {"CorporateForeign", true}, {"CorporateTransferAgent", true},
                                       {"CorporateApplies", false}});
    EXPECT_EQ(dm->PayerName1(), QStringLiteral("OWN NAME"));
    EXPECT_FALSE(dm->PayerForeign());
    SetClient("CorporateApplies", true);
    EXPECT_EQ(dm->PayerName1(), QStringLiteral("CORP NAME "));  // as stored
    EXPECT_EQ(dm->PayerName2(), QStringLiteral("CORP 2"));
    EXPECT_EQ(dm->PayerStreet1(), QStringLiteral("9 CORP AVE"));
    EXPECT_EQ(dm->PayerStreet3(), QStringLiteral("CORP 3"));
    EXPECT_EQ(dm->PayerCity(), QStringLiteral("CORPVILLE"));
    EXPECT_EQ(dm->PayerState(), QStringLiteral("NY"));
    EXPECT_EQ(dm->PayerZip(), QStringLiteral("10001"));
    EXPECT_EQ(dm->PayerZipExt(), QStringLiteral("0001"));
    EXPECT_TRUE(dm->PayerForeign());
    EXPECT_TRUE(dm->PayerTransferAgent());
    QLDMod::TClientAddressRecord r;
    dm->FilerAddress40(r, true);
    EXPECT_EQ(r.Name1, QStringLiteral("OWN NAME"));
}

TEST_F(ServicesTest, CFSPStatesAndCountryNames)
{
    for (const auto& [state, expected] : {std::pair{"", true}, std::pair{"ny", false}, std::pair{"al", true},
                                          std::pair{"AL", true}, std::pair{"CO", true}, std::pair{"TX", false},
                                          std::pair{"99", false}, std::pair{" ", false}})
        EXPECT_EQ(dm->IsCFSPState(QString::fromLatin1(state)), expected) << state;

    for (const auto& [code, expected] :
         {std::pair{" ca", "CANADA"}, std::pair{"UK", "UNITED KINGDOM"}, std::pair{"sx", "SOUTH GEORGIA & SANDWICH ISLANDS"},
          std::pair{"ZZ", ""}, std::pair{"", ""}, std::pair{"C", ""}}) {
        EXPECT_EQ(dm->CountryName(QString::fromLatin1(code)), QString::fromLatin1(expected)) << code;
        EXPECT_EQ(dm->Country.IndexName(), QStringLiteral("IX_COUNTRY"));
    }
}

TEST_F(ServicesTest, ClientInsertDefaults)
{
    dm->Client.Append();
    auto f = [this](const char* name) -> db::Field& { return dm->Client.FieldByName(QLatin1String(name)); };
    EXPECT_EQ(f("TaxYear").AsString(), QStringLiteral("2014"));
    EXPECT_EQ(f("Password").AsString(), QString());
    EXPECT_EQ(f("PasswordW2C").AsString(), QString());
    EXPECT_EQ(f("LockedForms").AsString(), QString(64, QLatin1Char('0')));
    for (const char* name : {"CorrectedReturns", "InActive", "CFSP", "Foreign", "CorporateApplies", "T99KTPP"}) {
        EXPECT_FALSE(f(name).IsNull()) << name;
        EXPECT_FALSE(f(name).AsBoolean()) << name;
    }
    for (const char* name : {"W2ComputeFICA", "W2SuppressFullName", "PrintTelephone", "T99KPSE"})
        EXPECT_TRUE(f(name).AsBoolean()) << name;
    EXPECT_EQ(f("TINType").AsString(), QStringLiteral("EIN"));
    EXPECT_EQ(f("W2TypeOfEmployer").AsString(), QStringLiteral("R"));
    EXPECT_EQ(f("W2KindOfEmployer").AsString(), QStringLiteral("N"));
    EXPECT_EQ(f("MMREFTaxCode").AsString(), QStringLiteral("?"));
    EXPECT_EQ(f("MMREFAgentIndicator").AsString(), QStringLiteral("?"));
    EXPECT_FALSE(f("W3ThirdPartySickPayWH").IsNull());
    EXPECT_EQ(f("W3ThirdPartySickPayWH").AsCurrency(), Currency());
    EXPECT_FALSE(f("T98TotalShares").IsNull());
    EXPECT_EQ(f("T98CapitalReserve").AsCurrency(), Currency());
    dm->Client.Cancel();
    EXPECT_TRUE(dm->Client.IsEmpty());
}

TEST_F(ServicesTest, TransmitterCalculatedFields)
{
    auto& t = dm->Transmitter;
    auto set = [&t](const char* field, const char* value) {
        t.Edit();
        t.FieldByName(QLatin1String(field)).SetAsString(QLatin1String(value));
        t.Post();
    };
    auto calc = [&t](const char* field) { return t.FieldByName(QLatin1String(field)).AsString(); };
    set("EIN", "123456789");
    set("Zip", "627014489");
    set("CompanyZip", "62701");
    set("SubmitterZip", "6270144");
    EXPECT_EQ(calc("SubmitterEIN"), QStringLiteral("12-3456789"));
    EXPECT_EQ(calc("ZipCode"), QStringLiteral("62701-4489"));
    EXPECT_EQ(calc("ZipExt"), QStringLiteral("4489"));
    EXPECT_EQ(calc("CompanyZipCode"), QStringLiteral("62701"));
    EXPECT_EQ(calc("CompanyZipExt"), QString());
    EXPECT_EQ(calc("SubmitterZipCode"), QStringLiteral("6270144"));
    EXPECT_EQ(calc("SubmitterZipExt"), QString());
    Main::SuppressDashes = true;
    t.Refresh();
    EXPECT_EQ(calc("SubmitterEIN"), QStringLiteral("123456789"));
}

TEST_F(ServicesTest, IndiciaLinesOnlyWhenActive)
{
    dm->LoadIndicia();
    EXPECT_EQ(Main::IMbBarcodeId, QStringLiteral("00"));
    EXPECT_EQ(Main::IMbServiceTypeId, QStringLiteral("700"));
    EXPECT_EQ(QLDMod::IndiciaLines.Line1, QString());

    dm->Indicia.Edit();
    dm->Indicia.FieldByName(QStringLiteral("Active")).SetAsBoolean(true);
    dm->Indicia.FieldByName(QStringLiteral("Line2")).SetAsString(QStringLiteral("  "));
    dm->Indicia.FieldByName(QStringLiteral("Line4")).SetAsString(QStringLiteral(" CITY "));
    dm->Indicia.Post();
    dm->LoadIndicia();
    EXPECT_EQ(QLDMod::IndiciaLines.Line1, QStringLiteral("FIRST-CLASS MAIL"));
    EXPECT_EQ(QLDMod::IndiciaLines.Line2, QStringLiteral("PAID"));
    EXPECT_EQ(QLDMod::IndiciaLines.Line3, QStringLiteral("CITY"));
    EXPECT_EQ(QLDMod::IndiciaLines.Line4, QStringLiteral("PERMIT NO. XXXXX"));
    EXPECT_EQ(QLDMod::IndiciaLines.Line5, QString());
}

TEST_F(ServicesTest, TransactionsCommitAndRollBackOnce)
{
    dm->StartTransaction();
    dm->ABSCYearDataBase.ExecSQL(QStringLiteral("UPDATE Indicia SET Line1 = ?"), {QStringLiteral("ROLLED BACK")});
    dm->RollbackTransaction();
    dm->RollbackTransaction();
    dm->CommitTransaction();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Indicia WHERE Line1='FIRST-CLASS MAIL'"), 1);
    dm->StartTransaction();
    dm->ABSCYearDataBase.ExecSQL(QStringLiteral("UPDATE Indicia SET Line1 = ?"), {QStringLiteral("KEPT")});
    dm->CommitTransaction();
    dm->CommitTransaction();
    dm->RollbackTransaction();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Indicia WHERE Line1='KEPT'"), 1);
}

TEST_F(ServicesTest, WorkQueryAndWorkTable)
{
    // The work query runs what its user sets, with bound values.
    dm->ABSWorkQuery.SetSQL(QStringLiteral("SELECT COUNT(*) AS N FROM States WHERE CFSP <> ?"));
    dm->ABSWorkQuery.SetParams({QString()});
    dm->ABSWorkQuery.Open();
    EXPECT_EQ(dm->ABSWorkQuery.FieldByName(QStringLiteral("N")).AsInteger(), 33);
    dm->ABSWorkQuery.Close();

    // The work table lives in memory and is built by its user.
    const db::FieldDef fields[] = {{"Name", db::FieldType::String, 10}, {"Amount", db::FieldType::Currency, 0}};
    const db::IndexDef indexes[] = {{"IX_NAME", "Name", db::ixCaseInsensitive}};
    db::Database::Memory().CreateTable({QStringLiteral("WORKTABLE"), {std::begin(fields), std::end(fields)},
                                        {std::begin(indexes), std::end(indexes)}});
    dm->WorkTable.SetIndexName(QStringLiteral("IX_NAME"));
    dm->WorkTable.Open();
    for (const char* name : {"zeta", "Alpha"}) {
        dm->WorkTable.Append();
        dm->WorkTable.FieldByName(QStringLiteral("Name")).SetAsString(QLatin1String(name));
        dm->WorkTable.FieldByName(QStringLiteral("Amount")).SetAsCurrency(Currency::FromCents(150));
        dm->WorkTable.Post();
    }
    dm->WorkTable.First();
    EXPECT_EQ(dm->WorkTable.FieldByName(QStringLiteral("Name")).AsString(), "Alpha");
    EXPECT_EQ(dm->WorkTable.RecordCount(), 2);
    EXPECT_FALSE(dm->ABSCYearDataBase.TableExists(QStringLiteral("WORKTABLE")));
    dm->WorkTable.Close();
    db::Database::Memory().DropTable(QStringLiteral("WORKTABLE"));
}

TEST_F(ServicesTest, EnsureFormTableCreatesTheClientsTable)
{
    EXPECT_TRUE(dm->EnsureFormTable(QStringLiteral("T00A"), QString()));
    EXPECT_TRUE(dm->EnsureFormTable(QStringLiteral("T00A"), QStringLiteral("ACME01")));
    EXPECT_TRUE(dm->ABSCYearDataBase.TableExists(QStringLiteral("T00A")));
    EXPECT_TRUE(dm->ABSCYearDataBase.TableExists(QStringLiteral("T00AACME01")));
    EXPECT_GE(dm->ABSCYearDataBase.Schema(QStringLiteral("T00AACME01"))->ColumnOf(QStringLiteral("RGuid")), 0);
    EXPECT_TRUE(dm->EnsureFormTable(QStringLiteral("T00A"), QStringLiteral("ACME01")));  // there already

    EXPECT_FALSE(dm->ABSCYearDataBase.TableExists(QStringLiteral("TW3C")));
    EXPECT_TRUE(dm->EnsureFormTable(QStringLiteral("TW2C"), QStringLiteral("ACME01")));
    EXPECT_TRUE(dm->ABSCYearDataBase.TableExists(QStringLiteral("TW3C")));
    EXPECT_TRUE(dm->ABSCYearDataBase.TableExists(QStringLiteral("TW2CACME01")));
    EXPECT_TRUE(dm->EnsureFormTable(QStringLiteral("T0W2"), QStringLiteral("B2")));
    EXPECT_TRUE(dm->ABSCYearDataBase.TableExists(QStringLiteral("T0W2B2")));
    EXPECT_TRUE(prompter.shown.empty());

    // No definition, a prefix in lower case, or a suffix that is no client Id.
    for (const auto& [prefix, suffix] : {std::pair{"T0ZZ", "ACME01"}, std::pair{"t00a", "ACME02"},
                                         std::pair{"T00A", "X\"; DROP"}, std::pair{"T00A", "TOOLONGID"}}) {
        prompter.Answer(ui::Ok, QStringLiteral("Unable to create table ") + QLatin1String(prefix) + QLatin1String(suffix));
        EXPECT_THROW(dm->EnsureFormTable(QLatin1String(prefix), QLatin1String(suffix)), rtl::EAbort) << prefix << suffix;
        EXPECT_FALSE(dm->ABSCYearDataBase.TableExists(QLatin1String(prefix) + QLatin1String(suffix)));
    }
    EXPECT_EQ(prompter.shown.back().kind, ui::PromptKind::Error);
}

TEST_F(ServicesTest, FormImagesByIdentifier)
{
    const QString formsFolder = Main::FormsFolder;
    QByteArray picture("unchanged");

    // No form-image file: the message, then the command ends; the program and its data stay.
    prompter.Answer(ui::Ok, QStringLiteral("The following error occured while attempting to open "));
    EXPECT_THROW(dm->LoadFormImage(QStringLiteral("MISB"), picture), rtl::EAbort);
    EXPECT_TRUE(prompter.shown.back().text.contains(formsFolder + QStringLiteral("/GDIFORMS.ABS")));
    EXPECT_TRUE(prompter.shown.back().text.endsWith(QStringLiteral("The forms cannot be printed.")));
    EXPECT_FALSE(prompter.shown.back().text.contains(QStringLiteral("terminate")));
    EXPECT_TRUE(dm->ABSCYearDataBase.Connected());
    EXPECT_EQ(picture, QByteArray("unchanged"));

    QDir().mkpath(formsFolder);
    {
        db::Database forms;
        db::Database::CreateDatabase(formsFolder + QStringLiteral("/GDIFORMS.ABS"));
        forms.Open(formsFolder + QStringLiteral("/GDIFORMS.ABS"));
        forms.CreateTable({QStringLiteral("Forms"),
                           {{"FormID", db::FieldType::String, 10}, {"EMF", db::FieldType::Blob}},
                           {{"IX_FORMID", "FormID", db::ixPrimary | db::ixUnique}}});
        forms.ExecSQL(QStringLiteral("INSERT INTO Forms VALUES (?, ?)"),
                      {QStringLiteral("MISB"), QByteArray("<svg><text>~R.1</text></svg>")});
        forms.ExecSQL(QStringLiteral("INSERT INTO Forms VALUES (?, ?)"), {QStringLiteral("1096"), QByteArray("<svg/>")});
    }
    dm->LoadFormImage(QStringLiteral("MISB"), picture);
    EXPECT_EQ(picture, QByteArray("<svg><text>~R.1</text></svg>"));
    EXPECT_FALSE(dm->ABSCYearFormsConnection.Connected());
    dm->LoadFormImage(QStringLiteral("1096"), picture);
    EXPECT_EQ(picture, QByteArray("<svg/>"));

    // A missing identifier: No goes on with the picture unchanged, Yes ends the printing, not the program.
    prompter.Answer(ui::No, QStringLiteral("An error has occurred while attempting to load Enhanced Metafile W9. "));
    dm->LoadFormImage(QStringLiteral("W9"), picture);
    EXPECT_EQ(picture, QByteArray("<svg/>"));
    EXPECT_TRUE(prompter.shown.back().text.endsWith(QStringLiteral("Do you want to cancel printing?")));
    EXPECT_EQ(prompter.shown.back().icon, ui::Icon::Question);
    prompter.Answer(ui::Yes);
    EXPECT_THROW(dm->LoadFormImage(QStringLiteral("F4419"), picture), rtl::EAbort);
    EXPECT_TRUE(dm->ABSCYearDataBase.Connected());
    dm->LoadFormImage(QStringLiteral("MISB"), picture);
    EXPECT_EQ(picture, QByteArray("<svg><text>~R.1</text></svg>")) << "the forms file opens again";
}

TEST_F(ServicesTest, RecipientLookupFollowsTheReturns)
{
    ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T00A"), QStringLiteral("ACME01")));
    auto& cy = dm->ABSCYearDataBase;
    cy.ExecSQL(QStringLiteral("INSERT INTO T00AACME01 (Id, Counter, TINType, TIN, Name1, Street, City, State, Zip, "
                              "\"Foreign\") VALUES ('ACME01', 1, 'SSN', '123456789', 'JOHN DOE', '1 ELM ST', "
                              "'SPRINGFIELD', 'IL', '62701', 0)"));
    cy.ExecSQL(QStringLiteral("INSERT INTO T00AACME01 (Id, Counter, TINType, TIN, Name1) VALUES ('ACME01', 2, 'SSN', "
                              "'987654321', '  ')"));
    db::Table returns(cy, QStringLiteral("T00AACME01"), QStringLiteral("IX_DEFAULT"));
    returns.Open();
    ASSERT_TRUE(returns.FindKey({1}));

    dm->SetRecipientLookupBuilt(true);
    dm->SaveRecipientLookup(returns, 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Recipient WHERE TIN='123456789' AND Name1='JOHN DOE' AND City='SPRINGFIELD'"), 1);
    EXPECT_FALSE(dm->RecipientLookupBuilt);

    // Unchanged: nothing is written and the flag stays.
    dm->SetRecipientLookupBuilt(true);
    dm->SaveRecipientLookup(returns, 1);
    EXPECT_TRUE(dm->RecipientLookupBuilt);

    // Changed: the lookup row follows, the flag is cleared.
    returns.Edit();
    returns.FieldByName(QStringLiteral("City")).SetAsString(QStringLiteral("CHICAGO"));
    returns.Post();
    dm->SaveRecipientLookup(returns, 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Recipient WHERE TIN='123456789' AND City='CHICAGO'"), 1);
    EXPECT_FALSE(dm->RecipientLookupBuilt);

    // A row without a name: nothing.
    ASSERT_TRUE(returns.FindKey({2}));
    dm->SaveRecipientLookup(returns, 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Recipient"), 1);
}

TEST_F(ServicesTest, EmployeeLookupNeedsTheWholeName)
{
    ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T0W2"), QStringLiteral("ACME01")));
    auto& cy = dm->ABSCYearDataBase;
    cy.ExecSQL(QStringLiteral("INSERT INTO T0W2ACME01 (Id, Counter, TIN, FirstName, LastName, City) VALUES "
                              "('ACME01', 1, '111223333', 'ANN', 'LEE', 'PEORIA')"));
    cy.ExecSQL(QStringLiteral("INSERT INTO T0W2ACME01 (Id, Counter, TIN, FirstName, LastName) VALUES "
                              "('ACME01', 2, '222334444', '', 'NOFIRST')"));
    db::Table w2(cy, QStringLiteral("T0W2ACME01"), QStringLiteral("IX_DEFAULT"));
    w2.Open();
    dm->SetRecipientLookupBuilt(true);
    for (w2.First(); !w2.Eof(); w2.Next())
        dm->SaveEmployeeLookup(w2, w2.FieldByName(QStringLiteral("Counter")).AsInteger());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Employee"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Employee WHERE TIN='111223333' AND City='PEORIA'"), 1);
    EXPECT_TRUE(dm->RecipientLookupBuilt);
}

TEST_F(ServicesTest, CsidFilterAndPostHandlerBinding)
{
    dm->FilterCsidByClient(QStringLiteral("X' OR ClientID<>'"));
    EXPECT_EQ(dm->CsidFilterClient, QStringLiteral("X' OR ClientID<>'"));
    dm->ABSCYearDataBase.ExecSQL(QStringLiteral("INSERT INTO CSID (ClientID, State) VALUES (?, ?)"),
                                 {QStringLiteral("acme01"), QStringLiteral("IL")});
    dm->ABSCYearDataBase.ExecSQL(QStringLiteral("INSERT INTO CSID (ClientID, State) VALUES (?, ?)"),
                                 {QStringLiteral("ACME012"), QStringLiteral("IL")});
    dm->Csid.Refresh();
    EXPECT_EQ(dm->Csid.RecordCount(), 0);  // the quote stays inside the value
    dm->FilterCsidByClient(QStringLiteral("ACME01"));
    EXPECT_EQ(dm->Csid.RecordCount(), 1);  // case ignored, no partial match
    EXPECT_EQ(dm->Csid.FieldByName(QStringLiteral("Description")).AsString(), QStringLiteral("Illinois"));

    EXPECT_TRUE(dm->Client.OnPostError);
    dm->DetachPostErrorHandler(QStringLiteral("client"));
    dm->DetachPostErrorHandler(QStringLiteral("Recipient"));  // changes nothing
    EXPECT_FALSE(dm->Client.OnPostError);
    EXPECT_TRUE(dm->Csid.OnPostError);
    EXPECT_TRUE(dm->Recipient.OnPostError);
    EXPECT_TRUE(dm->Client.OnEditError);
    dm->AttachPostErrorHandler(QStringLiteral("Client"));
    EXPECT_TRUE(dm->Client.OnPostError);
}

TEST_F(ServicesTest, EngineErrorsOfTheSharedTables)
{
    struct Case {
        int code;
        int answer;
        const char* text;
        ui::PromptKind kind;
        db::DataAction action;
    };
    const Case cases[] = {
        {db::kTableLocked, ui::Retry, "Table is locked!", ui::PromptKind::MessageBox, db::daRetry},
        {db::kTableLocked, ui::Cancel, "Table is locked!", ui::PromptKind::MessageBox, db::daAbort},
        {db::kRecordLocked, ui::Retry, "Record is locked by another user!", ui::PromptKind::MessageBox, db::daRetry},
        {db::kRecordLocked, ui::Cancel, "Record is locked by another user!", ui::PromptKind::MessageBox, db::daAbort},
        {db::kKeyViolation, ui::Ok, "Key violation in Client. Modify the record and try again.", ui::PromptKind::Error,
         db::daAbort},
        {db::kDeletedAtPost, ui::Ok, "Record was deleted by another user.\r\nTable will now be refreshed!",
         ui::PromptKind::MessageBox, db::daAbort},
        {db::kDeletedAtEdit, ui::Ok, "Record was deleted by another user.\r\nTable will now be refreshed!",
         ui::PromptKind::MessageBox, db::daAbort},
        {db::kChangedAtPost, ui::Ok, "This record was modified by another user and will be refreshed!",
         ui::PromptKind::MessageBox, db::daAbort},
        {db::kChangedAtEdit, ui::Ok, "This record was modified by another user and will be refreshed!",
         ui::PromptKind::MessageBox, db::daAbort},
        {db::kGeneralError, ui::Ok, "Disk full", ui::PromptKind::Error, db::daAbort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        prompter.Answer(c.answer);
        db::DataAction action = db::daFail;
        dm->DataSetErrorHandler(dm->Client,
                                db::EngineError(c.code, QStringLiteral("Disk full"), QStringLiteral("Key violation in Client")),
                                action);
        EXPECT_EQ(action, c.action);
        const ui::Prompt& p = prompter.shown.back();
        EXPECT_EQ(p.text, QString::fromLatin1(c.text));
        EXPECT_EQ(p.kind, c.kind);
        if (c.kind == ui::PromptKind::MessageBox)
            EXPECT_EQ(p.caption, QStringLiteral("Information"));
    }
    // An error that is not the engine's: its own message.
    prompter.Answer(ui::Ok);
    db::DataAction action = db::daRetry;
    dm->DataSetErrorHandler(dm->Client, std::runtime_error("plain failure"), action);
    EXPECT_EQ(action, db::daAbort);
    EXPECT_EQ(prompter.shown.back().text, QStringLiteral("plain failure"));
}

namespace {

// Answers the lock message by letting the other workstation post first.
class PostFirstPrompter : public ui::Prompter {
public:
    explicit PostFirstPrompter(db::Table& other) : other_(other), previous_(&ui::CurrentPrompter())
    {
        ui::InstallPrompter(this);
    }
    ~PostFirstPrompter() override { ui::InstallPrompter(previous_); }
    int Show(const ui::Prompt& prompt) override
    {
        texts.push_back(prompt.text);
        if (texts.size() > 1)
            return ui::Cancel;
        other_.Post();
        return ui::Retry;
    }
    std::optional<QString> Input(const ui::Prompt&) override { return std::nullopt; }
    void Beep(ui::BeepKind) override {}
    std::vector<QString> texts;

private:
    db::Table& other_;
    ui::Prompter* previous_;
};

}  // namespace

TEST_F(ServicesTest, TwoWorkstationsOnOneClient)
{
    AddClient(QStringLiteral("ACME01"), {{"Name1", "BEFORE"}});
    Main::SessionGuid = kGuid2;
    Main::LastSessionGuid.clear();
    TQLDM other;
    ASSERT_TRUE(other.Client.FindKey({QStringLiteral("ACME01")}));
    ASSERT_TRUE(dm->Client.FindKey({QStringLiteral("ACME01")}));

    // The second edit waits for the first: Retry after the other posted proceeds
    // on the row as the other left it.
    other.Client.Edit();
    other.Client.FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("THEIRS"));
    {
        PostFirstPrompter answer(other.Client);
        dm->Client.Edit();
        EXPECT_EQ(answer.texts, (std::vector<QString>{QStringLiteral("Record is locked by another user!")}));
    }
    EXPECT_EQ(dm->Client.State(), db::dsEdit);
    EXPECT_EQ(dm->Client.FieldByName(QStringLiteral("Name1")).AsString(), QStringLiteral("THEIRS"));
    dm->Client.Cancel();

    // Changed there after it was read here: the message, the row refreshed, nothing posted.
    dm->Client.Edit();
    dm->Client.FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("MINE"));
    other.ABSCYearDataBase.ExecSQL(QStringLiteral("UPDATE Client SET Name2 = 'CHANGED' WHERE Id = 'ACME01'"));
    prompter.Answer(ui::Ok, QStringLiteral("This record was modified by another user and will be refreshed!"));
    EXPECT_THROW(dm->Client.Post(), rtl::EAbort);
    EXPECT_EQ(dm->Client.State(), db::dsBrowse);
    EXPECT_EQ(dm->Client.FieldByName(QStringLiteral("Name1")).AsString(), QStringLiteral("THEIRS"));
    EXPECT_EQ(dm->Client.FieldByName(QStringLiteral("Name2")).AsString(), QStringLiteral("CHANGED"));

    // Deleted there: the message, the table refreshed, nothing posted.
    dm->Client.Edit();
    dm->Client.FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("MINE"));
    other.ABSCYearDataBase.ExecSQL(QStringLiteral("DELETE FROM Client WHERE Id = 'ACME01'"));
    prompter.Answer(ui::Ok, QStringLiteral("Record was deleted by another user."));
    EXPECT_THROW(dm->Client.Post(), rtl::EAbort);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Client"), 0);
    EXPECT_TRUE(dm->Client.IsEmpty());

    // With the post handler detached a failed post reaches the caller as it is.
    AddClient(QStringLiteral("ACME02"), {{"Name1", "SECOND"}});
    dm->DetachPostErrorHandler(QStringLiteral("Client"));
    dm->Client.Append();
    dm->Client.FieldByName(QStringLiteral("Id")).SetAsString(QStringLiteral("ACME02"));
    EXPECT_THROW(dm->Client.Post(), db::EngineError);
    dm->Client.Cancel();
}
