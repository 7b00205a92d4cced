#pragma once
// The W2REPORT import of the W-2 window: the employee records of an EFW2
// file that belong to the client on line read back into new W-2s.
#include "framework/entry/WageImportDesc.h"
#include "platform/rtl/Currency.h"

#include <QString>
#include <functional>
#include <utility>

namespace WageForms {

const entry::WageFileImportDesc& W2ReportImport();

// Who the file's employer records must name, and the client's territory.
struct W2ReportClient {
    QString tin;
    QString agentEIN;
    QString taxCode;  // MMREFTaxCode
};

// Reads an EFW2 file: the employer records of the tax year or the one
// before naming the client (its EIN, or its agent's when the record names
// an agent) open a run; each employee record of a run is a new W-2, with
// its optional and state records when includeAmounts. An optional or state
// record of a run before any employee record of that run is passed over
// with a warning: it would otherwise change a W-2 that is not its own.
// step, when given, runs once a record; once it answers false the read ends
// with the silent abort. each, when given, takes each new W-2 as soon as its
// records are read, in place of the read's list.
entry::WageFileRead ReadW2Report(const QByteArray& file, const W2ReportClient& client, bool withReturns,
                                 bool includeAmounts, const std::function<bool()>& step = {},
                                 const std::function<void(entry::Values&&)>& each = {});

// The uncollected employee tax on tips of the optional record split into
// its social security (code A) and Medicare (code B) parts, each rounded
// to four decimals, half to even.
std::pair<Currency, Currency> SplitUncollectedTax(Currency total);

}  // namespace WageForms
