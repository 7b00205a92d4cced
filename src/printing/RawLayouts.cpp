/*
 * Prints a form's item tables on raw printers: a dot-matrix path placed by print line and
 * character column, and a PCL path placed by row and column. Each item's kind chooses where its
 * value comes from: the return, the client row or the data module's payer address. ItemText turns
 * every plain-text kind into a string, while amounts, counts, shares and state numbers go straight
 * to the printer's mask-aware calls. The dot path keeps a running line counter that only feeds
 * forward, so its items must come in line order. The PCL path moves absolutely, so slots and
 * four-up panels are just row and column offsets added to each item.
 */
#include "printing/RawLayouts.h"

#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "platform/db/Table.h"
#include "platform/rtl/Cp1252.h"
#include "platform/rtl/DateFormat.h"
#include "printing/VexaPrt.h"
#include "foundation/MainSettings.h"

#include <optional>

namespace rawlayout {

namespace {

// Money and ShareCount use FieldByName instead of this lookup, so only text and flag items
// tolerate a row that lacks the column.
QString Column(const db::Table& table, const char* name)
{
    // The payer's state numbers are calculated columns of the window's table;
    // a row without them (the alignment form's) prints them blank.
    const db::Field* field = table.FindField(QLatin1String(name));
    return field ? field->AsString() : QString();
}

// A missing column counts as not set.
bool Flag(const db::Table& table, const char* name)
{
    const db::Field* field = table.FindField(QLatin1String(name));
    return field && field->AsBoolean();
}

// Count items read through this too and are printed as money values with their own mask.
Currency Money(const db::Table& table, const char* name) { return table.FieldByName(QLatin1String(name)).AsCurrency(); }

// A share count and the mask it prints with.
std::pair<QString, Currency> ShareCount(const Item& item, const db::Table& record)
{
    // The shares are read before their mask is chosen, because the header's rule picks `text` for
    // a whole number and `number` for a fractional one.
    const double shares = record.FieldByName(QLatin1String(item.field)).AsFloat();
    return {Vexa::ChooseByFraction(QLatin1String(item.number), QLatin1String(item.text), shares),
            Currency::FromDouble(shares)};
}

// A width of 0 or less means no cut, which is the default that Item leaves.
QString Cut(const QString& text, int width) { return width > 0 ? Vexa::LeftStr(text, width) : text; }

// Example: Street "12 Main St " and Apartment "4B" give "12 Main St #4B". The street is trimmed
// only when the apartment is appended.
QString StreetLine(const db::Table& r, bool omitApartment)
{
    const QString apartment = Column(r, "Apartment");
    if (!omitApartment && Vexa::NotBlank(apartment))
        return Vexa::TrimText(Column(r, "Street")) + QStringLiteral(" #") + apartment;
    return Column(r, "Street");
}

QString CityLine(const db::Table& r, bool wide)
{
    // A foreign row prints its Street3 as it stands, whatever `wide` asks for.
    if (Flag(r, "Foreign"))
        return Column(r, "Street3");
    const auto join = wide ? Vexa::CityStateZipWide : Vexa::CityStateZip32;
    return join(Column(r, "City"), Column(r, "State"), Column(r, "Zip"), Column(r, "ZipExt"));
}

// The TINType column picks how TIN is formatted; `masked` picks the masked formatter.
QString TIN(const db::Table& table, bool masked)
{
    const auto format = masked ? Vexa::FormatTINMasked : Vexa::FormatTIN;
    return format(Column(table, "TINType"), Column(table, "TIN"), Main::SuppressDashes);
}

// The text of an item, or nothing at all (no cursor move) when it prints
// nothing; amounts are not texts.
std::optional<QString> ItemText(const Item& item, const Sources& s)
{
    // The payer address is global to the data module, not carried in Sources.
    const QLDMod::TClientAddressRecord& payer = QLDMod::FilerAddress;
    switch (item.what) {
    case What::Text:
        return Cut(Column(s.record, item.field), item.width);
    case What::Mark:
        if (!Flag(s.record, item.field))
            return std::nullopt;
        return QString::fromLatin1(item.text);
    // These kinds return nothing here because PrintDotForm and PrintPclItems print them before
    // falling back to this function.
    case What::Amount:
    case What::Count:
    case What::StateNumber:
    case What::Shares:
        return std::nullopt;
    case What::Date:
    case What::DateDigits: {
        // A zero date gives an empty string, so the item prints nothing and the cursor does not
        // move.
        QString date = rtl::DateToStrNonZero(s.record.FieldByName(QLatin1String(item.field)).AsDate());
        if (date.isEmpty())
            return std::nullopt;
        if (item.what == What::DateDigits)
            date.remove(QLatin1Char('/'));
        return date;
    }
    case What::RightAligned:
        return Vexa::PadLeftSpaces(item.width, Column(s.record, item.field));
    case What::ClientText:
        return Column(s.client, item.field);
    case What::PayerName1:
        return Cut(payer.Name1, item.width);
    case What::PayerName2:
        return Cut(payer.Name2, item.width);
    case What::PayerStreet1:
        return Cut(payer.Street1, item.width);
    case What::PayerStreet2:
        return Cut(payer.Street2, item.width);
    case What::PayerCityLine:
        return Cut(payer.CityLine, item.width);
    case What::PayerPhone:
        return QLDM->FilerPhoneLine(true);
    case What::PayerPhoneAsked:
        return QLDM->FilerPhoneLine(Flag(s.client, "PrintTelephone"));
    case What::PayerPhoneInRoom:
        // Prints only when the client asks for its telephone and the payer block's fifth line is
        // blank.
        if (!Flag(s.client, "PrintTelephone") || Vexa::NotBlank(payer.Line(5)))
            return std::nullopt;
        return QLDM->FilerPhoneLine(true);
    case What::PayerTIN:
        return TIN(s.client, false);
    case What::RecipientTIN:
        return TIN(s.record, s.truncateTIN);
    case What::SSN: {
        // The type is always "SSN" here, whatever the row's TINType says.
        const auto format = s.truncateTIN ? Vexa::FormatTINMasked : Vexa::FormatTIN;
        return format(QStringLiteral("SSN"), Column(s.record, item.field), Main::SuppressDashes);
    }
    case What::StreetLine:
        return Cut(StreetLine(s.record, s.omitApartment), item.width);
    case What::CityLine32:
        return Cut(CityLine(s.record, false), item.width);
    case What::CityLineWide:
        // Not cut: `width` is ignored for this kind.
        return CityLine(s.record, true);
    case What::StatePair: {
        const QString state = Column(s.record, item.field);
        if (!Vexa::NotBlank(state))
            return std::nullopt;
        // Example: state "CA" with "123" in the `number` column gives "CA/123", which is then cut
        // to `width`.
        return Cut(state + QLatin1Char('/') + Column(s.record, item.number), item.width);
    }
    case What::RecipientLine:
        // `width` is a 1-based line number here. QStringList::value gives an empty string for an
        // out-of-range index, so width 0 or 7 prints blanks instead of failing.
        return s.recipientBlock.value(item.width - 1);
    case What::Computed:
        // The two-table function is used only when the one-table `compute` is absent.
        if (item.computeClient && !item.compute)
            return Cut(item.computeClient(s.record, s.client), item.width);
        return Cut(item.compute ? item.compute(s.record) : QString(), item.width);
    case What::ComputedIfAny:
        // An empty result returns nothing, so the caller neither moves nor prints.
        if (const QString text = item.compute(s.record); !text.isEmpty())
            return Cut(text, item.width);
        return std::nullopt;
    case What::ClientMark:
        // Either the `field` column or the optional `number` column being set is enough to print
        // the mark.
        if (!Flag(s.client, item.field) && !(item.number && Flag(s.client, item.number)))
            return std::nullopt;
        return QString::fromLatin1(item.text);
    }
    // Reached only for a value outside the listed kinds.
    return std::nullopt;
}

// The client's city line on the 1096: the foreign line of a foreign client.
QString ClientCityLine(const db::Table& client, bool withZipExt)
{
    // A foreign client's city line is built from Street3 and the MMREF foreign state and postal
    // code columns.
    if (Flag(client, "Foreign"))
        return Vexa::CityLine40(Column(client, "Street3"), Column(client, "MMREFForeignState"),
                                Column(client, "MMREFPostalCode"), QString());
    return Vexa::CityStateZipWide(Column(client, "City"), Column(client, "State"), Column(client, "Zip"),
                                  withZipExt ? Column(client, "ZipExt") : QString());
}

bool ClientHasEIN(const db::Table& client) { return Column(client, "TINType") == QLatin1String("EIN"); }

// Shared by both transmittal paths. The part after the semicolon is the format for negative
// values.
constexpr const char* k1096Federal = "00000000.00;(0000000.00)";

void FeedTo(TGenericPrinter& printer, int& line, int target)
{
    for (; line < target; ++line)
        printer.LineFeed();
}

// Text is sent as Windows-1252 bytes, so characters that code page lacks depend on cp1252::Encode.
void SendText(TLaserPrinter& printer, const QString& text) { printer.SendRaw(cp1252::Encode(text)); }

}  // namespace

void PrintDotForm(TGenericPrinter& printer, std::span<const DotItem> items, int formLines, const Sources& sources)
{
    // Counts from 1, the form's first line.
    int line = 1;
    for (const DotItem& d : items) {
        FeedTo(printer, line, d.line);
        // A forced amount prints even when zero; the other amounts print only when non-zero.
        if (d.item.what == What::Amount && d.item.forced)
            printer.PrintAmountAt(d.column, QLatin1String(d.item.text), Money(sources.record, d.item.field),
                                  d.item.forced(sources.record));
        else if (d.item.what == What::Amount)
            printer.PrintAmountNonZeroAt(d.column, QLatin1String(d.item.text), Money(sources.record, d.item.field));
        else if (d.item.what == What::Count)
            printer.PrintCountNonZeroAt(d.column, QLatin1String(d.item.text), Money(sources.record, d.item.field));
        else if (d.item.what == What::Shares) {
            const auto [mask, shares] = ShareCount(d.item, sources.record);
            printer.PrintAmountNonZeroAt(d.column, mask, shares);
        }
        else if (const auto text = ItemText(d.item, sources))
            printer.PrintAt(d.column, *text);
    }
    // The layout ends with its last line and feeds on to the first line of the
    // next form slot.
    printer.LineFeed();
    printer.SkipLines(formLines - line);
}

void PrintDotTransmittal(TGenericPrinter& printer, const DotTransmittal& columns, db::Table& client,
                         const TransmittalTotals& totals)
{
    int line = 1;
    const auto at = [&](int target, int column, const QString& text) {
        FeedTo(printer, line, target);
        printer.PrintAt(column, text);
    };
    // Calls on the same line (9, 11 and 13) feed nothing extra and print beside each other.
    at(1, 8, Column(client, "Name1"));
    at(2, 8, Column(client, "Name2"));
    at(4, 8, Column(client, "Street1"));
    at(5, 8, Column(client, "Street2"));
    at(7, 8, ClientCityLine(client, false));
    at(9, 8, Column(client, "ContactForQuestions"));
    at(9, 35, Vexa::TrimText(Column(client, "TelephoneForQuestions")));
    // The e-mail address is cut to 27 characters on continuous stock.
    at(11, columns.emailColumn, Vexa::LeftStr(Column(client, "EMail"), 27));
    at(11, 35, Vexa::TrimText(Column(client, "Fax")));
    // The TIN column depends on whether the client's type is exactly "EIN".
    at(13, ClientHasEIN(client) ? columns.tinColumnEIN : columns.tinColumnOther, TIN(client, false));
    at(13, 38, QString::number(totals.returnCount));
    if (columns.federalColumn > 0)
        printer.PrintAmountNonZeroAt(columns.federalColumn, QLatin1String(k1096Federal), totals.federalWithheld);
    printer.PrintAmountNonZeroAt(63, QStringLiteral("0000000000.00;(000000000.00)"), totals.totalReported);
    if (Flag(client, "FinalReturn"))
        at(14, columns.finalColumn, QStringLiteral("X"));
    at(columns.markLine, columns.markColumn, QStringLiteral("X"));
    printer.NextForm();
}

namespace {

// An item prints only when its page mask shares a bit with `page`. Example: a RecipientCopy item
// (Overlay|Preprinted) is skipped on FedCopyA.
void PrintPclItems(TLaserPrinter& printer, std::span<const PclItem> items, Page page, double rowBase,
                   double columnBase, const Sources& sources)
{
    for (const PclItem& p : items) {
        if (!(p.pages & page))
            continue;
        // The move is deferred so that items which print nothing leave the cursor where it was.
        // MoveTo takes the row first.
        const auto moveTo = [&] { printer.MoveTo(float(rowBase + p.row), float(columnBase + p.column)); };
        switch (p.item.what) {
        case What::Amount:
            moveTo();
            if (p.item.forced)
                printer.PrintAmountForced(QLatin1String(p.item.text), Money(sources.record, p.item.field),
                                          p.item.forced(sources.record));
            else
                printer.PrintAmount(QLatin1String(p.item.text), Money(sources.record, p.item.field));
            break;
        case What::Count:
            moveTo();
            printer.PrintCount(QLatin1String(p.item.text), Money(sources.record, p.item.field));
            break;
        case What::Shares: {
            const auto [mask, shares] = ShareCount(p.item, sources.record);
            moveTo();
            printer.PrintAmount(mask, shares);
            break;
        }
        case What::StateNumber: {
            const QString number = Column(sources.record, p.item.field);
            moveTo();
            // Here `width` is a length threshold. A longer number prints in font 17, and the code
            // returns to font 12 afterwards.
            if (number.size() > p.item.width) {
                printer.SelectFont17();
                SendText(printer, number);
                printer.SelectFont12();
            } else {
                SendText(printer, number);
            }
            break;
        }
        default:
            // Every other kind goes through ItemText; no text means no move.
            if (const auto text = ItemText(p.item, sources)) {
                moveTo();
                SendText(printer, *text);
            }
        }
    }
}

}  // namespace

void PrintPclForm(TLaserPrinter& printer, std::span<const PclItem> items, Page page, int slot, int formLines,
                  const Sources& sources)
{
    // Example: slot 2 of 22-line forms shifts every item down 44 rows; slot 0 leaves them in
    // place.
    PrintPclItems(printer, items, page, formLines * slot, 0, sources);
}

void PrintPclFourUp(TLaserPrinter& printer, const FourUp& panels, Page page, const Sources& sources)
{
    // The panel offsets are (0,0), (0,columnPitch), (rowPitch,0) and (rowPitch,columnPitch), all
    // printing the same return.
    for (int down = 0; down < 2; ++down)
        for (int across = 0; across < 2; ++across)
            PrintPclItems(printer, panels.items, page, panels.rowPitch * down, panels.columnPitch * across, sources);
}

void PrintPclTransmittal(TLaserPrinter& printer, const PclTransmittal& columns, db::Table& client,
                         const TransmittalTotals& totals, bool autoRelease)
{
    printer.SetupPage(false);
    printer.MoveTo(0, 0);
    printer.SelectFont12();
    // This helper takes the column first, the reverse of MoveTo's argument order.
    const auto at = [&](double column, double row, const QString& text) {
        printer.MoveTo(float(row), float(column));
        SendText(printer, text);
    };
    at(7, 8, Column(client, "Name1"));
    at(7, 9, Column(client, "Name2"));
    at(7, 11, Column(client, "Street1"));
    at(7, 12, Column(client, "Street2"));
    at(7, 13.8, ClientCityLine(client, true));
    at(7, 15.8, Column(client, "ContactForQuestions"));
    at(31.5, 15.8, Vexa::TrimText(Column(client, "TelephoneForQuestions")));
    at(4, 17.8, Column(client, "EMail"));
    at(31.5, 17.8, Vexa::TrimText(Column(client, "Fax")));
    // Unlike the dot-matrix 1096, which tests for "EIN", this picks column 18 only for an "SSN"
    // type and 4 for every other type.
    at(Column(client, "TINType") == QLatin1String("SSN") ? 18 : 4, 19.8, TIN(client, false));
    at(34, 19.8, QString::number(totals.returnCount));
    // A form whose 1096 has no money boxes skips both amounts, even when federalColumn is set.
    if (columns.amounts) {
        if (columns.federalColumn > 0) {
            printer.MoveTo(19.8f, float(columns.federalColumn));
            printer.PrintAmount(QLatin1String(k1096Federal), totals.federalWithheld);
        }
        if (columns.totalReported) {
            printer.MoveTo(19.8f, 60);
            printer.PrintAmount(QStringLiteral("000000000000.00;(00000000000.00)"), totals.totalReported);
        }
    }
    if (Flag(client, "FinalReturn"))
        at(72.25, 21, QStringLiteral("X"));
    at(columns.markColumn, columns.markRow, QStringLiteral("X"));
    // Ends the transmittal page with the release reset.
    printer.Reset(autoRelease);
}

}  // namespace rawlayout
