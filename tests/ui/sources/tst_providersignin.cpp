/*
 * Runs whole account sign-ins against servers on this machine and checks what the user sees and
 * what is stored. The OAuth server is shared by all tests, while init() builds a new fixture,
 * browser and calendar API for each data row and then points both provider services at them with
 * configure(). A test first sets up the browser, the servers or the expected message box, then
 * calls startFromMenu(), then waitForTheEnd(), and only then reads the stores. Changes to the
 * set-up must come before the start, because the sign-in runs on its own from there.
 */
#include "app/Platform.h"
#include "model/CalendarKey.h"
#include "model/LocalDefaults.h"
#include "support/FakeBrowser.h"
#include "support/LocalHttpServer.h"
#include "support/OAuthProviders.h"
#include "support/OAuthServer.h"
#include "sync/google/AuthService.h"
#include "sync/microsoft/AuthService.h"
#include "ui/common/ModalAnswers.h"
#include "ui/common/ModalDriver.h"
#include "ui/sources/ManageSourcesDialog.h"
#include "ui/sources/OAuthProgressDialog.h"
#include "ui/sources/SourcesFixture.h"
#include "ui/window/StatusPills.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>
#include <QUrlQuery>

using namespace SourcesDriver;

namespace {

// An upper bound and not a delay: the waits that use it end as soon as their condition holds.
constexpr int kWaitMs = 20000;
const QString kAccountMenu = QStringLiteral("accountMenu");

// The tests know two providers, so the other branch of each check on this means Microsoft.
bool isGoogle(const QString& provider)
{
    return provider == QLatin1String("google");
}

// Has to equal the text of the menu action exactly, including the single ellipsis character, since
// startFromMenu() compares whole strings.
QString menuEntryFor(const QString& provider)
{
    return isGoogle(provider) ? QStringLiteral("Google…") : QStringLiteral("Microsoft…");
}

QString queryValue(const QUrl& url, const char* key)
{
    return QUrlQuery(url).queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
}

// Colour and primary mark are left out of the object when not given, instead of being sent as
// empty or false. That way "Team" and "Shared" test what the import does when the keys are absent.
QJsonObject googleEntry(const char* id, const char* summary, const char* role,
    const char* colour = nullptr, bool primary = false)
{
    QJsonObject entry { { "id", id }, { "summary", summary }, { "accessRole", role },
        { "description", QStringLiteral("About %1").arg(QLatin1String(summary)) } };
    if (colour)
        entry.insert("backgroundColor", colour);
    if (primary)
        entry.insert("primary", true);
    return entry;
}

// Unlike googleEntry(), this writes every key each time. A calendar without a colour of its own
// has an empty hexColor and the colour name "auto"; one with a named colour has an empty hexColor
// and a name such as "lightTeal".
QJsonObject graphCalendar(const char* id, const char* name, bool canEdit, const char* hex,
    const char* named = "auto", bool isDefault = false)
{
    return { { "id", id }, { "name", name }, { "canEdit", canEdit }, { "hexColor", hex },
        { "color", named }, { "isDefaultCalendar", isDefault } };
}

// Lets the rebuild that a store change scheduled run and the old rows go.
void settle()
{
    // The short wait gives timers that are already due a chance to fire before the passes below.
    QTest::qWait(10);
    // Handling one event can post another, for example when a rebuild calls deleteLater() on old
    // rows, so a single pass might leave some behind.
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::processEvents();
        // processEvents() does not carry out deferred deletions by itself. Without this line
        // findChild() could still return a row that is about to go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// What the next message box showed; it is answered with OK.
struct ShownBox
{
    // The other fields mean something only once this is true, so tests wait for it first.
    bool shown = false;
    QString title;
    QString text;
    // Starts as AutoText, so a comparison with PlainText can pass only when the box really set
    // that format.
    Qt::TextFormat format = Qt::AutoText;
};

// Has to be called before the action that opens the box, because the box is answered from the
// handler. The record is shared between the handler and the test, so it stays valid whichever of
// the two lets go of it first.
std::shared_ptr<ShownBox> answerBox(QObject* owner)
{
    auto box = std::make_shared<ShownBox>();
    ModalAnswers::onNext<QMessageBox>(owner, [box](QMessageBox* shown) {
        *box = { true, shown->windowTitle(), shown->text(), shown->textFormat() };
        // Comes after the values are copied, since the click closes the box.
        shown->button(QMessageBox::Ok)->click();
    });
    return box;
}

// Settles first so that the row found is the rebuilt one. A row pointer obtained before a store
// change may be dangling afterwards, so tests call this again after each sign-in. The result is
// null when no such row exists.
QWidget* row(QWidget* dialog, const QString& name)
{
    settle();
    return dialog->findChild<QWidget*>(name);
}

} // namespace

// Connecting Google and Microsoft accounts from the sources dialog as a user
// does: the menu entry, the browser (a fake one that talks to a real OAuth
// server), the progress window and the import of a paged calendar list, with
// what is stored checked in the database and the secret store.
class TestProviderSignIn : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void connectsAnAccount_data();
    void connectsAnAccount();
    void cancel_data();
    void cancel();
    void cancelWhileImportingStillImports();
    void bareRequestKeepsWaiting();
    void failuresStoreNothing_data();
    void failuresStoreNothing();
    void signInAgain_data();
    void signInAgain();
    void oneEmailAddedTwice();
    void refusedRefreshAsksForSignIn();
    void removalDeletesTheSignIn();
    void screenshots();

private:
    // Belongs to the fixture of the current test, so the pointer must not be kept past cleanup().
    AppState* state() const { return m_fixture->state(); }
    // Without arguments the token requests go to the OAuth server and the default timeout stays. A
    // test passes its own address to make the token endpoint misbehave.
    void configure(const QString& tokenBase = {}, int timeoutMs = 0);
    // Chooses the entry of the Add Account menu and waits for the progress
    // window; null when it did not come.
    OAuthProgressDialog* startFromMenu(ManageSourcesDialog& dialog, const QString& provider);
    // Waits until no progress window is left.
    static bool waitForTheEnd(ManageSourcesDialog& dialog);
    QString secret(const QString& provider, const QString& accountId);

