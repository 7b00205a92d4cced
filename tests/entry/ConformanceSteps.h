#pragma once
// The steps of the shared commands that every conformance run takes alike,
// on the bare form and on the registered ones: the answers to their dialogs
// and what their files hold.
#include "efile/SelDrive.h"
#include "foundation/QLDMod.h"
#include "framework/clients/ClientFeedback.h"
#include "framework/dialogs/RollAvi.h"
#include "framework/entry/EntryWindow.h"
#include "framework/importexport/RollFwd.h"
#include "framework/importexport/TextImport.h"
#include "framework/importexport/uTwoPass.h"
#include "platform/pdf/PdfPrinter.h"
#include "platform/spool/Printers.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SearchDialog.h"
#include "printing/GDIprt.h"
#include "common/TableRows.h"

#include <QFile>
#include <QFileDialog>
#include <gtest/gtest.h>
#include <QTest>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <optional>

namespace conformance_steps {

class NoFeedback : public TClientFeedback {
public:
    void StartLog(const QString&) override {}
    void AddLogLine(const QString&) override {}
    void StartProgress(const QString&, int) override {}
    bool Step(int, const QString&) override { return true; }
    void Counters(int, int) override {}
    void Finish() override {}
};

// The Locate dialog searched by the first choice the predicate takes, OK pressed.
inline void AnswerLocate(ui::ScriptedModalRunner& runner,
                         std::function<bool(const ui::SearchDialog::SearchChoice&)> searchBy, const QString& text,
                         bool* found = nullptr)
{
    runner.Then(QStringLiteral("LocateDialog"), [searchBy, text, found](QDialog* d) {
        auto* dialog = static_cast<ui::SearchDialog*>(d);
        const auto& choices = dialog->SearchChoices();
        for (int i = 0; i < int(choices.size()); ++i)
            if (searchBy(choices[size_t(i)])) {
                dialog->SetSearchBy(i);
                if (found)
                    *found = true;
                break;
            }
        dialog->Search(text);
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
        return dialog->result();
    });
}

// The transmitter of the IRS file, the options dialog with its first payer
// file indicator, and the message at the end.
inline void AnswerIrsFiling(TQLDM& dm, ui::ScriptedModalRunner& runner, ui::ScriptedPrompter& prompter)
{
    testsupport::WriteOnlyRow(dm.Transmitter, {{"TIN", QStringLiteral("361111111")}, {"TCC", QStringLiteral("12ABC")},
                                               {"Name1", QStringLiteral("ACME FILING")},
                                               {"CompanyName1", QStringLiteral("ACME FILING")},
                                               {"CompanyAddress", QStringLiteral("5 OAK ST")},
                                               {"CompanyCity", QStringLiteral("CHICAGO")},
                                               {"CompanyState", QStringLiteral("IL")},
                                               {"CompanyZip", QStringLiteral("60601")},
                                               {"ContactName", QStringLiteral("JANE DOE")},
                                               {"ContactTelephone", QStringLiteral("3125550100")}});
    runner.Then(QStringLiteral("fmSelectDrive"), [](QDialog* d) {
        auto* dialog = static_cast<TfmSelectDrive*>(d);
        dialog->rgPayerFileIndicator->SetItemIndex(0);
        dialog->UpdateOkButton();
        dialog->bOkay->click();
        return d->result();
    });
    prompter.Answer(ui::Ok, QStringLiteral("You can continue appending information returns to this file."));
}

// The payee (B) records of an IRS file.
inline int IrsPayees(const QByteArray& file)
{
    int payees = 0;
    for (qsizetype at = 0; at + 750 <= file.size(); at += 750)
        payees += file.at(at) == 'B';
    return payees;
}

// The text import of lines written to a file at path: chosen, its count
// confirmed, appended.
inline void ImportTextLines(TEntryWindow& window, ui::ScriptedModalRunner& runner, ui::ScriptedPrompter& prompter,
                            const QString& path, const QStringList& lines)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    file.close();
    const int records = int(lines.size());
    runner.Then(QStringLiteral("OpenDialog"), [path](QDialog* d) {
        static_cast<QFileDialog*>(d)->selectFile(path);
        return int(QDialog::Accepted);
    });
    prompter.Answer(ui::Yes, QStringLiteral(" contains %1 record(s).").arg(records));
    if (window.Desc().textImport->rollupOffered)
        runner.Then(QStringLiteral("fmTwoPass"), [](QDialog* d) {
            static_cast<TfmTwoPass*>(d)->rbAppend->setChecked(true);
            return int(QDialog::Accepted);
        });
    window.muMainFileImportTextClick();
    delete fmTwoPass;
}

// Roll forward with the amounts kept: one return brought.
inline void AnswerRollForward(ui::ScriptedModalRunner& runner, ui::ScriptedPrompter& prompter)
{
    runner.Then(QStringLiteral("qlRollForwardDlg"), [](QDialog* d) {
        static_cast<TqlRollForwardDlg*>(d)->chZeroNumerics->setChecked(false);
        return int(QDialog::Accepted);
    });
    prompter.Answer(ui::Ok, TRollForwardAvi::FinishText(TRollForwardAvi::moImport, 1, 0));
}

// Restore of a backup of three returns over the existing ones.
inline void AnswerRestore(ui::ScriptedModalRunner& runner, ui::ScriptedPrompter& prompter, const QString& path)
{
    prompter.Answer(ui::Yes, QStringLiteral("contains 3 return(s).")).Answer(ui::Yes, QStringLiteral("erase the existing returns"));
    runner.Then(QStringLiteral("RestoreDialog"), [path](QDialog* d) {
        static_cast<QFileDialog*>(d)->selectFile(path);
        return int(QDialog::Accepted);
    });
}

// The PDF printer as the only one, writing to output; the driver dialog of
// the form type with the federal Copy A ticked: the data alone, onto
// preprinted stock. The dialog becomes GDIDlg.
inline void UsePdfForCopyA(spool::FixedPrinters& printers, const QString& output, const QString& formType,
                           const QString& client)
{
    printers.printers = {{QString::fromLatin1(pdf::kPrinterName)}};
    printers.defaultName = QString::fromLatin1(pdf::kPrinterName);
    spool::InstallPrinters(&printers);
    spool::ResetSelection();
    spool::SelectPrinter(0);
    pdf::InstallFileChooser([output](const QString&) -> std::optional<QString> { return output; });
    auto* dialog = new TGDIDlg;
    GDIDlg = dialog;
    dialog->SetFormType(formType);
    dialog->SetCanMarkPrinted(true);
    dialog->lbPrinter->setText(QString::fromLatin1(pdf::kPrinterName));
    dialog->lbClientID->setText(client);
    dialog->chA->setChecked(true);
    emit dialog->chA->clicked(true);
    dialog->chIRSCopy->setChecked(true);
}

}  // namespace conformance_steps
