/*
 * Follows a sign-in through its whole life: password login, saving in the secret store, restoring
 * at the next start, token refresh, sign-out and the login window. A restart is played by calling
 * makeClient() again on the same fixture, whose in-memory store outlasts the clients. The fake
 * service can revoke tokens, refuse refreshes or stay silent, and Clock moves the time so that
 * tokens expire without waiting. Notes in the config folder outlast a single test, so tests that
 * depend on them clear the folder first.
 */
#include "AccountFixture.h"
#include "model/Clock.h"
#include "platform/orvoaccount/LoginWindow.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

using OrvoAccount::AuthClient;
using OrvoAccount::AuthState;
using OrvoAccount::Client;
using Response = LocalHttpServer::Response;

namespace {

const QString kApiPath = QStringLiteral("/calendar/v1/calendars");

// Takes the first argument of each recorded signal, so that a whole run of states can be compared
// in order.
QList<AuthState> states(const QSignalSpy& spy)
{
    QList<AuthState> list;
    for (const QList<QVariant>& arguments : spy)
        list.append(arguments.at(0).value<AuthState>());
    return list;
}

// The calendar list behind the access token now accepted.
void serveCalendars(AccountFixture& f)
{
    f.server.on("GET", kApiPath, f.service.guarded([](const LocalHttpServer::Request&) {
        return Response::json(200, { { QStringLiteral("calendars"), QJsonArray() } });
    }));
}

// Finds the window as a user would, among the visible top-level ones, because showLogin() hands
// back no pointer here. Returns null if none is open.
OrvoAccount::LoginWindow* openLoginWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<OrvoAccount::LoginWindow*>(widget);
            window && window->isVisible())
            return window;
    }
    return nullptr;
}

// As on a machine where no start has taken any note yet.
void clearConfigFolder()
{
    QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .removeRecursively();
}

} // namespace

class TestAuthClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void signInIsSavedAndRestored();
    void signInFailures_data();
    void signInFailures();
    void signInWithoutSecretStoreLastsOneSession();
    void secretStoreIsAskedOnlyWhileASignInMayBeSaved();
    void unreadableStoreKeepsTheSignInForLater_data();
    void unreadableStoreKeepsTheSignInForLater();
    void expiredTokenIsRefreshedOnceBeforeRequests();
    void unauthorizedAnswerIsRetriedAfterRefresh();
    void refusedRefreshSignsOut();
    void unreachableRefreshKeepsSignIn();
    void signOutForgetsAndRevokes();
    void loginWindowSignsIn();
};

// Qt Test calls this after every test function and data row, also after a failed one. Without it,
// a time fixed by one test would make the tokens of the next look expired.
void TestAuthClient::cleanup()
{
    Clock::setFixedNow(std::nullopt);
}

void TestAuthClient::signInIsSavedAndRestored()
{
    AccountFixture f;
    serveCalendars(f);
    const auto client = f.makeClient();
    QCOMPARE(client->auth()->state(), AuthState::SignedOut);
    // One spy on Client and one on AuthClient: the client must pass on the same states in the same
    // order.
    QSignalSpy relayed(client.get(), &Client::authStateChanged);
    QSignalSpy changed(client->auth(), &AuthClient::stateChanged);
    QSignalSpy failed(client->auth(), &AuthClient::loginFailed);

    QVERIFY(f.signIn(*client));
    QCOMPARE(states(changed), QList<AuthState>({ AuthState::SigningIn, AuthState::SignedIn }));
    QCOMPARE(states(relayed), states(changed));
    QCOMPARE(failed.size(), 0);
    const QJsonObject grant = f.server.requestsTo(f.service.tokenPath()).at(0).json();
    QCOMPARE(grant.value("grant_type"), QStringLiteral("password"));
    QCOMPARE(grant.value("client_id"), f.config().clientId);
    QCOMPARE(grant.value("realm"), QStringLiteral("orvessa"));
    QVERIFY(f.secrets.holdsText(f.service.refreshToken));

    // A later start takes the sign-in up again, silently, and uses its token.
    const auto restarted = f.makeClient();
    // The sign-in was restored inside makeClient(), which calls initialize() itself. The call
    // below is therefore a second one, and it must change nothing and send no signal.
    QVERIFY(restarted->isAuthenticated());
    QSignalSpy restartedChanged(restarted.get(), &Client::authStateChanged);
    restarted->initialize();
    QVERIFY(restarted->isAuthenticated());
    QCOMPARE(restartedChanged.size(), 0);
    ApiResult result;
    restarted->api()->get(QStringLiteral("/calendars"), result.callback());
    QVERIFY(result.wait());
    QCOMPARE(result.status, 200);
    // Still only the password login: the restarted client used the saved access token and needed
    // no refresh.
    QCOMPARE(f.server.requestsTo(f.service.tokenPath()).size(), 1);
    QVERIFY(!f.secretLogged());
}

