/*
 * Holds the fixed table of PCL copy captions and overlay file names for each form type, and the
 * small lookups the print dialog runs on it. All builds the table once and hands back the same
 * vector on every call. Find picks a row by form-type name, CopyACaption chooses the Copy A
 * caption for a row, and OverlayPath turns a stored overlay name into a full path under the forms
 * folder. Each row's captions follow the CopyBox order and its overlays follow the OverlayBox
 * order, so both arrays must stay in those orders.
 */
#include "printing/LaserCopies.h"

#include "foundation/MainSettings.h"

namespace LaserCopies {

namespace {

// Captions many form types share.
constexpr const char* kNA = "N/A";
// The '&' in a caption marks the next letter as the check box's keyboard mnemonic, as Qt reads
// button text.
constexpr const char* kRecipientB = "Copy &B for Recipient";
constexpr const char* kPayerC = "Copy &C for Payer";
constexpr const char* kState1 = "Copy &1 for State Tax Department";
constexpr const char* kState2 = "Copy &2 for Recipient's State Return";
// Shared by 1099-R and W-2 only, the two rows that fill all of copies D, 1 and 2.
constexpr const char* kLocal1 = "Copy &1 for State, City, or Local Tax Department";
// Used only by the rows that also carry a 4-UP overlay (1099-R and W-2).
constexpr const char* k4Up = "&4-UP (Copies B-C-2-2)";
// The Summary caption of every row except W-2, which names its own transmittal.
constexpr const char* k1096 = "&Summary 1096";
// Marks a copy with no overlay: OverlayPath turns it into an empty path, and the dialog reads an
// empty hint as a copy on preprinted stock.
constexpr const char* kNone = "";

}  // namespace

// Function-local static, built on the first call; the reference stays valid for the rest of the
// program, which is what lets Find return pointers into it. Only 1099-R and W-2 leave the
// INSTRUCTIONS overlay empty, so their INSTRUCTIONS box can never be enabled.
const std::vector<FormCopies>& All()
{
    // captions: B, C, D, 1, 2, 4-UP, Summary;
    // overlays: B, INSTRUCTIONS, C, D, 1, 2, 4-UP.
    static const std::vector<FormCopies> table = {
        {"1099-MISC", {kRecipientB, kPayerC, kNA, kState1, kState2, kNA, k1096},
         {"MISB.OVR", "MISBI.OVR", "MISC.OVR", kNone, "MIS1.OVR", "MIS2.OVR", kNone}},
        {"1099-DIV", {kRecipientB, kPayerC, kNA, kState1, kState2, kNA, k1096},
         {"DIVB.OVR", "DIVBI.OVR", "DIVC.OVR", kNone, "DIV1.OVR", "DIV2.OVR", kNone}},
        {"1099-INT", {kRecipientB, kPayerC, kNA, kState1, kState2, kNA, k1096},
         {"INTB.OVR", "INTBI.OVR", "INTC.OVR", kNone, "INT1.OVR", "INT2.OVR", kNone}},
        {"1099-K", {"Copy &B for Payee", "Copy &C for Filer or State Copy", kNA, kState1, kState2, kNA, k1096},
         {"KB.OVR", "KBI.OVR", "KC.OVR", kNone, "K1.OVR", "K2.OVR", kNone}},
        {"1099-OID", {kRecipientB, kPayerC, kNA, kState1, kState2, kNA, k1096},
         {"OIDB.OVR", "OIDBI.OVR", "OIDC.OVR", kNone, "OID1.OVR", "OID2.OVR", kNone}},
        {"1099-PATR", {kRecipientB, kPayerC, kNA, kNA, kNA, kNA, k1096},
         {"PATB.OVR", "PATBI.OVR", "PATC.OVR", kNone, kNone, kNone, kNone}},
        {"1099-A", {"Copy &B for Borrower", "Copy &C for Lender", kNA, kNA, kNA, kNA, k1096},
         {"AB.OVR", "ABI.OVR", "AC.OVR", kNone, kNone, kNone, kNone}},
        {"1099-B", {kRecipientB, kPayerC, kNA, kState1, kState2, kNA, k1096},
         {"BB.OVR", "BBI.OVR", "BC.OVR", kNone, "B1.OVR", "B2.OVR", kNone}},
        {"1099-C", {"Copy &B for Debtor", "Copy &C for Creditor", kNA, kNA, kNA, kNA, k1096},
         {"CB.OVR", "CBI.OVR", "CC.OVR", kNone, kNone, kNone, kNone}},
        {"1099-CAP", {"Copy &B for Shareholder", "Copy &C for Corporation", kNA, kNA, kNA, kNA, k1096},
         {"CAPB.OVR", "CAPBI.OVR", "CAPC.OVR", kNone, kNone, kNone, kNone}},
        {"1099-G", {kRecipientB, kPayerC, kNA, kState1, kState2, kNA, k1096},
         {"GB.OVR", "GBI.OVR", "GC.OVR", kNone, "G1.OVR", "G2.OVR", kNone}},
        {"1099-LTC", {"Copy &B for Policyholder", "Copy &C for Insured", "Copy &D for Payer", kNA, kNA, kNA, k1096},
         {"LTCB.OVR", "LTCBI.OVR", "LTCC.OVR", "LTCD.OVR", kNone, kNone, kNone}},
        {"1099-SA", {kRecipientB, kPayerC, kNA, kNA, kNA, kNA, k1096},
         {"SAB.OVR", "SABI.OVR", "SAC.OVR", kNone, kNone, kNone, kNone}},
        {"1099-Q", {kRecipientB, kPayerC, kNA, kNA, kNA, kNA, k1096},
         {"QB.OVR", "QBI.OVR", "QC.OVR", kNone, kNone, kNone, kNone}},
        {"1099-R",
         {"Copy &B for Recipient's Federal Return", "Copy &C for Recipient", "Copy &D for Payer", kLocal1,
          "Copy &2 to be filed with State, City or Local Tax Department", k4Up, k1096},
         {"RB.OVR", kNone, "RC.OVR", "RD.OVR", "R1.OVR", "R2.OVR", "R4UP.OVR"},
         {.noPreprinted4Up = true}},
        {"1099-S", {"Copy &B for Transferor", "Copy &C for Filer", kNA, kNA, kNA, kNA, k1096},
         {"SB.OVR", "SBI.OVR", "SC.OVR", kNone, kNone, kNone, kNone}},
        {"1098", {"Copy &B for Payer", "Copy &C for Recipient", kNA, kNA, kNA, kNA, k1096},
         {"1098B.OVR", "1098BI.OVR", "1098C.OVR", kNone, kNone, kNone, kNone}},
        {"1098-C",
         {"Copy &B for Donor's Federal Return", "Copy &C for Donor", "Copy &D for Donee", kNA, kNA, kNA, k1096},
         {"1098CB.OVR", "1098CCI.OVR", "1098CC.OVR", "1098CD.OVR", kNone, kNone, kNone}},
        {"1098-E", {"Copy &B for Borrower", "Copy &C for Recipient", kNA, kNA, kNA, kNA, k1096},
         {"1098EB.OVR", "1098EBI.OVR", "1098EC.OVR", kNone, kNone, kNone, kNone}},
        {"1098-T", {"Copy &B for Student", "Copy &C for Filer", kNA, kNA, kNA, kNA, k1096},
         {"1098TB.OVR", "1098TBI.OVR", "1098TC.OVR", kNone, kNone, kNone, kNone}},
        {"3921",
         {"Copy &B for Employee", "Copy &C for Corporation", "Copy &D for Transferor", kNA, kNA, kNA, k1096},
         {"3921B.OVR", "3921BI.OVR", "3921C.OVR", "3921D.OVR", kNone, kNone, kNone}},
        {"3922", {"Copy &B for Employee", "Copy &C for Corporation", kNA, kNA, kNA, kNA, k1096},
         {"3922B.OVR", "3922BI.OVR", "3922C.OVR", kNone, kNone, kNone, kNone}},
        {"5498", {"Copy &B for Participant", "Copy &C for Trustee", kNA, kNA, kNA, kNA, k1096},
         {"5498B.OVR", "5498BI.OVR", "5498C.OVR", kNone, kNone, kNone, kNone}},
        {"5498-ESA", {"Copy &B for Beneficiary", "Copy &C for Trustee", kNA, kNA, kNA, kNA, k1096},
         {"5498EB.OVR", "5498EBI.OVR", "5498EC.OVR", kNone, kNone, kNone, kNone}},
        {"5498-SA", {"Copy &B for Participant", "Copy &C for Trustee", kNA, kNA, kNA, kNA, k1096},
         {"5498SB.OVR", "5498SBI.OVR", "5498SC.OVR", kNone, kNone, kNone, kNone}},
        {"W-2",
         {"Copy &B for Employee's Federal Return", "Copy &C for Employee's records", "Copy &D for Employer's records",
          kLocal1, "Copy &2 for Employee's State, City or Local Return", k4Up, "&Summary W-3"},
         {"W2B.OVR", kNone, "W2C.OVR", "W2D.OVR", "W21.OVR", "W22.OVR", "W24UP.OVR"},
         {.copyACaption = "Copy &A W-2 for SSA", .fedCopyAChoice = false}},
    };
    return table;
}

// Linear scan with an exact, case-sensitive comparison, and the first match wins. For example,
// "1099-r" matches no row and returns nullptr, so SetFormType keeps the dialog's built-in
// captions.
const FormCopies* Find(const QString& formType)
{
    for (const FormCopies& row : All())
        if (formType == QLatin1String(row.formType))
            return &row;
    return nullptr;
}

// Only W-2 sets its own caption. Every other row yields text such as "Preprinted 1099-MISC", which
// carries no '&' and so no mnemonic.
QString CopyACaption(const FormCopies& row)
{
    if (row.variant.copyACaption)
        return QString::fromUtf8(row.variant.copyACaption);
    return QStringLiteral("Preprinted %1").arg(QLatin1String(row.formType));
}

// name is dereferenced at once, so it must point at a string (kNone for none). Example: "MISB.OVR"
// gives FormsFolder + "/MISB.OVR".
QString OverlayPath(const char* name)
{
    // An empty name returns an empty string rather than the bare folder path, so callers can test
    // isEmpty().
    if (!*name)
        return {};
    return Main::FormsFolder + QLatin1Char('/') + QLatin1String(name);
}

}  // namespace LaserCopies
