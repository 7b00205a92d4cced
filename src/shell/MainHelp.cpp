// The Help menu, the Help Desk item and the status and tool-bar controls that
// open the documents and web pages of the active form.
#include "shell/Main.h"

#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "framework/dialogs/StateInf.h"
#include "framework/dialogs/uCountryCodes.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "shell/About.h"
#include "foundation/Launcher.h"
#include "foundation/MainSettings.h"
#include "shell/MenuItems.h"
#include "controls/StatusPane.h"
#include "shell/TipsUnit.h"
#include "foundation/WebPages.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QMenu>
#include <QToolButton>

namespace {

// Reports the mouse entering a tool button, which has no such signal.
class EnterWatcher : public QObject {
public:
    // Parented to the watched button, so it is deleted with it; the callback runs on every Enter
    // event the button receives.
    EnterWatcher(QObject* parent, std::function<void()> onEnter) : QObject(parent), onEnter_(std::move(onEnter)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The callback runs through ui::Guard, and the event then goes to the base filter, which
        // does not consume it, so the button still handles the Enter itself.
        if (event->type() == QEvent::Enter)
            ui::Guard(onEnter_);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onEnter_;
};

QString HelpYearOf(const char* yearTag) { return Vexa::MidStr(QString::fromLatin1(yearTag), 3, 4); }

// The caption holds the year, and muMainHelpClick sets it again each time the menu is about to
// show.
QString AboutDatabaseCaption()
{
    return QStringLiteral("About Quillant's Database (") + HelpYearOf(Main::kYearTag) + QLatin1Char(')');
}

QString PriorYearCaption()
{
    return QStringLiteral("Locate Prior Year Database (") + HelpYearOf(Main::kPriorYearTag) + QLatin1Char(')');
}

QString UserGuide(const char* file) { return Main::UserGuideFolder + QLatin1Char('/') + QLatin1String(file); }

// The instructions of a form and its important dates ("D" appended).
QString InstructionsFile(const QString& formName, const QString& suffix)
{
    // For the form title "W-2" and suffix "D" the file is AppFolder/INSTRUCTIONS/<year>/W-2D.PDF;
    // an empty suffix gives the form's instructions themselves.
    return Main::AppFolder + QStringLiteral("/INSTRUCTIONS/") + HelpYearOf(Main::kYearTag) + QLatin1Char('/') +
           formName + suffix + QStringLiteral(".PDF");
}

// Manuals and instructions are not shipped with the program; the user may
// have put them in place, so a missing file is reported rather than assumed.
void OpenDocument(const QString& path)
{
    // A missing file and a file that cannot be launched raise different errors, the first with the
    // path on a line of its own.
    if (!QFileInfo::exists(path))
        Vexa::RaiseError(StringTable::Load(64476) + QStringLiteral("\r\n") + path);
    if (!Launcher::Open(path))
        Vexa::RaiseError(StringTable::Fmt(64428, {path}));
}

using Vexa::ShowHelpTopic;

// Asks for a search text; nullopt when cancelled.
std::optional<QString> AskSearchText(const QString& caption, const QString& prompt, const QString& defaultText = {})
{
    // Every search prompt is announced by a beep.
    ui::Beep();
    ui::Prompt p;
    p.kind = ui::PromptKind::Input;
    p.caption = caption;
    p.text = prompt;
    p.defaultValue = defaultText;
    // Cancel gives nullopt, so the callers open no page.
    return ui::InputPrompt(p);
}

void SearchFaq()
{
    // The keywords go to FaqPage as typed, and the page opens only when the prompt was confirmed.
    if (const auto keywords = AskSearchText(QStringLiteral("Search FAQ Knowledge Base"),
                                            QStringLiteral("Enter keyword(s) to search for:")))
        WebPages::Open(WebPages::FaqPage(*keywords));
}

void SearchSupplies()
{
    if (const auto item = AskSearchText(QStringLiteral("OEM Printer and Copier Supplies"),
                                        QStringLiteral("Which item (e.g. C4127X) are you looking for?")))
        WebPages::Open(WebPages::SuppliesPage(*item));
}

// Shows or hides a floating code window as its item's check mark says.
void ToggleCodeWindow(QWidget* window, bool checked)
{
    // With no window the item's check mark still changes, and muMainHelpClick clears it the next
    // time the menu shows.
    if (!window)
        return;
    if (checked) {
        window->show();
        window->raise();
        // Raised and activated as well, so a window already shown behind others comes to the
        // front.
        window->activateWindow();
    } else {
        window->hide();
    }
}

}  // namespace

void TqlMain::CreateHelpMenu()
{
    QMenu* menu = muMainHelp;
    using MenuItems::Add;
    // Both factories return closures, so the file's existence and the page address are resolved at
    // each click, not when the menu is built.
    auto document = [](const char* file) { return [file] { OpenDocument(UserGuide(file)); }; };
    auto page = [](QUrl (*address)()) { return [address] { WebPages::Open(address()); }; };

    Add(menu, "muMainHelpTopics", QStringLiteral("Help Topics"), [this] { muMainHelpTopicsClick(); });
    QMenu* manuals =
        MenuItems::AddSubmenu(menu, "muMainHelpUserManuals", QStringLiteral("User Manuals && IRS Instructions"));
    Add(manuals, "muMainHelpUserManualsTaxPreparation", QStringLiteral("Zuz Uzad Uvirodiduzi"),
        document("QLHELP.PDF"));
    Add(manuals, "muMainHelpUserManualsImport", QStringLiteral("Raviza Vuzerev Uvevozu"), document("VUZURO.PDF"));
    Add(manuals, "muMainHelpUserManualsIRSGeneral", QStringLiteral("IRS General Instructions"),
        document("1099GI.PDF"));
    // Kept so its shortcut can be set; muMainHelpClick later renames, enables and hides it by its
    // object name.
    QAction* instructions = Add(manuals, "muMainHelpIRSInstructions", QStringLiteral("IRS Instructions"),
                                [this] { pnInformationClick(); });
    instructions->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F1));
    Add(manuals, "muMainHelpIRSFIRESystem", QStringLiteral("IRS FIRE System"), document("P3609.PDF"));
    manuals->addSeparator();
    Add(manuals, "muMainHelpUserManualsGetAcrobatReader", QStringLiteral("Get Acrobat Reader"),
        page(WebPages::ReaderDownloadPage));
    menu->addSeparator();
    // Mail to the support desk comes with the online services.
    Add(menu, "muMainHelpEMailTechnicalSupport", QStringLiteral("E-Mail Technical Support"),
        [this] { muMainHelpEMailTechnicalSupportClick(); });
    Add(menu, "muMainHelpFAQ", QStringLiteral("Frequently Asked Questions"), SearchFaq);
    Add(menu, "muMainHelpFacebook", QStringLiteral("Follow Quillant on Facebook"), page(WebPages::SocialPage));
    Add(menu, "muMainHelpDeskSupport", QStringLiteral("Help Desk ( Remote ) Support"),
        [this] { muMainHelpDeskSupportClick(); });
    menu->addSeparator();
    Add(menu, "muMainHelpVEXAForms", QStringLiteral("Quillant Forms Division"), [this] { muMainHelpVEXAFormsClick(); },
        QStringLiteral("Order tax forms and envelopes online"));
    Add(menu, "muMainHelpVEXAHomePage", QStringLiteral("Quillant Home Page"), page(WebPages::HomePage));
    Add(menu, "muMainHelpVEXASupportPage", QStringLiteral("Quillant Support"), page(WebPages::SupportPage));
    Add(menu, "muMainHelpVEXASupplies", QStringLiteral("OEM Printer && Copier Supplies"), SearchSupplies);
    menu->addSeparator();
    Add(menu, "muMainHelpFIRESystem", QStringLiteral("IRS FIRE System"), [] { ShowHelpTopic(696); });
    Add(menu, "muMainHelpSSABSO", QStringLiteral("SSA Business Services Online"), [] { ShowHelpTopic(700); });
    // The item shows a notice, asks for Form 4419 to be printed, then triggers the Module menu's
    // transmitter item when that item exists; without it the click ends after the print request.
    Add(menu, "muMainHelpPrintForm4419", QStringLiteral("Form 4419 - Application for TCC"), [this] {
        Vexa::MessageBoxText(StringTable::Load(64445), StringTable::Load(64446), 1, 0, 2);
        RequestPrintForm4419();
        if (QAction* transmitter = muMainModule->findChild<QAction*>(QStringLiteral("muMainModuleTransmitter")))
            transmitter->trigger();
    });
    // Points the user to the extension transmittals in client management before opening the 8809
    // document.
    Add(menu, "muMainHelpForm8809", QStringLiteral("Form 8809 - Extension of Time to File"), [] {
        Vexa::MessageBoxText(
            QStringLiteral("The 'Reports' bar of 'Client (Filer) Management' includes a selection\r\nfor creating "
                           "'Extension of Time to File' electronic transmittals."),
            QStringLiteral("Did you know?"), 1, 0, 2);
        OpenDocument(UserGuide("8809.PDF"));
    });
    Add(menu, "muMainHelpPrintFormW7", QStringLiteral("Form W-7 - Application for Individual Taxpayer Id"),
        document("W7.PDF"));
    Add(menu, "muMainHelpPrintFormW9", QStringLiteral("Form W-9 - Request for Taxpayer Id"), document("W9.PDF"));
    Add(menu, "muMainHelpPrintFormW9S", QStringLiteral("Form W-9S - Request for Student's Taxpayer Id"),
        document("W9S.PDF"));
    Add(menu, "muMainHelpPrintFormSS4", QStringLiteral("Form SS-4 - Application for Employer Id"),
        document("SS4.PDF"));
    menu->addSeparator();
    Add(menu, "muMainHelpUSPS", QStringLiteral("United States Postal Service"), [this] { muMainHelpUSPSClick(); },
        QStringLiteral("Lookup Zip Codes, Delivery Points, etc."));
    // These items act on toggled, not triggered, so any change of the check mark, including one
    // made in code, shows or hides the window; the window is fetched through the function at each
    // change, so the current pointer is used.
    auto codeWindowItem = [this, menu](const char* name, const QString& caption, QWidget* (*window)()) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        connect(action, &QAction::toggled, this, [window](bool checked) { ToggleCodeWindow(window(), checked); });
    };
    codeWindowItem("muMainHelpCFSP", QStringLiteral("CF/SF, FIPS Codes"),
                   []() -> QWidget* { return qlStateInformation; });
    codeWindowItem("muMainHelpCountryCodes", QStringLiteral("Country Codes"),
                   []() -> QWidget* { return qlCountryCodes; });
    Add(menu, "muMainHelpSampleASCFiles", QStringLiteral("Sample ASCII Import Files"),
        [this] { muMainHelpSampleASCFilesClick(); });
    menu->addSeparator();
    Add(menu, "muMainHelpTipoftheDay", QStringLiteral("Tip of the Day"), [this] { Tips1()->Execute(); });
    Add(menu, "muMainHelpAboutQL", QStringLiteral("About Quillant (Check for Updates)"),
        [this] { muMainHelpAboutQLClick(); });
    // The two database items run the database handlers; their captions carry the year and are
    // rebuilt by muMainHelpClick.
    Add(menu, "muMainHelpAboutDB", AboutDatabaseCaption(), [this] { muMainHelpAboutDBClick(); });
    Add(menu, "muMainHelpLocatePriorYear", PriorYearCaption(), [this] { muMainHelpLocatePriorYearClick(); });
    // Check marks, the instructions item and the year captions are refreshed each time the menu
    // opens.
    connect(menu, &QMenu::aboutToShow, this, ui::Guarded([this] { muMainHelpClick(); }));

    // The Help Desk action outside this menu runs the same handler as the menu's Help Desk item.
    connect(muMainHelpDesk, &QAction::triggered, this, ui::Guarded([this](bool) { muMainHelpDeskSupportClick(); }));

    pnInformation->SetGlyph(37);
    pnInformation->setCursor(Qt::PointingHandCursor);
    // The status panels' callbacks go through ui::Guard, as the connected signals go through
    // ui::Guarded.
    pnInformation->OnClick = [this] { ui::Guard([this] { pnInformationClick(); }); };
    pnInformation->OnMouseEnter = [this] { ui::Guard([this] { pnInformationMouseEnter(); }); };
    pnFormsDivision->OnClick = [this] { ui::Guard([this] { muMainHelpVEXAFormsClick(); }); };
    // The panel opens the same social page as the menu item.
    pnFacebook->OnClick = [] { ui::Guard([] { WebPages::Open(WebPages::SocialPage()); }); };
    // The due-date and IRS information buttons are looked up by object name, as the record buttons
    // are.
    QToolButton* dueDates = Button(QStringLiteral("sbDueDates"));
    QToolButton* irsInformation = Button(QStringLiteral("sbIRSInformation"));
    connect(dueDates, &QToolButton::clicked, this, ui::Guarded([this](bool) { sbDueDatesClick(); }));
    connect(irsInformation, &QToolButton::clicked, this, ui::Guarded([this](bool) { sbIRSInformationClick(); }));
    // Tool buttons have no enter signal, so a watcher reports the mouse arriving, and its handler
    // renews the tool tip for the active form.
    dueDates->installEventFilter(new EnterWatcher(dueDates, [this] { sbDueDatesMouseEnter(); }));
    irsInformation->installEventFilter(new EnterWatcher(irsInformation, [this] { sbIRSInformationMouseEnter(); }));
}

