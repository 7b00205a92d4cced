/*
 * Tests how the main window creates and deletes desktop launchers on a freedesktop-style system.
 * Each test points XDG_DATA_HOME and XDG_CONFIG_HOME at a temporary folder, writes a
 * user-dirs.dirs there naming a Desktop folder, and builds a fresh main window over a temporary
 * settings file. A test calls a create or delete method, then checks the boxes the scripted
 * prompter recorded. It reads the written .desktop file back through ShortcutEntries and
 * ShortcutExecArguments, which parse it as a desktop would. The last test feeds installer names
 * full of quotes, escapes, field codes and line breaks, and requires either exactly that one path
 * in Exec or no launcher and no box at all.
 */
#include "foundation/ShellLnk.h"
#include "platform/rtl/Exception.h"
#include "platform/settings/Registry.h"
#include "platform/ui/Prompter.h"
#include "shell/Main.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The arguments of a launcher's Exec value as the desktop reads them: the
// string escapes of the entry first, then the quoting of the command line,
// then the field codes. nullopt when the value breaks the rules, which a
// desktop would refuse or read differently.
std::optional<QStringList> ShortcutExecArguments(const QString& value)
{
    QString line;
    for (int i = 0; i < value.size(); ++i) {
        if (value[i] != QLatin1Char('\\')) {
            line += value[i];
            continue;
        }
        // A lone backslash at the very end has nothing to escape, so the value is refused.
        if (++i == value.size())
            return std::nullopt;
        switch (value[i].unicode()) {
        case 's': line += QLatin1Char(' '); break;
        case 'n': line += QLatin1Char('\n'); break;
        case 't': line += QLatin1Char('\t'); break;
        case 'r': line += QLatin1Char('\r'); break;
        case '\\': line += QLatin1Char('\\'); break;
        // Any other escape, such as \" or \x, is not a string escape of the entry and makes the
        // whole value invalid.
        default: return std::nullopt;
        }
    }
    // Second pass splits the unescaped line on spaces; runs of spaces are skipped, so they never
    // produce empty arguments.
    QStringList args;
    int i = 0;
    while (i < line.size()) {
        if (line[i] == QLatin1Char(' ')) {
            ++i;
            continue;
        }
        QString arg;
        if (line[i] != QLatin1Char('"')) {
            // Unquoted: no reserved character may appear.
            while (i < line.size() && line[i] != QLatin1Char(' ')) {
                // Unquoted words may not hold tab, newline, quotes, backslash or shell-special
                // characters at all, so a$b or a;b fails the check rather than being read in some
                // way.
                if (QStringLiteral("\t\n\"'\\><~|&;$*?#()`").contains(line[i]))
                    return std::nullopt;
                arg += line[i++];
            }
        } else {
            ++i;
            for (;;) {
                if (i == line.size())
                    return std::nullopt;   // unterminated
                const QChar ch = line[i++];
                if (ch == QLatin1Char('"'))
                    break;
                // Inside quotes a backslash may only precede a double quote, backquote, dollar or
                // backslash; for example "a\"b" yields a"b, while "a\b" is refused.
                if (ch == QLatin1Char('\\')) {
                    if (i == line.size() || !QStringLiteral("\"`$\\").contains(line[i]))
                        return std::nullopt;
                    arg += line[i++];
                } else if (ch == QLatin1Char('`') || ch == QLatin1Char('$')) {
                    return std::nullopt;   // must be escaped inside quotes
                } else {
                    arg += ch;
                }
            }
            // A closing quote must end the argument: "ab"c is refused rather than joined into abc.
            if (i < line.size() && line[i] != QLatin1Char(' '))
                return std::nullopt;
        }
        // Field codes: only "%%" (a percent sign) is expected here.
        QString plain;
        // Third pass reads field codes in each argument: 100%%x gives 100%x, while %f, %u or a
        // trailing lone % makes the value fail.
        for (int j = 0; j < arg.size(); ++j) {
            if (arg[j] != QLatin1Char('%')) {
                plain += arg[j];
                continue;
            }
            if (++j == arg.size() || arg[j] != QLatin1Char('%'))
                return std::nullopt;
            plain += QLatin1Char('%');
        }
        args << plain;
    }
    return args;
}

