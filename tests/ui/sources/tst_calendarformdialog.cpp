/*
 * Opens the calendar form on a database made new for the test, types and clicks in it as a user
 * would, and reads the outcome back with SQL. Which form appears depends on what the constructor
 * gets: nothing for an on-device calendar, an account to create one on a server, a calendar to
 * edit it. Where the form talks to a server, ProbeServer answers with status codes set beforehand
 * and keeps the requests for checking. Message boxes need their answer arranged before OK is
 * pressed, and outcomes that wait for a server reply are polled, since the reply arrives through
 * the event loop.
 */
#include "model/LocalDefaults.h"
#include "support/LocalHttpServer.h"
#include "support/SelfSignedCertificate.h"
#include "ui/common/ModalAnswers.h"
#include "ui/sources/CalendarFormDialog.h"
#include "ui/sources/SourcesFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

using namespace FormDriver;
using namespace SourcesDriver;

namespace {

// The label in which the form reports a server's refusal while it stays open; other failures come
// as message boxes.
QLabel* status(QDialog* dialog)
{
    return dialog->findChild<QLabel*>(QStringLiteral("status"));
}

// Null when the form does not offer the box, and some tests rely on that: they check the pointer
// itself to see whether tasks can be allowed.
QCheckBox* tasksBox(QDialog* dialog)
{
    return checkBox(dialog, QStringLiteral("Allow tasks on this calendar"));
}

// Replaces the name key by key. The field is cleared first because keyClicks adds to the text
// already there, so "Team" would otherwise stay part of the new name.
void rename(QDialog* dialog, const QString& name)
{
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("name"));
    field->clear();
    QTest::keyClicks(field, name);
}

// A CalDAV collection at /cal (no final slash) on a server of the test's own:
// what a real server cannot be made to do, a DELETE that fails after a PUT
// that succeeded.
struct ProbeServer
{
    LocalHttpServer http;
    // Both codes are read when a request comes in, not when the server starts, so a test can set
    // one without the other. The defaults make a probe succeed: the PUT is accepted and the DELETE
    // removes it again.
    int putStatus = 201;
    int deleteStatus = 204;

    // Starts listening over TLS when a certificate is given and over plain HTTP otherwise; false
    // means the server did not start. The handler keeps a pointer to this struct, so the struct
    // must stay where it is while the server runs.
    bool start(const SelfSignedCertificate* tls = nullptr)
    {
        http.setFallback([this](const LocalHttpServer::Request& request) {
            if (request.method == "PUT")
                return LocalHttpServer::Response::empty(putStatus);
            if (request.method == "DELETE")
                return LocalHttpServer::Response::empty(deleteStatus);
            // 200 is a success code in HTTP but not one that says a collection was created, which
            // is what mkcalendarAnsweredWith200IsRefused needs.
            if (request.method == "MKCALENDAR")
                return LocalHttpServer::Response::empty(200);
            // Other methods, PROPFIND among them, get 404, so a form that depended on discovery
            // would not get through.
            return LocalHttpServer::Response::empty(404);
        });
        return tls ? http.listenTls(tls->serverConfiguration()) : http.listen();
    }
    // Picks the logged requests of one method in the order of the server's log. The list is a copy
    // and does not grow when more requests arrive.
    QList<LocalHttpServer::Request> requests(const QByteArray& method) const
    {
        QList<LocalHttpServer::Request> found;
        for (const LocalHttpServer::Request& request : http.requests()) {
            if (request.method == method)
                found.append(request);
        }
        return found;
    }
};

} // namespace