    // Started once in initTestCase() and kept for all tests, so its user and its deny flag carry
    // over unless init() sets them again.
    OAuthServer m_server;
    std::unique_ptr<SourcesFixture> m_fixture;
    std::unique_ptr<FakeBrowser> m_browser;
    std::unique_ptr<LocalHttpServer> m_api;
    // The bearer token of every calendar-list request.
    QList<QByteArray> m_bearers;
};

void TestProviderSignIn::initTestCase()
{
    // On failure the message holds the server's own output, which tells why it did not start.
    QVERIFY2(m_server.start(), qPrintable(m_server.output()));
}

void TestProviderSignIn::init()
{
    m_fixture = std::make_unique<SourcesFixture>();
    QVERIFY(m_fixture->start());
    m_browser = std::make_unique<FakeBrowser>();
    // The default visit completes the sign-in like a willing user. Tests that need another course
    // replace it before they start.
    m_browser->setVisit(FakeBrowser::signIn());
    QVERIFY(m_server.setUser(QStringLiteral("ann@example.com"), QStringLiteral("Ann Example")));
    QVERIFY(m_server.setDeny(false));
    m_bearers.clear();

    // Three pages of calendars per provider, as their APIs page them.
    m_api = std::make_unique<LocalHttpServer>();
    QVERIFY(m_api->listen());
    // Read after listen() and captured by value in the Microsoft handler below, which needs a full
    // address for its next links.
    const QString base = m_api->url().toString();
    m_api->on("GET", "/calendar/v3/users/me/calendarList",
        [this](const LocalHttpServer::Request& request) {
            // One entry per page, so a complete import leaves three. connectsAnAccount() compares
            // each of them with the stored access token.
            m_bearers.append(request.header("authorization"));
            // The first request has no page token and gets "two" as the next one, which in turn
            // leads to "three". The last page names no further token, and this is what ends the
            // paging.
            const QString page = request.query.queryItemValue("pageToken");
            QJsonObject body;
            if (page.isEmpty()) {
                body
                    = { { "items",
                            QJsonArray {
                                googleEntry("ann@example.com", "Ann", "owner", "#9fe1e7", true),
                                googleEntry("team@group.calendar.google.com", "Team", "writer") } },
                          { "nextPageToken", "two" } };
            } else if (page == QLatin1String("two")) {
                body = { { "items",
                             QJsonArray { googleEntry("holidays@group.v.calendar.google.com",
                                 "Holidays", "reader", "#16a765") } },
                    { "nextPageToken", "three" } };
            } else {
                body = { { "items",
                    QJsonArray {
                        googleEntry("shared@example.com", "Shared", "freeBusyReader") } } };
            }
            return LocalHttpServer::Response::json(200, body);
        });
    m_api->on("GET", "/v1.0/me/calendars", [this, base](const LocalHttpServer::Request& request) {
        m_bearers.append(request.header("authorization"));
        // Here the next page is named by a complete link and not by a bare token. The import has
        // to follow that link as given, and the token in its query then selects the page.
        const QString skip = request.query.queryItemValue("$skiptoken");
        QJsonObject body;
        if (skip.isEmpty()) {
            body = { { "value",
                         QJsonArray {
                             graphCalendar("AAMk-1", "Calendar", true, "", "lightTeal", true),
                             graphCalendar("AAMk-2", "Birthdays", false, "") } },
                { "@odata.nextLink", base + "/v1.0/me/calendars?$skiptoken=two" } };
        } else if (skip == QLatin1String("two")) {
            body = { { "value", QJsonArray { graphCalendar("AAMk-3", "Team", true, "#123456") } },
                { "@odata.nextLink", base + "/v1.0/me/calendars?$skiptoken=three" } };
        } else {
            body = { { "value",
                QJsonArray { graphCalendar("AAMk-4", "Shared", false, "", "lightPink") } } };
        }
        return LocalHttpServer::Response::json(200, body);
    });
    // Last, because the configuration contains the address of the API server created above.
    configure();
}

// The dialogs are locals of the tests and already destroyed when this runs, so the fixture can
// drop the state they were pointing to.
void TestProviderSignIn::cleanup()
{
    m_browser.reset();
    m_api.reset();
    m_fixture.reset();
}

void TestProviderSignIn::configure(const QString& tokenBase, int timeoutMs)
{
    // Sets both providers each time. The configuration is kept by the service classes and not by a
    // dialog, so a test's override lasts until the next init() replaces it.
    for (const bool google : { true, false }) {
        ProviderConfig config = google
            ? OAuthProviders::google(m_server, m_api->url().toString(), Platform::tokenStoreAppId())
            : OAuthProviders::microsoft(
                m_server, m_api->url().toString(), Platform::tokenStoreAppId());
        // Only the token endpoint moves. The authorization page stays on the OAuth server, so the
        // browser part still works while the exchange hangs.
        if (!tokenBase.isEmpty())
            config.tokenBase = tokenBase;
        if (timeoutMs > 0)
            config.requestTimeoutMs = timeoutMs;
        if (google)
            Google::AuthService::configure(config);
        else
            Microsoft::AuthService::configure(config);
    }
}

