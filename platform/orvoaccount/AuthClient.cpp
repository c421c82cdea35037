/*
 * Obtains, renews, stores and forgets the tokens of one sign-in. restoreSession() or login() fills
 * m_session, refreshToken() renews it, and logout() or a refused refresh empties it, with m_state
 * moving alongside. Answers arrive later, so login() and refreshToken() capture m_generation when
 * sending and discard an answer whose number no longer matches. saveSession() and clearSession()
 * carry changes of m_session over to the secret store and its SessionHint.
 */
#include "platform/orvoaccount/AuthClient.h"

#include "model/Clock.h"
#include "platform/orvoaccount/JsonTransport.h"
#include "platform/orvoaccount/LoginWindow.h"
#include "platform/orvoaccount/SessionHint.h"
#include "platform/orvoaccount/TokenStore.h"

#include <QDebug>
#include <QJsonDocument>
#include <QTimer>
#include <QUrl>

namespace {

const QString kSessionKey = QStringLiteral("orvo-account-session");
// An access token this close to its expiry is refreshed before it is used.
constexpr int kExpirySkewSeconds = 30;

bool isSuccess(int status)
{
    return status >= 200 && status < 300;
}

// The sign-in service's answer to "the credentials are not accepted".
bool isRefusal(int status)
{
    // These answers to a refresh end the sign-in, while others, such as 429 or 500, leave it in
    // place.
    return status == 400 || status == 401 || status == 403;
}

// `name` below the configured base; invalid when no usable base is set.
QUrl endpoint(const QString& base, const QString& name)
{
    return OrvoAccount::JsonTransport::endpoint(QUrl(base, QUrl::TolerantMode), name);
}

QString expiryText(const QDateTime& expiresAt)
{
    // An unknown expiry is saved as empty text, which restoreSession() reads back as an invalid
    // time, so it stays unknown across a restart.
    return expiresAt.isValid() ? expiresAt.toUTC().toString(Qt::ISODateWithMs) : QString();
}

} // namespace

