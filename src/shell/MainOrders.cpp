// The Outsourcing Services orders and the technical-support mail: the
// transmittal is packed into a password-protected archive beside it and
// handed to the mail program, or the web order form opens the service's
// order page, as the settings choose.
#include "shell/Main.h"

#include "efile/EfileFolders.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "dialogs/TopMostDialogs.h"
#include "platform/sys/MailHandoff.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "foundation/MainSettings.h"
#include "shell/MenuItems.h"
#include "shell/ServiceOrders.h"
#include "shell/uWebMail.h"

#include <QDir>
#include <QFile>
#include <QMenu>

namespace {

using ServiceOrders::Mailbox;
using ServiceOrders::Service;

// Hands a message to the mail program. Its complaint is shown with the
// subject as caption, except the one that says the operator cancelled.
void SendMail(const QString& subject, Mailbox mailbox, const QString& attachment)
{
    // The recipient and body lines come from the mailbox. The attachment is added only when a path
    // is given, so the support mail goes without one.
    sys::MailMessage message;
    message.recipient = ServiceOrders::MailAddress(mailbox);
    message.subject = subject;
    message.bodyLines = ServiceOrders::MailBody(mailbox);
    if (!attachment.isEmpty())
        message.attachments << attachment;
    // An empty result means the hand-off worked; otherwise it holds the mail program's message
    // text.
    const std::optional<QString> error = sys::SendMail(message);
    if (error && !error->contains(StringTable::Load(64502)))
        Vexa::MessageBoxText(*error, subject, 1, 0, 2);
}

void ArchiveWithCursor(const QString& transmittal, const QString& archive)
{
    // The wait cursor lives only for the archive call and goes away when the call returns or
    // throws.
    ui::WaitCursor wait;
    ServiceOrders::MakeArchive(transmittal, archive);
}

}  // namespace

void TqlMain::CreateServicesMenu(QMenu* services)
{
    // Each of the four services takes its item name and caption from ServiceOrders::Info; the
    // switch only picks which click handler the item calls.
    for (Service service : {Service::IrsEfile, Service::SsaW2, Service::SsaW2c, Service::BulkTin}) {
        const ServiceOrders::ServiceInfo& info = ServiceOrders::Info(service);
        std::function<void()> handler;
        switch (service) {
        case Service::IrsEfile: handler = [this] { muMainModuleIRSEFileServiceClick(); }; break;
        case Service::SsaW2: handler = [this] { muMainModuleSSAW2EFileServiceClick(false); }; break;
        case Service::SsaW2c: handler = [this] { muMainModuleSSAW2EFileServiceClick(true); }; break;
        case Service::BulkTin: handler = [this] { muMainModuleIRSTINTestingServiceClick(); }; break;
        }
        MenuItems::Add(services, info.item, info.caption, handler);
    }
    // Print and Mail is added on its own because its handler takes several files and may build a
    // collection.
    MenuItems::Add(services, "muMainModulePrintandMailService", QStringLiteral("Print and Mail Service..."),
                   [this] { muMainModulePrintandMailServiceClick(); });
}

namespace {

// The order of one transmittal file to a service.
void OrderService(TqlMain* main, Service service)
{
    const ServiceOrders::ServiceInfo& info = ServiceOrders::Info(service);
    TTopMostOpenDialog OpenDialog1;
    // The folder kept in the settings is used only if it still exists; otherwise the dialog opens
    // in the service's default folder.
    const QString kept = EfileFolders::Read(*info.folderValue, *info.defaultFolder);
    OpenDialog1.InitialDir = QDir(kept).exists() ? kept : *info.defaultFolder;
    OpenDialog1.Filter = TopMostDialogs::QtFilter(info.filter);
    OpenDialog1.Title = StringTable::Fmt(64499, {info.titleName});
    // Cancelling the dialog makes no archive and sends nothing.
    if (!OpenDialog1.Execute(main))
        return;
    const QString transmittal = OpenDialog1.FileName;
    // The archive is named from the transmittal and the service's extension.
    const QString archive = ServiceOrders::ArchiveName(transmittal, info.extension);
    ArchiveWithCursor(transmittal, archive);

    // Mail delivery wins when both flags are set. With neither flag set, the archive is still made
    // but nothing is sent.
    if (Main::MAPIMail) {
        SendMail(TqlMain::ServiceSubject(info.code, QString::fromLatin1(Main::kYearTag)), info.mailbox, archive);
    } else if (Main::WEBMail) {
        TfmWebMail form(main);
        // The bulk TIN order has its own page. The other three services share the e-file page,
        // with exactly one service flag set true.
        if (service == Service::BulkTin) {
            form.ShowBulkTINPage(true);
            form.SetBulkTINTransmittal(archive);
        } else {
            form.ShowEfilePage(true);
            form.SetIRSService(service == Service::IrsEfile);
            form.SetSSAW2Service(service == Service::SsaW2);
            form.SetSSAW2CService(service == Service::SsaW2c);
            form.SetEfileTransmittal(archive);
        }
        ui::RunModal(&form);
    }
}

}  // namespace