OAuthProgressDialog* TestProviderSignIn::startFromMenu(
    ManageSourcesDialog& dialog, const QString& provider)
{
    // Searches by object name and then by action text. An entry that is not in the menu gives null
    // at once, without waiting for the timeout.
    auto* add = dialog.findChild<QToolButton*>(QStringLiteral("addAccount"));
    QAction* entry = nullptr;
    for (QAction* action : add->menu()->actions()) {
        if (action->text() == menuEntryFor(provider))
            entry = action;
    }
    if (!entry)
        return nullptr;
    // Triggers the action directly, so the menu itself never has to open and block the test.
    entry->trigger();
    OAuthProgressDialog* progress = nullptr;
    // Looks the window up again on each poll, because it may be created only after the trigger has
    // returned.
    const bool shown = QTest::qWaitFor(
        [&] {
            progress = dialog.findChild<OAuthProgressDialog*>();
            return progress && progress->isVisible();
        },
        kWaitMs);
    // The last lookup may have found a window that never became visible, so the pointer counts
    // only if the wait succeeded. The window is a child of the dialog and may be deleted once the
    // sign-in ends.
    return shown ? progress : nullptr;
}

// Counts visible windows only, since a finished one may still exist hidden until it is deleted. No
// window at all also counts as the end, so call this after startFromMenu() has returned a window;
// before that it would succeed at once.
bool TestProviderSignIn::waitForTheEnd(ManageSourcesDialog& dialog)
{
    return QTest::qWaitFor(
        [&dialog] {
            const auto windows = dialog.findChildren<OAuthProgressDialog*>();
            return std::none_of(windows.cbegin(), windows.cend(),
                [](OAuthProgressDialog* window) { return window->isVisible(); });
        },
        kWaitMs);
}

// The key is provider, "-tokens-" and account id, so the account "x1" of Google is looked up as
// "google-tokens-x1". An absent entry gives an empty string, which tests must rule out where it
// matters.
QString TestProviderSignIn::secret(const QString& provider, const QString& accountId)
{
    return m_fixture->secretsOfThisInstance().value(
        provider + QStringLiteral("-tokens-") + accountId);
}

void TestProviderSignIn::connectsAnAccount_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QString>("colour");
    // url|name|read-only|default|colour, in list order
    QTest::addColumn<QStringList>("calendars");
    // Roles "owner" and "writer" become writable calendars, "reader" and "freeBusyReader"
    // read-only ones. "Team" and "Shared" come without a colour and get #4285F4, which is not the
    // account's own #EA4335.
    QTest::newRow("google") << "google"
                            << "#EA4335"
                            << QStringList { "ann@example.com|Ann|0|1|#9fe1e7",
                                   "team@group.calendar.google.com|Team|0|0|#4285F4",
                                   "holidays@group.v.calendar.google.com|Holidays|1|0|#16a765",
                                   "shared@example.com|Shared|1|0|#4285F4" };
    // Read-only is the opposite of canEdit. The colour is the hex value if there is one (#123456),
    // otherwise the one for the named colour (lightTeal gives #1FAA8E), and for "auto" the
    // account's #0078D4.
    QTest::newRow("microsoft") << "microsoft"
                               << "#0078D4"
                               << QStringList { "AAMk-1|Calendar|0|1|#1FAA8E",
                                      "AAMk-2|Birthdays|1|0|#0078D4", "AAMk-3|Team|0|0|#123456",
                                      "AAMk-4|Shared|1|0|#E81123" };
}

void TestProviderSignIn::connectsAnAccount()
{
    QFETCH(QString, provider);
    QFETCH(QString, colour);
    QFETCH(QStringList, calendars);
    // Created before the sign-in starts so that a box opened at any point of it is counted. A
    // successful connection must not show one.
    MessageBoxCatcher boxes;
    ManageSourcesDialog dialog(state(), nullptr, nullptr);
    dialog.show();
    OAuthProgressDialog* progress = startFromMenu(dialog, provider);
    QVERIFY(progress);
    QCOMPARE(
        progress->windowTitle(), isGoogle(provider) ? "Sign in to Google" : "Sign in to Microsoft");
    QVERIFY(waitForTheEnd(dialog));
    // Polled instead of read once, so the check does not depend on the account being stored at the
    // very moment the window goes.
    QTRY_COMPARE(state()->accounts()->getAll().size(), 1);
    QCOMPARE(boxes.count, 0);

    const Account account = state()->accounts()->getAll().first();
    QCOMPARE(account.type, provider);
    QCOMPARE(account.name, "Ann Example");
    QCOMPARE(account.username, "ann@example.com");
    QCOMPARE(account.color, colour);
    QVERIFY(account.enabled);
    // Reading the calendar list while connecting does not count as a sync.
    QVERIFY(!account.last_sync_time);

    QStringList stored;
    for (const Calendar& calendar : state()->calendars()->getByAccount(account.id)) {
        // Builds the same five-part form as the test data, for example "AAMk-3|Team|0|0|#123456",
        // so a mismatch prints the whole calendar.
        stored << QStringLiteral("%1|%2|%3|%4|%5")
                      .arg(calendar.url, calendar.name, calendar.is_read_only ? "1" : "0",
                          calendar.is_default ? "1" : "0", calendar.color);
        // The key depends on the provider as well as the calendar's id, and the stored value has
        // to equal what the shared function computes from both.
        QCOMPARE(calendar.canonical_key, *Orvessa::CalendarKey::compute(provider, calendar.url));
        QVERIFY(calendar.sync_enabled && calendar.is_visible);
        // Only the Google entries carry a description, so the Microsoft calendars have to end up
        // with an empty one.
        QCOMPARE(calendar.description,
            isGoogle(provider) ? QStringLiteral("About ") + calendar.name : QString());
    }
    // Both lists are sorted because the order in which the store returns calendars is not under
    // test.
    stored.sort();
    calendars.sort();
    QCOMPARE(stored, calendars);

    // The secret entry holds the tokens the calendar list was read with.
    const QJsonObject tokens
        = QJsonDocument::fromJson(secret(provider, account.id).toUtf8()).object();
    // Compares the full set of keys, so a field added to the stored sign-in makes this fail until
    // it is listed here.
    QCOMPARE(tokens.keys(), (QStringList { "access_token", "expires_at", "refresh_token" }));
    // One request per page. More would mean that a page was read twice.
    QCOMPARE(m_bearers.size(), 3);
    for (const QByteArray& bearer : m_bearers)
        QCOMPARE(bearer, "Bearer " + tokens.value("access_token").toString().toUtf8());
    QVERIFY(!tokens.value("refresh_token").toString().isEmpty());
    // The expiry is stored as a point in time and not as a lifetime. It has to lie more than 3500
    // seconds, a little over 58 minutes, ahead of now.
    QVERIFY(QDateTime::fromString(tokens.value("expires_at").toString(), Qt::ISODateWithMs)
        > QDateTime::currentDateTimeUtc().addSecs(3500));
    // ...and only there.
    QByteArray files;
    // Recent writes may still sit in SQLite's write-ahead log, so looking at the main file alone
    // could miss a token. A log file that does not exist is skipped.
    for (const char* suffix : { "", "-wal" }) {
        QFile file(m_fixture->database() + suffix);
        if (file.open(QIODevice::ReadOnly))
            files += file.readAll();
    }
    // Guards the two checks below, which would pass trivially if neither file could be read.
    QVERIFY(!files.isEmpty());
    QVERIFY(!files.contains(tokens.value("access_token").toString().toUtf8()));
    QVERIFY(!files.contains(tokens.value("refresh_token").toString().toUtf8()));

    // The row reads the new sign-in: nothing asks for attention.
    QWidget* accountRow = row(&dialog, QStringLiteral("accountRow-") + account.id);
    QCOMPARE(accountRow->findChild<QLabel*>(QStringLiteral("accountStatus"))->text(),
        isGoogle(provider) ? "Google" : "Microsoft");
    QVERIFY(!menuEntries(accountRow, kAccountMenu).contains("Sign in…"));
}