void TestAuthClient::signInFailures_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("answer"); // 0: the service's own; -1: nothing listens
    // Only the beginning of the message is compared, as the text after "Could not reach the
    // sign-in service: " comes from the network error.
    QTest::addColumn<QString>("message");

    // A password given here is used as it stands; the empty ones below stand for the correct
    // password, so that only the service's answer fails.
    QTest::newRow("wrong password")
        << "wrong" << 0 << "The email address or password is not correct.";
    QTest::newRow("server error") << "" << 500 << "The sign-in service returned HTTP 500.";
    // A success status is not enough: without tokens in the body the login has failed.
    QTest::newRow("answer without tokens")
        << "" << 200 << "The sign-in service sent an answer that could not be read.";
    QTest::newRow("unreachable") << "" << -1 << "Could not reach the sign-in service: ";
}

void TestAuthClient::signInFailures()
{
    QFETCH(QString, password);
    QFETCH(int, answer);
    QFETCH(QString, message);

    AccountFixture f;
    OrvoAccount::ClientConfig config = f.config();
    // Takes the place of the service's own answer on the token path. For 0 neither branch applies
    // and the service judges the password itself.
    if (answer > 0)
        f.server.on("POST", f.service.tokenPath(), Response::json(answer));
    if (answer < 0)
        config.authServiceUrl
            = QStringLiteral("http://127.0.0.1:%1/auth").arg(LocalHttpServer::unusedPort());
    const auto client = f.makeClient(config);
    QSignalSpy changed(client->auth(), &AuthClient::stateChanged);
    QSignalSpy failed(client->auth(), &AuthClient::loginFailed);
    QSignalSpy succeeded(client->auth(), &AuthClient::loginSucceeded);

    client->auth()->login(f.service.username, password.isEmpty() ? f.service.password : password);
    QVERIFY(failed.wait());
    // Leaves time for a second failure signal or a late success to show up before the counts are
    // checked.
    QTest::qWait(50);
    QCOMPARE(failed.size(), 1);
    QVERIFY(failed.at(0).at(0).toString().startsWith(message));
    QCOMPARE(succeeded.size(), 0);
    QCOMPARE(states(changed), QList<AuthState>({ AuthState::SigningIn, AuthState::SignedOut }));
    QVERIFY(!client->isAuthenticated());
    // A failed login must leave nothing under this app's key in the store.
    QVERIFY(f.secrets.entries.value(config.tokenStoreAppId).isEmpty());
    QVERIFY(!f.log.contains(f.service.password));
}

// No plain-text fallback: the sign-in works, but only in memory.
void TestAuthClient::signInWithoutSecretStoreLastsOneSession()
{
    AccountFixture f;
    f.secrets.available = false;
    const auto client = f.makeClient();
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression("could not be saved in the secret store"));
    QVERIFY(f.signIn(*client));
    // The first client is still signed in, but a second one finds nothing saved to restore.
    QVERIFY(!f.makeClient()->isAuthenticated());
}