class TestCalendarFormDialog : public QObject
{
    Q_OBJECT

private:
    // Exists only between init() and cleanup(). The dialogs are locals of the test functions and
    // are therefore gone before the state they use is destroyed.
    std::unique_ptr<SourcesFixture> m_fixture;
    AppState* state() const { return m_fixture->state(); }
    // A calendar "Team" without task support on a `type` account whose
    // server is `server` (empty: none).
    Calendar addServerCalendar(const char* type, const QString& url = QString(),
        const QString& server = QString(), const QString& pin = QString());

private Q_SLOTS:
    void init();
    void cleanup();
    void onDevice_data();
    void onDevice();
    void blankNameIsRefused();
    void newCollectionUrl_data();
    void newCollectionUrl();
    void editKeepsWhatASyncWrote_data();
    void editKeepsWhatASyncWrote();
    void tasksBoxShowsWhereItMatters_data();
    void tasksBoxShowsWhereItMatters();
    void untickingClearsTheOverrideLocally();
    void probeGoesInsideTheCollectionAndReportsALeftover();
    void probeRefusedLeavesTheBoxUnticked();
    void probeWithoutPasswordSendsNothing();
    void probeUsesThePinnedCertificate();
    void mkcalendarAnsweredWith200IsRefused();
    void screenshots();
};

// Stores account a1 and calendar c1, then returns the calendar as read back from the database, so
// a form opened on it starts from the stored row. QVERIFY cannot be used in a function that
// returns a value, so a failed insert gives an empty Calendar instead.
Calendar TestCalendarFormDialog::addServerCalendar(
    const char* type, const QString& url, const QString& server, const QString& pin)
{
    // The account goes in first because the calendar refers to it by its id. The user name is half
    // of the credentials that the probe test expects in the Authorization header.
    Account account = SourcesFixture::account("a1", "Work", type);
    account.server_url = server;
    account.username = QStringLiteral("alice");
    account.trusted_cert_sha256 = pin;
    if (!m_fixture->add(account))
        return {};
    Calendar calendar = SourcesFixture::calendar("c1", "a1", "Team");
    calendar.color = QStringLiteral("#4285F4");
    // Without an address the one set by the fixture stays, which is enough for tests that never
    // contact a server.
    if (!url.isEmpty())
        calendar.url = url;
    // The list holds VEVENT but no VTODO; with VTODO in it the form would not offer the tasks box.
    calendar.supported_components = QStringLiteral("[\"VEVENT\"]");
    if (!m_fixture->add(calendar))
        return {};
    return *state()->calendars()->getById(QStringLiteral("c1"));
}

// When this fails, Qt Test skips the test function, so the tests can use state() without checking
// it.
void TestCalendarFormDialog::init()
{
    m_fixture = std::make_unique<SourcesFixture>();
    QVERIFY(m_fixture->start());
}

void TestCalendarFormDialog::cleanup()
{
    m_fixture.reset();
}

// An empty `error` means that creation succeeds. `stored` is then the row as the SELECT in
// onDevice() prints it, joined by bars: account, default flag, time zone, components, sync flag,
// and 1 if the key has 64 characters. The first calendar becomes the default (1), while one beside
// an existing default does not (0).
void TestCalendarFormDialog::onDevice_data()
{
    QTest::addColumn<QString>("localAccount"); // none, live or deleted
    QTest::addColumn<bool>("otherCalendar");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("stored");

    QTest::newRow("first calendar of all")
        << "none" << false << ""
        << "personal-local-account|1|UTC|[\"VEVENT\",\"VTODO\"]|1|1";
    QTest::newRow("beside another") << "live" << true << ""
                                    << "personal-local-account|0|UTC|[\"VEVENT\",\"VTODO\"]|1|1";
    // The account's id is taken by a deleted row, so the form can neither use the account nor
    // create it. `stored` stays empty because the test ends before it reads a calendar.
    QTest::newRow("local account tombstoned")
        << "deleted" << false << "Could not create the local account row."
        << "";
}