void TestProviderSignIn::cancel_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<bool>("exchanging");
    // Gives four rows: each provider is cancelled once before the browser returns and once while
    // the token request is open.
    for (const char* provider : { "google", "microsoft" }) {
        QTest::addRow("%s: while listening", provider) << QString::fromLatin1(provider) << false;
        QTest::addRow("%s: while exchanging", provider) << QString::fromLatin1(provider) << true;
    }
}

// Cancel during the sign-in closes the window and says nothing; nothing is
// stored, whatever the browser or the token endpoint do later.
void TestProviderSignIn::cancel()
{
    QFETCH(QString, provider);
    QFETCH(bool, exchanging);
    // Takes the token request and never answers it, which holds the exchange open until Cancel is
    // pressed. Being declared before the dialog, it also outlives it.
    LocalHttpServer tokens;
    QVERIFY(tokens.listen());
    tokens.setFallback(
        [](const LocalHttpServer::Request&) { return LocalHttpServer::Response::noAnswer(); });
    configure(tokens.url().toString());
    QUrl authorization;
    // In the listening rows the visit only notes the address and goes no further, so no redirect
    // arrives. In the exchanging rows it then signs in normally.
    m_browser->setVisit([&authorization, exchanging](FakeBrowser& browser, const QUrl& url) {
        authorization = url;
        if (exchanging)
            FakeBrowser::signIn()(browser, url);
    });
    MessageBoxCatcher boxes;
    ManageSourcesDialog dialog(state(), nullptr, nullptr);
    dialog.show();
    OAuthProgressDialog* progress = startFromMenu(dialog, provider);
    QVERIFY(progress);
    // One token request proves that the redirect was received and the exchange is under way. In
    // the other case a valid address means that the browser was opened and the sign-in now waits
    // for it.
    if (exchanging)
        QTRY_COMPARE_WITH_TIMEOUT(tokens.requests().size(), 1, kWaitMs);
    else
        QTRY_VERIFY(authorization.isValid());
    progress->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    QVERIFY(waitForTheEnd(dialog));
    settle();
    QVERIFY(dialog.findChildren<OAuthProgressDialog*>().isEmpty());
    // Leaves time for a late message box or a late write. Checking straight after the click could
    // pass before either had a chance to happen.
    QTest::qWait(200);
    QCOMPARE(boxes.count, 0);
    QVERIFY(state()->accounts()->getAll().isEmpty());
    QVERIFY(m_fixture->secretsOfThisInstance().isEmpty());
    if (!exchanging) {
        // The browser that comes back late finds nobody listening.
        QTcpSocket late;
        // The redirect address carries the port the sign-in was listening on, so a refused
        // connection here shows that the listener was closed.
        late.connectToHost(
            QHostAddress::LocalHost, QUrl(queryValue(authorization, "redirect_uri")).port());
        QVERIFY(!late.waitForConnected(1000));
    }
}

// Escape while the calendars are read only hides the window: the import
// still lands.
void TestProviderSignIn::cancelWhileImportingStillImports()
{
    const QString path = QStringLiteral("/calendar/v3/users/me/calendarList");
    // Takes the place of the three-page handler from init(). It runs while the import waits for
    // this very answer, so the key press falls into the importing phase without any timing. With
    // no next page token, this one calendar is the whole list.
    m_api->on("GET", path, [](const LocalHttpServer::Request&) {
        if (auto* progress = ModalAnswers::visible<OAuthProgressDialog>())
            QTest::keyClick(progress, Qt::Key_Escape);
        return LocalHttpServer::Response::json(200,
            { { "items",
                QJsonArray { googleEntry("ann@example.com", "Ann", "owner", nullptr, true) } } });
    });
    MessageBoxCatcher boxes;
    ManageSourcesDialog dialog(state(), nullptr, nullptr);
    dialog.show();
    QVERIFY(startFromMenu(dialog, QStringLiteral("google")));
    // Waits for the calendar and not for the window: Escape has already hidden the window, so
    // waitForTheEnd() alone could succeed before the import has stored its result.
    QTRY_COMPARE_WITH_TIMEOUT(state()->calendars()->getAll().size(), 1, kWaitMs);
    QVERIFY(waitForTheEnd(dialog));
    QCOMPARE(boxes.count, 0);
    QCOMPARE(state()->accounts()->getAll().size(), 1);
    QVERIFY(state()->calendars()->getAll().first().is_default);
}

