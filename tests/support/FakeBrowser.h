#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QTcpSocket;

// The desktop's browser for sign-in tests: while it lives, every http and
// https URL the program opens comes here (QDesktopServices::setUrlHandler).
// What it does with the page is the test's visit; the steps below GET the
// authorization page and bring its redirect to the program's listener, whole
// or in hostile shapes. Every answer of the listener is recorded.
class FakeBrowser : public QObject
{
    Q_OBJECT

public:
    using Visit = std::function<void(FakeBrowser& browser, const QUrl& url)>;

    FakeBrowser();
    ~FakeBrowser() override;

    void setVisit(Visit visit) { m_visit = std::move(visit); }
    // Signs in at the authorization server and follows its redirect to the
    // listener, as a browser does.
    static Visit signIn();

    // GETs the page without following its redirect; `then` gets the
    // redirect's Location, empty when the page did not redirect.
    void authorize(const QUrl& url, std::function<void(const QUrl& location)> then);
    // A connection to the listener on `port`, kept for a later sendOn().
    QTcpSocket* connectTo(quint16 port);
    // Writes `pieces` one after another, 30 ms apart, on a new connection
    // or on `socket`, and records the listener's answer; `then` follows it.
    void send(quint16 port, const QList<QByteArray>& pieces, std::function<void()> then = {});
    void sendOn(
        QTcpSocket* socket, const QList<QByteArray>& pieces, std::function<void()> then = {});
    // The request line and headers a browser sends for `url`.
    static QByteArray requestFor(const QUrl& url);

    // Every URL given to the browser, in order.
    QList<QUrl> opened;
    // The status line of every answer of the listener, in the order they came.
    QList<QByteArray> answers;

public Q_SLOTS:
    void open(const QUrl& url);

private:
    void writePieces(QTcpSocket* socket, QList<QByteArray> pieces);

    Visit m_visit;
    QNetworkAccessManager* m_network;
};
