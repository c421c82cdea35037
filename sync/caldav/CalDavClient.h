#pragma once

#include "sync/common/ReplyTimeout.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QThread;

// The one WebDAV and CalDAV HTTP client. It sends preemptive Basic credentials
// to the one origin they belong to, accepts a pinned server certificate, and
// answers every request through its callback with one Response. The transfers
// run on a network thread of the client's own: a large calendar's listing is
// inflated and read there, never on the thread the client lives on, which
// gets the whole answer. Destroying the client drops what is in flight
// without calling back.
class CalDavClient : public QObject
{
    Q_OBJECT

public:
    struct Response
    {
        int status = 0; // 0 when no complete HTTP answer came
        QByteArray body;
        QHash<QByteArray, QByteArray> headers; // names as delivered
        QString error; // why no answer came; empty whenever status is not 0
        QUrl url; // the URL that gave this answer, after the redirects followed

        // The value of a header, its name compared without regard to case.
        QByteArray header(const QByteArray& name) const;
    };

    // A server certificate that failed verification and is not pinned.
    struct UntrustedCertInfo
    {
        QString host;
        quint16 port = 0;
        QString subject;
        QString issuer;
        QDateTime effectiveDate;
        QDateTime expiryDate;
        QString sha256; // 64 upper-case hex digits: what the pin stores
        QStringList errors;
    };

    using Callback = std::function<void(const Response&)>;

    static constexpr int kDefaultTimeoutMs = 30000;

    explicit CalDavClient(QObject* parent = nullptr);
    ~CalDavClient() override;

    // The credentials go only to `origin` (scheme, host and port): without
    // one, to the origin of the first request after this call. A request to
    // another origin, a redirect or a server-given link, goes without them, and
    // an https origin never sends to plain http.
    void setCredentials(
        const QString& username, const QString& password, const QUrl& origin = QUrl());
    void setTrustedCertSha256(const QString& fingerprint);
    bool hasPendingUntrustedCert() const { return m_pendingCert.has_value(); }
    UntrustedCertInfo pendingUntrustedCert() const
    {
        return m_pendingCert.value_or(UntrustedCertInfo());
    }
    // A request fails when nothing arrives for this long, when it takes
    // longer than the deadline as a whole, or when its answer grows beyond
    // the cap.
    void setTimeout(int milliseconds);
    int timeout() const { return m_limits.silenceMs; }
    void setDeadline(int milliseconds);
    void setMaxReplyBytes(qint64 bytes);

    // AB:CD:EF for display.
    static QString formatFingerprint(const QString& hex);
    // Letters and digits only, upper case.
    static QString normalizeFingerprint(const QString& text);
    // Plain http to a host that is not this machine: the password would cross
    // the network readable by anyone on the way.
    static bool sendsPasswordUnencrypted(const QUrl& url);

    // Each returns at once; `callback` runs once, later, from the event loop.
    // PROPFIND follows up to five redirects itself. The others follow a
    // redirect only when it keeps the method (GET, or 307 and 308), does not
    // carry the credentials out of their origin and does not leave https;
    // any other redirect comes back to the callback as it was answered.
    void propfind(const QUrl& url, const QByteArray& body, int depth, Callback callback);
    void report(const QUrl& url, const QByteArray& body, int depth, Callback callback);
    void get(const QUrl& url, Callback callback);
    void put(const QUrl& url, const QByteArray& body, const QString& contentType, Callback callback,
        const QString& etag = QString());
    void del(const QUrl& url, Callback callback, const QString& etag = QString());
    void mkcalendar(const QUrl& url, const QByteArray& body, Callback callback);
    void proppatch(const QUrl& url, const QByteArray& body, Callback callback);

Q_SIGNALS:
    void untrustedCertEncountered(const CalDavClient::UntrustedCertInfo& info);

private:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    void sendRaw(const QByteArray& method, const QUrl& url, const QByteArray& body,
        const Headers& extraHeaders, bool manualRedirect, Callback callback);
    void send(const QByteArray& method, const QUrl& url, const QByteArray& body,
        const Headers& extraHeaders, Callback callback);
    void answered(quint64 request, const Response& response);
    void propfindWithRedirects(
        const QUrl& url, const QByteArray& body, int depth, Callback callback, int hopsLeft);
    bool refuseDowngrade(const QUrl& url, const Callback& callback);
    bool sendsCredentialsTo(const QUrl& url) const;
    QByteArray basicAuthHeader() const;

    QThread* m_thread;
    QNetworkAccessManager* m_network; // lives on m_thread
    QHash<quint64, Callback> m_callbacks; // by request, called on this object's thread
    quint64 m_lastRequest = 0;
    QString m_username;
    QString m_password;
    QUrl m_credentialOrigin;
    QString m_pin;
    std::optional<UntrustedCertInfo> m_pendingCert;
    ReplyTimeout::Limits m_limits { kDefaultTimeoutMs };
};

Q_DECLARE_METATYPE(CalDavClient::UntrustedCertInfo)
