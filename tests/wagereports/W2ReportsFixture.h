/*
 * Sets up the W-2 window for the report tests. Each sample row is appended straight to the
 * client's year table, and the window is refreshed. Every report preview is replaced by a run of
 * the report generator into a recording sink, whose title and listing land in previews. Helpers
 * pull the placed texts out of a listing and queue answers for the printer set-up and options
 * dialogs. OpenSample must come before any menu is run, and AnswerDialogs before the menu item
 * whose dialogs it answers.
 */
#pragma once
// The W-2 window over a handful of W-2s written straight into the client's
// table (none of the window's checks in the way), chosen for the reports'
// edge cases: a void W-2, one without a second street line, box-12 codes
// that are summed without a place (I, O, U, X), empty or outside the
// letters, New Jersey with its private plan ("99"), two states and
// localities, a foreign address and a missing SSN.
#include "wage/W2Fixture.h"
#include "platform/rtl/Text.h"

#include "reports/RRegister.h"
#include "platform/report/Sinks.h"
#include "platform/ui/ModalRunner.h"
#include <QDialog>

namespace w2reports_test {

using Values = std::vector<std::pair<const char*, QVariant>>;

// Built once on the first call and kept for the rest of the process. Each entry is one W-2 as
// field name and value pairs, which AddRaw writes in this order.
inline const std::vector<Values>& SampleW2s()
{
    static const std::vector<Values> w2s = {
        {{"TINType", "SSN"}, {"TIN", "123456789"}, {"FirstName", "JOHN"}, {"MiddleInitial", "A"},
         {"LastName", "SMITH"}, {"Street", "1 MAIN ST"}, {"Street2", "APT 4"}, {"City", "NEWARK"}, {"State", "NJ"},
         {"Zip", "07102"}, {"ZipExt", "1234"}, {"DeliveryPoint", "12"}, {"Control", "C-1"},
         {"Wages", 50000.00}, {"Federal", 5000.00}, {"SSWages", 50000.00}, {"SSTax", 3100.00},
         {"MDWages", 50000.00}, {"MDTax", 725.00}, {"DepCare", 1000.00}, {"Nonqual", 200.00},
         {"NonqualNot457", 50.00}, {"B12Code1", "D"}, {"B12Amt1", 3000.00}, {"B12Code2", "DD"},
         {"B12Amt2", 4500.50}, {"B12Code3", "I"}, {"B12Amt3", 10.00}, {"B12Code4", ""}, {"B12Amt4", 99.00},
         {"B14Line1", "NJ SDI 46.20"}, {"B14Line2", "NJ FLI 40.00"}, {"B14Line3", "UNION DUES"},
         {"RetirementPlan", true}, {"State1", "NJ"}, {"State1Wages", 50000.00}, {"State1Tax", 1500.00},
         {"Local1Type", "C"}, {"Local1", "NEWARK"}, {"Local1Wages", 50000.00}, {"Local1Tax", 500.00},
         {"State2", "99"}, {"State2Wages", 50000.00}},
        {{"TINType", "SSN"}, {"TIN", "987654321"}, {"FirstName", "MARY"}, {"LastName", "JONES"},
         {"Street", "9 PARK AVE"}, {"City", "NEW YORK"}, {"State", "NY"}, {"Zip", "10001"},
         {"Email", "mary@example.com"}, {"NSF", true}, {"StatutoryEmployee", true}, {"Wages", 12345.67},
         {"Federal", 1234.56}, {"SSTips", 300.00}, {"AllTips", 45.00}, {"B12Code1", "O"}, {"B12Amt1", 1.00},
         {"B12Code2", "U"}, {"B12Amt2", 2.00}, {"B12Code3", "X"}, {"B12Amt3", 3.00}, {"B12Code4", "AA"},
         {"B12Amt4", 400.00}, {"State1", "NY"}, {"State1Wages", 12345.67}, {"State1Tax", 600.00},
         {"Local1Type", "D"}, {"Local1", "NYC"}, {"Local1Wages", 12345.67}, {"Local1Tax", 300.00}, {"State2", "PA"},
         {"State2Wages", 1000.00}, {"State2Tax", 30.70}, {"Local2Type", "E"}, {"Local2", "PHILA SD"},
         {"Local2Wages", 1000.00}, {"Local2Tax", 39.00}},
        {{"TINType", "SSN"}, {"TIN", "555667777"}, {"FirstName", "BOB"}, {"LastName", "VOID"}, {"Street", "2 ELM ST"},
         {"City", "TRENTON"}, {"State", "NJ"}, {"Zip", "08601"}, {"Void", true}, {"Wages", 999.00},
         {"Federal", 99.00}, {"B12Code1", "A"}, {"B12Amt1", 100.00}, {"State1", "NJ"}, {"State1Wages", 999.00},
         {"State1Tax", 9.00}},
        {{"TINType", "SSN"}, {"TIN", ""}, {"AppliedFor", true}, {"FirstName", "HANS"}, {"LastName", "MAIER"},
         {"Street", "1 KING ST W"}, {"Foreign", true}, {"City", "TORONTO"}, {"ForeignState", "ON"},
         {"ForeignPostalCode", "M5H 1A1"}, {"CountryCode", "CA"}, {"ThirdPartySickPay", true}, {"Wages", 800.00},
         {"B12Code1", "AB"}, {"B12Amt1", 5.00}, {"B12Code2", "1"}, {"B12Amt2", 6.00}, {"B12Code3", "Z"},
         {"B12Amt3", 7.00}, {"B12Code4", "a"}, {"B12Amt4", 8.00}},
        {{"TINType", "SSN"}, {"TIN", "11122333X"}, {"FirstName", "ANN"}, {"LastName", "LEE"},
         {"Street", "5 BAY RD"}, {"City", "CAMDEN"}, {"State", "NJ"}, {"Zip", "08101"}, {"Wages", 100.00},
         {"State1", "NJ"}, {"State1Wages", 100.00}, {"State1Tax", 1.00}},
    };
    return w2s;
}

// Tests derive from this to get the sample window and the recorded previews. previews is filled by
// the hook set in SetUp and read after the menu item returns.
class W2ReportsTest : public w2_test::W2Test {
protected:
    void SetUp() override
    {
        W2Test::SetUp();
        // Replaces the preview so no window opens: the report is generated into a recording sink
        // at once, and its title and listing are kept, one entry per preview, in the order shown.
        RRegister::PreviewReport = [this](report::Report& r) {
            report::Generator generator(r);
            report::RecordingSink recording;
            generator.Run(recording);
            previews.push_back({r.title, recording.Listing()});
        };
    }

