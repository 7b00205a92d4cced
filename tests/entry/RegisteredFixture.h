#pragma once
// Every form a family registers, with its returns tables made for the
// client: the descriptions in registry order and the window of each.
#include "entry/EntryFixture.h"
#include "forms/Families.h"
#include "foundation/FormTypes.h"
#include "framework/entry/EntryWindowRegistry.h"

#include <memory>
#include <vector>

namespace entry_test {

class RegisteredTest : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        Families::RegisterWindows();
        descriptions = EntryWindowRegistry::Instance().Descriptions();
        for (const entry::FormDesc* desc : descriptions)
            ASSERT_TRUE(dm->EnsureFormTable(QLatin1String(Main::FormTypes[size_t(desc->row)].TablePrefix), kClient));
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

    std::vector<const entry::FormDesc*> descriptions;
};

}  // namespace entry_test
