// Version data, GUIDs, shortcuts and the form-size marker.
#include "common/TestSupport.h"
#include "foundation/AutoSize.h"
#include "foundation/GuidGen.h"
#include "foundation/ShellLnk.h"
#include "foundation/VerInfo.h"
#include "platform/sys/Services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <set>

namespace {

// --- version data -------------------------------------------------------------------

TEST(VerInfo, OwnProgramCarriesTheBuildVersion)
{
    const TVerInfoRes info(QCoreApplication::applicationFilePath());
    EXPECT_EQ(info.GetValue(TVerInfoRes::ProductName), QStringLiteral("QUILLANT"));
    // "14.00" and, for a patch release, ".n": the update check joins them.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d\\d$"))
                    .match(info.GetValue(TVerInfoRes::ProductVersion))
                    .hasMatch())
        << info.GetValue(TVerInfoRes::ProductVersion).toStdString();
    const QString servicePack = info.GetValue(TVerInfoRes::ServicePack);
    EXPECT_TRUE(servicePack.isEmpty() || QRegularExpression(QStringLiteral("^\\.\\d+$")).match(servicePack).hasMatch());
    EXPECT_TRUE(info.GetValue(TVerInfoRes::FileVersion)
                    .startsWith(info.GetValue(TVerInfoRes::ProductVersion).section(QLatin1Char('.'), 0, 0) +
                                QLatin1Char('.')));
    EXPECT_FALSE(info.GetValue(TVerInfoRes::LegalCopyright).isEmpty());
    EXPECT_EQ(info.GetValue(10), QString());
    EXPECT_EQ(info.GetValue(-1), QString());
}

TEST(VerInfo, ValuesAreReadUnderTheFirstTranslation)
{
    VersionBlock block;
    block.translation = VersionBlock::Translation{0x0407, 0x04B0};
    block.strings.insert(QStringLiteral("\\StringFileInfo\\040704B0\\ProductVersion"), QStringLiteral("23.00"));
    block.strings.insert(QStringLiteral("\\StringFileInfo\\040904E4\\CompanyName"), QStringLiteral("other"));
    const TVerInfoRes info(QStringLiteral("setup.exe"), block);
    EXPECT_EQ(info.GetValue(8), QStringLiteral("23.00"));
    // No "ServicePack" entry, and a value of another translation is not seen.
    EXPECT_EQ(info.GetValue(9), QString());
    EXPECT_EQ(info.GetValue(0), QString());
}

TEST(VerInfo, Errors)
{
    try {
        TVerInfoRes info(QStringLiteral("/bin/sh"));
        FAIL() << "no error";
    } catch (const ENoVerInfoError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("No version information for /bin/sh"));
    }
    try {
        TVerInfoRes info(QStringLiteral("x.dll"), VersionBlock());
        FAIL() << "no error";
    } catch (const EVerInfoError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("No language information available for x.dll"));
    }
}

// --- GUIDs ------------------------------------------------------------------------------

// Random bytes 0, 1, 2, ... or all one value.
class CountingServices : public sys::FixedServices {
public:
    explicit CountingServices(int fill = -1) : fill_(fill) {}
    void RandomBytes(uint8_t* out, std::size_t count) override
    {
        for (std::size_t i = 0; i < count; ++i)
            out[i] = fill_ < 0 ? uint8_t(i) : uint8_t(fill_);
    }

private:
    int fill_;
};

TEST(GuidGen, VersionAndVariantBitsInTheirBytes)
{
    struct Case {
        int fill;
        const char* text;
        const char* digits;  // the form a return's identifier takes
    };
    const Case cases[] = {
        {-1, "{03020100-0504-4706-8809-0A0B0C0D0E0F}", "030201000504470688090A0B0C0D0E0F"},
        {0xFF, "{FFFFFFFF-FFFF-4FFF-BFFF-FFFFFFFFFFFF}", "FFFFFFFFFFFF4FFFBFFFFFFFFFFFFFFF"},
        {0x00, "{00000000-0000-4000-8000-000000000000}", "00000000000040008000000000000000"},
    };
    for (const auto& c : cases) {
        CountingServices services(c.fill);
        sys::ScopedServices scoped(&services);
        TGuid guid;
        GuidGen::CreateRandomGuid(guid);
        EXPECT_EQ(GuidGen::GuidToString(guid).toStdString(), c.text);
        EXPECT_EQ(GuidGen::GuidToDigits(guid).toStdString(), c.digits);
    }
}

TEST(GuidGen, RandomGuidsDifferAndCarryVersionFour)
{
    const QRegularExpression form(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\\}$"));
    std::set<QString> seen;
    for (int i = 0; i < 500; ++i) {
        TGuid guid;
        GuidGen::CreateRandomGuid(guid);
        const QString text = GuidGen::GuidToString(guid);
        ASSERT_TRUE(form.match(text).hasMatch()) << text.toStdString();
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 500u);

    // Fixed services give the same GUIDs run after run.
    TGuid a, b;
    {
        sys::FixedServices services;
        sys::ScopedServices scoped(&services);
        GuidGen::CreateRandomGuid(a);
    }
    {
        sys::FixedServices services;
        sys::ScopedServices scoped(&services);
        GuidGen::CreateRandomGuid(b);
    }
    EXPECT_EQ(a, b);
}

// --- shortcuts ----------------------------------------------------------------------------

class ShellLnkTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"})
            saved_.push_back({name, qgetenv(name)});
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir_.filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.filePath(QStringLiteral("config"))));
    }
    void TearDown() override
    {
        for (const auto& [name, value] : saved_) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }
    // Names the desktop folder in the user's folder settings.
    void SetDesktop(const QString& folder)
    {
        QDir().mkpath(dir_.filePath(QStringLiteral("config")));
        QFile file(dir_.filePath(QStringLiteral("config/user-dirs.dirs")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("XDG_DESKTOP_DIR=\"" + QFile::encodeName(folder) + "\"\n");
    }

    QTemporaryDir dir_;
    std::vector<std::pair<const char*, QByteArray>> saved_;
};

TEST_F(ShellLnkTest, ProgramShortcutIsALauncher)
{
    const QString link = ShellLnk::LinkFileName(dir_.path(), QStringLiteral("Quillant 2014"));
    EXPECT_EQ(link, dir_.filePath(QStringLiteral("Quillant 2014.desktop")));
    for (int time = 0; time < 2; ++time) {
        // A second creation overwrites the first.
        ASSERT_TRUE(ShellLnk::CreateShellLink(QStringLiteral("Quillant 2014"), QStringLiteral("/opt/quillant/quillant"),
                                              QStringLiteral("/opt/quillant"), QString(),
                                              QStringLiteral("/opt/quillant/quillant.png"), link, 0));
        EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(link),
                                                 QStringLiteral("foundation/program-shortcut.desktop")),
                  QString());
    }
    EXPECT_TRUE(QFileInfo(link).isExecutable());
}

TEST_F(ShellLnkTest, PathsAndArgumentsCannotChangeTheCommand)
{
    const QString link = dir_.filePath(QStringLiteral("Update Quillant 2014.desktop"));
    ASSERT_TRUE(ShellLnk::CreateShellLink(QStringLiteral("Update \"Quillant\"\n2014"),
                                          QStringLiteral("/tmp/my $HOME/setup `x` 100%.exe"),
                                          QStringLiteral("/tmp/my $HOME"), QStringLiteral("/S \"C:\\Program Files\" %f"),
                                          QString(), link, 3));
    EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(link),
                                             QStringLiteral("foundation/quoted-shortcut.desktop")),
              QString());
}

TEST_F(ShellLnkTest, UnwritableLinkFails)
{
    EXPECT_FALSE(ShellLnk::CreateShellLink(QStringLiteral("x"), QStringLiteral("/bin/true"), QString(), QString(),
                                           QString(), dir_.filePath(QStringLiteral("missing/x.desktop")), 0));
}

TEST_F(ShellLnkTest, SpecialFoldersMapToXdgFolders)
{
    QString path = QStringLiteral("stale");
    const QString applications = dir_.filePath(QStringLiteral("data/applications"));
    for (int id : {ShellLnk::CSIDL_PROGRAMS, ShellLnk::CSIDL_STARTMENU}) {
        ASSERT_TRUE(ShellLnk::GetSpecialFolderPath(path, id));
        EXPECT_EQ(path, applications);
        EXPECT_TRUE(QFileInfo(applications).isDir());
    }

    const QString desktop = dir_.filePath(QStringLiteral("Desk top"));
    SetDesktop(desktop);
    EXPECT_FALSE(ShellLnk::GetSpecialFolderPath(path, ShellLnk::CSIDL_DESKTOP));  // not there yet
    EXPECT_EQ(path, QString());
    ASSERT_TRUE(QDir().mkpath(desktop));
    for (int id : {ShellLnk::CSIDL_DESKTOP, ShellLnk::CSIDL_DESKTOPDIRECTORY}) {
        ASSERT_TRUE(ShellLnk::GetSpecialFolderPath(path, id));
        EXPECT_EQ(path, desktop);
    }

    path = QStringLiteral("stale");
    EXPECT_FALSE(ShellLnk::GetSpecialFolderPath(path, 0x0026));
    EXPECT_EQ(path, QString());
}

// --- form size marker ---------------------------------------------------------------------------

TEST(AutoSize, ClientSizeFromTheMarkerUntilFirstShown)
{
    QWidget form;
    form.resize(640, 480);
    auto* marker = new TAutoSize(&form, QPoint(400, 300));
    EXPECT_EQ(marker->size(), QSize(2, 2));
    form.resize(100, 100);
    form.move(30, 40);
    form.show();
    EXPECT_EQ(form.size(), QSize(402, 302));
    // From the first showing on the size is the user's.
    form.resize(500, 450);
    EXPECT_EQ(form.size(), QSize(500, 450));
}

TEST(AutoSize, MarkerMovedBeforeShowingCounts)
{
    QWidget form;
    auto* marker = new TAutoSize(&form);
    marker->move(250, 120);
    form.show();
    EXPECT_EQ(form.size(), QSize(252, 122));
}

TEST(AutoSize, MdiChildFrameIsSizedAroundTheForm)
{
    QMdiArea area;
    area.resize(1200, 900);
    area.show();
    auto* form = new QWidget;
    form->resize(100, 100);
    new TAutoSize(form, QPoint(400, 300));
    QMdiSubWindow* frame = area.addSubWindow(form);
    frame->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(form->size(), QSize(402, 302));
    EXPECT_GT(frame->width(), 402);
}

TEST(AutoSize, SecondMarkerOnOneForm)
{
    QWidget form;
    new TAutoSize(&form);
    try {
        new TAutoSize(&form);
        FAIL() << "no error";
    } catch (const TDuplicateError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("A TAutoSize component already exists"));
    }
    EXPECT_EQ(form.findChildren<TAutoSize*>().size(), 1);
}

}  // namespace
