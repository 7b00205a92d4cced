#pragma once
// Clients with returns in this year's file and in a prior-year file made by
// the test, for the active-forms list and the activity report.
#include "clients/ClientRunFixture.h"
#include "foundation/Client_f.h"
#include "foundation/Int_f.h"
#include "foundation/Misc_f.h"
#include "foundation/W2C_f.h"
#include "foundation/W2_f.h"

#include <QVariantList>

namespace activity_test {

// A returns table's maker (the form unit's BuildTable) and its prefix.
struct FormTable {
    void (*build)(db::Database&, const QString&);
    std::string_view prefix;
};

inline const FormTable kMisc{Misc_f::BuildTable, Misc_f::Prefix};
inline const FormTable kInt{Int_f::BuildTable, Int_f::Prefix};
inline const FormTable kW2{W2_f::BuildTable, W2_f::Prefix};
inline const FormTable kW2C{W2C_f::BuildTable, W2C_f::Prefix};

class ActivityTest : public clientrun_test::ClientRunTest {
protected:
    void SetUp() override
    {
        ClientRunTest::SetUp();
        Main::PriorYearDatabase = dir.filePath(QStringLiteral("prior.db"));
        db::Database::CreateDatabase(Main::PriorYearDatabase);
        QLDMod::ShowMainMessage = [this](const QString& title, const QString& text) {
            messages.emplace_back(title, text);
        };
    }
    void TearDown() override
    {
        if (dm->ABSPYearDataBase.Connected())
            dm->ABSPYearDataBase.Close();
        Main::PriorYearDatabase.clear();
        ClientRunTest::TearDown();
    }

    void AddClient(const QString& id, const QString& name, const QString& tinType = {}, const QString& tin = {})
    {
        dm_test::AppendRow(dm->Client, {{"Id", id}, {"Name1", name}, {"TINType", tinType}, {"TIN", tin}});
    }

    // count returns of the client in this year's file (or last year's), the
    // first `voids` of them void.
    void AddReturns(bool priorYear, const FormTable& form, const QString& id, int count, int voids = 0)
    {
        db::Database prior(Main::PriorYearDatabase);
        db::Database& database = priorYear ? prior : dm->ABSCYearDataBase;
        if (priorYear)
            prior.Open();
        const QString table = QString::fromLatin1(form.prefix.data(), qsizetype(form.prefix.size())) + id;
        if (!database.TableExists(table))
            form.build(database, id);
        for (int i = 0; i < count; ++i)
            database.ExecSQL(QStringLiteral("INSERT INTO \"%1\" (\"Id\", \"Void\") VALUES (?, ?)").arg(table),
                             QVariantList{id, i < voids});
    }

    std::vector<std::pair<QString, QString>> messages;
};

}  // namespace activity_test
