/*
 * Checks that a subscribed calendar feed is fetched over HTTP and mirrored into the events table,
 * and that a failed fetch leaves the stored events alone. A Python web server, started once,
 * serves feed files from a temporary directory, while a scripted LocalHttpServer plays the silent,
 * oversized and slow servers. Most tests store a calendar with feedCalendar(), run it through
 * refresh() and then compare the reported count with the rows in the database. The database is new
 * for each test row, but the feed files outlive it, so a test that alters feed.ics has to write it
 * back.
 */
#include "RepositoryHub.h"
#include "ical/ICalParser.h"
#include "support/LocalHttpServer.h"
#include "support/ServerProcess.h"
#include "sync/caldav/WebcalSyncClient.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using Server = LocalHttpServer;

namespace {

// Default id of feedCalendar() and the only calendar that storedCount() looks at.
const QString kCalendarId = QStringLiteral("feed");

// Writes the feed of tests/sync/caldav/make_feed.py (python3-icalendar).
bool writeFeed(const QString& path, int count, const QStringList& leftOut = {})
{
    // The script is found through the environment, so the variable has to be set to the tests
    // directory before the program runs.
    const QString script = qEnvironmentVariable("CALENDAR_TEST_SOURCE_DIR")
        + QStringLiteral("/sync/caldav/make_feed.py");
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
        QStringList { script, path, QString::number(count) } + leftOut);
    // A process that does not start, or runs longer than 20 seconds, already fails the first half;
    // the exit code then catches a script that ran but reported an error.
    return python.waitForFinished(20000) && python.exitCode() == 0;
}

// The signals of one refresh: the count of a completion, or the reason.
struct Outcome
{
    // True only when exactly one of the two closing signals arrived in time.
    bool finished = false;
    // Stays -1 without a completion, which keeps a failure apart from a feed that completed with 0
    // events.
    int count = -1;
    QString reason;
};

// Runs one sync to its end and gathers its signals. The spies are attached before syncCalendar()
// because signals can be emitted inside that call, and a spy made later would miss them.
Outcome refresh(Webcal::SyncClient& client, const Calendar& calendar)
{
    QSignalSpy started(&client, &Webcal::SyncClient::calendarSyncStarted);
    QSignalSpy completed(&client, &Webcal::SyncClient::calendarSyncCompleted);
    QSignalSpy failed(&client, &Webcal::SyncClient::calendarSyncFailed);
    client.syncCalendar(calendar);
    Outcome outcome;
    // The started signal must be emitted once, with this calendar's id, before syncCalendar()
    // returns. Otherwise the default Outcome goes back without waiting, and the caller sees
    // finished as false and count as -1.
    if (started.size() != 1 || started.first().first().toString() != calendar.id)
        return outcome;
    // qWaitFor() keeps the event loop turning, which the network reply needs. The second half
    // rejects a sync that reports both a completion and a failure by the time the wait ends.
    outcome.finished = QTest::qWaitFor([&] { return completed.size() + failed.size() > 0; }, 15000)
        && completed.size() + failed.size() == 1;
    // Both closing signals carry the calendar id first and their result second: the count here,
    // the reason below.
    if (!completed.isEmpty())
        outcome.count = completed.first().at(1).toInt();
    if (!failed.isEmpty())
        outcome.reason = failed.first().at(1).toString();
    return outcome;
}

} // namespace

class TestWebcalSyncClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Runs before each test function and before each row of a data-driven one, so no rows carry
    // over in the database.
    void init();
    void cleanup();
    void normaliseFeedUrl_data();
    void normaliseFeedUrl();
    void subscriptionsAccountIsMadeOnce();
    void feedMirroredTwiceThenUidDropped();
    void failuresLeaveTheCalendarAsItWas_data();
    void failuresLeaveTheCalendarAsItWas();
    void refusedAddressesSendNothing_data();
    void refusedAddressesSendNothing();
    void silentOrHugeFeedsFail();
    void calendarsOfOneClientReportApart();
    void droppedOccurrenceGoes();
    void allDayOverrideKeepsItsRow();

private:
    Calendar feedCalendar(const QString& url, const QString& id = kCalendarId);
    int storedCount() const;

    // Declared before m_web and therefore destroyed after it, so the directory outlasts the object
    // that serves it.
    QTemporaryDir m_site;
    ServerProcess m_web;
    // Replaced in init() and released in cleanup(); the clients in the tests hold a pointer to its
    // hub and must not outlive it.
    std::unique_ptr<HubFixture> m_fixture;
};

