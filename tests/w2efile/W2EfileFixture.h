#pragma once
// Two employers on a temporary database, each with its W-2 table, the
// submitter's row filled, and the W-2 window of the client on line; the
// wage options dialog and the employers list answered by script; records
// of the EFW2 layout built by hand, field by field, for the expected files.
#include "common/TestSupport.h"
#include "datamodule/DataModuleFixture.h"
#include "efile/Appfrm.h"
#include "efile/EfileFolders.h"
#include "efile/SelDriveW2.h"
#include "efile/StateCheckList.h"
#include "forms/wage/FmW2.h"
#include "platform/ui/ModalRunner.h"
#include "shell/Main.h"
#include "platform/rtl/Text.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

namespace w2efile_test {

// A record of the EFW2 layout: 512 positions (1024 for the EFW2C), blank
// but for what is put.
struct Record {
    QByteArray bytes;
    explicit Record(const char* type, int length = 512) : bytes(length, ' ') { Put(1, type); }
    Record& Put(int column, const QByteArray& text)
    {
        bytes.replace(column - 1, text.size(), text);
        return *this;
    }
    // An amount in cents, zero-filled to its field.
    Record& Cents(int column, qint64 cents, int width = 11)
    {
        return Put(column, QByteArray::number(cents).rightJustified(width, '0'));
    }
    // The same positions of another record (the RS repeats the employee of the RW).
    Record& Bytes(const Record& from, int column, int fromColumn, int length)
    {
        return Put(column, from.bytes.mid(fromColumn - 1, length));
    }
    Record& Zeros(std::initializer_list<int> columns, int width = 11)
    {
        for (int column : columns)
            Cents(column, 0, width);
        return *this;
    }
};

// The amount fields of the employee record and of the employer totals, in
// the order of the layout.
inline const std::initializer_list<int> kRWAmounts = {188, 199, 210, 221, 232, 243, 254, 276, 287, 298, 309, 320,
                                                      331, 353, 364, 375, 386, 408, 419, 430, 441, 452, 463};
inline const std::initializer_list<int> kRTAmounts = {10,  25,  40,  55,  70,  85,  100, 130, 145, 160, 175, 190,
                                                      205, 235, 250, 265, 280, 295, 310, 325, 340, 355, 370, 385};
inline const std::initializer_list<int> kROAmounts = {12,  23,  34,  45,  56,  67,  78,  89,  111,
                                                      275, 286, 297, 308, 319, 330, 341, 363, 374};
inline const std::initializer_list<int> kRUAmounts = {10,  25,  40,  55,  70,  85,  100, 115, 145,
                                                      355, 370, 385, 400, 415, 430, 445, 460, 475};

// The records joined as the writer frames them: CR LF after each but the last.
inline QByteArray Framed(const std::vector<Record>& records)
{
    QByteArray bytes;
    for (std::size_t i = 0; i < records.size(); ++i) {
        bytes += records[i].bytes;
        if (i + 1 < records.size())
            bytes += "\r\n";
    }
    return bytes;
}

// Empty when the two files are the same; else where they first differ: the
// record, its type, and the differing runs of columns with both texts.
inline QString Differences(const QByteArray& actual, const QByteArray& expected, qsizetype stride = 514)
{
    if (actual == expected)
        return {};
    QStringList notes;
    if (actual.size() != expected.size())
        notes << QStringLiteral("sizes %1 and %2").arg(actual.size()).arg(expected.size());
    for (qsizetype at = 0; at < std::max(actual.size(), expected.size()); at += stride) {
        const QByteArray a = actual.mid(at, stride), e = expected.mid(at, stride);
        if (a == e)
            continue;
        notes << QStringLiteral("record %1 (%2/%3):").arg(at / stride + 1).arg(QString::fromLatin1(a.left(3)),
                                                                               QString::fromLatin1(e.left(3)));
        for (qsizetype i = 0; i < std::max(a.size(), e.size());) {
            if (a.mid(i, 1) == e.mid(i, 1)) {
                ++i;
                continue;
            }
            qsizetype j = i;
            while (j < std::max(a.size(), e.size()) && a.mid(j, 1) != e.mid(j, 1))
                ++j;
            notes << QStringLiteral("  %1-%2 [%3] expected [%4]")
                         .arg(i + 1)
                         .arg(j)
                         .arg(QString::fromLatin1(a.mid(i, j - i)), QString::fromLatin1(e.mid(i, j - i)));
            i = j;
        }
        break;
    }
    return notes.join(QLatin1Char('\n'));
}

inline const QString kAcme = S("ACME01");
inline const QString kBeta = S("BETA02");

class W2EfileTest : public dm_test::DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        dm = std::make_unique<TQLDM>();
        dm_test::AppendRow(dm->Client, {{"Id", kAcme},
                                        {"Name1", S("Acme Widgets Inc")},
                                        {"TIN", S("361234567")},
                                        {"TINType", S("EIN")},
                                        {"Street1", S("100 Main St")},
                                        {"Street2", S("Suite 5")},
                                        {"City", S("Springfield")},
                                        {"State", S("IL")},
                                        {"Zip", S("62701")},
                                        {"ZipExt", S("1234")},
                                        {"TaxYear", S("2014")},
                                        {"W2KindOfEmployer", S("N")},
                                        {"W2TypeOfEmployer", S("R")},
                                        {"W2EstablishmentNumber", S("0001")},
                                        {"Contact", S("Pat Jones")},
                                        {"Telephone", S("217-555-1234")},
                                        {"EMail", S("pat@acme.com")}});
        dm_test::AppendRow(dm->Client, {{"Id", kBeta},
                                        {"Name1", S("Beta Services LLC")},
                                        {"TIN", S("362222222")},
                                        {"TINType", S("EIN")},
                                        {"Street1", S("8 Lake Dr")},
                                        {"City", S("Peoria")},
                                        {"State", S("IL")},
                                        {"Zip", S("61602")},
                                        {"TaxYear", S("2014")},
                                        {"W2KindOfEmployer", S("N")},
                                        {"W2TypeOfEmployer", S("R")},
                                        {"W3OtherEIN", S("369999999")},
                                        {"Contact", S("Lee Beta")},
                                        {"Telephone", S("(309) 555-0100")},
                                        {"Fax", S("309-555-0101")}});
        for (const auto& [client, state, id] :
             {std::tuple{kBeta, "IL", "IL-998877"}, std::tuple{kBeta, "WI", "WI-5555"}})
            dm_test::AppendRow(dm->Csid, {{"ClientID", client}, {"State", S(state)}, {"StateID", S(id)}});
        for (const QString& client : {kAcme, kBeta})
            ASSERT_TRUE(dm->EnsureFormTable(S("T0W2"), client));
        dm_test::EditFirstRow(dm->Transmitter, {{"EIN", S("363456789")},
                                                {"PIN", S("AB12CD34")},
                                                {"SubmitterName", S("Payroll Services")},
                                                {"SubmitterDeliveryAddress", S("1 Main St")},
                                                {"SubmitterCity", S("Springfield")},
                                                {"SubmitterState", S("IL")},
                                                {"SubmitterZip", S("627019876")},
                                                {"SubmitterContact", S("Pat Jones")},
                                                {"SubmitterTelephone", S("2175551234")},
                                                {"SubmitterEmail", S("PAT@EXAMPLE.COM")},
                                                {"PreparerCode", S("A")}});
        folder = dir.filePath(S("ssa"));
        QDir().mkpath(folder);
        EfileFolders::Write(EfileFolders::kW2Report, folder);
        main = std::make_unique<TqlMain>();
    }

    void TearDown() override
    {
        window.reset();
        main.reset();
        EXPECT_TRUE(runner.unexpected.empty());
        Main::ClientOnLine.clear();
        dm.reset();
        DataModuleTest::TearDown();
    }

