// The web order form: its pages, the checks of a submit, the order page's
// address it asks the main window to open, and the values it remembers; and
// the arguments the mail hand-off gives the desktop's mail tool.
#include "common/RecordingDesktop.h"
#include "online/OrdersFixture.h"

#include "common/TestSupport.h"
#include "controls/PathLabel.h"
#include "platform/sys/MailHandoff.h"
#include "foundation/MainServices.h"
#include "shell/TipsUnit.h"
#include "shell/ServiceOrders.h"
#include "shell/uWebMail.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace webmail_test {

using orders_test::MainWindowTest;

// The desktop's tool is started without a shell: a stand-in on the PATH
// records the arguments it receives, one per line.
TEST(MailHandoff, TheDesktopToolGetsTheArgumentsAsTheyStandAndItsFailureIsReported)
{
    // The temporary directory holds both the xdg-email script and its record file, and it is
    // removed when bin goes out of scope, after PATH has been restored below.
    QTemporaryDir bin;
    const QString record = bin.filePath(QStringLiteral("args.txt"));
    const QString tool = bin.filePath(QStringLiteral("xdg-email"));
    QFile script(tool);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script writes each argument it receives on its own line into the record file, then exits
    // with the status in XDG_FAKE_EXIT, so each SendMail call can be made to succeed or fail. The
    // record path is single-quoted so a space in it stays one word.
    script.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1'\nexit $XDG_FAKE_EXIT\n")
                     .arg(record)
                     .toUtf8());
    script.close();
    // Without the owner execute bit the script could not be started through the PATH lookup.
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // Putting bin first makes this script win the PATH lookup over any installed xdg-email; the
    // old value is kept in path and restored at the end.
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);

    sys::MailMessage message;
    message.recipient = QStringLiteral("support@quillant.example");
    message.subject = QStringLiteral("2014 PMAIL Service; $(touch x) `id`");
    message.bodyLines = {QStringLiteral("ORDER NUMBER (Required): ")};
    // The attachment name has a space and an apostrophe, and it must still arrive as one argument,
    // unchanged.
    message.attachments = {bin.filePath(QStringLiteral("it's mine.PM"))};
    qputenv("XDG_FAKE_EXIT", "0");
    // With exit status 0, SendMail returns std::nullopt, meaning no error.
    EXPECT_EQ(sys::SendMail(message), std::nullopt);
    // The record shows the argument order: --subject and its text, --body and the body, --attach
    // and the path, and the recipient last. The subject's $( ) and backquotes arrive as literal
    // text, and the body keeps its trailing space.
    EXPECT_EQ(QString::fromUtf8(testsupport::ReadFile(record)),
              QStringLiteral("--subject\n2014 PMAIL Service; $(touch x) `id`\n--body\nORDER NUMBER (Required): \n"
                             "--attach\n") +
                  bin.filePath(QStringLiteral("it's mine.PM")) + QStringLiteral("\nsupport@quillant.example\n"));

    // Without an attachment the subject, the body and the address alone.
    EXPECT_EQ(sys::MailArguments({message.recipient, QStringLiteral("S"), {QStringLiteral("a"), QStringLiteral("b")}, {}}),
              (QStringList{"--subject", "S", "--body", "a\nb", "support@quillant.example"}));

    // A non-zero exit, here 3, becomes an error text that SendMail returns instead of nullopt.
    qputenv("XDG_FAKE_EXIT", "3");
    const std::optional<QString> error = sys::SendMail(message);
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->contains(QStringLiteral("no mail program of the desktop was found"))) << error->toStdString();

    // An address the tool would take for an option never reaches it.
    message.recipient = QStringLiteral("--utf8");
    // XDG_FAKE_EXIT is still 3 here, so had the script run, the result would be the
    // missing-program message. Getting exactly this text shows that the address check ended the
    // call first.
    EXPECT_EQ(sys::SendMail(message), QStringLiteral("\"--utf8\" is not a mail address"));
    // Restoring PATH and clearing XDG_FAKE_EXIT keeps later tests in the same process from
    // reaching this script.
    qputenv("PATH", path);
    qunsetenv("XDG_FAKE_EXIT");
}

