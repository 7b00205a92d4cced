#pragma once
// The aggregate statement of one recipient: the payer's and the recipient's
// blocks with the barcode over the recipient's, the form's titles, the total
// and the recipient's identification in boxes on the right, one line per
// return of the table (as it stands: the caller limits it to the recipient's
// returns) with its account under it, and the instructions at the end. The
// form's description (framework/entry/AggregateDesc.h) says what it shows.
#include "platform/report/Report.h"

#include <QFont>
#include <QStringList>
#include <array>

namespace entry {
struct AggregateDesc;
}

class TqrEmployeeLedger {
public:
    // client: the client on line, whose telephone and TIN the header shows.
    TqrEmployeeLedger(const entry::AggregateDesc& desc, db::Table& returns, db::Table& client);

    report::Report Report;

    void SetBarcode(const QString& bars) { barcode_ = bars; }
    // Lines 1 to 5, kept in capitals.
    void SetPayerLine(int n, const QString& text) { payer_.at(std::size_t(n - 1)) = text.toUpper(); }
    void SetEmployeeLine(int n, const QString& text) { employee_.at(std::size_t(n - 1)) = text.toUpper(); }
    void SetEmployeeTIN(const QString& text) { employeeTIN_ = text; }
    void SetTotalShares(double total) { totalShares_ = total; }

    // A number of shares as the statement prints it: whole ones without decimals.
    static QString SharesText(double shares, bool total);

private:
    void BuildHeader();
    void BuildColumns();
    void BuildSummary();

    const entry::AggregateDesc& desc_;
    db::Table& returns_;
    db::Table& client_;
    QString barcode_;
    std::array<QString, 5> payer_;
    std::array<QString, 5> employee_;
    QString employeeTIN_;
    double totalShares_ = 0;
};

namespace EmployeeLedger {

// The width of a text in inches as the font prints it.
double WidthOf(const QString& text, const QFont& font);

// A text broken at its blanks into lines no wider than `inches` as the font
// prints them (a word wider than a line stands alone on its line).
QStringList Wrap(const QString& text, double inches, const QFont& font);

}  // namespace EmployeeLedger
