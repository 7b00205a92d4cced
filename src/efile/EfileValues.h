#pragma once
// The values of the filing files and forms that are ours to choose or that
// the agencies publish, kept in one place so that a new year or a move of the
// vendor touches only this file.
//
// Vendor block of the IRS transmitter record (columns 518-704): the program's
// own maker, written into every IRSTAX file as the software vendor. The IRS
// fax number is the one its Information Returns Branch gives on Form 4419 for
// applications of a transmitter control code.
//
// The SSA wage files (EFW2 RA columns 20-23) carry the four-digit software
// vendor code that the SSA assigns to the program's maker, next to the
// software code "99" (software bought from a vendor).
#include <QString>

namespace EfileValues {

inline const QString kVendorIndicator = QStringLiteral("V");
inline const QString kVendorName = QStringLiteral("QUILLANT SOFTWARE");
inline const QString kVendorAddress = QStringLiteral("100 MAIN STREET SUITE 200");
inline const QString kVendorCity = QStringLiteral("SPRINGFIELD");
inline const QString kVendorState = QStringLiteral("IL");
inline const QString kVendorZip = QStringLiteral("627010000");
inline const QString kVendorContact = QStringLiteral("QUILLANT SUPPORT");
inline const QString kVendorPhone = QStringLiteral("2175550100");

inline const QString kSsaVendorCode = QStringLiteral("1001");

inline const QString kIrsFaxNumber = QStringLiteral("1-877-477-0572");

}  // namespace EfileValues
