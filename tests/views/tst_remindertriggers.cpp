/*
 * Moves an event through several write paths and checks when its reminder reaches a mock
 * notification daemon. Each data row stores the event, lets one writer change it, then polls a
 * NotificationService at two fixed times and looks for new Notify calls. The daemon and the
 * fixture serve the whole run, so cleanup empties the tables, the undo stack and the clock between
 * rows. The second test keeps one service alive across the move, to cover a reminder that has
 * already fired.
 */
#include "app/NotificationDaemonMock.h"
#include "app/NotificationService.h"
#include "ical/ICalParser.h"
#include "model/Clock.h"
#include "model/UndoStack.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/RecurringEdits.h"
#include "sync/caldav/CalDavEventApply.h"
#include "views/EventActions.h"
#include "views/ViewFixture.h"

#include <QSqlQuery>
#include <QTest>

// "Design review" at 10:41 with a 10-minute reminder, brought to 12:41 by
// each writer that moves an event: the reminder fires at 12:31, never at
// 10:31 (and one moved back by an undo fires at its old time again).
namespace {

const QString kCal = QStringLiteral("cal");
const QDate kDay(2025, 3, 12);

QDateTime at(int hour, int minute)
{
    return localTime(kDay, QTime(hour, minute));
}

// The id is fixed, so a test can hold one such event at a time. It lasts 30 minutes: a start of
// 10:41 ends at 11:11.
Event review(const QDateTime& start)
{
    Event event = ViewFixture::event(QStringLiteral("review"), kCal, start, start.addSecs(1800));
    event.title = QStringLiteral("Design review");
    Reminder reminder;
    reminder.minutes_before = 10;
    event.reminders = { reminder };
    return event;
}

// The event as a server lists it, with its alarm.
CalDavPull::EventListing listingAt(const QDateTime& start)
{
    // The pattern ends in a literal Z, which marks UTC, so both times are converted with toUTC()
    // before they are formatted.
    const QString stamp = QStringLiteral("yyyyMMdd'T'HHmmss'Z'");
    const QString text
        = QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Server//EN\r\n"
                         "BEGIN:VEVENT\r\nUID:review\r\nSUMMARY:Design review\r\n"
                         "DTSTART:%1\r\nDTEND:%2\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\n"
                         "TRIGGER:-PT10M\r\nEND:VALARM\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
              .arg(start.toUTC().toString(stamp), start.addSecs(1800).toUTC().toString(stamp));
    CalDavPull::Resource<Event> resource;
    // The href is the one the pull row stores, while the etag differs from its "e1", so the
    // listing describes a changed version of the same resource.
    resource.href = QStringLiteral("/cal/review.ics");
    resource.etag = QStringLiteral("e2");
    resource.hasData = true;
    resource.records = ICalParser::parse(text);
    CalDavPull::EventListing listing;
    listing.resources = { resource };
    listing.complete = true;
    return listing;
}

} // namespace

class TestReminderTriggers : public QObject
{
    Q_OBJECT

private:
    // Declared before the fixture, so it is destroyed after it and the daemon outlasts the
    // application state.
    NotificationDaemonMock mock;
    ViewFixture fixture;

    QStringList bodies() const
    {
        QStringList result;
        // Argument 3 of a desktop Notify call, counted from zero, is the summary line, so these
        // strings are titles and can be compared with an event's title.
        for (const QVariantList& call : mock.calls(QStringLiteral("Notify")))
            result.append(call.value(3).toString());
        return result;
    }

    // Whether the reminder of `title` fired in a poll at `now`.
    bool firesAt(NotificationService& service, const QDateTime& now, const QString& title)
    {
        // Only calls made after this count matter: without it, a notification from an earlier poll
        // would make a later one look as if it had fired.
        const qsizetype before = bodies().size();
        Clock::setFixedNow(now.toUTC());
        service.check();
        // Runs the event loop so that calls sent over the bus can reach the mock. A poll that
        // should stay silent waits just as long, so a late call is still noticed.
        QTest::qWait(300);
        return bodies().mid(before).contains(title);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(mock.startBus());
        QVERIFY(mock.startDaemon());
        QVERIFY(fixture.start());
        QVERIFY(fixture.addCalendar(kCal, QStringLiteral("#3366cc")));
    }

    // Runs after each data row. The rows reuse the id "review", so the stored event and its
    // reminder must go before the next one is added.
    void cleanup()
    {
        Clock::setFixedNow(std::nullopt);
        fixture.state->undoStack()->clear();
        fixture.dialogs = RecordingDialogs();
        QSqlQuery query(fixture.state->database()->db());
        QVERIFY(query.exec(QStringLiteral("DELETE FROM reminders")));
        QVERIFY(query.exec(QStringLiteral("DELETE FROM events")));
    }