// The expected strings show the encoding rule: letters, digits, '-' and '.' stay as they are,
// while space, apostrophe, @, parentheses, slash, &, +, = and # become %XX. A value therefore can
// never split the query or end it. The case of the letters is kept.
TEST(OrderPages, AddressOfEachPageWithEveryValueEncoded)
{
    using ServiceOrders::OrderPage;
    // page chooses the script and its field names, alternate chooses the host, and values fill the
    // fields in order with the subject last. Support takes Name, Email, Telephone and Subject, and
    // PrintMail adds Fax before Transmittal.
    struct Case {
        OrderPage page;
        bool alternate;
        QStringList values;
        QString url;
    };
    const Case cases[] = {
        {OrderPage::Support, false, {"JOHN O'BRIEN", "John.Smith@Example.com", "(217) 555-0100", "RE2014 Technical Support"},
         "https://orders.quillant.example/technicalsupport.php?Name=JOHN%20O%27BRIEN&Email=John.Smith%40Example.com"
         "&Telephone=%28217%29%20555-0100&Subject=RE2014%20Technical%20Support"},
        {OrderPage::Efile, true, {"AB12", "a@b.example", "/home/op/IRS & SSA/IRSTAX.IRS", "2014 IRS EFILE Service"},
         "https://secure.quillant.example/efileservice.php?OrderNo=AB12&Email=a%40b.example"
         "&Transmittal=%2Fhome%2Fop%2FIRS%20%26%20SSA%2FIRSTAX.IRS&Subject=2014%20IRS%20EFILE%20Service"},
        {OrderPage::BulkTin, false, {"T+1=2", "x@y.example", "/d/BULKTIN.ZIP", "2014 TIN MATCHING Service"},
         "https://orders.quillant.example/bulktinservice.php?OrderNo=T%2B1%3D2&Email=x%40y.example"
         "&Transmittal=%2Fd%2FBULKTIN.ZIP&Subject=2014%20TIN%20MATCHING%20Service"},
        {OrderPage::PrintMail, false, {"PM9", "p@q.example", "555-0199#2", "/d/00A_ACME.PM", "2014 PMAIL Service"},
         "https://orders.quillant.example/printmailservice.php?OrderNo=PM9&Email=p%40q.example&Fax=555-0199%232"
         "&Transmittal=%2Fd%2F00A_ACME.PM&Subject=2014%20PMAIL%20Service"},
    };
    // FullyEncoded gives the exact text that would be handed to the desktop, with nothing left for
    // QUrl to decode.
    for (const Case& c : cases)
        EXPECT_EQ(ServiceOrders::OrderPageUrl(c.page, c.alternate, c.values).toString(QUrl::FullyEncoded), c.url);
}

// main comes from MainWindowTest. The fixture routes every address that is opened to a
// RecordingDesktop, so tests can read the addresses back.
class WebMailTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The desktop is installed before the form is made, so anything that the form or the main
        // window opens is recorded.
        MainServices::InstallDesktop(&desktop);
        form = std::make_unique<TfmWebMail>();
    }
    void TearDown() override
    {
        // Teardown runs in the reverse order of SetUp: first the form, then the desktop, then the
        // main window.
        form.reset();
        MainServices::InstallDesktop(nullptr);
        MainWindowTest::TearDown();
    }

    template <class T>
    T* Child(const char* name) const
    {
        // Widgets are looked up by object name. A name that is not found records a failure
        // carrying that name, and null is returned.
        T* child = form->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(child) << name;
        return child;
    }
    QLineEdit* Edit(const char* name) const { return Child<QLineEdit>(name); }
    void Type(const char* name, const QString& text)
    {
        // The field is cleared first so that any remembered value is replaced. keyClicks types one
        // key at a time, so per-keystroke handling such as upper-casing runs as it would for a
        // user.
        Edit(name)->clear();
        QTest::keyClicks(Edit(name), text);
    }
    // click() runs the submit handler synchronously, so its effects can be checked on the next
    // line.
    void Submit() { Child<QPushButton>("bSubmit")->click(); }
    // The address opened on the main window's next tick (which shows no
    // notice, tip or update check).
    QStringList Opened()
    {
        // std::exchange saves the global updates flag, so it can be put back after the tick and
        // later tests do not inherit it switched off.
        const bool checkForUpdates = std::exchange(Main::CheckForUpdates, false);
        main->SetFormsNoticeShown(true);
        main->Tips1()->WriteStartupFlags(false, 0);
        main->Timer1Timer();
        Main::CheckForUpdates = checkForUpdates;
        return desktop.opened;
    }
    // Values seeded here after SetUp are still shown, so the form reads them no earlier than its
    // Show...Page or show call.
    settings::AppKey key;

    // Holds every address that was asked to be opened, in order; tests clear it between forms.
    testsupport::RecordingDesktop desktop;
    std::unique_ptr<TfmWebMail> form;
};

