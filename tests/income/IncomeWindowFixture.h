#pragma once
// A window of the income family on the client of the IRSTAX import fixture,
// with returns set through it or written straight into its table.
#include "imports/IrstaxImportFixture.h"

#include "common/TestSupport.h"
#include "platform/db/Sql.h"

#include <QApplication>
#include <QFileDialog>

namespace income_test {

using Values = std::vector<std::pair<const char*, QVariant>>;

// A new return with the changes given over a good one, and the message its
// post gives (empty: posted) with the control that has the focus after it.
struct PostCase {
    const char* what;
    Values changes;
    const char* message;
    const char* focus;
};

// The boxes of a description that stand outside its window or on another
// box or frame control, as "pnA pnB" pairs and lone names.
inline QStringList MisplacedBoxes(const entry::FormDesc& desc)
{
    std::vector<std::pair<QString, QRect>> places;
    for (const entry::Box& box : desc.boxes)
        if (box.parent.isEmpty())
            places.emplace_back(box.panel, box.place);
    for (const entry::Place& place : desc.frame)
        if (!place.place.isEmpty() && place.control.startsWith(QLatin1String("pn")))
            places.emplace_back(place.control, place.place);
    const QRect client(QPoint(0, 0), desc.clientSize);
    QStringList misplaced;
    for (size_t i = 0; i < places.size(); ++i) {
        if (!client.contains(places[i].second))
            misplaced << places[i].first;
        for (size_t j = i + 1; j < places.size(); ++j) {
            // Neighbours share their edge line (a pixel of the frame).
            const QRect a = places[i].second.adjusted(0, 0, -1, -1);
            const QRect b = places[j].second.adjusted(0, 0, -1, -1);
            if (a.intersects(b))
                misplaced << places[i].first + QLatin1Char(' ') + places[j].first;
        }
    }
    return misplaced;
}

inline QVariant Money(const char* amount) { return QVariant::fromValue(*Currency::Parse(QString::fromLatin1(amount))); }

class IncomeWindowTest : public irstaximport_test::IrstaxImportTest {
protected:
    // The window's table prefix ("T00F") and a new window of the form.
    IncomeWindowTest(const char* prefix, std::function<TEntryWindow*()> create)
        : prefix_(prefix), create_(std::move(create))
    {
    }

    void SetUp() override
    {
        IrstaxImportTest::SetUp();
        ASSERT_TRUE(dm->EnsureFormTable(QLatin1String(prefix_), kClient));
        window.reset(create_());
    }

    db::Table& Returns() { return window->txForm(); }

    void Set(const Values& values)
    {
        for (const auto& [name, value] : values)
            Returns().FieldByName(QLatin1String(name)).SetValue(value);
    }

    bool TryPost()
    {
        try {
            Returns().Post();
            return true;
        } catch (const rtl::EAbort&) {
            return false;
        }
    }

    static Values Good(const char* tin = "123456789")
    {
        return {{"TINType", QStringLiteral("SSN")},    {"TIN", QString::fromLatin1(tin)},
                {"Name1", QStringLiteral("JOHN SMITH")}, {"Street", QStringLiteral("1 MAIN ST")},
                {"City", QStringLiteral("CHICAGO")},     {"State", QStringLiteral("IL")},
                {"Zip", QStringLiteral("60601")}};
    }

    // A return written straight into the table: a new return's marks and zeros unless given.
    void AddReturn(const Values& values)
    {
        db::Table returns(dm->ABSCYearDataBase, QLatin1String(prefix_) + kClient);
        returns.Open();
        returns.Append();
        for (int i = 0; i < returns.FieldCount(); ++i)
            if (returns.Fields(i).DataType() == db::FieldType::Currency)
                returns.Fields(i).SetAsCurrency(Currency());
            else if (returns.Fields(i).DataType() == db::FieldType::Boolean)
                returns.Fields(i).SetAsBoolean(false);
        Values all = {{"Id", kClient}, {"Mag", true}, {"Summary", true}, {"TINType", QStringLiteral("SSN")}};
        all.insert(all.end(), values.begin(), values.end());
        for (const auto& [name, value] : all)
            returns.FieldByName(QLatin1String(name)).SetValue(value);
        returns.Post();
    }

