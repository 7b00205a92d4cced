#pragma once
// An entry window of one form on a client ready to file: its table, a
// transmitter, and returns written straight into the table (the window's own
// boxes play no part in filing, importing and the tools). A form's tests
// name its table and its money columns and make its window.
#include "imports/IrstaxImportFixture.h"

#include "common/TestSupport.h"

#include "efile/SelDrive.h"
#include "framework/importexport/uASCImportDialog.h"
#include "framework/importexport/uTwoPass.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateFormat.h"
#include "platform/ui/Guard.h"

#include <QDate>
#include <QFileDialog>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVariant>
#include <functional>

namespace formfiling_test {

using Values = std::vector<std::pair<const char*, QVariant>>;

inline QString S(const char* text) { return QString::fromUtf8(text); }

class FormFilingTest : public irstaximport_test::IrstaxImportTest {
protected:
    FormFilingTest(const char* prefix, std::vector<const char*> amounts, std::function<TEntryWindow*()> make)
        : prefix_(prefix), amounts_(std::move(amounts)), make_(std::move(make))
    {
    }

    void SetUp() override
    {
        IrstaxImportTest::SetUp();
        ASSERT_TRUE(dm->EnsureFormTable(QLatin1String(prefix_), kClient));
        ASSERT_NO_FATAL_FAILURE(ReadyToFile());
        window.reset(make_());
    }

    void TearDown() override
    {
        delete fmASCImportDialog;
        delete fmTwoPass;
        window.reset();
        IrstaxImportTest::TearDown();
    }

    // A return as a new one starts (zero amounts, marked for the 1096 and
    // for filing, an SSN, no B-notice dates), with the values given.
    void AddReturn(const Values& values)
    {
        db::Table returns(dm->ABSCYearDataBase, QLatin1String(prefix_) + kClient);
        returns.Open();
        Values all = {{"Id", kClient},       {"Mag", true},          {"Summary", true},  {"Void", false},
                      {"CorrectedG", false}, {"CorrectedC", false},  {"Foreign", false}, {"Printed", false},
                      {"TINType", S("SSN")}, {"B1Date", rtl::ZeroDate()}, {"B2Date", rtl::ZeroDate()}};
        for (const char* amount : amounts_)
            all.emplace_back(amount, QVariant::fromValue(Currency()));
        all.insert(all.end(), values.begin(), values.end());
        dm_test::AppendRow(returns, all);
    }

    void EmptyTable()
    {
        dm->ABSCYearDataBase.ExecSQL(S("DELETE FROM ") + QLatin1String(prefix_) + kClient);
        window->txForm().Refresh();
    }

    std::vector<QStringList> Rows(const QStringList& columns) { return IrstaxImportTest::Rows(prefix_, columns); }

    // The filing options: the type of file given (0 originals), the states given checked (left out).
    void AnswerEfileOptions(const QStringList& excluded, int typeOfFile = 0)
    {
        runner.Then(S("fmSelectDrive"), [excluded, typeOfFile](QDialog* d) {
            auto* dialog = static_cast<TfmSelectDrive*>(d);
            for (int row = 0; row < dialog->lvStates->count(); ++row) {
                QListWidgetItem* item = dialog->lvStates->item(row);
                item->setCheckState(excluded.contains(item->text().left(2)) ? Qt::Checked : Qt::Unchecked);
            }
            dialog->rgPayerFileIndicator->SetItemIndex(typeOfFile);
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

    // A text import run through the command: the file chosen, the count
    // confirmed, appended or rolled up. The slot's guard shows an error that
    // ends it, as it would from the menu.
    void ImportText(const QStringList& lines, int records, bool rollup = false)
    {
        const QString path = WriteFile((lines.join(S("\r\n")) + S("\r\n")).toLatin1(), S("returns.txt"));
        runner.Then(S("OpenDialog"), Choose(path));
        if (records > 0) {
            prompter.Answer(ui::Yes, QStringLiteral(" contains %1 record(s).").arg(records));
            runner.Then(S("fmTwoPass"), [rollup](QDialog* d) {
                if (rollup)
                    d->findChild<QRadioButton*>(S("rbRollup"))->setChecked(true);
                return int(QDialog::Accepted);
            });
        }
        ui::Guard([this] { window->muMainFileImportTextClick(); });
    }

    // The non-void returns of the window's table as a restore gives them
    // back: every stored column but the counter, the identifier and the audit
    // stamps, which a restored return gets anew.
    QStringList Restorable()
    {
        static const QStringList kStamped = {S("Counter"),    S("CreateDate"), S("CreateUser"), S("CreateDay"),
                                             S("UpdateDate"), S("UpdateUser"), S("UpdateDay"),  S("RGuid")};
        db::Table& returns = window->txForm();
        returns.Refresh();
        QStringList rows;
        for (returns.First(); !returns.Eof(); returns.Next()) {
            if (returns.FieldByName(S("Void")).AsBoolean())
                continue;
            QStringList row;
            for (int i = 0; i < returns.FieldCount(); ++i) {
                const db::Field& field = returns.Fields(i);
                if (!field.Calculated() && !field.IsLookup() && !kStamped.contains(field.FieldName()))
                    row << field.FieldName() + QLatin1Char('=') + field.AsString();
            }
            rows << row.join(QLatin1Char('|'));
        }
        return rows;
    }

    // The backup's columns: every stored one, upper-cased, in table order.
    QStringList StoredColumns()
    {
        db::Table& returns = window->txForm();
        QStringList stored;
        for (int i = 0; i < returns.FieldCount(); ++i) {
            const db::Field& field = returns.Fields(i);
            if (!field.Calculated() && !field.IsLookup() && field.DataType() != db::FieldType::AutoInc)
                stored << field.FieldName().toUpper();
        }
        return stored;
    }

private:
    const char* prefix_;
    std::vector<const char*> amounts_;
    std::function<TEntryWindow*()> make_;
};

}  // namespace formfiling_test
