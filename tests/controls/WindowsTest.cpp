/*
 * Checks the wait window, an OK/Cancel dialog template, and the state and country code windows
 * built from CodeTables. The CodeWindows fixture points the settings registry at a file in a
 * temporary directory before each test and passes an empty path after, so stored window positions
 * start empty and are written only there. SelectedCell reads a column of the grid's first selected
 * row, or an empty string when nothing is selected. The code window tests cover titles, sorting by
 * name, first-letter search, column widths, and saving and restoring placement.
 */
#include "controls/CodeTables.h"
#include "framework/dialogs/OKCANCL2.h"
#include "framework/dialogs/StateInf.h"
#include "dialogs/Wait.h"
#include "framework/dialogs/uCountryCodes.h"
#include "platform/settings/Registry.h"

#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class CodeWindows : public ::testing::Test {
protected:
    // dir_ is declared before tables_, so the temporary directory exists before the tables are
    // built and is removed after them.
    void SetUp() override { settings::UseUserRegistryFile(dir_.filePath(QStringLiteral("registry.ini"))); }
    void TearDown() override { settings::UseUserRegistryFile(QString()); }
    QTemporaryDir dir_;
    CodeTables tables_;
};

QString SelectedCell(QTableWidget* grid, int column)
{
    const auto rows = grid->selectionModel()->selectedRows();
    // Only the first selected row counts. An empty selection gives an empty string rather than
    // touching the grid.
    return rows.isEmpty() ? QString() : grid->item(rows.first().row(), column)->text();
}

}  // namespace

TEST(WaitWindow, StartsAtZeroEachTime)
{
    // While alive the window is the one held in frmQLWait, and deleting it clears that. A new
    // window starts at 0 even though the last one was left at 1200.
    auto* w = new TfrmQLWait;
    EXPECT_EQ(frmQLWait, w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Loading..."));
    EXPECT_EQ(w->ProgressBar->maximum(), 16500);
    w->ProgressBar->setValue(1200);
    delete w;
    EXPECT_EQ(frmQLWait, nullptr);
    TfrmQLWait again;
    EXPECT_EQ(again.ProgressBar->value(), 0);
}

TEST(OKRightDlg, Template)
{
    TOKRightDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Dialog"));
    EXPECT_EQ(dlg.size(), QSize(384, 179));
    EXPECT_TRUE(dlg.OKBtn->isDefault());
    dlg.show();
    // The dialog is shown again before the second click, so result() reflects Cancel and not the
    // earlier OK.
    dlg.OKBtn->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    dlg.show();
    dlg.CancelBtn->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

TEST_F(CodeWindows, StateWindowPlacementCaptionAndSearch)
{
    // The primary screen's size gives the expected centred position and the off-screen cases
    // below.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    {
        TqlStateInformation w(tables_.States);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("CFSP/FIPS Codes (2014)"));
        EXPECT_FALSE(w.isVisible()) << "no stored settings: hidden";
        // Centring is (screen - window) / 2 on each axis.
        EXPECT_EQ(w.pos(), QPoint((screen.width() - w.width()) / 2, (screen.height() - w.height()) / 2)) << "centred";
        EXPECT_EQ(w.StateGrid->horizontalHeaderItem(2)->text(), QStringLiteral("CF/SF"));
        EXPECT_EQ(w.StateGrid->item(0, 1)->text(), QStringLiteral("Alabama")) << "listed by name";

        w.StateGrid->setFocus();
        // M selects the first row whose name starts with M. Every earlier row is checked to sort
        // before "M" case-insensitively, so it really is the first. RowForKey treats letters
        // without regard to case and returns -1 for a digit.
        QTest::keyClick(w.StateGrid, Qt::Key_M, Qt::NoModifier);
        EXPECT_EQ(SelectedCell(w.StateGrid, 1).left(1), QStringLiteral("M"));
        EXPECT_EQ(w.RowForKey(QChar('m')), w.RowForKey(QChar('M')));
        EXPECT_EQ(w.RowForKey(QChar('5')), -1) << "a digit is left to the grid";
        const QString name = w.StateGrid->item(w.RowForKey(QChar('m')), 1)->text();
        for (int r = 0; r < w.RowForKey(QChar('m')); ++r)
            EXPECT_LT(w.StateGrid->item(r, 1)->text().compare(QStringLiteral("M"), Qt::CaseInsensitive), 0) << name.toStdString();

        EXPECT_EQ(w.WidthsFor(303), (std::vector<int>{41, 150, 41, 41})) << "at the minimum: design widths";
        // At 303 the widths are 41, 150, 41, 41, which sum to 273. At 308 five more pixels go out
        // as 1, 2, 1, 1.
        EXPECT_EQ(w.WidthsFor(308), (std::vector<int>{42, 152, 42, 42}));
        w.move(33, 44);
        w.show();
        // SaveSettings writes the position and visibility under StateInfo. The settings key reads
        // them back, and the next window opens at (33,44) and visible.
        w.SaveSettings();
    }
    settings::AppKey key;
    EXPECT_EQ(key.ReadInteger(QStringLiteral("StateInfo"), QStringLiteral("Left"), 0), 33);
    EXPECT_TRUE(key.ReadBool(QStringLiteral("StateInfo"), QStringLiteral("Visible"), false));
    {
        TqlStateInformation w(tables_.States);
        EXPECT_EQ(w.pos(), QPoint(33, 44));
        EXPECT_TRUE(w.isVisible());
    }
    // A Left of -5 and a Top 10 above the screen's bottom put the window off screen, and both come
    // back as 10. A Left 20 from the right edge alone also brings x back to 10.
    key.WriteInteger(QStringLiteral("StateInfo"), QStringLiteral("Left"), -5);
    key.WriteInteger(QStringLiteral("StateInfo"), QStringLiteral("Top"), screen.height() - 10);
    {
        TqlStateInformation w(tables_.States);
        EXPECT_EQ(w.pos(), QPoint(10, 10)) << "off the screen: 10";
    }
    key.WriteInteger(QStringLiteral("StateInfo"), QStringLiteral("Left"), screen.width() - 20);
    {
        TqlStateInformation w(tables_.States);
        EXPECT_EQ(w.x(), 10);
    }
}

