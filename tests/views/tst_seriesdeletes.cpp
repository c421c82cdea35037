/*
 * Runs EventActions on rows in the fixture's database, changes some of them behind its back, and
 * then calls undo on the shared UndoStack. Results are read in two ways: as rows, through stored()
 * and liveIds(), and as the occurrences the views would load, through shown() or a query of the
 * same kind. The database lives as long as the test class, so each test empties the events table
 * before it seeds its own. A dialog's answer has to be set before the action that asks for it.
 */
#include "ical/ICalParser.h"
#include "model/RruleExpander.h"
#include "model/UndoStack.h"
#include "storage/Database.h"
#include "views/EventActions.h"
#include "views/ViewFixture.h"
#include "views/ViewPipeline.h"

#include <QFile>
#include <QSqlQuery>
#include <QTest>

#include <ctime>

// Deleting a series, or it and its following occurrences, on a calendar kept
// on this computer: the moved occurrences go with it and come back with its
// undo; and an undo puts back only what its action changed, on the row as
// it is then, refusing once that changed again.
namespace {

const QString kCal = QStringLiteral("cal");
const QDate kFirst(2025, 3, 3); // a Monday

// Gives the UTC form used for recurrence ids, with the T and Z quoted so that they are taken
// literally. For example, 09:00 on 10 March in a zone one hour ahead of UTC becomes
// 20250310T080000Z.
QString stamp(const QDateTime& time)
{
    return time.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

} // namespace

class TestSeriesDeletes : public QObject
{
    Q_OBJECT

private:
    ViewFixture fixture;

    // The id must name an existing row, since the result is dereferenced without a check. Rows
    // marked as deleted are found too, which the delete tests rely on to read a tombstone's sync
    // status.
    Event stored(const QString& id) { return *fixture.state->events()->getById(id); }

    // A weekly series from 3 March at 09:00 with three moved occurrences:
    // 10 March (to the 11th), 24 March (to the 25th) and 31 March (to 2 April).
    void seedSeries()
    {
        QSqlQuery query(fixture.state->database()->db());
        // Removes the rows outright instead of marking them deleted, because the tests use the
        // same ids again and a leftover tombstone would still occupy its id.
        QVERIFY(query.exec(QStringLiteral("DELETE FROM events")));
        Event series = ViewFixture::event(QStringLiteral("weekly"), kCal,
            localTime(kFirst, QTime(9, 0)), localTime(kFirst, QTime(10, 0)));
        series.title = QStringLiteral("Weekly sync");
        series.recurrence_rule = QStringLiteral("FREQ=WEEKLY");
        // The text is built after the rule is set, so the row and its iCalendar text both carry
        // FREQ=WEEKLY. A later test parses the text on its own to see that an undo restored it as
        // well.
        series.raw_icalendar = ICalParser::serializeEventToVCalendar(series);
        QVERIFY(fixture.add(series));
        // Each pair holds the original and the new day as offsets from 3 March. The pair 28, 30 is
        // the occurrence due on 31 March and moved to 2 April, and the first number also names its
        // id, moved-28.
        const QList<std::pair<int, int>> moves { { 7, 8 }, { 21, 22 }, { 28, 30 } };
        for (const auto& [from, to] : moves) {
            const QDateTime start = localTime(kFirst.addDays(to), QTime(14, 0));
            Event moved = ViewFixture::event(
                QStringLiteral("moved-%1").arg(from), kCal, start, start.addSecs(3600));
            moved.uid = series.uid;
            moved.master_event_uid = series.uid;
            // The recurrence id names the slot that is replaced, so it is built from the original
            // day at the series' 09:00 and not from the new start at 14:00. With another time it
            // would match no occurrence of the series.
            moved.recurrence_id = stamp(localTime(kFirst.addDays(from), QTime(9, 0)));
            QVERIFY(fixture.add(moved));
        }
    }

    // The ids and local starts the views show in March and April.
    QStringList shown()
    {
        // The window runs from 3 March up to midnight at the start of 14 April, 42 days later. It
        // holds the six weekly slots of 3, 10, 17, 24 and 31 March and 7 April; the slot of 14
        // April starts after its end.
        const QList<Event> events = ViewPipeline::loadEvents(fixture.state.get(), { kCal },
            ViewPipeline::localMidnight(kFirst), ViewPipeline::localMidnight(kFirst.addDays(42)))
                                        .events;
        QStringList keys;
        for (const Event& event : events)
            keys.append(event.id + u' ' + event.start_time.toLocalTime().toString("MM-dd"));
        keys.sort();
        return keys;
    }

