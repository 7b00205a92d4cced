#pragma once
// The three core windows over the real data module, their returns written
// straight into the client's tables (none of the window's checks in the
// way), and their control reports run into a recording.
#include "entry/EntryFixture.h"
#include "forms/core/CoreControlReport.h"
#include "forms/core/Fmdivi.h"
#include "forms/core/fmINT.h"
#include "forms/core/fmMISC.h"
#include "framework/reports/ControlReport.h"
#include "platform/report/Sinks.h"
#include "platform/spool/Printers.h"

#include <QStringList>
#include <algorithm>
#include <functional>
#include <memory>

namespace ctlreport_test {

using Values = std::vector<std::pair<const char*, QVariant>>;

struct CoreForm {
    const char* name;
    const char* prefix;
    std::function<TEntryWindow*()> create;
    const entry::ControlReportDesc* (*desc)();
};

inline const std::vector<CoreForm>& CoreForms()
{
    static const std::vector<CoreForm> forms = {
        {"1099-MISC", "T00A", [] { return new TqlMISC; }, CoreControlReport::Misc},
        {"1099-INT", "T006", [] { return new TqlINT; }, CoreControlReport::Int},
        {"1099-DIV", "T001", [] { return new TqlDIVI; }, CoreControlReport::Div},
    };
    return forms;
}

// The listing with the items of each page in order of their text, so that
// an expected listing says what is where without the order it was drawn in.
inline QString SortedListing(const QString& listing)
{
    QStringList out, page;
    const auto flush = [&] {
        std::sort(page.begin(), page.end());
        out << page;
        page.clear();
    };
    for (const QString& line : listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("page "))) {
            flush();
            out << line;
        } else {
            page << line;
        }
    }
    flush();
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The texts of a recording, in the order they were placed.
inline QStringList Texts(const QString& listing)
{
    QStringList texts;
    for (const QString& line : listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype quote = line.indexOf(QLatin1String("|\""));
        if (line.startsWith(QLatin1String("text ")) && quote > 0)
            texts << line.mid(quote + 2).chopped(1);
    }
    return texts;
}

// Field n of the first text of a listing that reads so; none when there is none.
inline double FieldOf(const QString& listing, const QString& text, int n, double none)
{
    for (const QString& line : listing.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("text ")) && line.endsWith(QStringLiteral("|\"") + text + QLatin1Char('"')))
            return line.section(QLatin1Char(' '), n, n).toDouble();
    return none;
}

// The top of the first text of a listing that reads so; 0 when there is none.
inline double TopOf(const QString& listing, const QString& text) { return FieldOf(listing, text, 2, 0); }

// Its left edge from the paper's edge; -1 when there is none.
inline double LeftOf(const QString& listing, const QString& text) { return FieldOf(listing, text, 1, -1); }

// The recording of a form's control report of the window's table.
inline QString Record(TrptControlReport& report)
{
    report::Generator generator(report.Report);
    report::RecordingSink sink;
    EXPECT_TRUE(generator.Run(sink));
    return sink.Listing();
}

inline std::unique_ptr<TrptControlReport> MakeReport(TEntryWindow& window)
{
    return window.Desc().controlReport->create(window.txForm(), window.ClientRow());
}

class ControlReportTest : public entry_test::EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        for (const char* prefix : {"T006", "T001"}) {
            dm->EnsureFormTable(QLatin1String(prefix), QString());
            dm->EnsureFormTable(QLatin1String(prefix), entry_test::kClient);
        }
        printers.printers = {{QStringLiteral("Office")}};
        printers.defaultName = QStringLiteral("Office");
    }

    void TearDown() override
    {
        window.reset();
        spool::ResetSelection();
        EntryTest::TearDown();
    }

    TEntryWindow& OpenForm(const CoreForm& form)
    {
        window.reset(form.create());
        prefix = QLatin1String(form.prefix);
        return *window;
    }

    // A return written as another program would, then shown by the window.
    void Add(const Values& values)
    {
        db::Table raw(dm->ABSCYearDataBase, prefix + entry_test::kClient);
        raw.Open();
        raw.Append();
        raw.FieldByName(QStringLiteral("Id")).SetAsString(entry_test::kClient);
        for (const auto& [name, value] : values)
            raw.FieldByName(QLatin1String(name)).SetValue(value);
        raw.Post();
        raw.Close();
        Returns().Refresh();
    }

    void SetClient(const char* column, const QString& value)
    {
        ASSERT_TRUE(dm->Client.FindKey({entry_test::kClient}));
        dm->Client.Edit();
        dm->Client.FieldByName(QLatin1String(column)).SetAsString(value);
        dm->Client.Post();
    }

    // The form's report over the window's returns, as the command makes it.
    std::unique_ptr<TrptControlReport> MakeReport()
    {
        return window->Desc().controlReport->create(Returns(), window->ClientRow());
    }

    QString prefix;
    spool::FixedPrinters printers;
    spool::ScopedPrinters scopedPrinters{&printers};
};

}  // namespace ctlreport_test
