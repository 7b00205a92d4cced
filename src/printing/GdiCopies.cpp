/*
 * Holds, for each form type, the captions and comma-separated image lists for every copy box of
 * the driver print dialog. It also looks up one row by form type and gives the Copy A caption. All
 * builds the table once as a function-local static, and Find indexes it once by keeping pointers
 * into that same vector, so the table must not change after first use. Each row's lists array is
 * indexed by the Box enum, and an empty entry means nothing is drawn for that box.
 */
#include "printing/GdiCopies.h"

#include <QHash>

namespace GdiCopies {

// Rows follow the field order of FormCopies, and each lists array follows Box, so index 9 is 4-UP:
// the 1099-R entry "R4UP2,R4UP2,R4UPC,R4UPB" draws those four images on one page in that order. A
// "&" in a caption marks Qt's shortcut letter. Copy A lists are filled only for W-2C and W-2G, the
// Summary list only for W-2C. perRecipientBox is FourUp for 1099-R, W-2 and W-2G, CopyC for 1098-C
// and W-2C, else CopyB. B INSTRUCTIONS is disallowed only for W-2C and W-2G, and Copy 2
// INSTRUCTIONS is allowed only for W-2.
const std::vector<FormCopies>& All()
{
    // Lists per box: A, B, B INSTRUCTIONS, C, C INSTRUCTIONS, D, 1, 2,
    // 2 INSTRUCTIONS, 4-UP, Pressure Seal, Summary. Copy A and the W-3 of the
    // W-2 get their lists only with "SSA Approved" (see kW2Approved...).
    static const std::vector<FormCopies> table = {
        {"1099-MISC",
         "Copy &B for Recipient", "Copy &C for Payer", "N/A",
         "Copy &1 for State", "Copy &2 for Recipient's State Return", "N/A", "&Summary 1096",
         {"", "MISB", "MISI", "MISC", "", "", "MIS1", "MIS2", "", "", "MISI,MISB,LEGPSEAL", ""},
         CopyB, true, false, false},
        {"1099-DIV",
         "Copy &B for Recipient", "Copy &C for Payer", "N/A",
         "Copy &1 for State", "Copy &2 for Recipient's State Return", "N/A", "&Summary 1096",
         {"", "DIVB", "DIVI", "DIVC", "", "", "DIV1", "DIV2", "", "", "DIVI,DIVB,LEGPSEAL", ""},
         CopyB, true, false, false},
        {"1099-INT",
         "Copy &B for Recipient", "Copy &C for Payer", "N/A",
         "Copy &1 for State", "Copy &2 for Recipient's State Return", "N/A", "&Summary 1096",
         {"", "INTB", "INTI", "INTC", "", "", "INT1", "INT2", "", "", "INTI,INTB,LEGPSEAL", ""},
         CopyB, true, false, false},
        {"1099-K",
         "Copy &B for Payee", "Copy &C for Filer or State Copy", "N/A",
         "Copy &1 for State", "Copy &2 for Recipient's State Return", "N/A", "&Summary 1096",
         {"", "KB", "KI", "KC", "", "", "K1", "K2", "", "", "KI,KB,LEGPSEAL", ""},
         CopyB, true, false, false},
        {"1099-OID",
         "Copy &B for Recipient", "Copy &C for Payer", "N/A",
         "Copy &1 for State", "Copy &2 for Recipient's State Return", "N/A", "&Summary 1096",
         {"", "OIDB", "OIDI", "OIDC", "", "", "OID1", "OID2", "", "", "OIDI,OIDB,LTRPSEAL", ""},
         CopyB, true, false, false},
        {"1099-PATR",
         "Copy &B for Recipient", "Copy &C for Payer", "N/A",
         "N/A", "N/A", "N/A", "&Summary 1096",
         {"", "PATB", "PATI", "PATC", "", "", "", "", "", "", "PATI,PATB,LTRPSEAL", ""},
         CopyB, true, false, false},
        {"1099-A",
         "Copy &B for Borrower", "Copy &C for Lender", "N/A",
         "N/A", "N/A", "N/A", "&Summary 1096",
         {"", "AB", "AI", "AC", "", "", "", "", "", "", "AI,AB,LTRPSEAL", ""},
         CopyB, true, false, false},
        {"1099-B",
         "Copy &B for Recipient", "Copy &C for Payer", "N/A",
         "Copy &1 for State", "Copy &2 for Recipient's State Return", "N/A", "&Summary 1096",
         {"", "BB", "BI", "BC", "", "", "B1", "B2", "", "", "BI,BB,LEGPSEAL", ""},
         CopyB, true, false, false},
        {"1099-C",
         "Copy &B for Debtor", "Copy &C for Creditor", "N/A",
         "N/A", "N/A", "N/A", "&Summary 1096",
         {"", "CB", "CI", "CC", "", "", "", "", "", "", "CI,CB,LTRPSEAL", ""},
         CopyB, true, false, false},
        {"1099-CAP",
         "Copy &B for Shareholder", "Copy &C for Corporation", "N/A",
         "N/A", "N/A", "N/A", "&Summary 1096",
         {"", "CAPB", "CAPI", "CAPC", "", "", "", "", "", "", "CAPI,CAPB,LTRPSEAL", ""},
         CopyB, true, false, false},
        {"1099-G",
         "Copy &B for Recipient", "Copy &C for Payer", "N/A",
         "Copy &1 for State", "Copy &2 for Recipient's State Return", "N/A", "&Summary 1096",
         {"", "GB", "GI", "GC", "", "", "G1", "G2", "", "", "GI,GB,LTRPSEAL", ""},
         CopyB, true, false, false},
        {"1099-LTC",
         "Copy &B for Policyholder", "Copy &C for Insured", "Copy &D for Payer",
         "N/A", "N/A", "N/A", "&Summary 1096",
         {"", "LTCB", "LTCBI", "LTCC", "LTCCI", "LTCD", "", "", "", "", "LTCBI,LTCB,LTRPSEAL", ""},
         CopyB, true, true, false},
        {"1099-SA",
         "Copy &B for Recipient", "Copy &C for Payer", "N/A",
         "N/A", "N/A", "N/A", "&Summary 1096",
         {"", "SAB", "SAI", "SAC", "", "", "", "", "", "", "SAI,SAB,LTRPSEAL", ""},
         CopyB, true, false, false},
        {"1099-Q",
         "Copy &B for Recipient", "Copy &C for Payer", "N/A",
         "N/A", "N/A", "N/A", "&Summary 1096",
         {"", "QB", "QI", "QC", "", "", "", "", "", "", "QI,QB,LTRPSEAL", ""},
         CopyB, true, false, false},
        {"1099-R",
         "Copy &B for Recipient's Federal Return", "Copy &C for Recipient", "Copy &D for Payer",
         "Copy &1 for State, City, or Local", "Copy &2 for State, City, or Local Return", "&4-UP (Copies B-C-2-2)", "&Summary 1096",
         {"", "RB", "RBI", "RC", "RCI", "RD", "R1", "R2", "", "R4UP2,R4UP2,R4UPC,R4UPB", "R4UPC,R4UPB,R4UP2,R4UP2,RPSEAL", ""},
         FourUp, true, true, false},
        {"1099-S",
         "Copy &B for Transferor", "Copy &C for Filer", "N/A",
         "N/A", "N/A", "N/A", "&Summary 1096",
         {"", "SB", "SI", "SC", "", "", "", "", "", "", "SI,SB,LTRPSEAL", ""},
         CopyB, true, false, false},
        {"1098",
         "Copy &B for Payer", "Copy &C for Recipient", "N/A",
         "N/A", "N/A", "N/A", "&Summary 1096",
         {"", "T98B", "T98I", "T98C", "", "", "", "", "", "", "T98I,T98B,LTRPSEAL", ""},
         CopyB, true, false, false},
        {"1098-C",
         "Copy &B for Donor's Federal Return", "Copy &C for Donor's Records", "Copy &D for Donee",
         "N/A", "N/A", "N/A", "&Summary 1096",
         {"", "T98CB", "T98CC", "T98CC", "T98CI", "T98CD", "", "", "", "", "T98CI,T98CB,LEGPSEAL", ""},
         CopyC, true, true, false},
        {"1098-E",
         "Copy &B for Borrower", "Copy &C for Recipient", "N/A",
         "N/A", "N/A", "N/A", "&Summary 1096",
         {"", "T98EB", "T98EI", "T98EC", "", "", "", "", "", "", "T98EI,T98EB,LTRPSEAL", ""},
         CopyB, true, false, false},
        {"1098-T",
         "Copy &B for Student", "Copy &C for Filer", "N/A",
         "N/A", "N/A", "N/A", "&Summary 1096",
         {"", "T98TB", "T98TI", "T98TC", "", "", "", "", "", "", "T98TIPS,T98TB,LTRPSEAL", ""},
         CopyB, true, false, false},
        {"3921",
         "Copy &B for Employee", "Copy &C for Corporation", "Copy &D for Transferor",
         "N/A", "N/A", "N/A", "&Summary 1096",
         {"", "3921B", "3921I", "3921C", "", "3921D", "", "", "", "", "3921I,3921B,LTRPSEAL", ""},
         CopyB, true, false, false},
        {"3922",
         "Copy &B for Employee", "Copy &C for Corporation", "N/A",
         "N/A", "N/A", "N/A", "&Summary 1096",
         {"", "3922B", "3922I", "3922C", "", "", "", "", "", "", "3922I,3922B,LTRPSEAL", ""},
         CopyB, true, false, false},
        {"5498",
         "Copy &B for Participant", "Copy &C for Trustee", "N/A",
         "N/A", "N/A", "N/A", "&Summary 1096",
         {"", "5498B", "5498I", "5498C", "", "", "", "", "", "", "5498I,5498B,LEGPSEAL", ""},
         CopyB, true, false, false},
        {"5498-ESA",
         "Copy &B for Beneficiary", "Copy &C for Trustee", "N/A",
         "N/A", "N/A", "N/A", "&Summary 1096",
         {"", "5498ESAB", "5498ESAI", "5498ESAC", "", "", "", "", "", "", "5498ESAI,5498ESAB,LTRPSEAL", ""},
         CopyB, true, false, false},
        {"5498-SA",
         "Copy &B for Participant", "Copy &C for Trustee", "N/A",
         "N/A", "N/A", "N/A", "&Summary 1096",
         {"", "5498SAB", "5498SAI", "5498SAC", "", "", "", "", "", "", "5498SAI,5498SAB,LTRPSEAL", ""},
         CopyB, true, false, false},
        {"W-2",
         "Copy &B for Employee's Federal Return", "Copy &C for Employee's records", "Copy &D for Employer's records",
         "Copy &1 for State, City, or Local", "Copy &2 for State, City, or Local Return", "&4-UP (Copies B-C-2-2)", "&Summary W-3",
         {"", "W2B,W2BBOT", "W2BI", "W2C,W2CBOT", "W2CI", "W2D,W2DBOT", "W21,W21BOT", "W22,W22BOT", "W22I", "W24UPB,W24UP2,W24UPC,W24UP2", "W24UPC,W24UPB,W24UP2,W24UP2,W2PSEAL", ""},
         FourUp, true, true, true},
        {"W-2C",
         "Copy &B for Employee's Federal Return", "Copy &C for Employee's records", "Copy &D for Employer's records",
         "Copy &1 for State, City, or Local", "Copy &2 for State, City, or Local Return", "N/A", "&Summary W-3c",
         {"W2CATOPM,W2CA,W2CABOTM", "W2CTOP,W2CBODY,W2CBBOTM", "", "W2CTOP,W2CBODY,W2CCBOTM", "", "W2CTOP,W2CBODY,W2CDBOTM", "W2CTOP,W2CBODY,W2C1BOTM", "W2CTOP,W2CBODY,W2C2BOTM", "", "", "", "W3C"},
         CopyC, false, false, false},
        {"W-2G",
         "Copy &B for Winner's Federal Return", "Copy &C for Winner's records", "Copy &D for Payer",
         "Copy &1 for State", "Copy &2 for Winner's State Return", "Copy B-2-2-C Universal Format", "&Summary 1096",
         {"W2GA", "W2GB", "", "W2GC", "W2GI", "W2GD", "W2G1", "W2G2", "", "W2G4UPB,W2G4UP2,W2G4UP2,W2G4UPC,W2G4UPI", "W2G4UPB,W2G4UPC,W2G4UP2,W2G4UP2,W2G4UPI,W2GPSEAL", ""},
         FourUp, false, true, false},
    };
    // The same static vector is returned on every call and lives until program exit, so the row
    // pointers that Find stores stay valid.
    return table;
}

// The lookup is exact and case-sensitive on the row's formType: "W-2" finds its row, while "w-2"
// or an unknown type gives nullptr, which callers must check before reading the row.
const FormCopies* Find(const QString& formType)
{
    // The lambda runs once, on the first call, and fills the index from All; later calls only read
    // it.
    static const QHash<QString, const FormCopies*> index = [] {
        QHash<QString, const FormCopies*> rows;
        // Because QHash::insert replaces an existing key, a form type listed twice would map to
        // the later row.
        for (const FormCopies& row : All())
            rows.insert(QLatin1String(row.formType), &row);
        // Each key is converted from the row's Latin-1 char pointer, so lookups compare QString
        // with QString.
        return rows;
    }();
    return index.value(formType, nullptr);
}

// W-2, W-2C and W-2G get fixed captions that name the agency copy, with "&A" as the shortcut
// letter. Every other type, for example "1099-MISC", gets "Preprinted 1099-MISC", which has no
// shortcut letter.
QString CopyACaption(const QString& formType)
{
    // The comparisons are exact, so "W-2c" falls through to the Preprinted caption.
    if (formType == QLatin1String("W-2"))
        return QStringLiteral("Copy &A W-2 for SSA");
    if (formType == QLatin1String("W-2C"))
        return QStringLiteral("Copy &A W-2c for SSA");
    if (formType == QLatin1String("W-2G"))
        return QStringLiteral("Copy &A W-2G for IRS");
    // arg substitutes formType as given, without checking that Find knows the type.
    return QStringLiteral("Preprinted %1").arg(formType);
}

}  // namespace GdiCopies