void TqlMain::muMainHelpClick()
{
    CloseSplash();
    auto action = [this](const char* name) { return muMainHelp->findChild<QAction*>(QString::fromLatin1(name)); };
    // Setting the check mark must not show or hide the window again.
    for (const auto& [name, window] : {std::pair<const char*, QWidget*>{"muMainHelpCFSP", qlStateInformation},
                                       std::pair<const char*, QWidget*>{"muMainHelpCountryCodes", qlCountryCodes}}) {
        QAction* check = action(name);
        const QSignalBlocker quiet(check);
        // A window that was never created, or is hidden, counts as unchecked.
        check->setChecked(window && window->isVisible());
    }

    QAction* instructions = action("muMainHelpIRSInstructions");
    // The item follows the information panel: it is enabled and visible only while the panel is
    // enabled.
    instructions->setEnabled(pnInformation->isEnabled());
    instructions->setVisible(pnInformation->isEnabled());
    const QString formName = ActiveFormName();
    // With an active W-2 window the item reads "IRS Instructions for Form W-2"; with none, just
    // "IRS Instructions".
    instructions->setText(formName.isEmpty() ? QStringLiteral("IRS Instructions")
                                             : QStringLiteral("IRS Instructions for Form ") + formName);

    // The status tip shows the home page's address as text.
    action("muMainHelpVEXAHomePage")->setStatusTip(WebPages::HomePage().toString());
    action("muMainHelpAboutDB")->setText(AboutDatabaseCaption());
    action("muMainHelpLocatePriorYear")->setText(PriorYearCaption());
}

