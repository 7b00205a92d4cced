// The built-in browser on pages of a loopback HTTPS server: what the Fill-in
// sets on an agency page, what typing on one leaves in the secret store at
// close, that another host gets nothing and gives nothing, the fill-in
// password, the one-time notice and the page's field operations.
#include "browser/uBrowser.h"
#include "common/LoopbackServer.h"
#include "common/TestSupport.h"
#include "datamodule/DataModuleFixture.h"
#include "foundation/PasswordHash.h"
#include "foundation/uGetPasswordDlg.h"
#include "platform/sys/SecretStore.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/ModalRunner.h"
#include "foundation/WebPages.h"

#include <QJsonDocument>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

using namespace dm_test;

namespace {

// The web engine shares its drawing contexts with the program; this must be
// said before the application object exists, that is before the tests' main.
const bool kShareContexts = [] {
    // The lambda runs once during static initialization; the bool only gives it somewhere to run.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();

// Form "one" holds every field FillGroups sets, plus txtPin, txtNewPassword, txtFullName and
// txtNewPin, which only typing uses. It submits by GET to /done.html, so TypeAndSubmit sees a
// second load. Form "two" repeats txtUserid next to BSO's userID, Password and Accept and a
// lowercase password field. This shows whether each form is filled and read.
const char* const kFirePage = R"(<html><head><title>FIRE Log On</title></head><body>
<form id="one" action="/done.html" method="get">
 <input name="txtUserid"><input type="password" name="txtPassword"><input name="txtOLDPassword">
 <input name="txtCompany"><input name="txtAddress"><input name="txtCity"><input name="txtState">
 <input name="txtZipCode"><input name="txtPhone"><input name="txtPhone2"><input name="txtPhone3">
 <input name="txTextension"><input name="txtContact"><input name="txtEmail"><input name="txtTCC">
 <input name="txtEIN"><input name="txtPIN"><input name="txtOLDPIN"><input name="txtPin">
 <input name="txtNewPassword"><input name="txtFullName"><input name="txtNewPin">
</form>
<form id="two"><input name="txtUserid"><input name="userID"><input name="Password"><input type="checkbox" name="Accept">
 <input type="password" name="password"><input name="passwordNew"><input name="passwordNew2"></form>
</body></html>)";

// One of each control the field functions handle: text, a checkbox whose type is in capitals, two
// radios sharing a name, a select, a textarea, a button, two inputs both named "twice" and a
// hidden input.
const char* const kFieldsPage = R"(<html><head><title>Fields</title></head><body><form>
 <input name="text" value="old"><input type="CHECKBOX" name="box"><input type="radio" name="choice" value="a">
 <input type="radio" name="choice" value="b"><select name="pick"><option value="x">X</option>
 <option value="y">Y</option></select><textarea name="note">n</textarea><button name="push" value="v">B</button>
 <input name="twice" value="first"><input name="twice" value="second"><input type="hidden" name="secret" value="h">
</form></body></html>)";

// A link opening /done.html in a new window, under the log-out title that PagesOpenTheirOwnWindows
// expects to open nothing.
const char* const kLogOutPage = R"(<html><head><title>Log Out of BSO</title></head><body>
<a id="out" target="_blank" href="/done.html">Log out</a></body></html>)";

// The same link under another title, so the only difference between the two pages is the title.
const char* const kPopUpPage = R"(<html><head><title>Instructions</title></head><body>
<a id="out" target="_blank" href="/done.html">More</a></body></html>)";

const char* const kPlainPage = "<html><head><title>Done</title></head><body>Done</body></html>";

class BrowserWindowTest : public DataModuleTest {
protected:
    // One loopback server serves the whole suite. The FIRE page sits under three paths, because
    // the fill, capture and self-fill tests each load their own page. The server's single PEM
    // certificate is handed to the browser as trusted so its HTTPS pages load. TearDownTestSuite
    // clears it again.
    static void SetUpTestSuite()
    {
        server = new testsupport::LoopbackServer;
        for (const char* path : {"/fire.html", "/Register.aspx", "/login.html"})
            server->Serve(QLatin1String(path), {.body = kFirePage});
        server->Serve(QStringLiteral("/fields.html"), {.body = kFieldsPage});
        server->Serve(QStringLiteral("/logout.html"), {.body = kLogOutPage});
        server->Serve(QStringLiteral("/popup.html"), {.body = kPopUpPage});
        for (const char* path : {"/done.html", "/FIREERROR/error.html"})
            server->Serve(QLatin1String(path), {.body = kPlainPage});
        // A page that never finishes loading.
        server->Serve(QStringLiteral("/slow.html"),
                      {.headers = {{"Content-Type", "text/html"}}, .body = QByteArray(kPlainPage) + QByteArray(4096, ' '),
                       .holdAfter = 40});
        const auto certificates =
            QSslCertificate::fromPath(testsupport::LoopbackCertificatePath(), QSsl::Pem);
        ASSERT_EQ(certificates.size(), 1);
        TqlBrowser::SetTrustedCertificate(certificates.first());
    }

