// What the operator sees of every form a family registers: its window, each
// box's caption and each label whole in its place. For the eye
// (QL_SCREENSHOT_DIR) the windows are saved as pictures.
#include "common/ShowsWhole.h"
#include "entry/EntryFixture.h"
#include "forms/Families.h"
#include "foundation/FormTypes.h"
#include "framework/entry/EntryWindowRegistry.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

namespace registered_look_test {
namespace {

using namespace entry_test;

class RegisteredLook : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        Families::RegisterWindows();
        descriptions = EntryWindowRegistry::Instance().Descriptions();
        for (const entry::FormDesc* desc : descriptions) {
            const QString table = QLatin1String(Main::FormTypes[size_t(desc->row)].TablePrefix);
            ASSERT_TRUE(dm->EnsureFormTable(table, kClient));
            // A table without returns greets the operator first: not the subject here.
            db::Table returns(dm->ABSCYearDataBase, table + kClient);
            returns.Open();
            dm_test::AppendRow(returns, {{"Id", kClient}});
        }
    }

    // The registered window of the description; the engine's own window of
    // it where a test of this run stood in for the form's class.
    std::unique_ptr<TEntryWindow> Window(const entry::FormDesc& desc)
    {
        std::unique_ptr<QWidget> widget(EntryWindowRegistry::Instance().Create(desc.row));
        auto* window = dynamic_cast<TEntryWindow*>(widget.get());
        if (!window || &window->Desc() != &desc)
            return std::make_unique<TEntryWindow>(desc);
        widget.release();
        return std::unique_ptr<TEntryWindow>(window);
    }

    static QString Folder() { return qEnvironmentVariable("QL_SCREENSHOT_DIR"); }

    // A form's name as part of a file name.
    static QString FileStem(const entry::FormDesc& desc)
    {
        return desc.formName.toLower().remove(QLatin1Char('-'));
    }

    std::vector<const entry::FormDesc*> descriptions;
};

// ---- the windows ----

// The window as it stands, painted: every box's caption and every label.
QStringList Faults(QWidget& window)
{
    window.grab();  // paints every box, which tells what its caption showed
    return testsupport::BoxCaptionFaults(window) + testsupport::TextFaults(window);
}

TEST_F(RegisteredLook, EveryWindowShowsItsCaptionsWhole)
{
    ASSERT_EQ(descriptions.size(), 28u);
    for (const entry::FormDesc* desc : descriptions) {
        SCOPED_TRACE(desc->formName.toStdString());
        std::unique_ptr<TEntryWindow> window = Window(*desc);
        window->show();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
        EXPECT_EQ(Faults(*window), QStringList());
        if (!Folder().isEmpty())
            window->grab().save(Folder() + QStringLiteral("/window-") + FileStem(*desc) + QStringLiteral(".png"));
        // A foreign address widens the city box and words its caption at length.
        const entry::ForeignAddress& foreign = desc->frameData.foreign;
        if (foreign.column.isEmpty())
            continue;
        window->txForm().Append();
        window->txForm().FieldByName(foreign.column).SetAsBoolean(true);
        QApplication::processEvents();
        EXPECT_EQ(Faults(*window), QStringList()) << "with a foreign address";
        window->txForm().Cancel();
    }
}

}  // namespace
}  // namespace registered_look_test