void TestProviderSignIn::failuresStoreNothing_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("title"); // empty: no message
    QTest::addColumn<QString>("text");
    for (const char* provider : { "google", "microsoft" }) {
        const bool google = QLatin1String(provider) == QLatin1String("google");
        const QString name = google ? QStringLiteral("Google") : QStringLiteral("Microsoft");
        const QString signIn = name + QStringLiteral(" sign-in failed");
        // Starts a row with the first two columns and returns it, so each call below has to add
        // exactly the title and the text, in that order.
        const auto row = [provider](const char* failure) -> QTestData& {
            return QTest::addRow("%s: %s", provider, failure)
                << QString::fromLatin1(provider) << QString::fromLatin1(failure);
        };
        // The same refusal reads differently: for Google the message ends in the bare error code,
        // for Microsoft in the description sent with it.
        row("denied") << signIn
                      << name + QStringLiteral(" denied the sign-in: ")
                + (google ? QStringLiteral("access_denied")
                          : QStringLiteral("The resource owner or authorization server denied the "
                                           "request"));
        row("no code") << signIn << name + QStringLiteral(" did not return an authorization code.");
        row("exchange refused") << signIn
                                << "Token exchange failed (HTTP 400): invalid_grant: Invalid "
                                   "\"code\" in request.";
        // The second in the text comes from the 1000 ms request timeout that the test configures
        // for this row.
        row("silent token endpoint")
            << signIn << "Token exchange failed: No answer from the server within 1 second(s).";
        // The tags in the server's message have to come out unchanged, which together with the
        // format check proves that provider text is not rendered as markup.
        row("calendar list refused")
            << name + QStringLiteral(" import failed")
            << (google ? QStringLiteral("Google rejected calendarList.list (HTTP 401): "
                                        "InvalidAuthenticationToken: <b>expired</b>")
                       : QStringLiteral("Microsoft rejected /me/calendars (HTTP 401): "
                                        "InvalidAuthenticationToken: <b>expired</b>"));
        row("no calendars") << "No calendars"
                            << name + QStringLiteral(" reports no calendars on this account.");
        row("no secret store")
            << signIn
            << "No secret store answered, so the sign-in could not be saved. Start or unlock "
               "your desktop's keyring and try again.";
        row("secret store keeps nothing")
            << signIn
            << "The secret store did not save the sign-in. Unlock your desktop's keyring and try "
               "again.";
        row("account row not saved")
            << "Database Error" << QStringLiteral("Could not save the %1 account row.").arg(name);
    }
}

// Each failure says what went wrong, as plain text, and leaves no account,
// no calendar and no secret behind.
void TestProviderSignIn::failuresStoreNothing()
{
    QFETCH(QString, provider);
    QFETCH(QString, failure);
    QFETCH(QString, title);
    QFETCH(QString, text);
    LocalHttpServer tokens;
    QVERIFY(tokens.listen());
    // Used only by the "silent token endpoint" row; in the others no configuration points to this
    // server.
    tokens.setFallback(
        [](const LocalHttpServer::Request&) { return LocalHttpServer::Response::noAnswer(); });
    // Each branch breaks one link of the chain and leaves the rest working, so the message can be
    // traced to that link. A failure without a branch here is set up in the blocks below.
    if (failure == QLatin1String("denied"))
        QVERIFY(m_server.setDeny(true));
    else if (failure == QLatin1String("silent token endpoint"))
        configure(tokens.url().toString(), 1000);
    else if (failure == QLatin1String("no secret store"))
        m_fixture->secrets.available = false;
    else if (failure == QLatin1String("secret store keeps nothing"))
        m_fixture->secrets.writesFail = true;
    else if (failure == QLatin1String("account row not saved"))
        QVERIFY(m_fixture->refuse(QStringLiteral("INSERT"), QStringLiteral("accounts")));
    if (failure == QLatin1String("calendar list refused")
        || failure == QLatin1String("no calendars")) {
        // One body serves both providers: Google's list is read from "items" and Microsoft's from
        // "value", and both are empty.
        const QByteArray body = failure == QLatin1String("no calendars")
            ? QByteArray(R"({"items":[],"value":[]})")
            : QByteArray(
                R"({"error":{"code":"InvalidAuthenticationToken","message":"<b>expired</b>"}})");
        const int status = failure == QLatin1String("no calendars") ? 200 : 401;
        m_api->setFallback([body, status](const LocalHttpServer::Request&) {
            return LocalHttpServer::Response::text(status, body, "application/json");
        });
        // The two list addresses already have handlers from init(), so changing the fallback alone
        // would leave the normal calendars in place.
        m_api->on("GET", "/calendar/v3/users/me/calendarList",
            LocalHttpServer::Response::text(status, body, "application/json"));
        m_api->on("GET", "/v1.0/me/calendars",
            LocalHttpServer::Response::text(status, body, "application/json"));
    }
    if (failure == QLatin1String("no code") || failure == QLatin1String("exchange refused")) {
        // Goes through the real authorization page and alters only the redirect. The state is kept
        // as issued, so the sign-in fails for the missing or wrong code and not for a state
        // mismatch.
        m_browser->setVisit([failure](FakeBrowser& browser, const QUrl& url) {
            browser.authorize(url, [&browser, failure](const QUrl& location) {
                QUrl redirect = location;
                redirect.setPath(QStringLiteral("/"));
                // With "no code" the query is reduced to the state. For "exchange refused" an "x"
                // is added to the code, so "abc" becomes "abcx" and the token endpoint answers
                // with HTTP 400.
                redirect.setQuery(failure == QLatin1String("no code")
                        ? QStringLiteral("state=") + queryValue(location, "state")
                        : QStringLiteral("code=%1x&state=%2")
                              .arg(queryValue(location, "code"), queryValue(location, "state")));
                browser.send(quint16(location.port()), { FakeBrowser::requestFor(redirect) });
            });
        });
    }
    // Registered before the start, since the box can open at any time after it.
    auto box = answerBox(&m_fixture->watch);
    ManageSourcesDialog dialog(state(), nullptr, nullptr);
    dialog.show();
    QVERIFY(startFromMenu(dialog, provider));
    QTRY_VERIFY_WITH_TIMEOUT(box->shown, kWaitMs);
    QCOMPARE(box->title, title);
    QCOMPARE(box->text, text);
    QCOMPARE(box->format, Qt::PlainText);
    QVERIFY(waitForTheEnd(dialog));
    // Holds for the late failures as well: when the calendar list is refused or the account row
    // cannot be saved, the exchange has already produced tokens, and they must not stay in the
    // secret store.
    QVERIFY(state()->accounts()->getAll().isEmpty());
    QVERIFY(state()->calendars()->getAll().isEmpty());
    QVERIFY(m_fixture->secretsOfThisInstance().isEmpty());
}

