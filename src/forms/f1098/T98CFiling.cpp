/*
 * Describes how 1098-C returns leave and enter files: the payee record's amounts and tail, the
 * IRSTAX and delimited text imports, the roll-forward columns and the export, print-and-mail and
 * backup column lists. Each description is built once in a function-local static, and Describe
 * attaches all five to the form's description. The payee record's tail is read from the row's
 * boxes, with the odometer reading sent as special data, and the afterAmounts hook clears the
 * account number. Roll forward brings the vehicle's year, make and model through RolledVehicle,
 * which picks the prior table's layout by the width of its Box2a.
 */
#include "forms/f1098/T98CFiling.h"
#include "platform/rtl/Text.h"

#include "efile/MagMedia.h"
#include "forms/shared/ReturnFileColumns.h"
#include "foundation/T98C_f.h"
#include "foundation/Vexa.h"
#include "framework/entry/EfilePayees.h"
#include "framework/importexport/IrstaxImport.h"
#include "framework/importexport/ReturnFiles.h"
#include "framework/importexport/RollForward.h"
#include "framework/importexport/TextImport.h"
#include "platform/db/Table.h"

namespace T98CFiling {

namespace {

using ReturnFileColumns::Columns;

// This is the width of the odometer special data: PadLeftZeros fills shorter readings on the left,
// so "12345" becomes "0012345".
constexpr int kOdometerDigits = 7;

// Fills the 1098-C fields of the payee record from the row. The writer must be a TMag1098C,
// because a dynamic_cast to a reference throws std::bad_cast when the type does not match.
void Tail(TMagBase& writer, const entry::EfileRow& row, const QString&)
{
    auto& c = dynamic_cast<TMag1098C&>(writer);
    c.DateOfContribution = row.Date("Box1");
    c.VehicleYear = row.Text("Box2b");
    c.VehicleMake = row.Text("Box2c");
    c.VehicleModel = row.Text("Box2d");
    c.VehicleIdentification = row.Text("Box3");
    c.TransactionIndicator = row.Flag("Box4a");
    c.DateOfSale = row.Date("Box4b");
    c.TransferAfterImprovements = row.Flag("Box5a");
    c.TransferBelowFairMarketValue = row.Flag("Box5b");
    c.VehicleDescription = row.Text("Box5c");
    c.GoodsOrServicesProvided = row.Flag("Box6a");
    c.IntangibleReligiousBenefits = row.Flag("Box6c");
    c.GoodsAndServices = row.Text("Box6cDesc");
    c.DeductionAtMost500 = row.Flag("Box7");
    // An empty or all-blank Box2a leaves the special data empty instead of seven zeros.
    c.SpecialData = OdometerSpecialData(row.Text("Box2a"));
}

// The window keeps no account number: the record carries none, whatever the column holds.
void NoAccount(TMagBase& writer, const entry::EfileRow&) { writer.AccountNumber.clear(); }

const entry::EfileDesc& Efile()
{
    static const entry::EfileDesc desc = [] {
        entry::EfileDesc d;
        // Box 4c fills amount slot 4 and box 6b fills slot 6; the other slots keep the EfileDesc
        // defaults.
        d.amountColumns[4] = S("Box4c");
        d.amountColumns[6] = S("Box6b");
        d.exclusionColumns = {S("State")};
        // These are the boxes Tail reads, and Box2a is among them because the odometer feeds the
        // special data.
        d.tailColumns = Columns("Box1,Box2a,Box2b,Box2c,Box2d,Box3,Box4a,Box4b,Box5a,Box5b,Box5c,Box6a,Box6c,"
                                "Box6cDesc,Box7");
        d.fillTail = Tail;
        d.afterAmounts = NoAccount;
        return d;
    }();
    return desc;
}

const entry::IrstaxImportDesc* IrstaxImport()
{
    using Column = entry::IrstaxColumn;
    // The vehicle's fields are read whatever the payments; the odometer only
    // from the layout of 2014, which has it; year, make and model from the
    // layouts of the known years. Make and model are wider in the record
    // than in the table: the import cuts them and says so. The vehicle's
    // number and the improvements or use come whole, blanks and all.
    const auto text = [](const char* column, int first, int width, Column::Kind kind = Column::Text) {
        // Each helper sets payment to false on its column. The third value is where the column
        // starts in the record and the fourth its width; a date always takes 8 positions and a
        // flag 1.
        Column c{kind, S(column), first, width};
        c.payment = false;
        return c;
    };
    const auto flag = [](const char* column, int first) {
        Column c{Column::Flag, S(column), first, 1};
        c.payment = false;
        return c;
    };
    const auto date = [](const char* column, int first) {
        Column c{Column::Date, S(column), first, 8};
        c.payment = false;
        return c;
    };
    const auto vehicle = [&text](const char* column, int first, int width) {
        Column c = text(column, first, width);
        c.knownYears = true;
        c.cutWarned = true;
        return c;
    };
    // Capturing the helpers by reference works because the static is built during the first call,
    // while the helpers still exist.
    static const entry::IrstaxImportDesc desc = [&] {
        entry::IrstaxImportDesc d;
        d.typeOfReturn = S("X");
        d.formTitle = S("1098-C");
        d.paymentsOfKnownYears = true;
        d.account = false;
        Column odometer = text("Box2a", 663, 7);
        odometer.year = "2014";
        // Each column is read from the record by position and width; for example, Box2c takes 13
        // characters starting at 553, so it ends at 565.
        d.columns = {date("Box1", 652),
                     odometer,
                     vehicle("Box2b", 549, 4),
                     vehicle("Box2c", 553, 13),
                     vehicle("Box2d", 566, 14),
                     text("Box3", 588, 25, Column::UntrimmedText),
                     flag("Box4a", 546),
                     date("Box4b", 723),
                     flag("Box5a", 547),
                     flag("Box5b", 548),
                     text("Box5c", 613, 39, Column::UntrimmedText),
                     flag("Box6a", 660),
                     flag("Box6c", 661),
                     text("Box6cDesc", 731, 16),
                     flag("Box7", 662)};
        return d;
    }();
    return &desc;
}

const entry::TextImportDesc* TextImport()
{
    using enum entry::ImportKind;
    // The 13 recipient columns come first and the boxes start at column 13. The two dates name
    // their own error messages. Box3, the vehicle's number, is the unique key.
    static const entry::TextImportDesc desc{
        .columns = 32,
        .recipient = {{"Name1", Text},       {"Name2", Text},   {"Street", Text},      {"Street2", Text},
                      {"City", Text},        {"State", Text},   {"Zip", Zip},          {"DeliveryPoint", Text},
                      {"Foreign", Indicator}, {"Street3", Text}, {"TINType", Text},     {"TIN", Text},
                      {"NameControl", Text}},
        .firstBoxColumn = 13,
        .boxes = {{"Box1", Date, "Invalid Contribution Date (%1)"}, {"Box2a", Text},  {"Box2b", Text},
                  {"Box2c", Text},  {"Box2d", Text},      {"Box3", Text},  {"Box4a", Indicator},
                  {"Box4b", Date, "Invalid Date of Sale (%1)"},            {"Box4c", Money},  {"Box5a", Indicator},
                  {"Box5b", Indicator}, {"Box5c", Text}, {"Box6a", Indicator}, {"Box6b", Money}, {"Box6c", Indicator},
                  {"Box6cDesc", Text}, {"Box7", Indicator}, {"Printed", Indicator}},
        .uniqueKey = "Box3",
    };
    return &desc;
}

// Where the prior year's table keeps the vehicle's year, make and model. Its
// layout is told by its first box 2 column: four characters wide in the 2013
// layout, which had no odometer and kept the year there.
struct VehicleLayout {
    // This is the width Box2a must have in the prior table for the layout to apply; 0 matches any
    // width.
    int box2aSize;             // 0: any other
    // These are the prior-table columns that hold year, make and model, in the order of
    // kVehicleColumns.
    const char* from[3];
};
constexpr const char* kVehicleColumns[3] = {"Box2b", "Box2c", "Box2d"};
// Layouts are tried in order, so the four-wide test comes before the catch-all. Example: when
// Box2a is 4 wide, year comes from Box2a, make from Box2b and model from Box2c.
constexpr VehicleLayout kVehicleLayouts[] = {
    {4, {"Box2a", "Box2b", "Box2c"}},
    {0, {"Box2b", "Box2c", "Box2d"}},
};

// Box2a to Box2d are left out of the list. RolledVehicle supplies year, make and model according
// to the prior layout, and the odometer is not carried forward.
const entry::RollForwardDesc* RollForward()
{
    static const entry::RollForwardDesc desc{
        {}, Columns("Box1,Box3,Box4a,Box4b,Box4c,Box5a,Box5b,Box5c,Box6a,Box6b,Box6c,Box6cDesc,Box7"), {},
        &RolledVehicle};
    return &desc;
}

const entry::ReturnFilesDesc* ReturnFiles()
{
    static const entry::ReturnFilesDesc desc{
        ReturnFileColumns::AddressExport(),
        Columns("NameControl,Box1,Box2a,Box2b,Box2c,Box2d,Box3,Box4a,Box4b,Box4c,Box5a,Box5b,Box5c,Box6a,Box6b,"
                "Box6c,Box6cDesc,Box7,CreateDate,CreateUser,UpdateDate,UpdateUser,Printed,Summary,Mag,W9Date,"
                "TaxpayerID"),
        Columns("CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,ZipExt,"
                "Box1,Box2a,Box2b,Box2c,Box2d,Box3,Box4a,Box4b,Box4c,Box5a,Box5b,Box5c,Box6a,Box6b,Box6c,Box6cDesc,"
                "Box7"),
        // The backup file keeps the columns in the order the table once had them.
        Columns("ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,"
                "STREET,STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,BOX1,BOX3,BOX4A,BOX4B,BOX4C,"
                "BOX5A,BOX5B,BOX5C,BOX6A,BOX6B,BOX6C,BOX6CDESC,BOX7,CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,"
                "BULKTINRESULT,BULKTINID,EMAIL,W9DATE,NOTES,BOX2B,BOX2C,RGUID,CREATEDAY,UPDATEDAY,ACCOUNT,BOX2D,"
                "B1DATE,B2DATE,BOX2A"),
    };
    return &desc;
}

}  // namespace

// Blank or whitespace-only mileage gives an empty string; otherwise the untrimmed text is passed
// to PadLeftZeros.
QString OdometerSpecialData(const QString& box2a)
{
    if (box2a.trimmed().isEmpty())
        return {};
    return Vexa::PadLeftZeros(kOdometerDigits, box2a);
}

entry::Values RolledVehicle(const db::Table& prior, bool newYear)
{
    // A run into a new calendar year carries no vehicle and returns an empty list.
    if (newYear)
        return {};
    const db::Field* first = prior.FindField(QStringLiteral("Box2a"));
    // A prior table with no Box2a gives size 0, which the four-wide layout cannot match, so the
    // catch-all applies.
    const int size = first ? first->Size() : 0;
    for (const VehicleLayout& layout : kVehicleLayouts) {
        if (layout.box2aSize != 0 && layout.box2aSize != size)
            continue;
        entry::Values values;
        // Source columns missing from the prior table are skipped, so the list can hold fewer than
        // three values.
        for (int k = 0; k < 3; ++k)
            if (const db::Field* from = prior.FindField(QLatin1String(layout.from[k])))
                values.emplace_back(QLatin1String(kVehicleColumns[k]), from->AsString());
        return values;
    }
    return {};
}

// Each description lives in a function-local static, so the pointers stored in d outlive the call.
void Describe(entry::FormDesc& d)
{
    d.efile = &Efile();
    d.irstaxImport = IrstaxImport();
    d.textImport = TextImport();
    d.rollForward = RollForward();
    d.returnFiles = ReturnFiles();
}

}  // namespace T98CFiling