    void EmptyTable()
    {
        dm->ABSCYearDataBase.ExecSQL(QStringLiteral("DELETE FROM ") + db::Quote(QLatin1String(prefix_) + kClient));
        Returns().Refresh();
    }

    void SetClient(const char* column, const QVariant& value)
    {
        ASSERT_TRUE(dm->Client.Locate(QStringLiteral("Id"), kClient));
        dm->Client.Edit();
        dm->Client.FieldByName(QLatin1String(column)).SetValue(value);
        dm->Client.Post();
    }

    // Posts each case on the shown window, in order.
    void ExpectPostCases(const std::vector<PostCase>& cases)
    {
        prompter.Answer(ui::Ok, QStringLiteral("Selected Client ID - ACME01"));
        window->show();
        QApplication::processEvents();
        for (const PostCase& c : cases) {
            SCOPED_TRACE(c.what);
            prompter.shown.clear();
            Returns().Insert();
            Set(Good());
            Set(c.changes);
            const QString message = QString::fromUtf8(c.message);
            if (!message.isEmpty())
                prompter.Answer(ui::Ok, message);
            EXPECT_EQ(TryPost(), message.isEmpty());
            if (message.isEmpty())
                continue;
            ASSERT_EQ(prompter.shown.size(), 1u);
            EXPECT_EQ(prompter.shown[0].text, message);
            EXPECT_EQ(Returns().State(), db::dsInsert);
            // The TIN type's list drops down and holds the focus itself.
            QWidget* focus = QApplication::focusWidget();
            QWidget* expected = *c.focus ? window->Control(QString::fromUtf8(c.focus)) : nullptr;
            EXPECT_TRUE(!expected || (focus && (focus == expected || expected->isAncestorOf(focus))))
                << (focus ? focus->objectName().toStdString() : "none");
            Returns().Cancel();
        }
        EXPECT_TRUE(prompter.AllAnswered());
    }

    // The non-void returns, each as its stored columns but the counter and
    // the stamps a write renews.
    QStringList Snapshot()
    {
        static const QStringList kStamped = {"Counter",    "CreateDate", "CreateUser", "CreateDay",
                                             "UpdateDate", "UpdateUser", "UpdateDay",  "RGuid"};
        db::Table& table = Returns();
        table.Refresh();
        QStringList rows;
        for (table.First(); !table.Eof(); table.Next()) {
            if (table.FieldByName(QStringLiteral("Void")).AsBoolean())
                continue;
            QStringList row;
            for (int i = 0; i < table.FieldCount(); ++i) {
                const db::Field& field = table.Fields(i);
                if (field.Calculated() || field.IsLookup() || kStamped.contains(field.FieldName()))
                    continue;
                row << field.FieldName() + QLatin1Char('=') + field.Value().toString();
            }
            rows << row.join(QLatin1Char('|'));
        }
        return rows;
    }

    // File > Restore... of the backup file, erasing the returns on file first.
    void RestoreErasing(const QString& path, int returns)
    {
        prompter.Answer(ui::Yes, QStringLiteral("contains %1 return(s).").arg(returns))
            .Answer(ui::Yes, QStringLiteral("Do you want to erase the existing returns prior to restoring?"));
        runner.Then(QStringLiteral("RestoreDialog"), [path](QDialog* d) {
            static_cast<QFileDialog*>(d)->selectFile(path);
            return int(QDialog::Accepted);
        });
        window->RunMenu(QStringLiteral("muMainFileRestore"));
        EXPECT_TRUE(prompter.AllAnswered());
    }

    // The columns the export chooses at first, in order, and those it offers.
    std::pair<QStringList, QStringList> ExportMarks()
    {
        window->RunMenu(QStringLiteral("muMainFileExport"));  // the options dialog is the runner's: left unanswered
        runner.unexpected.clear();
        db::Table& table = Returns();
        QStringList chosen(12);
        QStringList offered;
        for (int i = 0; i < table.FieldCount(); ++i) {
            const db::Field& field = table.Fields(i);
            if (field.Tag() > 0)
                chosen[field.Tag() - 1] = field.FieldName();
            else if (field.Tag() < 0)
                offered << field.FieldName();
        }
        return {chosen, offered};
    }

    const char* prefix_;

private:
    std::function<TEntryWindow*()> create_;
};

}  // namespace income_test
