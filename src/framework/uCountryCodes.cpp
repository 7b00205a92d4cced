#include "framework/uCountryCodes.h"

#include "foundation/SeedLists.h"

#include <QTableWidget>
#include <algorithm>

TqlCountryCodes* qlCountryCodes = nullptr;

TqlCountryCodes::TqlCountryCodes(QWidget* parent)
    : CodeWindowBase(parent, QStringLiteral("CountryGrid"), 283, {215, 40}, {1, 0})
{
    setObjectName(QStringLiteral("qlCountryCodes"));
    setWindowTitle(QStringLiteral("FIPS Country Codes"));
    CountryGrid = grid_;
    auto* country = new QTableWidgetItem(QStringLiteral("Country"));
    country->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    CountryGrid->setHorizontalHeaderItem(0, country);
    auto* code = new QTableWidgetItem(QStringLiteral("Code"));
    code->setTextAlignment(Qt::AlignCenter);
    CountryGrid->setHorizontalHeaderItem(1, code);
    move(75, 75);
    AppendYearToCaption();
    SetRows(SeedCountries());
    qlCountryCodes = this;
}

TqlCountryCodes::~TqlCountryCodes()
{
    if (qlCountryCodes == this)
        qlCountryCodes = nullptr;
}

CodeList TqlCountryCodes::SeedCountries()
{
    CodeList list;
    list.keyColumn = 0;
    for (const char* entry : SeedLists::Countries) {
        const QString s = QString::fromLatin1(entry);
        list.rows.push_back({s.mid(3), s.left(2)});
    }
    // The table stays on its index by country name.
    std::stable_sort(list.rows.begin(), list.rows.end(), [](const QStringList& a, const QStringList& b) {
        return a[0].compare(b[0], Qt::CaseInsensitive) < 0;
    });
    return list;
}