TEST_F(CodeWindows, CountryWindow)
{
    TqlCountryCodes w(tables_.Country);
    EXPECT_EQ(qlCountryCodes, &w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("FIPS Country Codes (2014)"));
    // The country window opens at (75,75) and is the one held in qlCountryCodes.
    EXPECT_EQ(w.pos(), QPoint(75, 75));
    EXPECT_EQ(w.CountryGrid->item(0, 0)->text(), QStringLiteral("Afghanistan"));
    EXPECT_EQ(w.CountryGrid->item(0, 1)->text(), QStringLiteral("AF"));
    EXPECT_EQ(w.WidthsFor(283), (std::vector<int>{215, 40}));
    // At 286, three pixels past 283, two go to the code column and one to the name column.
    EXPECT_EQ(w.WidthsFor(286), (std::vector<int>{216, 42})) << "surplus to the second column first";
    QTest::keyClick(w.CountryGrid, Qt::Key_Z);
    EXPECT_EQ(SelectedCell(w.CountryGrid, 0).left(1), QStringLiteral("Z"));
}

// The rows of a States table that is not the built-in list (one state
// renamed, one added), by name, read again each time the window shows.
TEST_F(CodeWindows, StateWindowListsTheStatesTableByName)
{
    // The states are added out of name order. The grid must list them by name, so "Aardvark Isle"
    // comes first, and blank fields show as empty cells.
    CodeTables tables(false);
    tables.AddState(QStringLiteral("AK"), QStringLiteral("Alaska"), QStringLiteral("AK"), QStringLiteral("02"));
    tables.AddState(QStringLiteral("AL"), QStringLiteral("Yellowhammer"), QStringLiteral("AL"), QStringLiteral("01"));
    tables.AddState(QStringLiteral("ZZ"), QStringLiteral("Aardvark Isle"), QString(), QString());
    tables.AddState(QStringLiteral("MI"), QStringLiteral("Michigan"), QStringLiteral("MI"), QStringLiteral("26"));
    TqlStateInformation w(tables.States);
    // After the window is built, the table's index is IX_NAME, the order the grid shows.
    EXPECT_EQ(tables.States.IndexName(), QStringLiteral("IX_NAME"));
    const std::vector<QStringList> expected = {{"ZZ", "Aardvark Isle", "", ""},
                                               {"AK", "Alaska", "AK", "02"},
                                               {"MI", "Michigan", "MI", "26"},
                                               {"AL", "Yellowhammer", "AL", "01"}};
    ASSERT_EQ(w.StateGrid->rowCount(), int(expected.size()));
    for (int r = 0; r < int(expected.size()); ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(w.StateGrid->item(r, c)->text(), expected[std::size_t(r)][c]) << r << "," << c;
    // 'y' finds the row of "Yellowhammer", whose code is AL.
    EXPECT_EQ(w.StateGrid->item(w.RowForKey(QChar('y')), 0)->text(), QStringLiteral("AL"));

    // Guam is added after the window is built. Showing the window reads the table again, and Guam
    // lands third, between Alaska and Michigan.
    tables.AddState(QStringLiteral("GU"), QStringLiteral("Guam"));
    w.show();
    ASSERT_EQ(w.StateGrid->rowCount(), 5);
    EXPECT_EQ(w.StateGrid->item(2, 1)->text(), QStringLiteral("Guam"));
}

TEST_F(CodeWindows, CountryWindowListsTheCountryTable)
{
    CodeTables tables(false);
    tables.AddCountry(QStringLiteral("Zanzibar"), QStringLiteral("ZN"));
    tables.AddCountry(QStringLiteral("Aland Islands"), QStringLiteral("AX"));
    tables.AddCountry(QStringLiteral("Mexico"), QStringLiteral("MX"));
    TqlCountryCodes w(tables.Country);
    // The rows follow IX_COUNTRY: "Aland Islands" comes first although it was added second, and
    // "Zanzibar" comes last.
    EXPECT_EQ(tables.Country.IndexName(), QStringLiteral("IX_COUNTRY"));
    ASSERT_EQ(w.CountryGrid->rowCount(), 3);
    EXPECT_EQ(w.CountryGrid->item(0, 0)->text(), QStringLiteral("Aland Islands"));
    EXPECT_EQ(w.CountryGrid->item(0, 1)->text(), QStringLiteral("AX"));
    EXPECT_EQ(w.CountryGrid->item(2, 0)->text(), QStringLiteral("Zanzibar"));
}