// A request that is no request (a bare "GET") changes nothing: the sign-in
// goes on with the redirect that follows.
void TestProviderSignIn::bareRequestKeepsWaiting()
{
    m_browser->setVisit([](FakeBrowser& browser, const QUrl& url) {
        browser.authorize(url, [&browser](const QUrl& location) {
            const quint16 port = quint16(location.port());
            // The second request is sent from the callback of the first, which fixes their order.
            // Sent side by side, the real redirect could arrive first and end the sign-in before
            // the bare request was tested.
            browser.send(port, { QByteArray("GET\r\n\r\n") }, [&browser, port, location] {
                browser.send(port, { FakeBrowser::requestFor(location) });
            });
        });
    });
    MessageBoxCatcher boxes;
    ManageSourcesDialog dialog(state(), nullptr, nullptr);
    dialog.show();
    QVERIFY(startFromMenu(dialog, QStringLiteral("microsoft")));
    QVERIFY(waitForTheEnd(dialog));
    QTRY_COMPARE(state()->accounts()->getAll().size(), 1);
    QCOMPARE(boxes.count, 0);
    // The malformed request has to be answered with an error and the redirect after it accepted by
    // the same listener.
    QCOMPARE(
        m_browser->answers, (QList<QByteArray> { "HTTP/1.1 400 Bad Request", "HTTP/1.1 200 OK" }));
}

void TestProviderSignIn::signInAgain_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("accepted");
    for (const char* provider : { "google", "microsoft" }) {
        // The address differs from the connected one in letter case only, so a plain string
        // comparison of the two would wrongly refuse it.
        QTest::addRow("%s: the same person", provider)
            << QString::fromLatin1(provider) << "ANN@Example.com" << true;
        QTest::addRow("%s: another person", provider)
            << QString::fromLatin1(provider) << "bob@example.com" << false;
    }
}

