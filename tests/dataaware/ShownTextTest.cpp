// What a bound edit shows of a text longer than the edit is wide.
#include "Fixture.h"
#include "platform/ui/DBControls.h"

#include <QApplication>
#include <QLineEdit>

namespace {

using namespace dataaware;

class ShownTextTest : public PeopleTest {};

// A long text is shown from its start on every row the cursor moves to while
// the edit has not the focus, as a form shows it: the reader sees its beginning.
TEST_F(ShownTextTest, ALongTextShowsItsStartOnEveryRow)
{
    for (const char* city : {"SOUTH SAN FRANCISCO", "WEST PALM BEACH CITY"}) {
        Add(QStringLiteral("Carol"));
        table.Edit();
        table.FieldByName("City").SetAsString(QString::fromLatin1(city));
        table.Post();
    }
    table.First();
    ui::DataSource source;
    source.SetDataSet(&table);
    // The focus is on another control of the window.
    QWidget window;
    QLineEdit other(&window);
    ui::DBEdit ed(&window);
    ed.setGeometry(0, 30, 40, 20);
    ed.SetDataSource(&source);
    ed.SetDataField("City");
    window.show();
    QApplication::setActiveWindow(&window);
    other.setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(ed.hasFocus());
    EXPECT_EQ(ed.text(), "SOUTH SAN FRANCISCO");
    EXPECT_EQ(ed.cursorPosition(), 0);
    table.Next();
    EXPECT_EQ(ed.text(), "WEST PALM BEACH CITY");
    EXPECT_EQ(ed.cursorPosition(), 0);
    table.Prior();
    EXPECT_EQ(ed.cursorPosition(), 0);
}

}  // namespace
