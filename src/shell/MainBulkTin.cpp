// The TIN Matching submenu and its request-file commands: create a request
// file or a missing-TIN response file, rename a request file, its help topic.
#include "shell/Main.h"

#include "efile/EfileFolders.h"
#include "foundation/BulkJob.h"
#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "framework/clients/ClientDelete.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "shell/BulkTinRequest.h"
#include "foundation/ClientManagementLink.h"
#include "foundation/MainSettings.h"
#include "shell/MenuItems.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QProgressBar>

namespace {

using BulkTinRequest::Mode;

// What the two create commands say.
struct TCreateTexts {
    // Caption of the input box that asks for the client Id.
    QString prompt;
    QString what;           // in the folder dialog's title
    QString nothingTitle;
    QString nothingText;
    QString totalCaption;
    QString written;        // what the box calls the file
};

// Returns one of two function-local static sets, so the reference stays valid after the call; any
// mode other than Request gets the missing-TIN texts.
const TCreateTexts& TextsOf(Mode mode)
{
    static const TCreateTexts request{QStringLiteral("Create a Bulk TIN Transmittal"), QStringLiteral("transmittal"),
                                      QStringLiteral("Create Bulk TIN Transmittal"),
                                      QStringLiteral("There are no TINs to be tested"),
                                      QStringLiteral("Total TINs to be tested = "), QStringLiteral("Transmittal ")};
    static const TCreateTexts missing{QStringLiteral("Create a Missing TIN Response File"),
                                      QStringLiteral("response file"), QStringLiteral("Create Response File"),
                                      QStringLiteral("No missing TINs detected"),
                                      QStringLiteral("Total TINs Missing = "), QStringLiteral("Response file ")};
    return mode == Mode::Request ? request : missing;
}

// The client proposed: the one on line, else the one current in client management.
QString ProposedClient()
{
    // A client on line wins over client management; with neither, or when client management throws
    // rtl::Exception, nothing is proposed and the prompt starts blank.
    if (!Main::ClientOnLine.isEmpty())
        return Main::ClientOnLine;
    if (!Main::ClientManagement)
        return {};
    try {
        return Main::ClientManagement->CurrentClientId();
    } catch (const rtl::Exception&) {
        return {};
    }
}

// The Id names the file too: only an Id the program could have made is looked up.
bool ClientExists(const QString& clientId)
{
    if (!ClientDelete::IsClientId(clientId))
        return false;
    // Counts matching rows of the year database's Client table with the Id bound as a parameter;
    // any count above zero means the client exists.
    db::Query query(QLDM->ABSCYearDataBase);
    query.SetSQL(QStringLiteral(R"(SELECT COUNT(*) AS R FROM "Client" WHERE "Id" = :id)"));
    query.SetParam(QStringLiteral("id"), clientId);
    query.Open();
    return query.FieldByName(QStringLiteral("R")).AsInteger() > 0;
}

// The main window's meter over the run: the window answers while the rows
// are counted and written, and Escape ends the run.
class TMeterRun {
public:
    // The meter may be null; every use below checks it, so the run works without a visible meter.
    explicit TMeterRun(QProgressBar* meter) : meter_(meter) {}
    // Being scoped, the run hides and resets the meter however Write ends, including by an
    // exception or an Escape.
    ~TMeterRun()
    {
        if (meter_) {
            meter_->hide();
            meter_->reset();
        }
    }
    TMeterRun(const TMeterRun&) = delete;
    TMeterRun& operator=(const TMeterRun&) = delete;

    // The handlers capture this, so the returned Feedback must not be used after this run object
    // is destroyed.
    BulkTinRequest::Feedback Feedback()
    {
        BulkTinRequest::Feedback feedback;
        // While counting, the first slice turns a hidden meter into a busy indicator (range 0 to
        // 0), since the total is not yet known.
        feedback.sliced = [this](qint64 last, const BulkTinRequest::Feedback::Slice& count) {
            // Until the rows are counted the meter only says that the run goes on.
            if (meter_ && meter_->isHidden()) {
                meter_->setRange(0, 0);
                meter_->show();
            }
            return job_.Slices(last, count);
        };
        feedback.started = [this](int total) { Start(total); };
        // rows_ is incremented before Step, so the first written row reports 1, not 0.
        feedback.stepped = [this] { return job_.Step(++rows_); };
        // Finishing reports false when the job was cancelled.
        feedback.finishing = [this] {
            job_.Finish();
            return !job_.Cancelled();
        };
        feedback.synced = [this](int handle) { return job_.Sync(handle); };
        return feedback;
    }

private:
    // The rows are counted: the meter runs over the rows to write.
    void Start(int total)
    {
        // Set before the null check so the job's callback moves the meter only once writing has
        // started; during counting it leaves the busy indicator alone.
        writing_ = true;
        rows_ = 0;
        if (!meter_)
            return;
        meter_->setRange(0, total);
        meter_->setValue(0);
        meter_->show();
        job_.Pump();
    }

    QProgressBar* meter_;
    bool writing_ = false;
    qint64 rows_ = 0;
    // Declared after meter_, writing_ and rows_, so it is built after them; the callback clamps to
    // the maximum, e.g. 120 done of 100 shows 100.
    BulkJob job_{[this](qint64 done) {
        if (meter_ && writing_)
            meter_->setValue(int(std::min<qint64>(done, meter_->maximum())));
    }};
};

}  // namespace