void TqlMain::muMainModuleIRSEFileServiceClick() { OrderService(this, Service::IrsEfile); }

void TqlMain::muMainModuleSSAW2EFileServiceClick(bool w2c) { OrderService(this, w2c ? Service::SsaW2c : Service::SsaW2); }

void TqlMain::muMainModuleIRSTINTestingServiceClick() { OrderService(this, Service::BulkTin); }

void TqlMain::muMainModulePrintandMailServiceClick()
{
    // The hint stays up only while the file dialog is open and is cleared whether or not files
    // were chosen.
    ShowMsgWindow(
        QStringLiteral("To select multiple transmittals, depress the Shift (Ctrl) key while making your selection."));
    TTopMostOpenDialog OpenDialog1;
    OpenDialog1.InitialDir = Main::PMailFolder;
    OpenDialog1.Filter = TopMostDialogs::QtFilter(ServiceOrders::PrintMailFilter());
    OpenDialog1.Title = StringTable::Fmt(64499, {ServiceOrders::kPrintMailTitleName});
    OpenDialog1.MultiSelect = true;
    const bool chosen = OpenDialog1.Execute(this);
    ShowMsgWindow(QString());
    if (!chosen)
        return;

    QString transmittal = OpenDialog1.FileName;
    QString collection;
    // Only a multiple selection builds a collection. A single file is archived as chosen, and
    // collection stays empty.
    if (OpenDialog1.Files.size() > 1) {
        if (!ServiceOrders::SameFormType(OpenDialog1.Files))
            Vexa::RaiseError(QStringLiteral("Do not combine multiple file types in the same transmittal"));
        const ServiceOrders::Collection joined = ServiceOrders::BuildCollection(OpenDialog1.Files);
        // The return count is the collection's line count less one, so 51 lines report 50 returns.
        const QString question = QStringLiteral("Total Clients = ") + QString::number(OpenDialog1.Files.size()) +
                                 QStringLiteral("\r\nTotal Returns = ") + QString::number(joined.lines - 1) +
                                 QStringLiteral("\r\n\r\nOkay to proceed?");
        if (Vexa::MessageBoxText(question, QStringLiteral("Print and Mail Collection Selected"), 4, 0, 2) != ui::Yes)
            return;
        QFile file(joined.fileName);
        // A failed open, a short write or a failed flush each raise the error, with the file's
        // error text.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(joined.text) != joined.text.size() ||
            !file.flush())
            Vexa::RaiseError(QStringLiteral("Unable to write ") + joined.fileName + QStringLiteral("\r\n\r\n") +
                             file.errorString());
        file.close();
        // The joined file becomes what is archived and is remembered so it can be deleted.
        transmittal = collection = joined.fileName;
    }

    const QString archive = ServiceOrders::ArchiveName(transmittal, ServiceOrders::kPrintMailExtension);
    // The collection only exists to be archived: it goes whether or not
    // the archive could be made.
    const auto dropCollection = [&collection] {
        if (!collection.isEmpty())
            QFile::remove(collection);
    };
    // Removing the collection before rethrowing keeps a failed archive from leaving it behind; on
    // success it is removed just after.
    try {
        ArchiveWithCursor(transmittal, archive);
    } catch (...) {
        dropCollection();
        throw;
    }
    dropCollection();

    if (Main::MAPIMail) {
        SendMail(TqlMain::ServiceSubject(ServiceOrders::kPrintMailCode, QString::fromLatin1(Main::kYearTag)),
                 Mailbox::PrintMail, archive);
    } else if (Main::WEBMail) {
        TfmWebMail form(this);
        form.ShowPrintMailPage(true);
        form.SetPrintMailTransmittal(archive);
        ui::RunModal(&form);
    }
}

void TqlMain::muMainHelpEMailTechnicalSupportClick()
{
    // As with the orders, mail is preferred and the web form is the fallback. With neither flag
    // set, nothing happens.
    if (Main::MAPIMail) {
        SendMail(ServiceOrders::SupportSubject(), Mailbox::Support, QString());
    } else if (Main::WEBMail) {
        TfmWebMail form(this);
        form.ShowSupportPage(true);
        ui::RunModal(&form);
    }
}
