/*
 * Tests the update check: how it builds the check and service-pack addresses from a configurable
 * host, fetches a reply body over HTTP within a time limit, reads its own version from version
 * info, and decides whether a reply names a strictly newer version. Each test points the user
 * settings at a temporary file; the version-info reader and the fetcher are replaceable hooks,
 * reset in TearDown so no replacement reaches the next test. A small loopback server answers
 * HttpGet with fixed bytes, so replies, errors, refused connections and silence are tested without
 * the real server.
 */
#include "platform/settings/Registry.h"
#include "shell/UpdateCheck.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

class UpdateCheckTest : public ::testing::Test {
protected:
    void SetUp() override { settings::UseUserRegistryFile(dir.filePath(QStringLiteral("registry.ini"))); }
    void TearDown() override
    {
        UpdateCheck::SetVersionInfoReader(nullptr);
        UpdateCheck::SetFetcher(nullptr);
        settings::UseUserRegistryFile({});
    }
    QTemporaryDir dir;
};

// A web server on the loopback interface that answers every request with
// the given bytes (or never, when they are empty) and keeps the request lines.
class LoopbackServer {
public:
    // Listens on a free loopback port; for each connection, the first read records the request
    // line up to the first CRLF, then writes the fixed reply and closes. With an empty reply it
    // records the request and stays silent, for testing the time limit.
    explicit LoopbackServer(QByteArray response) : response_(std::move(response))
    {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray request = socket->readAll();
                    requests.append(QString::fromLatin1(request.left(request.indexOf("\r\n"))));
                    if (response_.isEmpty())
                        return;
                    socket->write(response_);
                    socket->disconnectFromHost();
                });
            }
        });
    }

    // Keeps the path and query of the given address and swaps scheme, host and port, so a real
    // check address is sent to this server over plain HTTP.
    QUrl Address(const QUrl& like) const
    {
        QUrl address = like;
        address.setScheme(QStringLiteral("http"));
        address.setHost(QStringLiteral("127.0.0.1"));
        address.setPort(server_.serverPort());
        return address;
    }

    QStringList requests;

private:
    QByteArray response_;
    QTcpServer server_;
};

