/*
 * Tests an event store over a real SQLite file, through its public calls, plain SQL on the same
 * connection and the sqlite3 program as a second writer. Every test starts with a new database
 * holding two empty calendars and a clock fixed at noon UTC on 1 June 2024, so stored timestamps
 * can be compared as exact text. The small builders make events, reminders and attendees with just
 * enough fields to be accepted. Expected results are read back either as raw columns, to pin the
 * stored form, or through the store's own reads. The later tests follow what the views' reads, the
 * reads ahead and the sync marking keep between calls, and check that a write by whichever writer
 * is noticed.
 */
#include "model/Clock.h"
#include "storage/ChangeCoalescer.h"
#include "storage/EventRepository.h"
#include "storage/StorageFixture.h"
#include "storage/TransactionGuard.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>
#include <QTimeZone>

#include <algorithm>
#include <atomic>
#include <future>
#include <mutex>
#include <thread>

namespace {

// The instant the clock is fixed at before each test. Timestamps the store sets itself therefore
// read 2024-06-01T12:00:00Z until a test moves the clock, and later steps are given as kNow plus
// some seconds.
const QDateTime kNow(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC);
const QString kCalA = QStringLiteral("cal-a");
const QString kCalB = QStringLiteral("cal-b");

// Every date built here lies in 2024, in UTC, so a call such as utc(6, 3, 9) is
// 2024-06-03T09:00:00Z whatever zone the machine runs in.
QDateTime utc(int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2024, month, day), QTime(hour, minute), Qt::UTC);
}

// The id doubles as the UID, so events with different ids do not collide on the unique key of
// calendar, UID and instance. The title is "Event " plus the id, which the expected texts further
// down rely on. Without an end the row stores NULL there, and a range read then finds it however
// long ago it started.
Event makeEvent(const QString& id, const QString& calendarId, const QDateTime& start,
    const std::optional<QDateTime>& end = std::nullopt)
{
    Event event;
    event.id = id;
    event.uid = id;
    event.calendar_id = calendarId;
    event.title = QStringLiteral("Event ") + id;
    event.start_time = start;
    event.end_time = end;
    // The raw text has to be set: its column is NOT NULL and an insert with a null text is
    // refused, which insertStoresEveryColumn checks on purpose.
    event.raw_icalendar = QStringLiteral("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
    return event;
}

// Without an id the reminder goes in with an empty one and the store generates it while writing.
// Pass an id when the test has to find that very row again or wants two rows to clash.
Reminder reminder(int minutes, const QString& id = {})
{
    Reminder r;
    r.id = id;
    r.minutes_before = minutes;
    return r;
}

// A null e-mail is the way to make the write fail, since the attendees' column is NOT NULL; the
// failed-write tests use that.
Attendee attendee(const QString& email, const QString& name = {})
{
    Attendee a;
    a.email = email;
    a.name = name;
    return a;
}

// Keeps the order of the read, so a comparison with a list of ids checks the sorting together with
// the selection.
QStringList idsOf(const QList<Event>& events)
{
    QStringList ids;
    for (const Event& event : events)
        ids.append(event.id);
    return ids;
}

// "title, first reminder's minutes (-1 without one), guests" of each event.
// A row read without its children ("bell" for a stored reminder) shows no attendee.
QString titlesAndChildren(const QList<Event>& events)
{
    QStringList rows;
    for (const Event& event : events) {
        // A row whose children were read can tell the minutes of its first reminder; a row of the
        // views' read only knows whether there is one. The two forms differ in the text, "10"
        // against "bell", so a comparison also shows which kind of read gave the row.
        const QString reminder = event.childrenRead
            ? QString::number(
                event.reminders.isEmpty() ? -1 : event.reminders.first().minutes_before)
            : QString::fromLatin1(event.hasReminders() ? "bell" : "-1");
        rows.append(
            QStringLiteral("%1 %2 %3").arg(event.title, reminder).arg(event.attendees.size()));
    }
    return rows.join(QStringLiteral(", "));
}

} // namespace

// QtTest calls the private slots in the order of their declaration: initTestCase once, then init
// and cleanup around every test function, and around every row where a slot of the same name
// ending in _data supplies rows. No test can therefore lean on what another one stored.
class TestEventRepository : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void burstGivesOneSignal();
    void insertStoresEveryColumn();
    void childRowsAreWritten();
    void readsZonesAndBadTimes_data();
    void readsZonesAndBadTimes();
    void rangeComparesInstants_data();
    void rangeComparesInstants();
    void rangeByCalendar();
    void childrenOfManyEventsLoad();
    void failedWriteLeavesNothing_data();
    void failedWriteLeavesNothing();
    void failedWriteInsideCallerTransaction();
    void updateRewritesRow();
    void writeOfAViewsRowKeepsItsChildren();
    void untitledEventIsStored();
    void tombstones();
    void hardDeleteRemovesChildren();
    void markSyncedKeepsLaterEdits();
    void markSyncedStoresWhatWentUp();
    void repeatedViewReadsSeeEveryChange_data();
    void repeatedViewReadsSeeEveryChange();
    void viewsReadGivesEachRowItsOwnTexts();
    void keptSeriesFollowTheCalendarsAsked();
    void keptSeriesReadTheOtherRowsByRowid_data();
    void keptSeriesReadTheOtherRowsByRowid();
    void seriesChangesDropOnlyTheirRows();
    void prefetchedReadSeesEveryChange_data();
    void prefetchedReadSeesEveryChange();
    void readsAheadTakeTurns_data();
    void readsAheadTakeTurns();
    void markSyncedSeesSameSecondEdits_data();
    void markSyncedSeesSameSecondEdits();
    void restoreDeleted();
    void search_data();
    void search();
    void lookupsByUid();

private:
    // Both are created in init and deleted in cleanup. The repository is given the address of the
    // fixture's database, so the fixture has to live longer.
    StorageFixture* m_fixture = nullptr;
    EventRepository* m_repo = nullptr;

    // Reads one column as it is stored, past the repository's conversion of times, zones and
    // defaults. SQL cannot bind a column name, so it goes into the statement's text and callers
    // pass literals; the id is bound.
    QVariant stored(const QString& column, const QString& id)
    {
        return m_fixture->scalar(
            QStringLiteral("SELECT %1 FROM events WHERE id = ?").arg(column), { id });
    }
    // Counts the rows of a whole table, tombstones included, so it shows leftovers that the
    // repository's reads would leave out.
    int count(const QString& table)
    {
        return m_fixture->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }
};

void TestEventRepository::initTestCase()
{
    // Switches off the info messages of the default logging category; warnings still come through,
    // which the tests with an expected warning need.
    QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));
}

void TestEventRepository::init()
{
    // The clock is fixed before the database is opened and filled, so nothing written from here on
    // carries the real time.
    Clock::setFixedNow(kNow);
    m_fixture = new StorageFixture;
    QVERIFY(m_fixture->open());
    QVERIFY(m_fixture->addCalendar(kCalA));
    QVERIFY(m_fixture->addCalendar(kCalB));
    m_repo = new EventRepository(&m_fixture->database, nullptr);
}

void TestEventRepository::cleanup()
{
    // The repository goes first because it still holds the address of the fixture's database. The
    // clock is then given back to real time, so a fixed time does not outlast the test that set
    // it.
    delete m_repo;
    delete m_fixture;
    Clock::setFixedNow(std::nullopt);
}

// Four writes in two calendars have to end in a single notification. The spy counts signals, and
// its wait() runs the event loop, without which the delayed signal could not be delivered.
void TestEventRepository::burstGivesOneSignal()
{
    QSignalSpy changed(m_repo, &EventRepository::eventsChanged);
    QVERIFY(m_repo->insert(makeEvent(QStringLiteral("e1"), kCalA, utc(6, 3, 9))));
    QVERIFY(m_repo->insert(makeEvent(QStringLiteral("e2"), kCalB, utc(6, 3, 10))));
    QVERIFY(m_repo->remove(QStringLiteral("e1")));
    QVERIFY(m_repo->update(makeEvent(QStringLiteral("e2"), kCalB, utc(6, 3, 11))));
    QCOMPARE(changed.size(), 0); // never inside a write
    // The first wait returns as soon as the signal comes. The second has to run out its 300 ms
    // without one, which shows that the four writes were joined and not merely delayed one by one.
    QVERIFY(changed.wait(1000));
    QVERIFY(!changed.wait(300));
    QCOMPARE(changed.size(), 1);
    // The writes went to calendars A, B, A and B in turn; the one signal carries B, the calendar
    // of the last write.
    QCOMPARE(changed.first().at(0).toString(), kCalB);

    // An id without a row still notifies, with an empty calendar id.
    QVERIFY(m_repo->remove(QStringLiteral("nope")));
    QVERIFY(changed.wait(1000));
    QCOMPARE(changed.last().at(0).toString(), QString());
}

void TestEventRepository::insertStoresEveryColumn()
{
    // Berlin is at +01:00 on 10 March, before summer time starts, so the start is expected as
    // "2024-03-10T09:00:00+01:00". The end below is given with a fixed offset of 3600 seconds
    // instead of a zone and has to be stored in the same form.
    Event event = makeEvent(QStringLiteral("full"), kCalA,
        QDateTime(QDate(2024, 3, 10), QTime(9, 0), QTimeZone("Europe/Berlin")));
    event.provider_event_id = QStringLiteral("p-1");
    event.etag = QStringLiteral("\"e1\"");
    event.href = QStringLiteral("/cal/full.ics");
    event.description = QStringLiteral("Agenda");
    event.location = QStringLiteral("Room 1");
    event.geo_location = QStringLiteral("52.5;13.4");
    event.end_time = QDateTime(QDate(2024, 3, 10), QTime(10, 0), Qt::OffsetFromUTC, 3600);
    event.timezone = QStringLiteral("Europe/Berlin");
    event.recurrence_rule = QStringLiteral("FREQ=WEEKLY");
    event.recurrence_dates = QStringLiteral("20240320T090000Z");
    event.exception_dates = QStringLiteral("[\"20240317T080000Z\"]");
    event.status = QStringLiteral("tentative");
    event.event_url = QStringLiteral("https://example.test/e");
    event.conference_url = QStringLiteral("https://meet.example.test/x");
    event.organizer_email = QStringLiteral("boss@example.test");
    event.organizer_name = QStringLiteral("Boss");
    event.sequence = 3;
    event.color = QStringLiteral("#112233");
    // A null sync status on insert is stored as "synced". An update with a null status gives
    // "pending" instead, as updateRewritesRow checks, so the two defaults must not be merged.
    event.sync_status = QString();
    event.related_to_uid = QStringLiteral("task-1");
    QVERIFY(m_repo->insert(event));

    QCOMPARE(stored("start_time", "full").toString(), QStringLiteral("2024-03-10T09:00:00+01:00"));
    QCOMPARE(stored("end_time", "full").toString(), QStringLiteral("2024-03-10T10:00:00+01:00"));
    // Neither created nor last_modified was set on the event, so the insert fills both from the
    // clock.
    QCOMPARE(stored("created", "full").toString(), QStringLiteral("2024-06-01T12:00:00Z"));
    QCOMPARE(stored("last_modified", "full").toString(), QStringLiteral("2024-06-01T12:00:00Z"));
    QCOMPARE(stored("sync_status", "full").toString(), QStringLiteral("synced"));
    QVERIFY(stored("deleted_at", "full").isNull());
    QVERIFY(stored("color", "full").toString() == QStringLiteral("#112233"));

    const std::optional<Event> back = m_repo->getById(QStringLiteral("full"));
    QVERIFY(back);
    QCOMPARE(back->start_time, event.start_time);
    // Two QDateTime values are equal when they name the same instant, even with different offsets.
    // The offset is therefore checked separately, to see that the reader gets Berlin time back and
    // not UTC.
    QCOMPARE(back->start_time.offsetFromUtc(), 3600);
    QCOMPARE(back->end_time, event.end_time);
    // The text fields are compared through pointers to members, so a new text column is covered by
    // adding one entry here. A failure then names the loop and not the field, but shows the two
    // values.
    for (auto field : { &Event::id, &Event::calendar_id, &Event::uid, &Event::provider_event_id,
             &Event::etag, &Event::href, &Event::title, &Event::description, &Event::location,
             &Event::geo_location, &Event::timezone, &Event::recurrence_rule,
             &Event::recurrence_dates, &Event::exception_dates, &Event::status, &Event::event_url,
             &Event::conference_url, &Event::organizer_email, &Event::organizer_name,
             &Event::raw_icalendar, &Event::color, &Event::related_to_uid })
        QCOMPARE((*back).*field, event.*field);
    QCOMPARE(back->sequence, 3);
    QCOMPARE(back->created, kNow);

    // Unset texts are NULL; an event without end stores NULL; own times keep their form.
    Event plain = makeEvent(
        QStringLiteral("plain"), kCalA, QDateTime(QDate(2024, 3, 10), QTime(9, 0), Qt::LocalTime));
    // Times that came with the record, as here at -03:00, are neither replaced by the clock nor
    // turned into UTC.
    plain.created = QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::OffsetFromUTC, -3 * 3600);
    plain.last_modified = plain.created;
    QVERIFY(m_repo->insert(plain));
    QVERIFY(stored("end_time", "plain").isNull());
    QVERIFY(stored("description", "plain").isNull());
    QCOMPARE(stored("start_time", "plain").toString(), QStringLiteral("2024-03-10T09:00:00"));
    QCOMPARE(stored("created", "plain").toString(), QStringLiteral("2020-01-02T03:04:05-03:00"));

    // A record without a required text is refused.
    Event missing = makeEvent(QStringLiteral("missing"), kCalA, utc(3, 10, 9));
    // A null QString binds as NULL, unlike an empty one, so this is what trips the NOT NULL
    // constraint.
    missing.raw_icalendar = QString();
    // The announced warning does more than keep the log quiet: QtTest fails the test if the
    // message does not arrive. The insert has to return false and also say why.
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(QStringLiteral("^EventRepository::insert failed: .*NOT NULL")));
    QVERIFY(!m_repo->insert(missing));
}

