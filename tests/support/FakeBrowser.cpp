/*
 * Takes over the http and https handlers of QDesktopServices and plays the steps of a browser
 * visit over real network connections. open() records a URL and hands it to the visit from the
 * event loop; signIn() builds the usual visit, which chains authorize() to send(). Sending ends up
 * in sendOn(), which collects the answer until the connection closes, records its first line and
 * then calls `then`.
 */
#include "support/FakeBrowser.h"

#include <QDesktopServices>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace {

constexpr int kPieceGapMs = 30;

} // namespace

FakeBrowser::FakeBrowser() : m_network(new QNetworkAccessManager(this))
{
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
}

FakeBrowser::~FakeBrowser()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

FakeBrowser::Visit FakeBrowser::signIn()
{
    return [](FakeBrowser& browser, const QUrl& url) {
        browser.authorize(url, [&browser](const QUrl& location) {
            browser.send(quint16(location.port()), { requestFor(location) });
        });
    };
}

void FakeBrowser::open(const QUrl& url)
{
    opened.append(url);
    // The program goes on while the browser loads the page.
    QTimer::singleShot(0, this, [this, url] {
        // With no visit set, the URL is recorded and nothing else happens.
        if (m_visit)
            m_visit(*this, url);
    });
}

void FakeBrowser::authorize(const QUrl& url, std::function<void(const QUrl&)> then)
{
    QNetworkRequest request(url);
    // If the network manager followed the redirect itself, the visit would never see the Location
    // and could not choose how to deliver it.
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = m_network->get(request);
    connect(reply, &QNetworkReply::finished, this, [reply, then] {
        reply->deleteLater();
        then(reply->header(QNetworkRequest::LocationHeader).toUrl());
    });
}

QTcpSocket* FakeBrowser::connectTo(quint16 port)
{
    auto* socket = new QTcpSocket(this);
    socket->connectToHost(QHostAddress::LocalHost, port);
    return socket;
}

void FakeBrowser::send(quint16 port, const QList<QByteArray>& pieces, std::function<void()> then)
{
    sendOn(connectTo(port), pieces, std::move(then));
}

void FakeBrowser::sendOn(
    QTcpSocket* socket, const QList<QByteArray>& pieces, std::function<void()> then)
{
    auto answer = std::make_shared<QByteArray>();
    connect(
        socket, &QTcpSocket::readyRead, this, [socket, answer] { *answer += socket->readAll(); });
    // An answer is complete when the connection closes; one that closes without a byte adds an
    // empty entry.
    connect(socket, &QTcpSocket::disconnected, this, [this, socket, answer, then] {
        *answer += socket->readAll();
        answers.append(answer->left(answer->indexOf("\r\n")));
        socket->deleteLater();
        if (then)
            then();
    });
    // A socket from connectTo() may be connected already, and then connected() would not come
    // again to start the writing.
    if (socket->state() == QAbstractSocket::ConnectedState) {
        writePieces(socket, pieces);
        return;
    }
    connect(socket, &QTcpSocket::connected, this,
        [this, socket, pieces] { writePieces(socket, pieces); });
}

// Three pieces go out at about 0, 30 and 60 ms. The flush pushes each out by itself, and the
// socket as the timer's context ends the chain when it is deleted.
void FakeBrowser::writePieces(QTcpSocket* socket, QList<QByteArray> pieces)
{
    if (pieces.isEmpty())
        return;
    socket->write(pieces.takeFirst());
    socket->flush();
    if (!pieces.isEmpty())
        QTimer::singleShot(
            kPieceGapMs, socket, [this, socket, pieces] { writePieces(socket, pieces); });
}

// A URL ending in "/cb?code=a" gives "GET /cb?code=a HTTP/1.1"; an empty path becomes "/", since a
// request line needs a target.
QByteArray FakeBrowser::requestFor(const QUrl& url)
{
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    return "GET " + target + " HTTP/1.1\r\nHost: " + url.authority().toLatin1()
        + "\r\nAccept: text/html\r\nUser-Agent: FakeBrowser\r\n\r\n";
}