// Builds a minimal HTTP/1.1 reply whose Content-Length is the body size, e.g. 7 for "14.00.3", and
// which closes the connection after it.
QByteArray Response(const char* status, const QByteArray& body)
{
    return QByteArray("HTTP/1.1 ") + status + "\r\nContent-Type: text/plain\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

TEST_F(UpdateCheckTest, AddressesUseTheConfiguredServerOverHttps)
{
    EXPECT_EQ(UpdateCheck::CheckAddress().toString(QUrl::FullyEncoded),
              "https://updates.quillant.example/CheckVersion.php?Alias=RE2014");
    EXPECT_EQ(UpdateCheck::ServicePackAddress(QStringLiteral("2014")).toString(QUrl::FullyEncoded),
              "https://updates.quillant.example/download/MORV/2014/QL/SP/setup.exe");
    // A host name in the WebHosts/Updates setting replaces the default host and keeps path and
    // query.
    settings::AppKey().WriteString(QStringLiteral("WebHosts"), QStringLiteral("Updates"),
                                   QStringLiteral("versions.example.org"));
    EXPECT_EQ(UpdateCheck::CheckAddress().toString(QUrl::FullyEncoded),
              "https://versions.example.org/CheckVersion.php?Alias=RE2014");
    // A value that is no host name is not taken.
    settings::AppKey().WriteString(QStringLiteral("WebHosts"), QStringLiteral("Updates"),
                                   QStringLiteral("evil.example/path?x="));
    EXPECT_EQ(UpdateCheck::CheckAddress().toString(QUrl::FullyEncoded),
              "https://updates.quillant.example/CheckVersion.php?Alias=RE2014");
    // A host may name its port; an impossible port is refused with the host.
    const struct {
        const char* setting;
        const char* address;
    } ports[] = {
        {"127.0.0.1:8443", "https://127.0.0.1:8443/CheckVersion.php?Alias=RE2014"},
        {"versions.example.org:443", "https://versions.example.org:443/CheckVersion.php?Alias=RE2014"},
        {"versions.example.org:0", "https://updates.quillant.example/CheckVersion.php?Alias=RE2014"},
        {"versions.example.org:65536", "https://updates.quillant.example/CheckVersion.php?Alias=RE2014"},
        {"versions.example.org:+80", "https://updates.quillant.example/CheckVersion.php?Alias=RE2014"},
        {"versions.example.org:", "https://updates.quillant.example/CheckVersion.php?Alias=RE2014"},
        {"user@versions.example.org:80", "https://updates.quillant.example/CheckVersion.php?Alias=RE2014"},
    };
    // A refused host:port setting falls back to the default host entirely: ports 0 and 65536 are
    // out of range, and a sign, an empty port or user info make it no plain host and port.
    for (const auto& c : ports) {
        settings::AppKey().WriteString(QStringLiteral("WebHosts"), QStringLiteral("Updates"),
                                       QString::fromLatin1(c.setting));
        EXPECT_EQ(UpdateCheck::CheckAddress().toString(QUrl::FullyEncoded).toStdString(), c.address) << c.setting;
    }
}

TEST_F(UpdateCheckTest, GetReturnsTheBodyOrNothing)
{
    LoopbackServer newest(Response("200 OK", "14.00.3"));
    const QUrl check = newest.Address(UpdateCheck::CheckAddress());
    // The body of a 200 reply is returned, and the server saw one GET for the check path and
    // query.
    EXPECT_EQ(UpdateCheck::HttpGet(check, 5000), QStringLiteral("14.00.3"));
    ASSERT_EQ(newest.requests.size(), 1);
    EXPECT_EQ(newest.requests[0], "GET /CheckVersion.php?Alias=RE2014 HTTP/1.1");

    LoopbackServer unknown(Response("200 OK", "?"));
    EXPECT_EQ(UpdateCheck::HttpGet(unknown.Address(check), 5000), QStringLiteral("?"));
    LoopbackServer empty(Response("200 OK", ""));
    // An empty 200 body gives an empty string, not a missing value, while a 404 gives no value at
    // all.
    EXPECT_EQ(UpdateCheck::HttpGet(empty.Address(check), 5000), QString());

    LoopbackServer missing(Response("404 Not Found", "no such page"));
    EXPECT_FALSE(UpdateCheck::HttpGet(missing.Address(check), 5000).has_value());

    QUrl closed = check;
    {
        // The server goes at the end of the block, so its address then points at a closed port.
        LoopbackServer gone(QByteArray{});
        closed = gone.Address(check);
    }
    EXPECT_FALSE(UpdateCheck::HttpGet(closed, 5000).has_value());

    LoopbackServer silent(QByteArray{});
    QElapsedTimer clock;
    clock.start();
    // A silent server with a 300 ms limit gives no value well within 4 s, though the request did
    // arrive.
    EXPECT_FALSE(UpdateCheck::HttpGet(silent.Address(check), 300).has_value());
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_EQ(silent.requests.size(), 1);
}

TEST_F(UpdateCheckTest, OwnVersionIsProductVersionAndServicePack)
{
    VersionBlock block = VersionBlock::OwnProgram();
    TVerInfoRes own(QStringLiteral("quillant"), block);
    // The own version is the product version followed directly by the service pack.
    EXPECT_EQ(UpdateCheck::OwnVersion(),
              own.GetValue(TVerInfoRes::ProductVersion) + own.GetValue(TVerInfoRes::ServicePack));

    VersionBlock patched;
    patched.translation = VersionBlock::Translation{0x0409, 0x04E4};
    patched.strings.insert(QStringLiteral("\\StringFileInfo\\040904E4\\ProductVersion"), QStringLiteral("23.00"));
    patched.strings.insert(QStringLiteral("\\StringFileInfo\\040904E4\\ServicePack"), QStringLiteral(".2"));
    // A replaced reader gives "23.00" + ".2" = "23.00.2", and an empty block gives an empty
    // string.
    UpdateCheck::SetVersionInfoReader([patched] { return TVerInfoRes(QStringLiteral("quillant"), patched); });
    EXPECT_EQ(UpdateCheck::OwnVersion(), "23.00.2");

    UpdateCheck::SetVersionInfoReader([] { return TVerInfoRes(QStringLiteral("quillant"), VersionBlock{}); });
    EXPECT_EQ(UpdateCheck::OwnVersion(), QString());
}

TEST_F(UpdateCheckTest, OnlyAStrictlyNewerVersionIsAnnounced)
{
    struct Case {
        const char* answer;
        const char* own;
        bool newer;
    };
    // The cases show the rules: parts compare as numbers and a missing part as 0; blanks and line
    // ends around are trimmed; accepted answers are at most 23 characters once trimmed, four
    // 5-digit parts, while the 24- and 25-character ones are refused; any other character, an
    // empty part or no own version gives false.
    const Case cases[] = {
        {"23.00.3", "23.00.2", true},
        {"23.00.10", "23.00.3", true},   // parts are numbers, not texts
        {"23.01", "23.00.9", true},
        {"24", "23.00.9", true},
        {"23.00.1", "23.00.2", false},   // an older version would be a downgrade
        {"23.00.3", "23.00.10", false},
        {"23.00.2", "23.00.2", false},
        {"23.00.02", "23.00.2", false},  // leading zeros change nothing
        {"23.00.0", "23.00", false},     // a missing part counts as 0
        {"23.00.2  ", "23.00.2", false},
        {" 23.00.3\r\n", "23.00.2", true},
        {"99999999999999999999.1", "23.00.2", true},  // too long for a number, still compared
        {"65535.65535.65535.65535", "23.00.2", true},  // as long as a version can be
        {"23.00.3.0.0.0.0.0.0.0.0.0", "23.00.2", false},  // longer: no version
        {"999999999999999999999999", "23.00.2", false},
        {"   23.00.3   \r\n   ", "23.00.2", true},  // blanks around do not count
        {"?", "23.00.2", false},
        {"", "23.00.2", false},
        {"23.00.3b", "23.00.2", false},  // not a version
        {"<html>", "23.00.2", false},
        {"23..3", "23.00.2", false},
        {"-24.00", "23.00.2", false},
        {"23.00.3", "", false},  // without a version of our own nothing is announced
        {"23.00.3", "??.??", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpdateCheck::IsNewer(QString::fromLatin1(c.answer), QString::fromLatin1(c.own)), c.newer)
            << c.answer << " / " << c.own;
    // CompareVersions gives 0 or -1 here, and no value when the first side is not a version.
    EXPECT_EQ(UpdateCheck::CompareVersions(QStringLiteral("23.00.3"), QStringLiteral("23.00.3")), 0);
    EXPECT_EQ(UpdateCheck::CompareVersions(QStringLiteral("23.00.3"), QStringLiteral("23.00.4")), -1);
    EXPECT_FALSE(UpdateCheck::CompareVersions(QStringLiteral("x"), QStringLiteral("23")).has_value());
}

TEST_F(UpdateCheckTest, AFetcherTakesThePlaceOfTheServer)
{
    // A fetcher set here answers FetchNewestVersion in place of the server, and its missing value
    // passes through unchanged.
    UpdateCheck::SetFetcher([] { return std::optional<QString>(QStringLiteral("31.00")); });
    EXPECT_EQ(UpdateCheck::FetchNewestVersion(), QStringLiteral("31.00"));
    UpdateCheck::SetFetcher([] { return std::optional<QString>(); });
    EXPECT_FALSE(UpdateCheck::FetchNewestVersion().has_value());
}

}  // namespace
