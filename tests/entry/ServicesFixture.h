#pragma once
// The base of an entry window over the 1099-MISC returns of the client on
// line, with the main window, the shared password dialogs and a script for
// every prompt and modal window: enough for the services the windows share
// (passwords, locks, another client's returns, corrections, locate).
#include "foundation/PasswordHash.h"
#include "framework/entry/fmTxChild.h"
#include "framework/dialogs/uPasswordDlg.h"
#include "platform/ui/SearchDialog.h"
#include "shell/EntryWindowsFixture.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace services_test {

inline const QString kMisc = QStringLiteral("T00A");

class ServicesTest : public shell_test::EntryWindowsTest {
protected:
    void SetUp() override
    {
        EntryWindowsTest::SetUp();
        newPasswordDlg = std::make_unique<TfmPasswordDlg>();
        returns = OpenReturns(kClient);
        source = std::make_unique<ui::DataSource>(returns.get());
        child = std::make_unique<TTaxChild>();
        child->SetFormRow(0);
        child->FormName = QStringLiteral("1099-MISC");
        child->RecipientNoun = QStringLiteral("recipient");
        child->SetClientId(kClient);
        child->SetFormDataSource(source.get());
    }

    void TearDown() override
    {
        child.reset();
        source.reset();
        returns.reset();
        newPasswordDlg.reset();
        EntryWindowsTest::TearDown();
    }

    // The client's 1099-MISC returns table, made when missing, opened in Counter order.
    std::unique_ptr<db::Table> OpenReturns(const QString& clientId)
    {
        dm->EnsureFormTable(kMisc, QString());
        dm->EnsureFormTable(kMisc, clientId);
        auto table = std::make_unique<db::Table>(dm->ABSCYearDataBase, kMisc + clientId, QStringLiteral("IX_DEFAULT"));
        table->Open();
        return table;
    }

    void AddClient(const QString& id, const std::vector<std::pair<const char*, QVariant>>& values = {})
    {
        std::vector<std::pair<const char*, QVariant>> row{{"Id", id}};
        row.insert(row.end(), values.begin(), values.end());
        dm_test::AppendRow(dm->Client, row);
    }

    void SetClientValue(const QString& id, const char* column, const QVariant& value)
    {
        ASSERT_TRUE(dm->Client.Locate(QStringLiteral("Id"), id));
        dm->Client.Edit();
        dm->Client.FieldByName(QLatin1String(column)).SetValue(value);
        dm->Client.Post();
    }

    // One return of a client's 1099-MISC table, as another program would
    // write it: not void unless the values say so.
    void AddReturn(const QString& clientId, const std::vector<std::pair<const char*, QVariant>>& values)
    {
        std::unique_ptr<db::Table> table = OpenReturns(clientId);
        std::vector<std::pair<const char*, QVariant>> row{{"Id", clientId}, {"Void", false}};
        row.insert(row.end(), values.begin(), values.end());
        dm_test::AppendRow(*table, row);
    }

    // The next new-password dialog: the caption kept, the password typed twice, OK or Cancel.
    void AnswerNewPassword(const QString& text, bool ok = true)
    {
        runner.Then(QStringLiteral("fmPasswordDlg"), [this, text, ok](QDialog* d) {
            auto* dlg = static_cast<TfmPasswordDlg*>(d);
            promptTitles.push_back(dlg->windowTitle());
            QTest::keyClicks(dlg->Password, text);
            QTest::keyClicks(dlg->Verify, text);
            QTest::mouseClick(ok ? dlg->OKBtn : dlg->CancelBtn, Qt::LeftButton);
            return dlg->result();
        });
    }

    // The next master-password prompt, its group caption kept too.
    void AnswerMaster(const QString& text, bool ok = true)
    {
        runner.Then(QStringLiteral("fmGetPasswordDlg"), [this, text, ok](QDialog* d) {
            auto* dlg = static_cast<TfmGetPasswordDlg*>(d);
            promptTitles.push_back(dlg->windowTitle());
            groupTitles.push_back(dlg->GroupBox1->title());
            QTest::keyClicks(dlg->Password, text);
            QTest::mouseClick(ok ? dlg->OKBtn : dlg->CancelBtn, Qt::LeftButton);
            return dlg->result();
        });
    }

    // Runs a command that may end with the silent abort; true when it ran to its end.
    template <typename F>
    bool Ran(F command)
    {
        try {
            command();
            return true;
        } catch (const rtl::EAbort&) {
            return false;
        }
    }

    QString StoredClient(const QString& id, const char* column)
    {
        db::Database other(Main::DatabaseFile);
        other.Open();
        db::Statement st =
            other.Prepare(QStringLiteral("SELECT \"%1\" FROM \"Client\" WHERE \"Id\" = ?").arg(QLatin1String(column)));
        st.BindAll({id});
        return st.Step() ? db::ReadVariant(st.get(), 0).toString() : QStringLiteral("<no client>");
    }

    // The texts of the prompts shown so far.
    QStringList Shown() const
    {
        QStringList texts;
        for (const ui::Prompt& p : prompter.shown)
            texts << p.text;
        return texts;
    }

    std::vector<QString> groupTitles;
    std::unique_ptr<TfmPasswordDlg> newPasswordDlg;
    std::unique_ptr<db::Table> returns;
    std::unique_ptr<ui::DataSource> source;
    std::unique_ptr<TTaxChild> child;
};

}  // namespace services_test