    // Asks the table directly and leaves out tombstones, so it tells a deleted row from one that
    // the views merely hide. The ids come in text order, which puts moved-21 and moved-28 before
    // moved-7.
    QStringList liveIds()
    {
        QStringList ids;
        QSqlQuery query(fixture.state->database()->db());
        query.exec(QStringLiteral("SELECT id FROM events WHERE deleted_at IS NULL ORDER BY id"));
        while (query.next())
            ids.append(query.value(0).toString());
        return ids;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(fixture.start());
        QVERIFY(fixture.addCalendar(kCal, QStringLiteral("#3366cc")));
    }

    void cleanup()
    {
        // Takes back the scope a test chose, so that it does not answer a question in the next
        // one. The undo stack is emptied for the same reason: canUndo() and undo() should meet
        // just the running test's own action.
        fixture.dialogs = RecordingDialogs();
        fixture.state->undoStack()->clear();
    }

    void deletingTheSeriesTakesItsMovedOccurrences()
    {
        seedSeries();
        QWidget view;
        EventActions actions(fixture.state.get(), &view);
        fixture.dialogs.scope = RecurringEditScope::AllOccurrences;
        // The occurrence handed over is 17 March, neither the first of the series nor a moved one.
        // With the scope set to all occurrences, the whole series has to go wherever it was
        // grabbed.
        actions.deleteOccurrenceWithUndo(
            stored(QStringLiteral("weekly")), localTime(kFirst.addDays(14), QTime(9, 0)));
        QCOMPARE(liveIds(), QStringList());
        QCOMPARE(shown(), QStringList());
        // The four rows still exist as tombstones: liveIds() has just listed none of them, yet
        // stored() reads each one and finds it waiting to be synced.
        for (const char* id : { "weekly", "moved-7", "moved-21", "moved-28" })
            QCOMPARE(stored(QString::fromLatin1(id)).sync_status, QStringLiteral("pending"));

        QSignalSpy undone(fixture.state->undoStack(), &UndoStack::undone);
        fixture.state->undoStack()->undo();
        QCOMPARE(undone.count(), 1);
        QCOMPARE(liveIds(), (QStringList { "moved-21", "moved-28", "moved-7", "weekly" }));
        // Six entries, one for each slot in the window: the series itself on 3 March, 17 March and
        // 7 April, and the three moved occurrences in place of the other slots.
        QCOMPARE(shown().size(), 6);
        QVERIFY(shown().contains(QStringLiteral("moved-28 04-02")));
    }

    void thisAndFollowingTakesTheLaterOnes()
    {
        seedSeries();
        QWidget view;
        EventActions actions(fixture.state.get(), &view);
        fixture.dialogs.scope = RecurringEditScope::ThisAndFollowing;
        const Event before = stored(QStringLiteral("weekly"));
        // The cut is the slot of 24 March, 21 days after the first. The slots of 3, 10 and 17
        // March lie before it, and the 10th is shown by its moved occurrence on the 11th, which
        // makes the three entries expected below.
        actions.deleteOccurrenceWithUndo(before, localTime(kFirst.addDays(21), QTime(9, 0)));
        // The 10th's moved occurrence stays; those of the 24th and 31st end
        // with the series, though the 31st's lies in April now.
        QCOMPARE(liveIds(), (QStringList { "moved-7", "weekly" }));
        QCOMPARE(shown(), (QStringList { "moved-7 03-11", "weekly 03-03", "weekly 03-17" }));
        const Event ended = stored(QStringLiteral("weekly"));
        QVERIFY(ended.recurrence_rule.contains(QLatin1String("UNTIL=")));
        // Ending the series counts as one revision of it, although two moved occurrences are
        // deleted in the same action.
        QCOMPARE(ended.sequence, before.sequence + 1);

        fixture.state->undoStack()->undo();
        QCOMPARE(liveIds(), (QStringList { "moved-21", "moved-28", "moved-7", "weekly" }));
        QCOMPARE(stored(QStringLiteral("weekly")).recurrence_rule, before.recurrence_rule);
        // The rule is held twice, in its own column and inside the iCalendar text. An undo that
        // restored just the column would leave an UNTIL in the text, so the text is parsed and
        // checked separately.
        QVERIFY(!ICalParser::parse(stored(QStringLiteral("weekly")).raw_icalendar)
                     .value(0)
                     .recurrence_rule.contains(QLatin1String("UNTIL")));
        QCOMPARE(shown().size(), 6);
    }

    // Undo of a drag after the title was edited, or the notes pulled: the
    // times go back, the edit stays, in the row and its text.
    void undoOfAMoveKeepsLaterEdits_data()
    {
        QTest::addColumn<bool>("pulled");
        QTest::newRow("title edited here") << false;
        QTest::newRow("notes pulled") << true;
    }