void TestCalendarFormDialog::onDevice()
{
    QFETCH(QString, localAccount);
    QFETCH(bool, otherCalendar);
    QFETCH(QString, error);
    QFETCH(QString, stored);

    // With "none" the table stays empty and the form has to create the account itself. The removal
    // works on a row that was added first, so that a tombstone is left behind.
    if (localAccount != QLatin1String("none")) {
        QVERIFY(m_fixture->add(SourcesFixture::account(
            LocalDefaults::LocalAccountId, "Orvessa", AccountType::Orvessa)));
        if (localAccount == QLatin1String("deleted"))
            QVERIFY(state()->accounts()->remove(QLatin1String(LocalDefaults::LocalAccountId)));
    }
    if (otherCalendar) {
        Calendar other = SourcesFixture::calendar("other", LocalDefaults::LocalAccountId, "Other");
        // Marked as default so that the new calendar has a default to leave alone.
        other.is_default = true;
        QVERIFY(m_fixture->add(other));
    }

    CalendarFormDialog dialog(state(), nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Calendar"));
    QCOMPARE(pushButton(&dialog, QStringLiteral("Create"))->text(), QStringLiteral("Create"));
    // The spaces around the name must be trimmed: the queries below look for exactly 'Family' and
    // would find no row otherwise.
    QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("name")), "  Family  ");
    // The answer has to be waiting before OK is pressed, because the message box opens and closes
    // within that press. When no error is expected no answer is arranged, and the empty Box only
    // gives the checks below something to read.
    auto box = error.isEmpty() ? std::make_shared<ModalAnswers::Box>()
                               : ModalAnswers::answerBox(&m_fixture->watch, QMessageBox::Ok);
    pressOk(&dialog);
    if (!error.isEmpty()) {
        QVERIFY(box->shown);
        QCOMPARE(box->title, QStringLiteral("Database Error"));
        QCOMPARE(box->text, error);
        QVERIFY(dialog.result() != QDialog::Accepted);
        return;
    }
    QVERIFY(!box->shown);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The comparison with 64 prints as 1 when it holds, which is the last field of `stored`.
    QCOMPARE(m_fixture->sql("SELECT account_id, is_default, timezone, supported_components, "
                            "sync_enabled, length(canonical_key) = 64 FROM calendars WHERE name = "
                            "'Family';"),
        stored);
    QCOMPARE(m_fixture->sql("SELECT url = 'local://calendar/' || id FROM calendars WHERE name = "
                            "'Family';"),
        QStringLiteral("1"));
    // One account in both cases: created by the form when there was none, reused when it was
    // there.
    QCOMPARE(m_fixture->sql("SELECT count(*) FROM accounts;"), QStringLiteral("1"));
}

// Three spaces are not empty text but trim to nothing, so the form must treat them as a missing
// name and store no row.
void TestCalendarFormDialog::blankNameIsRefused()
{
    CalendarFormDialog dialog(state(), nullptr);
    dialog.show();
    QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("name")), "   ");
    auto box = ModalAnswers::answerBox(&m_fixture->watch, QMessageBox::Ok);
    pressOk(&dialog);
    QTRY_VERIFY(box->shown);
    QCOMPARE(box->title, QStringLiteral("Name required"));
    QCOMPARE(box->text, QStringLiteral("Please enter a name for the calendar."));
    QCOMPARE(m_fixture->sql("SELECT count(*) FROM calendars;"), QStringLiteral("0"));
}

// Each row fills just one of the three sources for the parent address: the account's home set, the
// address of a calendar it already has, or the server address. Whatever the source, `base` ends in
// a slash. From the calendar .../cal/user/work/ the last segment is dropped, which leaves
// .../cal/user/.
void TestCalendarFormDialog::newCollectionUrl_data()
{
    QTest::addColumn<QString>("homeSet");
    QTest::addColumn<QString>("calendarUrl");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("base");

    QTest::newRow("home set") << "https://dav.example.org/cal/user"
                              << ""
                              << ""
                              << "https://dav.example.org/cal/user/";
    QTest::newRow("home set with slash") << "https://dav.example.org/cal/user/"
                                         << ""
                                         << ""
                                         << "https://dav.example.org/cal/user/";
    QTest::newRow("beside a calendar") << ""
                                       << "https://dav.example.org/cal/user/work/"
                                       << ""
                                       << "https://dav.example.org/cal/user/";
    QTest::newRow("server address") << ""
                                    << ""
                                    << "https://dav.example.org/dav"
                                    << "https://dav.example.org/dav/";
    // An address typed without a scheme is read as https.
    QTest::newRow("server typed without scheme") << ""
                                                 << ""
                                                 << "dav.example.org/dav/"
                                                 << "https://dav.example.org/dav/";
}