    static void TearDownTestSuite()
    {
        TqlBrowser::SetTrustedCertificate(QSslCertificate());
        delete server;
        server = nullptr;
    }

    // Installs the memory store, maps all three sites to "localhost" and turns the one-time notice
    // off, so tests that script no prompt get none. Then it fills the transmitter's first row and
    // creates the window last, after everything it may read is in place.
    void SetUp() override
    {
        DataModuleTest::SetUp();
        sys::InstallSecretStore(&store);
        // The agencies' hosts are the loopback server under the name
        // "localhost"; the same server as 127.0.0.1 is another host.
        for (const char* site : {"FIRE", "FIRETest", "BSO"})
            settings::AppKey().WriteString(QString::fromLatin1(WebPages::kSection), QLatin1String(site),
                                           QStringLiteral("localhost"));
        savedNotice = Main::IntegratedBrowserDlg;
        Main::IntegratedBrowserDlg = false;
        dm = std::make_unique<TQLDM>();
        // This telephone has no extension, so the fill sets only the three phone parts.
        SetColumns({{"Name1", QStringLiteral("ACME INC")},
                    {"Address", QStringLiteral("1 MAIN ST")},
                    {"ContactTelephone", QStringLiteral("2175551234")},
                    {"TCC", QStringLiteral("12ABC")},
                    {"PIN", QStringLiteral("BSOUSER")}});
        // browser is a QPointer, so it turns null if the window deletes itself. TearDown's delete
        // of data() is then a delete of a null pointer, which does nothing.
        browser = new TqlBrowser;
    }

    void TearDown() override
    {
        delete browser.data();
        dm.reset();
        Main::IntegratedBrowserDlg = savedNotice;
        sys::InstallSecretStore(nullptr);
        // gtest evaluates the streamed part only when the check fails, so front() is never called
        // on an empty list. Every scripted dialog and every prompter answer queued by a test must
        // have been used.
        EXPECT_TRUE(runner.unexpected.empty()) << runner.unexpected.front().toStdString();
        EXPECT_TRUE(runner.AllRun());
        EXPECT_TRUE(prompter.AllAnswered());
        DataModuleTest::TearDown();
    }

    void SetColumns(const std::vector<std::pair<const char*, QString>>& values)
    {
        dm_test::EditFirstRow(dm->Transmitter, values);
    }

    // Unlike the rules test, a missing secret gives a null QString here, so an expected QString()
    // also covers "never written".
    QString Secret(const char* name)
    {
        const auto found = store.values.find({QStringLiteral("TESTER"), QLatin1String(name)});
        return found == store.values.end() ? QString() : found->second;
    }

    static QUrl Page(const QString& host, const char* path)
    {
        QUrl url = server->Url(QLatin1String(path));
        url.setHost(host);
        return url;
    }

    // Shows the window on the page (the first time) or goes there, and waits
    // until it has loaded.
    void Load(const QUrl& url)
    {
        // The spy is attached before the load starts, so a quick loadFinished cannot be missed.
        // The first load goes through SetURL and show; later ones go straight to the view.
        QSignalSpy loaded(browser->WebBrowser1, &QWebEngineView::loadFinished);
        if (!browser->isVisible()) {
            browser->SetURL(url);
            browser->show();
        } else {
            browser->WebBrowser1->setUrl(url);
        }
        ASSERT_TRUE(loaded.wait(15000)) << url.toString().toStdString();
        // loadFinished carries the success flag as its only argument; false would mean the page
        // failed to load.
        ASSERT_TRUE(loaded.first().first().toBool()) << url.toString().toStdString();
    }