// Covers what the store fills in while it writes reminders and attendees, the order in which they
// come back, and their replacement by an update.
void TestEventRepository::childRowsAreWritten()
{
    // The start is in local time so that a computed trigger time can be seen to take over its
    // form. The reminder of 15 minutes has no trigger time of its own and is stored as
    // "2024-03-10T09:45:00", without an offset.
    Event event = makeEvent(
        QStringLiteral("kids"), kCalA, QDateTime(QDate(2024, 3, 10), QTime(10, 0), Qt::LocalTime));
    event.reminders = { reminder(30, QStringLiteral("r30")), reminder(15), reminder(10) };
    // A trigger time that is already set wins over the computed one: "r30" keeps 08:00Z on 1 March
    // although 30 minutes before the start would be 09:30 on the tenth.
    event.reminders[0].trigger_time = utc(3, 1, 8);
    event.reminders[0].acknowledged = true;
    event.reminders[1].action = QString();
    event.attendees = { attendee(QStringLiteral("zed@example.test"), QStringLiteral("Zed")),
        attendee(QStringLiteral("b@example.test")),
        attendee(QStringLiteral("a@example.test"), QStringLiteral("Ann")) };
    event.attendees[0].role = QString();
    event.attendees[0].status = QString();
    event.attendees[0].rsvp = true;
    QVERIFY(m_repo->insert(event));
    // The generated id goes into the database alone; the caller's event stays as it was. Whoever
    // needs the id has to read the event again.
    QVERIFY(event.reminders[1].id.isEmpty());

    QCOMPARE(
        m_fixture
            ->scalar(QStringLiteral("SELECT trigger_time FROM reminders WHERE minutes_before = 15"))
            .toString(),
        QStringLiteral("2024-03-10T09:45:00"));
    QCOMPARE(
        m_fixture->scalar(QStringLiteral("SELECT trigger_time FROM reminders WHERE id = 'r30'"))
            .toString(),
        QStringLiteral("2024-03-01T08:00:00Z"));
    const QString generated
        = m_fixture->scalar(QStringLiteral("SELECT id FROM reminders WHERE minutes_before = 15"))
              .toString();
    // The generated id is a UUID in lower case and without the braces that QUuid::toString() adds
    // by default.
    QVERIFY2(QRegularExpression(
                 QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"))
                 .match(generated)
                 .hasMatch(),
        qPrintable(generated));

    const std::optional<Event> back = m_repo->getById(QStringLiteral("kids"));
    QVERIFY(back);
    // The reminders went in as 30, 15 and 10 minutes and come back in ascending order, so the
    // first one is the alarm closest to the start.
    QCOMPARE(back->firstReminderMinutes(), std::optional<int>(10));
    QList<int> minutes;
    for (const Reminder& r : back->reminders) {
        minutes.append(r.minutes_before);
        QCOMPARE(r.event_id, QStringLiteral("kids"));
        QVERIFY(r.task_id.isEmpty());
    }
    QCOMPARE(minutes, (QList<int> { 10, 15, 30 }));
    // After the sorting, index 1 is the reminder of 15 minutes, whose null action was stored as
    // "display", and index 2 is "r30" with its own trigger time and its acknowledged flag.
    QCOMPARE(back->reminders[1].action, QStringLiteral("display"));
    QVERIFY(back->reminders[2].acknowledged);
    QCOMPARE(back->reminders[2].trigger_time, std::optional<QDateTime>(utc(3, 1, 8)));

    QStringList emails;
    for (const Attendee& a : back->attendees)
        emails.append(a.email);
    // This is neither the order of insertion nor that of the addresses. It follows the names, with
    // the attendee who has none first, then Ann, then Zed.
    QCOMPARE(emails, (QStringList { "b@example.test", "a@example.test", "zed@example.test" }));
    // Zed was written with a null role and a null status; both come back as the defaults and not
    // as empty texts.
    const Attendee& zed = back->attendees[2];
    QCOMPARE(zed.role, QStringLiteral("required"));
    QCOMPARE(zed.status, QStringLiteral("needs-action"));
    QVERIFY(zed.rsvp);
    QCOMPARE(zed.event_id, QStringLiteral("kids"));

    // The children are replaced as a whole.
    Event changed = *back;
    changed.reminders = {};
    changed.attendees.removeFirst();
    QVERIFY(m_repo->update(changed));
    QCOMPARE(count(QStringLiteral("reminders")), 0);
    QCOMPARE(count(QStringLiteral("attendees")), 2);
}

// Each row gives the stored texts and what a read makes of them. The expected offset is listed
// apart from the expected start, because comparing two QDateTime values would not notice a wrong
// offset.
void TestEventRepository::readsZonesAndBadTimes_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<bool>("allDay");
    QTest::addColumn<QDateTime>("expectedStart");
    QTest::addColumn<int>("expectedOffset");
    QTest::addColumn<bool>("hasEnd");

    const QDateTime nine = utc(3, 10, 9);
    // Nine o'clock UTC is ten o'clock in Berlin in March, so the instant stays and the offset
    // becomes 3600.
    QTest::newRow("zone shows the same instant")
        << "2024-03-10T09:00:00Z"
        << "2024-03-10T10:00:00Z"
        << "Europe/Berlin" << false << nine << 3600 << true;
    QTest::newRow("unknown zone stays as stored")
        << "2024-03-10T09:00:00Z" << QString() << "Not/AZone" << false << nine << 0 << false;
    // The zone "UTC" does not convert a time stored with another offset: 09:00+02:00 is 07:00Z and
    // is still shown at +02:00, an offset of 7200.
    QTest::newRow("UTC") << "2024-03-10T09:00:00+02:00" << QString() << "UTC" << false
                         << nine.addSecs(-7200) << 7200 << false;
    const QDateTime localMidnight(QDate(2024, 3, 10), QTime(0, 0), Qt::LocalTime);
    // An all-day event is a date and not an instant. Moved to the Los Angeles zone its midnight
    // could land on the day before, so the stored zone is left aside and the local midnight stays.
    QTest::newRow("all-day keeps its date")
        << "2024-03-10T00:00:00"
        << "2024-03-11T00:00:00"
        << "America/Los_Angeles" << true << localMidnight << localMidnight.offsetFromUtc() << true;
    QTest::newRow("unreadable end is unset") << "2024-03-10T09:00:00Z"
                                             << "soon"
                                             << "UTC" << false << nine << 0 << false;
    // An unreadable start gives an invalid QDateTime but no failure, and the row is still returned
    // with its readable end. The offset given here is not looked at, since the test skips that
    // check for an invalid start.
    QTest::newRow("unreadable start is invalid")
        << "someday"
        << "2024-03-10T10:00:00Z"
        << "Europe/Berlin" << false << QDateTime() << 0 << true;
}

void TestEventRepository::readsZonesAndBadTimes()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, zone);
    QFETCH(bool, allDay);
    QFETCH(QDateTime, expectedStart);
    QFETCH(int, expectedOffset);
    QFETCH(bool, hasEnd);
    // The row is written with plain SQL, as the repository takes QDateTime values and could not
    // store texts such as "soon". Its deleted_at is unreadable too, and such a mark must read as
    // "not deleted".
    QVERIFY(m_fixture->exec(
        QStringLiteral("INSERT INTO events (id, calendar_id, uid, title, start_time, end_time, "
                       "timezone, is_all_day, raw_icalendar, deleted_at) "
                       "VALUES ('x', ?, 'x', 'T', ?, ?, ?, ?, '', 'not a time')"),
        { kCalA, start, end.isNull() ? QVariant() : QVariant(end), zone, allDay ? 1 : 0 }));
    const std::optional<Event> event = m_repo->getById(QStringLiteral("x"));
    QVERIFY(event);
    QCOMPARE(event->start_time, expectedStart);
    if (expectedStart.isValid())
        QCOMPARE(event->start_time.offsetFromUtc(), expectedOffset);
    if (allDay)
        QCOMPARE(event->start_time.date(), QDate(2024, 3, 10));
    QCOMPARE(event->end_time.has_value(), hasEnd);
    if (hasEnd)
        QVERIFY(event->end_time->isValid());
    QVERIFY(!event->deleted_at.has_value());

    // Callers with their own query map rows the same way.
    QSqlQuery query(m_fixture->database.db());
    QVERIFY(query.exec(QStringLiteral(
        "SELECT id, calendar_id, uid, provider_event_id, etag, href, title, description, "
        "location, geo_location, start_time, end_time, is_all_day, timezone, recurrence_rule, "
        "recurrence_dates, "
        "exception_dates, recurrence_id, master_event_uid, status, event_url, conference_url, "
        "organizer_email, "
        "organizer_name, sequence, raw_icalendar, color, created, last_modified, sync_status, "
        "deleted_at, "
        "related_to_uid FROM events")));
    // readRow takes the row the query stands on, so next() must have succeeded before it.
    QVERIFY(query.next());
    const Event mapped = EventRepository::readRow(query);
    QCOMPARE(mapped.start_time, event->start_time);
    // Equal instants do not prove equal mapping, so the time spec is compared as well: a zone time
    // and a UTC time of the same moment would pass the line above.
    QCOMPARE(mapped.start_time.timeSpec(), event->start_time.timeSpec());
    QCOMPARE(mapped.end_time, event->end_time);
    QCOMPARE(mapped.deleted_at, event->deleted_at);
    QCOMPARE(mapped.is_all_day, allDay);
    QCOMPARE(mapped.timezone, zone);
}