TEST_F(WebMailTest, EachPageShowsAloneWithItsRememberedValues)
{
    // The e-mail, name and fax are shared under WebMailDefault. Each service keeps its order
    // number in its own subkey, under the value name RE2014.
    key.WriteString(QStringLiteral("WebMailDefault"), QStringLiteral("EMail"), QStringLiteral("Op@Firm.example"));
    key.WriteString(QStringLiteral("WebMailDefault"), QStringLiteral("Name"), QStringLiteral("PAT"));
    key.WriteString(QStringLiteral("WebMailDefault"), QStringLiteral("Fax"), QStringLiteral("555-0199"));
    key.WriteString(QStringLiteral("WebMailDefault\\PMailOrder"), QStringLiteral("RE2014"), QStringLiteral("PM7"));

    // Only the chosen page's tab stays visible and current, as the loop below checks for every
    // tab.
    form->ShowPrintMailPage(true);
    form->SetPrintMailTransmittal(QStringLiteral("/data/PMAIL/00A_ACME.PM"));
    form->show();
    auto* pages = Child<QTabWidget>("RzPageControl1");
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("tabPMail"));
    for (int i = 0; i < pages->count(); ++i)
        EXPECT_EQ(pages->isTabVisible(i), pages->widget(i)->objectName() == QLatin1String("tabPMail"));
    EXPECT_EQ(Edit("edPMOrderNo")->text(), QStringLiteral("PM7"));
    EXPECT_EQ(Edit("edPMEmail")->text(), QStringLiteral("Op@Firm.example"));
    EXPECT_EQ(Edit("edPMFax")->text(), QStringLiteral("555-0199"));
    // The path is the hint and, after the bar, the message pane's text.
    EXPECT_EQ(Child<TPathLabel>("lbPMTransmittalFile")->toolTip(),
              QStringLiteral("/data/PMAIL/00A_ACME.PM|/data/PMAIL/00A_ACME.PM"));
    // This label has nothing after the bar, so it gives the message pane no text.
    EXPECT_EQ(Child<QWidget>("rspEFILEType")->toolTip(), QStringLiteral("Outsourcing Service|"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Web Mail Interface"));
    // ServerHost follows the radio buttons at the moment it is called: the default button gives
    // the orders host and rbAlternate gives the secure one.
    EXPECT_EQ(form->ServerHost(), QStringLiteral("orders.quillant.example"));
    Child<QRadioButton>("rbAlternate")->setChecked(true);
    EXPECT_EQ(form->ServerHost(), QStringLiteral("secure.quillant.example"));
}

TEST_F(WebMailTest, SubmitChecksTheFieldsInOrderAndStaysOpen)
{
    form->ShowPrintMailPage(true);
    form->SetPrintMailTransmittal(QStringLiteral("/data/00A_ACME.PM"));
    form->show();
    // The form must be the active window for setFocus on a failing field to show up in
    // QApplication::focusWidget().
    QApplication::setActiveWindow(form.get());
    // Order number, fax, e-mail: each failure names the field and leaves the focus on it.
    struct Step {
        const char* field;
        QString text;
        QString message;
        const char* focus;
    };
    // The steps build on one another: each one fills the field that failed before, so the next
    // check in order fails. Spaces alone count as empty, and the lower-case order number passes.
    const Step steps[] = {
        {"edPMOrderNo", "   ", "\"Order Number\" is a required field.", "edPMOrderNo"},
        {"edPMOrderNo", "pm12", "\"Fax Number\" is a required field.", "edPMFax"},
        {"edPMFax", "555-0199", "\"Email\" is a required field.", "edPMEmail"},
        // A domain of four characters is not an address.
        {"edPMEmail", "op@b.co", "\"op@b.co\" in not a valid email address.", "edPMEmail"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.message.toStdString());
        Type(step.field, step.text);
        // Each failing check shows a message box. The queued OK dismisses it so that the click
        // returns.
        prompter.Answer(ui::Ok);
        Submit();
        ASSERT_FALSE(prompter.shown.empty());
        EXPECT_EQ(prompter.shown.back().text, step.message);
        EXPECT_EQ(QApplication::focusWidget(), Edit(step.focus));
        EXPECT_TRUE(form->isVisible());
        // A result of 0 means the dialog was neither accepted nor rejected: a failed check leaves
        // it open.
        EXPECT_EQ(form->result(), 0);
    }
    // Nothing was opened and the fax was not remembered, so a failed submit writes no settings.
    EXPECT_TRUE(Opened().isEmpty());
    EXPECT_FALSE(key.ValueExists(QStringLiteral("WebMailDefault"), QStringLiteral("Fax")));
}

TEST_F(WebMailTest, EfileSubmitOpensTheOrderPageAndRemembersTheValues)
{
    form->ShowEfilePage(true);
    // The W-2C variant changes both the type label checked next and the subject sent in the
    // address.
    form->SetSSAW2CService(true);
    form->SetEfileTransmittal(QStringLiteral("/data/W2 & W2C/W2REPORT.SSA"));
    form->show();
    EXPECT_EQ(Child<QLabel>("rspEFILEType")->text(), QStringLiteral("SSA BSO (W-2C)"));
    // The order number is upper-cased as it is typed; the e-mail keeps its case.
    Type("edEFOrderNo", QStringLiteral("ab-12"));
    // The surrounding spaces are gone in both the opened address and the stored e-mail.
    Type("edEFEmail", QStringLiteral(" Op.Name@Firm.example "));
    EXPECT_EQ(Edit("edEFOrderNo")->text(), QStringLiteral("AB-12"));
    // A passing submit shows no message, accepts the dialog, copies the transmittal path to the
    // clipboard, stores the values and leaves the address for the main window's tick.
    Submit();

    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    // The path goes to the clipboard exactly as given, spaces and & included, while in the address
    // it is percent-encoded.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("/data/W2 & W2C/W2REPORT.SSA"));
    EXPECT_EQ(Opened(), QStringList{"https://orders.quillant.example/efileservice.php?OrderNo=AB-12"
                                    "&Email=Op.Name%40Firm.example&Transmittal=%2Fdata%2FW2%20%26%20W2C%2FW2REPORT.SSA"
                                    "&Subject=2014%20SSA%20%28W2C%29%20EFILE%20Service"});
    EXPECT_EQ(key.ReadString(QStringLiteral("WebMailDefault"), QStringLiteral("EMail")),
              QStringLiteral("Op.Name@Firm.example"));
    // The order number is stored in the e-file subkey, not beside the shared values.
    EXPECT_EQ(key.ReadString(QStringLiteral("WebMailDefault\\EfileOrder"), QStringLiteral("RE2014")),
              QStringLiteral("AB-12"));
}

TEST_F(WebMailTest, SupportAndBulkTinSubmitsOnTheChosenServer)
{
    form->ShowSupportPage(true);
    form->show();
    // The alternate server is chosen before the submit, so the address opened uses the secure
    // host.
    Child<QRadioButton>("rbAlternate")->setChecked(true);
    Type("edTSName", QStringLiteral("pat lee"));
    Type("edTSEmail", QStringLiteral("pat@firm.example"));
    // The name and the telephone are upper-cased as they are typed, like the order numbers, and
    // the telephone is stored under Phone.
    Type("edTSTelephone", QStringLiteral("217 555 0100 ext"));
    Submit();
    EXPECT_EQ(Opened(), QStringList{"https://secure.quillant.example/technicalsupport.php?Name=PAT%20LEE"
                                    "&Email=pat%40firm.example&Telephone=217%20555%200100%20EXT"
                                    "&Subject=RE2014%20Technical%20Support"});
    EXPECT_EQ(key.ReadString(QStringLiteral("WebMailDefault"), QStringLiteral("Name")), QStringLiteral("PAT LEE"));
    EXPECT_EQ(key.ReadString(QStringLiteral("WebMailDefault"), QStringLiteral("Phone")),
              QStringLiteral("217 555 0100 EXT"));

    // Cleared so that the second Opened() returns only the bulk-TIN address. The new form starts
    // again on the default server, as its address below shows.
    desktop.opened.clear();
    form = std::make_unique<TfmWebMail>();
    form->ShowBulkTINPage(true);
    form->SetBulkTINTransmittal(QStringLiteral("/data/BULKTIN-ACME.ZIP"));
    form->show();
    // The remembered e-mail is offered again.
    EXPECT_EQ(Edit("edBTEmail")->text(), QStringLiteral("pat@firm.example"));
    EXPECT_EQ(Child<QLabel>("rspBTINType")->text(), QStringLiteral("IRS e-Services"));
    Type("edBTOrderNo", QStringLiteral("t77"));
    Submit();
    EXPECT_EQ(Opened(), QStringList{"https://orders.quillant.example/bulktinservice.php?OrderNo=T77"
                                    "&Email=pat%40firm.example&Transmittal=%2Fdata%2FBULKTIN-ACME.ZIP"
                                    "&Subject=2014%20TIN%20MATCHING%20Service"});
    EXPECT_EQ(key.ReadString(QStringLiteral("WebMailDefault\\BulkTinOrder"), QStringLiteral("RE2014")),
              QStringLiteral("T77"));
}

}  // namespace webmail_test