    void firesAtTheNewTime_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::newRow("drag") << "drag";
        QTest::newRow("editor") << "editor";
        QTest::newRow("undo of a drag") << "undo";
        QTest::newRow("pull") << "pull";
        QTest::newRow("this occurrence of a series") << "series";
        QTest::newRow("resize keeps the start") << "resize";
    }

    void firesAtTheNewTime()
    {
        QFETCH(QString, writer);
        // At 08:00 both candidate alarms, 10:31 and 12:31, still lie ahead while the event is
        // stored and moved.
        Clock::setFixedNow(at(8, 0).toUTC());
        EventRepository* events = fixture.state->events();
        QString fired = QStringLiteral("Design review");
        QDateTime expected = at(12, 31);
        QDateTime old = at(10, 31);
        QWidget view;
        EventActions actions(fixture.state.get(), &view);
        if (writer == QLatin1String("drag")) {
            QVERIFY(fixture.add(review(at(10, 41))));
            actions.move(QStringLiteral("review"), at(10, 41), 0, 120);
        } else if (writer == QLatin1String("editor")) {
            QVERIFY(fixture.add(review(at(10, 41))));
            // What an editor does: the row as read, with new times.
            Event row = *events->getById(QStringLiteral("review"));
            row.start_time = at(12, 41);
            row.end_time = at(13, 11);
            QVERIFY(events->update(row));
        } else if (writer == QLatin1String("undo")) {
            // This row runs the other way: the event starts at 12:41, the drag takes it back to
            // 10:41 and the undo returns it. The alarm must follow to 12:31 and leave nothing at
            // 10:31.
            QVERIFY(fixture.add(review(at(12, 41))));
            actions.move(QStringLiteral("review"), at(12, 41), 0, -120);
            QVERIFY(fixture.state->undoStack()->canUndo());
            fixture.state->undoStack()->undo();
        } else if (writer == QLatin1String("pull")) {
            Event stored = review(at(10, 41));
            stored.href = QStringLiteral("/cal/review.ics");
            stored.etag = QStringLiteral("e1");
            QVERIFY(fixture.add(stored));
            const std::optional<Calendar> calendar = fixture.state->calendars()->getById(kCal);
            QVERIFY(calendar);
            CalDavEventApply apply(fixture.state.get(), *calendar, listingAt(at(12, 41)), {});
            // The apply works in steps, and the loop goes on until step() returns true; only then
            // is saved() asked for the outcome.
            while (!apply.step(25, {})) { }
            QVERIFY(apply.saved());
        } else if (writer == QLatin1String("series")) {
            // The series starts a week earlier, so 12 March is its second occurrence and the only
            // one edited. Series and edited occurrence share a title, so an alarm still firing for
            // the original slot would be caught at 10:31.
            Event series = review(at(10, 41).addDays(-7));
            series.recurrence_rule = QStringLiteral("FREQ=WEEKLY");
            QVERIFY(fixture.add(series));
            QVERIFY(RecurringEdits::apply(events, *events->getById(QStringLiteral("review")),
                at(10, 41), at(12, 41), at(13, 11), RecurringEditScope::ThisEvent));
        } else {
            QVERIFY(fixture.add(review(at(10, 41))));
            // Only the end moves, so the alarm stays at 10:31. Here `old` is not a former time but
            // 12:31, where the alarm would land if the resize had wrongly shifted the start.
            actions.moveEnd(QStringLiteral("review"), at(10, 41), 60);
            expected = at(10, 31);
            old = at(12, 31);
        }

        // Created after the writer has finished, so this service sees only the stored result and
        // never the event at its earlier time.
        NotificationService service(fixture.state.get(), nullptr, nullptr);
        // Polls in time order: an alarm left far behind counts as missed.
        if (old < expected) {
            QVERIFY(!firesAt(service, old, fired));
            QVERIFY(firesAt(service, expected, fired));
        } else {
            // Reached by the resize row alone, where the expected 10:31 comes before 12:31. The
            // second poll also shows that the reminder does not repeat.
            QVERIFY(firesAt(service, expected, fired));
            QVERIFY(!firesAt(service, old, fired));
        }
    }

    // A reminder that fired is armed again when its event moves later.
    void firedReminderFiresAgainAfterAMove()
    {
        Clock::setFixedNow(at(8, 0).toUTC());
        QVERIFY(fixture.add(review(at(10, 41))));
        // The same service makes both polls, so anything it remembers about the 10:31 alarm is
        // still there when the event, now at 12:41, comes due at 12:31.
        NotificationService service(fixture.state.get(), nullptr, nullptr);
        QVERIFY(firesAt(service, at(10, 31), QStringLiteral("Design review")));
        QWidget view;
        EventActions actions(fixture.state.get(), &view);
        actions.move(QStringLiteral("review"), at(10, 41), 0, 120);
        QVERIFY(fixture.settle());
        QVERIFY(firesAt(service, at(12, 31), QStringLiteral("Design review")));
    }
};

QTEST_MAIN(TestReminderTriggers)
#include "tst_remindertriggers.moc"