// "Sign in…" on a lapsed account: the same person (letter case aside) signs
// it in again and its calendars follow the provider's list; another person's
// sign-in is refused and changes nothing.
void TestProviderSignIn::signInAgain()
{
    QFETCH(QString, provider);
    QFETCH(QString, email);
    QFETCH(bool, accepted);
    ManageSourcesDialog dialog(state(), nullptr, nullptr);
    dialog.show();
    QVERIFY(startFromMenu(dialog, provider));
    QVERIFY(waitForTheEnd(dialog));
    QTRY_COMPARE(state()->calendars()->getAll().size(), 4);
    Account account = state()->accounts()->getAll().first();
    // Kept to tell later whether the stored sign-in was replaced or left alone.
    const QString firstTokens = secret(provider, account.id);

    // The sign-in lapsed; the user renamed one calendar, recoloured one the
    // provider gives no colour, removed one, and one the provider no longer lists.
    account.last_sync_error = QStringLiteral("Sign in required");
    QVERIFY(state()->accounts()->update(account));
    const QString renamedUrl = isGoogle(provider) ? "ann@example.com" : "AAMk-3";
    // Empty for Microsoft, where no calendar has an empty id, so the recolouring and its check are
    // both skipped.
    const QString uncolouredUrl = isGoogle(provider) ? "team@group.calendar.google.com" : "";
    const QString removedUrl = isGoogle(provider) ? "shared@example.com" : "AAMk-4";
    // Works on copies, and each one is written back before the removal, so that removeDeep() acts
    // on a row that is not updated again afterwards.
    for (Calendar calendar : state()->calendars()->getByAccount(account.id)) {
        if (calendar.url == renamedUrl)
            calendar.name = QStringLiteral("Renamed here");
        if (calendar.url == uncolouredUrl)
            calendar.color = QStringLiteral("#111111");
        QVERIFY(state()->calendars()->update(calendar));
        if (calendar.url == removedUrl)
            QVERIFY(state()->calendars()->removeDeep(calendar.id));
    }
    // Uses an id that neither provider's list contains. After the removal above this brings the
    // account back to four calendars: three listed ones and this one.
    Calendar gone = SourcesFixture::calendar("gone", account.id, "No longer listed");
    gone.url = QStringLiteral("gone-id");
    QVERIFY(m_fixture->add(gone));

    // The new display name shows whether the account's details were taken over: an accepted
    // sign-in changes "Ann Example" to "Ann E.", a refused one does not.
    QVERIFY(m_server.setUser(email, QStringLiteral("Ann E.")));
    // Registered in the accepted case too, where it has to stay unshown.
    auto box = answerBox(&m_fixture->watch);
    QWidget* accountRow = row(&dialog, QStringLiteral("accountRow-") + account.id);
    QVERIFY(accountRow);
    QCOMPARE(menuEntries(accountRow, kAccountMenu).first(), "Sign in…");
    QVERIFY(choose(accountRow, kAccountMenu, "Sign in…"));
    QTRY_VERIFY_WITH_TIMEOUT(dialog.findChild<OAuthProgressDialog*>(), kWaitMs);
    QVERIFY(waitForTheEnd(dialog));

    const Account after = *state()->accounts()->getById(account.id);
    QCOMPARE(state()->accounts()->getAll().size(), 1);
    if (!accepted) {
        QTRY_VERIFY_WITH_TIMEOUT(box->shown, kWaitMs);
        QCOMPARE(
            box->title, isGoogle(provider) ? "Google sign-in failed" : "Microsoft sign-in failed");
        QCOMPARE(box->text,
            "This account is connected as ann@example.com, but the browser signed in as "
            "bob@example.com. Nothing was changed: sign in as ann@example.com to reconnect it, "
            "or add bob@example.com as an account of its own.");
        // The tokens of the other person must not replace the stored ones, or the account would go
        // on to read someone else's calendars under the old name.
        QCOMPARE(secret(provider, account.id), firstTokens);
        QCOMPARE(after.username, "ann@example.com");
        QCOMPARE(after.name, "Ann Example");
        QCOMPARE(after.last_sync_error, "Sign in required");
        // Still the three remaining calendars and the unlisted one. A fifth would mean that the
        // refused sign-in had brought the removed calendar back.
        QCOMPARE(state()->calendars()->getByAccount(account.id).size(), 4);
        return;
    }
    QTRY_VERIFY(after.last_sync_error.isEmpty());
    QVERIFY(!box->shown);
    QCOMPARE(after.name, "Ann E.");
    QCOMPARE(after.username, email);
    QVERIFY(secret(provider, account.id) != firstTokens);
    // Looked up by URL, the provider's own id for a calendar, because the names have been changed
    // on purpose.
    QHash<QString, Calendar> byUrl;
    for (const Calendar& calendar : state()->calendars()->getByAccount(account.id))
        byUrl.insert(calendar.url, calendar);
    // The four listed calendars, including the one removed before, plus the unlisted one, which
    // the import does not delete.
    QCOMPARE(byUrl.size(), 5);
    QVERIFY(byUrl.contains(removedUrl));
    QCOMPARE(byUrl.value("gone-id").name, "No longer listed");
    // A name always comes with the provider's list, so it replaces the local one. The colour below
    // survives because the provider sends none for that calendar.
    QVERIFY(byUrl.value(renamedUrl).name != QLatin1String("Renamed here"));
    if (!uncolouredUrl.isEmpty())
        QCOMPARE(byUrl.value(uncolouredUrl).color, "#111111");
    // The row reads the new sign-in, not what it had read before.
    accountRow = row(&dialog, QStringLiteral("accountRow-") + account.id);
    QVERIFY(!menuEntries(accountRow, kAccountMenu).contains("Sign in…"));
}

// Adding an account that is already here signs it in again: no second copy
// of its calendars (and of every event in them).
void TestProviderSignIn::oneEmailAddedTwice()
{
    ManageSourcesDialog dialog(state(), nullptr, nullptr);
    dialog.show();
    QVERIFY(startFromMenu(dialog, QStringLiteral("google")));
    QVERIFY(waitForTheEnd(dialog));
    QTRY_COMPARE(state()->calendars()->getAll().size(), 4);
    const Account first = state()->accounts()->getAll().first();
    const QString firstTokens = secret(QStringLiteral("google"), first.id);

    // The same address in other letter case, this time entered through the Add Account menu and
    // not through the account's own entry.
    QVERIFY(m_server.setUser(QStringLiteral("Ann@Example.COM"), QStringLiteral("Ann")));
    MessageBoxCatcher boxes;
    QVERIFY(startFromMenu(dialog, QStringLiteral("google")));
    QVERIFY(waitForTheEnd(dialog));
    // The number of accounts does not change here, so the new tokens are the sign that the second
    // sign-in has been stored.
    QTRY_VERIFY(secret(QStringLiteral("google"), first.id) != firstTokens);
    QCOMPARE(boxes.count, 0);
    QCOMPARE(state()->accounts()->getAll().size(), 1);
    QCOMPARE(state()->accounts()->getAll().first().id, first.id);
    QCOMPARE(state()->calendars()->getAll().size(), 4);
    // The new tokens overwrote the old entry under the same account id instead of adding a second
    // one.
    QCOMPARE(m_fixture->secretsOfThisInstance().size(), 1);

    // A Microsoft account of the same address is another account.
    QVERIFY(startFromMenu(dialog, QStringLiteral("microsoft")));
    QVERIFY(waitForTheEnd(dialog));
    QTRY_COMPARE(state()->accounts()->getAll().size(), 2);
}