public:
    // The next message box, answered with OK: its text must hold this.
    void ExpectMessage(const QString& text) { prompter.Answer(ui::Ok, text); }

    // A W-2 written straight into the client's table: Efile checked, the
    // other flags clear, the rest as given.
    void AddW2(const QString& client, const std::vector<std::pair<const char*, QVariant>>& values)
    {
        db::Table w2s(dm->ABSCYearDataBase, S("T0W2") + client);
        w2s.Open();
        std::vector<std::pair<const char*, QVariant>> all = {
            {"Id", client},       {"Mag", true},           {"Summary", true},
            {"Void", false},      {"Foreign", false},      {"TINType", S("SSN")}};
        all.insert(all.end(), values.begin(), values.end());
        dm_test::AppendRow(w2s, all);
    }

    // The W-2 window of the client, which goes on line.
    TqlW2& Open(const QString& client)
    {
        window.reset();
        Main::ClientOnLine = client;
        EXPECT_TRUE(dm->Client.Locate(S("Id"), client));
        window = std::make_unique<TqlW2>();
        return *window;
    }

    // The next options dialog: the states checked (left out), or with
    // onlyState the one state left in (a single-state file), then OK.
    void AnswerOptions(const QStringList& checked = {}, const QString& onlyState = {})
    {
        runner.Then(S("fmSelectDriveW2"), [checked, onlyState](QDialog* d) {
            auto* dialog = static_cast<TfmSelectDriveW2*>(d);
            for (int i = 0; i < dialog->StateList->count(); ++i) {
                QListWidgetItem* item = dialog->StateList->item(i);
                const QString code = TStateCheckList::Code(item);
                const bool check = onlyState.isEmpty() ? checked.contains(code) : code != onlyState;
                item->setCheckState(check ? Qt::Checked : Qt::Unchecked);
            }
            dialog->UpdateOkButton();
            dialog->setResult(QDialog::Rejected);
            dialog->bOkay->click();
            return d->result();
        });
    }

    // The employers list of an existing W2REPORT: append, or cancel.
    void AnswerAppend(bool append = true)
    {
        runner.Then(S("frmAppend"), [append](QDialog* d) {
            auto* list = static_cast<TfrmAppend*>(d);
            (append ? list->bAppend : list->bCancel)->click();
            return d->result();
        });
    }

    // Electronic Reporting as the menu runs it: an error is shown and ends it.
    void Run() { window->RunMenu(S("muMainFileMagMedia")); }

    QString File(const QString& name = S("W2REPORT")) const { return folder + QLatin1Char('/') + name; }
    QByteArray Bytes(const QString& name = S("W2REPORT")) const { return testsupport::ReadFile(File(name)); }

    std::unique_ptr<TQLDM> dm;
    std::unique_ptr<TqlMain> main;
    std::unique_ptr<TqlW2> window;
    ui::ScriptedModalRunner runner;
    QString folder;
};

}  // namespace w2efile_test