    void undoOfAMoveKeepsLaterEdits()
    {
        QFETCH(bool, pulled);
        QSqlQuery query(fixture.state->database()->db());
        QVERIFY(query.exec(QStringLiteral("DELETE FROM events")));
        const QDateTime start = localTime(kFirst, QTime(10, 0));
        QVERIFY(fixture.addTimed(QStringLiteral("review"), kCal, start, 60));
        QWidget view;
        EventActions actions(fixture.state.get(), &view);
        actions.move(QStringLiteral("review"), start, 1, 30);

        Event edited = stored(QStringLiteral("review"));
        if (pulled) {
            edited.description = QStringLiteral("Agenda from the organiser");
            // Marks the row as in step with a server, as a pull does. The check for "pending"
            // after the undo then shows that the undo itself marks the row for upload again.
            edited.sync_status = QStringLiteral("synced");
        } else {
            edited.title = QStringLiteral("Design review");
        }
        edited.raw_icalendar = ICalParser::serializeEventToVCalendar(edited);
        // Written straight to the repository and not through EventActions, so no new entry lands
        // on the undo stack and the move is still what undo() takes back.
        QVERIFY(fixture.state->events()->update(edited));

        fixture.state->undoStack()->undo();
        const Event undone = stored(QStringLiteral("review"));
        QCOMPARE(undone.start_time, start);
        QCOMPARE(*undone.end_time, start.addSecs(3600));
        QCOMPARE(undone.sync_status, QStringLiteral("pending"));
        const Event text = ICalParser::parse(undone.raw_icalendar).value(0);
        QCOMPARE(text.start_time, start);
        if (pulled) {
            QCOMPARE(undone.description, QStringLiteral("Agenda from the organiser"));
            QCOMPARE(text.description, QStringLiteral("Agenda from the organiser"));
        } else {
            QCOMPARE(undone.title, QStringLiteral("Design review"));
            QCOMPARE(text.title, QStringLiteral("Design review"));
        }
    }

    // Once the times, the exception date or the tombstone changed again, or
    // the row is gone, the undo says so and writes nothing.
    void undoRefusesWhatChangedSince_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("a move, moved again") << "move";
        QTest::newRow("a move, the row gone") << "gone";
        QTest::newRow("an occurrence delete, its date back") << "occurrence";
        QTest::newRow("a delete, brought back") << "delete";
    }

    void undoRefusesWhatChangedSince()
    {
        QFETCH(QString, action);
        seedSeries();
        const QDateTime start = localTime(kFirst.addDays(1), QTime(10, 0));
        // A single event on Tuesday 4 March, seeded beside the series. The sum of writes taken
        // later thus spans several rows and would also show a write to a row that the action did
        // not touch.
        QVERIFY(fixture.addTimed(QStringLiteral("single"), kCal, start, 60));
        QWidget view;
        EventActions actions(fixture.state.get(), &view);
        EventRepository* events = fixture.state->events();
        if (action == QLatin1String("move") || action == QLatin1String("gone")) {
            actions.move(QStringLiteral("single"), start, 0, 60);
            if (action == QLatin1String("gone")) {
                // Takes the row away altogether. The undo then finds nothing to write its times
                // to, unlike in the "delete" case, where the row has been there all along.
                QVERIFY(events->hardDelete(QStringLiteral("single")));
            } else {
                Event again = stored(QStringLiteral("single"));
                // The event now runs from 13:00 to 14:00. Its times have changed since the move,
                // so putting the old ones back would overwrite this later change.
                again.start_time = start.addSecs(3 * 3600);
                again.end_time = start.addSecs(4 * 3600);
                QVERIFY(events->update(again));
            }
        } else if (action == QLatin1String("occurrence")) {
            fixture.dialogs.scope = RecurringEditScope::ThisEvent;
            actions.deleteOccurrenceWithUndo(
                stored(QStringLiteral("weekly")), localTime(kFirst.addDays(14), QTime(9, 0)));
            Event series = stored(QStringLiteral("weekly"));
            QVERIFY(!series.exception_dates.isEmpty());
            // Brings the deleted occurrence back by hand. The date that the undo would remove is
            // already gone from the row.
            series.exception_dates.clear();
            QVERIFY(events->update(series));
        } else {
            // The answer is set up before the call, since deleteWithUndo() asks for confirmation
            // in a message box and would otherwise wait there.
            answerNextMessageBox(QMessageBox::Yes);
            actions.deleteWithUndo(stored(QStringLiteral("single")));
            QVERIFY(events->restoreDeleted(stored(QStringLiteral("single"))));
        }
        QVERIFY(fixture.state->undoStack()->canUndo());
        QSqlQuery query(fixture.state->database()->db());
        // The sum of change_count stands for the writes made so far. It is taken after the setup
        // and right before the undo, so a different sum afterwards could come from the undo alone.
        QVERIFY(query.exec(QStringLiteral("SELECT sum(change_count) FROM events")) && query.next());
        const qint64 writes = query.value(0).toLongLong();

        QSignalSpy undone(fixture.state->undoStack(), &UndoStack::undone);
        QSignalSpy failed(fixture.state->undoStack(), &UndoStack::undoFailed);
        fixture.state->undoStack()->undo();
        QCOMPARE(undone.count(), 0);
        QCOMPARE(failed.count(), 1);
        // A refused undo also leaves the stack, so the same stale action cannot be tried a second
        // time.
        QVERIFY(!fixture.state->undoStack()->canUndo());
        QVERIFY(query.exec(QStringLiteral("SELECT sum(change_count) FROM events")) && query.next());
        QCOMPARE(query.value(0).toLongLong(), writes);
    }