namespace OrvoAccount {

AuthClient::AuthClient(const ClientConfig& config, JsonTransport* transport, QObject* parent)
    : QObject(parent), m_config(config), m_transport(transport)
{ }

AuthClient::~AuthClient()
{
    // The login window was given this client and may belong to another widget or to none, so it is
    // deleted here. The QPointer is null if the window has already gone, and deleting null does
    // nothing.
    delete m_loginWindow.data();
}

void AuthClient::restoreSession()
{
    m_session = {};
    SessionHint hint(m_config.tokenStoreAppId);
    // Without the hint the secret store is not opened at all.
    if (hint.maybeSaved()) {
        if (const auto store = TokenStore::create(m_config.tokenStoreAppId)) {
            const TokenStore::Entry entry = store->lookup(kSessionKey);
            // A missing or unparsable entry becomes an empty object, so each field below comes out
            // empty and the result is signed out.
            const QJsonObject saved
                = QJsonDocument::fromJson(entry.text.value_or(QString()).toUtf8()).object();
            m_session.accessToken = saved.value(QLatin1String("access_token")).toString();
            m_session.refreshToken = saved.value(QLatin1String("refresh_token")).toString();
            m_session.expiresAt = QDateTime::fromString(
                saved.value(QLatin1String("expires_at")).toString(), Qt::ISODateWithMs);
            m_session.accountName = saved.value(QLatin1String("account")).toString();
            // Only the store's own answer may say that nothing is kept.
            if (!entry.failed)
                hint.setMaybeSaved(!m_session.refreshToken.isEmpty());
        }
    }
    // The refresh token decides whether there is a sign-in: an access token or a name saved
    // without one is dropped.
    if (m_session.refreshToken.isEmpty())
        m_session = {};
    m_state = m_session.refreshToken.isEmpty() ? AuthState::SignedOut : AuthState::SignedIn;
}

void AuthClient::showLogin(QWidget* parent)
{
    // WA_DeleteOnClose deletes the window when it is closed, which nulls the QPointer, so the next
    // call builds a new one. While it is open, a further call just brings it to the front and its
    // parent argument has no effect.
    if (!m_loginWindow) {
        m_loginWindow = new LoginWindow(this, parent);
        m_loginWindow->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_loginWindow->show();
    m_loginWindow->raise();
    m_loginWindow->activateWindow();
}

QJsonObject AuthClient::requestBody(const QString& grantType) const
{
    QJsonObject body = {
        { QStringLiteral("client_id"), m_config.clientId },
        { QStringLiteral("realm"), m_config.realm },
    };
    if (!grantType.isEmpty())
        body.insert(QStringLiteral("grant_type"), grantType);
    return body;
}

void AuthClient::login(const QString& username, const QString& password)
{
    // Answers still on their way to an earlier login or refresh no longer match after this and are
    // ignored.
    const int generation = ++m_generation;
    // From SignedOut, a wrong password goes through SigningIn back to SignedOut. From SignedIn,
    // the state and session stay untouched, and a failure shows only as loginFailed.
    if (m_state != AuthState::SignedIn)
        setState(AuthState::SigningIn);

    const auto fail = [this](const QString& message) {
        if (m_state == AuthState::SigningIn)
            setState(AuthState::SignedOut);
        Q_EMIT loginFailed(message);
    };

    const QUrl url = endpoint(m_config.authServiceUrl, QStringLiteral("token"));
    if (!url.isValid()) {
        qWarning().noquote() << "[OrvoAccount] sign-in failed: no sign-in service address is set";
        // Deferred so that loginFailed comes after login() has returned, and dropped if another
        // sign-in or a sign-out came in between.
        QTimer::singleShot(0, this, [this, generation, fail] {
            if (generation == m_generation)
                fail(tr("No sign-in service is set up for this program."));
        });
        return;
    }

    QJsonObject body = requestBody(QStringLiteral("password"));
    body.insert(QStringLiteral("username"), username);
    body.insert(QStringLiteral("password"), password);
    m_transport->send("POST", QNetworkRequest(url), body,
        [this, generation, fail, username](const JsonTransport::Reply& reply) {
            if (generation != m_generation)
                return;
            // The typed name goes in through the "current" session because sessionFrom() takes the
            // name from there. Its refresh token is left empty on purpose: passing m_session
            // instead would let an answer without one inherit the previous user's token and pass
            // the check below.
            Session signedIn;
            signedIn.accountName = username;
            const Session granted = sessionFrom(reply.body, signedIn);
            if (isSuccess(reply.status) && !granted.accessToken.isEmpty()
                && !granted.refreshToken.isEmpty()) {
                // The session is replaced before any signal, so listeners already read the new
                // account name. When the user was signed in before, setState() emits nothing and
                // loginSucceeded is the signal that tells of the switch.
                m_session = granted;
                setState(AuthState::SignedIn);
                saveSession();
                Q_EMIT loginSucceeded();
                return;
            }
            if (reply.status == 0) {
                qWarning().noquote() << "[OrvoAccount] sign-in failed:" << reply.error;
                fail(tr("Could not reach the sign-in service: %1").arg(reply.error));
            } else if (isRefusal(reply.status)) {
                qInfo().noquote() << "[OrvoAccount] sign-in refused, HTTP" << reply.status;
                fail(tr("The email address or password is not correct."));
            } else if (isSuccess(reply.status)) {
                qWarning().noquote() << "[OrvoAccount] sign-in answer without tokens";
                fail(tr("The sign-in service sent an answer that could not be read."));
            } else {
                qWarning().noquote() << "[OrvoAccount] sign-in failed, HTTP" << reply.status;
                fail(tr("The sign-in service returned HTTP %1.").arg(reply.status));
            }
        });
}

void AuthClient::logout()
{
    // Keeps a sign-in or refresh answer that is still on its way from bringing the session back.
    ++m_generation;
    const QUrl url = endpoint(m_config.authServiceUrl, QStringLiteral("logout"));
    // This has to come before clearSession(), which wipes the refresh token that the request
    // needs.
    if (!m_session.refreshToken.isEmpty() && url.isValid()) {
        // Revocation is a courtesy to the service: signing out here does not wait for it.
        QJsonObject body = requestBody({});
        body.insert(QStringLiteral("refresh_token"), m_session.refreshToken);
        m_transport->send("POST", QNetworkRequest(url), body, [](const JsonTransport::Reply&) {});
    }
    clearSession();
    setState(AuthState::SignedOut);
    Q_EMIT logoutCompleted();
}

void AuthClient::refreshToken(RefreshDone callback)
{
    // If three requests find the token expired together, one POST goes out and all three callbacks
    // get its result.
    if (callback)
        m_refreshWaiters.append(std::move(callback));
    if (m_refreshing)
        return;
    // Set even before the early exit below, so calls made until its timer fires join the same
    // round.
    m_refreshing = true;

    const QUrl url = endpoint(m_config.authServiceUrl, QStringLiteral("token"));
    if (!isAuthenticated() || !url.isValid()) {
        QTimer::singleShot(0, this, [this] { finishRefresh(false); });
        return;
    }

    const int generation = m_generation;
    QJsonObject body = requestBody(QStringLiteral("refresh_token"));
    body.insert(QStringLiteral("refresh_token"), m_session.refreshToken);
    m_transport->send(
        "POST", QNetworkRequest(url), body, [this, generation](const JsonTransport::Reply& reply) {
            // The answer belongs to a session that has since been replaced or ended, so its tokens
            // are not used. The round must still be finished: otherwise m_refreshing would stay
            // set and no later refresh could start.
            if (generation != m_generation) {
                finishRefresh(false);
                return;
            }
            // Passing m_session keeps the account name, and the old refresh token when the answer
            // brings no new one.
            const Session granted = sessionFrom(reply.body, m_session);
            if (isSuccess(reply.status) && !granted.accessToken.isEmpty()) {
                m_session = granted;
                saveSession();
                finishRefresh(true);
                return;
            }
            if (isRefusal(reply.status)) {
                qWarning().noquote() << "[OrvoAccount] the sign-in is no longer accepted (HTTP"
                                     << reply.status << "); signed out";
                ++m_generation;
                clearSession();
                setState(AuthState::SignedOut);
                Q_EMIT sessionExpired();
            } else if (reply.status == 0) {
                qWarning().noquote() << "[OrvoAccount] token refresh failed:" << reply.error;
            } else {
                qWarning().noquote() << "[OrvoAccount] token refresh failed, HTTP" << reply.status;
            }
            // The waiters run last, once the state is settled: ApiClient::start() asks
            // isAuthenticated() in its callback to tell a refusal from an outage. After an outage
            // the session is kept, so a later call can try again.
            finishRefresh(false);
        });
}

// Builds a session without judging it; callers check the HTTP status and the tokens themselves. A
// lifetime of 3600 gives an expiry one hour from now, while a missing, zero or negative one gives
// an invalid time, meaning unknown.
AuthClient::Session AuthClient::sessionFrom(const QJsonObject& answer, const Session& current)
{
    const QString refresh = answer.value(QLatin1String("refresh_token")).toString();
    const qint64 lifetime = answer.value(QLatin1String("expires_in")).toInteger();
    return {
        answer.value(QLatin1String("access_token")).toString(),
        refresh.isEmpty() ? current.refreshToken : refresh,
        lifetime > 0 ? Clock::now().addSecs(lifetime) : QDateTime(),
        current.accountName,
    };
}

// A missing access token counts as expired, which forces a refresh. With an expiry of 12:00:00 the
// token counts as expired from 11:59:30 on, so it does not run out on the way. An unknown expiry
// counts as not expired, and a 401 answer then triggers the refresh.
bool AuthClient::accessTokenExpired() const
{
    if (m_session.accessToken.isEmpty())
        return true;
    return m_session.expiresAt.isValid()
        && Clock::now().addSecs(kExpirySkewSeconds) >= m_session.expiresAt;
}

void AuthClient::setState(AuthState state)
{
    // Setting the same state again stays silent, so stateChanged always means a real change.
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

void AuthClient::finishRefresh(bool refreshed)
{
    // The flag is cleared and the list emptied before the callbacks run, because a waiter may call
    // refreshToken() again. That starts a new round with its own list and leaves this loop
    // undisturbed.
    m_refreshing = false;
    const QList<RefreshDone> waiters = std::exchange(m_refreshWaiters, {});
    for (const RefreshDone& waiter : waiters)
        waiter(refreshed);
}

void AuthClient::saveSession()
{
    const QJsonObject saved = {
        { QStringLiteral("access_token"), m_session.accessToken },
        { QStringLiteral("refresh_token"), m_session.refreshToken },
        { QStringLiteral("expires_at"), expiryText(m_session.expiresAt) },
        { QStringLiteral("account"), m_session.accountName },
    };
    // Noted first: a crash between the two leaves a note without a sign-in,
    // never a sign-in that the next start does not look for.
    SessionHint(m_config.tokenStoreAppId).setMaybeSaved(true);
    // A failure here is only logged: m_session stays in use for as long as the program runs.
    const auto store = TokenStore::create(m_config.tokenStoreAppId);
    if (!store
        || !store->write(
            kSessionKey, QString::fromUtf8(QJsonDocument(saved).toJson(QJsonDocument::Compact))))
        qWarning().noquote() << "[OrvoAccount] the sign-in could not be saved in the secret "
                                "store; it lasts until the program quits";
}

void AuthClient::clearSession()
{
    // Memory is cleared whatever the store does. The hint is withdrawn only once the store
    // confirms the removal, so an entry that may still be there stays noted.
    m_session = {};
    if (const auto store = TokenStore::create(m_config.tokenStoreAppId);
        store && store->remove(kSessionKey))
        SessionHint(m_config.tokenStoreAppId).setMaybeSaved(false);
}

} // namespace OrvoAccount
