// The State ID page of the client editor lists the client's state numbers
// with each state's name, looked up in the state table.
#include "datamodule/DataModuleFixture.h"
#include "framework/clients/QLCli.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ModalRunner.h"

#include <QApplication>
#include <QPointer>
#include <QTabWidget>

using namespace dm_test;

namespace {

// Opens the client editor on a client with three CSID rows, one of them a state code the state
// table lacks, next to another client's row. The State ID page's grid is then read through its
// model. The grid must show only the selected client's rows, in key order, with a Name column
// filled from the state table and left blank for an unknown code. It must also follow an unposted
// row being typed into the CSID table. The editor is held in a QPointer, so TearDown deletes it
// only if it still exists.
class ClientEditorStateName : public DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        dm = std::make_unique<TQLDM>();
        Main::ClientOnLine.clear();
    }

    void TearDown() override
    {
        // A QPointer goes null once its editor is deleted, and deleting null does nothing.
        delete editor.data();
        dm.reset();
        // front() is read only when the expectation fails, that is, when the list has an entry.
        EXPECT_TRUE(runner.unexpected.empty()) << runner.unexpected.front().toStdString();
        DataModuleTest::TearDown();
    }

    void AddClient(const QString& id)
    {
        AppendRow(dm->Client,
                  {{"Id", id}, {"Name1", QStringLiteral("Filer ") + id}, {"TelephoneForQuestions", QStringLiteral("800-555-1234")}});
    }

    void AddState(const QString& id, const QString& state, const QString& number)
    {
        AppendRow(dm->Csid, {{"ClientID", id}, {"State", state}, {"StateID", number}});
    }

    // Display text of one grid cell; as the test reads them, column 1 is the state code, 2 the
    // state's name and 3 the state number.
    QString Cell(int row, int column) { return editor->grStateIds->Model()->index(row, column).data().toString(); }

    std::unique_ptr<TQLDM> dm;
    ui::ScriptedModalRunner runner;
    QPointer<TqlClient> editor;
};

TEST_F(ClientEditorStateName, TheGridNamesEachState)
{
    AddClient(QStringLiteral("ACME1"));
    AddClient(QStringLiteral("OTHER"));
    AddState(QStringLiteral("ACME1"), QStringLiteral("NY"), QStringLiteral("NY-1"));
    AddState(QStringLiteral("ACME1"), QStringLiteral("CA"), QStringLiteral("CA-1"));
    AddState(QStringLiteral("ACME1"), QStringLiteral("ZZ"), QStringLiteral("ZZ-1"));
    // This row belongs to another client and must not appear in the grid.
    AddState(QStringLiteral("OTHER"), QStringLiteral("TX"), QStringLiteral("TX-9"));

    editor = new TqlClient;
    editor->SetSelectedId(QStringLiteral("ACME1"));
    editor->SetMode(TqlClient::kModeEdit);
    editor->show();
    // Events are processed so the editor finishes loading before the page is switched, and again
    // after the switch.
    QApplication::processEvents();
    editor->PageControl1->setCurrentWidget(editor->tsStateID);
    QApplication::processEvents();

    ASSERT_EQ(editor->grStateIds->Model()->rowCount(), 3);
    EXPECT_EQ(editor->grStateIds->Model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Name");
    // In key order: CA, NY, then a code the state table does not know.
    EXPECT_EQ(Cell(0, 1), "CA");
    EXPECT_EQ(Cell(0, 2), "California");
    EXPECT_EQ(Cell(0, 3), "CA-1");
    EXPECT_EQ(Cell(1, 1), "NY");
    EXPECT_EQ(Cell(1, 2), "New York");
    EXPECT_EQ(Cell(2, 1), "ZZ");
    EXPECT_EQ(Cell(2, 2), "");

    // The name follows a state being typed into a new row.
    dm->Csid.Append();
    dm->Csid.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("ACME1"));
    dm->Csid.FieldByName(QStringLiteral("State")).SetAsString(QStringLiteral("TX"));
    ASSERT_EQ(editor->grStateIds->Model()->rowCount(), 4);
    EXPECT_EQ(Cell(3, 2), "Texas");
    // Cancel drops the unposted row again.
    dm->Csid.Cancel();
}

}  // namespace
