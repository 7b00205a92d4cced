#pragma once
// A data module on a temporary database with client ABC on line (a filer
// with an address, an EIN, a telephone and a routing number) whose three core
// returns tables exist, the three windows, returns written straight into a
// table, and a progress feedback that records and can cancel.
#include "datamodule/DataModuleFixture.h"
#include "forms/core/Fmdivi.h"
#include "forms/core/fmINT.h"
#include "forms/core/fmMISC.h"
#include "framework/clients/ClientFeedback.h"
#include "framework/entry/EntryWindow.h"
#include "framework/importexport/ReturnFiles.h"
#include "foundation/Vexa.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateFormat.h"
#include "platform/ui/ModalRunner.h"
#include "platform/rtl/Text.h"

#include <QFileDialog>
#include <functional>
#include <memory>

namespace returnfiles_test {

inline QVariant Money(const char* amount) { return QVariant::fromValue(*Currency::Parse(S(amount))); }
using Values = std::vector<std::pair<const char*, QVariant>>;

// What the progress window would be told; Cancel confirmed at a return, and
// a look at the run before each return.
class RecordingFeedback : public TClientFeedback {
public:
    void StartLog(const QString&) override {}
    void AddLogLine(const QString&) override {}
    void StartProgress(const QString& text, int total) override
    {
        caption = text;
        steps = total;
    }
    bool Step(int done, const QString&) override
    {
        if (onStep)
            onStep(done);
        return cancelAt == 0 || done < cancelAt;
    }
    void Counters(int excludedNow, int writtenNow) override
    {
        excluded = excludedNow;
        written = writtenNow;
    }
    void Finish() override { ++finished; }

    QString caption;
    int steps = 0, excluded = -1, written = -1, finished = 0;
    int cancelAt = 0;  // the return at which the operator cancels
    std::function<void(int)> onStep;
};

class ReturnFilesTest : public dm_test::DataModuleTest {
protected:
    static inline const QString kClient = QStringLiteral("ABC");

    void SetUp() override
    {
        DataModuleTest::SetUp();
        dm = std::make_unique<TQLDM>();
        dm_test::AppendRow(dm->Client, {{"Id", kClient},
                                        {"Name1", S("Acme Supply")},
                                        {"Street1", S("9 Elm St")},
                                        {"Street2", S("Suite 4")},
                                        {"City", S("Springfield")},
                                        {"State", S("IL")},
                                        {"Zip", S("62701")},
                                        {"ZipExt", S("1234")},
                                        {"TINType", S("EIN")},
                                        {"TIN", S("361234567")},
                                        {"RTN", S("071000013")},
                                        {"TelephoneForQuestions", S("(217) 555-0199")}});
        dm_test::AppendRow(dm->Csid, {{"ClientID", kClient}, {"State", S("IL")}, {"StateID", S("IL-12345")}});
        Main::ClientOnLine = kClient;
        Main::OutputPrefix = S("RE2014_ABC_");
        Main::SuppressZero = true;
        for (const char* prefix : {"T00A", "T006", "T001"})
            ASSERT_TRUE(dm->EnsureFormTable(QLatin1String(prefix), kClient));
    }

    void TearDown() override
    {
        window.reset();
        EXPECT_TRUE(runner.unexpected.empty());
        Main::ClientOnLine.clear();
        Main::OutputPrefix.clear();
        dm.reset();
        DataModuleTest::TearDown();
    }

    static QString Prefix(const char* form)
    {
        const QString name = QLatin1String(form);
        return name == QLatin1String("1099-MISC") ? S("T00A") : name == QLatin1String("1099-INT") ? S("T006") : S("T001");
    }

    // A return written straight into the form's table of the client: the
    // cleared marks and zero amounts a new return has unless given, the rest
    // as given.
    void AddReturn(const char* form, const Values& values, const QString& client = kClient)
    {
        db::Table returns(dm->ABSCYearDataBase, Prefix(form) + client);
        returns.Open();
        returns.Append();
        for (int i = 0; i < returns.FieldCount(); ++i)
            if (returns.Fields(i).DataType() == db::FieldType::Currency)
                returns.Fields(i).SetAsCurrency(Currency());
            else if (returns.Fields(i).DataType() == db::FieldType::Boolean)
                returns.Fields(i).SetAsBoolean(false);
        Values all = {{"Id", client},          {"Mag", true},          {"Summary", true},
                      {"Void", false},         {"CorrectedG", false},  {"CorrectedC", false},
                      {"Foreign", false},      {"Printed", false},     {"SecondTINNotice", false},
                      {"TINType", S("SSN")}};
        all.insert(all.end(), values.begin(), values.end());
        for (const auto& [name, value] : all)
            returns.FieldByName(QLatin1String(name)).SetValue(value);
        returns.Post();
    }

    TEntryWindow& Open(const char* form)
    {
        const QString name = QLatin1String(form);
        window.reset(name == QLatin1String("1099-MISC")  ? static_cast<TEntryWindow*>(new TqlMISC)
                     : name == QLatin1String("1099-INT") ? static_cast<TEntryWindow*>(new TqlINT)
                                                         : static_cast<TEntryWindow*>(new TqlDIVI));
        window->txForm().Refresh();
        window->txForm().First();
        return *window;
    }

    // The folder dialogs and the open dialog pick that path.
    static ui::ScriptedModalRunner::Step Choose(const QString& path)
    {
        return [path](QDialog* d) {
            static_cast<QFileDialog*>(d)->selectFile(path);
            return int(QDialog::Accepted);
        };
    }

    std::unique_ptr<TQLDM> dm;
    std::unique_ptr<TEntryWindow> window;
    ui::ScriptedModalRunner runner;
};

}  // namespace returnfiles_test