    void TearDown() override
    {
        // The hook is a static of RRegister and lives on after the fixture, so it is cleared
        // before the base tear-down. This also undoes a hook that a test set for itself.
        RRegister::PreviewReport = nullptr;
        W2Test::TearDown();
    }

    // A W-2 written as another program would, then shown by the window.
    void AddRaw(const Values& values)
    {
        // The client's W-2 table is named T0W2 followed by the client id, and each row's Id field
        // carries the same id.
        db::Table raw(dm->ABSCYearDataBase, QStringLiteral("T0W2") + w2_test::kClient);
        raw.Open();
        raw.Append();
        raw.FieldByName(QStringLiteral("Id")).SetAsString(w2_test::kClient);
        for (const auto& [name, value] : values)
            raw.FieldByName(QLatin1String(name)).SetValue(value);
        raw.Post();
        raw.Close();
        // Refreshes the window's rows so the posted W-2 is among them before the next one is
        // added.
        Rows().Refresh();
    }

    TqlW2& OpenSample()
    {
        TqlW2& w = OpenW2();
        for (const Values& values : SampleW2s())
            AddRaw(values);
        // The default index fixes the order of the rows, and First leaves the window on the first
        // of them, which is where tests measure its position from.
        Rows().SetIndexName(S("IX_DEFAULT"));
        Rows().First();
        return w;
    }

    static QString Record(report::Report& r)
    {
        report::Generator generator(r);
        report::RecordingSink sink;
        // A failed run is counted as a test failure, but whatever listing was recorded is still
        // returned.
        EXPECT_TRUE(generator.Run(sink));
        return sink.Listing();
    }

    // The texts of a recording, in the order they were placed.
    static QStringList Texts(const QString& listing)
    {
        QStringList texts;
        for (const QString& line : listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            // A kept line starts with "text " and holds a bar and a quote after its first
            // character. The text is whatever follows that mark, with its last character, the
            // closing quote, chopped off. Lines without the mark are skipped.
            const qsizetype quote = line.indexOf(QLatin1String("|\""));
            if (line.startsWith(QLatin1String("text ")) && quote > 0)
                texts << line.mid(quote + 2).chopped(1);
        }
        return texts;
    }

    // The printer set-up accepted, then the options dialog under its caption: preview.
    void AnswerDialogs(const char* caption)
    {
        // The runner meets the two dialogs in this order. The options dialog's caption is checked
        // against the one passed in, and both dialogs are accepted so the report goes on to
        // preview.
        runner.Then(S("TTopMostPrinterSetupDialog"), [](QDialog*) { return int(QDialog::Accepted); });
        runner.Then(S("fmControlReportDlg"), [caption](QDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QLatin1String(caption));
            return int(QDialog::Accepted);
        });
    }

    struct Shown {
        QString title;
        QString listing;
    };
    // One entry per preview, in the order produced; the tests expect exactly one after a run and
    // none after a cancel.
    std::vector<Shown> previews;
};

}  // namespace w2reports_test
