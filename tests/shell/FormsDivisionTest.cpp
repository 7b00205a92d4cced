/*
 * Tests the forms-division notice: its shop links and the addresses SearchAddress builds from each
 * link's FilterText property, the hover tooltip and underline, and the show-at-startup box. Each
 * test points the user registry at a file in a temporary folder and sets Main::FormsDivision2014
 * to true, restoring both afterwards. ShowAndClose runs the notice modally, lets a step act on it,
 * closes it and writes the Desktop settings. StoredShowAtStartup reads the stored value back.
 */
#include "platform/settings/Registry.h"
#include "platform/ui/ModalRunner.h"
#include "shell/FormsDivision.h"
#include "controls/LinkLabel.h"
#include "foundation/MainSettings.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class FormsDivisionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::UseUserRegistryFile(dir.filePath(QStringLiteral("registry.ini")));
        Main::FormsDivision2014 = true;
    }
    void TearDown() override
    {
        // Reset because the tests change this global and it outlives each test.
        Main::FormsDivision2014 = true;
        settings::UseUserRegistryFile({});
    }

    // Shows the notice as the main timer does, lets the step act on it and
    // closes it with a click on the picture; then writes the "Desktop" settings.
    void ShowAndClose(const std::function<void(TfmFormsDivision*)>& act)
    {
        // The constructor registers the notice in the global fmFormsDivision, which its destructor
        // clears again.
        auto notice = std::make_unique<TfmFormsDivision>();
        EXPECT_EQ(fmFormsDivision, notice.get());
        ui::ScriptedModalRunner runner;
        runner.Then(QStringLiteral("fmFormsDivision"), [&](QDialog* d) {
            auto* form = qobject_cast<TfmFormsDivision*>(d);
            act(form);
            // A click on the picture closes the notice, taking the box's state into
            // Main::FormsDivision2014.
            QTest::mouseClick(form->Image1, Qt::LeftButton);
            EXPECT_FALSE(form->isVisible());
            return form->result();
        });
        ui::RunModal(notice.get());
        EXPECT_TRUE(runner.AllRun());
        notice.reset();
        EXPECT_EQ(fmFormsDivision, nullptr);
        // Writes the setting so StoredShowAtStartup can read it back as the next run would.
        Main::WriteSettings(QStringLiteral("Desktop"));
    }

    bool StoredShowAtStartup()
    {
        // Flipped first so that ReadSettings must overwrite it; a value left unread would
        // otherwise pass the check.
        Main::FormsDivision2014 = !Main::FormsDivision2014;
        Main::ReadSettings({});
        return Main::FormsDivision2014;
    }

    QTemporaryDir dir;
};

TEST_F(FormsDivisionTest, EachLinkSearchesItsCategoryInTheShop)
{
    struct Link {
        const char* caption;
        const char* address;
    };
    const Link expected[] = {
        {"Laser Forms", "https://forms.quillant.example/ListForms.php?FilterText=Laser%20Cut%20Sheet"},
        {"Laser Kits", "https://forms.quillant.example/ListForms.php?FilterText=Laser%20Kit"},
        {"Envelopes", "https://forms.quillant.example/ListForms.php?FilterText=Window%20Envelopes"},
        {"Continuous Forms", "https://forms.quillant.example/ListForms.php?FilterText=Continuous%20Forms"},
        {"Pressure Seal", "https://forms.quillant.example/ListForms.php?FilterText=Pressure%20Seal%20Forms"},
        {"Presentation Envelopes",
         "https://forms.quillant.example/ListForms.php?FilterText=Presentation%20Envelopes"},
        {"Presentation Folders", "https://forms.quillant.example/ListForms.php?FilterText=Folders"},
        {"Fed/State Labor Law Posters",
         "https://forms.quillant.example/ListForms.php?FilterText=Labor%20Law%20Posters"},
    };
    TfmFormsDivision notice;
    ASSERT_EQ(notice.Links.size(), int(std::size(expected)));
    for (int i = 0; i < notice.Links.size(); ++i) {
        TLinkLabel* link = notice.Links[i];
        EXPECT_EQ(link->text(), expected[i].caption);
        // FullyEncoded turns each blank in the filter text into %20.
        EXPECT_EQ(TfmFormsDivision::SearchAddress(link->property("FilterText").toString()).toString(QUrl::FullyEncoded),
                  expected[i].address);
    }
    EXPECT_EQ(notice.windowTitle(), "Quillant Forms Division");
    EXPECT_EQ(notice.cbShowAtStartup->text(), "&Show this window at startup");

    // The shop is the one the settings name; the text stays one query value.
    settings::AppKey().WriteString(QStringLiteral("WebHosts"), QStringLiteral("FormsShop"),
                                   QStringLiteral("shop.example.org"));
    // The host comes from the FormsShop key, and the ampersand is encoded as %26 so it stays
    // inside the one query value.
    EXPECT_EQ(TfmFormsDivision::SearchAddress(QStringLiteral("W-2 & 1099")).toString(QUrl::FullyEncoded),
              "https://shop.example.org/ListForms.php?FilterText=W-2%20%26%201099");
}

TEST_F(FormsDivisionTest, HoveringALinkNamesTheShopAndUnderlinesIt)
{
    TfmFormsDivision notice;
    notice.show();
    TLinkLabel* link = notice.Links[3];
    EXPECT_TRUE(link->toolTip().isEmpty());
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(link, &enter);
    // The tooltip is only set on the first hover, so it was empty before.
    EXPECT_EQ(link->toolTip(), "Search for Continuous Forms at~https://forms.quillant.example|");
    EXPECT_TRUE(link->Underlined());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(link, &leave);
    EXPECT_FALSE(link->Underlined());
}

TEST_F(FormsDivisionTest, UntickingTheBoxKeepsTheNoticeAwayNextRun)
{
    ShowAndClose([](TfmFormsDivision* form) { EXPECT_TRUE(form->cbShowAtStartup->isChecked()); });
    EXPECT_TRUE(Main::FormsDivision2014);
    EXPECT_TRUE(StoredShowAtStartup());

    // Clicking the box unticks it, so both the global and the stored value become false.
    ShowAndClose([](TfmFormsDivision* form) { QTest::mouseClick(form->cbShowAtStartup, Qt::LeftButton); });
    EXPECT_FALSE(Main::FormsDivision2014);
    EXPECT_FALSE(StoredShowAtStartup());

    // Escape closes it the same way.
    Main::FormsDivision2014 = true;
    TfmFormsDivision notice;
    notice.show();
    notice.cbShowAtStartup->setChecked(false);
    // Escape closes the notice and stores the box state just as the picture click does.
    QTest::keyClick(&notice, Qt::Key_Escape);
    EXPECT_FALSE(notice.isVisible());
    EXPECT_FALSE(Main::FormsDivision2014);
}

}  // namespace