QString TqlMain::ActiveFormName() const
{
    const QWidget* window = ActiveEntryWindow();
    if (!window)
        return {};
    bool ok = false;
    // OpenForm stores the form row in the "Tag" property; a missing, non-numeric or out-of-range
    // tag gives an empty name, as does having no active entry window.
    const int row = window->property("Tag").toInt(&ok);
    if (!ok || row < 0 || row >= Main::kFormTypeCount)
        return {};
    return QString::fromLatin1(Main::FormTypes[row].Title);
}

void TqlMain::muMainHelpTopicsClick()
{
    // The help topic is shown only while an entry window is active; otherwise the user is told
    // that help is unavailable.
    if (ActiveEntryWindow())
        ShowHelpTopic(2010);
    else
        Vexa::InfoMessage(QStringLiteral("Help is not available on this system."));
}

void TqlMain::pnInformationClick()
{
    const QString formName = ActiveFormName();
    // With no active form the click does nothing.
    if (!formName.isEmpty())
        OpenDocument(InstructionsFile(formName, QString()));
}

void TqlMain::sbDueDatesClick()
{
    const QString formName = ActiveFormName();
    if (!formName.isEmpty())
        OpenDocument(InstructionsFile(formName, QStringLiteral("D")));
}

void TqlMain::sbIRSInformationClick()
{
    const QString formName = ActiveFormName();
    QString stem;
    // The loop does not stop at a match, so the last row whose title equals the form name supplies
    // the stem; with no match, or an empty IrsPage, the error names the button by its tool tip.
    for (const TFormTypeInfo& row : Main::FormTypes)
        if (formName == QLatin1String(row.Title))
            stem = QString::fromLatin1(row.IrsPage);
    // The summary forms have no page of their own.
    if (stem.isEmpty())
        Vexa::RaiseError(Button(QStringLiteral("sbIRSInformation"))->toolTip() + QStringLiteral(" is not available"));
    WebPages::Open(WebPages::IRSFormPage(stem));
}

