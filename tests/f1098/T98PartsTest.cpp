// The frame of the four 1098 windows as data: each form's row, codes and
// names against the form-type table, its Order By items and menus.
#include "forms/f1098/T98Parts.h"
#include "foundation/FormTypes.h"
#include "platform/rtl/Text.h"

#include <gtest/gtest.h>

namespace t98_parts_test {
namespace {

using T98Parts::Form;

// Collects the level-1 captions under the top-level menu named `menu`, each followed by a space
// and its shortcut when it has one, so "Locate..." with shortcut "F5" gives "Locate... F5". Items
// deeper than level 1 are skipped.
QStringList Captions(const std::vector<entry::MenuItem>& items, const char* menu)
{
    QStringList captions;
    bool inside = false;
    for (const entry::MenuItem& item : items) {
        if (item.level == 0) {
            // Each level-0 item starts a new section, so the next top-level menu ends the one
            // asked for. Items before the first level-0 item are ignored because `inside` starts
            // false.
            inside = item.name == QLatin1String(menu);
            continue;
        }
        // Only items inside the named menu and at level 1 are kept. A menu name with no match
        // yields an empty list.
        if (inside && item.level == 1)
            captions << (item.shortcut.isEmpty() ? item.caption : item.caption + QLatin1Char(' ') + item.shortcut);
    }
    return captions;
}

QString IndexOf(Form form, const char* item)
{
    for (const entry::OrderByItem& orderBy : T98Parts::OrderBy(form))
        if (orderBy.item == QLatin1String(item))
            return orderBy.index;
    return S("<none>");
}

// Each form's constants must agree with the shared form-type table at the form's row.
TEST(T98Parts, EachFormHasItsRowTypeOfReturnAndTablePrefix)
{
    struct Case {
        Form form;
        int row;
        const char* name;
        const char* type;
        const char* prefix;
    } const cases[] = {{Form::F1098, 17, "1098", "3", "T003"},
                       {Form::F1098C, 18, "1098-C", "X", "T00X"},
                       {Form::F1098E, 19, "1098-E", "2", "T002"},
                       {Form::F1098T, 20, "1098-T", "8", "T008"}};
    for (const Case& c : cases) {
        const T98Parts::Constants& k = T98Parts::Of(c.form);
        EXPECT_EQ(k.row, c.row) << c.name;
        EXPECT_STREQ(k.formName, c.name);
        EXPECT_STREQ(k.typeOfReturn, c.type);
        // The row indexes Main::FormTypes directly, so row 17 must hold the 1098's entry; a
        // shifted table fails both the title and the prefix checks.
        EXPECT_EQ(QLatin1String(Main::FormTypes[size_t(c.row)].Title), QLatin1String(c.name));
        EXPECT_EQ(QLatin1String(Main::FormTypes[size_t(c.row)].TablePrefix), QLatin1String(c.prefix));
        // The password column is "Password" followed by the type-of-return code, e.g. "Password3"
        // for the 1098 and "PasswordX" for the 1098-C.
        EXPECT_EQ(QString(S("Password") + S(c.type)), S(k.passwordColumn));
    }
}

// The 1098 names its lender the recipient; the others keep the payer's names.
TEST(T98Parts, TheFilerBlockIsNamedAndCaptionedPerForm)
{
    // The same geometry is passed for every form in these tests, so any difference in places,
    // captions or nouns comes from the form alone.
    const entry::FormDesc d1098 =
        T98Parts::Frame(Form::F1098, {26, 122, 162, 218, 274, 314, 354, 40, 56}, QRect(440, 26, 144, 80), 584, 150, {});
    ASSERT_NE(entry::FindPlace(d1098, S("lbRecipientFederalId")), nullptr);
    ASSERT_NE(entry::FindPlace(d1098, S("pnRecipientInformation")), nullptr);
    EXPECT_EQ(entry::FindPlace(d1098, S("pnPayer")), nullptr);
    // No telephone line under the 1098's lender.
    EXPECT_EQ(entry::FindPlace(d1098, S("lbTelephone")), nullptr);
    // The noun stays "payer" even though the 1098's block places are named for the recipient.
    EXPECT_EQ(d1098.recipientNoun, S("payer"));
    EXPECT_EQ(d1098.whatsThisItem, S("popupHelpCodes"));

    const entry::FormDesc dT =
        T98Parts::Frame(Form::F1098T, {26, 122, 162, 218, 274, 314, 354, 40, 56}, QRect(440, 26, 144, 80), 584, 150, {});
    ASSERT_NE(entry::FindPlace(dT, S("lbPayerFederalId")), nullptr);
    EXPECT_EQ(entry::FindPlace(dT, S("pnPayerInformation"))->caption,
              S("FILER'S name, street address, city, state, ZIP code, and telephone number"));
    EXPECT_EQ(entry::FindPlace(dT, S("pnPayerFederalId"))->caption, S("FILER'S Federal ID Number"));
    EXPECT_EQ(entry::FindPlace(dT, S("memoClientInformation"))->hint, S("Click here to edit FILER information|"));
    EXPECT_NE(entry::FindPlace(dT, S("lbTelephone")), nullptr);
    EXPECT_EQ(dT.recipientNoun, S("student"));
}

// The W-9 button's hint is worded per form: the 1098-E's speaks of the
// W-9S, the 1098-T's of the W-9, though both windows report the W-9S.
TEST(T98Parts, TheW9ButtonsHintPerForm)
{
    // Pairs each form with the hint its sbW9 place must carry.
    const std::pair<Form, const char*> cases[] = {{Form::F1098, "W-9 status|"},
                                                  {Form::F1098C, "W-9 status|"},
                                                  {Form::F1098E, "W-9S status|"},
                                                  {Form::F1098T, "W-9 status|"}};
    for (const auto& [form, hint] : cases) {
        const entry::FormDesc d =
            T98Parts::Frame(form, {26, 122, 162, 218, 274, 314, 354, 40, 56}, QRect(440, 26, 144, 80), 584, 150, {});
        const entry::Place* place = entry::FindPlace(d, S("sbW9"));
        // Streaming the hint identifies which case lost its W-9 button before the test stops.
        ASSERT_NE(place, nullptr) << hint;
        EXPECT_EQ(place->hint, S(hint)) << T98Parts::Of(form).formName;
    }
}

TEST(T98Parts, OrderByItemsPerFormAndTheTuitionApartmentOrdersByAccount)
{
    // The 1098-T's Apartment item sorts by account, while the 1098-E's sorts by apartment.
    EXPECT_EQ(IndexOf(Form::F1098T, "muMainOrderByApartment"), S("IX_ACCOUNT"));
    EXPECT_EQ(IndexOf(Form::F1098E, "muMainOrderByApartment"), S("IX_APARTMENT"));
    EXPECT_EQ(IndexOf(Form::F1098C, "muMainOrderByAccount"), S("<none>"));
    EXPECT_EQ(IndexOf(Form::F1098C, "muMainOrderByVIN"), S("IX_VIN"));
    EXPECT_EQ(IndexOf(Form::F1098, "muMainOrderByPayerName"), S("IX_NAME1"));
    // Lists compare in order, so these captions must appear in this exact sequence in the menu.
    EXPECT_EQ(Captions(T98Parts::Menus(Form::F1098C), "muMainOrderBy"),
              QStringList({"Apartment", "Donor Name", "Name Control", "Natural Order", "Taxpayer ID", "Vehicle ID",
                           "Zip Code"}));
    EXPECT_EQ(Captions(T98Parts::Menus(Form::F1098E), "muMainOrderBy"),
              QStringList({"Account", "Apartment", "Borrower Name", "Name Control", "Natural Order", "Taxpayer ID",
                           "Zip Code"}));
}

TEST(T98Parts, TheFileMenusDifferAsTheFormsDo)
{
    const QStringList f1098 = Captions(T98Parts::Menus(Form::F1098), "muMainFile");
    // Captions with a shortcut carry it after a space, as Captions builds them.
    EXPECT_EQ(f1098.mid(0, 8), QStringList({"Client ID + Form", "User Information Ctrl+U", "New Ins",
                                            "Add An Additional Owner Ctrl+Ins", "Locate... F5", "Delete...  Ctrl+Del",
                                            "Apportion... F7", "Totals F9"}));
    // Only the 1098's Exit caption keeps its "&" accelerator; the 1098-E's below has none.
    EXPECT_EQ(f1098.last(), S("E&xit this Form F10"));
    EXPECT_FALSE(f1098.contains(S("CFSP Exception Report")));

    const QStringList e = Captions(T98Parts::Menus(Form::F1098E), "muMainFile");
    // The additional-owner and apportion commands belong to the 1098's File menu only.
    EXPECT_FALSE(e.contains(S("Add An Additional Owner Ctrl+Ins")));
    EXPECT_FALSE(e.contains(S("Apportion... F7")));
    EXPECT_EQ(e.last(), S("Exit this Form F10"));

    const QStringList t = Captions(T98Parts::Menus(Form::F1098T), "muMainFile");
    // Index 2 puts the student instructions third in the 1098-T's File menu.
    EXPECT_EQ(t.indexOf(S("Student Instructions...")), 2);
    // The 1098-C's menus are built once and read for both the File and Tools checks.
    const std::vector<entry::MenuItem> c = T98Parts::Menus(Form::F1098C);
    EXPECT_TRUE(Captions(c, "muMainFile").contains(S("Backup..")));
    EXPECT_FALSE(Captions(c, "muMainTools").contains(S("Assign Account Numbers...")));
    EXPECT_TRUE(Captions(T98Parts::Menus(Form::F1098T), "muMainTools").contains(S("Assign Account Numbers...")));
}

}  // namespace
}  // namespace t98_parts_test
