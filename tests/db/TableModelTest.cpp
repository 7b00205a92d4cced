// Random moves, searches, inserts and deletes on a table larger than the
// row window, checked step by step against a sorted copy kept in memory.
#include "TableFixture.h"

#include <algorithm>
#include <random>

namespace {

using namespace db;
using dbtest::PeopleTest;

struct ModelRow {
    QString state;
    QString name;
    qint64 counter;
};

bool Before(const ModelRow& a, const ModelRow& b)
{
    const int s = a.state.compare(b.state, Qt::CaseInsensitive);
    if (s != 0)
        return s < 0;
    const int n = a.name.compare(b.name, Qt::CaseInsensitive);
    if (n != 0)
        return n < 0;
    return a.counter < b.counter;  // insertion order
}

TEST_F(PeopleTest, RandomWorkMatchesASortedModel)
{
    std::mt19937 rng(2014);
    const QStringList states = {"NY", "ca", "TX", "Nj"};
    auto randomName = [&] { return QStringLiteral("n%1").arg(int(rng() % 60)); };
    std::vector<ModelRow> model;
    qint64 counter = 0;
    for (int i = 0; i < 260; ++i) {
        const QString st = states[int(rng() % 4)];
        const QString nm = randomName();
        Add(nm, st);
        model.push_back({st, nm, ++counter});
    }
    table.SetIndexName("IX_STATE");
    std::sort(model.begin(), model.end(), Before);
    size_t pos = 0;
    table.First();

    for (int step = 0; step < 1500; ++step) {
        const int op = int(rng() % 100);
        if (op < 35) {
            table.Next();
            if (pos + 1 < model.size())
                ++pos;
            else
                EXPECT_TRUE(table.Eof());
        } else if (op < 65) {
            table.Prior();
            if (pos > 0)
                --pos;
            else
                EXPECT_TRUE(table.Bof());
        } else if (op < 72) {
            const QString st = states[int(rng() % 4)];
            const QString nm = randomName();
            table.FindNearest({st, nm});
            const ModelRow probe{st, nm, 0};
            auto it = std::lower_bound(model.begin(), model.end(), probe, Before);
            pos = it == model.end() ? model.size() - 1 : size_t(it - model.begin());
        } else if (op < 80) {
            const QString st = states[int(rng() % 4)];
            const QString nm = randomName();
            Add(nm, st);
            const ModelRow row{st, nm, ++counter};
            auto it = std::upper_bound(model.begin(), model.end(), row, Before);
            pos = size_t(model.insert(it, row) - model.begin());
        } else if (op < 86 && model.size() > 1) {
            table.Delete();
            model.erase(model.begin() + qsizetype(pos));
            if (pos >= model.size())
                pos = model.size() - 1;
        } else if (op < 90) {
            table.Last();
            pos = model.size() - 1;
        } else if (op < 94) {
            table.First();
            pos = 0;
        } else {
            table.MoveBy(int(rng() % 300) - 150);
            const qint64 r = table.RecNo();
            ASSERT_GE(r, 1);
            pos = size_t(r - 1);
        }
        ASSERT_EQ(table.FieldByName("Counter").AsInteger(), model[pos].counter) << "step " << step << " op " << op;
        if (step % 50 == 0) {
            ASSERT_EQ(table.RecNo(), qint64(pos) + 1) << "step " << step;
            ASSERT_EQ(table.RecordCount(), qint64(model.size()));
        }
    }
}

}  // namespace
