/*
 * Runs the timeline pages against a real store: a test adds rows, shows a page, finds a block in
 * the last painting, sends input to its rectangle and then reads the row, its iCalendar text and
 * the undo stack. One fixture serves the whole run and events are not removed between tests, so
 * tests use ids or days of their own. At the usual zoom an hour is 56 pixels high, from which the
 * drag distances are worked out. Tests that change the zoom, the horizon, preferences or the
 * active view put the old value back, because `cleanup()` resets only the clock, dialogs, undo
 * stack and selection.
 */
#include "ical/ICalParser.h"
#include "model/Clock.h"
#include "model/EventExpansion.h"
#include "model/UndoStack.h"
#include "storage/Database.h"
#include "storage/PreferencesRepository.h"
#include "views/AllDayStrip.h"
#include "views/DayTimelineWidget.h"
#include "views/DayView.h"
#include "views/ViewFixture.h"
#include "views/ViewPipeline.h"
#include "views/WeekHeader.h"
#include "views/WeekTimelineWidget.h"
#include "views/WeekView.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QTest>

#include <atomic>
#include <chrono>
#include <semaphore>
#include <thread>

// The day, multi-day and week views on a real database: what they load,
// what a drag, a resize, a delete and their undo store, the initial scroll,
// the shared zoom, the header, and which pages reload on a change.
namespace {

const QDate kDay(2024, 5, 15); // a Wednesday
const QString kCal = QStringLiteral("cal");

// What python3-icalendar reads from a stored text.
QJsonObject readWithIcalendar(const QString& text)
{
    // The file is removed when this object goes out of scope, so it has to live until Python has
    // finished.
    QTemporaryFile file;
    if (!file.open())
        return {};
    file.write(text.toUtf8());
    // Closing writes out the buffered text before the other process opens the file.
    file.close();
    // A separate implementation reads the text, so that a mistake shared by this program's own
    // writer and parser would still show. Times are turned into UTC stamps that can be compared
    // with `utcStamp()`, and EXDATE values that are plain dates are printed without a time.
    // DTSTART and DTEND are lists, so a doubled line is noticed.
    const QString script = QStringLiteral(R"(
import json, sys, icalendar
cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())
ev = next(iter(cal.walk('VEVENT')))
items = ev.property_items(recursive=False)
def utc(v):
    return v.dt.astimezone(__import__('datetime').timezone.utc).strftime('%Y%m%dT%H%M%SZ')
exdates = []
for k, v in items:
    if k == 'EXDATE':
        for d in (v.dts if hasattr(v, 'dts') else v):
            exdates.append(utc(d) if hasattr(d.dt, 'hour') else d.dt.strftime('%Y%m%d'))
print(json.dumps({
    'dtstarts': [utc(v) for k, v in items if k == 'DTSTART'],
    'dtends': [utc(v) for k, v in items if k == 'DTEND'],
    'sequence': int(ev.get('SEQUENCE', 0)),
    'exdates': exdates,
}))
)");
    QProcess python;
    python.start(
        QStringLiteral("/usr/bin/python3"), { QStringLiteral("-c"), script, file.fileName() });
    // A missing interpreter or a timeout gives an empty object, just as a script that prints
    // nothing does; the lists in it then read as empty.
    if (!python.waitForFinished(20000))
        return {};
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// The same form as the times from `readWithIcalendar()` and the recurrence ids used below.
QString utcStamp(const QDateTime& time)
{
    return time.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

// Finds the block with this id in a fresh painting; `index` picks a later one when an event has
// several. The block is returned as a copy, so it keeps the old position after the view has
// changed.
std::optional<TimelineWidget::Block> blockOf(
    TimelineWidget* timeline, const QString& id, int index = 0)
{
    // `paintedBlocks()` describes the last painting, and `grab()` paints even a page that is not
    // shown.
    timeline->grab();
    for (const TimelineWidget::Block& block : timeline->paintedBlocks()) {
        // The count goes down only on a matching id, because the right side is not evaluated
        // otherwise.
        if (block.id == id && index-- == 0)
            return block;
    }
    return std::nullopt;
}

} // namespace

class TestDayWeekViews : public QObject
{
    Q_OBJECT

private:
    ViewFixture fixture;

    // The id must exist, since the result is dereferenced directly. Rows that were deleted are
    // found too: the tests read `deleted_at` from them.
    Event stored(const QString& id) { return *fixture.state->events()->getById(id); }

    std::unique_ptr<DayView> dayView(QDate date = kDay)
    {
        auto view = std::make_unique<DayView>(fixture.state.get());
        view->setDate(date);
        view->resize(1000, 700);
        view->show();
        return view;
    }

    // With `week` true the page shows the week around `anchor`; with false it starts at `anchor`
    // and shows as many days as the horizon says.
    std::unique_ptr<WeekView> weekView(QDate anchor, bool week = true)
    {
        auto view = std::make_unique<WeekView>(fixture.state.get(), week);
        view->setAnchorDate(anchor);
        view->resize(1200, 700);
        view->show();
        return view;
    }