// Asks the form for the address of a new collection without creating one. The last segment is
// random, so its shape is checked instead of its value.
void TestCalendarFormDialog::newCollectionUrl()
{
    QFETCH(QString, homeSet);
    QFETCH(QString, calendarUrl);
    QFETCH(QString, server);
    QFETCH(QString, base);
    Account account = SourcesFixture::account("a1", "Work", AccountType::CalDAV);
    account.calendar_home_set = homeSet;
    account.server_url = server;
    QVERIFY(m_fixture->add(account));
    if (!calendarUrl.isEmpty()) {
        Calendar calendar = SourcesFixture::calendar("c1", "a1", "Work");
        calendar.url = calendarUrl;
        QVERIFY(m_fixture->add(calendar));
    }
    CalendarFormDialog dialog(state(), account, nullptr);
    const QString url = dialog.deriveCreateUrl(account).toString();
    // The base is escaped because its dots would otherwise match any character, and the pattern is
    // anchored so that nothing may stand before or after. 36 characters are a UUID without braces:
    // 32 hex digits and 4 hyphens.
    QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(
                                    QRegularExpression::escape(base) + "[0-9a-f-]{36}/"))
                 .match(url)
                 .hasMatch(),
        qPrintable(url));
    // Taking the parent of the new address must lead back to the base, final slash included.
    QCOMPARE(CalendarFormDialog::parentCollection(QUrl(url)).toString(), base);
}

void TestCalendarFormDialog::editKeepsWhatASyncWrote_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("icloud") << "icloud";
    QTest::newRow("zoho") << "zoho";
    QTest::newRow("google") << "google";
    QTest::newRow("webcal") << "webcal";
}

