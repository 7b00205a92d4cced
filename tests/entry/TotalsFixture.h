/*
 * Sets up what the totals and verify tests share: SetUp adds a client row, makes that client the
 * one on line, has dm ensure the client's T00A form table and opens it as returns, and AddReturn
 * then fills that table one complete row at a time. SmallMiscDesc supplies the form description
 * the tests pass to ReturnsTotals, ReturnsVerify and TEntryWindow, so its box order fixes the
 * order of the computed totals. TearDown runs SetUp's steps in reverse, releasing the table before
 * the client on line is cleared and the base fixture tears down.
 */
#pragma once
// A client on line with a 1099-MISC returns table in the data module's file,
// a few returns added by the test, and a small description of the form's
// money boxes: what totals and verify read.
#include "clients/ClientRunFixture.h"
#include "framework/entry/EntryForm.h"
#include "platform/ui/DataSource.h"
#include "foundation/MainSettings.h"

#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

namespace totals_test {

inline const QString kClient = QStringLiteral("ACME01");
// The name is the form prefix given to EnsureFormTable in SetUp followed by kClient; if only one
// of the two changes, returns opens a table that was never made.
inline const QString kTable = QStringLiteral("T00AACME01");

// Four boxes of the 1099-MISC: two reported on the 1096, the federal
// withholding, one that is neither.
inline entry::FormDesc SmallMiscDesc()
{
    entry::FormDesc d;
    d.row = 0;
    d.className = QStringLiteral("TqlMISC");
    d.formName = QStringLiteral("1099-MISC");
    d.formLabel = QStringLiteral("1099-MISC");
    d.typeOfReturn = QStringLiteral("A");
    // Each call yields a box with one Money entry binding its control to its column; ColumnsOf
    // sums every such column in the order the boxes are pushed.
    auto money = [](const char* panel, const char* caption, const char* control, const char* column) {
        entry::Box box;
        box.panel = QLatin1String(panel);
        box.caption = QLatin1String(caption);
        entry::Entry e;
        e.control = QLatin1String(control);
        e.column = QLatin1String(column);
        e.kind = entry::Kind::Money;
        box.entries.push_back(e);
        return box;
    };
    entry::Box tin;
    tin.panel = QStringLiteral("pnTIN");
    tin.caption = QStringLiteral("RECIPIENT'S identification number");
    // The entry is Text, so the TIN box adds no column to the summed list.
    tin.entries.push_back({QStringLiteral("edTIN"), QStringLiteral("TIN"), entry::Kind::Text});
    d.boxes.push_back(tin);
    // Push order sets each box's index in the totals: Rents 0, Royalties 1, Federal 2, Box15a 3,
    // State1Income 4.
    d.boxes.push_back(money("pnRents", "1 Rents", "edRents", "Rents"));
    d.boxes.push_back(money("pnRoyalties", "2 Royalties", "edRoyalties", "Royalties"));
    d.boxes.push_back(money("pnFederal", "4 Federal income tax withheld", "edFederal", "Federal"));
    d.boxes.push_back(money("pnBox15a", "15a Section 409A deferrals", "edBox15a", "Box15a"));
    d.boxes.push_back(money("pnState1Income", "18 State income", "edState1Income", "State1Income"));
    // Only these two feed totalReported; Box15a and State1Income are summed but not reported, so a
    // return with Rents 100 and Box15a 50 reports 100.
    d.amountColumns = {QStringLiteral("Rents"), QStringLiteral("Royalties")};
    d.federalColumn = QStringLiteral("Federal");
    return d;
}

class ReturnsTest : public clientrun_test::ClientRunTest {
protected:
    void SetUp() override
    {
        ClientRunTest::SetUp();
        dm_test::AppendRow(dm->Client, {{"Id", kClient},
                                        {"Name1", "ACME SUPPLY"},
                                        {"Street1", "1 MAIN ST"},
                                        {"City", "SPRINGFIELD"},
                                        {"State", "IL"},
                                        {"Zip", "62701"},
                                        {"TINType", "EIN"},
                                        {"TIN", "361234567"}});
        Main::ClientOnLine = kClient;
        // ASSERT_TRUE returns from SetUp on failure, before returns is created.
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T00A"), kClient));
        returns = std::make_unique<db::Table>(dm->ABSCYearDataBase, kTable);
        returns->Open();
    }
    void TearDown() override
    {
        returns.reset();
        Main::ClientOnLine.clear();
        ClientRunTest::TearDown();
    }

    // A complete return (name, address, account, TIN) with these values on top.
    void AddReturn(const std::vector<std::pair<const char*, QVariant>>& values)
    {
        // The defaults make a return for kClient that is not void and is marked Summary and Mag;
        // any name given in values replaces its default.
        std::vector<std::pair<const char*, QVariant>> all{{"Id", kClient},   {"TINType", "SSN"},
                                                          {"TIN", "123456780"}, {"Name1", "PAYEE"},
                                                          {"Street", "2 ELM ST"}, {"City", "PEORIA"},
                                                          {"State", "IL"},        {"Zip", "61602"},
                                                          {"Account", "A-1"},     {"Summary", true},
                                                          {"Mag", true}};
        for (const auto& value : values) {
            // Names are compared as C strings with qstrcmp, since equal literals need not share an
            // address; for example {"TIN", ""} replaces the default TIN, and {"Void", true},
            // having no default, is appended.
            auto same = std::find_if(all.begin(), all.end(), [&](const auto& v) { return qstrcmp(v.first, value.first) == 0; });
            if (same != all.end())
                same->second = value.second;
            else
                all.push_back(value);
        }
        dm_test::AppendRow(*returns, all);
    }

    // Each test gets its own copy, so a test that edits desc changes no other test.
    entry::FormDesc desc = SmallMiscDesc();
    std::unique_ptr<db::Table> returns;
};

}  // namespace totals_test
