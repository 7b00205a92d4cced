/*
 * Runs a small HTTPS server for tests on the test's own thread. Each accepted socket gets a
 * Connection record. ReadFrom buffers its bytes until a full request head and Content-Length body
 * have arrived, records the request, and hands it to Answer. Answer writes the head of the path's
 * canned response (or a 404). SendNextPiece writes the body all at once or timer-paced, stopping
 * at closeAfter or holdAfter. A Connection lives until its socket disconnects (Drop) or the server
 * is destroyed.
 */
#include "common/LoopbackServer.h"

#include "common/TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTimer>

namespace testsupport {

namespace {

// Any status not listed still gets a valid status line, with the generic phrase "Status".
QByteArray ReasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// Compared without case, so a canned "content-length" header also suppresses the automatic one.
bool HasHeader(const CannedResponse& response, const QByteArray& name)
{
    for (const auto& header : response.headers)
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace

// "/version.txt?x=1" gives "/version.txt"; a target with no '?' is returned whole.
QString ReceivedRequest::Path() const
{
    const qsizetype query = target.indexOf('?');
    return QString::fromLatin1(query < 0 ? target : target.left(query));
}

// input keeps every byte read; sent counts body bytes written so far; answered stops parsing once
// one request has been answered.
struct LoopbackServer::Connection {
    QSslSocket* socket = nullptr;
    QByteArray input;
    QByteArray pending;   // body bytes not sent yet
    CannedResponse response;
    qint64 sent = 0;
    QTimer* pacer = nullptr;
    bool answered = false;
};

// Listening on port 0 lets the system pick a free port, which Port() reads back. VerifyNone means
// clients are not asked for a certificate.
LoopbackServer::LoopbackServer()
{
    QFile certificateFile(LoopbackCertificatePath());
    QFile keyFile(DataPath(QStringLiteral("loopback/localhost.key")));
    certificateFile.open(QIODevice::ReadOnly);
    keyFile.open(QIODevice::ReadOnly);
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(certificateFile.readAll(), QSsl::Pem));
    configuration.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa, QSsl::Pem));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);

    server_ = new QSslServer(this);
    server_->setSslConfiguration(configuration);
    connect(server_, &QTcpServer::pendingConnectionAvailable, this, [this] { Accept(); });
    server_->listen(QHostAddress::LocalHost, 0);
}

// Disconnecting first keeps abort's disconnected signal from reaching Drop, which would remove
// from connections_ during this loop and delete the record a second time.
LoopbackServer::~LoopbackServer()
{
    for (Connection* connection : std::as_const(connections_)) {
        connection->socket->disconnect(this);
        connection->socket->abort();
        delete connection;
    }
}

bool LoopbackServer::IsListening() const { return server_->isListening(); }

quint16 LoopbackServer::Port() const { return server_->serverPort(); }

QString LoopbackServer::HostAndPort() const { return QStringLiteral("127.0.0.1:%1").arg(Port()); }

QUrl LoopbackServer::Url(const QString& pathAndQuery) const
{
    return QUrl(QStringLiteral("https://%1%2").arg(HostAndPort(), pathAndQuery));
}

// A later call for the same path replaces the earlier response. Keys match Path() exactly, case
// included.
void LoopbackServer::Serve(const QString& path, const CannedResponse& response)
{
    responses_.insert(path, response);
}

int LoopbackServer::OpenConnections() const { return int(connections_.size()); }

