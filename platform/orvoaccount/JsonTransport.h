#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace OrvoAccount {

// Sends JSON requests for the sign-in and API clients: one network access
// manager, one timeout for all, and exactly one asynchronous answer each.
class JsonTransport : public QObject
{
    Q_OBJECT

public:
    struct Reply
    {
        int status = 0; // HTTP status; 0 when no HTTP answer came
        QJsonObject body; // the answer's JSON object; empty when it is none
        QString error; // why no HTTP answer came; empty otherwise
    };
    using Done = std::function<void(const Reply&)>;

    static constexpr int kDefaultTimeoutMs = 30000;

    explicit JsonTransport(QObject* parent = nullptr);

    // `path` below the path of `base` ("/v1" and "token" give "/v1/token");
    // invalid unless `base` is an http or https URL. `path` is percent-encoded
    // and kept so ("%2F" stays one segment); a "?" in it starts the query.
    static QUrl endpoint(const QUrl& base, const QString& path);

    // A request fails when nothing arrives for this long (milliseconds).
    void setTimeout(int milliseconds);
    int timeout() const { return m_timeoutMs; }
    void setUserAgent(const QByteArray& userAgent) { m_userAgent = userAgent; }

    // `done` runs exactly once, from the event loop, never inside send().
    void send(const QByteArray& verb, QNetworkRequest request,
        const std::optional<QJsonObject>& body, Done done);

private:
    struct Watch
    {
        qint64 deadline = 0; // on m_clock
        bool timedOut = false;
    };

    // Aborts the requests that stayed silent too long, then waits for the
    // next deadline.
    void expire();
    void armFor(qint64 deadline);

    QNetworkAccessManager* m_network;
    // One timer for every request in flight: each reply only moves its
    // deadline when data moves.
    QHash<QNetworkReply*, Watch> m_watches;
    QTimer m_deadlines;
    QElapsedTimer m_clock;
    int m_timeoutMs = kDefaultTimeoutMs;
    QByteArray m_userAgent;
};

} // namespace OrvoAccount