// Renaming and recolouring where no PROPPATCH goes out: only name and colour
// change, onto the row as a sync left it while the form was open.
void TestCalendarFormDialog::editKeepsWhatASyncWrote()
{
    QFETCH(QString, type);
    ProbeServer server;
    QVERIFY(server.start());
    const Calendar opened = addServerCalendar(
        qPrintable(type), server.http.url("/cal/").toString(), server.http.url("/").toString());
    // The secret's name ends in the account id. With a password stored and a server listening, the
    // empty request list at the end cannot be put down to missing credentials.
    m_fixture->secretsOfThisInstance().insert("caldav-password-a1", "pw");
    CalendarFormDialog dialog(state(), opened, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Calendar"));
    QVERIFY(pushButton(&dialog, QStringLiteral("Save")));
    // These two types do not offer the tasks box even for a calendar that only holds events.
    if (type == QLatin1String("webcal") || type == QLatin1String("google"))
        QVERIFY(!tasksBox(&dialog));

    // The form was built from `opened` and knows none of these values. If saving wrote its own
    // copy of the calendar back, the ctag, the sync token and the error would be lost, and the
    // next sync would start from old marks.
    Calendar synced = opened;
    synced.ctag = QStringLiteral("ctag-7");
    synced.sync_token = QStringLiteral("token-7");
    synced.last_sync_error = QStringLiteral("Server returned HTTP 500");
    // The form's box was built for a calendar without the override. The user has not touched it,
    // so saving must keep this 1.
    synced.allow_tasks_override = true;
    synced.sync_enabled = false;
    QVERIFY(state()->calendars()->update(synced));

    rename(&dialog, QStringLiteral(" Team B "));
    pressOk(&dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Only the name differs from what the sync left, trimmed from " Team B ". The colour was not
    // changed in the form and stays as it was.
    QCOMPARE(m_fixture->sql("SELECT name, color, ctag, sync_token, last_sync_error, "
                            "allow_tasks_override, sync_enabled FROM calendars;"),
        QStringLiteral("Team B|#4285F4|ctag-7|token-7|Server returned HTTP 500|1|0"));
    QVERIFY(server.http.requests().isEmpty());
}

// The box is expected where three things meet: an account type that takes it (caldav and zoho
// here), a calendar that can be written to, and a component list without VTODO. The other rows
// each break one of them.
void TestCalendarFormDialog::tasksBoxShowsWhereItMatters_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("components");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("shown");
    QTest::newRow("caldav events only") << "caldav"
                                        << "[\"VEVENT\"]" << false << true;
    QTest::newRow("zoho events only") << "zoho"
                                      << "[\"VEVENT\"]" << false << true;
    QTest::newRow("caldav with tasks") << "caldav"
                                       << "[\"VEVENT\",\"VTODO\"]" << false << false;
    QTest::newRow("read-only") << "caldav"
                               << "[\"VEVENT\"]" << true << false;
    QTest::newRow("microsoft") << "microsoft"
                               << "[\"VEVENT\"]" << false << false;
    QTest::newRow("orvessa") << "orvessa"
                             << "[\"VEVENT\"]" << false << false;
}

void TestCalendarFormDialog::tasksBoxShowsWhereItMatters()
{
    QFETCH(QString, type);
    QFETCH(QString, components);
    QFETCH(bool, readOnly);
    QFETCH(bool, shown);
    Calendar calendar = addServerCalendar(qPrintable(type));
    // Changed in the copy handed to the form and not in the database, so the form has to decide
    // from the calendar it is given.
    calendar.supported_components = components;
    calendar.is_read_only = readOnly;
    CalendarFormDialog dialog(state(), calendar, nullptr);
    QCOMPARE(bool(tasksBox(&dialog)), shown);
}

// Only allowing tasks needs the server's consent. Taking the permission back writes 0 to the row
// and sends nothing, so this works with no password stored.
void TestCalendarFormDialog::untickingClearsTheOverrideLocally()
{
    ProbeServer server;
    QVERIFY(server.start());
    Calendar calendar = addServerCalendar(
        AccountType::CalDAV, server.http.url("/cal/").toString(), server.http.url("/").toString());
    // Stored before the form opens, so that the box starts ticked and the click below unticks it.
    calendar.allow_tasks_override = true;
    QVERIFY(state()->calendars()->update(calendar));
    CalendarFormDialog dialog(state(), calendar, nullptr);
    QVERIFY(tasksBox(&dialog)->isChecked());
    tasksBox(&dialog)->click();
    pressOk(&dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(m_fixture->sql("SELECT allow_tasks_override FROM calendars;"), QStringLiteral("0"));
    QVERIFY(server.http.requests().isEmpty());
}

// The calendar URL lacks its final slash: the to-do still goes into the
// collection. The server keeps it (its DELETE fails), and the user is told
// where it was left; the calendar is saved with tasks allowed.
void TestCalendarFormDialog::probeGoesInsideTheCollectionAndReportsALeftover()
{
    ProbeServer server;
    // The PUT still answers 201, so the to-do is accepted and then cannot be removed.
    server.deleteStatus = 500;
    QVERIFY(server.start());
    // Resolving a file name against /cal as it stands would replace that segment and put the to-do
    // beside the collection. The path pattern below therefore insists on /cal/ in front of the
    // name.
    const Calendar calendar = addServerCalendar(
        AccountType::ICloud, server.http.url("/cal").toString(), server.http.url("/").toString());
    m_fixture->secretsOfThisInstance().insert("caldav-password-a1", "pw");
    CalendarFormDialog dialog(state(), calendar, nullptr);
    dialog.show();
    tasksBox(&dialog)->click();
    auto box = ModalAnswers::answerBox(&m_fixture->watch, QMessageBox::Ok);
    pressOk(&dialog);
    // The box appears once the DELETE has failed, and the form is accepted after it, so both are
    // polled in that order.
    QTRY_VERIFY(box->shown);
    QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));

    const QList<LocalHttpServer::Request> puts = server.requests("PUT");
    QCOMPARE(puts.size(), 1);
    QVERIFY2(QRegularExpression("^/cal/orvo-task-probe-[0-9a-f-]{36}\\.ics$")
                 .match(puts.first().path)
                 .hasMatch(),
        qPrintable(puts.first().path));
    // Basic authentication is the Base64 of user name, colon and password: "alice" from the
    // account row and "pw" from the secret. This server never asks for credentials, so they must
    // come with the first request.
    QCOMPARE(puts.first().header("authorization"),
        QByteArray("Basic ") + QByteArray("alice:pw").toBase64());
    // iCalendar lines end in CR LF, and a strict server may refuse a body with bare line feeds.
    QVERIFY(puts.first().body.contains("BEGIN:VTODO\r\n"));
    // The clean-up must aim at the very file that was written, as its name is random.
    QCOMPARE(server.requests("DELETE").first().path, puts.first().path);
    QCOMPARE(box->title, QStringLiteral("Test task left on the server"));
    QVERIFY2(
        box->text.contains(QLatin1String("(HTTP 500)")) && box->text.contains(puts.first().path),
        qPrintable(box->text));
    // The PUT alone decides whether tasks are allowed; the failed clean-up does not undo it.
    QCOMPARE(m_fixture->sql("SELECT allow_tasks_override FROM calendars;"), QStringLiteral("1"));
}