    // runJavaScript answers through a callback. qWaitFor turns the event loop until it fires or 10
    // s pass. The world chosen decides whether the script shares the page's globals (MainWorld) or
    // runs apart from them, as the browser's own scripts are checked in ApplicationWorld.
    QVariant Run(const QString& script, quint32 world = QWebEngineScript::MainWorld)
    {
        QVariant result;
        bool done = false;
        browser->WebBrowser1->page()->runJavaScript(script, world, [&](const QVariant& r) {
            result = r;
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000)) << script.toStdString();
        return result;
    }

    // The values of a form's fields as the page sees them ("form.field").
    QString Field(const char* form, const char* name)
    {
        // A checkbox reports "true" or "false" from its checked state; any other control reports
        // its value.
        return Run(QStringLiteral("(function(){var e=document.getElementById('%1').elements.namedItem('%2');"
                                  "return e.type==='checkbox'?String(e.checked):e.value;})()")
                       .arg(QLatin1String(form), QLatin1String(name)))
            .toString();
    }

    // Presses Fill-in and waits for the page to be filled; the count of fields set.
    int Fill()
    {
        // FillFinished may be emitted during click() itself, so the spy is checked before waiting.
        // -2 means no signal in 10 s, kept apart from the -1 the browser reports on a page that is
        // not an agency's.
        QSignalSpy filled(browser.data(), &TqlBrowser::FillFinished);
        browser->bFill->click();
        if (filled.isEmpty() && !filled.wait(10000))
            return -2;
        return filled.first().first().toInt();
    }

    // Types into the first form as an operator would and submits it.
    void TypeAndSubmit(const QString& assignments)
    {
        QSignalSpy left(browser->WebBrowser1, &QWebEngineView::loadFinished);
        // requestSubmit, unlike submit(), runs the form's submit event listeners, so anything
        // hooked on submission sees the typed values.
        Run(QStringLiteral("(function(){var f=document.getElementById('one');%1;f.requestSubmit();})()")
                .arg(assignments));
        ASSERT_TRUE(left.wait(15000));
    }

    void AnswerPassword(const QString& text)
    {
        // Queues the answer for the next fmGetPasswordDlg: it checks the title, types the text,
        // clicks OK and hands back the dialog's result as the modal result.
        runner.Then(QStringLiteral("fmGetPasswordDlg"), [text](QDialog* d) {
            auto* dlg = static_cast<TfmGetPasswordDlg*>(d);
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Browser Fill-in Security"));
            QTest::keyClicks(dlg->Password, text);
            QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
            return dlg->result();
        });
    }

    static testsupport::LoopbackServer* server;
    sys::MemorySecretStore store;
    ui::ScriptedModalRunner runner;
    std::unique_ptr<TQLDM> dm;
    QPointer<TqlBrowser> browser;
    bool savedNotice = true;
};

testsupport::LoopbackServer* BrowserWindowTest::server = nullptr;