// Runs the event loop in slices of at most 20 ms so the server can accept and answer meanwhile.
// Returns true as soon as the count is reached, and at once when n is zero or less.
bool LoopbackServer::WaitForRequests(int n, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (requests_.size() < n && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return requests_.size() >= n;
}

// Each socket is read straight away, because bytes may already be waiting before readyRead is
// connected.
void LoopbackServer::Accept()
{
    while (server_->hasPendingConnections()) {
        auto* socket = qobject_cast<QSslSocket*>(server_->nextPendingConnection());
        if (!socket)
            continue;
        auto* connection = new Connection;
        connection->socket = socket;
        connections_.append(connection);
        connect(socket, &QIODevice::readyRead, this, [this, connection] { ReadFrom(connection); });
        connect(socket, &QAbstractSocket::disconnected, this, [this, connection] { Drop(connection); });
        ReadFrom(connection);
    }
}

// Example: if "\r\n\r\n" starts at index 40 and content-length is 5, parsing waits until input
// holds 40+4+5 = 49 bytes. A missing content-length reads as 0. A repeated header name keeps its
// last value.
void LoopbackServer::ReadFrom(Connection* connection)
{
    connection->input += connection->socket->readAll();
    if (connection->answered)
        return;
    const qsizetype headerEnd = connection->input.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    ReceivedRequest request;
    // Splitting on '\n' leaves a trailing '\r' on each line, which trimmed() removes.
    const QList<QByteArray> lines = connection->input.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    const qint64 length = request.headers.value("content-length").toLongLong();
    if (connection->input.size() < headerEnd + 4 + length)
        return;
    request.body = connection->input.mid(headerEnd + 4, length);
    // Set before Answer, so any readyRead that arrives while answering only buffers bytes.
    connection->answered = true;
    requests_.append(request);
    Answer(connection, request);
}

void LoopbackServer::Answer(Connection* connection, const ReceivedRequest& request)
{
    CannedResponse response;
    const auto found = responses_.constFind(request.Path());
    if (found != responses_.constEnd())
        response = *found;
    else
        response = CannedResponse{.status = 404, .body = "not found"};

    // Content-Length defaults to the full body size even for HEAD or a cut transfer, so the client
    // can notice that bytes are missing.
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + ReasonPhrase(response.status) + "\r\n";
    for (const auto& header : response.headers)
        head += header.first + ": " + header.second + "\r\n";
    if (!HasHeader(response, "Content-Length"))
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    if (!HasHeader(response, "Connection"))
        head += "Connection: close\r\n";
    head += "\r\n";
    connection->socket->write(head);

    connection->response = response;
    // HEAD gets the head alone. With an empty pending body, SendNextPiece closes at once unless
    // holdAfter is 0.
    connection->pending = request.method == "HEAD" ? QByteArray() : response.body;
    // The first piece goes out immediately and each timeout sends the next. The timer is a child
    // of the socket, so it is freed with it.
    if (response.chunkBytes > 0) {
        connection->pacer = new QTimer(connection->socket);
        connection->pacer->setInterval(response.chunkDelayMs);
        connect(connection->pacer, &QTimer::timeout, this, [this, connection] { SendNextPiece(connection); });
        connection->pacer->start();
    }
    SendNextPiece(connection);
}

// Example: chunkBytes 4 and closeAfter 10, with 8 already sent, gives piece = min(4, 10-8) = 2.
// sent then reaches 10, so the transfer stops and the socket closes. closeAfter takes precedence
// when both limits are set.
void LoopbackServer::SendNextPiece(Connection* connection)
{
    const CannedResponse& response = connection->response;
    qint64 piece = response.chunkBytes > 0 ? response.chunkBytes : connection->pending.size();
    const qint64 stop = response.closeAfter >= 0 ? response.closeAfter : response.holdAfter;
    if (stop >= 0)
        piece = qMin(piece, stop - connection->sent);
    piece = qMin(piece, qint64(connection->pending.size()));
    if (piece > 0) {
        connection->socket->write(connection->pending.left(piece));
        connection->pending.remove(0, piece);
        connection->sent += piece;
    }
    const bool stopped = stop >= 0 && connection->sent >= stop;
    if (connection->pending.isEmpty() || stopped) {
        if (connection->pacer)
            connection->pacer->stop();
        // A hold leaves the socket open with the timer stopped, so it stays in OpenConnections
        // until the client leaves.
        if (response.holdAfter >= 0 && stopped)
            return;
        // Closing after the written bytes have gone out; an early close is
        // the broken transfer a test asked for.
        connection->socket->disconnectFromHost();
    }
}

// Called from the socket's own disconnected signal, so the socket is freed later rather than
// deleted here.
void LoopbackServer::Drop(Connection* connection)
{
    if (connection->pacer)
        connection->pacer->stop();
    connections_.removeOne(connection);
    connection->socket->disconnect(this);
    connection->socket->deleteLater();
    delete connection;
}

QString LoopbackCertificatePath()
{
    return DataPath(QStringLiteral("loopback/localhost.crt"));
}

// Adds the certificate to the default CA list without duplicates. Only configurations taken from
// the default afterwards see it.
void TrustLoopbackCertificate()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    const QList<QSslCertificate> ours = QSslCertificate::fromPath(LoopbackCertificatePath());
    QList<QSslCertificate> authorities = configuration.caCertificates();
    for (const QSslCertificate& certificate : ours)
        if (!authorities.contains(certificate))
            authorities.append(certificate);
    configuration.setCaCertificates(authorities);
    QSslConfiguration::setDefaultConfiguration(configuration);
}

}  // namespace testsupport