void TestWebcalSyncClient::initTestCase()
{
    QVERIFY(m_site.isValid());
    QVERIFY(writeFeed(m_site.filePath(QStringLiteral("feed.ics")), 12));
    // Opening for writing is enough to create the file with zero bytes, and the temporary QFile
    // closes it at the end of the statement.
    QFile(m_site.filePath(QStringLiteral("empty.ics"))).open(QIODevice::WriteOnly);
    QFile page(m_site.filePath(QStringLiteral("page.html")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    // Served with status 200, so only the content can tell the client that this is no calendar.
    page.write("<!DOCTYPE html><html><body><h1>Sign in to see this calendar</h1></body></html>");
    page.close();
    // Bound to the loopback address only. The tests build their addresses from m_web.port()
    // instead of a fixed number, and the server's output becomes the failure message if it does
    // not start.
    QVERIFY2(m_web.start(QStringLiteral("/usr/bin/python3"),
                 { QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("{port}"),
                     QStringLiteral("--bind"), QStringLiteral("127.0.0.1"),
                     QStringLiteral("--directory"), m_site.path() }),
        qPrintable(m_web.output()));
}

void TestWebcalSyncClient::init()
{
    m_fixture = std::make_unique<HubFixture>();
    QVERIFY(m_fixture->open());
    // feedCalendar() stores its calendars under the subscriptions account, so that account's row
    // is put in first.
    QVERIFY(m_fixture->store.exec(QStringLiteral(
        "INSERT INTO accounts (id, name, type) VALUES ('webcal-subscriptions-account', 'Feeds', "
        "'webcal')")));
}

// The clients are locals of the test functions, so they are already gone when the hub they point
// to is released here.
void TestWebcalSyncClient::cleanup()
{
    m_fixture.reset();
}

// Stores a calendar row and returns the same values for the sync call. A test that needs a second
// calendar must pass another id, since the default one is then taken in this database.
Calendar TestWebcalSyncClient::feedCalendar(const QString& url, const QString& id)
{
    Calendar calendar;
    calendar.id = id;
    calendar.account_id = QString::fromLatin1(Webcal::kSubscriptionsAccountId);
    calendar.url = url;
    calendar.name = id;
    calendar.created_at = QDateTime::currentDateTimeUtc();
    calendar.updated_at = calendar.created_at;
    // QVERIFY contains a bare return and cannot be used in a function that returns a value, so a
    // failed insert only prints a warning.
    if (!m_fixture->hub->calendars()->insert(calendar))
        qWarning("calendar row not stored");
    return calendar;
}

// Counts rows whatever their deleted_at holds. When a test sees this number fall, the events were
// really removed and not just marked as deleted.
int TestWebcalSyncClient::storedCount() const
{
    return m_fixture->store
        .scalar(
            QStringLiteral("SELECT COUNT(*) FROM events WHERE calendar_id = ?"), { kCalendarId })
        .toInt();
}

// An empty expectation stands for an address that must be refused, which means an invalid QUrl.
void TestWebcalSyncClient::normaliseFeedUrl_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fetched");
    QTest::newRow("webcal") << QStringLiteral("webcal://feeds.example.org/h.ics?x=1")
                            << QStringLiteral("https://feeds.example.org/h.ics?x=1");
    // The scheme is matched without regard to case, the host is lower-cased, and the port has to
    // survive the switch to https.
    QTest::newRow("WEBCALS") << QStringLiteral("WEBCALS://Feeds.example.org:8443/h.ics")
                             << QStringLiteral("https://feeds.example.org:8443/h.ics");
    QTest::newRow("http stays") << QStringLiteral("http://feeds.example.org/h.ics")
                                << QStringLiteral("http://feeds.example.org/h.ics");
    QTest::newRow("https stays") << QStringLiteral("https://feeds.example.org/h.ics")
                                 << QStringLiteral("https://feeds.example.org/h.ics");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("a local file") << QStringLiteral("file:///etc/passwd") << QString();
    QTest::newRow("data") << QStringLiteral("data:text/calendar,BEGIN:VCALENDAR") << QString();
    QTest::newRow("resource") << QStringLiteral("qrc:/feeds/h.ics") << QString();
    QTest::newRow("no host") << QStringLiteral("https:///h.ics") << QString();
}

void TestWebcalSyncClient::normaliseFeedUrl()
{
    QFETCH(QString, text);
    QFETCH(QString, fetched);
    const QUrl url = Webcal::normaliseFeedUrl(text);
    QCOMPARE(url.isValid(), !fetched.isEmpty());
    if (url.isValid())
        QCOMPARE(url.toString(), fetched);
}

void TestWebcalSyncClient::subscriptionsAccountIsMadeOnce()
{
    // A database of its own, because the one from init() already holds the account and would hide
    // whether it gets created.
    HubFixture fresh;
    QVERIFY(fresh.open());
    const Account made = Webcal::ensureSubscriptionsAccount(fresh.hub.get());
    QCOMPARE(made.id, QStringLiteral("webcal-subscriptions-account"));
    QCOMPARE(made.name, QStringLiteral("Calendar Subscriptions"));
    QCOMPARE(made.type, QStringLiteral("webcal"));
    QVERIFY(made.enabled);
    QCOMPARE(made.color, QStringLiteral("#4285F4"));
    QCOMPARE(made.sync_interval_minutes, 15);
    QVERIFY(made.created_at.isValid());

    // The rename shows that a second call returns the stored row as it is. Had it written the
    // defaults again, the name would be back to Calendar Subscriptions; had it inserted again,
    // there would be two accounts.
    QVERIFY(fresh.store.exec(QStringLiteral(
        "UPDATE accounts SET name = 'Renamed' WHERE id = 'webcal-subscriptions-account'")));
    QCOMPARE(Webcal::ensureSubscriptionsAccount(fresh.hub.get()).name, QStringLiteral("Renamed"));
    QCOMPARE(fresh.hub->accounts()->getAll().size(), 1);
}

// Takes one calendar through five refreshes in a fixed order: first load, no change, one event
// changed and one revived, and a UID dropped. The change counter runs through them, so each step
// relies on the number the last one left.
void TestWebcalSyncClient::feedMirroredTwiceThenUidDropped()
{
    const QString url = QStringLiteral("http://127.0.0.1:%1/feed.ics").arg(m_web.port());
    const Calendar calendar = feedCalendar(url);
    Webcal::SyncClient client(m_fixture->hub.get());
    QSignalSpy changes(m_fixture->hub->events(), &EventRepository::eventsChanged);

    const Outcome first = refresh(client, calendar);
    QVERIFY(first.finished);
    QCOMPARE(first.reason, QString());
    QCOMPARE(first.count, 12);
    QCOMPARE(storedCount(), 12);
    // The override is looked up by the series UID and the time the occurrence had originally, not
    // the time it moved to. value_or() lets a missing row fail at the title comparison instead of
    // reading an empty optional.
    const Event moved = m_fixture->hub->events()
                            ->getByUidAndRecurrenceId(QStringLiteral("series"), kCalendarId,
                                QStringLiteral("20240513T090000Z"))
                            .value_or(Event());
    QCOMPARE(moved.title, QStringLiteral("Weekly, moved"));
    QCOMPARE(moved.master_event_uid, QStringLiteral("series"));
    QCOMPARE(moved.sync_status, QStringLiteral("synced"));
    // The burst of writes shows as one change of the calendar.
    QTRY_COMPARE(changes.size(), 1);
    // The comparison above stops as soon as the count reaches 1. This pause gives a second signal
    // time to turn up before the count is checked again.
    QTest::qWait(300);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first().first().toString(), kCalendarId);

    // The inner ORDER BY fixes the order of the joined ids, so the two strings can be compared.
    // Equal strings mean the rows were kept; deleting and inserting them again would give other
    // ids even with the count still at 12.
    const QString idsBefore
        = m_fixture->store
              .scalar(QStringLiteral("SELECT group_concat(id) FROM (SELECT id FROM "
                                     "events ORDER BY id)"))
              .toString();
    const Outcome again = refresh(client, calendar);
    QCOMPARE(again.count, 12);
    QCOMPARE(storedCount(), 12);
    QCOMPARE(m_fixture->store
                 .scalar(QStringLiteral("SELECT group_concat(id) FROM (SELECT id FROM events ORDER "
                                        "BY id)"))
                 .toString(),
        idsBefore);
    // Nothing changed, so nothing was written and no view wakes.
    QTest::qWait(300);
    QCOMPARE(changes.size(), 1);

    // A changed event is rewritten, a tombstone the feed still holds is live again.
    QFile file(m_site.filePath(QStringLiteral("feed.ics")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The replaced text includes the CRLF, so only the line that ends right after Event 3 matches.
    // The file is opened without text mode to keep those line ends unchanged.
    const QByteArray text
        = file.readAll().replace("SUMMARY:Event 3\r\n", "SUMMARY:Event three\r\n");
    file.close();
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    QVERIFY(m_fixture->store.exec(QStringLiteral(
        "UPDATE events SET deleted_at = '2024-06-01T00:00:00Z' WHERE uid = 'event-05'")));
    // One refresh handles both: event-03 gets its new title and event-05 loses its deleted_at. The
    // count stays at 12 because it covers the events in the feed, not only the ones rewritten.
    QCOMPARE(refresh(client, calendar).count, 12);
    QCOMPARE(
        m_fixture->store.scalar(QStringLiteral("SELECT title FROM events WHERE uid = 'event-03'"))
            .toString(),
        QStringLiteral("Event three"));
    QVERIFY(m_fixture->store
                .scalar(QStringLiteral("SELECT deleted_at FROM events WHERE uid = 'event-05'"))
                .isNull());
    // Two repaired events still add only one change to the count, from 1 to 2.
    QTRY_COMPARE(changes.size(), 2);

    QVERIFY(
        writeFeed(m_site.filePath(QStringLiteral("feed.ics")), 12, { QStringLiteral("series") }));
    // The series and its moved occurrence are two events with one UID, so leaving out that UID
    // takes the count from 12 to 10 and removes both rows.
    const Outcome dropped = refresh(client, calendar);
    QCOMPARE(dropped.count, 10);
    QCOMPARE(storedCount(), 10);
    QCOMPARE(
        m_fixture->store.scalar(QStringLiteral("SELECT COUNT(*) FROM events WHERE uid = 'series'"))
            .toInt(),
        0);
    // The served file is shared with the other tests, which expect 12 events in it. Writing it
    // anew also undoes the edited title.
    QVERIFY(writeFeed(m_site.filePath(QStringLiteral("feed.ics")), 12));
}

void TestWebcalSyncClient::failuresLeaveTheCalendarAsItWas_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");
    // The reasons in this table are compared as prefixes, because what follows the status code
    // here is not fixed by the test.
    QTest::newRow("404") << QStringLiteral("missing.ics")
                         << QStringLiteral("Subscription fetch failed (404): ");
    QTest::newRow("empty body") << QStringLiteral("empty.ics")
                                << QStringLiteral("Subscription returned an empty body");
    QTest::newRow("an HTML page") << QStringLiteral("page.html")
                                  << QStringLiteral("The feed did not return a calendar.");
}

void TestWebcalSyncClient::failuresLeaveTheCalendarAsItWas()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);
    Calendar calendar
        = feedCalendar(QStringLiteral("http://127.0.0.1:%1/feed.ics").arg(m_web.port()));
    Webcal::SyncClient client(m_fixture->hub.get());
    // A good load comes first, so that there are 12 rows the failing refresh could damage.
    QCOMPARE(refresh(client, calendar).count, 12);

    // Only the copy in memory gets the bad address. The id stays the same, so a client that
    // cleared the calendar before checking the reply would be caught by storedCount() below.
    calendar.url = QStringLiteral("http://127.0.0.1:%1/%2").arg(m_web.port()).arg(file);
    const Outcome failed = refresh(client, calendar);
    QVERIFY(failed.finished);
    QVERIFY2(failed.reason.startsWith(reason), qPrintable(failed.reason));
    QCOMPARE(storedCount(), 12);
}