// A refused probe keeps the form open with its box unticked, so the user can press OK again and
// save the calendar without tasks.
void TestCalendarFormDialog::probeRefusedLeavesTheBoxUnticked()
{
    ProbeServer server;
    server.putStatus = 403;
    QVERIFY(server.start());
    const Calendar calendar = addServerCalendar(
        AccountType::CalDAV, server.http.url("/cal/").toString(), server.http.url("/").toString());
    m_fixture->secretsOfThisInstance().insert("caldav-password-a1", "pw");
    CalendarFormDialog dialog(state(), calendar, nullptr);
    dialog.show();
    tasksBox(&dialog)->click();
    pressOk(&dialog);
    QTRY_COMPARE(status(&dialog)->text(),
        QStringLiteral("This calendar does not accept tasks (server returned HTTP 403)."));
    QVERIFY(!tasksBox(&dialog)->isChecked());
    // Nothing was stored, so there is nothing to clean up.
    QVERIFY(server.requests("DELETE").isEmpty());
    QVERIFY(dialog.isVisible());
    // The box is unticked by now, so this press sends no probe and the result can be checked at
    // once, without polling.
    pressOk(&dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(m_fixture->sql("SELECT allow_tasks_override FROM calendars;"), QStringLiteral("0"));
}

// No secret is stored for a1, so the probe has to stop before it reaches the network. The box
// falls back to unticked and the row stays at 0.
void TestCalendarFormDialog::probeWithoutPasswordSendsNothing()
{
    ProbeServer server;
    QVERIFY(server.start());
    const Calendar calendar = addServerCalendar(
        AccountType::CalDAV, server.http.url("/cal/").toString(), server.http.url("/").toString());
    CalendarFormDialog dialog(state(), calendar, nullptr);
    dialog.show();
    tasksBox(&dialog)->click();
    auto box = ModalAnswers::answerBox(&m_fixture->watch, QMessageBox::Ok);
    pressOk(&dialog);
    QTRY_VERIFY(box->shown);
    QCOMPARE(box->title, QStringLiteral("Missing password"));
    QCOMPARE(box->icon, QMessageBox::Critical);
    // Leaves time for a request that was already on its way; an empty list checked at once would
    // prove little.
    QTest::qWait(50);
    QVERIFY(server.http.requests().isEmpty());
    QVERIFY(!tasksBox(&dialog)->isChecked());
    QCOMPARE(m_fixture->sql("SELECT allow_tasks_override FROM calendars;"), QStringLiteral("0"));
}

// No authority vouches for a self-signed certificate, so the connection can only succeed because
// the account row holds its SHA-256 fingerprint. The certificate must be created before the server
// starts with it.
void TestCalendarFormDialog::probeUsesThePinnedCertificate()
{
    SelfSignedCertificate certificate;
    QVERIFY(certificate.create());
    ProbeServer server;
    QVERIFY(server.start(&certificate));
    const Calendar calendar = addServerCalendar(AccountType::CalDAV,
        server.http.url("/cal/").toString(), server.http.url("/").toString(), certificate.sha256());
    m_fixture->secretsOfThisInstance().insert("caldav-password-a1", "pw");
    CalendarFormDialog dialog(state(), calendar, nullptr);
    dialog.show();
    tasksBox(&dialog)->click();
    pressOk(&dialog);
    QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
    // One PUT and one DELETE make a complete probe: the to-do was accepted and taken away again.
    QCOMPARE(server.requests("PUT").size(), 1);
    QCOMPARE(server.requests("DELETE").size(), 1);
    QCOMPARE(m_fixture->sql("SELECT allow_tasks_override FROM calendars;"), QStringLiteral("1"));
}

// Only 201 and 207 mean a collection was made.
void TestCalendarFormDialog::mkcalendarAnsweredWith200IsRefused()
{
    ProbeServer server;
    QVERIFY(server.start());
    Account account = SourcesFixture::account("a1", "Work", AccountType::CalDAV);
    account.server_url = server.http.url("/dav/").toString();
    account.username = QStringLiteral("alice");
    QVERIFY(m_fixture->add(account));
    m_fixture->secretsOfThisInstance().insert("caldav-password-a1", "pw");
    CalendarFormDialog dialog(state(), account, nullptr);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Calendar to Work"));
    QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("name")), "Projects");
    pressOk(&dialog);
    QTRY_COMPARE(status(&dialog)->text(),
        QStringLiteral("Server refused (HTTP 200). Your account may not have permission to "
                       "create calendars on this server."));
    // A single attempt, at an address below the account's server address. The form goes by the
    // answer to it and sends no PROPFIND to look for the collection.
    QCOMPARE(server.requests("MKCALENDAR").size(), 1);
    QVERIFY(server.requests("MKCALENDAR").first().path.startsWith(QLatin1String("/dav/")));
    QVERIFY(server.requests("PROPFIND").isEmpty());
    // The local row may only follow a collection that the server has made, or there would be a
    // calendar with nothing behind it.
    QCOMPARE(m_fixture->sql("SELECT count(*) FROM calendars;"), QStringLiteral("0"));
}