TEST_F(BrowserWindowTest, FillInSetsFIREFieldsOfEveryFormAndTheTestSystemsOwn)
{
    // The test password and live PIN are left unset, so their fields show what the fill does with
    // a blank value.
    sys::WriteSecret(QStringLiteral("TUID"), QStringLiteral("liveuser"));
    sys::WriteSecret(QStringLiteral("TPSWD"), QStringLiteral("livepw"));
    sys::WriteSecret(QStringLiteral("TTUID"), QStringLiteral("testuser"));
    sys::WriteSecret(QStringLiteral("TTPIN"), QStringLiteral("9876"));
    browser->SetFIREMode(true);
    Load(Page(QStringLiteral("localhost"), "/fire.html"));
    EXPECT_EQ(browser->windowTitle(), QStringLiteral("Integrated Browser: FIRE Log On"));
    EXPECT_GT(Fill(), 0);
    EXPECT_EQ(Field("one", "txtUserid"), QStringLiteral("liveuser"));
    EXPECT_EQ(Field("one", "txtPassword"), QStringLiteral("livepw"));
    EXPECT_EQ(Field("one", "txtOLDPassword"), QStringLiteral("livepw"));
    EXPECT_EQ(Field("one", "txtCompany"), QStringLiteral("ACME INC"));
    EXPECT_EQ(Field("one", "txtPhone2"), QStringLiteral("555"));
    EXPECT_EQ(Field("one", "txtPhone3"), QStringLiteral("1234"));
    EXPECT_EQ(Field("one", "txtTCC"), QStringLiteral("12ABC"));
    // TPIN was never written, so the PIN field stays empty, while the company and phone parts come
    // from SetUp's row ("2175551234" gives "555" and "1234").
    EXPECT_EQ(Field("one", "txtPIN"), QString());
    EXPECT_EQ(Field("two", "txtUserid"), QStringLiteral("liveuser"));
    // BSO's fields stay empty outside BSO mode.
    EXPECT_EQ(Field("two", "userID"), QString());

    // The second Fill overwrites the user id and PINs with the test values. txtPassword keeps
    // "livepw" because a blank value sets nothing, as PageFieldOperations shows for text fields.
    browser->SetFIRETestMode(true);
    Fill();
    EXPECT_EQ(Field("one", "txtUserid"), QStringLiteral("testuser"));
    EXPECT_EQ(Field("one", "txtPIN"), QStringLiteral("9876"));
    EXPECT_EQ(Field("one", "txtOLDPIN"), QStringLiteral("9876"));
    EXPECT_EQ(Field("one", "txtPassword"), QStringLiteral("livepw"));  // the test password is blank
    EXPECT_TRUE(browser->bNext->isEnabled());

    // Takes a picture of the window only when the variable names a folder; the transmittal path is
    // set just so it shows in the picture.
    if (const QByteArray folder = qgetenv("QL_SCREENSHOT_DIR"); !folder.isEmpty()) {
        browser->SetTransmittalPath(QStringLiteral("/home/operator/QUILLANT/IRS/"));
        browser->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/browser.png"));
    }
}

TEST_F(BrowserWindowTest, FillInSetsBSOFieldsAndTicksAccept)
{
    sys::WriteSecret(QStringLiteral("SPSWD"), QStringLiteral("ssapw"));
    browser->SetBSOMode(true);
    // With BSO on, Next is disabled; in FIRE mode it is enabled, as the test above checks.
    EXPECT_FALSE(browser->bNext->isEnabled());
    Load(Page(QStringLiteral("localhost"), "/fire.html"));
    // Exactly BSO's three fields are set: userID from the PIN column, Password from SPSWD and
    // Accept ticked. Form one's FIRE fields stay empty.
    EXPECT_EQ(Fill(), 3);
    EXPECT_EQ(Field("two", "userID"), QStringLiteral("BSOUSER"));
    EXPECT_EQ(Field("two", "Password"), QStringLiteral("ssapw"));
    EXPECT_EQ(Field("two", "Accept"), QStringLiteral("true"));
    EXPECT_EQ(Field("one", "txtUserid"), QString());
}

TEST_F(BrowserWindowTest, AnotherHostIsNeitherFilledNorRead)
{
    sys::WriteSecret(QStringLiteral("TUID"), QStringLiteral("liveuser"));
    browser->SetFIREMode(true);
    browser->SetBSOMode(true);
    Load(Page(QStringLiteral("127.0.0.1"), "/fire.html"));
    EXPECT_EQ(Fill(), -1);
    EXPECT_EQ(Field("one", "txtUserid"), QString());
    EXPECT_EQ(Field("one", "txtCompany"), QString());
    EXPECT_EQ(Field("two", "userID"), QString());

    // Even the fill script itself refuses a page that is not an agency's.
    const auto groups = BrowserRules::FillGroups(browser->Modes(), [](const QString&) { return QStringLiteral("x"); });
    // Run directly with "localhost" as its only host, the script still returns -1 on this page.
    // The host it compares is the page's own, not one given by the caller.
    EXPECT_EQ(Run(BrowserRules::FillScript({QStringLiteral("localhost")}, groups), QWebEngineScript::ApplicationWorld)
                  .toInt(),
              -1);
    EXPECT_EQ(Field("one", "txtCompany"), QString());

    QSignalSpy reported(browser.data(), &TqlBrowser::FieldsReported);
    TypeAndSubmit(QStringLiteral("f.txtUserid.value='typed';f.txtPassword.value='typedpw'"));
    // Gives a field report time to arrive before checking that none came.
    QTest::qWait(200);
    EXPECT_TRUE(reported.isEmpty());
    browser->close();
    // At close the stored TUID is unchanged and no password was written from the typed values.
    EXPECT_EQ(Secret("TUID"), QStringLiteral("liveuser"));
    EXPECT_EQ(Secret("TPSWD"), QString());
}

