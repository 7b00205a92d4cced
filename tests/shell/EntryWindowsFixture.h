#pragma once
// A main window over an open data module with a client on line, and small
// entry windows registered for a few form types, so that the openers, the
// Forms menus, the timer and the close check run as in the program, with the
// password prompt and every other modal window answered by a script.
#include "datamodule/DataModuleFixture.h"
#include "foundation/uGetPasswordDlg.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/ModalRunner.h"
#include "foundation/ClientManagementLink.h"
#include "framework/entry/EntryWindowRegistry.h"
#include "shell/Main.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

namespace shell_test {

// The rows given a test window: 1099-MISC to 1099-A, W-2 and W-2c.
inline constexpr int kRegisteredRows[] = {0, 1, 2, 3, 4, 5, 6, 26, 27};
// W-2G: no test registers a window for it.
inline constexpr int kUnregisteredRow = 28;
inline constexpr int kRowW2 = 26;
inline constexpr int kRowW2C = 27;
inline constexpr int kRow1099H = 11;

class TestFormWindow : public QWidget {};

// Stands in for the program's own windows of those rows too: the start-up
// tests register them in this process.
inline void RegisterTestWindows()
{
    for (int row : kRegisteredRows)
        EntryWindowRegistry::Instance().Replace(row, [] {
            auto* window = new TestFormWindow;
            window->resize(320, 200);
            return window;
        });
}

// Client management as the main window sees it: its window and what was asked of it.
class FakeClientManagement : public TClientManagementLink {
public:
    QWidget window;
    bool releaseEnabled = false;
    QString releaseHint;
    int released = 0;
    int taskRefreshes = 0;
    bool terminating = false;
    bool failRelease = false;

    QWidget* Window() override { return &window; }
    void ReleaseActiveClient() override
    {
        ++released;
        if (failRelease)
            rtl::Abort();
        Main::ClientOnLine.clear();
    }
    void SetTerminating() override { terminating = true; }
    void UpdateTaskActions() override { ++taskRefreshes; }
    void SetReleaseState(bool enabled, const QString& hint) override
    {
        releaseEnabled = enabled;
        releaseHint = hint;
    }
    void CloseClientTable() override {}
    void OpenClientTable() override {}
    bool SelectClient(const QString&) override { return true; }
    void RefreshClients() override {}
    void ActiveForms() override { ++activeFormsRuns; }
    int activeFormsRuns = 0;
    Main::WindowsState::ClientManagement SavedState() override { return {}; }
    QString currentClientId;  // the client row the window's grid is on
    QString CurrentClientId() override { return currentClientId; }
};

class EntryWindowsTest : public dm_test::DataModuleTest {
protected:
    static inline const QString kClient = QStringLiteral("ACME01");

    void SetUp() override
    {
        DataModuleTest::SetUp();
        RegisterTestWindows();
        dm = std::make_unique<TQLDM>();
        dm->Client.Append();
        dm->Client.FieldByName(QStringLiteral("Id")).SetAsString(kClient);
        dm->Client.Post();
        Main::ClientOnLine = kClient;
        Main::OutputPrefix.clear();
        passwordDlg = std::make_unique<TfmGetPasswordDlg>();
        main = std::make_unique<TqlMain>();
        main->show();
    }

    void TearDown() override
    {
        Main::ClientManagement = nullptr;
        main.reset();
        passwordDlg.reset();
        dm.reset();
        Main::ClientOnLine.clear();
        Main::OutputPrefix.clear();
        EXPECT_TRUE(runner.unexpected.empty()) << runner.unexpected.front().toStdString();
        EXPECT_TRUE(runner.AllRun());
        DataModuleTest::TearDown();
    }

    void SetPassword(const QString& column, const QString& value)
    {
        ASSERT_TRUE(dm->Client.FindKey({kClient}));
        dm->Client.Edit();
        dm->Client.FieldByName(column).SetAsString(value);
        dm->Client.Post();
    }

    // The next password prompt: its caption is kept, the text typed, and
    // OK or Cancel pressed.
    void AnswerPassword(const QString& text, bool ok = true)
    {
        runner.Then(QStringLiteral("fmGetPasswordDlg"), [this, text, ok](QDialog* d) {
            auto* dlg = static_cast<TfmGetPasswordDlg*>(d);
            promptTitles.push_back(dlg->windowTitle());
            QTest::keyClicks(dlg->Password, text);
            QTest::mouseClick(ok ? dlg->OKBtn : dlg->CancelBtn, Qt::LeftButton);
            return dlg->result();
        });
    }

    // Opens the form as a menu item does: an error ends in the silent abort.
    bool Open(int row)
    {
        try {
            main->OpenForm(row);
            return true;
        } catch (const rtl::EAbort&) {
            return false;
        }
    }

    QMdiSubWindow* FrameOf(QWidget* window) const
    {
        for (QMdiSubWindow* sub : main->MdiArea()->subWindowList())
            if (sub->widget() == window)
                return sub;
        return nullptr;
    }

    std::vector<QString> promptTitles;
    ui::ScriptedModalRunner runner;
    std::unique_ptr<TQLDM> dm;
    std::unique_ptr<TfmGetPasswordDlg> passwordDlg;
    std::unique_ptr<TqlMain> main;
};

}  // namespace shell_test
