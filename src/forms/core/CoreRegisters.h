#pragma once
// The core forms' register listings. The three registers share one layout,
// differing in a few positions and the padding of a caption; each form's
// unit gives its own and keeps its register variable.
#include "framework/entry/EntryForm.h"
#include "framework/reports/R1099Register.h"
#include "framework/reports/RegisterListing.h"

#include <array>

namespace CoreRegisters {

struct Layout {
    const char* title;                   // "1099-MISC Register Listing"
    int blanksBeforeName = 0;            // around "Recipient's Name", so that its underline spans the column
    int blanksAfterName = 0;
    double apartment = 5.81;             // left of "Apt." and of the apartment
    double account = 6.16;               // left of "Account Number", the account and the delivery point
    std::array<double, 4> headerLines{};  // tops of the four centred lines of the page header
    bool secondTINNotice = true;         // the form keeps the notice: "2nd Notice" on the second line
    double tin = 2.73;                   // left of the taxpayer id and of the second TIN notice
    double street = 3.50;                // left of the street and of the city line
    double streetWidth = 2.27;
    double summaryValue = 1.95;          // left of the count and of the hash
    const char* accountCaption = "Account Number";
    int accountBlanks = 5;               // around the account caption
    // The form's own words: the name column's title, the count's caption
    // (nullptr: the base's) and the sort line of the order by name (a string
    // number; 0: the base's).
    const char* nameCaption = "Recipient's Name";
    const char* countCaption = nullptr;
    int name1SortLine = 0;
    int streetBlanks = 19;               // around "Street Address"
};

// Each is defined beside its register's class: the registers include this
// header, and this unit includes none of theirs.
const entry::RegisterDesc* Misc();
const entry::RegisterDesc* Int();
const entry::RegisterDesc* Div();

}  // namespace CoreRegisters

// The register of a core form: the shared register laid out as the core
// forms print it, with their second-TIN notice and the natural order's sort line.
class TrptCoreRegister : public Trpt1099Register {
public:
    TrptCoreRegister(db::Table& returns, db::Table& client, const CoreRegisters::Layout& layout);

    void lbSecondTINNoticePrint(QString& value) override;
    void lbSubTitlePrint(QString& value) override;

private:
    bool secondTINNotice_;
    int name1SortLine_;
};
