#pragma once
// The EFW2 writer that runs: the federal layouts of TMagW2Base, and for a
// single-state file (StateCode set) each state's own wage-file format, with
// the Maryland and Idaho reconciliation records taken from their dialogs.
#include "efile/MagW2Base.h"

#include <QDateTime>
#include <initializer_list>

class TMagW2 : public TMagW2Base {
public:
    TMagW2();
    ~TMagW2() override;

protected:
    void BuildRA() override;
    void BuildRE() override;
    void BuildRW() override;
    void BuildRO() override;
    void BuildRS() override;
    void BuildRT() override;
    void BuildRU() override;
    void BuildRV() override;
    void BuildRF() override;
    void EndOfFileHook() override;

    // The date and time that the Maryland records carry.
    virtual QDateTime Now() const;

    // Box 14 of the current employee, the last matching line winning: the
    // amount of the line that begins with label (0 when none), the plan
    // number after "PP#", and the date after a two-letter prefix as MMDDYYYY
    // (empty when none or no date).
    Currency Box14Amount(const QString& label) const;
    QString Box14PlanNumber() const;
    QString Box14Date(const QString& prefix) const;

    int RSCount = 0;
    Currency RSStateWagesTotal, RSStateTaxTotal, RSLocalWagesTotal, RSLocalTaxTotal;

private:
    bool IsState(std::initializer_list<const char*> states) const;
    void PutZeros(int from, int to);
    void PutText(int column, const QString& text);
    // The Maryland MW508 and Idaho reconciliation records, from their dialogs.
    void BuildMarylandRV();
    void BuildIdahoRV();
};
