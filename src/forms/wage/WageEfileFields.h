/*
 * Fills the members that the EFW2 and EFW2C writers share, for any Writer type that has members of
 * these names. FillCompany copies the submitter record and the resubmission choice from the drive
 * options. FillEmployerFields reads the employer from the current client row by column name. Both
 * only assign members; they keep no state, and the caller may call them in either order before
 * writing.
 */
#pragma once
// The fields the EFW2 and EFW2C writers name alike, filled once for both:
// the submitting company and its contact, and the employer of the block.
#include "efile/SelDriveWage.h"
#include "forms/wage/W2Efile.h"
#include "platform/db/Table.h"

namespace WageForms {

// The submitter is always written as domestic: the foreign flag is set false and the three foreign
// fields are cleared, whatever the writer held before.
template <class Writer>
void FillCompany(Writer& w, const WageSubmitter& t, const TfmSelectDriveWage& options)
{
    w.SubmitterEIN = t.ein;
    w.UserID = t.pin;
    w.ResubIndicator = options.IsResubmission();
    w.ResubWFID = options.ResubmissionWFID();
    w.CompanyName = t.name;
    w.CompanyLocationAddress = t.locationAddress;
    w.CompanyDeliveryAddress = t.deliveryAddress;
    w.CompanyCity = t.city;
    w.CompanyState = t.state;
    w.CompanyZip = t.zip;
    w.CompanyZipExt = t.zipExt;
    w.CompanyForeign = false;
    w.CompanyForeignState.clear();
    w.CompanyForeignPostalCode.clear();
    w.CompanyCountryCode.clear();
    w.ContactName = t.contact;
    w.ContactPhone = t.phone;
    w.ContactPhoneExt = t.phoneExt;
    w.ContactEmail = t.email;
    w.ContactFax = t.fax;
    w.PreparerCode = t.preparerCode;
}

// The employer from the client row.
template <class Writer>
void FillEmployerFields(Writer& w, const db::Table& c)
{
    const auto text = [&c](const char* column) { return c.FieldByName(QString::fromLatin1(column)).AsString(); };
    w.TaxYear = text("TaxYear");
    w.EmployerEIN = text("TIN");
    w.AgentIndicator = text("MMREFAgentIndicator");
    w.AgentForEIN = text("MMREFAgentForEIN");
    w.EstablishmentNumber = text("W2EstablishmentNumber");
    w.EmployerName = text("Name1");
    // The location address comes from Street2 and the delivery address from Street1.
    w.EmployerLocationAddress = text("Street2");
    w.EmployerDeliveryAddress = text("Street1");
    w.EmployerForeign = c.FieldByName(QStringLiteral("Foreign")).AsBoolean();
    // This runs after EmployerForeign is set because it reads that flag, which decides how City
    // and Street3 make up the city.
    w.EmployerCity = EmployerCity(text("City"), w.EmployerForeign, text("Street3"));
    w.EmployerState = text("State");
    w.EmployerZip = text("Zip");
    w.EmployerZipExt = text("ZipExt");
    w.EmployerForeignState = text("MMREFForeignState");
    w.EmployerForeignPostalCode = text("MMREFPostalCode");
    w.EmployerCountryCode = text("MMREFCountryCode");
    w.KindOfEmployer = text("W2KindOfEmployer");
    w.EmploymentCode = text("W2TypeOfEmployer");
    w.EmployerContactName = text("Contact");
    w.EmployerContactPhone = text("Telephone");
    // No column feeds the employer's phone extension, so it is cleared each time.
    w.EmployerContactPhoneExt.clear();
    w.EmployerContactFax = text("Fax");
    w.EmployerContactEmail = text("EMail");
}

}  // namespace WageForms
