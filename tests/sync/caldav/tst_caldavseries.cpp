#include "CalDavSyncTestSupport.h"
#include "FakeCalDavServer.h"
#include "storage/Database.h"
#include "storage/RecurringEdits.h"
#include "support/RadicaleServer.h"

#include <QJsonObject>
#include <QSqlQuery>

// A series and its moved occurrences on a CalDAV server: a split of the
// series leaves every override in one resource; an event the server holds
// twice is applied once; a row the store refuses fails the run; an all-day
// override keeps its row whatever form its recurrence id arrives in.
namespace {

const QString kUser = QStringLiteral("alice");
const QString kPassword = QStringLiteral("wonder land");

qint64 writes(SyncFixture& fixture)
{
    QSqlQuery query(fixture.store.database.db());
    return query.exec(
               QStringLiteral("SELECT count(*) + coalesce(sum(change_count), 0) FROM events"))
            && query.next()
        ? query.value(0).toLongLong()
        : -1;
}

SyncOutcome syncWith(SyncFixture& fixture, const QString& serverUrl)
{
    CalDavSyncClient client(fixture.hub.get());
    client.setTimeout(10000);
    return runSync(client, fixture.storedCalendar(), kUser, kPassword, serverUrl);
}

// The VEVENT of a weekly series from 3 June 2024 and its override of
// 17 June moved to the 18th, as another device stores them.
const QString kSeries = QStringLiteral(
    "BEGIN:VCALENDAR\\nVERSION:2.0\\nPRODID:-//Other device//EN\\n"
    "BEGIN:VEVENT\\nUID:weekly\\nDTSTAMP:20240501T000000Z\\nDTSTART:20240603T090000Z\\n"
    "DTEND:20240603T100000Z\\nRRULE:FREQ=WEEKLY\\nSUMMARY:Weekly sync\\nEND:VEVENT\\n"
    "BEGIN:VEVENT\\nUID:weekly\\nDTSTAMP:20240501T000000Z\\nRECURRENCE-ID:20240617T090000Z\\n"
    "DTSTART:20240618T120000Z\\nDTEND:20240618T130000Z\\nSUMMARY:Weekly sync (moved)\\n"
    "END:VEVENT\\nEND:VCALENDAR\\n");

} // namespace

class TestCalDavSeries : public QObject
{
    Q_OBJECT

private:
    RadicaleServer m_radicale;

private Q_SLOTS:
    void initTestCase()
    {
        m_radicale.addUser(kUser, kPassword);
        QVERIFY2(m_radicale.start(), qPrintable(m_radicale.output()));
    }

    // The series split before a pulled override: the override goes to the
    // new series' resource only, and the next pull finds nothing to write.
    void splitLeavesEachOverrideInOneResource()
    {
        const QString path = QStringLiteral("/alice/split/");
        QVERIFY(m_radicale.makeCalendar(kUser, kPassword, path, QStringLiteral("split"), QString(),
            { QStringLiteral("VEVENT") }));
        const QString url = m_radicale.url(path).toString();
        bool put = false;
        device({ QStringLiteral("put"), url, kUser, kPassword, QStringLiteral("weekly"), kSeries },
            &put);
        QVERIFY(put);
        SyncFixture fixture;
        QVERIFY(fixture.open(url, QStringLiteral("[\"VEVENT\"]")));
        QVERIFY(syncWith(fixture, m_radicale.url().toString()).completed);
        QVERIFY(fixture.row(QStringLiteral("weekly"), QStringLiteral("20240617T090000Z")));

        const Event master = *fixture.row(QStringLiteral("weekly"));
        const QDateTime split(QDate(2024, 6, 10), QTime(9, 0), Qt::UTC);
        QVERIFY(RecurringEdits::apply(fixture.hub->events(), master, split, split.addSecs(3600),
            split.addSecs(7200), RecurringEditScope::ThisAndFollowing));
        const SyncOutcome pushed = syncWith(fixture, m_radicale.url().toString());
        QVERIFY2(pushed.completed, qPrintable(pushed.reason));

        const QJsonArray server
            = QJsonDocument::fromJson(device({ QStringLiteral("dump"), url, kUser, kPassword }))
                  .array();
        QCOMPARE(server.size(), 2);
        int overrides = 0;
        for (const QJsonValue& resource : server) {
            for (const QJsonValue& component :
                resource.toObject().value(QStringLiteral("components")).toArray()) {
                if (!component.toObject().value(QStringLiteral("recurrence_id")).isNull()) {
                    ++overrides;
                    QVERIFY(component.toObject().value(QStringLiteral("uid")).toString()
                        != QLatin1String("weekly"));
                }
            }
        }
        QCOMPARE(overrides, 1);

        // The next pull takes the server's own writing of the texts into
        // the same three rows (no row of the same instance twice); the one
        // after it, reading everything again, writes nothing.
        QStringList ids = idsOf(fixture.hub->events()->getByCalendar(fixture.calendar.id));
        ids.sort();
        QCOMPARE(ids.size(), 3);
        const SyncOutcome again = syncWith(fixture, m_radicale.url().toString());
        QVERIFY2(again.completed, qPrintable(again.reason));
        QStringList after = idsOf(fixture.hub->events()->getByCalendar(fixture.calendar.id));
        after.sort();
        QCOMPARE(after, ids);
        const qint64 before = writes(fixture);
        QVERIFY(fixture.forgetChangeTag());
        QVERIFY(syncWith(fixture, m_radicale.url().toString()).completed);
        QCOMPARE(writes(fixture), before);
    }