void TestEventRepository::rangeComparesInstants_data()
{
    // Each row: how an event's times are stored, and whether it touches the
    // range [2024-06-10T00:00Z, 2024-06-11T00:00Z). Text comparison gets the
    // offset rows wrong.
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<bool>("found");
    QTest::newRow("inside, utc") << "2024-06-10T08:00:00Z"
                                 << "2024-06-10T09:00:00Z" << QString() << true;
    // 16:01 at -08:00 is 00:01Z on the tenth, one minute inside the range, although the text says
    // the ninth.
    QTest::newRow("ends one minute in, -08:00") << "2024-06-09T15:00:00-08:00"
                                                << "2024-06-09T16:01:00-08:00" << QString() << true;
    // 05:00 at +05:00 is 00:00Z, exactly the start of the range. The end of an event is exclusive,
    // so this one is over.
    QTest::newRow("ends at from, +05:00") << "2024-06-10T03:00:00+05:00"
                                          << "2024-06-10T05:00:00+05:00" << QString() << false;
    // 04:59 at +05:00 on the eleventh is 23:59Z on the tenth. A comparison of texts would put it
    // after the end of the range and lose the event.
    QTest::newRow("starts a minute before to, +05:00")
        << "2024-06-11T04:59:00+05:00"
        << "2024-06-11T06:00:00+05:00" << QString() << true;
    // 16:00 at -08:00 is 00:00Z on the eleventh, which is already outside, although the text still
    // says the tenth.
    QTest::newRow("starts at to, -08:00") << "2024-06-10T16:00:00-08:00"
                                          << "2024-06-10T17:00:00-08:00" << QString() << false;
    QTest::newRow("ends at from exactly, utc") << "2024-06-09T23:00:00Z"
                                               << "2024-06-10T00:00:00Z" << QString() << false;
    QTest::newRow("ended the day before") << "2024-06-09T10:00:00Z"
                                          << "2024-06-09T11:00:00Z" << QString() << false;
    // A series is found by its start alone: its first event may have ended years ago while the
    // rule still gives instances in the range. Only a series that starts at or after the end of
    // the range can be left out, as in the next row.
    QTest::newRow("recurring master years ago") << "2019-01-07T09:00:00Z"
                                                << "2019-01-07T10:00:00Z"
                                                << "FREQ=WEEKLY" << true;
    QTest::newRow("recurring master after to") << "2024-06-12T09:00:00Z"
                                               << "2024-06-12T10:00:00Z"
                                               << "FREQ=DAILY" << false;
    // Without a stored end the row cannot be ruled out by one, so it is returned even though it
    // started four years earlier.
    QTest::newRow("no end, long before")
        << "2020-01-01T09:00:00Z" << QString() << QString() << true;
}

void TestEventRepository::rangeComparesInstants()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, rule);
    QFETCH(bool, found);
    // Plain SQL again, so that the offsets reach the table exactly as listed. A missing end and a
    // missing rule are bound as NULL.
    QVERIFY(m_fixture->exec(
        QStringLiteral("INSERT INTO events (id, calendar_id, uid, title, start_time, end_time, "
                       "recurrence_rule, raw_icalendar) VALUES ('x', ?, 'x', 'T', ?, ?, ?, '')"),
        { kCalA, start, end.isNull() ? QVariant() : QVariant(end),
            rule.isNull() ? QVariant() : QVariant(rule) }));
    // The views pass local times; the instants decide.
    const QDateTime from = utc(6, 10, 0).toLocalTime();
    const QDateTime to = utc(6, 11, 0).toLocalTime();
    // An empty calendar list asks for all calendars, not for none.
    QCOMPARE(idsOf(m_repo->getInRange(from, to, {})), found ? QStringList { "x" } : QStringList());
    // The same two instants are passed once more, one at -11:00 and one in UTC. The start at
    // -11:00 reads 13:00 on the ninth, so a query that used the text of its arguments without
    // converting them would give another answer.
    QCOMPARE(idsOf(m_repo->getInRange(from.toOffsetFromUtc(-11 * 3600), to.toUTC(), { kCalA })),
        found ? QStringList { "x" } : QStringList());
    // The views' read tells the rows it drops from their times alone.
    QCOMPARE(idsOf(m_repo->getInRangeForViews(from, to, { kCalA })),
        found ? QStringList { "x" } : QStringList());
}

// In UTC the three rows start at 03:00, 12:00 and 20:00. Sorted by their texts they would begin
// with "mid-minus", whose text says 06:00, so the expected order can only come from a sort by
// instant.
void TestEventRepository::rangeByCalendar()
{
    // Mixed stored forms come back by instant, not by text.
    const QList<std::pair<QString, QString>> rows { { "late-utc", "2024-06-10T20:00:00Z" },
        { "early-plus", "2024-06-10T12:00:00+09:00" },
        { "mid-minus", "2024-06-10T06:00:00-06:00" } };
    for (const auto& [id, start] : rows)
        QVERIFY(m_fixture->exec(
            QStringLiteral("INSERT INTO events (id, calendar_id, uid, title, start_time, "
                           "raw_icalendar) VALUES (?, ?, ?, 'T', ?, '')"),
            { id, id == QLatin1String("mid-minus") ? kCalB : kCalA, id, start }));
    // Lies inside the range and in calendar A, so nothing but its deletion mark keeps it out of
    // the results below.
    Event tomb = makeEvent(QStringLiteral("tomb"), kCalA, utc(6, 10, 9), utc(6, 10, 10));
    tomb.deleted_at = kNow;
    QVERIFY(m_repo->insert(tomb));

    const QDateTime from = utc(6, 10, 0);
    const QDateTime to = utc(6, 11, 0);
    QCOMPARE(idsOf(m_repo->getInRange(from, to, {})),
        (QStringList { "early-plus", "mid-minus", "late-utc" }));
    QCOMPARE(
        idsOf(m_repo->getInRange(from, to, { kCalA })), (QStringList { "early-plus", "late-utc" }));
    QCOMPARE(idsOf(m_repo->getInRange(from, to, { kCalB })), QStringList { "mid-minus" });

    // A calendar list longer than one statement may bind.
    QList<QString> many;
    for (int i = 0; i < 1200; ++i)
        many.append(QStringLiteral("absent-%1").arg(i));
    // The one calendar that exists comes last, after 1200 that do not, so a list that is cut short
    // or loses its last part would find nothing.
    many.append(kCalB);
    QCOMPARE(idsOf(m_repo->getInRange(from, to, many)), QStringList { "mid-minus" });
}

// Loads children for a great many events in one read. The rows are made by three SQL statements,
// as 50,000 inserts through the repository would each write and notify for themselves.
void TestEventRepository::childrenOfManyEventsLoad()
{
    constexpr int kEvents = 50000;
    // A recursive query counts from 1 to 50,000 and serves all three inserts. The count is filled
    // in here, before the rest of each statement is appended, so arg() does not get to see the
    // "%02d" of the printf below.
    const QString series = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
                               .arg(kEvents);
    QVERIFY(m_fixture->exec(series
        + QStringLiteral(
            "INSERT INTO events (id, calendar_id, uid, title, start_time, raw_icalendar) "
            "SELECT 'e' || i, 'cal-a', 'e' || i, 'T', printf('2024-01-01T00:00:%02dZ', i % 60), '' "
            "FROM n")));
    QVERIFY(m_fixture->exec(series
        + QStringLiteral("INSERT INTO reminders (id, event_id, minutes_before) SELECT 'r' || i, "
                         "'e' || i, i % 90 FROM n")));
    QVERIFY(m_fixture->exec(series
        + QStringLiteral(
            "INSERT INTO attendees (id, event_id, email) SELECT 'a' || i, 'e' || i, 'p' || i || "
            "'@example.test' FROM n")));

    // Ids that must be escaped in the list the statement binds.
    const QStringList awkward { QStringLiteral("quo\"te"), QStringLiteral("back\\slash"),
        QStringLiteral("tab\tand\nline"), QStringLiteral("ünï/cödé") };
    for (const QString& id : awkward) {
        QVERIFY(m_fixture->exec(
            QStringLiteral(
                "INSERT INTO events (id, calendar_id, uid, title, start_time, "
                "raw_icalendar) VALUES (?, 'cal-a', ?, 'T', '2024-01-02T00:00:00Z', '')"),
            { id, id }));
        QVERIFY(m_fixture->exec(QStringLiteral("INSERT INTO reminders (id, event_id, "
                                               "minutes_before) VALUES (?, ?, 5)"),
            { QStringLiteral("r-") + id, id }));
        QVERIFY(m_fixture->exec(
            QStringLiteral("INSERT INTO attendees (id, event_id, email) VALUES (?, ?, ?)"),
            { QStringLiteral("a-") + id, id, QStringLiteral("x@example.test") }));
    }

    const QList<Event> events = m_repo->getByCalendar(kCalA);
    // No event may be lost or doubled by the joining of its children: 50,000 counted ones and the
    // four with awkward ids.
    QCOMPARE(events.size(), kEvents + awkward.size());
    int withBoth = 0;
    for (const Event& event : events) {
        // One reminder and one attendee each, and both have to name this very event. The matches
        // are counted and compared once, which keeps the loop quick and puts one failure in the
        // log instead of thousands.
        if (event.reminders.size() == 1 && event.attendees.size() == 1
            && event.reminders.first().event_id == event.id
            && event.attendees.first().event_id == event.id)
            ++withBoth;
    }
    QCOMPARE(withBoth, kEvents + awkward.size());
}

// Two ways to fail, each tried for an insert and an update. The reminder clashes on its second
// row, after the first was accepted; the attendee's failure comes from the last one in its list.
void TestEventRepository::failedWriteLeavesNothing_data()
{
    QTest::addColumn<bool>("isInsert");
    QTest::addColumn<bool>("badAttendee");
    QTest::addColumn<QString>("warning");
    QTest::newRow("insert, duplicate reminder id")
        << true << false << "^writeReminderRows insert failed: .*UNIQUE";
    QTest::newRow("insert, attendee without e-mail")
        << true << true << "^writeAttendeeRows insert failed: .*NOT NULL";
    QTest::newRow("update, duplicate reminder id")
        << false << false << "^writeReminderRows insert failed: .*UNIQUE";
    QTest::newRow("update, attendee without e-mail")
        << false << true << "^writeAttendeeRows insert failed: .*NOT NULL";
}