// A start that knows no sign-in is saved does not touch the secret store,
// which may mean a D-Bus round trip or an unlock prompt.
void TestAuthClient::secretStoreIsAskedOnlyWhileASignInMayBeSaved()
{
    clearConfigFolder();
    AccountFixture f;
    QVERIFY(!f.makeClient()->isAuthenticated());
    QCOMPARE(f.secrets.opened, 1); // nothing noted yet: the store tells
    QVERIFY(!f.makeClient()->isAuthenticated());
    // The start before found the store empty and noted it, so this one does not open the store and
    // the count stays at 1.
    QCOMPARE(f.secrets.opened, 1);

    const auto client = f.makeClient();
    QVERIFY(f.signIn(*client));
    // From here on, only the next start is counted.
    f.secrets.opened = 0;
    QVERIFY(f.makeClient()->isAuthenticated());
    QCOMPARE(f.secrets.opened, 1);

    // A sign-in that an earlier start saved without any note is still found.
    clearConfigFolder();
    // With the note gone, the client asks the store again, as on the very first start, and finds
    // the sign-in there.
    QVERIFY(f.makeClient()->isAuthenticated());

    client->auth()->logout();
    f.secrets.opened = 0;
    QVERIFY(!f.makeClient()->isAuthenticated());
    // Signing out also notes that nothing is saved, so the next start leaves the store closed.
    QCOMPARE(f.secrets.opened, 0);
}

void TestAuthClient::unreadableStoreKeepsTheSignInForLater_data()
{
    QTest::addColumn<bool>("noStore"); // else the store answers but its lookup fails
    QTest::newRow("lookup fails") << false;
    QTest::newRow("no secret store answers") << true;
}

void TestAuthClient::unreadableStoreKeepsTheSignInForLater()
{
    QFETCH(bool, noStore);
    clearConfigFolder();
    AccountFixture f;
    // The client lives only for this statement. Its end is no sign-out, so the saved sign-in stays
    // for the starts below.
    QVERIFY(f.signIn(*f.makeClient()));

    // Just one fault at a time: either no store answers, or the store is there and its lookups
    // fail.
    f.secrets.available = !noStore;
    f.secrets.lookupsFail = !noStore;
    // This start cannot read the sign-in, but it must not note that none is saved; otherwise the
    // start after it would not ask the store at all.
    QVERIFY(!f.makeClient()->isAuthenticated());
    f.secrets.available = true;
    f.secrets.lookupsFail = false;
    QVERIFY(f.makeClient()->isAuthenticated());
}

void TestAuthClient::expiredTokenIsRefreshedOnceBeforeRequests()
{
    AccountFixture f;
    serveCalendars(f);
    // Must be set before the sign-in, which hands out the token with this lifetime.
    f.service.lifetimeSeconds = 600;
    const auto client = f.makeClient();
    QVERIFY(f.signIn(*client));
    const QString oldRefresh = f.service.refreshToken;
    // An hour ahead is well past the 600 s lifetime, so the client sees an expired token before it
    // sends anything.
    Clock::setFixedNow(QDateTime::currentDateTimeUtc().addSecs(3600));

    // All three are sent before the event loop runs again, so they have to wait for one common
    // refresh. Three separate ones would rotate the tokens under each other.
    ApiResult results[3];
    for (ApiResult& result : results)
        client->api()->get(QStringLiteral("/calendars"), result.callback());
    for (ApiResult& result : results) {
        QVERIFY(result.wait());
        QCOMPARE(result.status, 200);
    }
    QCOMPARE(f.service.refreshCount(), 1);
    QCOMPARE(f.server.requestsTo(kApiPath).size(), 3); // no request went out with the old token
    QVERIFY(client->isAuthenticated());
    // The rotated tokens replaced the saved ones.
    QVERIFY(f.secrets.holdsText(f.service.refreshToken));
    QVERIFY(!f.secrets.holdsText(oldRefresh));
    QVERIFY(!f.secretLogged());
}

