// The grid on a dataset and the navigator: rows read by position, the
// current row followed both ways, title clicks that sort, incremental search,
// cell colours, check boxes and editing.
#include "Fixture.h"
#include "platform/ui/DBGrid.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTest>

namespace {

using namespace dataaware;

class GridTest : public PeopleTest {
protected:
    void SetUp() override
    {
        PeopleTest::SetUp();
        source.SetDataSet(&table);
        grid.SetDataSource(&source);
        grid.SetColumns({{"Name", 10, "Recipient's Name"},
                         {"TIN", 9, "Taxpayer ID"},
                         {"Counter", 6, "ID #"},
                         {"City", 10, "City"},
                         {"Void", 4, "Void", false, true}});
        grid.resize(600, 300);
    }
    QString Cell(int row, int column) { return grid.Model()->index(row, column).data().toString(); }
    int CurrentGridRow() { return grid.currentIndex().row(); }

    ui::DataSource source;
    ui::DBGrid grid;
};

TEST_F(GridTest, ShowsRowsInTheTableOrderAndFollowsTheCurrentRow)
{
    AddFive();
    table.First();
    EXPECT_EQ(grid.Model()->rowCount(), 5);
    EXPECT_EQ(grid.Model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Recipient's Name");
    EXPECT_EQ(Cell(0, 0), "Carol");
    EXPECT_EQ(Cell(4, 0), "Eve");
    EXPECT_EQ(Cell(1, 2), "2");
    EXPECT_EQ(CurrentGridRow(), 0);

    table.Next();
    table.Next();
    EXPECT_EQ(CurrentGridRow(), 2);

    // Selecting a row in the grid moves the table there.
    grid.setCurrentIndex(grid.Model()->index(3, 0));
    EXPECT_EQ(Current(), "dave");
    table.SetIndexName("IX_NAME");
    EXPECT_EQ(Cell(0, 0), "alice");
    EXPECT_EQ(CurrentGridRow(), 3);  // dave stays current, fourth by name
}

TEST_F(GridTest, ReadsALargeTableByBlocks)
{
    database.StartTransaction();
    for (int i = 0; i < 1000; ++i) {
        table.Append();
        table.FieldByName("Name").SetAsString(QStringLiteral("N%1").arg(i, 4, 10, QLatin1Char('0')));
        table.Post();
    }
    database.Commit();
    table.Last();
    EXPECT_EQ(grid.Model()->rowCount(), 1000);
    EXPECT_EQ(CurrentGridRow(), 999);
    EXPECT_EQ(Cell(999, 0), "N0999");
    EXPECT_EQ(Cell(517, 0), "N0517");
    EXPECT_EQ(Cell(3, 0), "N0003");
    grid.setCurrentIndex(grid.Model()->index(640, 0));
    EXPECT_EQ(Current(), "N0640");
}

TEST_F(GridTest, TitleClickSortsByTheIndexOfThatColumn)
{
    AddFive();
    table.First();
    grid.show();
    auto click = [&](int column) {
        QHeaderView* h = grid.horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(column) + 5, 5));
    };
    click(0);
    EXPECT_EQ(table.IndexName(), "");  // title buttons are off
    grid.SetTitleButtons(true);
    click(0);
    EXPECT_EQ(table.IndexName(), "IX_NAME");
    EXPECT_EQ(Cell(0, 0), "alice");
    EXPECT_EQ(Cell(1, 0), "Bob");
    EXPECT_EQ(grid.horizontalHeader()->sortIndicatorSection(), 0);
    EXPECT_EQ(Current(), "Carol");  // the row stays
    EXPECT_EQ(CurrentGridRow(), 2);

    click(1);
    EXPECT_EQ(table.IndexName(), "IX_TIN");
    EXPECT_EQ(Cell(0, 0), "alice");
    EXPECT_EQ(Cell(4, 0), "Eve");