void TestEventRepository::failedWriteLeavesNothing()
{
    QFETCH(bool, isInsert);
    QFETCH(bool, badAttendee);
    QFETCH(QString, warning);
    // For an update this is the state that must survive. For an insert it serves only as the
    // pattern for the bad event and is not stored.
    Event good = makeEvent(QStringLiteral("e"), kCalA, utc(6, 3, 9));
    good.reminders = { reminder(5, QStringLiteral("keep")) };
    good.attendees = { attendee(QStringLiteral("x@example.test")) };
    if (!isInsert)
        QVERIFY(m_repo->insert(good));
    // The insert of the good event still has a notification on its way. It is waited for, 50 ms
    // longer than the store's own interval, and thrown away, so a signal seen later can only
    // belong to the failed write.
    QSignalSpy changed(m_repo, &EventRepository::eventsChanged);
    QTest::qWait(ChangeCoalescer::kIntervalMs + 50);
    changed.clear();

    Event bad = good;
    bad.title = QStringLiteral("Changed");
    if (badAttendee)
        bad.attendees.append(attendee(QString()));
    else
        bad.reminders
            = { reminder(10, QStringLiteral("dup")), reminder(20, QStringLiteral("dup")) };
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    QVERIFY(!(isInsert ? m_repo->insert(bad) : m_repo->update(bad)));

    // By the time a child row fails, other rows of the same write may be in. After a failed insert
    // all three tables have to be empty again; after a failed update each still has its one row.
    QCOMPARE(count(QStringLiteral("events")), isInsert ? 0 : 1);
    QCOMPARE(count(QStringLiteral("reminders")), isInsert ? 0 : 1);
    QCOMPARE(count(QStringLiteral("attendees")), isInsert ? 0 : 1);
    if (!isInsert) {
        QCOMPARE(stored("title", "e").toString(), good.title);
        // An update replaces the children as a whole, so the id "keep" shows that the removal of
        // the old reminder was undone as well.
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT id FROM reminders")).toString(),
            QStringLiteral("keep"));
    }
    // A write that was undone must not announce a change either.
    QVERIFY(!changed.wait(300));
}

// With a transaction of the caller's open, a failed write may take back only its own part. The
// rows before it stay, the transaction remains usable for the next insert, and the caller still
// decides on the commit.
void TestEventRepository::failedWriteInsideCallerTransaction()
{
    QSqlDatabase& db = m_fixture->database.db();
    QVERIFY(db.transaction());
    QVERIFY(m_repo->insert(makeEvent(QStringLiteral("first"), kCalA, utc(6, 3, 9))));
    Event bad = makeEvent(QStringLiteral("second"), kCalA, utc(6, 3, 10));
    bad.reminders = { reminder(1, QStringLiteral("dup")), reminder(2, QStringLiteral("dup")) };
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("^writeReminderRows insert failed:")));
    QVERIFY(!m_repo->insert(bad));
    QVERIFY(m_repo->insert(makeEvent(QStringLiteral("third"), kCalA, utc(6, 3, 11))));
    QVERIFY(db.commit());
    // The inner query sorts the ids before they are joined, so the result does not depend on the
    // order in which the rows lie in the table.
    QCOMPARE(m_fixture
                 ->scalar(QStringLiteral(
                     "SELECT group_concat(id) FROM (SELECT id FROM events ORDER BY id)"))
                 .toString(),
        QStringLiteral("first,third"));
    // The first of the two clashing reminders had been accepted and must have gone with its event.
    QCOMPARE(count(QStringLiteral("reminders")), 0);
}

// Shows which fields an update takes from the event and which it sets or keeps by itself.
void TestEventRepository::updateRewritesRow()
{
    Event event = makeEvent(QStringLiteral("u"), kCalA, utc(6, 3, 9));
    event.created = utc(1, 1, 8);
    event.last_modified = utc(1, 1, 8);
    event.deleted_at = utc(2, 1, 8);
    QVERIFY(m_repo->insert(event));

    // One hour on, so that a last_modified of 13:00 can only come from the clock at the update.
    // The event still carries the one of 1 January.
    Clock::setFixedNow(kNow.addSecs(3600));
    Event edit = event;
    // This is ignored: the stored creation time stays 1 January, whatever the edited event says.
    edit.created = utc(5, 5, 5);
    // The row was stored as deleted. An update without a deletion time writes NULL there and so
    // brings the event back, which the read by calendar below confirms.
    edit.deleted_at.reset();
    // With no status given, an update counts as a local edit and leaves the row "pending", ready
    // to be pushed.
    edit.sync_status = QString();
    edit.title = QStringLiteral("Moved");
    QVERIFY(m_repo->update(edit));
    QCOMPARE(stored("created", "u").toString(), QStringLiteral("2024-01-01T08:00:00Z"));
    QCOMPARE(stored("last_modified", "u").toString(), QStringLiteral("2024-06-01T13:00:00Z"));
    QCOMPARE(stored("sync_status", "u").toString(), QStringLiteral("pending"));
    QVERIFY(stored("deleted_at", "u").isNull());
    QCOMPARE(idsOf(m_repo->getByCalendar(kCalA)), QStringList { "u" });

    // An id without a row changes nothing and is no failure.
    QVERIFY(m_repo->update(makeEvent(QStringLiteral("ghost"), kCalA, utc(6, 3, 9))));
    QCOMPARE(count(QStringLiteral("events")), 1);
}

// The views read a range without reminders and attendees: a row of that read
// written back (moved, or taken to another calendar) keeps those stored, and
// an alarm set relative to the start still follows it.
void TestEventRepository::writeOfAViewsRowKeepsItsChildren()
{
    Event event = makeEvent(QStringLiteral("kept"), kCalA, utc(6, 3, 9), utc(6, 3, 10));
    // It has no trigger time, so the store computes one from the start: 08:45 for the event at
    // 09:00.
    Reminder relative;
    relative.minutes_before = 15;
    Reminder fired;
    fired.minutes_before = 60;
    fired.acknowledged = true;
    fired.trigger_time = utc(6, 1, 8); // an absolute time, which stays
    event.reminders = { relative, fired };
    Attendee guest;
    guest.email = QStringLiteral("guest@example.test");
    guest.status = QStringLiteral("accepted");
    event.attendees = { guest };
    QVERIFY(m_repo->insert(event));

    const QList<Event> shown = m_repo->getInRangeForViews(utc(6, 3, 0), utc(6, 4, 0), { kCalA });
    QCOMPARE(shown.size(), 1);
    // This flag tells "not read" from "there are none". Without it the update below would take the
    // empty lists for a removal of all children.
    QVERIFY(!shown.first().childrenRead);
    QVERIFY(shown.first().reminders.isEmpty() && shown.first().attendees.isEmpty());
    QVERIFY(shown.first().hasReminders());

    // As a writer that rewrites the stored text (the views' read has none).
    Event moved = shown.first();
    // Two hours later than before. The reminder of 15 minutes has to move from 08:45 to 10:45,
    // while the one with an absolute time stays at 08:00 on 1 June.
    moved.start_time = utc(6, 3, 11);
    moved.end_time = utc(6, 3, 12);
    moved.raw_icalendar = QStringLiteral("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
    QVERIFY(m_repo->update(moved));
    Event back = *m_repo->getById(QStringLiteral("kept"));
    QCOMPARE(back.reminders.size(), 2);
    QCOMPARE(
        back.reminders[0].trigger_time, std::optional<QDateTime>(utc(6, 3, 10).addSecs(45 * 60)));
    QVERIFY(back.reminders[1].acknowledged);
    QCOMPARE(back.reminders[1].trigger_time, std::optional<QDateTime>(utc(6, 1, 8)));
    QCOMPARE(back.attendees.size(), 1);
    QCOMPARE(back.attendees.first().status, QStringLiteral("accepted"));
    // withChildren gives the row the lists that the views' read left out.
    QCOMPARE(m_repo->withChildren(shown.first()).attendees.size(), 1);

    // The copy still has no children of its own and also gets a new id, so the store has to take
    // them from the row stored under the old id and give them to the new one.
    Event taken = moved;
    taken.id = QStringLiteral("kept-b");
    taken.calendar_id = kCalB;
    QVERIFY(m_repo->moveToCalendar(QStringLiteral("kept"), taken));
    back = *m_repo->getById(QStringLiteral("kept-b"));
    QCOMPARE(back.reminders.size(), 2);
    QCOMPARE(back.attendees.size(), 1);
    QCOMPARE(back.attendees.first().email, QStringLiteral("guest@example.test"));
}

// A null title is stored as an empty text, where a null raw text is refused. An event from a
// server must not be lost for lack of a summary.
void TestEventRepository::untitledEventIsStored()
{
    // A server VEVENT without SUMMARY.
    Event event = makeEvent(QStringLiteral("bare"), kCalA, utc(6, 3, 9));
    event.title = QString();
    QVERIFY(m_repo->insert(event));
    QCOMPARE(stored("title", "bare").toString(), QString());
    // Comparing with a null QString does not tell NULL from an empty text, as Qt treats the two as
    // equal, so the column is checked for NULL on its own.
    QVERIFY(!stored("title", "bare").isNull());
    QVERIFY(m_repo->update(event));
    QCOMPARE(m_repo->getById(QStringLiteral("bare"))->title, QString());
}

// A removed event stays in the table with a deletion time until the deletion has been pushed.
// Reads for display leave it out, and the lookups that a sync needs still find it.
void TestEventRepository::tombstones()
{
    Event event = makeEvent(QStringLiteral("t"), kCalA, utc(6, 10, 9), utc(6, 10, 10));
    event.title = QStringLiteral("Lunch");
    event.related_to_uid = QStringLiteral("task");
    event.reminders = { reminder(5) };
    event.attendees = { attendee(QStringLiteral("x@example.test")) };
    event.sequence = 4;
    QVERIFY(m_repo->insert(event));
    // An event stored without a sync status of its own is nothing to push, so the pending state
    // further down comes from the removal.
    QVERIFY(!m_repo->hasPending());

    QVERIFY(m_repo->remove(QStringLiteral("t")));
    QCOMPARE(stored("deleted_at", "t").toString(), QStringLiteral("2024-06-01T12:00:00Z"));
    QCOMPARE(stored("last_modified", "t").toString(), QStringLiteral("2024-06-01T12:00:00Z"));
    // The removal stamps the row but leaves the sequence number alone.
    QCOMPARE(stored("sequence", "t").toInt(), 4);
    QVERIFY(m_repo->hasPending());

    // All four reads would match the event if it were not deleted: its calendar, its time, its
    // title and its related UID.
    QVERIFY(m_repo->getByCalendar(kCalA).isEmpty());
    QVERIFY(m_repo->getInRange(utc(6, 10, 0), utc(6, 11, 0), {}).isEmpty());
    QVERIFY(m_repo->search(QStringLiteral("lunch"), 10).isEmpty());
    QVERIFY(m_repo->findByRelatedToUid(QStringLiteral("task")).isEmpty());

    // The lookup by id gives tombstones too, with their children. Callers have to look at
    // deleted_at themselves.
    const std::optional<Event> byId = m_repo->getById(QStringLiteral("t"));
    QVERIFY(byId && byId->deleted_at && byId->sync_status == QLatin1String("pending"));
    QCOMPARE(byId->reminders.size(), 1);
    QCOMPARE(byId->attendees.size(), 1);
    QCOMPARE(m_repo->getByCalendarIncludingDeleted(kCalA).size(), 1);
    QVERIFY(m_repo->getByUid(QStringLiteral("t"), kCalA));
    QVERIFY(m_repo->getByUidAndRecurrenceId(QStringLiteral("t"), kCalA, QString()));
    const QList<Event> pending = m_repo->getPending(kCalA);
    QCOMPARE(idsOf(pending), QStringList { "t" });
    QCOMPARE(pending.first().reminders.size(), 1);
    QCOMPARE(pending.first().attendees.size(), 1);
    QVERIFY(m_repo->getPending(kCalB).isEmpty());
}

// Unlike remove, hardDelete leaves no row behind and takes the reminders, attendees and
// attachments along.
void TestEventRepository::hardDeleteRemovesChildren()
{
    Event event = makeEvent(QStringLiteral("h"), kCalB, utc(6, 3, 9));
    event.reminders = { reminder(5), reminder(10) };
    event.attendees = { attendee(QStringLiteral("x@example.test")) };
    QVERIFY(m_repo->insert(event));
    // The attachment goes in with plain SQL, so that a child the test did not write through the
    // repository is covered too.
    QVERIFY(m_fixture->exec(QStringLiteral(
        "INSERT INTO attachments (id, event_id, filename) VALUES ('f', 'h', 'a.pdf')")));
    // Its calendar differs from that of "h" and it is the last write before the wait, so the
    // signal caught there is not the one for calendar B expected afterwards.
    QVERIFY(m_repo->insert(makeEvent(QStringLiteral("other"), kCalA, utc(6, 3, 9))));
    QSignalSpy changed(m_repo, &EventRepository::eventsChanged);
    QVERIFY(changed.wait(1000));

    QVERIFY(m_repo->hardDelete(QStringLiteral("h")));
    QVERIFY(changed.wait(1000));
    // hardDelete is given an id alone, so the calendar in the signal has to be known from the row
    // before that is gone.
    QCOMPARE(changed.last().at(0).toString(), kCalB);
    QCOMPARE(count(QStringLiteral("events")), 1);
    QCOMPARE(count(QStringLiteral("reminders")) + count(QStringLiteral("attendees"))
            + count(QStringLiteral("attachments")),
        0);
}

// Eight kinds of writer, each for a single event and for a weekly series, as the views' read keeps
// series rows apart from the rest: 16 runs.
void TestEventRepository::repeatedViewReadsSeeEveryChange_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<bool>("series");
    const char* const writers[] = { "repository", "sql", "sqlite3", "reminder",
        "reminder, by sqlite3", "delete", "rollback", "rollback, then sqlite3" };
    for (const bool series : { false, true }) {
        for (const char* writer : writers) {
            QTest::addRow("%s, %s", writer, series ? "a weekly series" : "a single event")
                << QString::fromLatin1(writer) << series;
        }
    }
}