TEST_F(BrowserWindowTest, TypedSignInsAreKeptAtClose)
{
    sys::WriteSecret(QStringLiteral("TPSWD"), QStringLiteral("Secret"));
    browser->SetFIREMode(true);
    Load(Page(QStringLiteral("localhost"), "/login.html"));
    QSignalSpy reported(browser.data(), &TqlBrowser::FieldsReported);
    // The password typed again in another case, a new user id with blanks around it.
    TypeAndSubmit(QStringLiteral("f.txtUserid.value='  NewUser ';f.txtPassword.value='SECRET';f.txtPin.value=''"));
    EXPECT_FALSE(reported.isEmpty());
    EXPECT_TRUE(browser->close());
    EXPECT_EQ(Secret("TUID"), QStringLiteral("NewUser"));
    EXPECT_EQ(Secret("TPSWD"), QStringLiteral("SECRET"));
    EXPECT_EQ(Secret("TPIN"), QString());
    EXPECT_EQ(Secret("TTUID"), QString());
}

TEST_F(BrowserWindowTest, TestModeKeepsOnlyTheTestSystemsValues)
{
    browser->SetFIRETestMode(true);
    Load(Page(QStringLiteral("localhost"), "/login.html"));
    // txtNewPin is typed, and its value reaches TTPIN, so a new PIN is captured as well. With only
    // test mode on, only the TT names are written.
    TypeAndSubmit(QStringLiteral("f.txtUserid.value='tester';f.txtNewPin.value='5555'"));
    browser->close();
    EXPECT_EQ(Secret("TTUID"), QStringLiteral("tester"));
    EXPECT_EQ(Secret("TTPIN"), QStringLiteral("5555"));
    EXPECT_EQ(Secret("TUID"), QString());
    EXPECT_EQ(Secret("TPIN"), QString());
}

TEST_F(BrowserWindowTest, FIREErrorPageStopsFIRECaptureButNotBSOs)
{
    browser->SetFIREMode(true);
    browser->SetBSOMode(true);
    Load(Page(QStringLiteral("localhost"), "/login.html"));
    // Form one is submitted while form two's password field holds a typed BSO password.
    TypeAndSubmit(QStringLiteral("f.txtUserid.value='someone';document.forms[1].password.value='ssanew'"));
    Load(Page(QStringLiteral("localhost"), "/FIREERROR/error.html"));
    // Loading the FIRE error page turns FIRE mode off but leaves BSO on. So at close the typed
    // FIRE user id is dropped while the BSO password is kept as SPSWD.
    EXPECT_FALSE(browser->Modes().fire);
    EXPECT_TRUE(browser->Modes().bso);
    browser->close();
    EXPECT_EQ(Secret("TUID"), QString());
    EXPECT_EQ(Secret("SPSWD"), QStringLiteral("ssanew"));
}

TEST_F(BrowserWindowTest, FillInAsksForItsPasswordOnce)
{
    // The FPSWD column holds a hash of the fill-in password, which makes the Fill-in ask for it.
    SetColumns({{"FPSWD", PasswordHash::Make(QStringLiteral("OPEN SESAME"))}});
    sys::WriteSecret(QStringLiteral("TUID"), QStringLiteral("liveuser"));
    browser->SetFIREMode(true);
    Load(Page(QStringLiteral("localhost"), "/fire.html"));

    AnswerPassword(QStringLiteral("wrong"));
    prompter.Answer(ui::Ok, QStringLiteral("Access denied!"));
    QSignalSpy filled(browser.data(), &TqlBrowser::FillFinished);
    browser->bFill->click();
    // A short wait shows that no fill follows the "Access denied!" message after a wrong answer.
    QTest::qWait(200);
    EXPECT_TRUE(filled.isEmpty());
    EXPECT_EQ(Field("one", "txtUserid"), QString());

    // Compared without regard to case, as it always was.
    AnswerPassword(QStringLiteral("open sesame"));
    // The lowercase answer matches a password hashed in capitals. The second Fill does not prompt
    // again, so the runner has run exactly the two password dialogs.
    EXPECT_GT(Fill(), 0);
    EXPECT_EQ(Field("one", "txtUserid"), QStringLiteral("liveuser"));
    EXPECT_GT(Fill(), 0);  // no second prompt
    EXPECT_EQ(runner.ran.size(), 2u);
}

