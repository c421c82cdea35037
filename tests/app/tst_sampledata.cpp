/*
 * Loads and clears the sample data in a fresh database and checks the row counts, the dates and
 * that clearing either succeeds completely or changes nothing. init() fixes the clock, creates the
 * data folder and opens the state for each test function; cleanup() takes them down again. The
 * helpers exec() and count() work on the connection of that state, past the repositories, to
 * damage rows or to count them.
 */
#include "app/AppState.h"
#include "app/SampleData.h"
#include "model/Account.h"
#include "model/Clock.h"
#include "model/Event.h"
#include "storage/AccountRepository.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "support/MemorySecretStore.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

class TestSampleData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Half a minute before local midnight. The sample days count from the local date, 14 May,
        // even where the UTC date is already the 15th.
        Clock::setFixedNow(QDateTime(QDate(2024, 5, 14), QTime(23, 59, 30), Qt::LocalTime).toUTC());
        m_dir = std::make_unique<QTemporaryDir>();
        qputenv("CALENDAR_DATA_DIR", m_dir->path().toUtf8());
        m_secrets = std::make_unique<MemorySecretStore>();
        m_state = std::make_unique<AppState>();
        QVERIFY(m_state->initialize());
    }
    void cleanup()
    {
        // The state goes first, while the folder that holds its open database still exists.
        m_state.reset();
        m_secrets.reset();
        m_dir.reset();
        Clock::setFixedNow(std::nullopt);
    }

    void loadFillsWhatIsMissing()
    {
        // The result is the number of rows added, so a second call on complete data returns 0.
        QCOMPARE(SampleData::load(m_state.get()), 30);
        QCOMPARE(SampleData::load(m_state.get()), 0);
        QVERIFY(m_state->accounts()->getById("sample-account")->exclude_from_sync);

        // Offsets come from one reading of today, so the flight spans three days.
        const Event flight = *m_state->events()->getById("sample-event-d2-redeye");
        QCOMPARE(flight.start_time.toLocalTime(), QDateTime(QDate(2024, 5, 16), QTime(21, 30)));
        QCOMPARE(flight.end_time->toLocalTime(), QDateTime(QDate(2024, 5, 18), QTime(6, 15)));
        QVERIFY(flight.raw_icalendar.contains("LOCATION:SFO → NRT\r\n"));
        // 21:30 local time is 19:30 UTC, which holds for a local zone two hours ahead of UTC.
        QVERIFY(flight.raw_icalendar.contains("DTSTART:20240516T193000Z\r\n"));

        QVERIFY(exec("DELETE FROM events WHERE id = 'sample-event-today-run'"));
        // Only the deleted event is put back; the rows still present are neither duplicated nor
        // counted.
        QCOMPARE(SampleData::load(m_state.get()), 1);
    }

    void clearRemovesOnlySampleRows()
    {
        QCOMPARE(SampleData::clear(m_state.get()), 0);
        SampleData::load(m_state.get());
        QSignalSpy events(m_state->events(), &EventRepository::eventsChanged);
        QCOMPARE(
            SampleData::clear(m_state.get()), 31); // 18 events, 8 tasks, 4 calendars, the account
        // wait() counts signals that arrive after it starts, so eventsChanged has to come through
        // the event loop once clear() has returned.
        QVERIFY(events.wait());
        QVERIFY(!m_state->accounts()->getById("sample-account"));
        QCOMPARE(count("SELECT count(*) FROM calendars"), 1); // the on-device calendar stays
    }

    // The user's own event in a sample calendar goes too, with its child
    // rows; a step that fails leaves every sample row in place.
    void clearIsWholeOrNothing()
    {
        SampleData::load(m_state.get());
        Event own;
        // Without the prefix of the sample rows; what ties this event to them is its calendar.
        own.id = own.uid = QStringLiteral("users-own");
        own.calendar_id = QStringLiteral("sample-cal-work");
        own.title = QStringLiteral("Mine");
        own.start_time = Clock::now();
        own.end_time = own.start_time.addSecs(3600);
        own.raw_icalendar = QStringLiteral("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
        Reminder reminder;
        reminder.minutes_before = 10;
        own.reminders = { reminder };
        Attendee guest;
        guest.email = QStringLiteral("guest@example.test");
        own.attendees = { guest };
        QVERIFY(m_state->events()->insert(own));
        const int before = count("SELECT count(*) FROM events");

        // Makes the removal of the account fail. A temporary trigger exists on its own connection
        // alone, so it has to be created on the one that clear() uses.
        QVERIFY(exec("CREATE TEMP TRIGGER refuse BEFORE DELETE ON accounts "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        // A failed run reports 0, and the counts below show that no event, reminder or account was
        // lost on the way.
        QCOMPARE(SampleData::clear(m_state.get()), 0);
        QCOMPARE(count("SELECT count(*) FROM events"), before);
        QCOMPARE(count("SELECT count(*) FROM reminders WHERE event_id = 'users-own'"), 1);
        QVERIFY(m_state->accounts()->getById("sample-account"));

        QVERIFY(exec("DROP TRIGGER refuse"));
        // The 31 sample rows plus the user's event; its reminder and attendee go too but are not
        // counted.
        QCOMPARE(SampleData::clear(m_state.get()), 32);
        QCOMPARE(count("SELECT count(*) FROM reminders WHERE event_id = 'users-own'"), 0);
        QCOMPARE(count("SELECT count(*) FROM attendees WHERE event_id = 'users-own'"), 0);
        QCOMPARE(count("SELECT count(*) FROM events WHERE calendar_id LIKE 'sample-cal-%'"), 0);
    }

private:
    bool exec(const QString& sql)
    {
        QSqlQuery query(m_state->database()->db());
        return query.exec(sql);
    }
    // Returns -1 when the query fails, so an error cannot pass for an empty table.
    int count(const QString& sql)
    {
        QSqlQuery query(m_state->database()->db());
        return query.exec(sql) && query.next() ? query.value(0).toInt() : -1;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MemorySecretStore> m_secrets;
    std::unique_ptr<AppState> m_state;
};

QTEST_MAIN(TestSampleData)
#include "tst_sampledata.moc"