// The views read a range again and again; what a read keeps from an earlier
// one (the whole read, or the series rows in it) holds only while no row
// changed, whoever wrote it.
void TestEventRepository::repeatedViewReadsSeeEveryChange()
{
    QFETCH(QString, writer);
    QFETCH(bool, series);
    Event event = makeEvent(QStringLiteral("kept"), kCalA, utc(3, 4, 9), utc(3, 4, 10));
    if (series)
        event.recurrence_rule = QStringLiteral("FREQ=WEEKLY");
    event.reminders = { reminder(10, QStringLiteral("kept-r")) };
    QVERIFY(m_repo->insert(event));
    // A single event beside it: its writes leave the kept series alone.
    QVERIFY(m_repo->insert(makeEvent(QStringLiteral("other"), kCalB, utc(3, 5, 9))));
    const QDateTime from = utc(3, 4, 0);
    const QDateTime to = utc(3, 11, 0);
    // The same range and calendar every time, so that later calls can be answered from what an
    // earlier one kept. "bell" in the text shows that the rows come without their children.
    const auto shown
        = [&] { return titlesAndChildren(m_repo->getInRangeForViews(from, to, { kCalA })); };
    QCOMPARE(shown(), QStringLiteral("Event kept bell 0"));
    // The other event lies in calendar B and is not asked for. The write still changes the events
    // table, and the read after it has to give the same answer as before.
    QVERIFY(m_fixture->exec(QStringLiteral("UPDATE events SET title = 'T' WHERE id = 'other'")));
    QCOMPARE(shown(), QStringLiteral("Event kept bell 0"));

    const QString rename = QStringLiteral("UPDATE events SET title = 'Renamed' WHERE id = 'kept'");
    QString expected = QStringLiteral("Renamed bell 0");
    if (writer == QLatin1String("repository")) {
        event.title = QStringLiteral("Renamed");
        QVERIFY(m_repo->update(event));
    } else if (writer == QLatin1String("sql")) {
        QVERIFY(m_fixture->exec(rename));
    } else if (writer == QLatin1String("sqlite3")) {
        // The sqlite3 program prints the number of changed rows. The "1" proves that the outside
        // write took place; otherwise an unchanged title could be taken for a stale read.
        QCOMPARE(sqliteCli(m_fixture->path(), rename + QStringLiteral("; SELECT changes();")),
            QStringLiteral("1"));
    } else if (writer == QLatin1String("reminder")) {
        // Here the events table itself is not written. The bell has to go all the same, so a
        // change in the reminders counts as a change of what was kept.
        QVERIFY(m_fixture->exec(QStringLiteral("DELETE FROM reminders WHERE id = 'kept-r'")));
        expected = QStringLiteral("Event kept -1 0");
    } else if (writer == QLatin1String("reminder, by sqlite3")) {
        QCOMPARE(
            sqliteCli(m_fixture->path(),
                QStringLiteral("DELETE FROM reminders WHERE id = 'kept-r'; SELECT changes();")),
            QStringLiteral("1"));
        expected = QStringLiteral("Event kept -1 0");
    } else if (writer == QLatin1String("delete")) {
        QVERIFY(m_fixture->exec(QStringLiteral(
            "UPDATE events SET deleted_at = '2024-03-01T00:00:00Z' WHERE id = 'kept'")));
        expected = QString();
    } else {
        {
            // The read inside the transaction sees the new title and may keep it. After the
            // rollback that title was never committed, so rows kept from this read must not answer
            // the next one.
            TransactionGuard tx(m_fixture->database.db());
            QVERIFY(m_fixture->exec(rename));
            QCOMPARE(shown(), QStringLiteral("Renamed bell 0"));
            tx.rollback();
        }
        expected = QStringLiteral("Event kept bell 0");
        if (writer.endsWith(QLatin1String("sqlite3"))) {
            QCOMPARE(shown(), expected);
            // The same number of changes again, committed by another program.
            QCOMPARE(sqliteCli(m_fixture->path(),
                         QStringLiteral("UPDATE events SET title = 'Elsewhere' WHERE id = "
                                        "'kept'; SELECT changes();")),
                QStringLiteral("1"));
            expected = QStringLiteral("Elsewhere bell 0");
        }
    }
    // Asked twice on purpose: the first read may go to the database, and the second can be
    // answered from what the first one has just kept.
    QCOMPARE(shown(), expected);
    QCOMPARE(shown(), expected);
}

// Series rows read for one set of calendars serve a read of another, with
// their own calendar and bell.
// The views' read shares the texts that repeat from row to row: each row
// still reads as the whole read gives it, with more texts per column than a
// read keeps at hand, texts that differ only past their first letters or in
// their non-ASCII letters, empty ones, rows in another order than their
// starts and a hidden calendar's rows between the shown ones.
void TestEventRepository::viewsReadGivesEachRowItsOwnTexts()
{
    // Pairs that are easily confused: "Zürich" and "Zurich" differ in one letter, "Zürich 2" and
    // "Room 12" begin with the whole of another text, and "Room 1" occurs twice. The null entry
    // checks that a missing place stays missing.
    const QStringList places { QStringLiteral("Zürich"), QStringLiteral("Zurich"),
        QStringLiteral("Zürich 2"), QString(), QStringLiteral("Room 1"), QStringLiteral("Room 12"),
        QStringLiteral("会議室"), QStringLiteral("Room 1"), QStringLiteral("Lab") };
    const QStringList zones { QStringLiteral("Europe/Zurich"), QStringLiteral("America/New_York"),
        QStringLiteral("UTC"), QStringLiteral("Asia/Tokyo"), QStringLiteral("Australia/Sydney"),
        QStringLiteral("America/Los_Angeles"), QStringLiteral("Europe/Berlin"),
        QStringLiteral("Pacific/Auckland") };
    const QStringList people { QStringLiteral("Jürgen"), QStringLiteral("Jurgen"),
        QStringLiteral("Ann"), QStringLiteral("Anna"), QString(), QStringLiteral("Łukasz"),
        QStringLiteral("Bo"), QStringLiteral("Cy") };
    const QStringList statuses { EventStatus::Confirmed, EventStatus::Tentative,
        EventStatus::Cancelled };
    constexpr int kRows = 40;
    for (int i = 0; i < kRows; ++i) {
        // Starts out of file order, an hour apart; the all-day rows on days of their own.
        const int hour = (i * 17) % kRows;
        Event event = makeEvent(QStringLiteral("e%1").arg(i), i % 3 == 2 ? kCalB : kCalA,
            utc(3, 11, 0).addSecs(hour * 3600), utc(3, 11, 0).addSecs(hour * 3600 + 1800));
        event.location = places[i % places.size()];
        // Steps of 5 through 8 zones visit all of them before one repeats, so neighbouring rows
        // have different zones.
        event.timezone = zones[(i * 5) % zones.size()];
        event.organizer_name = people[i % people.size()];
        event.organizer_email
            = people[(i + 3) % people.size()].toLower() + QStringLiteral("@example.test");
        event.status = statuses[i % statuses.size()];
        event.description = i % 4 == 0 ? QString() : QStringLiteral("Notes %1").arg(i % 4);
        event.color = i % 2 ? QStringLiteral("#a0b0c0") : QString();
        event.conference_url
            = i % 5 ? QString() : QStringLiteral("https://meet.example.test/%1").arg(i);
        event.is_all_day = i % 11 == 0;
        if (event.is_all_day) {
            // Rows 0, 11, 22 and 33 fall on 14 to 17 March. The timed rows end on the twelfth, so
            // the all-day ones do not share a start with them in any time zone.
            event.start_time = QDateTime(QDate(2024, 3, 14 + i / 11), QTime(0, 0), Qt::LocalTime);
            event.end_time = event.start_time.addDays(1);
        }
        QVERIFY(m_repo->insert(event));
    }
    const auto rows = [](const QList<Event>& events) {
        QStringList rows;
        for (const Event& event : events)
            rows.append(QStringList { event.id, event.calendar_id, event.title, event.description,
                event.location, event.timezone, event.status, event.conference_url,
                event.organizer_email, event.organizer_name, event.color, event.sync_status,
                event.start_time.toString(Qt::ISODateWithMs),
                event.end_time ? event.end_time->toString(Qt::ISODateWithMs) : QString(),
                QString::number(event.location.isNull()) }
                            .join(u'|'));
        return rows;
    };
    const QDateTime from = utc(3, 11, 0);
    const QDateTime to = utc(3, 18, 0);
    for (const QList<QString>& calendars : { QList<QString> { kCalA }, QList<QString> {} }) {
        const QStringList whole = rows(m_repo->getInRange(from, to, calendars));
        // Every third row belongs to calendar B, 13 of 40, so calendar A has 27. The count guards
        // against two reads that agree because both lost rows.
        QCOMPARE(whole.size(), calendars.isEmpty() ? kRows : kRows - kRows / 3);
        QCOMPARE(rows(m_repo->getInRangeForViews(from, to, calendars)), whole);
    }
}

