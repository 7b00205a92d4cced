#pragma once
// The W-2 window's export offer: the columns chosen at first, in their
// order, and those the operator may add. The SSN is offered only formatted
// (TaxpayerID); the locality types, the fourth box-14 line, Void and the
// notes are not offered.
#include <QStringList>

namespace W2Reports {

QStringList ExportChosen();
QStringList ExportOffered();

}  // namespace W2Reports
