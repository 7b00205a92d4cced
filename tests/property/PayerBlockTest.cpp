// The payer's block of the 1099-C, 1099-CAP and 1099-S windows: its type
// size follows the number of lines it shows, and a block of two lines keeps
// the size it has, at first the form's design size.
#include "entry/EntryFixture.h"
#include "forms/property/FmC.h"
#include "forms/property/FmCAP.h"
#include "forms/property/FmS.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <functional>
#include <memory>

namespace payer_block_test {

using entry_test::kClient;

class PayerBlockTest : public entry_test::EntryTest {
protected:
    void SetClientLines(const char* name1, const char* name2, const char* street1, const char* street2)
    {
        ASSERT_TRUE(dm->Client.FindKey({kClient}));
        dm->Client.Edit();
        dm->Client.FieldByName(QStringLiteral("Name1")).SetAsString(QLatin1String(name1));
        dm->Client.FieldByName(QStringLiteral("Name2")).SetAsString(QLatin1String(name2));
        dm->Client.FieldByName(QStringLiteral("Street1")).SetAsString(QLatin1String(street1));
        dm->Client.FieldByName(QStringLiteral("Street2")).SetAsString(QLatin1String(street2));
        dm->Client.Post();
    }
};

TEST_F(PayerBlockTest, TwoLinesKeepTheSizeTheBlockHas)
{
    const struct {
        const char* prefix;
        std::function<TEntryWindow*()> create;
        int design;  // also the size of five lines
    } forms[] = {
        {"T005", [] { return new TqlC; }, 9},
        {"T00P", [] { return new TqlCAP; }, 8},
        {"T00S", [] { return new TqlS; }, 8},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.prefix);
        ASSERT_TRUE(dm->EnsureFormTable(QLatin1String(form.prefix), QString()));
        ASSERT_TRUE(dm->EnsureFormTable(QLatin1String(form.prefix), kClient));
        // No name or street: the empty first line and the city line.
        SetClientLines("", "", "", "");
        std::unique_ptr<TEntryWindow> window(form.create());
        window->RefreshPayerPanel();
        const auto points = [&window] {
            return std::pair(window->memoClientInformation->font().pointSize(), window->lbTelephone->font().pointSize());
        };
        EXPECT_EQ(window->memoClientInformation->toPlainText().count(QLatin1Char('\n')), 1);
        EXPECT_EQ(points(), std::pair(form.design, form.design));

        SetClientLines("ACME", "DIVISION", "1 MAIN ST", "SUITE 2");
        window->RefreshPayerPanel();
        EXPECT_EQ(points(), std::pair(form.design, form.design)) << "five lines";
        SetClientLines("ACME", "", "1 MAIN ST", "");
        window->RefreshPayerPanel();
        EXPECT_EQ(points(), std::pair(10, 10)) << "three lines";
        SetClientLines("", "", "", "");
        window->RefreshPayerPanel();
        EXPECT_EQ(points(), std::pair(10, 10)) << "two lines after three";
    }
}

}  // namespace payer_block_test