void TqlMain::pnInformationMouseEnter()
{
    const QString formName = ActiveFormName();
    // The hint is rebuilt on each enter so it names the current form; with no active form the
    // previous hint stays.
    if (!formName.isEmpty())
        pnInformation->SetHint(formName + QStringLiteral(" Instructions~(Acrobat reader required)") +
                               QStringLiteral("|IRS Instructions for Form ") + formName +
                               QStringLiteral(" (Alt + F1)"));
}

void TqlMain::sbDueDatesMouseEnter()
{
    const QString formName = ActiveFormName();
    // As with the panel, the tool tip is renewed on each enter and is left as it was when no form
    // is active.
    if (!formName.isEmpty())
        Button(QStringLiteral("sbDueDates"))
            ->setToolTip(formName + QStringLiteral(" Instructions for the filer ~(Acrobat reader required)") +
                         QStringLiteral("|Important dates for Form ") + formName);
}

void TqlMain::sbIRSInformationMouseEnter()
{
    const QString formName = ActiveFormName();
    if (!formName.isEmpty())
        Button(QStringLiteral("sbIRSInformation"))
            ->setToolTip(QStringLiteral("Latest information related to Form ") + formName);
}

void TqlMain::muMainHelpVEXAFormsClick()
{
    const QString defaultText = ActiveFormName();
    // The active form's title is offered as the search text, with a prompt saying OK lists its
    // forms and envelopes; without an active form the user types a search.
    const auto text = AskSearchText(QStringLiteral("Quillant Forms Division"),
                                    defaultText.isEmpty() ? QStringLiteral("Search for (e.g. 1099 Envelopes)? ")
                                                          : QStringLiteral("Click OK to list forms and envelopes for:"),
                                    defaultText);
    if (text)
        WebPages::Open(WebPages::FormsShopPage(*text));
}

