/*
 * The country window: the base's grid over the Country and Code fields, with the country name as
 * the letter-search key. It is placed at 75, 75 with the caption suffix, filled once at
 * construction and again on every show, and published in qlCountryCodes until it is destroyed.
 */
#include "framework/dialogs/uCountryCodes.h"

#include <QTableWidget>

TqlCountryCodes* qlCountryCodes = nullptr;

TqlCountryCodes::TqlCountryCodes(db::Table& country, QWidget* parent)
    : CodeWindowBase(parent, country, {QStringLiteral("Country"), QStringLiteral("Code")}, 0,
                     QStringLiteral("CountryGrid"), 283, {215, 40}, {1, 0})
{
    setObjectName(QStringLiteral("qlCountryCodes"));
    setWindowTitle(QStringLiteral("FIPS Country Codes"));
    CountryGrid = grid_;
    auto* name = new QTableWidgetItem(QStringLiteral("Country"));
    name->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    CountryGrid->setHorizontalHeaderItem(0, name);
    auto* code = new QTableWidgetItem(QStringLiteral("Code"));
    code->setTextAlignment(Qt::AlignCenter);
    CountryGrid->setHorizontalHeaderItem(1, code);
    move(75, 75);
    AppendYearToCaption();
    ReadTable();
    qlCountryCodes = this;
}

TqlCountryCodes::~TqlCountryCodes()
{
    if (qlCountryCodes == this)
        qlCountryCodes = nullptr;
}
