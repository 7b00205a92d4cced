// The windows and the labelled edit drawn once off screen, and the balloon
// taking over the application's tooltips.
#include "controls/CodeTables.h"
#include "controls/Balloon.h"
#include "controls/Ef_Edit.h"
#include "framework/dialogs/StateInf.h"
#include "dialogs/Wait.h"
#include "platform/settings/Registry.h"

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QProgressBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Renders the widget onto a white image of its size. When QL_SAVE_RENDERS is set, it also saves a
// PNG named after the widget's objectName into that directory, so tests set the name before they
// call it.
QImage Snapshot(QWidget& w)
{
    QImage img(w.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    w.render(&img);
    if (qEnvironmentVariableIsSet("QL_SAVE_RENDERS"))
        img.save(QString::fromLocal8Bit(qgetenv("QL_SAVE_RENDERS")) + QLatin1Char('/') + w.objectName() +
                 QStringLiteral(".png"));
    return img;
}

// Pixels clearly darker than the background: text and lines.
int Dark(const QImage& img, const QRect& area)
{
    int n = 0;
    // The area is clipped to the image first, so rects that reach past its edges are fine. Each
    // pixel with a gray level under 110 counts once.
    const QRect r = area.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(img.pixel(x, y)) < 110;
    return n;
}

}  // namespace

TEST(Look, LabelledEditShowsItsCaptionToTheLeft)
{
    QWidget form;
    form.setObjectName(QStringLiteral("labelled_edit"));
    form.resize(300, 60);
    auto* edit = new TLblEdit(&form);
    edit->setGeometry(150, 20, 120, 22);
    edit->SetLabelText(QStringLiteral("Mailer ID"));
    form.show();
    const QImage img = Snapshot(form);
    // The edit starts at x 150. The strip from two pixels right of its caption up to the edit must
    // stay blank, and so must the 19 rows above the edit's top at 20.
    const QRect label = edit->LabelComponent()->geometry();
    EXPECT_GT(Dark(img, label), 20) << "the caption is drawn";
    EXPECT_EQ(Dark(img, QRect(label.right() + 2, 20, 150 - label.right() - 3, 22)), 0) << "the margin stays empty";
    EXPECT_EQ(Dark(img, QRect(0, 0, 300, 19)), 0) << "nothing above";
}

TEST(Look, StateWindowListsTheStates)
{
    QTemporaryDir dir;
    // The window's stored settings are read from a temporary file, so settings from other runs
    // can't change what is drawn. The inner block destroys the window before the empty path is set
    // back.
    settings::UseUserRegistryFile(dir.filePath(QStringLiteral("registry.ini")));
    {
        CodeTables tables;
        TqlStateInformation w(tables.States);
        w.setObjectName(QStringLiteral("state_window"));
        w.resize(303, 300);
        w.show();
        const QImage img = Snapshot(w);
        // visualItemRect is in viewport coordinates. The viewport's offset within the window maps
        // it onto the snapshot.
        const QRect name = w.StateGrid->visualItemRect(w.StateGrid->item(1, 1))
                               .translated(w.StateGrid->viewport()->mapTo(&w, QPoint(0, 0)));
        EXPECT_GT(Dark(img, name), 15) << "\"Alaska\" in the second row (the first is selected)";
        EXPECT_EQ(w.StateGrid->columnWidth(1), 150);
        const QRect code = w.StateGrid->visualItemRect(w.StateGrid->item(1, 0))
                               .translated(w.StateGrid->viewport()->mapTo(&w, QPoint(0, 0)));
        // The code is centred: ink on both halves' inner sides, none at the very edges.
        EXPECT_GT(Dark(img, code.adjusted(12, 2, -12, -2)), 5);
        EXPECT_EQ(Dark(img, QRect(code.left() + 1, code.top() + 2, 5, code.height() - 4)), 0);
    }
    settings::UseUserRegistryFile(QString());
}

TEST(Look, WaitWindowBar)
{
    TfrmQLWait w;
    w.ProgressBar->setMaximum(10);
    w.ProgressBar->setValue(5);
    w.show();
    const QImage img = Snapshot(w);
    const QRect bar = w.ProgressBar->geometry();
    // The left half of the bar is filled, the right half is not.
    const QRgb left = img.pixel(bar.left() + bar.width() / 4, bar.center().y());
    const QRgb right = img.pixel(bar.right() - bar.width() / 4, bar.center().y());
    EXPECT_NE(left, right);
}

TEST(Look, BalloonTakesOverTheTooltips)
{
    TBalloonHint hint;
    // Creating the hint makes it the settings in effect. The text before the '|' is expected as
    // the balloon's text.
    EXPECT_EQ(TBalloonHint::SettingsInEffect(), &hint);
    QWidget w;
    w.setToolTip(QStringLiteral("Save the return|Saves the return and stays on it"));
    w.resize(100, 40);
    w.show();
    QHelpEvent e(QEvent::ToolTip, QPoint(10, 10), w.mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(&w, &e);
    ASSERT_NE(hint.Window(), nullptr);
    EXPECT_TRUE(hint.Window()->isVisible());
    EXPECT_EQ(hint.Window()->Text(), QStringLiteral("Save the return")) << "the short part of the hint";

    // Once the hint is inactive, its window is hidden and the same tooltip event no longer shows
    // it.
    QTest::mouseClick(&w, Qt::LeftButton);
    hint.SetActive(false);
    EXPECT_FALSE(hint.Window()->isVisible());
    QApplication::sendEvent(&w, &e);
    EXPECT_FALSE(hint.Window()->isVisible()) << "inactive: the toolkit's own tooltip";
}

TEST(Look, BalloonSettingsGoWithTheirComponent)
{
    {
        TBalloonHint hint;
        EXPECT_EQ(TBalloonHint::SettingsInEffect(), &hint);
        EXPECT_EQ(hint.MaxWidth(), -4);
        EXPECT_EQ(hint.ShadowDepth(), 8);
        EXPECT_EQ(hint.Position(), bpAboveRight);
        EXPECT_EQ(hint.Behavior(), bbNoShowMouseDown | bbUseRegions | bbHideOnPaint);
    }
    // Once the hint is destroyed, no settings are in effect, so the settings last only as long as
    // the component.
    EXPECT_EQ(TBalloonHint::SettingsInEffect(), nullptr);
}