// Takes pictures of the form in its three uses. The first dialog must come before any account is
// added if it is to show a program without servers, and the scopes close each dialog before the
// next one opens.
void TestCalendarFormDialog::screenshots()
{
    {
        CalendarFormDialog dialog(state(), nullptr);
        dialog.show();
        QVERIFY(saveScreenshots(state()->theme(), &dialog, QStringLiteral("calendarform-local")));
    }
    ProbeServer server;
    // The refusal puts text in the status label, so the last picture shows the form with a
    // message.
    server.putStatus = 403;
    QVERIFY(server.start());
    const Calendar calendar = addServerCalendar(
        AccountType::CalDAV, server.http.url("/cal/").toString(), server.http.url("/").toString());
    m_fixture->secretsOfThisInstance().insert("caldav-password-a1", "pw");
    {
        Account account = *state()->accounts()->getById(QStringLiteral("a1"));
        CalendarFormDialog dialog(state(), account, nullptr);
        dialog.show();
        QVERIFY(saveScreenshots(state()->theme(), &dialog, QStringLiteral("calendarform-caldav")));
    }
    CalendarFormDialog dialog(state(), calendar, nullptr);
    dialog.show();
    tasksBox(&dialog)->click();
    pressOk(&dialog);
    // The picture has to wait for the server's answer, as the label has no message before it.
    QTRY_VERIFY(status(&dialog)->text().contains(QLatin1String("HTTP 403")));
    QVERIFY(saveScreenshots(state()->theme(), &dialog, QStringLiteral("calendarform-edit")));
}

QTEST_MAIN(TestCalendarFormDialog)
#include "tst_calendarformdialog.moc"
