#pragma once
// The aggregate statement of a form, as data: one statement per recipient
// TIN that lists all of the recipient's returns of the table (an employee's
// several exercises of options) with the total of a number column, printed
// by the entry window's Print Aggregate Forms command (EntryAggregate.cpp)
// through one report (framework/reports/EmployeeLedger.h).
#include <QString>
#include <vector>

namespace db {
class Table;
}

namespace entry {

// A text of the statement's page header, right-aligned to the page's box edge.
struct StatementTitle {
    const char* text;
    double top;
    double points;
    bool bold = true;
};

// A column of the statement's lines: its three header rows at `left` and
// what a return prints there; with `right` the text is right-aligned to it.
struct StatementColumn {
    double left;
    double right;
    const char* header[3];
    QString (*text)(const db::Table& row);
};

// A column of the instructions in the statement's summary.
struct StatementInstructions {
    double left;
    double width;
    std::vector<const char*> items;  // one line each; an empty item is an empty line
};

struct AggregateDesc {
    // "3921": before the name of each statement's PDF file and its title.
    const char* formNumber;
    // The payer's identification line under its block.
    const char* payerIdCaption;
    // The legend under it: its top and width, in inches.
    const char* notice;
    double noticeTop;
    double noticeWidth;
    std::vector<StatementTitle> titles;
    double pageTop;  // "Page " and the page number under the titles
    // The boxes of the total and of the recipient's identification on the
    // right: each caption's top and the top of the value under it.
    const char* totalCaption;
    double totalTop;
    double totalValueTop;
    const char* idCaption;
    double idTop;
    double idValueTop;
    // The number column whose total the statement shows (whole numbers
    // without decimals, fractions with three).
    const char* totalColumn;
    std::vector<StatementColumn> columns;
    double summaryHeight;
    std::vector<StatementInstructions> instructions;
    // The menu command's caption names the form: "Print Aggregate Forms 3921".
    const char* recipientNoun = "employee";
};

}  // namespace entry