    // Two resources of one UID: the row stays with the first, the other is
    // reported once by its title, and later runs write nothing.
    void anEventHeldTwiceIsAppliedOnce()
    {
        FakeCalDavServer server;
        SyncFixture fixture;
        QVERIFY(server.start() && fixture.open(server.url()));
        server.addEvent(QStringLiteral("a.ics"),
            FakeCalDavServer::event(QStringLiteral("dup"), QStringLiteral("Dentist")));
        server.addEvent(QStringLiteral("b.ics"),
            FakeCalDavServer::event(
                QStringLiteral("dup"), QStringLiteral("Dentist, again"), "20240602T090000Z"));
        const SyncOutcome first = syncWith(fixture, server.url());
        QVERIFY(first.finished);
        QCOMPARE(first.reason,
            QStringLiteral("\"Dentist, again\" is on the server twice; only one copy is shown "
                           "here."));
        const std::optional<Event> row = fixture.row(QStringLiteral("dup"));
        QVERIFY(row);
        QCOMPARE(row->href, QStringLiteral("/cal/a.ics"));
        QCOMPARE(row->title, QStringLiteral("Dentist"));

        server.ctag = QStringLiteral("ctag-2");
        const qint64 before = writes(fixture);
        const SyncOutcome second = syncWith(fixture, server.url());
        QVERIFY2(second.completed, qPrintable(second.reason));
        QCOMPARE(writes(fixture), before);
        QCOMPARE(fixture.hub->events()->getByCalendar(fixture.calendar.id).size(), 1);
    }

    // A row the store refuses fails the run and keeps the change tag out, so
    // the next run reads it again.
    void aRefusedWriteFailsTheRun()
    {
        FakeCalDavServer server;
        SyncFixture fixture;
        QVERIFY(server.start() && fixture.open(server.url()));
        server.addEvent(QStringLiteral("a.ics"),
            FakeCalDavServer::event(QStringLiteral("a"), QStringLiteral("Refused")));
        server.addEvent(QStringLiteral("b.ics"),
            FakeCalDavServer::event(QStringLiteral("b"), QStringLiteral("Kept")));
        QSqlQuery query(fixture.store.database.db());
        QVERIFY(query.exec(QStringLiteral(
            "CREATE TEMP TRIGGER refuse BEFORE INSERT ON events WHEN NEW.title = 'Refused' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("EventRepository::insert failed"));
        const SyncOutcome outcome = syncWith(fixture, server.url());
        QVERIFY(outcome.finished);
        QVERIFY(!outcome.completed);
        QCOMPARE(
            outcome.reason, QStringLiteral("\"Refused\" could not be stored on this computer."));
        QVERIFY(fixture.row(QStringLiteral("b")));
        QVERIFY(fixture.storedCalendar().ctag.isEmpty());

        QVERIFY(query.exec(QStringLiteral("DROP TRIGGER refuse")));
        QVERIFY(syncWith(fixture, server.url()).completed);
        QVERIFY(fixture.row(QStringLiteral("a")));
        QCOMPARE(fixture.storedCalendar().ctag, QStringLiteral("ctag-1"));
    }

    // An all-day override stored by an earlier build as the UTC instant of
    // local midnight keeps its row when the server names it by its date.
    void anAllDayOverrideKeepsItsRow()
    {
        FakeCalDavServer server;
        SyncFixture fixture;
        QVERIFY(server.start() && fixture.open(server.url()));
        const QByteArray text
            = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Fake//EN\r\n"
              "BEGIN:VEVENT\r\nUID:days\r\nDTSTAMP:20240501T000000Z\r\nDTSTART;VALUE=DATE:"
              "20240603\r\n"
              "DTEND;VALUE=DATE:20240604\r\nRRULE:FREQ=WEEKLY\r\nSUMMARY:Gym\r\nEND:VEVENT\r\n"
              "BEGIN:VEVENT\r\nUID:days\r\nDTSTAMP:20240501T000000Z\r\n"
              "RECURRENCE-ID;VALUE=DATE:20240610\r\nDTSTART;VALUE=DATE:20240611\r\n"
              "DTEND;VALUE=DATE:20240612\r\nSUMMARY:Gym (moved)\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
        server.addEvent(QStringLiteral("days.ics"), text);
        QVERIFY(syncWith(fixture, server.url()).completed);
        std::optional<Event> moved
            = fixture.row(QStringLiteral("days"), QStringLiteral("20240610"));
        QVERIFY(moved);
        QVERIFY(moved->is_all_day);

        // As a build that turned the date into an instant stored it.
        moved->recurrence_id = QDateTime(QDate(2024, 6, 10), QTime(0, 0), Qt::LocalTime)
                                   .toUTC()
                                   .toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
        moved->sync_status = QStringLiteral("synced");
        QVERIFY(fixture.hub->events()->update(*moved));
        server.ctag = QStringLiteral("ctag-2");
        QVERIFY(syncWith(fixture, server.url()).completed);
        int overrides = 0;
        for (const Event& row : fixture.hub->events()->getByCalendar(fixture.calendar.id)) {
            if (!row.recurrence_id.isEmpty()) {
                ++overrides;
                QCOMPARE(row.id, moved->id);
            }
        }
        QCOMPARE(overrides, 1);
    }
};

QTEST_MAIN(TestCalDavSeries)
#include "tst_caldavseries.moc"