void TestWebcalSyncClient::refusedAddressesSendNothing_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("empty") << QString();
    QTest::newRow("a local file") << QStringLiteral("file:///etc/hostname");
}

void TestWebcalSyncClient::refusedAddressesSendNothing()
{
    QFETCH(QString, url);
    Calendar calendar;
    calendar.id = kCalendarId;
    calendar.url = url;
    Webcal::SyncClient client(m_fixture->hub.get());
    QSignalSpy failed(&client, &Webcal::SyncClient::calendarSyncFailed);
    // No event loop runs between this call and the check, so the failure has to be emitted inside
    // syncCalendar() itself. The calendar is not stored either: the address alone decides the
    // outcome.
    client.syncCalendar(calendar);
    QCOMPARE(failed.size(), 1); // at once
    QCOMPARE(
        failed.first().at(1).toString(), QStringLiteral("Invalid subscription URL: %1").arg(url));
}

void TestWebcalSyncClient::silentOrHugeFeedsFail()
{
    Server server;
    QVERIFY(server.listen());
    server.on("GET", QStringLiteral("/hang.ics"), Server::Response::noAnswer());
    // One byte over the limit, the smallest body that must be refused for its size.
    server.on("GET", QStringLiteral("/huge.ics"),
        Server::Response::text(200, QByteArray(Webcal::kMaxFeedBytes + 1, 'x'), "text/calendar"));
    Webcal::SyncClient client(m_fixture->hub.get());
    // In milliseconds; the message reports it as 1 second.
    client.setTimeout(1000);

    const Outcome silent
        = refresh(client, feedCalendar(server.url(QStringLiteral("/hang.ics")).toString()));
    QCOMPARE(silent.reason,
        QStringLiteral(
            "Subscription fetch failed (0): No answer from the server within 1 second(s)."));
    const Server::Request& asked = server.requests().constFirst();
    // Header names are looked up in lower case. The request for a public feed names the client and
    // the accepted types, and carries no credentials.
    QCOMPARE(asked.header("user-agent"), QByteArray("OrvessaCalendar/1.0 (+webcal)"));
    QCOMPARE(asked.header("accept"), QByteArray("text/calendar, text/plain, */*"));
    QVERIFY(!asked.headers.contains("authorization"));

    const Outcome huge = refresh(client,
        feedCalendar(server.url(QStringLiteral("/huge.ics")).toString(), QStringLiteral("huge")));
    QCOMPARE(huge.reason, QStringLiteral("The feed is larger than 50 MB and was not loaded."));

    // A byte at a time is never silent, and still ends at the deadline.
    Server::Response slow = Server::Response::text(200, "BEGIN:VCALENDAR\r\n", "text/calendar");
    // The body has 17 bytes, so at 200 ms a byte it takes about 3.4 seconds, well past the
    // deadline of 1.5 seconds set below.
    slow.trickleMs = 200;
    server.on("GET", QStringLiteral("/slow.ics"), slow);
    // The silence limit is raised far above the deadline, so only the deadline can end this
    // transfer. Its 1500 ms are rounded up to 2 seconds in the message.
    client.setTimeout(10000);
    client.setDeadline(1500);
    const Outcome trickled = refresh(client,
        feedCalendar(server.url(QStringLiteral("/slow.ics")).toString(), QStringLiteral("slow")));
    QCOMPARE(trickled.reason,
        QStringLiteral("Subscription fetch failed (0): The server took longer than 2 second(s) to "
                       "answer."));
}

