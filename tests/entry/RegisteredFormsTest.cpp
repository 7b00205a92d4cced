// Every form a family registers, checked through its description and the
// window built from it: each column the description names is in the form's
// table, a calculated column of the window or the client's table, and every
// placeholder of its copies' images is answered. A new family is checked by
// registering its windows.
#include "entry/DescriptionCheck.h"
#include "entry/RegisteredFixture.h"
#include "forms/Families.h"
#include "framework/entry/EntryWindowRegistry.h"
#include "foundation/FormTypes.h"
#include "foundation/MainSettings.h"
#include "controls/MenuImages.h"

#include <QAction>
#include <algorithm>

#include <gtest/gtest.h>
#include <memory>

namespace registered_forms_test {
namespace {

using namespace entry_test;

class RegisteredForms : public RegisteredTest {};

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

// Every item the description gives a picture shows it, and New and Delete
// change theirs with the automatic-insert and confirm-deletes settings each
// time the File menu opens.
TEST_F(RegisteredForms, MenuItemsShowTheirPictures)
{
    const auto shows = [](QAction* item, int number) {
        return item && item->property("ImageIndex").toInt() == number &&
               item->icon().pixmap(16, 16).toImage() == MenuImages::Image(number).pixmap(16, 16).toImage();
    };
    ASSERT_GE(descriptions.size(), 28u);
    for (const entry::FormDesc* desc : descriptions) {
        SCOPED_TRACE(desc->formName.toStdString());
        const std::unique_ptr<TEntryWindow> window = Window(*desc);
        int pictured = 0;
        for (const entry::MenuItem& item : desc->menus) {
            if (item.image < 0)
                continue;
            ++pictured;
            EXPECT_TRUE(MenuImages::Numbers().contains(item.image)) << item.name.toStdString();
            EXPECT_TRUE(shows(window->MenuAction(item.name), item.image)) << item.name.toStdString();
        }
        EXPECT_GE(pictured, 15);
        struct Case {
            bool autoInsert, confirmDeletes;
            int newPicture, deletePicture;
        };
        for (const Case& c : {Case{true, true, 50, 3}, Case{false, false, 1, 49}, Case{true, false, 50, 49}}) {
            Main::AutoInsert = c.autoInsert;
            Main::ConfirmDeletes = c.confirmDeletes;
            window->RunMenu(QStringLiteral("muMainFile"));
            EXPECT_TRUE(shows(window->MenuAction(QStringLiteral("muMainFileNew")), c.newPicture)) << c.newPicture;
            EXPECT_TRUE(shows(window->MenuAction(QStringLiteral("muMainFileDelete")), c.deletePicture))
                << c.deletePicture;
        }
    }
}

// The pictures a form's own items have beside the shared ones.
TEST_F(RegisteredForms, FormsOwnItemsHaveTheirPictures)
{
    const struct {
        const char* form;
        const char* item;
        int picture;
    } cases[] = {
        {"1099-R", "muMainFilePrintInstructions", 23},
        {"1099-MISC", "muMainFileCustomize", 51},
        {"1098", "muMainFileShareApartment", 87},
        {"3921", "muMainFilePrintAggregateOptions", 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        const auto desc = std::find_if(descriptions.begin(), descriptions.end(), [&c](const entry::FormDesc* d) {
            return d->formName == QLatin1String(c.form);
        });
        ASSERT_NE(desc, descriptions.end());
        const std::unique_ptr<TEntryWindow> window = Window(**desc);
        QAction* item = window->MenuAction(QLatin1String(c.item));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->property("ImageIndex").toInt(), c.picture);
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
