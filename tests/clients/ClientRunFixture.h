#pragma once
// An open data module on an empty current-year database, for the client
// commands, with a feedback that records the Warning Log and progress.
#include "datamodule/DataModuleFixture.h"
#include "framework/clients/ClientFeedback.h"

#include <QStringList>

namespace clientrun_test {

class RecordingFeedback : public TClientFeedback {
public:
    void StartLog(const QString& caption) override
    {
        logCaption = caption;
        log.clear();
    }
    void AddLogLine(const QString& text) override { log << text; }
    void StartProgress(const QString& caption, int steps) override
    {
        progressCaption = caption;
        this->steps = steps;
    }
    bool Step(int done, const QString& workingOn) override
    {
        working << workingOn;
        return cancelAt == 0 || done < cancelAt;
    }
    void Counters(int excludedNow, int importedNow) override
    {
        excluded = excludedNow;
        imported = importedNow;
    }
    void Finish() override { ++finished; }

    QString logCaption, progressCaption;
    QStringList log, working;
    int steps = 0, excluded = 0, imported = 0, finished = 0;
    int cancelAt = 0;  // the step at which the operator presses Cancel
};

class ClientRunTest : public dm_test::DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        dm = std::make_unique<TQLDM>();
    }
    void TearDown() override
    {
        dm.reset();
        DataModuleTest::TearDown();
    }

    // One column of a client row as the file holds it now.
    QString ClientValue(const QString& id, const char* field)
    {
        db::Database other(Main::DatabaseFile);
        other.Open();
        db::Statement st = other.Prepare(QStringLiteral("SELECT \"%1\" FROM \"Client\" WHERE \"Id\" = ?").arg(QLatin1String(field)));
        st.BindAll({id});
        return st.Step() ? db::ReadVariant(st.get(), 0).toString() : QStringLiteral("<no client>");
    }

    // "state=id" of a client's CSID rows in key order.
    QStringList StateIds(const QString& id)
    {
        db::Database other(Main::DatabaseFile);
        other.Open();
        db::Statement st = other.Prepare(
            QStringLiteral("SELECT \"State\", \"StateID\" FROM \"CSID\" WHERE \"ClientID\" = ? ORDER BY \"State\""));
        st.BindAll({id});
        QStringList out;
        while (st.Step())
            out << db::ReadVariant(st.get(), 0).toString() + QLatin1Char('=') + db::ReadVariant(st.get(), 1).toString();
        return out;
    }

    std::unique_ptr<TQLDM> dm;
    RecordingFeedback feedback;
};

}  // namespace clientrun_test
