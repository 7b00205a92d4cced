#pragma once
// A folder of its own and a data module with the clients ACME and BETA, for
// runs of the two SSA wage writers; the filers list answered by a script;
// files of hand-made records, as the writers frame them.
#include "common/TestSupport.h"
#include "datamodule/DataModuleFixture.h"
#include "efile/Appfrm.h"
#include "efile/MagW2Base.h"
#include "efile/MagW2c.h"
#include "foundation/Vexa.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/ModalRunner.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <functional>
#include <memory>

namespace wage_test {

struct Employer {
    const char* id;
    const char* ein;
    const char* establishment;
    const char* name;
};

inline const Employer kAcme{"ACME", "361234567", "0001", "Acme Widgets Inc"};
inline const Employer kBeta{"BETA", "362222222", "", "Beta Services LLC"};

// A record of `positions` positions: its text, blanks after it.
inline QByteArray Rec(int positions, const QByteArray& text)
{
    QByteArray record = text.left(positions);
    return record + QByteArray(positions - record.size(), ' ');
}

// A file of records as the writers frame them: each followed by CR LF, the
// last one without.
inline QByteArray Framed(const QList<QByteArray>& records)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < records.size(); ++i) {
        bytes += records.at(i);
        if (i + 1 < records.size())
            bytes += "\r\n";
    }
    return bytes;
}

// The records of a file framed so, without their line ends.
inline QList<QByteArray> Records(const QByteArray& bytes, int positions)
{
    QList<QByteArray> records;
    for (qsizetype at = 0; at < bytes.size(); at += positions + 2)
        records.append(bytes.mid(at, positions));
    return records;
}

// The record types of a file, one per record, separated by blanks.
inline QString Types(const QByteArray& bytes, int positions, int typeLength)
{
    QStringList types;
    for (const QByteArray& record : Records(bytes, positions))
        types.append(QString::fromLatin1(record.left(typeLength)));
    return types.join(QLatin1Char(' '));
}

inline QString Columns(const QByteArray& record, int from, int to)
{
    return QString::fromLatin1(record.mid(from - 1, to - from + 1));
}

inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class WageTest : public dm_test::DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        dm = std::make_unique<TQLDM>();
        for (const Employer* e : {&kAcme, &kBeta})
            dm_test::AppendRow(dm->Client, {{"Id", QLatin1String(e->id)},
                                            {"Name1", QLatin1String(e->name)},
                                            {"TIN", QLatin1String(e->ein)},
                                            {"W2EstablishmentNumber", QLatin1String(e->establishment)}});
        folder = dir.filePath(QStringLiteral("wage"));
        QDir().mkpath(folder);
    }

    void TearDown() override
    {
        Main::ClientOnLine.clear();
        dm.reset();
        DataModuleTest::TearDown();
    }

    // Puts the client on line, as client management does before a run.
    void OnLine(const Employer& e)
    {
        Main::ClientOnLine = QLatin1String(e.id);
        ASSERT_TRUE(dm->Client.Locate(QStringLiteral("Id"), QString::fromLatin1(e.id)));
    }

    static TfrmAppend* List(QDialog* d) { return static_cast<TfrmAppend*>(d); }
    static int Append(QDialog* d)
    {
        List(d)->bAppend->click();
        return d->result();
    }
    static int Cancel(QDialog* d)
    {
        List(d)->bCancel->click();
        return d->result();
    }
    // Selects the row'th employer (0-based) and deletes it; the question is the test's to answer.
    static int DeleteRow(QDialog* d, int row)
    {
        List(d)->ListView1->setCurrentItem(List(d)->ListView1->topLevelItem(row));
        List(d)->bDelete->click();
        return d->result();
    }

    QString W2Report() const { return folder + QStringLiteral("/W2REPORT"); }

    std::unique_ptr<TQLDM> dm;
    QString folder;
};

}  // namespace wage_test