    click(3);  // City leads no index: nothing changes
    EXPECT_EQ(table.IndexName(), "IX_TIN");
    click(2);
    EXPECT_EQ(table.IndexName(), "IX_DEFAULT");
    EXPECT_EQ(Cell(0, 0), "Carol");
}

TEST_F(GridTest, IncrementalSearchFindsTheNearestKeyIgnoringCase)
{
    AddFive();
    table.SetIndexName("IX_NAME");
    table.First();
    grid.SetIncrementalSearch(true);
    struct Case {
        const char* typed;
        const char* found;
    };
    for (const Case& c : {Case{"c", "Carol"}, Case{"D", "dave"}, Case{"bz", "Carol"}, Case{"zz", "Eve"}}) {
        SCOPED_TRACE(c.typed);
        QTest::keyClick(&grid, Qt::Key_Backspace);  // nothing typed yet: nothing happens
        QTest::keyClicks(&grid, c.typed);
        EXPECT_EQ(Current(), c.found);
        EXPECT_EQ(Cell(CurrentGridRow(), 0), c.found);
        // Backspace takes the last character off and searches again.
        QTest::keyClick(&grid, Qt::Key_Backspace);
        while (!grid.SearchText().isEmpty())
            QTest::keyClick(&grid, Qt::Key_Backspace);
    }
    QTest::keyClicks(&grid, "b");
    EXPECT_EQ(Current(), "Bob");
    QTest::keyClicks(&grid, "o");
    EXPECT_EQ(grid.SearchText(), "bo");
    EXPECT_EQ(Current(), "Bob");
}

