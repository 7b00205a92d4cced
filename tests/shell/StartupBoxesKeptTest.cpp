// The two start-up windows' "show at startup" boxes, turned off the first
// time by the ways an operator turns them off, stay off on the file however
// the settings are written afterwards in the same run.
#include "foundation/MainSettings.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/Registry.h"
#include "platform/ui/ModalRunner.h"
#include "shell/FormTips.h"
#include "shell/FormsDivision.h"
#include "shell/Main.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One way an operator turns a box off and closes its window; name labels failures through
// SCOPED_TRACE.
struct Way {
    const char* name;
    std::function<void(QCheckBox*)> untick;
    std::function<void(QDialog*)> close;
};

// Mouse and keyboard unticking, with closing by the Close button, Escape or the title bar; the
// last way first pages to the next tip, so the box is unticked after the tip form has changed.
const Way kWays[] = {
    {"click, Close", [](QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton); },
     [](QDialog* d) {
         // The tip form closes through its own Close button; the forms notice is simply accepted.
         if (auto* tip = qobject_cast<TTipForm*>(d))
             tip->CloseBtn->click();
         else
             d->accept();
     }},
    {"Space, Esc", [](QCheckBox* box) { QTest::keyClick(box, Qt::Key_Space); },
     [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }},
    {"click, title bar close", [](QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton); },
     [](QDialog* d) { d->close(); }},
    {"Next Tip, click, Close",
     [](QCheckBox* box) {
         // The forms notice has no Next button, so there only the click happens.
         if (auto* next = box->window()->findChild<QPushButton*>(QStringLiteral("Next")))
             next->click();
         QTest::mouseClick(box, Qt::LeftButton);
     },
     [](QDialog* d) {
         if (auto* tip = qobject_cast<TTipForm*>(d))
             tip->CloseBtn->click();
         else
             d->accept();
     }},
};

TEST(StartupBoxes, TurnedOffTheFirstTimeStayOffThroughLaterWrites)
{
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("registry.ini"));
        // Each way starts from an empty settings file in its own temporary folder.
        settings::UseUserRegistryFile(file);
        auto* main = new TqlMain;
        Main::FormsDivision2014 = true;
        // The forms notice is marked as not yet shown, so the idle tick below has it to show
        // before the tip form.
        main->SetFormsNoticeShown(false);

        ui::ScriptedModalRunner runner;
        // Each window must open with its box ticked; the box is unticked and the window closed the
        // chosen way, and the dialog's result is returned as the modal result.
        const auto step = [&way](const char* box) {
            return [&way, box](QDialog* d) {
                auto* check = d->findChild<QCheckBox*>(QString::fromLatin1(box));
                EXPECT_TRUE(check->isChecked());
                way.untick(check);
                EXPECT_FALSE(check->isChecked());
                way.close(d);
                return d->result();
            };
        };
        runner.Then(QStringLiteral("fmFormsDivision"), step("cbShowAtStartup"));
        runner.Then(QStringLiteral("TipForm"), step("ShowAtStart"));
        main->Timer1Timer();
        EXPECT_TRUE(runner.AllRun());

        // Everything the rest of the run writes: Preferences' OK, the exit,
        // the session's registration, a second idle tick.
        Main::SaveSettings(QStringLiteral("*"));
        for (const char* group : {"Windows", "Import", "Desktop", "LastSession"})
            main->WriteSettings(QString::fromLatin1(group));
        main->Timer1Timer();
        delete main;

        // Read straight from the file, so only what reached the disk counts.
        const settings::IniFile onFile(file);
        EXPECT_EQ(onFile.ReadString(QStringLiteral("QUILLANT\\Tips"), QStringLiteral("ShowAtStart")), "0");
        EXPECT_EQ(onFile.ReadString(QStringLiteral("QUILLANT\\Desktop"), QStringLiteral("FormsDivision2014")), "0");
        settings::UseUserRegistryFile({});
    }
}

}  // namespace
