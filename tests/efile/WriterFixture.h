#pragma once
// A folder of its own, a data module with the clients ACME and BETA, and the
// writer's fields as the Electronic Reporting command fills them: the
// transmitter, the two payers and three payees whose expected records the
// golden files under tests/golden/efile/ hold.
#include "common/TestSupport.h"
#include "datamodule/DataModuleFixture.h"
#include "efile/Appfrm.h"
#include "efile/MagMedia.h"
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

namespace writer_test {

struct Payer {
    const char* id;
    const char* tin;
    const char* nameControl;
    const char* name;
    const char* address;
    const char* city;
    const char* state;
    const char* zip;
    const char* phone;
};

inline const Payer kAcme{"ACME", "361234567", "ACME", "Acme Widgets Inc", "1 Industrial Way", "Chicago", "IL",
                         "60601", "(312) 555-0100 x12"};
inline const Payer kBeta{"BETA", "362222222", "BETA", "Beta Services LLC", "20 River Rd", "Rockford", "IL",
                         "611010000", "815-555-0111"};

struct Payee {
    const char* nameControl;
    const char* tinType;
    const char* tin;
    const char* account;
    std::vector<std::pair<int, Currency>> amounts;
    const char* name;
    const char* address;
    const char* city;
    const char* state;
    const char* zip;
};

inline const Payee kDoe{"Doe", "SSN", "987654321", "A-1001", {{7, Currency::FromCents(375000)}}, "John Doe",
                        "5 Oak Ave", "Springfield", "IL", "62701"};
inline const Payee kSmith{"Smith", "EIN", "451112222", "",
                          {{1, Currency::FromCents(120050)}, {7, Currency::FromCents(65000)}},
                          "Smith & Sons", "8 Pine St", "Joliet", "IL", "60431"};
// 12.349: the fraction of a cent is dropped in the file.
inline const Payee kOBrien{"O'Brien", "SSN", "123121234", "", {{3, Currency::FromRaw(123490)}}, "Mary O'Brien",
                           "77 Lake Shore Dr Apt 5", "Evanston", "IL", "60201"};

inline void FillTransmitter(TMagBase& w)
{
    w.PaymentYear = QStringLiteral("2014");
    w.TransmitterTIN = QStringLiteral("123456789");
    w.TCC = QStringLiteral("12abc");
    w.TransmitterName = QStringLiteral("Quill Filing Services");
    w.CompanyName = QStringLiteral("Quill Filing Services");
    w.CompanyAddress = QStringLiteral("10 Elm Street");
    w.CompanyCity = QStringLiteral("Peoria");
    w.CompanyState = QStringLiteral("IL");
    w.CompanyZip = QStringLiteral("61602");
    w.ContactName = QStringLiteral("Pat Lee");
    w.ContactPhone = QStringLiteral("3095550123");
    w.ContactEmail = QStringLiteral("pat.lee@quill.example");
}

inline void FillPayer(TMagBase& w, const Payer& p)
{
    w.PayerYear = QStringLiteral("2014");
    w.PayerTIN = QLatin1String(p.tin);
    w.PayerNameControl = QLatin1String(p.nameControl);
    w.PayerName = QLatin1String(p.name);
    w.PayerAddress = QLatin1String(p.address);
    w.PayerCity = QLatin1String(p.city);
    w.PayerState = QLatin1String(p.state);
    w.PayerZip = QLatin1String(p.zip);
    w.PayerPhone = QLatin1String(p.phone);
}

inline void FillPayee(TMagBase& w, const Payee& p, int cfsf = 0, Currency stateTax = {}, Currency localTax = {})
{
    w.PayeeYear = QStringLiteral("2014");
    w.NameControl = QLatin1String(p.nameControl);
    w.TINType = QLatin1String(p.tinType);
    w.PayeeTIN = QLatin1String(p.tin);
    w.AccountNumber = QLatin1String(p.account);
    w.Amounts.fill(Currency());
    for (const auto& [index, amount] : p.amounts)
        w.Amounts[index] = amount;
    w.PayeeName = QString::fromUtf8(p.name);
    w.PayeeAddress = QLatin1String(p.address);
    w.PayeeCity = QLatin1String(p.city);
    w.PayeeState = QLatin1String(p.state);
    w.PayeeZip = QLatin1String(p.zip);
    w.CFSFStateCode = cfsf;
    w.StateTaxWithheld = stateTax;
    w.LocalTaxWithheld = localTax;
}

// Where a test lets a run fail: after which step the caller's run ends.
enum class Step { Open, Payer, FirstPayee, SecondPayee, CRecord, KRecords, Finished };

class WriterTest : public dm_test::DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        dm = std::make_unique<TQLDM>();
        for (const Payer* p : {&kAcme, &kBeta})
            dm_test::AppendRow(dm->Client, {{"Id", QLatin1String(p->id)}, {"Name1", QLatin1String(p->name)},
                                            {"TIN", QLatin1String(p->tin)}});
        folder = dir.filePath(QStringLiteral("efile"));
        QDir().mkpath(folder);
        Main::EfileFormTitle = QStringLiteral("1099-MISC");
        Main::EfileSingleState.clear();
    }

    void TearDown() override
    {
        Main::ClientOnLine.clear();
        Main::EfileFormTitle.clear();
        Main::EfileSingleState.clear();
        dm.reset();
        DataModuleTest::TearDown();
    }

    // Puts the client on line, as client management does before a run.
    void OnLine(const Payer& p)
    {
        Main::ClientOnLine = QLatin1String(p.id);
        ASSERT_TRUE(dm->Client.Locate(QStringLiteral("Id"), QString::fromLatin1(p.id)));
    }

    // One run of the Electronic Reporting command for a payer and its
    // payees: named, opened (the list answered by `list` when the file
    // exists), written and closed, as the command's protected block does.
    // Ends early after `stopAfter` with the silent abort, as a failing caller would.
    void Run(TMagBase& w, const Payer& payer, const std::vector<Payee>& payees,
             const std::function<int(QDialog*)>& list = {}, Step stopAfter = Step::Finished)
    {
        OnLine(payer);
        ui::ScriptedModalRunner runner;
        if (list)
            runner.Then(QStringLiteral("frmAppend"), list);
        struct Close {
            TMagBase& w;
            ~Close() { w.CloseFile(); }
        } close{w};
        w.SetFileName(folder);
        w.Open();
        const auto stop = [&](Step step) {
            if (step == stopAfter)
                rtl::Abort();
        };
        stop(Step::Open);
        FillTransmitter(w);
        FillPayer(w, payer);
        w.BeginPayer();
        stop(Step::Payer);
        int n = 0;
        for (const Payee& p : payees) {
            FillPayee(w, p);
            w.WritePayee();
            stop(++n == 1 ? Step::FirstPayee : Step::SecondPayee);
        }
        w.WriteCRecord();
        stop(Step::CRecord);
        w.WriteKRecords();
        stop(Step::KRecords);
        w.FinishFile();
    }

    static int Append(QDialog* d)
    {
        static_cast<TfrmAppend*>(d)->bAppend->click();
        return d->result();
    }
    static int Cancel(QDialog* d)
    {
        static_cast<TfrmAppend*>(d)->bCancel->click();
        return d->result();
    }

    QString IrsTax() const { return folder + QStringLiteral("/IRSTAX"); }

    // The file after a first run for ACME and an appended one for BETA.
    void WriteTwoPayers()
    {
        TMag1099MISC first;
        Run(first, kAcme, {kDoe});
        TMag1099MISC second;
        Run(second, kBeta, {kSmith, kOBrien}, Append);
    }

    std::unique_ptr<TQLDM> dm;
    QString folder;
};

// The records of a file, each without its line end.
inline QList<QByteArray> Records(const QByteArray& bytes, int length = 750)
{
    QList<QByteArray> records;
    for (qsizetype at = 0; at + length <= bytes.size(); at += length)
        records.append(bytes.mid(at, length - 2));
    return records;
}

inline QString Columns(const QByteArray& record, int from, int to)
{
    return QString::fromLatin1(record.mid(from - 1, to - from + 1));
}

}  // namespace writer_test
