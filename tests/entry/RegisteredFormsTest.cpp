// Every form a family registers, checked through its description and the
// window built from it: each column the description names is in the form's
// table, a calculated column of the window or the client's table, and every
// placeholder of its copies' images is answered. A new family is checked by
// registering its windows.
#include "entry/DescriptionCheck.h"
#include "entry/EntryFixture.h"
#include "forms/Families.h"
#include "framework/entry/EntryWindowRegistry.h"
#include "foundation/FormTypes.h"

#include <gtest/gtest.h>
#include <memory>

namespace registered_forms_test {
namespace {

using namespace entry_test;

class RegisteredForms : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        Families::RegisterWindows();
        descriptions = EntryWindowRegistry::Instance().Descriptions();
        for (const entry::FormDesc* desc : descriptions)
            ASSERT_TRUE(dm->EnsureFormTable(QLatin1String(Main::FormTypes[size_t(desc->row)].TablePrefix), entry_test::kClient));
    }

    // The registered window of the description, its returns table open; the
    // engine's own window of it where a test of this run stood in for the
    // form's class.
    std::unique_ptr<TEntryWindow> Window(const entry::FormDesc& desc)
    {
        std::unique_ptr<QWidget> widget(EntryWindowRegistry::Instance().Create(desc.row));
        auto* window = dynamic_cast<TEntryWindow*>(widget.get());
        if (!window || &window->Desc() != &desc)
            return std::make_unique<TEntryWindow>(desc);
        widget.release();
        return std::unique_ptr<TEntryWindow>(window);
    }

    std::vector<const entry::FormDesc*> descriptions;
};

TEST_F(RegisteredForms, EveryColumnADescriptionNamesExists)
{
    ASSERT_GE(descriptions.size(), 3u);
    for (const entry::FormDesc* desc : descriptions) {
        SCOPED_TRACE(desc->formName.toStdString());
        const std::unique_ptr<TEntryWindow> window = Window(*desc);
        ASSERT_TRUE(window->txForm().Active());
        EXPECT_EQ(description_check::MissingColumns(*desc, window->txForm(), dm->Client), QStringList());
        EXPECT_FALSE(description_check::NamedColumns(*desc).empty());
    }
}

TEST_F(RegisteredForms, EveryPlaceholderOfTheirImagesIsAnswered)
{
    const QString file = description_check::BuiltFormImages();
    ASSERT_FALSE(file.isEmpty()) << "the build made no form-image file";
    db::Database images;
    images.SetReadOnly(true);
    images.Open(file);
    for (const entry::FormDesc* desc : descriptions) {
        SCOPED_TRACE(desc->formName.toStdString());
        // A form that prints through the Windows driver (it has the driver's
        // layout) has images for its copies; a sheet for the raw paths alone needs none.
        if (!desc->gdiLayout)
            continue;
        const std::unique_ptr<TEntryWindow> window = Window(*desc);
        EXPECT_FALSE(description_check::CopyImages(*desc).isEmpty());
        EXPECT_EQ(description_check::UnansweredPlaceholders(*window, images), QStringList());
    }
}

// The check itself finds what a description gets wrong.
TEST_F(RegisteredForms, TheCheckFindsMisnamedColumnsAndIndexes)
{
    entry::FormDesc desc = TestDesc();
    desc.boxes[2].entries[0].column = QStringLiteral("Rent");
    desc.amountColumns = {QStringLiteral("Rents"), QStringLiteral("Royalty")};
    entry::Entry payer;
    payer.control = QStringLiteral("lbRTN");
    payer.column = QStringLiteral("Rents");
    payer.kind = entry::Kind::ClientText;
    desc.boxes[3].entries.push_back(payer);
    desc.frameData.orderBy = {{QStringLiteral("muMainOrderByApartment"), QStringLiteral("IX_APARTMENT")},
                              {QStringLiteral("muMainOrderByFloor"), QStringLiteral("IX_FLOOR")}};
    // The payer's state ids are a window's calculated columns; this table is no window's.
    desc.frameData.stateIds.clear();
    db::Table returns(dm->ABSCYearDataBase, entry_test::kTable);
    returns.Open();
    QStringList missing = description_check::MissingColumns(desc, returns, dm->Client);
    EXPECT_TRUE(missing.contains(QStringLiteral("entry edRents: Rent"))) << missing.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(missing.contains(QStringLiteral("total amount reported: Royalty")));
    EXPECT_TRUE(missing.contains(QStringLiteral("entry lbRTN: Rents")));
    EXPECT_TRUE(missing.contains(QStringLiteral("Order By muMainOrderByFloor: IX_FLOOR")));
    EXPECT_EQ(missing.size(), 4) << missing.join(QLatin1Char('\n')).toStdString();
}

TEST_F(RegisteredForms, TheCheckFindsPlaceholdersNoTokenAnswers)
{
    const QString file = description_check::BuiltFormImages();
    ASSERT_FALSE(file.isEmpty());
    db::Database images;
    images.SetReadOnly(true);
    images.Open(file);
    ASSERT_FALSE(descriptions.empty());
    entry::FormDesc desc = *descriptions.front();
    entry::GdiLayout layout = *desc.gdiLayout;
    layout.tokens.erase(layout.tokens.begin());
    const QString dropped = desc.gdiLayout->tokens.front().token;
    desc.gdiLayout = &layout;
    TEntryWindow window(desc);
    const QStringList unanswered = description_check::UnansweredPlaceholders(window, images);
    ASSERT_FALSE(unanswered.isEmpty());
    for (const QString& problem : unanswered)
        EXPECT_TRUE(problem.endsWith(QStringLiteral(": ") + dropped)) << problem.toStdString();
}

}  // namespace
}  // namespace registered_forms_test
