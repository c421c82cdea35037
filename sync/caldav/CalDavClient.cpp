/*
 * Sends WebDAV requests and turns each reply into one Response, using two threads. The public
 * methods run on the client's thread: they check for a downgrade, build the request, store the
 * callback under a number and post the work. transfer() then runs on the network thread, where it
 * sees only copies and a shared RequestState, and posts the result back to answered(), which finds
 * the callback by its number. Redirects take two paths: PROPFIND repeats itself for each hop,
 * while for the other methods the network layer asks mayFollow() before each one.
 */
#include "sync/caldav/CalDavClient.h"

#include "sync/common/ReplyTimeout.h"
#include "sync/common/UrlOrigin.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QThread>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>

namespace {

constexpr const char* kUserAgent = "OrvessaCalendar/1.3.7 (Qt)";
constexpr const char* kXmlContentType = "application/xml; charset=utf-8";
// Five hops mean at most six PROPFIND requests for one call; a redirect in the sixth answer goes
// to the callback as it is.
constexpr int kPropfindRedirectHops = 5;

// What one request keeps between its signals, on the network thread: what it
// needs of the client is copied when it is sent.
struct RequestState
{
    QUrl current; // the URL being asked, after the redirects followed
    QUrl credentialOrigin;
    QString pin;
    ReplyTimeout::Limits limits;
    bool redirectRefused = false;
    QList<QByteArray> read; // the answer so far, in the parts read: joined once at the end
    qsizetype readBytes = 0;
};

// Joins the parts with a single allocation of the final size. A lone part is returned as it is,
// sharing its data instead of copying it, and no parts give an empty array.
QByteArray joined(const QList<QByteArray>& parts, qsizetype size)
{
    if (parts.size() == 1)
        return parts.constFirst();
    QByteArray whole;
    whole.reserve(size);
    for (const QByteArray& part : parts)
        whole.append(part);
    return whole;
}

// The most taken in one read: 600 KiB waiting come out as parts of 256, 256 and 88 KiB if each
// read is filled.
constexpr qint64 kReadChunk = 256 * 1024;

// A read that gives nothing ends it: the network layer may count bytes its
// decompressor cannot give yet.
void readAvailable(QNetworkReply* reply, RequestState& state)
{
    // The loop also runs from the finished handler, where an aborted reply is already closed and
    // must not be read.
    while (reply->isOpen() && reply->bytesAvailable() > 0) {
        QByteArray chunk = reply->read(kReadChunk);
        if (chunk.isEmpty())
            break;
        state.readBytes += chunk.size();
        state.read.append(std::move(chunk));
    }
}

// Puts an entity tag into the quoted form that If-Match needs: abc becomes "abc", while "abc" and
// the wildcard * pass unchanged. The size check keeps a lone quote character from counting as both
// the opening and the closing one.
QByteArray quoteEtagHeader(const QString& etag)
{
    if (etag.isEmpty() || etag == QLatin1String("*")
        || (etag.size() > 1 && etag.startsWith(u'"') && etag.endsWith(u'"')))
        return etag.toUtf8();
    return '"' + etag.toUtf8() + '"';
}

// Only the statuses that send the client to another address; 304 is also in the 3xx range but is
// an ordinary answer here.
bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The network layer flags an HTTP error status (404, 401, 500) as an error
// too; those are answers. The network and proxy classes and a protocol
// breakdown mean the transfer itself broke, even after a status line came.
bool transferBroke(QNetworkReply::NetworkError error)
{
    // Relies on the numeric order of Qt's error codes, where the network and proxy classes come
    // before ContentAccessDenied. A 404 arrives as ContentNotFoundError, which lies above that
    // limit, and so stays an answer; a connection closed by the host lies below it and counts as
    // broken.
    return error != QNetworkReply::NoError
        && (error < QNetworkReply::ContentAccessDenied || error == QNetworkReply::ProtocolFailure);
}

// A certificate may carry several common names or none; without one, the display name stands in so
// that the user still has something to recognize.
QString namesOf(const QStringList& commonNames, const QString& displayName)
{
    return commonNames.isEmpty() ? displayName : commonNames.join(QStringLiteral(", "));
}

// Decides on one redirect for every method but PROPFIND. The target is checked against both the
// URL just asked and the credentials' origin, so a chain that has passed through another host is
// still measured against where it began.
bool mayFollow(QNetworkReply* reply, const RequestState& state, const QUrl& target)
{
    if (UrlOrigin::isDowngrade(state.current, target)
        || UrlOrigin::isDowngrade(state.credentialOrigin, target))
        return false;
    // The network layer resends anything but 307 and 308 as a GET: a PUT or
    // DELETE redirected so would report the GET's success as its own.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // transfer() sends even a GET as a custom request, so the verb attribute is filled for every
    // method. A PUT answered with 302 stops here; with 307 it goes on to the origin check.
    const QByteArray verb
        = reply->request().attribute(QNetworkRequest::CustomVerbAttribute).toByteArray();
    if (verb != "GET" && status != 307 && status != 308)
        return false;
    // The network layer would resend the Authorization header with the request, so a request that
    // carries it stays within its origin. One without it may go to another host.
    return !reply->request().hasRawHeader("Authorization")
        || UrlOrigin::same(target, state.credentialOrigin);
}

CalDavClient::UntrustedCertInfo untrustedCert(const QUrl& url, const QSslCertificate& leaf,
    const QString& sha256, const QList<QSslError>& errors)
{
    CalDavClient::UntrustedCertInfo info;
    info.host = url.host(QUrl::FullyDecoded);
    info.port = quint16(url.port(
        url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80));
    info.subject
        = namesOf(leaf.subjectInfo(QSslCertificate::CommonName), leaf.subjectDisplayName());
    info.issuer = namesOf(leaf.issuerInfo(QSslCertificate::CommonName), leaf.issuerDisplayName());
    info.effectiveDate = leaf.effectiveDate();
    info.expiryDate = leaf.expiryDate();
    info.sha256 = sha256;
    for (const QSslError& error : errors)
        info.errors.append(error.errorString());
    return info;
}

// Runs on the network thread: sends the request and hands its one Response
// to `answer`, and an unpinned certificate's details to `untrusted`, both
// posted back to the client's thread in the order they came.
void transfer(QNetworkAccessManager* network, const QNetworkRequest& request,
    const QByteArray& method, const QByteArray& body, const std::shared_ptr<RequestState>& state,
    const std::function<void(const CalDavClient::Response&)>& answer,
    const std::function<void(const CalDavClient::UntrustedCertInfo&)>& untrusted)
{
    // An empty body uses the overload without data, so the request goes out with no body at all.
    QNetworkReply* reply = body.isEmpty() ? network->sendCustomRequest(request, method)
                                          : network->sendCustomRequest(request, method, body);
    const ReplyTimeout* timeout = ReplyTimeout::attach(reply, state->limits);

    // The reply is the context of these connections, so the handlers run on the network thread and
    // end with the reply.
    QObject::connect(reply, &QNetworkReply::sslErrors, reply,
        [reply, state, untrusted](const QList<QSslError>& errors) {
            const QList<QSslCertificate> chain = reply->sslConfiguration().peerCertificateChain();
            // Without a certificate there is nothing to compare or show; the errors stand and the
            // connection fails.
            if (chain.isEmpty())
                return;
            const QSslCertificate& leaf = chain.first();
            const QString sha256
                = QString::fromLatin1(leaf.digest(QCryptographicHash::Sha256).toHex().toUpper());
            // Both sides are upper-case hex without separators, so plain equality is enough. The
            // errors have to be ignored inside this handler, as the handshake goes on or fails
            // when it returns. An unpinned certificate is only reported here, and the request then
            // ends with status 0.
            if (!state->pin.isEmpty() && state->pin == sha256)
                reply->ignoreSslErrors(errors);
            else
                untrusted(untrustedCert(reply->url(), leaf, sha256, errors));
        });

    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, state](const QUrl& target) {
        if (mayFollow(reply, *state, target)) {
            // The next hop is judged from this URL, and the Response reports it as its own.
            state->current = target;
            Q_EMIT reply->redirectAllowed();
        } else {
            // The caller gets the redirect itself, as PROPFIND does.
            state->redirectRefused = true;
            // The abort leads to the finished handler, which reads the flag, so the flag must be
            // set first.
            reply->abort();
        }
    });

    // Emptying the reply as data arrives does the inflating in steps on this thread and not all at
    // the end.
    QObject::connect(
        reply, &QIODevice::readyRead, reply, [reply, state] { readAvailable(reply, *state); });

    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, state, timeout, answer] {
        // Takes what came after the last readyRead; without it the end of a body could be lost.
        readAvailable(reply, *state);
        reply->deleteLater();
        CalDavClient::Response response;
        response.url = state->current;
        response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // An aborted reply (a limit, a redirect refused) is closed: no answer.
        if (reply->isOpen())
            response.body = joined(std::exchange(state->read, {}), state->readBytes);
        for (const auto& [name, value] : reply->rawHeaderPairs())
            response.headers.insert(name, value);
        // A limit may strike after the status line, leaving a 200 with half a listing. Status and
        // body are cleared so that no caller takes it for a complete answer.
        if (timeout->fired()) {
            response.status = 0;
            response.body.clear();
            response.error = timeout->message();
        } else if (!state->redirectRefused
            && (response.status == 0 || transferBroke(reply->error()))) {
            // Reached for a broken transfer but not for a refused redirect: that abort also sets
            // an error, yet its 3xx status and headers are what the caller is to get.
            response.status = 0;
            response.error = reply->errorString();
        }
        answer(response);
    });
}

} // namespace

