#pragma once
// The frame the four 1098 windows share: one design with the values of each
// form in a table (its row, names, filer block, OMB, Order By items, Locate
// grid, menus), from which each window's description starts. A form's unit
// adds its own boxes and rules.
#include "forms/shared/FormParts.h"

namespace T98Parts {

enum class Form { F1098, F1098C, F1098E, F1098T };

// The values that set one 1098 window apart from the others.
struct Constants {
    int row;                   // form-type row, the window's Tag
    const char* className;     // "TqlT98E": the names of its settings values
    const char* designCaption;
    const char* formName;      // "1098-E"
    const char* typeOfReturn;  // "2"
    const char* passwordColumn;
    int nounMessage;           // the recipient noun's string ("borrower")
    const char* omb;
    const char* filerBlock;    // pnRecipientInformation / pnPayerInformation
    const char* filerCaption;
    const char* filerHint;
    const char* filerIdLabel;  // lbRecipientFederalId / lbPayerFederalId
    const char* filerIdCaption;
    bool telephone;            // the filer's telephone line under the block
    const char* payeeIdCaption;
    const char* payeeNameCaption;
    const char* firstBox;
    const char* whatsThisItem;
    QSize clientSize;
    std::array<int, 6> memoPoints;  // the filer block's font by its lines
    const char* w9Hint;             // the W-9 button's hint
    bool emailOnInsert;             // the e-mail edit a tab stop only while a return is added
};

const Constants& Of(Form form);

// The four forms' Order By items, each window's Locate grid and its menus.
std::vector<entry::OrderByItem> OrderBy(Form form);
std::vector<entry::Column> Locate(Form form);
std::vector<entry::MenuItem> Menus(Form form);

// A window's description with the frame filled: the values above, the
// payee's boxes in the left column (their rows at c), the frame's places
// with the title in the right column from `right` on, the frame data.
entry::FormDesc Frame(Form form, const FormParts::LeftColumn& c, QRect omb, int right, int rightWidth,
                      const QStringList& titleLines);

}  // namespace T98Parts