void TestAuthClient::unauthorizedAnswerIsRetriedAfterRefresh()
{
    AccountFixture f;
    serveCalendars(f);
    const auto client = f.makeClient();
    QVERIFY(f.signIn(*client));
    // Only the service knows of this: by the client's clock the token is still valid. The first
    // request therefore goes out, gets a 401 and is sent again after the refresh, which makes two.
    f.service.revokeAccessToken();
    QSignalSpy changed(client.get(), &Client::authStateChanged);

    ApiResult result;
    client->api()->get(QStringLiteral("/calendars"), result.callback());
    QVERIFY(result.wait());
    // A second callback for the same request would arrive in this time.
    QTest::qWait(50);
    QCOMPARE(result.calls, 1);
    QVERIFY(result.ok);
    QCOMPARE(f.service.refreshCount(), 1);
    QCOMPARE(f.server.requestsTo(kApiPath).size(), 2);
    QCOMPARE(changed.size(), 0); // a refresh is no change of sign-in
    QVERIFY(!f.secretLogged());
}

void TestAuthClient::refusedRefreshSignsOut()
{
    AccountFixture f;
    serveCalendars(f);
    const auto client = f.makeClient();
    QVERIFY(f.signIn(*client));
    f.service.revokeAccessToken();
    f.service.refuseRefresh = true;
    QSignalSpy changed(client.get(), &Client::authStateChanged);
    QSignalSpy loggedOut(client->auth(), &AuthClient::logoutCompleted);
    QSignalSpy expired(client->auth(), &AuthClient::sessionExpired);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no longer accepted.*signed out"));

    ApiResult result;
    client->api()->get(QStringLiteral("/calendars"), result.callback());
    QVERIFY(result.wait());
    // The request ends with the 401 that set off the refresh.
    QCOMPARE(result.status, 401);
    QCOMPARE(states(changed), QList<AuthState>({ AuthState::SignedOut }));
    QCOMPARE(loggedOut.size(), 0); // not the user's own sign-out
    QCOMPARE(expired.size(), 1);
    QVERIFY(!client->isAuthenticated());
    QVERIFY(!f.secrets.holdsText(f.service.refreshToken));
    // The saved sign-in is gone as well, so a restart does not bring back the refused tokens.
    QVERIFY(!f.makeClient()->isAuthenticated());

    // Signed out, nothing more goes to the server.
    f.server.clearRequests();
    ApiResult later;
    client->api()->get(QStringLiteral("/calendars"), later.callback());
    QVERIFY(later.wait());
    QCOMPARE(later.status, 401);
    // Checks every path, the token service included: no further refresh is tried either.
    QVERIFY(f.server.requests().isEmpty());

    // refreshToken() called by hand answers later, also when signed out.
    int answers = 0;
    // The callback writes to a local variable, so the test has to stay in this scope until the
    // answer has come; the QTRY_COMPARE below waits for it.
    client->auth()->refreshToken([&](bool refreshed) {
        QVERIFY(!refreshed);
        ++answers;
    });
    QCOMPARE(answers, 0);
    QTRY_COMPARE(answers, 1);
    QVERIFY(!f.secretLogged());
}

void TestAuthClient::unreachableRefreshKeepsSignIn()
{
    AccountFixture f;
    serveCalendars(f);
    const auto client = f.makeClient();
    QVERIFY(f.signIn(*client));
    // Shortened only after the sign-in, like the silence of the service, so that both affect just
    // the refresh.
    client->setRequestTimeout(AccountFixture::kShortTimeoutMs);
    f.service.silent = true;
    // Two days on, the access token counts as expired, so the refresh comes first and runs into
    // the silent service.
    Clock::setFixedNow(QDateTime::currentDateTimeUtc().addDays(2));
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression("token refresh failed: no answer within"));

    ApiResult result;
    client->api()->get(QStringLiteral("/calendars"), result.callback());
    QVERIFY(result.wait());
    // No answer is not a refusal. The request fails with 0 and not 401, and the sign-in stays for
    // a later try.
    QCOMPARE(result.status, 0);
    QVERIFY(client->isAuthenticated());
    QVERIFY(f.secrets.holdsText(f.service.refreshToken));
    // The request itself was held back, as there was no valid token to send with it.
    QVERIFY(f.server.requestsTo(kApiPath).isEmpty());
}