// Series rows are kept across reads with different calendar lists. A kept row must neither show up
// for a calendar that was not asked for nor be missing when its own one is.
void TestEventRepository::keptSeriesFollowTheCalendarsAsked()
{
    Event weekly = makeEvent(QStringLiteral("weekly"), kCalA, utc(3, 4, 9), utc(3, 4, 10));
    weekly.recurrence_rule = QStringLiteral("FREQ=WEEKLY");
    weekly.reminders = { reminder(5, QStringLiteral("weekly-r")) };
    QVERIFY(m_repo->insert(weekly));
    QVERIFY(m_repo->insert(makeEvent(QStringLiteral("single"), kCalB, utc(3, 12, 9))));
    // Gives id, calendar and bell of each row, so a kept series handed out with another calendar
    // or without its reminder would be noticed. The series started a week before the range and is
    // found through its rule.
    const auto read = [this](const QList<QString>& calendars) {
        QStringList rows;
        for (const Event& event :
            m_repo->getInRangeForViews(utc(3, 11, 0), utc(3, 18, 0), calendars))
            rows.append(QStringLiteral("%1/%2/%3")
                            .arg(event.id, event.calendar_id)
                            .arg(event.hasReminders() ? 1 : 0));
        return rows;
    };
    // The first pass begins with calendar B, where no series exists, and then asks for A and for
    // all. The second pass repeats the three reads with the rows kept by then.
    for (int pass = 0; pass < 2; ++pass) {
        QCOMPARE(read({ kCalB }), QStringList { "single/" + kCalB + "/0" });
        QCOMPARE(read({ kCalA }), QStringList { "weekly/" + kCalA + "/1" });
        QCOMPARE(read({}), (QStringList { "weekly/" + kCalA + "/1", "single/" + kCalB + "/0" }));
    }
}

// With series kept, the views' read takes the other rows by rowid in chunks
// of one statement kept prepared, a short chunk padded with its last rowid:
// every row comes once, as the whole read gives it, also after the schema
// changed under the kept statement.
void TestEventRepository::keptSeriesReadTheOtherRowsByRowid_data()
{
    QTest::addColumn<int>("singles");
    QTest::newRow("a short chunk") << 3;
    QTest::newRow("one full chunk") << 500;
    QTest::newRow("a full chunk and one row") << 501;
    QTest::newRow("two full chunks and a short one") << 1100;
}

void TestEventRepository::keptSeriesReadTheOtherRowsByRowid()
{
    QFETCH(int, singles);
    // Without a series to keep, the read under test would have no reason to take the other rows
    // apart from it.
    Event weekly = makeEvent(QStringLiteral("weekly"), kCalA, utc(3, 4, 9), utc(3, 4, 10));
    weekly.recurrence_rule = QStringLiteral("FREQ=WEEKLY");
    QVERIFY(m_repo->insert(weekly));
    QSqlDatabase db = m_fixture->database.db();
    // Up to 1100 inserts share one transaction, so there is a single commit at the end instead of
    // one for each.
    QVERIFY(db.transaction());
    for (int i = 0; i < singles; ++i) {
        // Seven hours apart, wrapping after a week of 168 hours. After 24 events the starts
        // repeat, so event 24 begins at midnight on 11 March like event 0, and all of them lie
        // within the range.
        const QDateTime start = utc(3, 11, 0).addSecs((i * 7 % (7 * 24)) * 3600);
        QVERIFY(m_repo->insert(makeEvent(
            QStringLiteral("s%1").arg(i), i % 4 ? kCalA : kCalB, start, start.addSecs(1800))));
    }
    QVERIFY(db.commit());
    const auto rows = [](const QList<Event>& events) {
        QStringList rows;
        // The ids are part of the comparison, so events with equal starts have to come in the same
        // order from both reads.
        for (const Event& event : events)
            rows.append(event.id + u'|' + event.start_time.toString(Qt::ISODateWithMs));
        return rows;
    };
    const QDateTime from = utc(3, 11, 0);
    const QDateTime to = utc(3, 18, 0);
    int written = 0;
    const auto compare = [&] {
        // A write between reads: the series stay kept, the other rows are read again.
        QVERIFY(m_repo->insert(
            makeEvent(QStringLiteral("w%1").arg(written++), kCalA, utc(3, 12, 8), utc(3, 12, 9))));
        for (const QList<QString>& calendars : { QList<QString> { kCalA }, QList<QString> {} }) {
            const QStringList whole = rows(m_repo->getInRange(from, to, calendars));
            // Expected are the rows written by this helper, the series and the singles. Every
            // fourth single, from number 0 on, is in calendar B, which makes (singles + 3) / 4 of
            // them: 1 of 3 and 126 of 501. With 3 singles the first call expects 5 rows for all
            // calendars and 4 for calendar A.
            QCOMPARE(whole.size(),
                written + 1 + (calendars.isEmpty() ? singles : singles - (singles + 3) / 4));
            QCOMPARE(rows(m_repo->getInRangeForViews(from, to, calendars)), whole);
        }
    };
    // This first read leaves the series kept for the comparisons that follow.
    QCOMPARE(m_repo->getInRangeForViews(from, to, {}).size(), singles + 1);
    // Called twice, so that the second round meets a statement which has already run with other
    // rowids bound.
    compare();
    compare();
    // A new index changes the schema, and SQLite has to prepare a kept statement again before it
    // can run. Dropping the index does the same once more, and the rows must come out right both
    // times.
    QSqlQuery schema(db);
    QVERIFY(schema.exec(QStringLiteral("CREATE INDEX test_title ON events(title)")));
    compare();
    QVERIFY(schema.exec(QStringLiteral("DROP INDEX test_title")));
    compare();
}

// A write to one series drops that series alone from the rows the store
// keeps; when the writes since cannot all be told, everything kept is dropped.
void TestEventRepository::seriesChangesDropOnlyTheirRows()
{
    for (const QString& id : { QStringLiteral("a"), QStringLiteral("b") }) {
        Event weekly = makeEvent(id, kCalA, utc(3, 4, 9), utc(3, 4, 10));
        weekly.recurrence_rule = QStringLiteral("FREQ=WEEKLY");
        QVERIFY(m_repo->insert(weekly));
    }
    const auto titles = [this] {
        QStringList shown;
        for (const Event& event : m_repo->getInRangeForViews(utc(3, 11, 0), utc(3, 18, 0), {}))
            shown.append(event.title);
        // Both series start at the same time, so the titles are sorted here and the expected text
        // does not depend on how the store orders equal starts.
        shown.sort();
        return shown.join(QStringLiteral(", "));
    };
    QCOMPARE(titles(), QStringLiteral("Event a, Event b"));

    // "b" is renamed behind the triggers' back, so a kept "b" shows its old
    // title; "a" is renamed in the open.
    QSqlQuery trigger(m_fixture->database.db());
    // The trigger's own text is taken from the schema, so it can be put back below exactly as the
    // database defined it.
    QVERIFY(trigger.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = "
                                        "'series_generation_event_update'")));
    QVERIFY(trigger.next());
    const QString triggerSql = trigger.value(0).toString();
    // Ends the read of the schema table before the schema is changed; the text needed from it has
    // already been copied.
    trigger.finish();
    QVERIFY(m_fixture->exec(QStringLiteral("DROP TRIGGER series_generation_event_update")));
    QVERIFY(m_fixture->exec(QStringLiteral("UPDATE events SET title = 'B' WHERE id = 'b'")));
    QVERIFY(m_fixture->exec(triggerSql));
    // Recorded by the restored trigger. The next read has to fetch "a" again, while "b" still
    // shows its old title: proof that its row was kept and not read anew.
    QVERIFY(m_fixture->exec(QStringLiteral("UPDATE events SET title = 'A' WHERE id = 'a'")));
    QCOMPARE(titles(), QStringLiteral("A, Event b"));

    // The generation moves on but the list of changes is empty, so the store cannot tell which
    // series were written. It has to drop them all, and the true title of "b" appears at last.
    QVERIFY(m_fixture->exec(QStringLiteral("DELETE FROM series_changes")));
    QVERIFY(m_fixture->exec(QStringLiteral("UPDATE series_generation SET value = value + 1")));
    QCOMPARE(titles(), QStringLiteral("A, B"));
}

void TestEventRepository::readsAheadTakeTurns_data()
{
    QTest::addColumn<bool>("lastTakenFirst");
    QTest::newRow("taken in order") << false;
    // Taking the last one waits for those before it, which are not waiting
    // for anything of this thread's.
    QTest::newRow("last taken first") << true;
}

// Reads ahead of several ranges read one after the other, in the order they
// were asked for, and each still gives its own rows.
void TestEventRepository::readsAheadTakeTurns()
{
    QFETCH(bool, lastTakenFirst);
    const QStringList names { "first", "second", "third" };
    // Weeks from 11, 18 and 25 March. Each holds one event, at nine on its second day, so a result
    // mixed up between ranges would show the wrong id.
    const auto weekFrom = [](int week) { return utc(3, 11, 0).addDays(7 * week); };
    for (int week = 0; week < 3; ++week) {
        const QDateTime start = weekFrom(week).addDays(1).addSecs(9 * 3600);
        QVERIFY(m_repo->insert(makeEvent(names[week], kCalA, start, start.addSecs(3600))));
    }
    m_repo->prepareViewsPrefetch();
    // Guards the list of started names, which the reading side appends to while the test's thread
    // looks at it.
    std::mutex mutex;
    QStringList started;
    // The first read is held in its callback until this promise is kept. That gives the test time
    // to see whether the second one starts too early.
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    // A failed check still lets the first read end, or the repository would wait for it.
    bool releasedAlready = false;
    // Declared after the promise and the list it serves, so it runs before they are destroyed. The
    // flag is needed because set_value() throws when a promise is set a second time.
    const auto releaseOnExit = qScopeGuard([&] {
        if (!releasedAlready)
            release.set_value();
    });
    const auto prepareAs = [&](const QString& name) {
        // The name is copied into the callback, which runs long after prepareAs has returned. The
        // other locals are held by reference and have to live until the last read has ended.
        return [&, name](const QList<Event>& rows) {
            {
                const std::lock_guard lock(mutex);
                started.append(name);
            }
            if (name == QLatin1String("first"))
                released.wait();
            return rows;
        };
    };
    QSignalSpy arrived(m_repo, &EventRepository::readAheadArrived);
    for (int week = 0; week < 3; ++week) {
        m_repo->prefetchForViews(
            weekFrom(week), weekFrom(week + 1), { kCalA }, prepareAs(names[week]));
    }
    const auto startedSoFar = [&] {
        const std::lock_guard lock(mutex);
        return started;
    };
    QTRY_COMPARE(startedSoFar(), QStringList { "first" });
    // A short wait in which a second read could wrongly start. The list must still show the first
    // one alone.
    QTest::qWait(50);
    QCOMPARE(startedSoFar(), QStringList { "first" });
    QVERIFY(m_repo->readsAhead());
    release.set_value();
    releasedAlready = true;

    QList<int> order { 0, 1, 2 };
    if (lastTakenFirst)
        std::reverse(order.begin(), order.end());
    for (const int week : order) {
        // Each result is asked for with the same range and calendars as its read ahead; these are
        // what picks it out. A read that is not finished yet is waited for.
        const std::optional<QList<Event>> rows
            = m_repo->takePreparedForViews(weekFrom(week), weekFrom(week + 1), { kCalA });
        QVERIFY(rows);
        QCOMPARE(idsOf(*rows), QStringList { names[week] });
    }
    // The order of the starts is that of the requests in both runs, even when the last result was
    // taken first.
    QCOMPARE(startedSoFar(), names);
    QVERIFY(!m_repo->readsAhead());
    // The signals arrive through the event loop, which QTRY_COMPARE keeps running while it waits.
    // One is due for each read.
    QTRY_COMPARE(arrived.size(), 3);
}