// A refresh the provider refuses ("invalid_grant") is what makes a sync mark
// the account "Sign in required": the pill and the row then ask for a sign-in,
// which clears it.
void TestProviderSignIn::refusedRefreshAsksForSignIn()
{
    ManageSourcesDialog dialog(state(), nullptr, nullptr);
    dialog.show();
    QVERIFY(startFromMenu(dialog, QStringLiteral("microsoft")));
    QVERIFY(waitForTheEnd(dialog));
    QTRY_COMPARE(state()->accounts()->getAll().size(), 1);
    Account account = state()->accounts()->getAll().first();
    QStatusBar bar;
    StatusPills pills(state(), &bar, {}, &bar);
    pills.refreshAccountAttentionPill();
    // Asks isHidden() because the status bar is never shown: isVisible() would be false whether or
    // not the pill had been hidden.
    QVERIFY(pills.accountPill()->isHidden());

    // A separate service object works here because it uses the configuration that init() set for
    // the class. The OAuth server never issued this refresh token and therefore refuses it.
    Microsoft::AuthService refresh;
    // Connected before the request so that the signal cannot be missed.
    QSignalSpy refused(&refresh, &OAuthService::refreshFailed);
    refresh.refreshAccessToken(QStringLiteral("revoked-elsewhere"));
    QVERIFY(refused.wait(kWaitMs));
    QVERIFY(refused.first().at(1).toBool());
    // Set by hand because no sync runs in this test. The text is what the pill and the row react
    // to.
    account.last_sync_error = QStringLiteral("Sign in required");
    QVERIFY(state()->accounts()->update(account));
    QTRY_VERIFY(!pills.accountPill()->isHidden());

    QWidget* accountRow = row(&dialog, QStringLiteral("accountRow-") + account.id);
    QCOMPARE(accountRow->findChild<QLabel*>(QStringLiteral("accountStatus"))->text(),
        "Microsoft · sign in needed");
    // A sync could not succeed without a valid sign-in, so the menu leaves it out and offers "Sign
    // in…" instead.
    QVERIFY(!menuEntries(accountRow, kAccountMenu).contains("Sync now"));
    QVERIFY(choose(accountRow, kAccountMenu, "Sign in…"));
    // Reads the account from the store again on each poll, since the local copy still carries the
    // error.
    QTRY_VERIFY_WITH_TIMEOUT(
        state()->accounts()->getById(account.id)->last_sync_error.isEmpty(), kWaitMs);
    QTRY_VERIFY(pills.accountPill()->isHidden());
}

void TestProviderSignIn::removalDeletesTheSignIn()
{
    ManageSourcesDialog dialog(state(), nullptr, nullptr);
    dialog.show();
    QVERIFY(startFromMenu(dialog, QStringLiteral("google")));
    QVERIFY(waitForTheEnd(dialog));
    QTRY_COMPARE(m_fixture->secretsOfThisInstance().size(), 1);
    const Account account = state()->accounts()->getAll().first();
    // The answer has to be in place before the menu entry is chosen, because that opens the
    // question.
    auto question = ModalAnswers::answerBox(&m_fixture->watch, QMessageBox::Yes);
    QVERIFY(choose(
        row(&dialog, QStringLiteral("accountRow-") + account.id), kAccountMenu, "Remove account…"));
    QTRY_VERIFY(question->shown);
    QTRY_VERIFY(state()->accounts()->getAll().isEmpty());
    // Checked once and without waiting: by the time the account has gone, its tokens have to be
    // gone too.
    QVERIFY(m_fixture->secretsOfThisInstance().isEmpty());
}

void TestProviderSignIn::screenshots()
{
    // An empty visit leaves the browser idle, so the progress window stays at its first step long
    // enough to be pictured.
    m_browser->setVisit({});
    ManageSourcesDialog dialog(state(), nullptr, nullptr);
    dialog.show();
    OAuthProgressDialog* progress = startFromMenu(dialog, QStringLiteral("google"));
    QVERIFY(progress);
    QVERIFY(QTest::qWaitForWindowExposed(progress));
    QCOMPARE(progress->findChild<QLabel*>(QStringLiteral("headline"))->text(),
        "Continue sign-in in your browser");
    QVERIFY(!progress->findChild<QLabel*>(QStringLiteral("appIcon"))->pixmap().isNull());
    QVERIFY(saveScreenshots(state()->theme(), progress, QStringLiteral("oauthprogress")));
    // Ends the waiting sign-in. Otherwise the next startFromMenu() could find this window instead
    // of the one it has just opened.
    QTest::keyClick(progress, Qt::Key_Escape);
    QVERIFY(waitForTheEnd(dialog));

    m_browser->setVisit(FakeBrowser::signIn());
    QVERIFY(m_fixture->add(
        SourcesFixture::account(LocalDefaults::LocalAccountId, "Orvessa", AccountType::Orvessa)));
    Calendar personal = SourcesFixture::calendar("c1", LocalDefaults::LocalAccountId, "Personal");
    // A default calendar that exists before any provider is connected, for the check further down.
    personal.is_default = true;
    QVERIFY(m_fixture->add(personal));
    QVERIFY(startFromMenu(dialog, QStringLiteral("google")));
    QVERIFY(waitForTheEnd(dialog));
    // Another address and an empty display name, so the picture also shows an account for which
    // the provider gave no name.
    QVERIFY(m_server.setUser(QStringLiteral("ann@contoso.example"), QString()));
    QVERIFY(startFromMenu(dialog, QStringLiteral("microsoft")));
    QVERIFY(waitForTheEnd(dialog));
    // The local account, the Google one and the Microsoft one.
    QTRY_COMPARE(state()->accounts()->getAll().size(), 3);
    // An existing default keeps its mark.
    QCOMPARE(state()->calendars()->getById("c1")->is_default, true);
    // Each provider marks one of its calendars as default, "Ann" and "Calendar". With "Personal"
    // already holding the mark, neither may take it over or share it, so the count stays at one.
    int defaults = 0;
    for (const Calendar& calendar : state()->calendars()->getAll())
        defaults += calendar.is_default ? 1 : 0;
    QCOMPARE(defaults, 1);
    settle();
    dialog.resize(820, 900);
    QVERIFY(saveScreenshots(state()->theme(), &dialog, QStringLiteral("managesources-providers")));
}

QTEST_MAIN(TestProviderSignIn)
#include "tst_providersignin.moc"