// The key=value lines of a launcher, each key once.
std::map<QString, QString> ShortcutEntries(const QString& path)
{
    // A missing or unreadable file gives an empty map; a later entries["Exec"] then yields an
    // empty string, which parses to an empty list and fails the comparison.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::map<QString, QString> entries;
    // Empty lines are dropped and group headers are skipped just below, so keys of all groups land
    // in one map.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1Char('[')))
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        // Each kept line must have a key before its '='; a line without one fails the test, but
        // parsing carries on.
        EXPECT_GT(eq, 0) << line.toStdString();
        const QString key = line.left(eq);
        // A key seen twice fails the test, so a launcher cannot carry a second Exec line beside
        // the first.
        EXPECT_EQ(entries.count(key), 0u) << "twice: " << key.toStdString();
        entries[key] = line.mid(eq + 1);
    }
    return entries;
}

class ShortcutsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The old values are saved before being overridden, so TearDown can restore them or unset
        // those that were absent.
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"})
            savedEnv.push_back({name, qgetenv(name)});
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
        desktopFolder = dir.filePath(QStringLiteral("Desktop"));
        QDir().mkpath(dir.filePath(QStringLiteral("config")));
        QFile dirs(dir.filePath(QStringLiteral("config/user-dirs.dirs")));
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        // The Desktop location comes from this file under the temporary config home, not from the
        // real user's folders.
        dirs.write("XDG_DESKTOP_DIR=\"" + QFile::encodeName(desktopFolder) + "\"\n");
        dirs.close();
        ASSERT_TRUE(QDir().mkpath(desktopFolder));
        settings::UseUserRegistryFile(dir.filePath(QStringLiteral("registry.ini")));
        // The main window is built only after the environment and the settings file point into the
        // temporary folder.
        main = std::make_unique<TqlMain>();
    }
    void TearDown() override
    {
        // The main window is destroyed before the settings file is released and the environment
        // restored.
        main.reset();
        settings::UseUserRegistryFile({});
        for (const auto& [name, value] : savedEnv) {
            // A null value means the variable was not set before, so it is unset rather than set
            // to an empty string.
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }

    // A launcher's file is its title plus .desktop, inside the Desktop folder named in
    // user-dirs.dirs.
    QString DesktopLink(const QString& name) const { return QDir(desktopFolder).filePath(name + ".desktop"); }

    // Holds data, config, Desktop and registry.ini for one test, and is removed with the fixture.
    QTemporaryDir dir;
    QString desktopFolder;
    // Original values of the two XDG variables, null for one that was absent.
    std::vector<std::pair<const char*, QByteArray>> savedEnv;
    // Answers boxes from the queued Answer calls and records each box shown; tests expect
    // unexpected to stay empty.
    ui::ScriptedPrompter prompter;
    std::unique_ptr<TqlMain> main;
};

}  // namespace

// Creating the same program launcher twice must succeed each time with one information box, leave
// no busy cursor, and write an Exec that parses to only the program's own path.
TEST_F(ShortcutsTest, ProgramShortcutCreatedTwiceOverwritesAndReportsSuccess)
{
    const QString link = DesktopLink(QStringLiteral("Quillant 2014"));
    for (int time = 0; time < 2; ++time) {
        prompter.Answer(ui::Ok);
        main->CreateProgramShortcut(ShellLnk::CSIDL_DESKTOP, QStringLiteral("your desktop"));
        ASSERT_EQ(prompter.shown.size(), size_t(time + 1));
        const ui::Prompt& box = prompter.shown.back();
        EXPECT_EQ(box.kind, ui::PromptKind::Information);
        EXPECT_EQ(box.caption, QStringLiteral("Shortcut to Quillant 2014"));
        EXPECT_EQ(box.text, QStringLiteral("Shortcut successfully created on your desktop."));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);

        auto entries = ShortcutEntries(link);
        const QString program = QCoreApplication::applicationFilePath();
        EXPECT_EQ(ShortcutExecArguments(entries["Exec"]), QStringList{program});
        EXPECT_EQ(entries["Path"], QFileInfo(program).absolutePath());
        EXPECT_EQ(entries["Name"], QStringLiteral("Quillant 2014"));
        // Something else in its place is replaced on the second creation.
        QFile junk(link);
        // Overwrites the launcher with a different Exec, so the second round proves creation
        // replaces an existing file instead of failing or keeping it.
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly | QIODevice::Truncate));
        junk.write("[Desktop Entry]\nExec=/bin/false\n");
    }
    EXPECT_TRUE(prompter.unexpected.empty());
}

