#pragma once
// What each copy box of the driver print dialog prints for every form type:
// its caption and the form images that make one page of it, in drawing
// order. The images are named in the hints of the boxes, so these names tie
// the dialog to the form images and to the runs of every entry window.
#include <QString>
#include <array>
#include <vector>

namespace GdiCopies {

// The copy boxes of the dialog, in the order the tables give them.
enum Box {
    CopyA,
    CopyB,
    BInstructions,
    CopyC,
    CInstructions,
    CopyD,
    Copy1,
    Copy2,
    Copy2Instructions,
    FourUp,
    PressureSeal,
    Summary,
    kBoxCount
};

// How a copy printed to the PDF printer may name its files.
struct PdfNaming {
    bool byAccount = true;          // after the return's account number
    bool byControl = false;         // after the return's control number
    const char* tinColumn = "TIN";  // the column of the recipient's TIN
};

// What the dialog offers beside the copies, where a form type differs from the
// information returns.
struct Variant {
    const char* copyACaption = nullptr;  // nullptr: "Preprinted " and the form type
    bool fedCopyAChoice = true;          // the "Fed Copy A" box is offered
    // The SSN box reads "Conceal Social Security Numbers" and is neither preset
    // from the truncation preference nor stored in it.
    bool concealSSN = false;
    bool infoCopy = true;                // the transmittal has an information copy
    const char* fourUpName = "4UP";      // the name the run gives the 4-UP copy
    // "SSA Approved": Copy A and the transmittal drawn from these lists; nullptr: not offered.
    const char* approvedCopyA = nullptr;
    const char* approvedSummary = nullptr;
    // Another copy tagged on Copy B: the INSTRUCTIONS box beside B takes this
    // caption and help, and (when given) its list and the pressure seal's;
    // only for a client who keeps the instructions back when so marked.
    const char* tagCaption = nullptr;
    int tagHelp = 0;
    const char* tagList = nullptr;
    const char* tagPressureSeal = nullptr;
    bool tagOnlyWithoutInstructions = false;
    // The pressure seal's lists by the addressee the operator is asked for
    // (the first one offered, the second); nullptr: no question.
    const char* sealFirstAddressee = nullptr;
    const char* sealSecondAddressee = nullptr;
    PdfNaming pdf;
};

struct FormCopies {
    const char* formType;
    // Captions of the copies that differ between form types: B, C, D, 1, 2,
    // 4-UP and Summary; "N/A" for a copy the form does not have.
    const char* captionB;
    const char* captionC;
    const char* captionD;
    const char* caption1;
    const char* caption2;
    const char* caption4;
    const char* captionSummary;
    // Comma-separated form-image names per box; empty: nothing to draw (a
    // data-only copy, or a copy the form does not have).
    std::array<const char*, kBoxCount> lists;
    // The recipient's copy that may go to one PDF per recipient.
    Box perRecipientBox;
    // Whether the INSTRUCTIONS boxes beside B, C and 2 may be enabled.
    bool bInstructionsAllowed;
    bool cInstructionsAllowed;
    bool copy2InstructionsAllowed;
    Variant variant = {};
};

// Every form type with copies: the 1099 series, the 1098 series, 3921,
// 3922, the 5498 series, W-2, W-2C and W-2G.
const std::vector<FormCopies>& All();
// The row of the form type; nullptr when it has none.
const FormCopies* Find(const QString& formType);

// The caption of Copy A: "Preprinted %s" with the form type, or the copy for
// the agency of the wage and gambling forms.
QString CopyACaption(const FormCopies& row);

inline constexpr const char* kNotAvailable = "N/A";
inline constexpr const char* kInstructionsCaption = "INSTRUCTIONS";
inline constexpr const char* kPressureSealCaption = "Pressure Seal";

// 1099-MISC for a client who keeps the instructions page back: Copy 2 is
// tagged on Copy B in its place.
inline constexpr const char* kMiscTagCaption = "Tag on Copy 2";
inline constexpr const char* kMiscTagList = "MIS2";
inline constexpr const char* kMiscTagPressureSeal = "MISB,MIS2,LEGPSEALBL";
inline constexpr int kMiscTagHelp = 2330;
// 1098-C: Copy C is tagged on Copy B.
inline constexpr const char* k1098CTagCaption = "Tag on Copy C";
inline constexpr int k1098CTagHelp = 3760;
// W-2 with "SSA Approved": Copy A and the W-3 drawn on blank paper.
inline constexpr const char* kW2ApprovedCopyA = "W2A,W2ATOPM,W2A,W2ABOTM";
inline constexpr const char* kW2ApprovedSummary = "W3TOP,W3MID,W3BOT";
// 1099-LTC pressure seal, by the addressee of the mail stub.
inline constexpr const char* kLTCPolicyholderSeal = "LTCBI,LTCB,LTRPSEAL";
inline constexpr const char* kLTCInsuredSeal = "LTCCI,LTCC,LTRPSEALI";

}  // namespace GdiCopies
