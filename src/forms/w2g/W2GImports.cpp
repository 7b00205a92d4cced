#include "forms/w2g/W2GImports.h"
#include "platform/rtl/Text.h"

#include "framework/importexport/RollForward.h"
#include "foundation/MainSettings.h"

#include <QDate>

namespace W2GImports {

namespace {

using enum entry::ImportKind;

// The file's columns 15 and 16: the type of wager and the wager.
constexpr int kWagerType = 15;
constexpr int kWager = 16;

// The type of wager is required and one of the nine codes; the wager, taken
// as it stands into a new return only, and the amounts added must be amounts.
QString CheckLine(TextImport::LineReader& line)
{
    const QString type = line.Text(kWagerType);
    if (type.isEmpty())
        return S("You must specify a Type of Wager Code!");
    if (type.size() != 1 || type[0] < QLatin1Char('1') || type[0] > QLatin1Char('9'))
        return S("Invalid Type of Wager Code = ") + type;
    if (!line.IsEmpty(kWager) && !TextImport::ParseAmount(line.Text(kWager)))
        return TextImport::AmountError(line.Text(kWager), kWager);
    // An amount that is no number refuses the file here, before anything is written.
    return TextImport::CheckAmounts(line);
}

int TaxYear() { return QString::fromLatin1(Main::kYearTag).right(4).toInt(); }

QStringList Columns(const char* commaList) { return S(commaList).split(QLatin1Char(',')); }

// A new calendar year starts every return on the first day of the year;
// otherwise the prior date won goes with the boxes.
entry::Values RolledForward(const db::Table&, bool newYear)
{
    if (!newYear)
        return {};
    return {{S("Box2"), QDate(TaxYear(), 1, 1)}};
}

}  // namespace

QDate LatestDateWon() { return QDate(TaxYear() + 1, 12, 31); }

const entry::TextImportDesc* TextImport()
{
    static const entry::TextImportDesc desc{
        .columns = 32,
        .recipient = {{"Name1", Text}, {"Name2", Text}, {"Street", Text}, {"Street2", Text}, {"City", Text},
                      {"State", Text}, {"Zip", Zip}, {"Foreign", Indicator}, {"Street3", Text},
                      {"TINType", Text}, {"TIN", Text}, {"NameControl", Text}},
        .firstBoxColumn = 12,
        // Any TIN type goes, so long as its TIN fits it.
        .tinTypeChecked = false,
        .boxes = {{"Box5", Text},   {"Box1", Money},  {"Box4", Money},  {"Box3Type", Text}, {"Box3Amount", Text},
                  {"Box2", Date},   {"Box6", Text},   {"Box7", Money},  {"Box8", Text},     {"Box10", Text},
                  {"Box11", Text},  {"Box12", Text},  {"Box13", Text},  {"Box14", Money},   {"Box15", Money},
                  {"Box16", Money}, {"Box17", Money}, {"Box18", Text},  {"Printed", Indicator}},
        .checkReader = CheckLine,
        .latestDate = LatestDateWon(),
    };
    return &desc;
}

const entry::RollForwardDesc* RollForward()
{
    static const entry::RollForwardDesc desc{
        {},
        Columns("Box1,Box2,Box3Type,Box3Amount,Box4,Box5,Box6,Box7,Box8,Box10,Box11,Box12,Box13,Box14,Box15,Box16,"
                "Box17,Box18"),
        // The account follows box 11 at every post; the e-mail stays behind.
        Columns("Account,Email"),
        &RolledForward,
    };
    return &desc;
}

}  // namespace W2GImports
