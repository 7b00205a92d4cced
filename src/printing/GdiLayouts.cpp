/*
 * Turns a form's data-only layout into the places of its image tokens, builds token-carrying
 * data-only boxes, and formats state/number pairs. TokenPlaces reads the common items and the
 * boxes that a form's unit fills with TokenBox.
 */
#include "printing/GdiLayouts.h"

namespace GdiLayouts {

std::vector<std::pair<QString, entry::GdiPosition>> TokenPlaces(const entry::GdiLayout& layout)
{
    const entry::GdiCommonItems& at = layout.common;
    const auto below = [](const entry::GdiPosition& first, double lines) {
        return entry::GdiPosition{first.column, first.line + lines};
    };
    std::vector<std::pair<QString, entry::GdiPosition>> places = {{QStringLiteral("~C"), at.correctedMark}};
    // The images show the payer's whole block: where the data-only form
    // keeps four lines or three above the telephone, the five share that room.
    const double step = at.fourLinePayer || at.shortPayer ? (at.payerPhone.line - at.payerFirstLine.line) / 5 : at.payerLineStep;
    for (int n = 1; n <= 5; ++n)
        places.push_back({QStringLiteral("~F.%1").arg(n), below(at.payerFirstLine, (n - 1) * step)});
    places.push_back({QStringLiteral("~F.6"), at.payerPhone});
    places.push_back({QStringLiteral("~FTIN"), at.payerTIN});
    places.push_back({QStringLiteral("~RTIN"), at.recipientTIN});
    if (at.recipientBoxes) {
        places.push_back({QStringLiteral("~RN.1"), at.name1});
        if (at.name2.line > 0)
            places.push_back({QStringLiteral("~RN.2"), at.name2});
        places.push_back({QStringLiteral("~RS.1"), at.streetLine});
        if (at.street2.line > 0)
            places.push_back({QStringLiteral("~RS.2"), at.street2});
        places.push_back({QStringLiteral("~RC"), at.cityLine});
    } else {
        // ~R.1 to ~R.6 stand one line apart, starting at recipientFirstLine.
        for (int n = 1; n <= 6; ++n)
            places.push_back({QStringLiteral("~R.%1").arg(n), below(at.recipientFirstLine, n - 1)});
    }
    if (at.account.line > 0)
        places.push_back({QStringLiteral("~OA"), at.account});
    if (at.secondTINMark.line > 0)
        places.push_back({QStringLiteral("~2TIN"), at.secondTINMark});
    for (const entry::GdiItem& item : layout.boxes)
        if (!item.token.isEmpty())
            places.push_back({item.token, item.at});
    return places;
}

entry::GdiItem TokenBox(const char* token, const char* field, double column, double line, entry::GdiItemKind kind,
                        const char* mask)
{
    entry::GdiItem item;
    item.token = QString::fromLatin1(token);
    item.field = QString::fromLatin1(field);
    item.at = {column, line};
    item.kind = kind;
    item.mask = QString::fromLatin1(mask);
    return item;
}

QString StatePair(const QString& state, const QString& number, int cut)
{
    // A state of only spaces gives empty text. Otherwise "CA", "12345" and a cut of 5 give
    // "CA/12", and a cut of 0 gives the whole "CA/12345".
    if (state.trimmed().isEmpty())
        return {};
    const QString pair = state + QLatin1Char('/') + number;
    return cut > 0 ? pair.left(cut) : pair;
}

}  // namespace GdiLayouts
