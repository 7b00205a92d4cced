#pragma once
// The W-2G window on a client ready to file: its table, a transmitter, the
// client's state ids, and returns written straight into the table (the
// window's own boxes play no part in filing and importing).
#include "imports/IrstaxImportFixture.h"

#include "common/TestSupport.h"

#include "efile/SelDrive.h"
#include "forms/w2g/FmW2G.h"
#include "foundation/W2G_f.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateFormat.h"

#include <QDate>
#include <QFileDialog>
#include <QListWidget>
#include <QPushButton>
#include <QVariant>

namespace w2gfiling_test {

using Values = std::vector<std::pair<const char*, QVariant>>;

inline QString S(const char* text) { return QString::fromUtf8(text); }

class W2GFilingTest : public irstaximport_test::IrstaxImportTest {
protected:
    static inline const char* const kPrefix = "T00W";

    void SetUp() override
    {
        IrstaxImportTest::SetUp();
        ASSERT_TRUE(dm->EnsureFormTable(QLatin1String(kPrefix), kClient));
        ASSERT_NO_FATAL_FAILURE(ReadyToFile());
        dm_test::AppendRow(dm->Csid, {{"ClientID", kClient}, {"State", S("WI")}, {"StateID", S("WI-777")}});
        window = std::make_unique<TqlW2G>();
    }

    void TearDown() override
    {
        window.reset();
        IrstaxImportTest::TearDown();
    }

    // A return as a new one starts (zero amounts, marked for the 1096 and
    // for filing, an SSN, no B-notice dates), with the values given.
    void AddReturn(const Values& values)
    {
        db::Table returns(dm->ABSCYearDataBase, QLatin1String(kPrefix) + kClient);
        returns.Open();
        Values all = {{"Id", kClient},       {"Mag", true},          {"Summary", true},  {"Void", false},
                      {"CorrectedG", false}, {"CorrectedC", false},  {"Foreign", false}, {"Printed", false},
                      {"TINType", S("SSN")}, {"B1Date", rtl::ZeroDate()}, {"B2Date", rtl::ZeroDate()}};
        for (const char* amount : {"Box1", "Box3Amount", "Box4", "Box7", "Box14", "Box15", "Box16", "Box17"})
            all.emplace_back(amount, QVariant::fromValue(Currency()));
        all.insert(all.end(), values.begin(), values.end());
        dm_test::AppendRow(returns, all);
    }

    void EmptyTable()
    {
        dm->ABSCYearDataBase.ExecSQL(S("DELETE FROM ") + QLatin1String(kPrefix) + kClient);
        window->txForm().Refresh();
    }

    std::vector<QStringList> Rows(const QStringList& columns) { return IrstaxImportTest::Rows(kPrefix, columns); }

    // The filing options: originals, the states given checked (left out).
    void AnswerEfileOptions(const QStringList& excluded)
    {
        runner.Then(S("fmSelectDrive"), [excluded](QDialog* d) {
            auto* dialog = static_cast<TfmSelectDrive*>(d);
            for (int row = 0; row < dialog->lvStates->count(); ++row) {
                QListWidgetItem* item = dialog->lvStates->item(row);
                item->setCheckState(excluded.contains(item->text().left(2)) ? Qt::Checked : Qt::Unchecked);
            }
            dialog->rgPayerFileIndicator->SetItemIndex(0);
            dialog->UpdateOkButton();
            dialog->bOkay->click();
            return d->result();
        });
    }

    QByteArray Irstax() { return testsupport::ReadFile(folder.filePath(S("IRSTAX"))); }

    static ui::ScriptedModalRunner::Step Choose(const QString& path)
    {
        return [path](QDialog* d) {
            static_cast<QFileDialog*>(d)->selectFile(path);
            return int(QDialog::Accepted);
        };
    }
};

}  // namespace w2gfiling_test