// The programs-menu location is applications under XDG_DATA_HOME; creating and then deleting there
// each show one success box.
TEST_F(ShortcutsTest, ProgramShortcutInTheProgramsMenu)
{
    prompter.Answer(ui::Ok);
    main->CreateProgramShortcut(ShellLnk::CSIDL_PROGRAMS, QStringLiteral("your programs menu"));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("data/applications/Quillant 2014.desktop"))));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, QStringLiteral("Shortcut successfully created on your programs menu."));

    prompter.Answer(ui::Ok);
    main->DeleteProgramShortcut(ShellLnk::CSIDL_PROGRAMS, QStringLiteral("your programs menu"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("data/applications/Quillant 2014.desktop"))));
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[1].text, QStringLiteral("Shortcut successfully deleted from your programs menu."));
}

// With no Desktop folder the creation shows one error box and then throws EAbort, still leaving no
// override cursor.
TEST_F(ShortcutsTest, MissingFolderEndsTheCreation)
{
    ASSERT_TRUE(QDir(desktopFolder).removeRecursively());
    prompter.Answer(ui::Ok);
    EXPECT_THROW(main->CreateProgramShortcut(ShellLnk::CSIDL_DESKTOP, QStringLiteral("your desktop")),
                 rtl::EAbort);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].kind, ui::PromptKind::Error);
    EXPECT_EQ(prompter.shown[0].text, QStringLiteral("Unable to locate the folder for your desktop."));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ShortcutsTest, ShortcutThatCannotBeWrittenIsReported)
{
    // A folder where the file would go.
    ASSERT_TRUE(QDir().mkpath(DesktopLink(QStringLiteral("Quillant 2014"))));
    // The folder in the launcher's place makes the write fail; the error box then has the caption
    // Information, not the launcher caption used for success.
    prompter.Answer(ui::Ok);
    main->CreateProgramShortcut(ShellLnk::CSIDL_DESKTOP, QStringLiteral("your desktop"));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].kind, ui::PromptKind::Error);
    EXPECT_EQ(prompter.shown[0].caption, QStringLiteral("Information"));
    EXPECT_EQ(prompter.shown[0].text, QStringLiteral("Unable to create a shortcut on your desktop."));
}

TEST_F(ShortcutsTest, DeletingAMissingShortcutIsReported)
{
    // The delete is reported as an error both when the folder exists without the launcher and when
    // the folder itself is gone.
    for (const bool folderThere : {true, false}) {
        if (!folderThere)
            ASSERT_TRUE(QDir(desktopFolder).removeRecursively());
        // Clearing shown leaves each round's box as the only one checked.
        prompter.shown.clear();
        prompter.Answer(ui::Ok);
        main->DeleteProgramShortcut(ShellLnk::CSIDL_DESKTOP, QStringLiteral("your desktop"));
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].kind, ui::PromptKind::Error);
        EXPECT_EQ(prompter.shown[0].caption, QStringLiteral("Shortcut to Quillant 2014"));
        EXPECT_EQ(prompter.shown[0].text, QStringLiteral("Unable to delete the shortcut from your desktop."));
    }
}

