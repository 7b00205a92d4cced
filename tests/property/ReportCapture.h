#pragma once
// The property forms' report tests: the client's tax year set, and every
// report that the commands preview recorded as a listing with its title.
#include "reports/RRegister.h"
#include "framework/reports/uCtrlRpt.h"
#include "platform/report/Sinks.h"
#include "platform/ui/ModalRunner.h"

#include <QDialog>

namespace reportcapture_test {

template <class Base>
class ReportCapture : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        db::Table& client = this->dm->Client;
        client.Edit();
        client.FieldByName(QStringLiteral("TaxYear")).SetAsString(QStringLiteral("2014"));
        client.Post();
        RRegister::PreviewReport = [this](report::Report& r) {
            report::Generator generator(r);
            report::RecordingSink recording;
            generator.Run(recording);
            previews << recording.Listing();
            titles << r.title;
        };
    }

    void TearDown() override
    {
        RRegister::PreviewReport = nullptr;
        Base::TearDown();
    }

    // Answers the printer set-up and the preview-or-print question with a preview.
    static void AnswerPreview(ui::ScriptedModalRunner& runner)
    {
        runner.Then(QStringLiteral("TTopMostPrinterSetupDialog"), [](QDialog*) { return int(QDialog::Accepted); });
        runner.Then(QStringLiteral("fmControlReportDlg"), [](QDialog* dialog) {
            static_cast<TfmControlReportDlg*>(dialog)->SetItemIndex(0);
            return int(QDialog::Accepted);
        });
    }

    QStringList previews;
    QStringList titles;
};

}  // namespace reportcapture_test
