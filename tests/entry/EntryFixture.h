#pragma once
// An entry window over the real data module: a temporary current-year
// database with a client on line and its 1099-MISC returns table, the main
// window whose record buttons the entry window drives, and a small
// description of a few boxes of the form. Every box and question is answered
// by the test's script.
#include "datamodule/DataModuleFixture.h"
#include "forms/shared/FormParts.h"
#include "framework/entry/EntryWindow.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/ModalRunner.h"
#include "shell/Main.h"
#include "foundation/MainSettings.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <utility>
#include <vector>

namespace entry_test {

using entry::Kind;

inline const QString kClient = QStringLiteral("ACME01");
inline const QString kTable = QStringLiteral("T00A") + kClient;

// A few boxes of the 1099-MISC: enough for the shared rules, none of the layout.
inline const entry::FormDesc& TestDesc()
{
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = 0;
        d.className = QStringLiteral("TqlMISC");
        d.designCaption = QStringLiteral("1099 MISC");
        d.formName = QStringLiteral("1099-MISC");
        d.typeOfReturn = QStringLiteral("A");
        d.passwordColumn = QStringLiteral("PasswordA");
        d.formLabel = QStringLiteral("1099-MISC");
        d.firstBox = QStringLiteral("edRents");
        d.frameData = FormParts::RecipientFrame(22);
        d.boxes = {
            {QStringLiteral("pnTIN"), QStringLiteral("RECIPIENT'S ID Number"), {}, {{QStringLiteral("edTIN"), QStringLiteral("TIN"), Kind::Text}}},
            {QStringLiteral("pnName"), QStringLiteral("RECIPIENT'S name"), {}, {{QStringLiteral("edName1"), QStringLiteral("Name1"), Kind::Text}}},
            {QStringLiteral("pnRents"), QStringLiteral("1 Rents"), {}, {{QStringLiteral("edRents"), QStringLiteral("Rents"), Kind::Money}}},
            {QStringLiteral("pnRoyalties"), QStringLiteral("2 Royalties"), {}, {{QStringLiteral("edRoyalties"), QStringLiteral("Royalties"), Kind::Money}}},
        };
        return d;
    }();
    return desc;
}

// The captions of a menu's items in order, "-" for a separator, each with
// its short-cut after a blank.
inline QStringList MenuCaptions(TEntryWindow& window, const char* menu)
{
    QStringList captions;
    QAction* action = window.MenuAction(QLatin1String(menu));
    if (!action || !action->menu())
        return captions;
    for (QAction* item : action->menu()->actions()) {
        QString caption = item->isSeparator() ? QStringLiteral("-") : item->text();
        if (!item->shortcut().isEmpty())
            caption += QLatin1Char(' ') + item->shortcut().toString();
        captions << caption;
    }
    return captions;
}

// The values of a return that passes every check of a domestic client.
inline std::vector<std::pair<const char*, QVariant>> GoodReturn(const QString& tin = QStringLiteral("123456789"))
{
    return {{"TINType", QStringLiteral("SSN")}, {"TIN", tin},           {"Name1", QStringLiteral("JOHN SMITH")},
            {"Street", QStringLiteral("1 MAIN ST")}, {"City", QStringLiteral("CHICAGO")}, {"State", QStringLiteral("IL")},
            {"Zip", QStringLiteral("60601")}};
}

class EntryTest : public dm_test::DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        Main::AutoInsert = true;
        Main::ConfirmDeletes = true;
        Main::DupTINAlert = false;
        Main::RepeatCSZ = false;
        Main::ImpliedDecimal = false;
        dm = std::make_unique<TQLDM>();
        dm_test::AppendRow(dm->Client, {{"Id", kClient},
                                        {"Name1", QStringLiteral("ACME SUPPLY")},
                                        {"Street1", QStringLiteral("9 ELM ST")},
                                        {"City", QStringLiteral("SPRINGFIELD")},
                                        {"State", QStringLiteral("IL")},
                                        {"Zip", QStringLiteral("62701")},
                                        {"TINType", QStringLiteral("EIN")},
                                        {"TIN", QStringLiteral("361234567")},
                                        {"TaxYear", QStringLiteral("2014")}});
        Main::ClientOnLine = kClient;
        dm->EnsureFormTable(QStringLiteral("T00A"), QString());
        dm->EnsureFormTable(QStringLiteral("T00A"), kClient);
        main = std::make_unique<TqlMain>();
    }

    void TearDown() override
    {
        window.reset();
        main.reset();
        dm.reset();
        Main::ClientOnLine.clear();
        EXPECT_TRUE(runner.unexpected.empty());
        DataModuleTest::TearDown();
    }

    TEntryWindow& Open()
    {
        window = std::make_unique<TEntryWindow>(TestDesc());
        return *window;
    }

    db::Table& Returns() { return window->txForm(); }

    // A new return through the window's own rules, posted.
    void AddReturn(const std::vector<std::pair<const char*, QVariant>>& values)
    {
        Returns().Insert();
        Set(values);
        Returns().Post();
    }

    void Set(const std::vector<std::pair<const char*, QVariant>>& values)
    {
        for (const auto& [name, value] : values)
            Returns().FieldByName(QLatin1String(name)).SetValue(value);
    }

    // Posts, and says whether the post went through (a refusal ends in the silent abort).
    bool TryPost()
    {
        try {
            Returns().Post();
            return true;
        } catch (const rtl::EAbort&) {
            return false;
        }
    }

    void SetClientFlag(const char* column, bool value)
    {
        ASSERT_TRUE(dm->Client.FindKey({kClient}));
        dm->Client.Edit();
        dm->Client.FieldByName(QLatin1String(column)).SetAsBoolean(value);
        dm->Client.Post();
    }

    // Locks or unlocks the form for the client as the lock button does and
    // reopens the returns table, which takes the lock as it opens.
    void SetFormLocked(bool locked)
    {
        ASSERT_TRUE(dm->Client.FindKey({kClient}));
        QString locks = dm->Client.FieldByName(QStringLiteral("LockedForms")).AsString();
        const int row = window->FormRow();
        locks = locks.leftJustified(row + 1, QLatin1Char('0'));
        locks[row] = locked ? QLatin1Char('1') : QLatin1Char('0');
        dm->Client.Edit();
        dm->Client.FieldByName(QStringLiteral("LockedForms")).SetAsString(locks);
        dm->Client.Post();
        Returns().Close();
        Returns().Open();
        ASSERT_EQ(Returns().ReadOnly(), locked);
    }

    QToolButton* Button(const char* name) { return main->Button(QLatin1String(name)); }

    // Texts of the boxes shown so far.
    std::vector<QString> Shown() const
    {
        std::vector<QString> texts;
        for (const ui::Prompt& p : prompter.shown)
            texts.push_back(p.text);
        return texts;
    }

    ui::ScriptedModalRunner runner;
    std::unique_ptr<TQLDM> dm;
    std::unique_ptr<TqlMain> main;
    std::unique_ptr<TEntryWindow> window;
};

}  // namespace entry_test
