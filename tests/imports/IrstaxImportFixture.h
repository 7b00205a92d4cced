#pragma once
// Filing files made record by record for the IRSTAX import, and an entry
// window of a core form on a client whose payer TIN the files name.
#include "common/TableRows.h"
#include "coreforms/CoreFormsFixture.h"
#include "efile/EfileFolders.h"
#include "efile/SelDrive.h"
#include "framework/clients/ClientFeedback.h"
#include "framework/importexport/uIRSTAX.h"
#include "platform/ui/ModalRunner.h"
#include "shell/Main.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QPushButton>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace irstaximport_test {

inline const char* const kPayerTIN = "361234567";

// One record: the given columns (counted from 1) over blanks, then CR LF.
inline QByteArray Record(const std::vector<std::pair<int, const char*>>& columns, bool lineEnd = true)
{
    QByteArray record(748, ' ');
    for (const auto& [first, text] : columns)
        record.replace(first - 1, qsizetype(std::strlen(text)), text);
    if (lineEnd)
        record += "\r\n";
    return record;
}

inline QByteArray PayerRecord(const char* typeOfReturn, const char* year = "2014", const char* tin = kPayerTIN)
{
    return Record({{1, "A"}, {2, year}, {12, tin}, {26, typeOfReturn}, {53, "ACME WIDGETS INC"}});
}

// A payee record of 2014 with a name, street and TIN, plus the columns given.
inline QByteArray PayeeRecord(std::vector<std::pair<int, const char*>> columns, const char* year = "2014")
{
    std::vector<std::pair<int, const char*>> all = {{1, "B"},   {2, year},           {7, "SMIT"},
                                                     {11, "2"}, {12, "123456789"},    {248, "JOHN SMITH"},
                                                     {368, "1 MAIN ST"}, {448, "CHICAGO"}, {488, "IL"},
                                                     {490, "60601"}};
    all.insert(all.end(), columns.begin(), columns.end());
    return Record(all);
}

// A feedback that records the steps and can stop the run or fail it at a step.
struct RecordingFeedback : TClientFeedback {
    int steps = 0;
    int started = 0;
    int finished = 0;
    int cancelAt = 0;
    int throwAt = 0;
    void StartLog(const QString&) override {}
    void AddLogLine(const QString&) override {}
    void StartProgress(const QString&, int total) override
    {
        ++started;
        this->total = total;
    }
    bool Step(int done, const QString&) override
    {
        steps = done;
        if (throwAt && done == throwAt)
            throw std::runtime_error("injected failure");
        return !(cancelAt && done == cancelAt);
    }
    void Counters(int, int) override {}
    void Finish() override { ++finished; }
    int total = 0;
};

class IrstaxImportTest : public coreforms_test::CoreFormsTest {
protected:
    void SetUp() override
    {
        CoreFormsTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(dm->Client.Locate(QStringLiteral("Id"), kClient));
        dm->Client.Edit();
        dm->Client.FieldByName(QStringLiteral("TIN")).SetAsString(QString::fromLatin1(kPayerTIN));
        dm->Client.FieldByName(QStringLiteral("TaxYear")).SetAsString(QStringLiteral("2014"));
        dm->Client.FieldByName(QStringLiteral("CFSP")).SetAsBoolean(true);
        dm->Client.Post();
        main = std::make_unique<TqlMain>();
    }

    void TearDown() override
    {
        window.reset();
        main.reset();
        EXPECT_TRUE(runner.unexpected.empty());
        CoreFormsTest::TearDown();
    }

    const coreforms_test::Form& FormNamed(const char* form)
    {
        for (const coreforms_test::Form& f : coreforms_test::Forms())
            if (QLatin1String(f.name) == QLatin1String(form))
                return f;
        throw std::runtime_error("no such form");
    }

    TEntryWindow& Open(const char* form)
    {
        window.reset(FormNamed(form).create());
        return *window;
    }

