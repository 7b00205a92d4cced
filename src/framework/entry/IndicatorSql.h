#pragma once
// The bulk statements of an entry window's returns table: the indicator and
// void updates with their range tails, and the counts of the electronic-filing
// precheck. Each statement is kept two ways. Text() is the program's own SQL
// text, as it is shown and logged; Bind() is what is run: the table and
// column names checked against the file, every value (range values included)
// bound, so that nothing an operator picks or types can change the statement
// itself, only which rows it matches.
#include "platform/db/Database.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <utility>
#include <vector>

namespace IndicatorSql {

// The range chosen in the select-range dialog: no column for the whole
// table, one value, or a first and a last value of one column.
struct Range {
    QString column;      // as the dialog's field list names it ("Zip")
    QVariant first;      // as the table holds it
    QVariant last;       // invalid for one value
    QString firstText;   // as the dialog shows it
    QString lastText;

    bool IsEmpty() const { return column.isEmpty(); }
    bool IsSingle() const { return !IsEmpty() && !last.isValid(); }
    static Range Single(const QString& column, const QVariant& value, const QString& text);
    static Range Between(const QString& column, const QVariant& first, const QString& firstText,
                         const QVariant& last, const QString& lastText);
    // The tail the program appends to an update:
    // "" | ` AND (Zip="10000")` | ` AND (Zip>="10000" AND Zip<="19999")`.
    QString ConditionText() const;
};

// One UPDATE of a returns table: SET the flags, WHERE a condition written in
// the program's filter language, narrowed by a range.
struct Update {
    QString table;
    QString setText;                                  // "PRINTED=True"
    std::vector<std::pair<QString, bool>> assignments;  // the same, as columns and values
    QString condition;                                // "PRINTED=False"
    Range range;

    bool IsEmpty() const { return table.isEmpty(); }
    QString Text() const;
};

// A statement ready to run: quoted identifiers and ? marks with their values.
struct Bound {
    QString sql;
    QVariantList params;
};

// The updates of the indicator commands (an empty table name gives an empty update).
Update PrintedUpdate(const QString& table, bool value, const Range& range);
Update EfileUpdate(const QString& table, bool value, const Range& range);
Update SummaryUpdate(const QString& table, bool value, const Range& range);
Update ClearCorrected(const QString& table, const Range& range);
// kind is trimmed and must then be "G" or "C" exactly; anything else gives an empty update.
Update SetCorrected(const QString& table, const QString& kind, const Range& range);
// Never narrowed by a range.
Update VoidUpdate(const QString& table, bool value);
// Voids the returns that match a condition of the filter dialog ("Box1 >= 600 AND Box2 < 10").
Update VoidByFilter(const QString& table, const QString& filter);

// The statement to run; raises the engine's error for an unknown table or
// column and FilterError for a condition it cannot read.
Bound Bind(db::Database& database, const Update& update);
// Binds and runs it; the number of returns changed.
int Run(db::Database& database, const Update& update);

// ---- the electronic-filing precheck -----------------------------------------------

// Which returns a filing run reports, as the program's condition text.
QString ReportableCondition(bool separateCorrections, bool correctionClient);
// The reportable returns that have no usable TIN.
QString MissingTINCondition();
// The counting statement as the program writes it.
QString CountText(const QString& table, bool separateCorrections, bool correctionClient);
QString MissingTINCountText(const QString& table);

struct FilingCounts {
    int total = 0;       // every reportable return
    int originals = 0;
    int correctedG = 0;
    int correctedC = 0;
};
// A table's rows are counted a slice at a time; step comes between two
// slices (the window answers) and ends the count with the silent abort when
// it answers false.
using Step = std::function<bool()>;
FilingCounts CountReportable(db::Database& database, const QString& table, bool separateCorrections,
                             bool correctionClient, const Step& step = {});
int CountMissingTINs(db::Database& database, const QString& table, const Step& step = {});

}  // namespace IndicatorSql
