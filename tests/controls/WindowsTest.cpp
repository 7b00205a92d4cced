#include "framework/OKCANCL2.h"
#include "framework/StateInf.h"
#include "framework/Wait.h"
#include "framework/uCountryCodes.h"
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
    void SetUp() override { settings::UseUserRegistryFile(dir_.filePath(QStringLiteral("registry.ini"))); }
    void TearDown() override { settings::UseUserRegistryFile(QString()); }
    QTemporaryDir dir_;
};

QString SelectedCell(QTableWidget* grid, int column)
{
    const auto rows = grid->selectionModel()->selectedRows();
    return rows.isEmpty() ? QString() : grid->item(rows.first().row(), column)->text();
}

}  // namespace

TEST(WaitWindow, StartsAtZeroEachTime)
{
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
    dlg.OKBtn->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    dlg.show();
    dlg.CancelBtn->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

TEST_F(CodeWindows, StateWindowPlacementCaptionAndSearch)
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    {
        TqlStateInformation w;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("CFSP/FIPS Codes (2014)"));
        EXPECT_FALSE(w.isVisible()) << "no stored settings: hidden";
        EXPECT_EQ(w.pos(), QPoint((screen.width() - w.width()) / 2, (screen.height() - w.height()) / 2)) << "centred";
        EXPECT_EQ(w.StateGrid->horizontalHeaderItem(2)->text(), QStringLiteral("CF/SF"));
        EXPECT_EQ(w.StateGrid->item(0, 1)->text(), QStringLiteral("Alabama")) << "listed by name";

        w.StateGrid->setFocus();
        QTest::keyClick(w.StateGrid, Qt::Key_M, Qt::NoModifier);
        EXPECT_EQ(SelectedCell(w.StateGrid, 1).left(1), QStringLiteral("M"));
        EXPECT_EQ(w.RowForKey(QChar('m')), w.RowForKey(QChar('M')));
        EXPECT_EQ(w.RowForKey(QChar('5')), -1) << "a digit is left to the grid";
        const QString name = w.StateGrid->item(w.RowForKey(QChar('m')), 1)->text();
        for (int r = 0; r < w.RowForKey(QChar('m')); ++r)
            EXPECT_LT(w.StateGrid->item(r, 1)->text().compare(QStringLiteral("M"), Qt::CaseInsensitive), 0) << name.toStdString();

        EXPECT_EQ(w.WidthsFor(303), (std::vector<int>{41, 150, 41, 41})) << "at the minimum: design widths";
        EXPECT_EQ(w.WidthsFor(308), (std::vector<int>{42, 152, 42, 42}));
        w.move(33, 44);
        w.show();
        w.SaveSettings();
    }
    settings::AppKey key;
    EXPECT_EQ(key.ReadInteger(QStringLiteral("StateInfo"), QStringLiteral("Left"), 0), 33);
    EXPECT_TRUE(key.ReadBool(QStringLiteral("StateInfo"), QStringLiteral("Visible"), false));
    {
        TqlStateInformation w;
        EXPECT_EQ(w.pos(), QPoint(33, 44));
        EXPECT_TRUE(w.isVisible());
    }
    key.WriteInteger(QStringLiteral("StateInfo"), QStringLiteral("Left"), -5);
    key.WriteInteger(QStringLiteral("StateInfo"), QStringLiteral("Top"), screen.height() - 10);
    {
        TqlStateInformation w;
        EXPECT_EQ(w.pos(), QPoint(10, 10)) << "off the screen: 10";
    }
    key.WriteInteger(QStringLiteral("StateInfo"), QStringLiteral("Left"), screen.width() - 20);
    {
        TqlStateInformation w;
        EXPECT_EQ(w.x(), 10);
    }
}

TEST_F(CodeWindows, CountryWindow)
{
    TqlCountryCodes w;
    EXPECT_EQ(qlCountryCodes, &w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("FIPS Country Codes (2014)"));
    EXPECT_EQ(w.pos(), QPoint(75, 75));
    EXPECT_EQ(w.CountryGrid->item(0, 0)->text(), QStringLiteral("Afghanistan"));
    EXPECT_EQ(w.CountryGrid->item(0, 1)->text(), QStringLiteral("AF"));
    EXPECT_EQ(w.WidthsFor(283), (std::vector<int>{215, 40}));
    EXPECT_EQ(w.WidthsFor(286), (std::vector<int>{216, 42})) << "surplus to the second column first";
    QTest::keyClick(w.CountryGrid, Qt::Key_Z);
    EXPECT_EQ(SelectedCell(w.CountryGrid, 0).left(1), QStringLiteral("Z"));
}