// Three groups separated by lines; each create and open pair shares one handler, told apart by its
// missingTin flag.
void TqlMain::CreateTINMatchingMenu(QMenu* tinMatching)
{
    using MenuItems::Add;
    Add(tinMatching, "muMainModuleIRSEServices", QStringLiteral("IRS e-Services Login/Registration"),
        [this] { muMainModuleIRSEServicesClick(); }, QStringLiteral("Connect to IRS e-Services "));
    tinMatching->addSeparator();
    Add(tinMatching, "muMainModuleCreateBULKTIN", QStringLiteral("Create a BULKTIN Transmittal..."),
        [this] { muMainModuleCreateBULKTINClick(false); });
    Add(tinMatching, "muMainModuleRenameBULKTIN", QStringLiteral("Rename a BULKTIN Transmittal..."),
        [this] { muMainModuleRenameBULKTINClick(); });
    Add(tinMatching, "muMainModuleProcessBULKTINResponse", QStringLiteral("Open a BULKTIN Response File..."),
        [this] { muMainModuleProcessBULKTINResponseClick(false); });
    tinMatching->addSeparator();
    Add(tinMatching, "muMainModuleCreateaMissingTINResponseFile",
        QStringLiteral("Create a Missing TIN Response File..."), [this] { muMainModuleCreateBULKTINClick(true); });
    Add(tinMatching, "muMainModuleProcessMISSINGTINResponse", QStringLiteral("Open a Missing TIN Response File..."),
        [this] { muMainModuleProcessBULKTINResponseClick(true); });
    tinMatching->addSeparator();
    Add(tinMatching, "muMainModuleProcessBULKTINHelp", QStringLiteral("Help Topics - IRS TIN Matching"),
        [this] { muMainModuleProcessBULKTINHelpClick(); });
}

void TqlMain::muMainModuleCreateBULKTINClick(bool missingTin)
{
    // Without the data module or a connected year database the command ends silently.
    if (!QLDM || !QLDM->ABSCYearDataBase.Connected())
        return;
    const Mode mode = missingTin ? Mode::MissingTin : Mode::Request;
    const TCreateTexts& texts = TextsOf(mode);

    // A client Id that is not found is asked again; Cancel ends the command.
    QString clientId = ProposedClient();
    // Each pass beeps and asks; the typed Id is upper-cased and trimmed, so " abc " is looked up
    // as "ABC", and a blank answer means all clients.
    for (;;) {
        ui::Beep();
        ui::Prompt ask;
        ask.kind = ui::PromptKind::Input;
        ask.caption = texts.prompt;
        ask.text = QStringLiteral("Specific Client ID < leave blank for all clients >");
        ask.defaultValue = clientId;
        const std::optional<QString> typed = ui::InputPrompt(ask);
        // Cancel hides the balloon with two empty texts, then rtl::Abort ends the command.
        if (!typed) {
            ShowMessage(QString(), QString());
            rtl::Abort();
        }
        clientId = typed->toUpper().trimmed();
        if (clientId.isEmpty() || ClientExists(clientId))
            break;
        // The error shows in the balloon and the loop asks again, proposing the Id just typed.
        ShowMessage(QStringLiteral("Error"), QStringLiteral("Client ID \"") + clientId + QStringLiteral("\" not found?"));
    }

    // Lets pending events run so the prompt is gone before the balloon is hidden and the folder
    // dialog opens.
    QCoreApplication::processEvents();
    ShowMessage(QString(), QString());
    // The main window is hidden only while entry windows are open, and shown again whether or not
    // a folder was chosen.
    const bool hideMain = !EntryWindows().isEmpty();
    if (hideMain)
        hide();
    const QString folder = EfileFolders::Choose(
        this, QStringLiteral("Select a folder for your ") + texts.what + QStringLiteral("..."),
        QStringLiteral("BulkTinFolderDialog"), EfileFolders::Existing(EfileFolders::kBulkTin, Main::BulkTinFolder));
    if (hideMain)
        show();
    if (folder.isEmpty())
        return;

    const QString path = BulkTinRequest::FilePath(folder, mode, clientId);
    BulkTinRequest::Outcome outcome;
    {
        // The block ends the meter and wait cursor before any message shows; the folder is
        // remembered only when Write returned without throwing.
        TMeterRun meter(Meter());
        ui::WaitCursor wait;
        outcome = BulkTinRequest::Write(QLDM->ABSCYearDataBase, mode, clientId, path, meter.Feedback());
        EfileFolders::Write(EfileFolders::kBulkTin, folder);
    }

    // When nothing was written, the message names the client when one was given, e.g. "There are
    // no TINs to be tested for client ABC".
    if (outcome.written == 0) {
        ShowMessage(texts.nothingTitle, clientId.isEmpty() ? texts.nothingText
                                                           : texts.nothingText + QStringLiteral(" for client ") + clientId);
        return;
    }
    // Two line breaks separate the paragraphs of the result box.
    const QString gap = QStringLiteral("\r\n\r\n");
    QString text = texts.written + QLatin1Char('"') + QFileInfo(path).fileName() + QLatin1Char('"') + gap +
                   QStringLiteral("has been written to folder") + gap + folder + gap;
    // A request file reports the duplicates it skipped; a response file tells how to open it to
    // print W-9s.
    if (mode == Mode::Request)
        text += QStringLiteral("Duplicate TINs not tested this session = ") + QString::number(outcome.duplicates);
    else
        text += QStringLiteral("To print W-9s, open this response file using the selection") + gap +
                QStringLiteral("\"Module -> TIN Matching -> Open a Missing TIN Response File...\"");
    // The caption carries the count, e.g. "Total TINs to be tested = 25".
    Vexa::MessageBoxText(text, texts.totalCaption + QString::number(outcome.written), 1, 0, 2);
}

// Shares the transmittal rename command, passing the BulkTin kind.
void TqlMain::muMainModuleRenameBULKTINClick() { muMainModuleRenameClick(Transmittal::BulkTin); }

void TqlMain::muMainModuleProcessBULKTINHelpClick() { Vexa::ShowHelpTopic(2970); }