    // Makes SQLite refuse writes on this connection while reads go on working. The connection is
    // shared by all tests here, so it must be switched back.
    void setReadOnlyDatabase(bool readOnly)
    {
        QSqlQuery query(fixture.state->database()->db());
        QVERIFY(query.exec(QStringLiteral("PRAGMA query_only = %1").arg(readOnly ? 1 : 0)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(fixture.start());
        QVERIFY(fixture.addCalendar(kCal, QStringLiteral("#3366cc")));
        // The last argument makes this calendar read-only.
        QVERIFY(fixture.addCalendar(QStringLiteral("feed"), QStringLiteral("#aa7700"), true, true));
        // 1 is Monday and 7 is Sunday; the column arithmetic in the tests counts on Monday.
        fixture.state->preferences()->setInt(QStringLiteral("ui/weekStartDay"), 1);
    }

    void cleanup()
    {
        Clock::setFixedNow(std::nullopt);
        // Assigned in place, because the state keeps pointing to this object.
        fixture.dialogs = RecordingDialogs();
        fixture.state->undoStack()->clear();
        fixture.state->setSelectedEventId(QString());
    }

    // The stored row, its text and the undo entry after a 7-pixel drag.
    void dragStoresAQuarterHourAndUndoRestoresIt()
    {
        QVERIFY(
            fixture.addTimed(QStringLiteral("standup"), kCal, localTime(kDay, QTime(9, 0)), 30));
        const Event before = stored(QStringLiteral("standup"));
        const auto view = dayView();
        const auto block = blockOf(view->timeline(), QStringLiteral("standup"));
        QVERIFY(block);
        // Seven pixels are 7.5 minutes at 56 an hour, which snaps to a full quarter. The centre is
        // used because a press near the lower edge would resize.
        drag(view->timeline(), block->rect.center(), block->rect.center() + QPoint(0, 7));

        const Event moved = stored(QStringLiteral("standup"));
        QCOMPARE(moved.start_time, localTime(kDay, QTime(9, 15)));
        QCOMPARE(*moved.end_time, localTime(kDay, QTime(9, 45)));
        QCOMPARE(moved.sync_status, QStringLiteral("pending"));
        // Moving an event does not raise its sequence number, neither in the row nor in the text.
        QCOMPARE(moved.sequence, before.sequence);
        const QJsonObject text = readWithIcalendar(moved.raw_icalendar);
        // Checked first: had Python failed, the list would be empty, while the sequence would
        // still read as 0.
        QCOMPARE(text.value(QStringLiteral("dtstarts")).toArray().size(), 1);
        QCOMPARE(text.value(QStringLiteral("dtstarts")).toArray().first().toString(),
            utcStamp(localTime(kDay, QTime(9, 15))));
        QCOMPARE(text.value(QStringLiteral("sequence")).toInt(), 0);
        QCOMPARE(fixture.state->undoStack()->topSummary(), QStringLiteral("Moved \"standup\""));

        fixture.state->undoStack()->undo();
        const Event undone = stored(QStringLiteral("standup"));
        QCOMPARE(undone.start_time, before.start_time);
        QCOMPARE(undone.raw_icalendar, before.raw_icalendar);
        // Undo restores time and text, but the row stays pending.
        QCOMPARE(undone.sync_status, QStringLiteral("pending"));
    }

    // The week holds its events without their reminders and attendees (the
    // bell comes from the store): a drag of one keeps both, in the store and
    // in its stored text.
    void dragKeepsRemindersAndAttendees()
    {
        Event event = ViewFixture::event(QStringLiteral("planning"), kCal,
            localTime(kDay, QTime(13, 0)), localTime(kDay, QTime(14, 0)));
        Reminder reminder;
        reminder.minutes_before = 10;
        event.reminders = { reminder };
        Attendee guest;
        guest.email = QStringLiteral("ana@example.test");
        guest.name = QStringLiteral("Ana");
        guest.status = QStringLiteral("accepted");
        event.attendees = { guest };
        // Written anew because the text from the fixture holds neither reminder nor attendee.
        event.raw_icalendar = ICalParser::serializeEventToVCalendar(event);
        QVERIFY(fixture.add(event));
        const auto view = weekView(kDay);
        // Loads the same week as the page does, to show that the rows really come without
        // attendees but still know that reminders exist. Otherwise the drag below would prove
        // nothing.
        const ViewPipeline::Data shown
            = ViewPipeline::load(fixture.state.get(), view->weekStart(), 7);
        const auto held = std::find_if(shown.events.cbegin(), shown.events.cend(),
            [](const Event& e) { return e.id == QLatin1String("planning"); });
        QVERIFY(held != shown.events.cend());
        QVERIFY(!held->childrenRead && held->attendees.isEmpty() && held->hasReminders());

        const auto block = blockOf(view->timeline(), QStringLiteral("planning"));
        QVERIFY(block);
        // 56 pixels move it by one hour.
        drag(view->timeline(), block->rect.center(), block->rect.center() + QPoint(0, 56));
        const Event moved = stored(QStringLiteral("planning"));
        QVERIFY(moved.start_time > event.start_time);
        QCOMPARE(moved.reminders.size(), 1);
        QCOMPARE(moved.reminders.first().minutes_before, 10);
        // Ten minutes before the new start: the trigger time has to follow the event.
        QCOMPARE(moved.reminders.first().trigger_time,
            std::optional<QDateTime>(moved.start_time.addSecs(-600)));
        QCOMPARE(moved.attendees.size(), 1);
        QCOMPARE(moved.attendees.first().status, QStringLiteral("accepted"));
        const QList<Event> text = ICalParser::parse(moved.raw_icalendar);
        QCOMPARE(text.size(), 1);
        QCOMPARE(text.first().start_time, moved.start_time);
        QCOMPARE(text.first().reminders.size(), 1);
        QCOMPARE(text.first().attendees.size(), 1);
        QCOMPARE(text.first().attendees.first().email, QStringLiteral("ana@example.test"));
    }

    // A day dragged over a clock change keeps the wall-clock time the
    // preview showed (Berlin on 31 March, New York on 3 November 2024).
    void moveKeepsTheWallClockAcrossAClockChange_data()
    {
        QTest::addColumn<QDate>("from");
        // Both dates are Saturdays, and with weeks starting on Monday the Sunday of the change is
        // the next column of the same week.
        QTest::newRow("last Sunday of March") << QDate(2024, 3, 30);
        QTest::newRow("first Sunday of November") << QDate(2024, 11, 2);
    }

    void moveKeepsTheWallClockAcrossAClockChange()
    {
        QFETCH(QDate, from);
        const QString id = QStringLiteral("saturday-%1").arg(from.month());
        QVERIFY(fixture.addTimed(id, kCal, localTime(from, QTime(9, 0)), 60));
        const auto view = weekView(from);
        const auto block = blockOf(view->timeline(), id);
        QVERIFY(block);
        const int column = view->timeline()->columnWidthPx();
        drag(view->timeline(), block->rect.center(), block->rect.center() + QPoint(column, 0));
        const Event moved = stored(id);
        // Adding 24 hours would fail here. In Berlin 09:00 on 30 March is 08:00 UTC, and a day
        // later that is 10:00 on the clock; in New York the November night would give 08:00.
        QCOMPARE(moved.start_time.toLocalTime(), localTime(from.addDays(1), QTime(9, 0)));
        QCOMPARE(moved.end_time->toLocalTime(), localTime(from.addDays(1), QTime(10, 0)));
        const QJsonObject text = readWithIcalendar(moved.raw_icalendar);
        QCOMPARE(text.value(QStringLiteral("dtstarts")).toArray().first().toString(),
            utcStamp(localTime(from.addDays(1), QTime(9, 0))));
    }

    // A series in a zone known only by its definition (the rules of Central
    // Europe), dragged five days on to the Sunday of the spring clock change
    // and dropped at 09:00 on its own clock: the whole series moves there,
    // its exception dates, UNTIL and moved instance with it, each at the
    // wall-clock time it had on that clock.
    void ownZoneSeriesDraggedAcrossItsClockChange()
    {
        // The test data directory comes from the environment, so the variable has to be set when
        // the test is run.
        QFile file(qEnvironmentVariable("CALENDAR_TEST_SOURCE_DIR")
            + QLatin1String("/ical/interop/exchange-own-rules.ics"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QList<Event> rows = ICalParser::parse(ICalParser::decodeBytes(file.readAll()));
        QCOMPARE(rows.size(), 2);
        // The parsed rows get fixed ids so that they can be read back: first the series, then its
        // moved instance.
        rows[0].id = QStringLiteral("own-rules");
        rows[1].id = QStringLiteral("own-rules-moved");
        for (Event& row : rows) {
            row.calendar_id = kCal;
            QVERIFY(fixture.add(row));
        }
        const QTimeZone berlin("Europe/Berlin");
        const QDateTime from(QDate(2026, 3, 24), QTime(9, 0), berlin);
        const QDateTime to(QDate(2026, 3, 29), QTime(9, 0), berlin);
        // 24 March 2026 is a Tuesday, so the Sunday of the same week is five columns to the right.
        const auto view = weekView(from.date());
        const auto block = blockOf(view->timeline(), rows[0].id);
        QVERIFY(block);
        const int column = view->timeline()->columnWidthPx();
        // 56 pixels an hour: the drop lands at 09:00 on the series' clock,
        // whichever local hour that is.
        const int minutes = int(from.toLocalTime().time().secsTo(to.toLocalTime().time()) / 60);
        // Set before the drag, since the question is answered while the release is being handled.
        fixture.dialogs.scope = RecurringEditScope::AllOccurrences;
        drag(view->timeline(), block->rect.center(),
            block->rect.center() + QPoint(5 * column, minutes * 56 / 60));

        const Event series = stored(rows[0].id);
        // The first occurrence moves by the same five days, not only the one that was dragged.
        QCOMPARE(series.start_time, QDateTime(QDate(2025, 9, 7), QTime(9, 0), berlin));
        // UNTIL is in UTC: 09:00 in Berlin on 29 November is 08:00Z. The weekday follows the move
        // to SU.
        QCOMPARE(series.recurrence_rule,
            QStringLiteral("FREQ=WEEKLY;UNTIL=20261129T080000Z;INTERVAL=1;BYDAY=SU;WKST=MO"));
        // The first of these is the day the clock goes back, so 09:00 there is 08:00Z, whereas
        // five days earlier it was 07:00Z. Shifting the UTC value by whole days would therefore be
        // an hour off.
        QCOMPARE(series.exception_dates,
            QStringLiteral(R"(["20251026T080000Z","20251102T080000Z","20251109T080000Z"])"));
        // The moved instance must name the new time of the occurrence it replaces, or it would no
        // longer belong to one.
        QCOMPARE(stored(rows[1].id).recurrence_id, QStringLiteral("20251116T080000Z"));
        const QList<Event> text = ICalParser::parse(series.raw_icalendar);
        QCOMPARE(text.size(), 1);
        QCOMPARE(text.first().start_time, series.start_time);
        QCOMPARE(text.first().exception_dates, series.exception_dates);
    }

    void moveAcrossMidnightAndWithoutEnd()
    {
        // No end: the end stays empty and the text gets DTEND = DTSTART.
        QVERIFY(fixture.add(ViewFixture::event(
            QStringLiteral("reminder-like"), kCal, localTime(kDay, QTime(23, 30)), std::nullopt)));
        const auto view = dayView();
        const auto block = blockOf(view->timeline(), QStringLiteral("reminder-like"));
        QVERIFY(block);
        // One hour down from 23:30 leaves the day at the bottom and has to arrive at 00:30 on the
        // next.
        drag(view->timeline(), block->rect.center(), block->rect.center() + QPoint(0, 56));
        const Event moved = stored(QStringLiteral("reminder-like"));
        QCOMPARE(moved.start_time.toLocalTime(), localTime(kDay.addDays(1), QTime(0, 30)));
        QVERIFY(!moved.end_time);
        const QJsonObject text = readWithIcalendar(moved.raw_icalendar);
        // Equal lists alone could both be empty; the checks of the row above do not depend on
        // Python.
        QCOMPARE(text.value(QStringLiteral("dtends")).toArray(),
            text.value(QStringLiteral("dtstarts")).toArray());
    }

    void resizeKeepsAQuarterHourAtLeast()
    {
        QVERIFY(
            fixture.addTimed(QStringLiteral("review"), kCal, localTime(kDay, QTime(14, 0)), 60));
        const auto view = dayView();
        const auto block = blockOf(view->timeline(), QStringLiteral("review"));
        QVERIFY(block);
        // A point just above the lower edge takes hold of the end of the event and not of the
        // whole block.
        const QPoint handle(block->rect.center().x(), block->rect.bottom() - 1);
        // Two hours up would put the end at 13:00, before the start at 14:00. The end stops a
        // quarter hour after the start.
        drag(view->timeline(), handle, handle - QPoint(0, 2 * 56));
        const Event resized = stored(QStringLiteral("review"));
        QCOMPARE(resized.start_time, localTime(kDay, QTime(14, 0)));
        QCOMPARE(*resized.end_time, localTime(kDay, QTime(14, 15)));
        QCOMPARE(fixture.state->undoStack()->topSummary(), QStringLiteral("Resized \"review\""));
    }

    // A write that fails says so, pushes no undo entry and leaves the row.
    void failedWritesAreReported()
    {
        QVERIFY(
            fixture.addTimed(QStringLiteral("locked"), kCal, localTime(kDay, QTime(16, 0)), 60));
        const Event before = stored(QStringLiteral("locked"));
        const auto view = dayView();
        const auto block = blockOf(view->timeline(), QStringLiteral("locked"));
        QVERIFY(block);
        // Switched on only after the event is stored and the page has read it.
        setReadOnlyDatabase(true);
        QString message;
        // Armed before the drag, because the box opens inside it and blocks until it is answered.
        answerNextMessageBox(QMessageBox::Ok, &message);
        drag(view->timeline(), block->rect.center(), block->rect.center() + QPoint(0, 28));
        QCOMPARE(message, QStringLiteral("Could not save the change."));

        // Deleting opens two boxes in turn: the question, answered with Yes, and then the report
        // of the failure.
        answerNextMessageBox(QMessageBox::Yes);
        answerNextMessageBox(QMessageBox::Ok, &message);
        QTimer::singleShot(0, [] {}); // let the first box close before the second
        chooseNextMenuEntry(QStringLiteral("Delete"));
        // The old rectangle still fits, since the failed drag left the event where it was.
        sendContextMenu(view->timeline(), block->rect.center());
        QTRY_COMPARE(message, QStringLiteral("Could not delete the event."));
        // Back to writable before the checks, so that the tests that follow can store their
        // events.
        setReadOnlyDatabase(false);

        QVERIFY(!fixture.state->undoStack()->canUndo());
        const Event after = stored(QStringLiteral("locked"));
        QCOMPARE(after.start_time, before.start_time);
        QVERIFY(!after.deleted_at);
    }

    void readOnlyEventsOfferNoDelete()
    {
        QVERIFY(fixture.addTimed(
            QStringLiteral("holiday"), QStringLiteral("feed"), localTime(kDay, QTime(12, 0)), 60));
        const auto view = dayView();
        const auto block = blockOf(view->timeline(), QStringLiteral("holiday"));
        QVERIFY(block);
        QStringList entries;
        // An empty entry text matches nothing, so the menu is only listed and closed with Escape.
        chooseNextMenuEntry(QString(), &entries);
        sendContextMenu(view->timeline(), block->rect.center());
        // The whole list is compared, so any further entry would be noticed, not just Delete.
        QCOMPARE(entries,
            QStringList({ QStringLiteral("Edit…"), QStringLiteral("Create Filter from Event…") }));
        // A drag on a read-only event is ignored, without a box that would need an answer.
        drag(view->timeline(), block->rect.center(), block->rect.center() + QPoint(0, 56));
        QCOMPARE(stored(QStringLiteral("holiday")).start_time, localTime(kDay, QTime(12, 0)));
    }

    void deleteAsksAndUndoBringsItBack_data()
    {
        QTest::addColumn<bool>("recurring");
        QTest::newRow("single event") << false;
        QTest::newRow("series") << true;
    }

    void deleteAsksAndUndoBringsItBack()
    {
        QFETCH(bool, recurring);
        const QString id = recurring ? QStringLiteral("weekly") : QStringLiteral("lunch");
        Event e = ViewFixture::event(
            id, kCal, localTime(kDay, QTime(12, 30)), localTime(kDay, QTime(13, 0)));
        if (recurring) {
            // Begins two weeks earlier, so the block on the shown day is a later occurrence and
            // not the first. Deleting it must still remove the stored series.
            e.start_time = e.start_time.addDays(-14);
            e.end_time = e.end_time->addDays(-14);
            e.recurrence_rule = QStringLiteral("FREQ=WEEKLY");
        }
        QVERIFY(fixture.add(e));
        const auto view = dayView();
        const auto block = blockOf(view->timeline(), id);
        QVERIFY(block);
        QString question;
        // Both helpers wait at once without getting in each other's way: one looks for a modal
        // message box, the other for a popup menu.
        answerNextMessageBox(QMessageBox::Yes, &question);
        chooseNextMenuEntry(QStringLiteral("Delete"));
        sendContextMenu(view->timeline(), block->rect.center());
        // The row stays in the store and is only marked as deleted, which is what lets `stored()`
        // go on reading it.
        QTRY_VERIFY(stored(id).deleted_at.has_value());
        // Only the beginning is compared, because the shortcut named after it depends on the
        // platform.
        QVERIFY(question.startsWith(recurring
                ? QStringLiteral("Delete \"weekly\" and all its occurrences? You can undo with ")
                : QStringLiteral("Delete \"lunch\"? You can undo with ")));
        QCOMPARE(
            fixture.state->undoStack()->topSummary(), QStringLiteral("Deleted \"%1\"").arg(id));
        fixture.state->undoStack()->undo();
        QVERIFY(!stored(id).deleted_at);
        // As after a move, the undone delete leaves a row that is pending.
        QCOMPARE(stored(id).sync_status, QStringLiteral("pending"));
    }

    // The Delete key asks for the selected event; No keeps it.
    void deleteKeyAsksForTheSelectedEvent()
    {
        QVERIFY(
            fixture.addTimed(QStringLiteral("snack"), kCal, localTime(kDay, QTime(12, 30)), 30));
        const auto view = dayView();
        // The key acts on the selection in the state, so no click on the block is needed.
        fixture.state->setSelectedEventId(QStringLiteral("snack"));
        answerNextMessageBox(QMessageBox::No);
        QTest::keyClick(view->timeline(), Qt::Key_Delete);
        // Proves that the first question was answered with No before the second one is asked.
        QVERIFY(!stored(QStringLiteral("snack")).deleted_at);
        QString question;
        answerNextMessageBox(QMessageBox::Yes, &question);
        QTest::keyClick(view->timeline(), Qt::Key_Delete);
        QTRY_VERIFY(stored(QStringLiteral("snack")).deleted_at.has_value());
        QVERIFY(question.startsWith(QStringLiteral("Delete \"snack\"?")));
    }

    // Tab moves the keyboard focus to events outside the shown hours and
    // scrolls them into view.
    void tabScrollsTheFocusedEventIntoView()
    {
        // A day of its own: the fixture keeps the other tests' events.
        const QDate day = kDay.addDays(60);
        QVERIFY(fixture.addTimed(QStringLiteral("night"), kCal, localTime(day, QTime(1, 0)), 30));
        QVERIFY(fixture.addTimed(QStringLiteral("late"), kCal, localTime(day, QTime(22, 0)), 30));
        const auto view = dayView(day);
        auto* area = view->findChild<QScrollArea*>();
        QVERIFY(area);
        QScrollBar* bar = area->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        // Tells whether a block lies fully inside the visible part. Block and scroll bar use the
        // same vertical scale because the timeline is the content of the scroll area. It paints
        // anew on each call, and the event must be on the shown day.
        const auto shown = [&](const QString& id) {
            const QRect rect = blockOf(view->timeline(), id)->rect;
            return rect.top() >= bar->value()
                && rect.bottom() <= bar->value() + area->viewport()->height();
        };
        // Other tests' series reach this day too: Tab on until the event is focused.
        const auto tabTo = [&](const QString& id) {
            // The limit of ten keeps the test finite if the focus never reaches the event.
            for (int i = 0; i < 10 && fixture.state->selectedEventId() != id; ++i)
                QTest::keyClick(view->timeline(), Qt::Key_Tab);
            return fixture.state->selectedEventId() == id;
        };
        fixture.state->setSelectedEventId(QString());
        // Starts in the middle, so that 01:00 is above the visible part; the check after it makes
        // sure of that.
        bar->setValue(bar->maximum() / 2);
        QVERIFY(!shown(QStringLiteral("night")));
        QVERIFY(tabTo(QStringLiteral("night")));
        QVERIFY(shown(QStringLiteral("night")));
        // From 01:00 to 22:00 the view has to scroll the other way as well.
        QVERIFY(tabTo(QStringLiteral("late")));
        QVERIFY(shown(QStringLiteral("late")));
    }

    // Deleting a moved occurrence also excludes the original one from the
    // series, in the row and its text; undo brings both back.
    void deletingAnOverrideExcludesTheOccurrence()
    {
        // Five days from Monday the 13th to Friday the 17th, so the shown Wednesday is the third
        // occurrence.
        const QDate first = kDay.addDays(-2);
        Event master = ViewFixture::event(QStringLiteral("daily"), kCal,
            localTime(first, QTime(8, 0)), localTime(first, QTime(8, 30)));
        master.recurrence_rule = QStringLiteral("FREQ=DAILY;COUNT=5");
        // The fixture's text knows nothing of the rule, so it is put in before the SEQUENCE line
        // to match the row.
        master.raw_icalendar.replace(QStringLiteral("SEQUENCE:0\r\n"),
            QStringLiteral("RRULE:FREQ=DAILY;COUNT=5\r\nSEQUENCE:0\r\n"));
        QVERIFY(fixture.add(master));
        Event moved = ViewFixture::event(QStringLiteral("daily-moved"), kCal,
            localTime(kDay, QTime(10, 0)), localTime(kDay, QTime(10, 30)));
        // An override shares the uid of its series and names the occurrence it replaces by that
        // one's original start, 08:00, although it takes place at 10:00 itself.
        moved.uid = QStringLiteral("daily");
        moved.master_event_uid = QStringLiteral("daily");
        moved.recurrence_id = utcStamp(localTime(kDay, QTime(8, 0)));
        QVERIFY(fixture.add(moved));

        const auto view = dayView();
        QVERIFY(blockOf(view->timeline(), QStringLiteral("daily-moved")));
        // The replaced occurrence must not show beside its override.
        QVERIFY(!blockOf(view->timeline(), QStringLiteral("daily")));
        // Kept from before the deletion, for its recurrence id.
        const Event override = stored(QStringLiteral("daily-moved"));
        answerNextMessageBox(QMessageBox::Yes);
        chooseNextMenuEntry(QStringLiteral("Delete"));
        const QPoint at = blockOf(view->timeline(), QStringLiteral("daily-moved"))->rect.center();
        sendContextMenu(view->timeline(), at);
        QTRY_VERIFY(stored(QStringLiteral("daily-moved")).deleted_at.has_value());

        const Event series = stored(QStringLiteral("daily"));
        // Without this exclusion the series would fill the gap again and show its occurrence at
        // 08:00.
        QVERIFY(series.exception_dates.contains(override.recurrence_id));
        QCOMPARE(series.sync_status, QStringLiteral("pending"));
        QCOMPARE(readWithIcalendar(series.raw_icalendar).value(QStringLiteral("exdates")).toArray(),
            QJsonArray({ override.recurrence_id }));
        // The page reloads on the change signal, so it is awaited before the page is checked.
        QVERIFY(fixture.settle());
        QVERIFY(!blockOf(view->timeline(), QStringLiteral("daily")));

        fixture.state->undoStack()->undo();
        QVERIFY(!stored(QStringLiteral("daily-moved")).deleted_at);
        QVERIFY(stored(QStringLiteral("daily")).exception_dates.isEmpty()
            || !stored(QStringLiteral("daily")).exception_dates.contains(override.recurrence_id));
        // The text is checked on its own: the row could be restored while its EXDATE stayed
        // behind.
        QVERIFY(!readWithIcalendar(stored(QStringLiteral("daily")).raw_icalendar)
                     .value(QStringLiteral("exdates"))
                     .toArray()
                     .contains(override.recurrence_id));
    }

    // An occurrence's card shows its own day; moving one asks for the scope
    // and pushes no undo entry.
    void occurrencesOfASeries()
    {
        Event series = ViewFixture::event(QStringLiteral("gym"), kCal,
            localTime(kDay.addDays(-7), QTime(18, 0)), localTime(kDay.addDays(-7), QTime(19, 0)));
        series.recurrence_rule = QStringLiteral("FREQ=WEEKLY");
        QVERIFY(fixture.add(series));
        const auto view = dayView();
        const auto block = blockOf(view->timeline(), QStringLiteral("gym"));
        QVERIFY(block);
        // A press and release at the same point, with no move between them, counts as a click.
        sendMouse(view->timeline(), QEvent::MouseButtonPress, block->rect.center());
        sendMouse(view->timeline(), QEvent::MouseButtonRelease, block->rect.center());
        QCOMPARE(fixture.state->selectedEventId(), QStringLiteral("gym"));
        QCOMPARE(fixture.dialogs.cards.size(), 1);
        // The stored start is a week earlier; the card has to get the time of the occurrence that
        // was clicked.
        QCOMPARE(fixture.dialogs.cards.first().event.start_time.toLocalTime(),
            localTime(kDay, QTime(18, 0)));
        QCOMPARE(fixture.dialogs.cards.first().event.end_time->toLocalTime(),
            localTime(kDay, QTime(19, 0)));
        QVERIFY(fixture.dialogs.cards.first().anchor.isValid());

        // Only this occurrence is to move, which leaves the series as it is and adds a row for the
        // exception.
        fixture.dialogs.scope = RecurringEditScope::ThisEvent;
        drag(view->timeline(), block->rect.center(), block->rect.center() + QPoint(0, 56));
        QCOMPARE(fixture.dialogs.scopeQuestions, QStringList { QStringLiteral("gym") });
        QVERIFY(!fixture.state->undoStack()->canUndo());
        std::optional<Event> override;
        // The new row's id is not known here, so it is looked for by its link to the series.
        for (const Event& row : fixture.state->events()->getInRange(
                 localTime(kDay, QTime(0, 0)), localTime(kDay.addDays(1), QTime(0, 0)), { kCal })) {
            if (row.master_event_uid == QLatin1String("gym"))
                override = row;
        }
        QVERIFY(override);
        // A series in local time names its instances by their wall-clock time.
        QCOMPARE(override->recurrence_id,
            localTime(kDay, QTime(18, 0)).toString(QStringLiteral("yyyyMMdd'T'HHmmss")));
        QCOMPARE(override->start_time.toLocalTime(), localTime(kDay, QTime(19, 0)));

        // A double click opens the editor on the master row.
        sendMouse(view->timeline(), QEvent::MouseButtonDblClick, block->rect.center());
        QCOMPARE(fixture.dialogs.edited.size(), 1);
        QCOMPARE(fixture.dialogs.edited.first().id, QStringLiteral("gym"));
    }

    // A series of recurrence dates alone is a series too: a drag of one
    // occurrence asks for the scope and moves as far as it reaches, the
    // stored texts in step with the rows.
    void occurrenceOfRecurrenceDatesAlone_data()
    {
        QTest::addColumn<int>("scope");
        QTest::addColumn<QList<int>>("hours"); // the three occurrences' new starts
        // The occurrence in the middle is dragged by an hour each time, so its start is 19 in
        // every row; the scope decides which of its neighbours go with it.
        QTest::newRow("this event")
            << int(RecurringEditScope::ThisEvent) << QList<int> { 18, 19, 18 };
        QTest::newRow("this and following")
            << int(RecurringEditScope::ThisAndFollowing) << QList<int> { 18, 19, 19 };
        QTest::newRow("all events")
            << int(RecurringEditScope::AllOccurrences) << QList<int> { 19, 19, 19 };
    }

    void occurrenceOfRecurrenceDatesAlone()
    {
        QFETCH(int, scope);
        QFETCH(QList<int>, hours);
        // The scope is part of the id, so each data row works on a series of its own.
        const QString id = QStringLiteral("dates-") + QString::number(scope);
        const QDate first = kDay.addDays(-7);
        Event series = ViewFixture::event(
            id, kCal, localTime(first, QTime(18, 0)), localTime(first, QTime(19, 0)));
        // Two dates, a week apart. With the event's own start that makes three occurrences: 8, 15
        // and 22 May.
        const QString dates = utcStamp(localTime(kDay, QTime(18, 0))) + u','
            + utcStamp(localTime(kDay.addDays(7), QTime(18, 0)));
        // The row stores a JSON array, so the comma of the iCalendar list becomes a quote, a comma
        // and a quote, giving ["a","b"] from a,b.
        series.recurrence_dates
            = QStringLiteral("[\"%1\"]").arg(dates).replace(u',', QLatin1String("\",\""));
        // The text takes the same dates as an unquoted RDATE line.
        series.raw_icalendar.replace(
            QLatin1String("SEQUENCE:0"), QStringLiteral("RDATE:") + dates + "\r\nSEQUENCE:0");
        QVERIFY(fixture.add(series));
        const auto view = dayView();
        const auto block = blockOf(view->timeline(), id);
        QVERIFY(block);

        fixture.dialogs.scope = static_cast<RecurringEditScope>(scope);
        drag(view->timeline(), block->rect.center(), block->rect.center() + QPoint(0, 56));
        QCOMPARE(fixture.dialogs.scopeQuestions, QStringList { id });

        const QDateTime from = localTime(first, QTime(0, 0));
        const QDateTime to = localTime(kDay.addDays(8), QTime(0, 0));
        QList<Event> rows; // the old series and what the drag made of it
        for (const Event& row : fixture.state->events()->getInRange(from, to, { kCal })) {
            // The title is the only thing to go by, as rows that the drag creates have ids of
            // their own.
            if (row.title != id)
                continue;
            // Read again one by one, so that the complete row is compared with its text.
            rows.append(stored(row.id));
            const QList<Event> text = ICalParser::parse(rows.last().raw_icalendar);
            QCOMPARE(text.size(), 1);
            QCOMPARE(text.first().recurrence_dates, rows.last().recurrence_dates);
            QCOMPARE(text.first().start_time, rows.last().start_time);
        }
        QList<QDateTime> starts;
        // Expanding all rows together shows what a user would see, however the drag divided the
        // series into rows.
        for (const Event& shown : EventExpansion::expand(rows, from, to))
            starts.append(shown.start_time.toLocalTime());
        // The rows come in no promised order, whereas the expected starts are in time order.
        std::sort(starts.begin(), starts.end());
        QCOMPARE(starts,
            (QList<QDateTime> { localTime(first, QTime(hours[0], 0)),
                localTime(kDay, QTime(hours[1], 0)),
                localTime(kDay.addDays(7), QTime(hours[2], 0)) }));
    }

    void doubleClickAsksForAnHourLongEvent()
    {
        const auto view = dayView();
        view->timeline()->grab();
        // 560 pixels are 10:00 and another 48 make it about 10:51, which snaps to 10:45.
        sendMouse(
            view->timeline(), QEvent::MouseButtonDblClick, QPoint(500, 10 * 56 + 52 * 56 / 60));
        QCOMPARE(fixture.dialogs.newEvents.size(), 1);
        QCOMPARE(fixture.dialogs.newEvents.first().start, localTime(kDay, QTime(10, 45)));
        QCOMPARE(fixture.dialogs.newEvents.first().minutes, 60);
    }

    void initialScrollFollowsTheWorkdayAndTheClock_data()
    {
        QTest::addColumn<QDate>("shown");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<bool>("onCurrentTime");
        // Before the workday, which runs from 8 to 18 here, the page goes to the current time, but
        // only if it shows today.
        QTest::newRow("today early") << kDay << QTime(6, 30) << true;
        QTest::newRow("today in the workday") << kDay << QTime(10, 0) << false;
        // The end hour no longer belongs to the workday, so exactly 18:00 already counts as
        // outside it.
        QTest::newRow("today at the workday end") << kDay << QTime(18, 0) << true;
        QTest::newRow("another day early") << kDay.addDays(3) << QTime(6, 30) << false;
    }

    void initialScrollFollowsTheWorkdayAndTheClock()
    {
        QFETCH(QDate, shown);
        QFETCH(QTime, now);
        QFETCH(bool, onCurrentTime);
        // Fixed before the page is made, because the first scroll position depends on it.
        Clock::setFixedNow(localTime(kDay, now));
        const auto view = dayView(shown);
        // Gives the event loop time to lay out the page, as the position depends on the viewport's
        // height.
        QTest::qWait(20);
        QScrollBar* bar = view->scrollArea()->verticalScrollBar();
        const int viewport = view->scrollArea()->viewport()->height();
        // The workday's first label shows whole, not half under the strip.
        const QRect label = view->timeline()->hourLabelRect(8);
        // The label starts above its hour line, so scrolling to the line itself would cut it.
        QVERIFY(label.top() < view->timeline()->yForTime(QTime(8, 0)));
        // The current time is placed a third down the viewport, though never above the top of the
        // day.
        const int expected = onCurrentTime
            ? std::max(0, view->timeline()->yForTime(now) - viewport / 3)
            : label.top();
        // Late hours may lie beyond the last position, where the scroll bar stops.
        QCOMPARE(bar->value(), std::min(expected, bar->maximum()));
        if (!onCurrentTime)
            QVERIFY(label.top() >= bar->value());

        // Navigating keeps the position; a new workday start re-lands.
        bar->setValue(100);
        view->setDate(shown.addDays(1));
        QCOMPARE(bar->value(), 100);
        // The end of the workday does not move the page; only its start does.
        fixture.state->preferences()->setInt(QStringLiteral("ui/workdayEnd"), 19);
        QCOMPARE(bar->value(), 100);
        fixture.state->preferences()->setInt(QStringLiteral("ui/workdayStart"), 9);
        // The page now shows a day after the fixed one, so in each data row it lands on the
        // workday's label and not on the current time.
        QCOMPARE(bar->value(), view->timeline()->hourLabelRect(9).top());
        // The preferences live in the shared fixture, so the next data row needs the old hours
        // back.
        fixture.state->preferences()->setInt(QStringLiteral("ui/workdayStart"), 8);
        fixture.state->preferences()->setInt(QStringLiteral("ui/workdayEnd"), 18);
    }

    void zoomIsSharedByEveryTimeline()
    {
        const auto day = dayView();
        const auto week = weekView(kDay);
        // One notch upwards with Ctrl held, which makes the wheel zoom instead of scroll.
        QWheelEvent wheel(QPointF(300, 300), QPointF(300, 300), QPoint(), QPoint(0, 120),
            Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(day->timeline(), &wheel);
        // One notch adds 8 pixels an hour: 56 becomes 64.
        QCOMPARE(fixture.state->hourHeight(), 64);
        // The week was not touched, yet its 24 hours have grown to 1536 pixels.
        QCOMPARE(week->timeline()->sizeHint().height(), 24 * 64);
        // 200 is the upper limit, so a further notch changes nothing.
        fixture.state->setHourHeight(200);
        QApplication::sendEvent(week->timeline(), &wheel);
        QCOMPARE(fixture.state->hourHeight(), 200);
        // The drags in the other tests count on 56 pixels an hour.
        fixture.state->setHourHeight(56);
    }

    void headerAndColumnsFollowModeAndWeekStart()
    {
        Clock::setFixedNow(localTime(kDay, QTime(12, 0)));
        // A Sunday is the last day of a week from Monday and the first of a week from Sunday, so
        // the change of setting moves the page by six days.
        const QDate sunday(2024, 5, 19);
        const auto week = weekView(sunday);
        QCOMPARE(week->weekStart(), QDate(2024, 5, 13));
        QCOMPARE(week->header()->dayTexts().size(), 7);
        QCOMPARE(week->header()->dayTexts().first(), QStringLiteral("Mon\nMay 13"));
        // The bold column is today, Wednesday, counted from 0.
        QCOMPARE(week->header()->boldDay(), 2);
        fixture.state->preferences()->setInt(QStringLiteral("ui/weekStartDay"), 7);
        // The open page has to follow the preference at once, without being given a new date.
        QCOMPARE(week->weekStart(), sunday);
        QCOMPARE(week->timeline()->weekStart(), sunday);
        fixture.state->preferences()->setInt(QStringLiteral("ui/weekStartDay"), 1);

        // Ten days from Wednesday the 15th end on Friday the 24th.
        fixture.state->setWeekHorizon(10);
        const auto days = weekView(kDay, false);
        QCOMPARE(days->weekStart(), kDay);
        QCOMPARE(days->timeline()->dayCount(), 10);
        QCOMPARE(days->header()->dayTexts().size(), 10);
        QCOMPARE(days->header()->dayTexts().last(), QStringLiteral("Fri\nMay 24"));
        QCOMPARE(days->header()->boldDay(), 0);
        // The horizon applies to the multi-day page only; a week keeps its seven columns.
        QCOMPARE(week->timeline()->dayCount(), 7);
        fixture.state->setWeekHorizon(7);
    }

    // At the width the centre has in the default window every day column is
    // on screen, under its own name in the header.
    void weekFitsTheDefaultCentre()
    {
        const auto week = weekView(kDay);
        week->resize(760, 700);
        QCoreApplication::processEvents();
        QCOMPARE(week->scrollArea()->horizontalScrollBar()->maximum(), 0);
        const WeekTimelineWidget* timeline = week->timeline();
        const int column = timeline->columnWidthPx();
        // What the seven columns leave over is the label area at the left.
        const int gutter = timeline->width() - 7 * column;
        const WeekHeader* header = week->header();
        for (int i = 0; i < 7; ++i) {
            // Header and timeline have different parents, so the centre goes through the page's
            // coordinates to be comparable.
            const QPoint centre = header->mapTo(week.get(), header->columnRect(i).center());
            const int x = timeline->mapFrom(week.get(), centre).x();
            // The centre of each header column must fall strictly inside the timeline column of
            // the same number; the message names the one that does not.
            QVERIFY2(x > gutter + i * column && x < gutter + (i + 1) * column,
                qPrintable(QString::number(i)));
        }
    }

    // Only the page being shown reloads on a change; a hidden one catches up
    // when it is shown.
    void hiddenPagesReloadWhenShown()
    {
        const QDate day(2024, 8, 7);
        const auto shown = dayView(day);
        // Given a date and a size but not shown, so it has no reason to load yet.
        auto hidden = std::make_unique<DayView>(fixture.state.get());
        hidden->setDate(day);
        hidden->resize(1000, 700);
        QVERIFY(
            fixture.addTimed(QStringLiteral("late-news"), kCal, localTime(day, QTime(11, 0)), 30));
        QVERIFY(fixture.settle());
        QVERIFY(blockOf(shown->timeline(), QStringLiteral("late-news")));
        // Painting it does not make it load; only being shown does.
        QVERIFY(!blockOf(hidden->timeline(), QStringLiteral("late-news")));
        hidden->show();
        // Checked right after `show()` without running the event loop, so the page has to load
        // within that call.
        QVERIFY(blockOf(hidden->timeline(), QStringLiteral("late-news")));
    }

    // All-day events that need more rows than the strip had: the page is
    // laid out in the call that hands it the events, so that its first paint
    // with them is its only one (a layout after it would move the timeline
    // and paint the page again).
    void allDayRowsAreLaidOutWithTheirEvents()
    {
        const QDate anchor(2024, 11, 13);
        const auto view = weekView(anchor);
        // Lets the empty page finish its layout, so that the height taken below is a settled one.
        QCoreApplication::processEvents();
        const AllDayStrip* strip = view->allDayStrip();
        const int emptyHeight = strip->height();
        for (int i = 0; i < 3; ++i) {
            Event e = ViewFixture::event(QStringLiteral("all-day %1").arg(i), kCal,
                QDateTime(anchor, QTime(0, 0), Qt::LocalTime),
                QDateTime(anchor.addDays(1), QTime(0, 0), Qt::LocalTime));
            e.is_all_day = true;
            QVERIFY(fixture.add(e));
        }
        // No event loop runs between this call and the checks, so a layout put off until later
        // would fail them.
        view->reload();
        QCOMPARE(strip->rowCount(), 3);
        QVERIFY(strip->sizeHint().height() > emptyHeight);
        QCOMPARE(strip->height(), strip->sizeHint().height());
        // `bottom()` is the last pixel row of the strip, so the scroll area starts one below it.
        QCOMPARE(view->scrollArea()->geometry().top(), strip->geometry().bottom() + 1);
        // Uses up the signal from the three inserts before the next test begins.
        QVERIFY(fixture.settle());
    }

    // A week read ahead on the store's own thread: the view shows at once
    // without its events (it never waits for them) and takes them, the same
    // as its own read gives, when they arrive. A week shown before they
    // arrive is read for itself, and what arrives late replaces nothing.
    void readAheadArrivesAfterTheFirstShow_data()
    {
        QTest::addColumn<bool>("navigate");
        QTest::newRow("arrives") << false;
        QTest::newRow("next week shown before it arrives") << true;
    }

    void readAheadArrivesAfterTheFirstShow()
    {
        QFETCH(bool, navigate);
        const QDate anchor(2024, 10, 9);
        const QString ahead = QStringLiteral("ahead-%1").arg(navigate);
        const QString next = QStringLiteral("next-%1").arg(navigate);
        Event weekly = ViewFixture::event(ahead, kCal, localTime(anchor.addDays(-14), QTime(9, 0)),
            localTime(anchor.addDays(-14), QTime(10, 0)));
        // Three occurrences: 25 September, 2 October and 9 October. The last one is in the shown
        // week, so the week after it holds none.
        weekly.recurrence_rule = QStringLiteral("FREQ=WEEKLY;COUNT=3");
        QVERIFY(fixture.add(weekly));
        QVERIFY(fixture.addTimed(next, kCal, localTime(anchor.addDays(7), QTime(11, 0)), 30));
        QVERIFY(fixture.settle());
        std::optional<TimelineWidget::Block> reference;
        {
            // The page's own read gives the block to compare with; the page is gone again before
            // the read-ahead starts.
            const auto view = weekView(anchor);
            reference = blockOf(view->timeline(), ahead);
            QVERIFY(reference);
        }

        const QDateTime from
            = ViewPipeline::localMidnight(ViewPipeline::weekStartFor(anchor, fixture.state.get()));
        const QDateTime to = from.addDays(7);
        // Starts at zero, so the preparing function below waits until the test lets it go on.
        std::binary_semaphore arrive(0);
        // Counts how often rows were prepared; it is atomic because that happens on another
        // thread.
        std::atomic<int> prepared = 0;
        QSignalSpy arrived(fixture.state->events(), &EventRepository::readAheadArrived);
        fixture.state->events()->prefetchForViews(from, to,
            ViewPipeline::resolveActiveCalendarIds(fixture.state.get()),
            [&](const QList<Event>& rows) {
                // Never for ever, should the view wait for this thread.
                arrive.try_acquire_for(std::chrono::seconds(20));
                ++prepared;
                return ViewPipeline::withLocalTimes(EventExpansion::expand(rows, from, to));
            });
        const auto view = weekView(anchor);
        QVERIFY(!blockOf(view->timeline(), ahead));
        // Still zero: the page was shown while the read-ahead was being held back, so it did not
        // wait for it.
        QCOMPARE(prepared.load(), 0);
        if (!navigate) {
            arrive.release();
            QTRY_VERIFY(blockOf(view->timeline(), ahead));
            // The events that arrive late must be placed exactly as those of a direct read.
            QCOMPARE(blockOf(view->timeline(), ahead)->rect, reference->rect);
            // One preparation served the page, with no second one behind it.
            QCOMPARE(prepared.load(), 1);
            return;
        }
        // The release comes from another thread because this one may be stuck in the next call:
        // should the page's own read wait for the store's thread, only somebody else can free it.
        std::thread late([&arrive] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            arrive.release();
        });
        view->setAnchorDate(anchor.addDays(7));
        late.join();
        QVERIFY(blockOf(view->timeline(), next));
        // Waits until the result has really been delivered, as the checks after it are about what
        // it must not do.
        QTRY_COMPARE(arrived.count(), 1);
        QCOMPARE(prepared.load(), 1);
        QVERIFY(blockOf(view->timeline(), next));
        // The rows that came late belong to the week before and may not replace those of the week
        // now shown.
        QVERIFY(!blockOf(view->timeline(), ahead));
    }

    void screenshots()
    {
        const QDate day(2024, 9, 11);
        // A fixed time keeps everything that depends on the clock the same from run to run.
        Clock::setFixedNow(localTime(day, QTime(13, 20)));
        // Their own calendars, so the earlier cases' events stay out of the pictures.
        const QString kCal = QStringLiteral("work");
        QVERIFY(fixture.addCalendar(kCal, QStringLiteral("#3366cc")));
        QVERIFY(fixture.addCalendar(QStringLiteral("family"), QStringLiteral("#aa7700")));
        // Only the calendars in this list are shown while the view is active.
        QVERIFY(
            fixture.addView(QStringLiteral("pictures"), QStringLiteral("[\"work\",\"family\"]")));
        fixture.state->setActiveViewId(QStringLiteral("pictures"));
        Event review = ViewFixture::event(QStringLiteral("Design review"), kCal,
            localTime(day, QTime(9, 0)), localTime(day, QTime(10, 30)));
        Reminder reminder;
        reminder.id = QStringLiteral("review-alarm");
        reminder.event_id = review.id;
        // Gives the block a reminder, so the pictures include an event that has one.
        reminder.minutes_before = 10;
        review.reminders.append(reminder);
        QVERIFY(fixture.add(review));
        QVERIFY(
            fixture.addTimed(QStringLiteral("Standup"), kCal, localTime(day, QTime(9, 30)), 15));
        QVERIFY(fixture.addTimed(QStringLiteral("Lunch with Sam"), QStringLiteral("family"),
            localTime(day, QTime(12, 0)), 60));
        Event dentist = ViewFixture::event(QStringLiteral("Dentist"), kCal,
            localTime(day.addDays(1), QTime(15, 0)), localTime(day.addDays(1), QTime(15, 45)));
        // A colour of its own instead of that of its calendar.
        dentist.color = QStringLiteral("#e67c73");
        QVERIFY(fixture.add(dentist));
        // Nine hours from 22:00 end at 07:00, so the pictures include a block that crosses
        // midnight.
        QVERIFY(fixture.addTimed(
            QStringLiteral("Night train"), kCal, localTime(day.addDays(-1), QTime(22, 0)), 9 * 60));
        // The exclusive end two days on makes it cover three days, the same three that the
        // multi-day page shows below.
        Event trip = ViewFixture::event(QStringLiteral("Conference trip"), kCal,
            QDateTime(day.addDays(-1), QTime(0, 0), Qt::LocalTime),
            QDateTime(day.addDays(2), QTime(0, 0), Qt::LocalTime));
        trip.is_all_day = true;
        QVERIFY(fixture.add(trip));
        Event birthday = ViewFixture::event(QStringLiteral("Ada's birthday"),
            QStringLiteral("family"), QDateTime(day, QTime(0, 0), Qt::LocalTime),
            QDateTime(day.addDays(1), QTime(0, 0), Qt::LocalTime));
        birthday.is_all_day = true;
        QVERIFY(fixture.add(birthday));

        const auto dayPage = dayView(day);
        dayPage->resize(900, 760);
        // Time for layout and scrolling to finish before the picture is taken.
        QTest::qWait(30);
        QVERIFY(
            saveScreenshots(fixture.state->theme(), dayPage.get(), QStringLiteral("views-day")));

        fixture.state->setWeekHorizon(3);
        const auto daysPage = weekView(day.addDays(-1), false);
        daysPage->resize(1100, 760);
        QTest::qWait(30);
        QVERIFY(
            saveScreenshots(fixture.state->theme(), daysPage.get(), QStringLiteral("views-days")));
        fixture.state->setWeekHorizon(7);

        const auto weekPage = weekView(day);
        weekPage->resize(1300, 760);
        QTest::qWait(30);
        QVERIFY(
            saveScreenshots(fixture.state->theme(), weekPage.get(), QStringLiteral("views-week")));
        // Leaves the state on the view of all calendars and no longer on the one made for the
        // pictures.
        fixture.state->setActiveViewId(QStringLiteral("all-calendars"));
    }
};

QTEST_MAIN(TestDayWeekViews)
#include "tst_dayweekviews.moc"