TEST_F(ShortcutsTest, UpdateShortcutWithItsInstructions)
{
    // Neither the installer nor its download folder is ever created; the launcher only names them,
    // with Path set to the installer's folder.
    const QString installer = dir.filePath(QStringLiteral("download/QL2014SP3.run"));
    prompter.Answer(ui::Ok);
    main->CreateUpdateShortcut(installer, QStringLiteral("14.3.0"));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].kind, ui::PromptKind::Information);
    EXPECT_EQ(prompter.shown[0].caption, QStringLiteral("Update Quillant 2014"));
    EXPECT_EQ(prompter.shown[0].text, QStringLiteral("The following shortcut has been created on your Desktop\r\n"
                                                     "\r\n"
                                                     "\"Update Quillant 2014\"\r\n"
                                                     "\r\n"
                                                     "Installation Instructions\r\n"
                                                     "\r\n"
                                                     "1) Have all users exit Quillant.\r\n"
                                                     "2) Double-click the shortcut shown above.\r\n"
                                                     "3) When done, start Quillant.\r\n"
                                                     "4) From the 'Help' menu, select \"About Quillant\"\r\n"
                                                     "5) The version should now read 14.3.0\r\n"
                                                     "6) Delete the shortcut from your Desktop."));
    const QString link = DesktopLink(QStringLiteral("Update Quillant 2014"));
    auto entries = ShortcutEntries(link);
    EXPECT_EQ(ShortcutExecArguments(entries["Exec"]), QStringList{installer});
    EXPECT_EQ(entries["Path"], dir.filePath(QStringLiteral("download")));

    // Deleting the update launcher shows no box, and deleting it again when it is already gone is
    // silent too, so the count stays at one.
    main->DeleteUpdateShortcut();
    EXPECT_FALSE(QFileInfo::exists(link));
    main->DeleteUpdateShortcut();   // errors are ignored
    EXPECT_EQ(prompter.shown.size(), 1u);

    // Without a desktop nothing is made and nothing is said.
    ASSERT_TRUE(QDir(desktopFolder).removeRecursively());
    // With the Desktop folder removed, creating the update launcher writes nothing and shows
    // nothing.
    main->CreateUpdateShortcut(installer, QStringLiteral("14.3.0"));
    EXPECT_EQ(prompter.shown.size(), 1u);
    EXPECT_TRUE(prompter.unexpected.empty());
}

TEST_F(ShortcutsTest, PathsCannotChangeTheCommandOfTheLauncher)
{
    const char* const names[] = {
        "my setup.run",
        "a\"b.run",
        "a'b.run",
        "back\\slash.run",
        "$(touch pwned).run",
        "`id`.run",
        "${HOME}.run",
        "100%f %u %%.run",
        "semi;colon&amp|pipe>x<y*?#~().run",
        "line\nExec=/bin/sh -c id\n.run",
        "tab\there\rcr.run",
        "end\\",
    };
    const QString link = DesktopLink(QStringLiteral("Update Quillant 2014"));
    for (const char* name : names) {
        // The folder down load puts a space in every path, so even the plainest name needs quoting
        // in Exec.
        const QString installer = dir.filePath(QStringLiteral("down load/")) + QString::fromUtf8(name);
        QFile::remove(link);
        prompter.shown.clear();
        prompter.Answer(ui::Ok);
        main->CreateUpdateShortcut(installer, QStringLiteral("14.3.0"));
        // Either outcome passes: a name may be refused, but only silently, and any launcher that
        // is written must parse back to exactly the installer path as its sole argument.
        if (!QFileInfo::exists(link)) {
            // Refused: then nothing may have been said either.
            EXPECT_TRUE(prompter.shown.empty()) << name;
            continue;
        }
        auto entries = ShortcutEntries(link);
        EXPECT_EQ(ShortcutExecArguments(entries["Exec"]), QStringList{installer}) << name;
        // A newline in the name must not have added a second Exec or any other key.
        EXPECT_EQ(entries.size(), 7u) << name;   // Type, Version, Name, Comment, Exec, Path, Terminal
    }
}