    QString WriteFile(const QByteArray& bytes, const QString& name = QStringLiteral("IRSTAX"))
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
        return path;
    }

    // The next options dialog: its counts noted, the amounts box as given, then Begin.
    void AnswerOptions(bool includePayments = true)
    {
        runner.Then(QStringLiteral("fmIRSTAX"), [this, includePayments](QDialog* d) {
            auto* dialog = static_cast<TfmIRSTAX*>(d);
            shownCounts = {dialog->ARecordCount, dialog->BRecordCount};
            shownFile = dialog->FileSpec;
            dialog->chIncludePaymentInfo->setChecked(includePayments);
            return int(QDialog::Accepted);
        });
    }

    // The returns of the window's table, each as the texts of those columns, in Counter order.
    std::vector<QStringList> Rows(const char* prefix, const QStringList& columns)
    {
        db::Table returns(dm->ABSCYearDataBase, QLatin1String(prefix) + kClient);
        returns.SetIndexName(QStringLiteral("IX_DEFAULT"));
        returns.Open();
        std::vector<QStringList> rows;
        for (returns.First(); !returns.Eof(); returns.Next()) {
            QStringList row;
            for (const QString& column : columns) {
                // An unassigned box reads as the zero or the cleared mark a new return holds.
                const db::Field& field = returns.FieldByName(column);
                if (field.DataType() == db::FieldType::Currency)
                    row << QString::number(field.AsCurrency().Raw());
                else if (field.DataType() == db::FieldType::Boolean)
                    row << (field.AsBoolean() ? QStringLiteral("True") : QStringLiteral("False"));
                else
                    row << field.AsString();
            }
            rows.push_back(row);
        }
        return rows;
    }

    // What Electronic Reporting asks of the client and the transmitter, as a
    // real payer fills them (the payer record carries the telephone), and the
    // IRS folder set to this test's own.
    void ReadyToFile()
    {
        ASSERT_TRUE(dm->Client.Locate(QStringLiteral("Id"), kClient));
        dm->Client.Edit();
        for (const auto& [name, value] :
             {std::pair{"Street1", "9 ELM ST"}, std::pair{"City", "SPRINGFIELD"}, std::pair{"State", "IL"},
              std::pair{"Zip", "62701"}, std::pair{"TINType", "EIN"}, std::pair{"NameControl", "ACME"},
              std::pair{"TelephoneForQuestions", "(217) 555-0100"}})
            dm->Client.FieldByName(QLatin1String(name)).SetAsString(QLatin1String(value));
        dm->Client.Post();
        testsupport::WriteOnlyRow(
            dm->Transmitter,
            {{"TIN", QStringLiteral("361111111")}, {"TCC", QStringLiteral("12ABC")},
             {"Name1", QStringLiteral("ACME FILING")}, {"CompanyName1", QStringLiteral("ACME FILING")},
             {"CompanyAddress", QStringLiteral("5 OAK ST")}, {"CompanyCity", QStringLiteral("CHICAGO")},
             {"CompanyState", QStringLiteral("IL")}, {"CompanyZip", QStringLiteral("60601")},
             {"ContactName", QStringLiteral("JANE DOE")}, {"ContactTelephone", QStringLiteral("3125550100")},
             {"ContactEmail", QStringLiteral("JANE@ACME.COM")}});
        EfileFolders::Write(EfileFolders::kIrsTax, folder.path());
        Main::EfileSingleState.clear();
        Main::TextDirectory.clear();
    }

    // The Electronic Reporting options: the type of file given (0 originals),
    // the states given checked (left out).
    void AnswerEfileOptions(const QStringList& excluded, int typeOfFile = 0)
    {
        runner.Then(QStringLiteral("fmSelectDrive"), [excluded, typeOfFile](QDialog* d) {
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

    // File > Import > ASCII Text File... of that file: chosen; with records,
    // their count confirmed and the returns appended (or rolled up); without, refused.
    void ImportTextFile(const QString& path, int records, bool rollup = false)
    {
        runner.Then(QStringLiteral("OpenDialog"), [path](QDialog* d) {
            static_cast<QFileDialog*>(d)->selectFile(path);
            return int(QDialog::Accepted);
        });
        if (records > 0) {
            prompter.Answer(ui::Yes, QStringLiteral(" contains %1 record(s).").arg(records));
            runner.Then(QStringLiteral("fmTwoPass"), [rollup](QDialog* d) {
                if (rollup)
                    d->findChild<QRadioButton*>(QStringLiteral("rbRollup"))->setChecked(true);
                return int(QDialog::Accepted);
            });
        }
        window->muMainFileImportTextClick();
    }

    QTemporaryDir folder;
    ui::ScriptedModalRunner runner;
    std::unique_ptr<TqlMain> main;
    std::unique_ptr<TEntryWindow> window;
    std::pair<int, int> shownCounts;
    QString shownFile;
};

}  // namespace irstaximport_test
