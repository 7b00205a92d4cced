/*
 * Builds the 1099-A register on the core register layout, then renames the name column's header
 * and the summary's count caption for borrowers. rptARegister points at the register from
 * construction until FormDestroy, which the destructor calls.
 */
#include "forms/property/RAReg.h"

#include "reports/RRegister.h"
#include "reports/ReportVariables.h"

namespace {

const CoreRegisters::Layout kARegLayout{"1099-A Register Listing", 13, 14, 5.81, 6.16, {0.03, 0.22, 0.42, 0.61}};

}  // namespace

TrptARegister::TrptARegister(db::Table& returns, db::Table& client) : TrptCoreRegister(returns, client, kARegLayout)
{
    report::Report& r = Report;
    RRegister::LabelNamed(r.ColumnHeader(), QStringLiteral("lbName")).text =
        report::Report::Text(QString(13, QLatin1Char(' ')) + QStringLiteral("Borrower's Name") +
                             QString(14, QLatin1Char(' ')));
    RRegister::LabelNamed(r.Summary(), QStringLiteral("lbTotalRecords")).text =
        report::Report::Text(QStringLiteral("Total borrowers recorded:"));
    rptARegister = this;
}

TrptARegister::~TrptARegister() { FormDestroy(); }

void TrptARegister::FormDestroy()
{
    Trpt1099Register::FormDestroy();
    rptARegister = nullptr;
}

void TrptARegister::lbSecondTINNoticePrint(QString& value) { value.clear(); }

void TrptARegister::lbSubTitlePrint(QString& value)
{
    Trpt1099Register::lbSubTitlePrint(value);
    // The base fills the subtitle first, and SortLineOf then sets the sort line for the two listed
    // indexes.
    static const ReportVariables::SortLine kSubtitles[] = {{"IX_NAME1", 545}, {"IX_DEFAULT", 529}};
    ReportVariables::SortLineOf(table_, kSubtitles, value);
}