// Writer says what happens between the read ahead and its use, askers how often the range is
// requested ahead. Seven cases run with and without a reader opened early, and three more with it:
// 17 rows.
void TestEventRepository::prefetchedReadSeesEveryChange_data()
{
    QTest::addColumn<bool>("prepared");
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("askers");
    const QString unchanged = QStringLiteral("Event kept bell 0, Event single -1 0");
    // The new event starts at 08:00 on the twelfth, an hour before "single", and therefore stands
    // between the other two.
    const QString added = QStringLiteral("Event kept bell 0, Event new -1 0, Event single -1 0");
    for (const bool prepared : { false, true }) {
        const char* const ahead = prepared ? ", reader opened ahead" : "";
        QTest::addRow("nothing written%s", ahead) << prepared << QString() << unchanged << 1;
        QTest::addRow("another range read first%s", ahead)
            << prepared << QStringLiteral("other range") << unchanged << 1;
        QTest::addRow("another range's load first%s", ahead)
            << prepared << QStringLiteral("other range prepared") << unchanged << 1;
        QTest::addRow("repository%s", ahead)
            << prepared << QStringLiteral("repository") << added << 1;
        QTest::addRow("sql%s", ahead) << prepared << QStringLiteral("sql")
                                      << QStringLiteral("Event kept bell 0, T -1 0") << 1;
        QTest::addRow("sqlite3%s", ahead)
            << prepared << QStringLiteral("sqlite3")
            << QStringLiteral("Elsewhere bell 0, Event single -1 0") << 1;
        QTest::addRow("open transaction%s", ahead)
            << prepared << QStringLiteral("transaction") << unchanged << 1;
    }
    QTest::newRow("reader opened ahead, never asked")
        << true << QStringLiteral("unasked") << unchanged << 1;
    // A page and a pane that show the same days each take what was read once.
    QTest::newRow("asked by two") << true << QString() << unchanged << 2;
    QTest::newRow("asked by two, written after the first took it")
        << true << QStringLiteral("after the first") << added << 2;
}

// A range read ahead on a connection of its own stands for the views' read
// of that range only while nothing was written since it began, and the
// series it read stay as fresh as the connection's own.
void TestEventRepository::prefetchedReadSeesEveryChange()
{
    QFETCH(bool, prepared);
    QFETCH(QString, writer);
    QFETCH(QString, expected);
    QFETCH(int, askers);
    // A reader opened before the rows are written reads them all the same.
    if (prepared)
        m_repo->prepareViewsPrefetch();
    Event weekly = makeEvent(QStringLiteral("kept"), kCalA, utc(3, 4, 9), utc(3, 4, 10));
    weekly.recurrence_rule = QStringLiteral("FREQ=WEEKLY");
    weekly.reminders = { reminder(10, QStringLiteral("kept-r")) };
    weekly.attendees = { attendee(QStringLiteral("guest@example.test")) };
    QVERIFY(m_repo->insert(weekly));
    QVERIFY(m_repo->insert(makeEvent(QStringLiteral("single"), kCalA, utc(3, 12, 9))));
    // In the same range but in calendar B. It would turn up in the results if a read ahead forgot
    // the calendars it was asked for.
    QVERIFY(m_repo->insert(makeEvent(QStringLiteral("hidden"), kCalB, utc(3, 12, 9))));
    const QDateTime from = utc(3, 11, 0);
    const QDateTime to = utc(3, 18, 0);
    const auto shown
        = [&] { return titlesAndChildren(m_repo->getInRangeForViews(from, to, { kCalA })); };

    // Optional, so that one variable serves both the runs with an open transaction and those
    // without, and the transaction can be ended in the middle of the test.
    std::optional<TransactionGuard> transaction;
    if (writer == QLatin1String("transaction"))
        transaction.emplace(m_fixture->database.db());
    // Set on the thread that runs the callback and read on this one, hence atomic.
    std::atomic<bool> preparedOnThread = false;
    const std::thread::id gui = std::this_thread::get_id();
    // The prefix marks rows that went through the callback. None of the expected texts of the
    // plain views' read has it, so prepared rows handed out by the wrong call would be seen at
    // once.
    const auto prepare = [&](const QList<Event>& rows) {
        preparedOnThread = std::this_thread::get_id() != gui;
        QList<Event> marked = rows;
        for (Event& event : marked)
            event.title.prepend(QStringLiteral("prepared "));
        return marked;
    };
    // Two requests for the same range stand for two takers; the results below show that each of
    // them gets the rows.
    for (int asker = 0; asker < askers && writer != QLatin1String("unasked"); ++asker)
        m_repo->prefetchForViews(from, to, { kCalA }, prepare);
    if (writer == QLatin1String("other range prepared")) {
        // What the thread made of its rows stands for its own range alone,
        // and stays for it while another range is loaded.
        QVERIFY(!m_repo->takePreparedForViews(from, to.addDays(1), { kCalA }));
    } else if (writer == QLatin1String("other range")) {
        QCOMPARE(idsOf(m_repo->getInRangeForViews(utc(3, 4, 0), utc(3, 5, 0), {})),
            QStringList { "kept" });
    } else if (writer == QLatin1String("repository")) {
        QVERIFY(m_repo->insert(makeEvent(QStringLiteral("new"), kCalA, utc(3, 12, 8))));
    } else if (writer == QLatin1String("sql")) {
        QVERIFY(
            m_fixture->exec(QStringLiteral("UPDATE events SET title = 'T' WHERE id = 'single'")));
    } else if (writer == QLatin1String("sqlite3")) {
        QCOMPARE(sqliteCli(m_fixture->path(),
                     QStringLiteral("UPDATE events SET title = 'Elsewhere' WHERE id = 'kept'; "
                                    "SELECT changes();")),
            QStringLiteral("1"));
    }
    // ... and only while nothing was written since the read began.
    const std::optional<QList<Event>> made = m_repo->takePreparedForViews(from, to, { kCalA });
    // The prepared rows are given out when nothing was written since the request; reading another
    // range does not count against them. A write by the repository, by SQL or by sqlite3, an open
    // transaction, or no request at all gives nothing, and the caller has to read for itself.
    QCOMPARE(made.has_value(),
        writer.isEmpty() || writer == QLatin1String("other range")
            || writer == QLatin1String("other range prepared")
            || writer == QLatin1String("after the first"));
    if (made) {
        QVERIFY(preparedOnThread);
        const QString madeTitles
            = QStringLiteral("prepared Event kept bell 0, prepared Event single -1 0");
        QCOMPARE(titlesAndChildren(*made), madeTitles);
        if (writer == QLatin1String("after the first")) {
            // One of two takers has been served when this write comes. What was set aside for the
            // second is out of date from here on and must be refused by the check below.
            QVERIFY(m_repo->insert(makeEvent(QStringLiteral("new"), kCalA, utc(3, 12, 8))));
        } else if (askers > 1) {
            const std::optional<QList<Event>> again
                = m_repo->takePreparedForViews(from, to, { kCalA });
            QVERIFY(again);
            QCOMPARE(titlesAndChildren(*again), madeTitles);
        }
        // Prepared rows are used up: one request can be taken once, two requests twice.
        QVERIFY(!m_repo->takePreparedForViews(from, to, { kCalA }));
    }
    // Whether or not the prepared rows could be used, the plain read has to give the current
    // state.
    QCOMPARE(shown(), expected);
    // Nothing was written in the transaction, so ending it must leave the answer as it is.
    transaction.reset();
    QCOMPARE(shown(), expected);

    // The series the read ahead kept are dropped when another program writes them.
    QCOMPARE(sqliteCli(m_fixture->path(),
                 QStringLiteral("UPDATE events SET title = 'Later' WHERE id = 'kept'; "
                                "SELECT changes();")),
        QStringLiteral("1"));
    // The series started on 4 March, before the single event, so it comes first and the start of
    // the text is enough to check.
    QVERIFY(shown().startsWith(QLatin1String("Later bell 0")));
    // Its connection went with its thread.
    QCOMPARE(QSqlDatabase::connectionNames(),
        QStringList { QLatin1String(QSqlDatabase::defaultConnection) });
}

// A push takes time, and the row may be edited before the answer comes. markSynced is therefore
// given the version that was pushed and marks the row synced only if that is still what is stored.
void TestEventRepository::markSyncedKeepsLaterEdits()
{
    Event event = makeEvent(QStringLiteral("m"), kCalA, utc(6, 3, 9));
    event.sync_status = QStringLiteral("pending");
    event.last_modified = utc(5, 1, 8);
    QVERIFY(m_repo->insert(event));

    // The push of the version read now is answered after a local edit.
    const Event pushed = m_repo->getPending(kCalA).first();
    Clock::setFixedNow(kNow.addSecs(1));
    Event edit = pushed;
    edit.title = QStringLiteral("Edited while pushing");
    // A later second, a new title and a higher sequence all differ from the pushed version;
    // markSyncedSeesSameSecondEdits covers edits that leave no such trace in the time or the
    // sequence.
    edit.sequence += 1;
    QVERIFY(m_repo->update(edit));
    QVERIFY(m_repo->markSynced(pushed, QStringLiteral("/cal/m.ics"), QStringLiteral("\"v1\"")));
    QCOMPARE(stored("sync_status", "m").toString(), QStringLiteral("pending"));
    // The etag and the address are stored although the row stays pending. The server now has the
    // pushed version, and the next push has to refer to it.
    QCOMPARE(stored("etag", "m").toString(), QStringLiteral("\"v1\""));
    QCOMPARE(stored("href", "m").toString(), QStringLiteral("/cal/m.ics"));

    // The next push carries the edit and is marked.
    const Event again = m_repo->getPending(kCalA).first();
    QCOMPARE(again.title, edit.title);
    QVERIFY(m_repo->markSynced(again, QStringLiteral("/cal/m.ics"), QStringLiteral("\"v2\"")));
    QCOMPARE(stored("sync_status", "m").toString(), QStringLiteral("synced"));
    QCOMPARE(stored("etag", "m").toString(), QStringLiteral("\"v2\""));
    // Still the time of the edit: marking a row as synced is not a change to the event.
    QCOMPARE(stored("last_modified", "m").toString(), QStringLiteral("2024-06-01T12:00:01Z"));

    // A deletion made while its event was pushed stays to be pushed.
    QVERIFY(m_repo->update([&] {
        Event e = again;
        e.sync_status = QStringLiteral("pending");
        return e;
    }()));
    const Event beforeDelete = m_repo->getPending(kCalA).first();
    Clock::setFixedNow(kNow.addSecs(2));
    QVERIFY(m_repo->remove(QStringLiteral("m")));
    QVERIFY(
        m_repo->markSynced(beforeDelete, QStringLiteral("/cal/m.ics"), QStringLiteral("\"v3\"")));
    QCOMPARE(stored("sync_status", "m").toString(), QStringLiteral("pending"));
    // The deletion time set at two seconds past noon is still there, so the late answer did not
    // bring the event back.
    QCOMPARE(stored("deleted_at", "m").toString(), QStringLiteral("2024-06-01T12:00:02Z"));
}