TEST_F(BrowserWindowTest, RegistrationPageFillsItselfWithoutAFillInPassword)
{
    browser->SetFIREMode(true);
    QSignalSpy filled(browser.data(), &TqlBrowser::FillFinished);
    Load(Page(QStringLiteral("localhost"), "/Register.aspx"));
    // No Fill-in click is made: loading the registration page is enough to emit FillFinished and
    // fill the company.
    ASSERT_TRUE(filled.wait(10000));
    EXPECT_EQ(Field("one", "txtCompany"), QStringLiteral("ACME INC"));
}

TEST_F(BrowserWindowTest, NoticeShowsOnceAndOnlyWhenSomethingIsKept)
{
    Main::IntegratedBrowserDlg = true;
    browser->SetFIREMode(true);
    // With the notice on but no sign-in stored yet, this load shows nothing.
    Load(Page(QStringLiteral("localhost"), "/done.html"));  // nothing kept: no notice
    sys::WriteSecret(QStringLiteral("SPSWD"), QStringLiteral("x"));
    // Once SPSWD is stored, the next load shows the notice. Answering No turns the flag off in
    // memory and writes "0" under Desktop, so the third load shows nothing.
    prompter.Answer(ui::No, QStringLiteral("Do you want to display this message in the future?"));
    Load(Page(QStringLiteral("localhost"), "/fire.html"));
    Load(Page(QStringLiteral("localhost"), "/done.html"));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].caption, QStringLiteral("Quillant's Integrated Browser < Please Read >"));
    EXPECT_FALSE(Main::IntegratedBrowserDlg);
    EXPECT_EQ(settings::AppKey().ReadString(QStringLiteral("Desktop"), QStringLiteral("IntegratedBrowserDlg")),
              QStringLiteral("0"));
}

TEST_F(BrowserWindowTest, PageFieldOperations)
{
    Load(Page(QStringLiteral("localhost"), "/fields.html"));
    // Each case sets (unless the value is null) and then reads one field.
    struct Case {
        const char* name;
        const char* set;  // nullptr: only read
        const char* read;
    } cases[] = {
        {"text", nullptr, "old"},
        {"text", "new", "new"},
        {"text", "   ", "new"},  // a blank value sets nothing
        {"box", nullptr, "unChecked"},
        {"box", "checked", "Checked"},
        {"box", "yes", "unChecked"},
        {"box", "CHECKED", "Checked"},
        {"choice", "Checked", "Checked"},
        {"pick", nullptr, "x"},
        {"pick", "y", "y"},
        {"note", "long text", "long text"},
        {"push", "z", ""},  // neither an input, a select nor a text area
        {"twice", "one", "one"},
        {"missing", "m", ""},
        {"secret", "s", "s"},
    };
    // The helper functions are put in front of each script so setFieldValue and getFieldValue
    // exist in the application world. The script's last expression is its result.
    const QString functions = BrowserRules::FieldFunctions();
    // A checkbox reads back as "Checked" or "unChecked" and is ticked only by "checked" in any
    // letter case; "yes" clears it. A radio takes the same words. A select is set by option value.
    // A button and a missing name read back as "". The hidden input is set like any other.
    for (const Case& c : cases) {
        QString script = functions + QStringLiteral("var f=document.forms[0];");
        if (c.set)
            script += QStringLiteral("setFieldValue(f,'%1','%2');").arg(QLatin1String(c.name), QLatin1String(c.set));
        script += QStringLiteral("getFieldValue(f,'%1')").arg(QLatin1String(c.name));
        EXPECT_EQ(Run(script, QWebEngineScript::ApplicationWorld).toString(), QLatin1String(c.read)) << c.name;
    }
    // The first of two fields of one name is the one.
    EXPECT_EQ(Run(QStringLiteral("document.forms[0].elements[7].value")).toString(), QStringLiteral("one"));
    EXPECT_EQ(Run(QStringLiteral("document.forms[0].elements[8].value")).toString(), QStringLiteral("second"));

}

// The hints end with a bar: they have no long part for the main window's message pane.
TEST_F(BrowserWindowTest, HintsEndWithABarToStayOutOfTheMessagePane)
{
    // Every hint ends with a bar, so the part after it is empty.
    EXPECT_EQ(browser->PathToTransmittal->toolTip(), QStringLiteral("Path to transmittal file|"));
    EXPECT_EQ(browser->sbCopy->toolTip(), QStringLiteral("Copy path to clipboard|"));
    EXPECT_EQ(browser->sbPrint->toolTip(), QStringLiteral("Print|"));
}