void TestAuthClient::signOutForgetsAndRevokes()
{
    AccountFixture f;
    serveCalendars(f);
    const auto client = f.makeClient();
    QVERIFY(f.signIn(*client));
    const QString refresh = f.service.refreshToken;
    QSignalSpy changed(client.get(), &Client::authStateChanged);
    QSignalSpy loggedOut(client->auth(), &AuthClient::logoutCompleted);
    QSignalSpy expired(client->auth(), &AuthClient::sessionExpired);

    client->auth()->logout();
    // Read straight after the call: the local sign-out is complete before any answer from the
    // service.
    QCOMPARE(loggedOut.size(), 1);
    QCOMPARE(expired.size(), 0); // the user's own sign-out
    QCOMPARE(states(changed), QList<AuthState>({ AuthState::SignedOut }));
    QVERIFY(!client->isAuthenticated());
    QVERIFY(!f.secrets.holdsText(refresh));
    // The revocation travels over the network in the background, so it is waited for. It must name
    // the refresh token held before the sign-out, and only that one.
    QTRY_COMPARE(f.service.revoked, QStringList({ refresh }));
    QVERIFY(!f.makeClient()->isAuthenticated());

    ApiResult result;
    client->api()->get(QStringLiteral("/calendars"), result.callback());
    QVERIFY(result.wait());
    QCOMPARE(result.status, 401);
    QVERIFY(f.server.requestsTo(kApiPath).isEmpty());
    QVERIFY(!f.secretLogged());
}

void TestAuthClient::loginWindowSignsIn()
{
    AccountFixture f;
    const auto client = f.makeClient();
    client->auth()->showLogin(nullptr);
    OrvoAccount::LoginWindow* window = openLoginWindow();
    QVERIFY(window);
    client->auth()->showLogin(nullptr);
    QCOMPARE(openLoginWindow(), window); // one at a time

    // The fields are looked up by object name, so renaming one in the window breaks this test; the
    // check below stops it before a null pointer is used.
    auto* email = window->findChild<QLineEdit*>(QStringLiteral("email"));
    auto* password = window->findChild<QLineEdit*>(QStringLiteral("password"));
    auto* signIn = window->findChild<QPushButton*>(QStringLiteral("signIn"));
    auto* status = window->findChild<QLabel*>(QStringLiteral("status"));
    QVERIFY(email && password && signIn && status);
    QCOMPARE(password->echoMode(), QLineEdit::Password);

    QTest::keyClicks(email, f.service.username);
    QTest::keyClicks(password, QStringLiteral("wrong"));
    QTest::mouseClick(signIn, Qt::LeftButton);
    // Checked before the event loop can deliver the answer: while a login is under way, the button
    // takes no second click.
    QVERIFY(!signIn->isEnabled());
    QTRY_COMPARE(status->text(), QStringLiteral("The email address or password is not correct."));
    QVERIFY(signIn->isEnabled());

    // keyClicks() types at the cursor and does not replace, so the wrong password has to go first.
    password->clear();
    QTest::keyClicks(password, f.service.password);
    // Turns null when the window is deleted, which the plain pointer would not show.
    QPointer<OrvoAccount::LoginWindow> guard(window);
    QTest::mouseClick(signIn, Qt::LeftButton);
    QTRY_VERIFY(client->isAuthenticated());
    // The window may go a little later than the state changes, so this is waited for separately.
    QTRY_VERIFY(!guard); // closed and deleted once signed in
    QVERIFY(!f.secretLogged());
}

// The login window is made of widgets, which need a full QApplication.
QTEST_MAIN(TestAuthClient)
#include "tst_authclient.moc"