TEST_F(GridTest, IncrementalSearchOnANumberIndexRefusesLetters)
{
    AddFive();
    table.SetIndexName("IX_DEFAULT");
    table.First();
    grid.SetIncrementalSearch(true);
    QTest::keyClicks(&grid, "4");
    EXPECT_EQ(Current(), "dave");
    prompter.beeps.clear();
    QTest::keyClicks(&grid, "x");
    EXPECT_EQ(grid.SearchText(), "4");
    EXPECT_EQ(Current(), "dave");
    EXPECT_EQ(prompter.beeps.size(), 1u);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(GridTest, CellColoursAndCheckBoxes)
{
    AddFive();
    table.First();
    grid.Model()->OnCalcCellColors = [](const db::Field& field, const ui::RowView& row, bool current,
                                        ui::CellStyle& style) {
        if (row.FieldByName("Void").AsBoolean())
            style.background = Qt::yellow;
        if (current && field.FieldName() == "Name")
            style.font.setBold(true);
    };
    auto* m = grid.Model();
    EXPECT_EQ(m->index(1, 4).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(m->index(0, 4).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(m->index(0, 4).data().toString(), "");
    EXPECT_EQ(m->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    EXPECT_FALSE(m->index(0, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_TRUE(m->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(m->index(1, 0).data(Qt::FontRole).value<QFont>().bold());

    // Numbers align right unless the column says otherwise.
    EXPECT_EQ(m->index(0, 2).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignVCenter | Qt::AlignRight));
    EXPECT_EQ(m->index(0, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignVCenter | Qt::AlignLeft));
    auto cols = m->Columns();
    cols[2].alignment = Qt::AlignHCenter;
    cols[2].pixelWidth = 41;
    grid.SetColumns(cols);
    EXPECT_EQ(m->index(0, 2).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignVCenter | Qt::AlignHCenter));
    EXPECT_EQ(grid.columnWidth(2), 41);

    // A read-only grid takes no edits.
    EXPECT_FALSE(m->flags(m->index(0, 4)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(m->setData(m->index(0, 4), Qt::Checked, Qt::CheckStateRole));
}

TEST_F(GridTest, EditingCellsEditsTheRowAndLeavingItPosts)
{
    AddFive();
    table.First();
    grid.SetEditable(true);
    auto* m = grid.Model();
    ASSERT_TRUE(m->flags(m->index(2, 4)) & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(m->setData(m->index(2, 4), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(Current(), "Bob");
    EXPECT_EQ(table.State(), db::dsEdit);
    EXPECT_EQ(m->index(2, 4).data(Qt::CheckStateRole).toInt(), Qt::Checked);

    EXPECT_TRUE(m->setData(m->index(2, 3), "Dallas", Qt::EditRole));
    EXPECT_EQ(m->index(2, 3).data().toString(), "Dallas");
    grid.setCurrentIndex(m->index(0, 0));  // leaving the row posts it
    EXPECT_EQ(table.State(), db::dsBrowse);
    EXPECT_EQ(Current(), "Carol");
    ASSERT_TRUE(table.Locate("Name", "Bob"));
    EXPECT_TRUE(table.FieldByName("Void").AsBoolean());
    EXPECT_EQ(Current("City"), "Dallas");

    // A new row shows at the end while it is being inserted.
    table.Append();
    EXPECT_EQ(m->rowCount(), 6);
    EXPECT_EQ(CurrentGridRow(), 5);
    table.Cancel();
    EXPECT_EQ(m->rowCount(), 5);
}

TEST_F(GridTest, CtrlDeleteAsksBeforeDeletingInAnEditableGrid)
{
    AddFive();
    table.First();
    auto ctrlDel = [&] { QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier); };
    ctrlDel();  // read-only grid: nothing, and no question
    EXPECT_EQ(table.RecordCount(), 5);
    EXPECT_TRUE(prompter.shown.empty());

    grid.SetEditable(true);
    grid.setCurrentIndex(grid.Model()->index(1, 0));
    prompter.Answer(ui::Cancel, "Delete record?").Answer(ui::Ok, "Delete record?");
    ctrlDel();
    EXPECT_EQ(table.RecordCount(), 5);
    ctrlDel();
    EXPECT_EQ(table.RecordCount(), 4);
    EXPECT_EQ(Current(), "Bob");
    EXPECT_EQ(Cell(1, 0), "Bob");
    EXPECT_EQ(CurrentGridRow(), 1);
    EXPECT_TRUE(prompter.AllAnswered());

    grid.SetConfirmDelete(false);
    ctrlDel();
    EXPECT_EQ(table.RecordCount(), 3);
    EXPECT_EQ(prompter.shown.size(), 2u);
}

TEST_F(GridTest, NavigatorMovesByRowAndByTwenty)
{
    for (int i = 0; i < 50; ++i)
        Add(QStringLiteral("R%1").arg(i, 2, 10, QLatin1Char('0')));
    table.First();
    ui::DBNavigator nav;
    nav.SetDataSource(&source);
    using B = ui::DBNavigator::Button;
    std::vector<B> clicks;
    nav.OnClick = [&](ui::DBNavigator&, B b) { clicks.push_back(b); };
    EXPECT_FALSE(nav.ButtonOf(B::nbFirst)->isEnabled());
    EXPECT_TRUE(nav.ButtonOf(B::nbNext)->isEnabled());

    struct Step {
        B button;
        const char* row;
    };
    for (const Step& s : {Step{B::nbNext, "R01"}, Step{B::nbNextPage, "R21"}, Step{B::nbNextPage, "R41"},
                          Step{B::nbNextPage, "R49"}, Step{B::nbPrior, "R48"}, Step{B::nbPriorPage, "R28"},
                          Step{B::nbFirst, "R00"}, Step{B::nbLast, "R49"}}) {
        nav.ButtonOf(s.button)->click();
        EXPECT_EQ(Current(), s.row);
        EXPECT_EQ(grid.currentIndex().row(), Current().mid(1).toInt());
    }
    EXPECT_EQ(clicks.size(), 8u);
    EXPECT_FALSE(nav.ButtonOf(B::nbNext)->isEnabled());
    EXPECT_FALSE(nav.ButtonOf(B::nbLast)->isEnabled());
    EXPECT_TRUE(nav.ButtonOf(B::nbPrior)->isEnabled());
}

}  // namespace
