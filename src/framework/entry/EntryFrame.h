#pragma once
// What the frame of an entry window takes from its form's description
// beyond the boxes and places: the Order By items, the Locate grid, the
// drop-downs of its lookup combos, the fields a post requires, the ranges of
// its dates, the payer's block, the payer's state ids beside the returns and
// the address block that the Foreign box switches. A form without one of
// them has none: the engine adds nothing of its own.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace db {
class Table;
}

namespace entry {

// An item of the Order By menu and the index of the returns table it selects.
struct OrderByItem {
    QString item;   // "muMainOrderByZip"
    QString index;  // "IX_ZIP"
};

// A column of the Locate dialog's grid or of a lookup combo's drop-down.
struct Column {
    QString field;
    int width = 10;            // characters
    QString title;
    bool checkBox = false;     // a flag shown ticked for "True"
    QString datePicture = {};  // a date shown through it ("mm/dd/yy"); empty: mm/dd/yyyy
};

// A shared table that lookup combos list (an entry's items name it): the
// key written into the return and the columns of the drop-down.
struct LookupTable {
    QString table;             // "States"
    QString key;               // "Id"
    std::vector<Column> columns;
};

enum RequiredFlag : unsigned {
    DomesticOnly = 1u << 0,        // not asked of a foreign address
    EvenForCorrections = 1u << 1,  // asked of a corrections client too
    BeforeTINCheck = 1u << 2,      // asked before the TIN and its type are checked
    DateValue = 1u << 3,           // a date column: required is a date other than none
};

// A field that a post requires, in the order the post asks for them. An
// empty field beeps, focuses the control and refuses the post: with
// message 1006 ("Field "%s" requires input") and the label, with the
// string-table message given, or, with message 0, with the label as the text.
struct RequiredField {
    QString control;
    QString column;     // read while the control is absent
    QString label;
    int message = 1006;
    unsigned flags = 0;
};

// The first and last date a date entry takes.
struct DateRange {
    QString control;
    QDate minimum;
    QDate maximum;
};

// A date entry that shows and reads its dates otherwise than mm/dd/yyyy: its
// format in the runtime's patterns ("mm/dd/yy"), the first of the hundred
// years that a two-digit year stands for (1950; 0: the runtime's window),
// and the years its drop-down calendar lists (none: no calendar).
struct DateFormat {
    QString control;
    QString format;
    int centuryFrom = 0;
    int firstListYear = 0;
    int lastListYear = 0;
};

// The payer's block: the font of its memo by the number of lines it shows
// (index 2 to 5; 0 leaves the font as it is), which the telephone line
// below it takes as well, and the font it has before any client fills it.
// The telephone line shows always, or only when the client's flag named
// here is set.
struct PayerBlock {
    std::array<int, 6> memoPoints{};
    int designPoints = 10;
    QString telephoneFlag;  // "PrintTelephone"; empty: always
};

// A column of the returns table that names a state of the payer, and the
// calculated column beside it that shows the payer's id for that state.
struct StateIdColumn {
    QString state;      // "State1"
    QString id;         // "PayerState1Number"
    int size = 15;
    QString combo;      // the state's drop-down, whose hint names that id as the pointer comes over it
    bool trimmed = false;  // the id shown without the blanks around it
};

// The address block that the Foreign check box switches: the domestic-only
// boxes hide and the foreign-only ones show, the delivery point's box is
// patterned and disabled, and a city edit (where one is named) takes the
// foreign line and widens to the street's width.
struct ForeignAddress {
    // Another address block that the same flag switches (the 1099-LTC's
    // insured): its city edit takes its own foreign line as the first does.
    // A block with a rule of its own is laid out by the rule, decided from
    // the row as it stands, so that it shows what its copies print.
    struct City {
        QString city;           // "edInsCity"
        QString cityColumn;     // "InsCity"
        QString foreignColumn;  // "InsStreet3"
        QString cityCaption;    // "INSURED'S City"
        QString street;         // "edInsStreet"
        QStringList domestic = {};  // its own boxes hidden while it is foreign
        bool (*abroad)(const db::Table& row) = nullptr;  // none: the Foreign flag
    };
    QString check;             // "chForeign"
    QString column;            // the flag column: "Foreign"
    QString city;              // "edCity"
    QString cityColumn;        // "City"
    QString foreignColumn;     // "Street3"
    QString cityCaption;       // "City"
    int foreignCaption = 0;    // string-table number of the city box's foreign caption
    int foreignHint = 0;       // and of the city edit's foreign hint
    QString street;            // "edStreet": the width of a foreign city line
    QStringList domestic;      // hidden, with their boxes, for a foreign address
    QStringList foreignOnly;   // shown, with their boxes, only for a foreign address
    QString deliveryPoint;     // "edDP"
    std::vector<City> alsoCities;
};

// Every city edit the Foreign box switches: the first block's, then the others'.
inline std::vector<ForeignAddress::City> ForeignCities(const ForeignAddress& address)
{
    std::vector<ForeignAddress::City> cities;
    if (!address.check.isEmpty() && !address.city.isEmpty())
        cities.push_back({address.city, address.cityColumn, address.foreignColumn, address.cityCaption, address.street});
    cities.insert(cities.end(), address.alsoCities.begin(), address.alsoCities.end());
    return cities;
}

// An item of a list that stores a code ("Slots\t7"): the text it shows and
// the code after its tab (an item without a tab stores its text).
inline QString ItemText(const QString& item) { return item.section(QLatin1Char('\t'), 0, 0); }
inline QString ItemCode(const QString& item)
{
    return item.contains(QLatin1Char('\t')) ? item.section(QLatin1Char('\t'), 1) : item;
}

// The type list of the Filtering command's dialog: its first item matches
// every type; each other item shows its text and filters on the code after
// its tab ("Slots\t7"). No items: the dialog shows no type list.
struct FilterTypes {
    QString all;         // "All Wagers"
    QStringList items;
    QString hint;
};

struct FrameDesc {
    std::vector<OrderByItem> orderBy;
    std::vector<Column> locate;
    std::vector<LookupTable> lookups;
    std::vector<RequiredField> required;
    std::vector<DateRange> dateRanges;
    std::vector<DateFormat> dateFormats;
    PayerBlock payer;
    std::vector<StateIdColumn> stateIds;
    ForeignAddress foreign;    // no check box named: no foreign address
    FilterTypes filterTypes;
};

}  // namespace entry
