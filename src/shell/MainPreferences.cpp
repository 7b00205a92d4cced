/*
 * Builds the Preferences menu and carries out its items. Five items open the preferences window on
 * a page index, and its stored settings are read back after it closes, however it ends. The other
 * items write Main's flags directly, and most of them save the flags at once with
 * WriteSettings("Desktop"). aboutToShow handlers refresh the checks and visibility from those
 * flags each time a menu opens. The shortcut submenus are generated from a small table of folders.
 */
#include "shell/Main.h"

#include "foundation/ShellLnk.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"
#include "foundation/MainSettings.h"
#include "shell/QLPref.h"

#include <QMenu>
#include <memory>

namespace {

int AskYesNo(const QString& text, const QString& caption, ui::Icon icon, int defaultButton)
{
    ui::Prompt p;
    p.kind = ui::PromptKind::Confirmation;
    p.text = text;
    p.caption = caption;
    p.buttons = {ui::Yes, ui::No};
    p.defaultButton = defaultButton;
    p.icon = icon;
    return ui::ShowPrompt(p);
}

}  // namespace

void TqlMain::CreatePreferencesMenu()
{
    QMenu* menu = muMainPreferences;
    // Names each action so it can be found by object name, and runs its handler through
    // ui::Guarded; the triggered flag is ignored.
    auto item = [this](QMenu* in, const char* name, const QString& caption, std::function<void()> handler) {
        QAction* action = in->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, ui::Guarded([handler](bool) { handler(); }));
        return action;
    };
    // Both the submenu and its menu action get the name, so either can be found by it.
    auto submenu = [](QMenu* in, const char* name, const QString& caption) {
        QMenu* sub = in->addMenu(caption);
        sub->setObjectName(QString::fromLatin1(name));
        sub->menuAction()->setObjectName(QString::fromLatin1(name));
        return sub;
    };

    // The number is the page that ShowPreferences selects, 0 to 4 in menu order.
    item(menu, "muMainPreferencesDesktop", QStringLiteral("Desktop..."), [this] { ShowPreferences(0); });
    item(menu, "muMainPreferencesFocusColors", QStringLiteral("Focus Colors..."), [this] { ShowPreferences(1); });
    item(menu, "muMainPreferencesPrinters", QStringLiteral("Printers..."), [this] { ShowPreferences(2); });
    item(menu, "muMainPreferencesLaserOffsets", QStringLiteral("Laser, GDI Offsets..."), [this] { ShowPreferences(3); });
    item(menu, "muMainPreferencesUSPS", QStringLiteral("US Postal Services..."), [this] { ShowPreferences(4); });
    menu->addSeparator();
    QAction* checkForUpdates =
        item(menu, "muMainPreferencesCheckForUpdates", QStringLiteral("Check for Updates at Startup..."), [this] {
            ui::Beep();
            // Only Yes turns the check on; any other answer turns it off. The choice is saved at
            // once.
            Main::CheckForUpdates = AskYesNo(QStringLiteral("Should Quillant check for updates at startup?"),
                                             QStringLiteral("Check for Updates"), ui::Icon::Question,
                                             ui::Yes) == ui::Yes;
            WriteSettings(QStringLiteral("Desktop"));
        });
    checkForUpdates->setCheckable(true);
    // Once this item has set the flag, the aboutToShow handler below hides it.
    QAction* okayToExit = item(menu, "muMainPreferencesDisplayOkaytoExit",
                               QStringLiteral("Confirm \"Okay to Exit\" "), [] { Main::OkayToExit = true; });

    QMenu* mail = submenu(menu, "muMainPreferencesEMailDelivery", QStringLiteral("E-Mail Delivery Interface"));
    QAction* mapi = item(mail, "muMainPreferencesEMailDeliveryMAPI", QStringLiteral("MAPI Mail"), [this] {
        // When no mail program is detected, the operator may still choose MAPI, with No as the
        // default. WEBMail is always set to the opposite, so exactly one flag is on after either
        // item.
        Main::MAPIMail = QLPref::MailInstalled();
        if (!Main::MAPIMail)
            Main::MAPIMail = AskYesNo(QStringLiteral("Do you still want to use MAPI?"),
                                      QStringLiteral("MAPI may not be installed."), ui::Icon::Warning,
                                      ui::No) == ui::Yes;
        Main::WEBMail = !Main::MAPIMail;
        WriteSettings(QStringLiteral("Desktop"));
    });
    QAction* web = item(mail, "muMainPreferencesEMailDeliveryWeb", QStringLiteral("WEB Mail"), [this] {
        Main::MAPIMail = false;
        Main::WEBMail = true;
        WriteSettings(QStringLiteral("Desktop"));
    });
    mapi->setCheckable(true);
    web->setCheckable(true);
    // The two items are not grouped, so their checks are set from the flags each time the submenu
    // opens.
    connect(mail, &QMenu::aboutToShow, this, [mapi, web] {
        mapi->setChecked(Main::MAPIMail);
        web->setChecked(Main::WEBMail);
    });

    struct Folder {
        const char* suffix;
        const char* caption;
        int id;
        const char* phrase;
    };
    // Each row gives the object-name suffix, the caption, the folder id and the phrase passed to
    // the shortcut methods. For example, "Desktop" yields muMainPreferencesCreateShortcutDesktop
    // and muMainPreferencesDeleteShortcutDesktop.
    const Folder folders[] = {
        {"Desktop", "Desktop", ShellLnk::CSIDL_DESKTOP, "your desktop"},
        {"StartMenu", "Start Menu", ShellLnk::CSIDL_STARTMENU, "your start menu"},
        {"ProgramsMenu", "Programs Menu", ShellLnk::CSIDL_PROGRAMS, "your programs menu"},
    };
    QMenu* create = submenu(menu, "muMainPreferencesCreateShortcut", QStringLiteral("Create Shortcut on the..."));
    QMenu* remove = submenu(menu, "muMainPreferencesDeleteShortcut", QStringLiteral("Delete Shortcut from the..."));
    for (const Folder& f : folders) {
        // Copied out so the handlers capture values rather than the local table, which is gone by
        // the time they run.
        const int id = f.id;
        const QString phrase = QString::fromLatin1(f.phrase);
        const QByteArray createName = QByteArray("muMainPreferencesCreateShortcut") + f.suffix;
        const QByteArray deleteName = QByteArray("muMainPreferencesDeleteShortcut") + f.suffix;
        item(create, createName.constData(), QString::fromLatin1(f.caption),
             [this, id, phrase] { CreateProgramShortcut(id, phrase); });
        item(remove, deleteName.constData(), QString::fromLatin1(f.caption),
             [this, id, phrase] { DeleteProgramShortcut(id, phrase); });
    }

    // The splash is closed before the menu shows, as for the Module menu.
    connect(menu, &QMenu::aboutToShow, this, [this, okayToExit, checkForUpdates] {
        CloseSplash();
        okayToExit->setVisible(!Main::OkayToExit);
        checkForUpdates->setChecked(Main::CheckForUpdates);
    });
}

void TqlMain::ShowPreferences(int page)
{
    // The stored settings are read back however the window ends, which undoes
    // every change made to the live components without Apply.
    auto reread = [this] {
        ReadSettings();
        QLPref::ApplyHints(*balloonHint1_);
        QLPref::ApplyFocusColors(*focusColor1_);
    };
    std::unique_ptr<TqlPreferences> preferences;
    // The unique_ptr owns the window, so it is destroyed even if something throws. The catch
    // rereads the settings before rethrowing, so a failure undoes changes too.
    try {
        preferences = std::make_unique<TqlPreferences>(this);
        preferences->SelectPage(page);
        ui::RunModal(preferences.get());
    } catch (...) {
        reread();
        throw;
    }
    reread();
}