// The second sync starts before the event loop has run, so both are under way in the same client.
// The failure of one must not end or relabel the other, which the calendar id in the signals
// shows.
void TestWebcalSyncClient::calendarsOfOneClientReportApart()
{
    const Calendar good
        = feedCalendar(QStringLiteral("http://127.0.0.1:%1/feed.ics").arg(m_web.port()));
    const Calendar bad
        = feedCalendar(QStringLiteral("http://127.0.0.1:%1/missing.ics").arg(m_web.port()),
            QStringLiteral("other"));
    Webcal::SyncClient client(m_fixture->hub.get());
    QSignalSpy started(&client, &Webcal::SyncClient::calendarSyncStarted);
    QSignalSpy completed(&client, &Webcal::SyncClient::calendarSyncCompleted);
    QSignalSpy failed(&client, &Webcal::SyncClient::calendarSyncFailed);
    client.syncCalendar(good);
    client.syncCalendar(bad);
    QTRY_COMPARE_WITH_TIMEOUT(completed.size() + failed.size(), 2, 15000);
    QCOMPARE(started.size(), 2);
    QCOMPARE(completed.size(), 1);
    QCOMPARE(completed.first().first().toString(), good.id);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().first().toString(), bad.id);
}

// A feed that cancels its moved occurrence (the override gone, an EXDATE in
// the series) loses the override here too.
void TestWebcalSyncClient::droppedOccurrenceGoes()
{
    // Uses a file of its own, so feed.ics keeps its content for the other tests.
    QVERIFY(writeFeed(m_site.filePath(QStringLiteral("moving.ics")), 12));
    const Calendar calendar
        = feedCalendar(QStringLiteral("http://127.0.0.1:%1/moving.ics").arg(m_web.port()));
    Webcal::SyncClient client(m_fixture->hub.get());
    QCOMPARE(refresh(client, calendar).count, 12);
    // Makes sure the override was stored at all; without this its absence later would prove
    // nothing.
    QVERIFY(m_fixture->hub->events()->getByUidAndRecurrenceId(
        QStringLiteral("series"), kCalendarId, QStringLiteral("20240513T090000Z")));

    QVERIFY(writeFeed(
        m_site.filePath(QStringLiteral("moving.ics")), 12, { QStringLiteral("series-moved") }));
    // Only the override leaves the feed, so 12 becomes 11 and the series itself stays.
    QCOMPARE(refresh(client, calendar).count, 11);
    QCOMPARE(storedCount(), 11);
    QVERIFY(!m_fixture->hub->events()->getByUidAndRecurrenceId(
        QStringLiteral("series"), kCalendarId, QStringLiteral("20240513T090000Z")));
    // An empty recurrence id selects the series row. It must now list 13 May as an exception, or
    // the cancelled occurrence would return at its original time.
    QVERIFY(m_fixture->hub->events()
                ->getByUidAndRecurrenceId(QStringLiteral("series"), kCalendarId, QString())
                ->exception_dates.contains(QLatin1String("20240513")));
}

