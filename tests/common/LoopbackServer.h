#pragma once
// A small HTTPS server for tests, on 127.0.0.1 at a port of its own, serving
// canned answers per path with the self-signed certificate kept in
// tests/data/loopback/. It runs on the test's own thread: it answers while the
// code under test waits in an event loop. Nothing here reaches the network.
//
//   testsupport::TrustLoopbackCertificate();
//   testsupport::LoopbackServer server;
//   server.Serve("/version.txt", {.body = "23.00.10"});
//   ... code under test fetches server.Url("/version.txt") ...
//   EXPECT_EQ(server.Requests().size(), 1);
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

class QSslServer;
class QSslSocket;

namespace testsupport {

struct CannedResponse {
    int status = 200;
    // Extra header lines; Content-Length and Connection are added unless given here.
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // The body goes out in pieces of chunkBytes, one every chunkDelayMs
    // (0 bytes: all at once), so that a client sees progress and can cancel.
    int chunkBytes = 0;
    int chunkDelayMs = 0;
    // After this many body bytes the server closes the connection (a broken
    // transfer) or, with holdAfter, keeps it open and sends nothing more.
    // A TLS client may hand on the last bytes before a hold only when more
    // arrive: to see progress first, pace the body instead of holding it.
    qint64 closeAfter = -1;
    qint64 holdAfter = -1;
};

struct ReceivedRequest {
    QByteArray method;
    QByteArray target;                   // path and query as sent
    QMap<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body;
    QString Path() const;                 // the target without its query
};

class LoopbackServer : public QObject {
public:
    LoopbackServer();
    ~LoopbackServer() override;
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool IsListening() const;
    quint16 Port() const;
    // "127.0.0.1:<port>", as a host setting names it.
    QString HostAndPort() const;
    // https://127.0.0.1:<port><pathAndQuery>
    QUrl Url(const QString& pathAndQuery) const;

    // Answers requests for this path (query ignored); an unknown path gets 404.
    void Serve(const QString& path, const CannedResponse& response);
    const QList<ReceivedRequest>& Requests() const { return requests_; }
    // Connections still open (a held transfer counts until the client leaves).
    int OpenConnections() const;
    // Waits in the event loop until n requests came in or the time is up.
    bool WaitForRequests(int n, int timeoutMs = 5000);

private:
    struct Connection;
    void Accept();
    void ReadFrom(Connection* connection);
    void Answer(Connection* connection, const ReceivedRequest& request);
    void SendNextPiece(Connection* connection);
    void Drop(Connection* connection);

    QSslServer* server_ = nullptr;
    QMap<QString, CannedResponse> responses_;
    QList<ReceivedRequest> requests_;
    QList<Connection*> connections_;
};

// tests/data/loopback/localhost.crt
QString LoopbackCertificatePath();
// Makes every later TLS client of this process trust the test certificate.
void TrustLoopbackCertificate();

}  // namespace testsupport
