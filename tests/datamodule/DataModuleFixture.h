#pragma once
// A program folder in a temporary directory, as start-up leaves it before the
// data module is created: the data folders, an empty current-year database,
// the user's settings in a file of the test, a fixed user and clock, and a
// scripted prompter. Ending the program throws Halted instead.
#include "common/TestSupport.h"
#include "foundation/QLDMod.h"
#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/db/Table.h"
#include "platform/settings/Registry.h"
#include "platform/sys/Services.h"
#include "platform/ui/Prompter.h"
#include "foundation/MainSettings.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace dm_test {

struct Halted {};

inline const QString kGuid1 = QStringLiteral("{11111111-1111-4111-8111-111111111111}");
inline const QString kGuid2 = QStringLiteral("{22222222-2222-4222-8222-222222222222}");
inline const QString kGuid0 = QStringLiteral("{00000000-0000-4000-8000-000000000000}");

// Appends one row with those values (the table's own defaults for the rest)
// and posts it.
inline void AppendRow(db::Table& table, const std::vector<std::pair<const char*, QVariant>>& values)
{
    table.Append();
    for (const auto& [name, value] : values)
        table.FieldByName(QLatin1String(name)).SetValue(value);
    table.Post();
}

// Appends a row to the database's table as another program would, none of
// a window's checks in the way: the defaults, then the values, given as text.
inline void AppendAsText(db::Database& database, const QString& tableName,
                         const std::vector<std::pair<const char*, const char*>>& defaults,
                         const std::vector<std::pair<const char*, const char*>>& values)
{
    db::Table raw(database, tableName);
    raw.Open();
    raw.Append();
    for (const auto& [column, value] : defaults)
        raw.FieldByName(QLatin1String(column)).SetAsString(QString::fromUtf8(value));
    for (const auto& [column, value] : values)
        raw.FieldByName(QLatin1String(column)).SetAsString(QString::fromUtf8(value));
    raw.Post();
    raw.Close();
}

// Sets those values on the first row and posts it.
inline void EditFirstRow(db::Table& table, const std::vector<std::pair<const char*, QString>>& values)
{
    table.First();
    table.Edit();
    for (const auto& [name, value] : values)
        table.FieldByName(QLatin1String(name)).SetAsString(value);
    table.Post();
}

class DataModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        sys::Install(&services);
        settings::UseUserRegistryFile(dir.filePath(QStringLiteral("registry.ini")));
        Main::SetFolders(dir.path());
        // The test's program files lie in its own folder too.
        Main::FormsFolder = Main::AppFolder + QStringLiteral("/FORMS/2014");
        for (const QString& folder : Main::DataFolders())
            QDir().mkpath(folder);
        Main::DatabaseFile = Main::DefaultDatabaseFile();
        db::Database::CreateDatabase(Main::DatabaseFile);
        Main::PriorYearDatabase.clear();
        Main::SessionGuid = kGuid1;
        Main::LastSessionGuid.clear();
        Main::SuppressDashes = false;
        QLDMod::SetHaltHandler([] { throw Halted{}; });
        QLDMod::ShowMainMessage = nullptr;
    }

    void TearDown() override
    {
        QLDMod::SetHaltHandler(nullptr);
        QLDMod::ShowMainMessage = nullptr;
        settings::UseUserRegistryFile(QString());
        sys::Install(nullptr);
        EXPECT_TRUE(prompter.unexpected.empty()) << prompter.unexpected.front().toStdString();
    }

    // A second look at the current-year file, as another program sees it.
    qint64 Count(const QString& sql, const QVariantList& params = {})
    {
        db::Database other(Main::DatabaseFile);
        other.Open();
        db::Statement st = other.Prepare(sql);
        st.BindAll(params);
        st.Step();
        return db::ReadVariant(st.get(), 0).toLongLong();
    }

    // In memory where the system offers it: every start commits a dozen
    // times, and waiting for the disk would dominate the run.
    QTemporaryDir dir{(testsupport::MemoryFolder().isEmpty() ? QDir::tempPath() : testsupport::MemoryFolder())
                      + QStringLiteral("/ql-datamodule-XXXXXX")};
    sys::FixedServices services;
    ui::ScriptedPrompter prompter;
};

}  // namespace dm_test