// An all-day override stays a date, and one stored by an earlier build as the
// UTC instant of local midnight keeps its row when the feed names its date.
void TestWebcalSyncClient::allDayOverrideKeepsItsRow()
{
    // The series falls on 3, 10, 17 and 24 June 2024, and the second VEVENT moves the one on 10
    // June to the 11th. Both share the UID, so the RECURRENCE-ID is what tells them apart.
    const QList<Event> feed = ICalParser::parse(QStringLiteral(
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Holidays//EN\r\n"
        "BEGIN:VEVENT\r\nUID:days\r\nDTSTAMP:20240501T000000Z\r\nDTSTART;VALUE=DATE:20240603\r\n"
        "DTEND;VALUE=DATE:20240604\r\nRRULE:FREQ=WEEKLY;COUNT=4\r\nSUMMARY:Market\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:days\r\nDTSTAMP:20240501T000000Z\r\n"
        "RECURRENCE-ID;VALUE=DATE:20240610\r\nDTSTART;VALUE=DATE:20240611\r\n"
        "DTEND;VALUE=DATE:20240612\r\nSUMMARY:Market (Tuesday)\r\nEND:VEVENT\r\n"
        "END:VCALENDAR\r\n"));
    // This address is never fetched: applyFeed() takes the parsed list directly, and the row is
    // there for the events to belong to.
    feedCalendar(QStringLiteral("https://example.test/days.ics"));
    QCOMPARE(Webcal::applyFeed(m_fixture->hub.get(), kCalendarId, feed).written, 2);
    // The key is the bare original date, with no time and no Z.
    std::optional<Event> moved = m_fixture->hub->events()->getByUidAndRecurrenceId(
        QStringLiteral("days"), kCalendarId, QStringLiteral("20240610"));
    QVERIFY(moved);

    // Rewrites the key in the older form. In a zone two hours ahead of UTC, midnight on 10 June
    // becomes 20240609T220000Z, whose date part is a day early, so comparing the first eight
    // digits would not find the match. The value depends on the zone of the machine running the
    // test.
    QVERIFY(
        m_fixture->store.exec(QStringLiteral("UPDATE events SET recurrence_id = ? WHERE id = ?"),
            { QDateTime(QDate(2024, 6, 10), QTime(0, 0), Qt::LocalTime)
                    .toUTC()
                    .toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")),
                moved->id }));
    // The same feed again must find the old row through its date. If it did not, the override
    // would be inserted as new and the old row deleted, and deleted would not be 0.
    const Webcal::ApplyResult again = Webcal::applyFeed(m_fixture->hub.get(), kCalendarId, feed);
    QCOMPARE(again.written, 2);
    QCOMPARE(again.deleted, 0);
    QCOMPARE(storedCount(), 2);
    // Only the override has a recurrence id, so this reads one row, and its id must be the one
    // from before the key was rewritten.
    QCOMPARE(
        m_fixture->store.scalar(QStringLiteral("SELECT id FROM events WHERE recurrence_id != ''"))
            .toString(),
        moved->id);
}

// The QCoreApplication made here supplies the event loop that the network replies and the waiting
// helpers rely on.
QTEST_GUILESS_MAIN(TestWebcalSyncClient)
#include "tst_webcalsyncclient.moc"