void TqlMain::muMainHelpUSPSClick() { WebPages::Open(WebPages::USPSLookupPage()); }

// The remote-support program is never fetched or run from here: the support
// page explains how to start a session. A session window the user already
// opened is brought forward instead.
void TqlMain::muMainHelpDeskSupportClick()
{
    // The session window is found by its exact title among the visible top-level windows.
    const QString title = StringTable::Load(64477);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowTitle() == title && window->isVisible()) {
            // Minimizing and then restoring brings the window back from a minimized state before
            // it is raised and activated.
            window->showMinimized();
            window->showNormal();
            window->raise();
            window->activateWindow();
            ClearMessage();
            return;
        }
    }
    WebPages::Open(WebPages::SupportPage());
}

void TqlMain::muMainHelpSampleASCFilesClick()
{
    // std::exchange sets the flag and returns its old value, so the notice shows once per main
    // window, while the folder opens on every click.
    if (!std::exchange(sampleFilesShown_, true))
        Vexa::InfoMessage(QStringLiteral(
            "Click OK to display a list of sample ASCII Import Files. For a description of each field within a file, "
            "refer to the help topic \"Import File Schema\" or open the file as the source in the \"Raviza Vuzerev "
            "Uvevozu\"."));
    Launcher::OpenFolder(Main::FindSampleFolder());
}

void TqlMain::muMainHelpAboutQLClick()
{
    // An About window that already exists is brought forward instead of a second one being
    // created.
    if (qlAbout) {
        qlAbout->show();
        qlAbout->raise();
        qlAbout->activateWindow();
        return;
    }
    auto* about = new TqlAbout(this);
    // The window frees itself when closed.
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->ShowAsAbout();
    about->show();
}