// Walks all the headers because the hash is keyed by the names as delivered, so a direct lookup of
// "location" would miss "Location".
QByteArray CalDavClient::Response::header(const QByteArray& name) const
{
    for (auto it = headers.constBegin(); it != headers.constEnd(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return {};
}

// The manager is made without a parent because Qt does not move an object that has one to another
// thread.
CalDavClient::CalDavClient(QObject* parent)
    : QObject(parent), m_thread(new QThread(this)), m_network(new QNetworkAccessManager)
{
    m_thread->setObjectName(QStringLiteral("CalDAV network"));
    m_network->moveToThread(m_thread);
    m_thread->start();
}

CalDavClient::~CalDavClient()
{
    // The replies die with the manager, on its thread; what they posted back
    // meanwhile dies with this object, before any callback runs.
    QMetaObject::invokeMethod(m_network, [network = m_network] {
        delete network;
        QThread::currentThread()->quit();
    });
    // The wait lets the manager's deletion finish before the QThread, a child of this object, is
    // destroyed; destroying a running QThread ends the program.
    m_thread->wait();
}

// Requests already sent keep the header they were built with. An empty origin is filled in by
// refuseDowngrade() at the next request.
void CalDavClient::setCredentials(
    const QString& username, const QString& password, const QUrl& origin)
{
    m_username = username;
    m_password = password;
    m_credentialOrigin = origin;
}

void CalDavClient::setTrustedCertSha256(const QString& fingerprint)
{
    // Accepts the fingerprint with or without colons and in either case, since transfer() compares
    // it with bare upper-case hex. The certificate that was waiting for a decision is forgotten,
    // and an empty fingerprint removes the pin.
    m_pin = normalizeFingerprint(fingerprint);
    m_pendingCert.reset();
}

void CalDavClient::setTimeout(int milliseconds)
{
    // Zero or a negative value becomes 1 ms and does not switch the limit off. Each request copies
    // the limits when it is sent, so a change affects later requests only.
    m_limits.silenceMs = qMax(1, milliseconds);
}

void CalDavClient::setDeadline(int milliseconds)
{
    m_limits.deadlineMs = qMax(1, milliseconds);
}

void CalDavClient::setMaxReplyBytes(qint64 bytes)
{
    m_limits.maxBytes = qMax<qint64>(1, bytes);
}

QString CalDavClient::formatFingerprint(const QString& hex)
{
    QString formatted;
    for (qsizetype i = 0; i < hex.size(); ++i) {
        // A colon goes before every even index but the first: ABCDEF gets one at 2 and at 4.
        if (i > 0 && i % 2 == 0)
            formatted += u':';
        formatted += hex.at(i);
    }
    return formatted;
}

QString CalDavClient::normalizeFingerprint(const QString& text)
{
    QString normalized;
    for (const QChar c : text) {
        if (c.isLetterOrNumber())
            normalized += c.toUpper();
    }
    return normalized;
}

bool CalDavClient::sendsPasswordUnencrypted(const QUrl& url)
{
    if (url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0)
        return false;
    const QString host = url.host().toLower();
    QHostAddress address;
    if (address.setAddress(host))
        return !address.isLoopback();
    return host != QLatin1String("localhost") && !host.endsWith(QLatin1String(".localhost"));
}

void CalDavClient::propfind(const QUrl& url, const QByteArray& body, int depth, Callback callback)
{
    propfindWithRedirects(url, body, depth, std::move(callback), kPropfindRedirectHops);
}

void CalDavClient::report(const QUrl& url, const QByteArray& body, int depth, Callback callback)
{
    send("REPORT", url, body, { { "Depth", QByteArray::number(depth) } }, std::move(callback));
}

void CalDavClient::get(const QUrl& url, Callback callback)
{
    send("GET", url, {}, {}, std::move(callback));
}

// With an etag the write is conditional: the server answers 412 if the stored object has changed
// since. Without one it overwrites whatever is there.
void CalDavClient::put(const QUrl& url, const QByteArray& body, const QString& contentType,
    Callback callback, const QString& etag)
{
    Headers headers;
    if (!contentType.isEmpty())
        headers.append({ "Content-Type", contentType.toUtf8() });
    if (!etag.isEmpty())
        headers.append({ "If-Match", quoteEtagHeader(etag) });
    send("PUT", url, body, headers, std::move(callback));
}

void CalDavClient::del(const QUrl& url, Callback callback, const QString& etag)
{
    Headers headers;
    if (!etag.isEmpty())
        headers.append({ "If-Match", quoteEtagHeader(etag) });
    send("DELETE", url, {}, headers, std::move(callback));
}

void CalDavClient::mkcalendar(const QUrl& url, const QByteArray& body, Callback callback)
{
    send("MKCALENDAR", url, body, {}, std::move(callback));
}

void CalDavClient::proppatch(const QUrl& url, const QByteArray& body, Callback callback)
{
    send("PROPPATCH", url, body, {}, std::move(callback));
}

void CalDavClient::sendRaw(const QByteArray& method, const QUrl& url, const QByteArray& body,
    const Headers& extraHeaders, bool manualRedirect, Callback callback)
{
    QNetworkRequest request(url);
    request.setRawHeader("User-Agent", kUserAgent);
    // Every redirect passes mayFollow (or, for PROPFIND, our own loop): the
    // network layer would carry the Authorization header to any host.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
        manualRedirect ? QNetworkRequest::ManualRedirectPolicy
                       : QNetworkRequest::UserVerifiedRedirectPolicy);
    // The XML type is the default for a body. The extra headers are set further down and replace
    // it, which is how put() sends its own type.
    if (!body.isEmpty()) {
        request.setRawHeader("Content-Type", kXmlContentType);
        request.setRawHeader("Content-Length", QByteArray::number(body.size()));
    }
    if (sendsCredentialsTo(url)) {
        const QByteArray authorization = basicAuthHeader();
        if (!authorization.isEmpty())
            request.setRawHeader("Authorization", authorization);
    }
    for (const auto& [name, value] : extraHeaders)
        request.setRawHeader(name, value);

    // Only this number crosses to the network thread; the callback stays in the hash and is called
    // and destroyed on the client's thread.
    const quint64 id = ++m_lastRequest;
    m_callbacks.insert(id, std::move(callback));
    // Shared by the reply's handlers, and freed when the last of them goes with the reply.
    auto state = std::make_shared<RequestState>();
    state->current = url;
    state->credentialOrigin = m_credentialOrigin;
    state->pin = m_pin;
    state->limits = m_limits;
    // Posted to this object: gone with it, unanswered.
    auto answer = [this, id](const Response& response) {
        QMetaObject::invokeMethod(this, [this, id, response] { answered(id, response); });
    };
    // Posted before the failed request's answer, so the pending certificate is already set when
    // that request's callback runs.
    auto untrusted = [this](const UntrustedCertInfo& info) {
        QMetaObject::invokeMethod(this, [this, info] {
            m_pendingCert = info;
            Q_EMIT untrustedCertEncountered(info);
        });
    };
    // A network manager may be used only on the thread it lives on, so the sending itself is
    // posted there.
    QMetaObject::invokeMethod(
        m_network, [network = m_network, request, method, body, state, answer, untrusted] {
            transfer(network, request, method, body, state, answer, untrusted);
        });
}

void CalDavClient::send(const QByteArray& method, const QUrl& url, const QByteArray& body,
    const Headers& extraHeaders, Callback callback)
{
    if (refuseDowngrade(url, callback))
        return;
    sendRaw(method, url, body, extraHeaders, false, std::move(callback));
}

// The callback may destroy this client: nothing of it is touched after.
void CalDavClient::answered(quint64 request, const Response& response)
{
    // Taking the callback out of the hash makes it run once at most, and the local copy outlives
    // the client if the callback destroys it.
    const Callback callback = m_callbacks.take(request);
    if (callback)
        callback(response);
}

// Follows redirects by hand because the network layer would turn a PROPFIND answered with 301 or
// 302 into a GET. Each hop is a new request, so sendRaw() decides afresh whether the credentials
// go along.
void CalDavClient::propfindWithRedirects(
    const QUrl& url, const QByteArray& body, int depth, Callback callback, int hopsLeft)
{
    if (refuseDowngrade(url, callback))
        return;
    sendRaw("PROPFIND", url, body, { { "Depth", QByteArray::number(depth) } }, true,
        [this, url, body, depth, callback, hopsLeft](const Response& response) {
            if (isRedirect(response.status) && hopsLeft > 0) {
                const QByteArray location = response.header("location");
                if (!location.isEmpty()) {
                    const QUrl target
                        = url.resolved(QUrl(QString::fromUtf8(location), QUrl::TolerantMode));
                    if (!UrlOrigin::isDowngrade(url, target)) {
                        propfindWithRedirects(target, body, depth, callback, hopsLeft - 1);
                        return;
                    }
                }
            }
            // Also reached by a redirect that has no hops left, no Location or a target that would
            // be a downgrade; the caller then sees the 3xx itself.
            callback(response);
        });
}

bool CalDavClient::refuseDowngrade(const QUrl& url, const Callback& callback)
{
    // The first request sets a missing origin even when there is no user name, so after an https
    // start a later http address is refused either way. This has to come before sendRaw(), which
    // compares the URL with the origin.
    if (m_credentialOrigin.isEmpty())
        m_credentialOrigin = url;
    if (!UrlOrigin::isDowngrade(m_credentialOrigin, url))
        return false;
    // The refusal is delivered from the event loop like any other answer, so no callback runs
    // inside the call that started the request. The timer is bound to this object and lapses with
    // it.
    QTimer::singleShot(0, this, [url, callback] {
        Response response;
        response.url = url;
        response.error
            = tr("Refused to leave the secure connection for the unencrypted address %1.")
                  .arg(url.toDisplayString(QUrl::RemoveUserInfo));
        callback(response);
    });
    return true;
}

bool CalDavClient::sendsCredentialsTo(const QUrl& url) const
{
    return !m_username.isEmpty() && UrlOrigin::same(url, m_credentialOrigin);
}

QByteArray CalDavClient::basicAuthHeader() const
{
    if (m_username.isEmpty())
        return {};
    // User "a" with password "b" gives the Base64 of a:b, which is YTpi. Encoding as UTF-8 first
    // keeps characters beyond ASCII.
    return "Basic " + (m_username + u':' + m_password).toUtf8().toBase64();
}