    // One occurrence of a floating series deleted as the card, the Delete key
    // and the agenda do (and undone): the exception date names the wall-clock
    // time, so the same occurrence stays hidden, and its neighbours shown,
    // after the machine's zone changes.
    void floatingOccurrenceDeleteOutlivesAZoneChange_data()
    {
        QTest::addColumn<bool>("undone");
        QTest::newRow("deleted") << false;
        QTest::newRow("deleted, then undone") << true;
    }

    void floatingOccurrenceDeleteOutlivesAZoneChange()
    {
        QFETCH(bool, undone);
        QSqlQuery query(fixture.state->database()->db());
        QVERIFY(query.exec(QStringLiteral("DELETE FROM events")));
        // The directory comes from the environment. Without the variable the path would start at
        // /ical, and opening the file would fail the test here.
        QFile file(qEnvironmentVariable("CALENDAR_TEST_SOURCE_DIR")
            + QLatin1String("/ical/interop/floating-series.ics"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        Event series = ICalParser::parse(ICalParser::decodeBytes(file.readAll())).value(0);
        QVERIFY(RruleExpander::isSeriesMaster(series));
        series.id = QStringLiteral("walk");
        series.calendar_id = kCal;
        QVERIFY(fixture.add(series));

        QWidget view;
        EventActions actions(fixture.state.get(), &view);
        fixture.dialogs.scope = RecurringEditScope::ThisEvent;
        // The walk of Saturday 15 March, as the views hand it over.
        const QDateTime walk(QDate(2025, 3, 15), QTime(7, 30), Qt::LocalTime);
        actions.deleteOccurrenceWithUndo(stored(series.id), walk);
        const QString exdates = stored(series.id).exception_dates;
        // The stored date is quoted and has no Z or offset: it is the wall-clock time 07:30
        // itself. An instant in UTC would point to another local time as soon as the zone changes.
        QVERIFY2(exdates.contains(QStringLiteral("\"20250315T073000\"")), qPrintable(exdates));
        if (undone) {
            fixture.state->undoStack()->undo();
            QVERIFY(!stored(series.id).exception_dates.contains(QStringLiteral("20250315")));
        }

        // Loads the 16 days from 7 March up to midnight at the start of 23 March, which holds the
        // Saturdays 8, 15 and 22 March. It is called again after each change of zone, since local
        // midnight moves with the zone.
        const auto walks = [this] {
            const QDate from(2025, 3, 7);
            const QList<Event> events = ViewPipeline::loadEvents(fixture.state.get(), { kCal },
                ViewPipeline::localMidnight(from), ViewPipeline::localMidnight(from.addDays(16)))
                                            .events;
            QStringList starts;
            for (const Event& event : events)
                starts.append(event.start_time.toLocalTime().toString("MM-dd HH:mm"));
            starts.sort();
            return starts;
        };
        const QStringList expected = undone
            ? QStringList { "03-08 07:30", "03-15 07:30", "03-22 07:30" }
            : QStringList { "03-08 07:30", "03-22 07:30" };
        // Whether TZ was set is kept apart from its value, because qgetenv() gives an empty array
        // both for an unset and for an empty variable, and the two have to be restored
        // differently.
        const bool zoneSet = qEnvironmentVariableIsSet("TZ");
        const QByteArray zone = qgetenv("TZ");
        // The empty entry stands for the machine's own zone and changes nothing. The other two lie
        // far ahead of and far behind UTC, and Los Angeles goes over to summer time on 9 March
        // 2025, between the first two walks.
        for (const char* other : { "", "Pacific/Kiritimati", "America/Los_Angeles" }) {
            if (*other) {
                qputenv("TZ", other);
                // The C library keeps the zone it has read, so it has to be told to read TZ again,
                // here and after the variable is restored.
                tzset();
            }
            const QStringList shown = walks();
            // The zone is put back before the result is checked: a failing QVERIFY2 returns from
            // the test at once and would leave the foreign zone in force for the tests after it.
            if (zoneSet)
                qputenv("TZ", zone);
            else
                qunsetenv("TZ");
            tzset();
            QVERIFY2(shown == expected, qPrintable(shown.join(u',')));
        }
    }
};

QTEST_MAIN(TestSeriesDeletes)
#include "tst_seriesdeletes.moc"