TEST_F(BrowserWindowTest, OpeningASiteAgainKeepsThePageAndAddsTheMode)
{
    // The fixture's window is deleted so OpenSite has to create one and publish it through
    // qlBrowser.
    delete browser.data();
    uBrowser::OpenSite(BrowserHook::Site::FIRE, Page(QStringLiteral("localhost"), "/done.html"),
                       QStringLiteral("/irs/"));
    browser = qlBrowser;
    ASSERT_TRUE(browser);
    QSignalSpy loaded(browser->WebBrowser1, &QWebEngineView::loadFinished);
    ASSERT_TRUE(loaded.wait(15000));
    // Opening BSO on the window already open starts no load within 500 ms, so the page stays
    // /done.html. It adds BSO to FIRE, replaces the transmittal path with BSO's and, with BSO on,
    // disables Next.
    uBrowser::OpenSite(BrowserHook::Site::BSO, Page(QStringLiteral("localhost"), "/fire.html"),
                       QStringLiteral("/ssa/"));
    EXPECT_EQ(qlBrowser.data(), browser.data());
    EXPECT_FALSE(loaded.wait(500));
    EXPECT_EQ(browser->WebBrowser1->url().path(), QStringLiteral("/done.html"));
    EXPECT_TRUE(browser->Modes().fire);
    EXPECT_TRUE(browser->Modes().bso);
    EXPECT_EQ(browser->PathToTransmittal->text(), QStringLiteral("/ssa/"));
    EXPECT_FALSE(browser->bNext->isEnabled());
}

TEST_F(BrowserWindowTest, ClosingWhileAPageLoadsAsksFirst)
{
    browser->SetBSOMode(true);
    Load(Page(QStringLiteral("localhost"), "/done.html"));
    // Waiting for the server to see the new request, and then for isLoading, makes sure close()
    // runs while the slow page is still loading.
    const int before = server->Requests().size();
    browser->WebBrowser1->setUrl(Page(QStringLiteral("localhost"), "/slow.html"));
    ASSERT_TRUE(server->WaitForRequests(before + 1, 10000));
    ASSERT_TRUE(QTest::qWaitFor([this] { return browser->WebBrowser1->page()->isLoading(); }, 5000));

    // Answering No to the busy prompt, whose default button is No, cancels the close and leaves
    // the window and BSO mode as they were.
    prompter.Answer(ui::No, QStringLiteral("Are you sure you want to end this session?"));
    EXPECT_FALSE(browser->close());
    EXPECT_TRUE(browser->isVisible());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].caption, QStringLiteral("Browser is Busy"));
    EXPECT_EQ(prompter.shown[0].defaultButton, ui::No);
    EXPECT_TRUE(browser->Modes().bso);

    // Answering Yes closes the window and turns every mode off.
    prompter.Answer(ui::Yes, QStringLiteral("Are you sure you want to end this session?"));
    EXPECT_TRUE(browser->close());
    EXPECT_FALSE(browser->Modes().Any());
}