// A push answered with an etag stores the record read from the text that
// went up; a row edited while it was out keeps the edit and stays pending.
void TestEventRepository::markSyncedStoresWhatWentUp()
{
    Event event = makeEvent(QStringLiteral("w"), kCalA, utc(6, 3, 9));
    event.sync_status = QStringLiteral("pending");
    // An alarm that has already fired, under a known id. Storing the sent record must not replace
    // it with a fresh one that would fire again.
    event.reminders = { reminder(15, QStringLiteral("fired")) };
    event.reminders[0].acknowledged = true;
    QVERIFY(m_repo->insert(event));
    const Event pushed = m_repo->getPending(kCalA).first();
    Event sent = pushed;
    // A read of the text knows the alarms, not whether they fired.
    sent.reminders = { reminder(15), reminder(60) };
    sent.reminders[1].action = QStringLiteral("email");
    sent.raw_icalendar = QStringLiteral("BEGIN:VEVENT\r\nUID:w\r\nEXDATE:20240610T090000Z\r\n"
                                        "END:VEVENT\r\n");
    sent.exception_dates = QStringLiteral("[\"20240610T090000Z\"]");
    QVERIFY(m_repo->markSynced(pushed, QStringLiteral("/cal/w.ics"), QStringLiteral("v1"), sent));
    QCOMPARE(stored("sync_status", "w").toString(), QStringLiteral("synced"));
    QCOMPARE(stored("etag", "w").toString(), QStringLiteral("v1"));
    QCOMPARE(stored("raw_icalendar", "w").toString(), sent.raw_icalendar);
    QCOMPARE(stored("exception_dates", "w").toString(), sent.exception_dates);
    const QList<Reminder> alarms = m_repo->getById(QStringLiteral("w"))->reminders;
    QCOMPARE(alarms.size(), 2);
    // The stored alarm kept its id and its acknowledged flag, so the two were matched by what they
    // are and not by id. The new alarm comes second, as the read sorts by minutes.
    QCOMPARE(alarms[0].id, QStringLiteral("fired"));
    QVERIFY(alarms[0].acknowledged);
    QCOMPARE(alarms[1].minutes_before, 60);
    QCOMPARE(alarms[1].action, QStringLiteral("email"));
    QVERIFY(!alarms[1].acknowledged);

    Event edit = *m_repo->getById(QStringLiteral("w"));
    edit.sync_status = QStringLiteral("pending");
    QVERIFY(m_repo->update(edit));
    const Event again = m_repo->getPending(kCalA).first();
    Clock::setFixedNow(kNow.addSecs(1));
    edit = again;
    edit.title = QStringLiteral("Edited while pushing");
    QVERIFY(m_repo->update(edit));
    Event later = sent;
    // If the sent record were stored despite the edit, the raw text would be lost or the write
    // refused. The last check finds the text of the first push unchanged.
    later.raw_icalendar.clear();
    QVERIFY(m_repo->markSynced(again, QStringLiteral("/cal/w.ics"), QStringLiteral("v2"), later));
    QCOMPARE(stored("sync_status", "w").toString(), QStringLiteral("pending"));
    QCOMPARE(stored("etag", "w").toString(), QStringLiteral("v2"));
    QCOMPARE(stored("title", "w").toString(), edit.title);
    QCOMPARE(stored("raw_icalendar", "w").toString(), sent.raw_icalendar);
}

void TestEventRepository::markSyncedSeesSameSecondEdits_data()
{
    // How the row is changed while its push runs, within the second of the
    // push's read: neither sequence nor last_modified tells.
    QTest::addColumn<QString>("writer");
    QTest::newRow("update keeping the sequence") << "update";
    QTest::newRow("soft delete") << "remove";
    QTest::newRow("another program's SQL") << "sqlite3";
}

// The clock is left where it is, so the edit gets the same last_modified as the version pushed.
// markSynced has to compare more than the time and the sequence to notice it.
void TestEventRepository::markSyncedSeesSameSecondEdits()
{
    QFETCH(QString, writer);
    Event event = makeEvent(QStringLiteral("s"), kCalA, utc(6, 3, 9));
    event.sync_status = QStringLiteral("pending");
    QVERIFY(m_repo->insert(event));
    const Event pushed = m_repo->getPending(kCalA).first();

    if (writer == QLatin1String("update")) {
        Event edit = pushed;
        edit.title = QStringLiteral("Edited in the same second");
        QVERIFY(m_repo->update(edit));
    } else if (writer == QLatin1String("remove")) {
        QVERIFY(m_repo->remove(QStringLiteral("s")));
    } else {
        // An UPDATE prints nothing, so a second command gives the program some output to check. It
        // stands on a line of its own because sqlite3 takes its dot commands only at the start of
        // a line.
        QVERIFY(!sqliteCli(m_fixture->path(),
            QStringLiteral(
                "UPDATE events SET title = 'Edited elsewhere' WHERE id = 's';\n.print ok"))
                     .isNull());
    }
    QVERIFY(m_repo->markSynced(pushed, QStringLiteral("/cal/s.ics"), QStringLiteral("\"v1\"")));
    QCOMPARE(stored("sync_status", "s").toString(), QStringLiteral("pending"));
    QCOMPARE(stored("etag", "s").toString(), QStringLiteral("\"v1\""));

    // The push of what is stored now is marked.
    const Event again = *m_repo->getById(QStringLiteral("s"));
    QVERIFY(m_repo->markSynced(again, QStringLiteral("/cal/s.ics"), QStringLiteral("\"v2\"")));
    QCOMPARE(stored("sync_status", "s").toString(), QStringLiteral("synced"));
}

// An undone deletion meets one of two states: the tombstone is still there, or the row has already
// been removed for good.
void TestEventRepository::restoreDeleted()
{
    Event event = makeEvent(QStringLiteral("r"), kCalA, utc(6, 3, 9));
    event.provider_event_id = QStringLiteral("p");
    event.etag = QStringLiteral("etag");
    event.href = QStringLiteral("/r.ics");
    event.reminders = { reminder(5) };
    QVERIFY(m_repo->insert(event));
    QVERIFY(m_repo->remove(QStringLiteral("r")));
    // Holds the event with its children, since getById reads them; the second restore depends on
    // that.
    const Event tomb = *m_repo->getById(QStringLiteral("r"));

    Clock::setFixedNow(kNow.addSecs(60));
    // The row still exists, so it is revived in place: the deletion time goes, the etag stays and
    // the event is pending with a new modification time.
    QVERIFY(m_repo->restoreDeleted(tomb));
    std::optional<Event> back = m_repo->getById(QStringLiteral("r"));
    QVERIFY(back && !back->deleted_at);
    QCOMPARE(back->sync_status, QStringLiteral("pending"));
    QCOMPARE(back->last_modified, kNow.addSecs(60));
    QCOMPARE(back->etag, QStringLiteral("etag"));

    QVERIFY(m_repo->hardDelete(QStringLiteral("r")));
    // With the row gone, the same call has to store the event again from the record it is given.
    // The provider's id, the etag and the address are left empty, since they belonged to the copy
    // that was removed; the reminder and the creation time are kept.
    QVERIFY(m_repo->restoreDeleted(tomb));
    back = m_repo->getById(QStringLiteral("r"));
    QVERIFY(back && !back->deleted_at);
    QCOMPARE(back->sync_status, QStringLiteral("pending"));
    QVERIFY(back->provider_event_id.isEmpty() && back->etag.isEmpty() && back->href.isEmpty());
    QCOMPARE(back->reminders.size(), 1);
    QCOMPARE(back->created, tomb.created);
}

void TestEventRepository::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("blanks") << "   " << 10 << QStringList();
    // The blanks around the word are cut off before the search, and case does not matter.
    QTest::newRow("case-insensitive title") << " LUNCH " << 10 << QStringList { "lunch" };
    // One event has the word in its place, the other in its description. They come in the order of
    // their starts, 3 June before 4 June.
    QTest::newRow("location and description") << "room" << 10 << QStringList { "lunch", "review" };
    // A limit below one is raised to one, so the earlier of the two matches is returned.
    QTest::newRow("limit 0 gives one") << "room" << 0 << QStringList { "lunch" };
    // As a LIKE pattern this would match "Lunch with colleagues", and "l_nch" below would match
    // "Lunch". Both have to be taken literally and find nothing.
    QTest::newRow("% matches only itself") << "lunch%colleagues" << 10 << QStringList();
    QTest::newRow("_ matches only itself") << "l_nch" << 10 << QStringList();
}

void TestEventRepository::search()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QStringList, ids);
    Event lunch = makeEvent(QStringLiteral("lunch"), kCalA, utc(6, 3, 12));
    lunch.title = QStringLiteral("Lunch with colleagues");
    lunch.location = QStringLiteral("Room 2");
    lunch.reminders = { reminder(5) };
    Event review = makeEvent(QStringLiteral("review"), kCalB, utc(6, 4, 9));
    review.description = QStringLiteral("In the big ROOM");
    QVERIFY(m_repo->insert(lunch));
    QVERIFY(m_repo->insert(review));
    const QList<Event> found = m_repo->search(text, limit);
    QCOMPARE(idsOf(found), ids);
    // The found event "lunch" has a reminder stored, yet the search returns it without. A caller
    // that needs the children has to load them itself.
    for (const Event& event : found)
        QVERIFY(event.reminders.isEmpty());
}

// A series and its changed instance share one UID within a calendar and differ in the recurrence
// id, which is empty for the series itself.
void TestEventRepository::lookupsByUid()
{
    Event master = makeEvent(QStringLiteral("master"), kCalA, utc(6, 3, 9));
    master.uid = QStringLiteral("series");
    master.recurrence_rule = QStringLiteral("FREQ=DAILY");
    Event override = makeEvent(QStringLiteral("override"), kCalA, utc(6, 4, 10));
    override.uid = QStringLiteral("series");
    override.master_event_uid = QStringLiteral("series");
    override.recurrence_id = QStringLiteral("20240604T090000Z");
    QVERIFY(m_repo->insert(master));
    QVERIFY(m_repo->insert(override));

    // A null and an empty recurrence id mean the same, the series itself. Both forms are tried
    // because they would bind differently in SQL, as NULL and as an empty text.
    QCOMPARE(m_repo->getByUidAndRecurrenceId(QStringLiteral("series"), kCalA, QString())->id,
        QStringLiteral("master"));
    QCOMPARE(
        m_repo->getByUidAndRecurrenceId(QStringLiteral("series"), kCalA, QStringLiteral(""))->id,
        QStringLiteral("master"));
    QCOMPARE(m_repo
                 ->getByUidAndRecurrenceId(
                     QStringLiteral("series"), kCalA, QStringLiteral("20240604T090000Z"))
                 ->id,
        QStringLiteral("override"));
    QVERIFY(!m_repo->getByUidAndRecurrenceId(QStringLiteral("series"), kCalB, QString()));
    // Two rows have this UID. Which of them comes back is not checked here; a caller that cares
    // asks with the recurrence id.
    QVERIFY(m_repo->getByUid(QStringLiteral("series"), kCalA));
    QVERIFY(!m_repo->getByUid(QStringLiteral("series"), kCalB));
    // Neither of the stored events has a related UID. An empty search text must not match them for
    // that.
    QVERIFY(m_repo->findByRelatedToUid(QString()).isEmpty());

    // The same calendar, UID and instance cannot be stored twice.
    Event twin = master;
    // A different id is not enough to get past the unique key. The series has no recurrence id, so
    // the key has to hold for rows without one too.
    twin.id = QStringLiteral("twin");
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(QStringLiteral("^EventRepository::insert failed: .*UNIQUE")));
    QVERIFY(!m_repo->insert(twin));
}

// QCoreApplication is enough here: the tests need an event loop for the delayed signals but no
// windows. The include after it brings in the meta-object code, which is needed because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestEventRepository)
#include "tst_eventrepository.moc"