// The page goes to the printer the operator picks; before any page has
// been asked for there is nothing to print.
TEST_F(BrowserWindowTest, PrintsThePageOnThePrinterChosen)
{
    // Printing before any page has been asked for shows only this message.
    prompter.Answer(ui::Ok, QStringLiteral("Unable to convert the WebBrowser to an IHTMLDocument2"));
    browser->sbPrint->click();
    ASSERT_EQ(prompter.shown.size(), 1u);

    browser->SetBSOMode(true);
    Load(Page(QStringLiteral("localhost"), "/done.html"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    // The scripted print dialog sends the printer's output to a PDF in the temporary folder and
    // accepts.
    runner.Then(QStringLiteral("PrintDialog"), [pdf](QDialog* d) {
        QPrinter* printer = static_cast<QPrintDialog*>(d)->printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    });
    QSignalSpy printed(browser->WebBrowser1, &QWebEngineView::printFinished);
    browser->sbPrint->click();
    ASSERT_TRUE(printed.wait(15000));
    EXPECT_TRUE(printed.first().first().toBool());
    // The engine hands the printer its pages as pictures: one page, with the
    // page's word on it.
    QProcess info;
    // pdfinfo checks that the PDF has exactly one page. pdftoppm turns it into a grey picture at
    // 60 dpi, and any pixel darker than 128 counts as ink from the page's text.
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(10000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    QProcess picture;
    picture.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-gray"), pdf});
    ASSERT_TRUE(picture.waitForFinished(10000));
    const QImage page = QImage::fromData(picture.readAllStandardOutput());
    ASSERT_FALSE(page.isNull());
    bool ink = false;
    for (int y = 0; y < page.height() && !ink; ++y)
        for (int x = 0; x < page.width() && !ink; ++x)
            ink = qGray(page.pixel(x, y)) < 128;
    EXPECT_TRUE(ink);
}

// The page's renderer ends, as when it crashes.
void KillRenderer(TqlBrowser* browser)
{
    QSignalSpy ended(browser->WebBrowser1->page(), &QWebEnginePage::renderProcessTerminated);
    browser->WebBrowser1->setUrl(QUrl(QStringLiteral("chrome://kill")));
    ASSERT_TRUE(ended.wait(10000));
}

// The operator is told at once, not a blank page until the timer's next
// tick, and the window goes; one reached from the Module menu before it has
// gone asks for a restart.
TEST_F(BrowserWindowTest, ABrowserWhosePageEndedSaysSoClosesAndAsksForARestart)
{
    Load(Page(QStringLiteral("localhost"), "/done.html"));
    // A timer tick on a live page leaves the window open, so the message and the closing that
    // follow come from the killed renderer and not from the timer.
    browser->Timer1Timer();
    EXPECT_TRUE(browser->isVisible());
    prompter.Answer(ui::Ok, QStringLiteral("The Integrated Browser closes; open the site again from the Module menu."));
    KillRenderer(browser);
    // The window may be hidden or already deleted, so the QPointer is checked for null first.
    // After the single message, the timer has stopped.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !browser || !browser->isVisible(); }, 2000));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].caption, QStringLiteral("Integrated Browser"));
    EXPECT_TRUE(prompter.shown[0].text.startsWith(QStringLiteral("The web page's process ")))
        << prompter.shown[0].text.toStdString();
    EXPECT_TRUE(!browser || !browser->Timer1->isActive());

    delete browser.data();
    uBrowser::OpenSite(BrowserHook::Site::FIRE, Page(QStringLiteral("localhost"), "/done.html"), QString());
    browser = qlBrowser;
    ASSERT_TRUE(browser);
    QSignalSpy loaded(browser->WebBrowser1, &QWebEngineView::loadFinished);
    ASSERT_TRUE(loaded.wait(15000));
    // The menu chosen as the page ends, before the window could go.
    bool restart = false;
    // The handler stands for the Module menu chosen while the page ends. OpenSite throws
    // rtl::EAbort after the restart message, and qlBrowser is null afterwards.
    QObject::connect(browser->WebBrowser1->page(), &QWebEnginePage::renderProcessTerminated, browser.data(), [&] {
        try {
            uBrowser::OpenSite(BrowserHook::Site::BSO, Page(QStringLiteral("localhost"), "/done.html"), QString());
        } catch (const rtl::EAbort&) {
            restart = true;
        }
    });
    prompter.Answer(ui::Ok, QStringLiteral("It is necessary to restart the integrated browser"));
    KillRenderer(browser);
    QTest::qWait(100);
    EXPECT_TRUE(restart);
    EXPECT_TRUE(qlBrowser.isNull());
    EXPECT_TRUE(!browser || !browser->isVisible());
    EXPECT_EQ(prompter.shown.size(), 2u);  // nothing more about the page
}

TEST_F(BrowserWindowTest, PagesOpenTheirOwnWindowsExceptOnLoggingOutOfBSO)
{
    // Counts the web views under the window other than its own: zero means a link opened no new
    // window.
    const auto windows = [this] { return browser->findChildren<QWebEngineView*>().size() - 1; };
    const auto follow = [this](const char* page) {
        Load(Page(QStringLiteral("localhost"), page));
        // The link opens /done.html in a new target; the 500 ms wait gives any new window time to
        // appear.
        Run(QStringLiteral("document.getElementById('out').click()"));
        QTest::qWait(500);
    };
    follow("/logout.html");
    EXPECT_EQ(windows(), 0);
    follow("/popup.html");
    EXPECT_EQ(windows(), 1);
}

}  // namespace
