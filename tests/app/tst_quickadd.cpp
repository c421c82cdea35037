/*
 * Runs quick-add texts through QuickAdd against a database in a temporary folder and checks what
 * is stored, which calendar is chosen and why a text is refused. A test creates a DataFolder, then
 * an AppState that opens its database there, and calls commit() or preview(). Stored items are
 * read back through the repositories, counted with a separate SQL query and, for their iCalendar
 * text, parsed by libical. The clock is fixed around each test function, so words like "tomorrow"
 * have known dates.
 */
#include "app/AppState.h"
#include "app/QuickAdd.h"
#include "model/Calendar.h"
#include "model/Clock.h"
#include "model/Event.h"
#include "model/Task.h"
#include "storage/CalendarRepository.h"
#include "storage/EventRepository.h"
#include "storage/StorageFixture.h"
#include "storage/TaskRepository.h"
#include "support/LibicalErrors.h"
#include "support/MemorySecretStore.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <libical/ical.h>
#include <memory>

using QuickAdd::Refusal;

namespace {

// Id of the calendar that a fresh data folder already contains; choosesCalendarOrRefuses() removes
// it to start from an empty list.
const QString kPersonal = QStringLiteral("orvessa-personal-default");
const QString kLocalAccount = QStringLiteral("personal-local-account");
// Friday 17 May 2024 in Berlin, New York and Tokyo alike.
const QDateTime kNow(QDate(2024, 5, 17), QTime(10, 0), Qt::UTC);
// The local date at kNow: 10:00 UTC is 06:00 in New York and 19:00 in Tokyo, both still on the
// 17th.
const QDate kToday(2024, 5, 17);

// Expected times are built in the zone of the machine, as a typed "3pm" is meant, so the rows need
// no fixed zone.
QDateTime local(QDate date, QTime time)
{
    return QDateTime(date, time, Qt::LocalTime);
}

// Points the application at an empty folder for the lifetime of one test. Declare it before the
// AppState: locals are destroyed in reverse order, so the state is gone before the folder and the
// variable are removed.
struct DataFolder
{
    QTemporaryDir dir;
    DataFolder() { qputenv("CALENDAR_DATA_DIR", dir.path().toUtf8()); }
    ~DataFolder() { qunsetenv("CALENDAR_DATA_DIR"); }
    QString database() const { return dir.filePath(QStringLiteral("calendar.db")); }
};

// Counts events and tasks together, so an item that lands in the wrong table, or in both, still
// shows up in the number. The query goes through sqliteCli() and not through the repositories
// under test.
int storedItems(const QString& database)
{
    return sqliteCli(database,
        QStringLiteral("SELECT (SELECT count(*) FROM events) + (SELECT count(*) FROM tasks);"))
        .toInt();
}

// What libical reads from a stored text, with its parse and RFC 5545
// restriction errors.
struct LibicalReading
{
    // Empty means the text was read without complaint. readWithLibical() adds its own entry when
    // the item is missing.
    QStringList errors;
    QString uid;
    QString summary;
    bool dateOnly = false;
    QDate startDate;
    // The day after the last one for an all-day event: an event on 18 May ends on 19 May.
    QDate endDate;
    // Set only for values with a time of day; for a to-do this is the due moment. Both stay
    // invalid for date-only values.
    QDateTime start;
    QDateTime end;
};

// The fields of t are taken as UTC, so the result can be compared directly with a toUTC() value.
QDateTime utcOf(icaltimetype t)
{
    return QDateTime::fromSecsSinceEpoch(
        icaltime_as_timet_with_zone(t, icaltimezone_get_utc_timezone()), Qt::UTC);
}

// Parses text and copies the fields of the first component of the given kind. On failure the other
// fields keep their defaults and errors tells why, so callers compare errors first.
LibicalReading readWithLibical(const QString& text, icalcomponent_kind kind)
{
    LibicalReading reading;
    reading.errors = LibicalErrors::of(text);
    // The parser gets a bare pointer, so the bytes need a named owner that outlives the call.
    const QByteArray bytes = text.toUtf8();
    icalcomponent* calendar = icalparser_parse_string(bytes.constData());
    // Nothing was allocated, so there is nothing to free; errors already holds what was found in
    // the text.
    if (!calendar)
        return reading;
    icalcomponent* item = icalcomponent_get_first_component(calendar, kind);
    if (!item) {
        // Without this entry a missing item would look like one with empty fields, and an undated
        // to-do could pass its date comparison.
        reading.errors << QStringLiteral("no item of the expected kind");
    } else {
        // The returned strings belong to the component; fromUtf8() copies them before the tree is
        // freed below.
        reading.uid = QString::fromUtf8(icalcomponent_get_uid(item));
        reading.summary = QString::fromUtf8(icalcomponent_get_summary(item));
        if (kind == ICAL_VEVENT_COMPONENT) {
            const icaltimetype start = icalcomponent_get_dtstart(item);
            const icaltimetype end = icalcomponent_get_dtend(item);
            reading.dateOnly = start.is_date;
            // The date is taken as written, without a zone conversion. For a value in UTC it is
            // the UTC date, which is why the event test compares it for all-day events only.
            reading.startDate = QDate(start.year, start.month, start.day);
            reading.endDate = QDate(end.year, end.month, end.day);
            if (!start.is_date) {
                reading.start = utcOf(start);
                reading.end = utcOf(end);
            }
        } else {
            const icaltimetype due = icalcomponent_get_due(item);
            // A to-do without a due date gives a null time here; startDate then stays invalid.
            if (!icaltime_is_null_time(due)) {
                reading.dateOnly = due.is_date;
                reading.startDate = QDate(due.year, due.month, due.day);
                if (!due.is_date)
                    reading.start = utcOf(due);
            }
        }
    }
    // Frees the whole tree, including item, which is a part of it.
    icalcomponent_free(calendar);
    return reading;
}

// Calendars described as "id:flag,flag id2 ..." in list order; flags "ro",
// "default", "hidden", "tasks" (VTODO among the components), "override".
bool addCalendars(AppState& state, const QString& spec)
{
    int order = 0;
    for (const QString& entry : spec.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(u':');
        // value(1) yields an empty string for an entry without a colon, so a plain "b" is a
        // visible, writable calendar without flags.
        const QStringList flags = parts.value(1).split(u',', Qt::SkipEmptyParts);
        Calendar calendar;
        calendar.id = parts.first();
        calendar.account_id = kLocalAccount;
        calendar.url = QStringLiteral("local://calendar/") + calendar.id;
        calendar.name = calendar.id;
        calendar.is_read_only = flags.contains(QLatin1String("ro"));
        calendar.is_default = flags.contains(QLatin1String("default"));
        calendar.is_visible = !flags.contains(QLatin1String("hidden"));
        if (flags.contains(QLatin1String("tasks")))
            calendar.supported_components = QStringLiteral("[\"VEVENT\",\"VTODO\"]");
        calendar.allow_tasks_override = flags.contains(QLatin1String("override"));
        // The first calendar gets 1, the next 2, so the order of the spec is the order of the
        // list.
        calendar.sort_order = ++order;
        calendar.created_at = kNow;
        calendar.updated_at = kNow;
        if (!state.calendars()->insert(calendar))
            return false;
    }
    return true;
}

} // namespace

class TestQuickAdd : public QObject
{
    Q_OBJECT

private:
    MemorySecretStore m_secrets;

private Q_SLOTS:
    void init();
    void cleanup();
    void storesItemEndToEnd_data();
    void storesItemEndToEnd();
    void choosesCalendarOrRefuses_data();
    void choosesCalendarOrRefuses();
    void previewStoresNothing();
};

// Runs before each data row too, so no row depends on the day the test is run.
void TestQuickAdd::init()
{
    Clock::setFixedNow(kNow);
}

// QTest calls this after a failed row as well, so the fixed time does not leak into the next
// function.
void TestQuickAdd::cleanup()
{
    Clock::setFixedNow(std::nullopt);
}

// Each row gives a text and the item that must come out of it. Dates count from Friday 17 May
// 2024, so tomorrow is the 18th and monday the 20th.
void TestQuickAdd::storesItemEndToEnd_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kind"); // "event", "task" or "reminder"
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("summary"); // as escaped in the stored text
    QTest::addColumn<QDateTime>("start"); // event start or due moment; invalid: none
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<bool>("dateOnly");
    QTest::addColumn<int>("reminders");
    QTest::addColumn<QStringList>("categories");

    const QDate tomorrow = kToday.addDays(1);
    const QDate monday(2024, 5, 20);
    // No end is given, so the event lasts one hour: 15:00 to 16:00.
    QTest::newRow("timed event") << "Dentist tomorrow at 3pm"
                                 << "event"
                                 << "Dentist"
                                 << "Dentist" << local(tomorrow, QTime(15, 0))
                                 << local(tomorrow, QTime(16, 0)) << false << 0 << QStringList();
    // The text is nothing but a date, so it also serves as the title. The end is exclusive:
    // midnight on the 18th to midnight on the 19th covers one day.
    QTest::newRow("all-day event keeps its dates")
        << "tomorrow"
        << "event"
        << "tomorrow"
        << "tomorrow" << local(tomorrow, QTime(0, 0)) << local(tomorrow.addDays(1), QTime(0, 0))
        << true << 0 << QStringList();
    // Comma, semicolon and backslash have a meaning in iCalendar text and are stored with a
    // backslash before them, while the title keeps them as typed.
    QTest::newRow("escaped title")
        << "Lunch with Ann, Bob; Carl\\Dan tomorrow at noon"
        << "event"
        << "Lunch with Ann, Bob; Carl\\Dan"
        << "Lunch with Ann\\, Bob\\; Carl\\\\Dan" << local(tomorrow, QTime(12, 0))
        << local(tomorrow, QTime(13, 0)) << false << 0 << QStringList();
    // A reminder needs a moment to fire, so a date alone becomes 09:00 and dateOnly is false. The
    // tag moves from the title to the categories.
    QTest::newRow("reminder on a date fires at nine")
        << "remind me to pay rent monday #home"
        << "reminder"
        << "pay rent"
        << "pay rent" << local(monday, QTime(9, 0)) << QDateTime() << false << 1
        << QStringList { "home" };
    QTest::newRow("timed reminder")
        << "remind me to call mom at 5pm"
        << "reminder"
        << "call mom"
        << "call mom" << local(kToday, QTime(17, 0)) << QDateTime() << false << 1 << QStringList();
    // With no due moment there is nothing to count back from, so no alarm is stored.
    QTest::newRow("reminder without date")
        << "remind me to stretch"
        << "reminder"
        << "stretch"
        << "stretch" << QDateTime() << QDateTime() << false << 0 << QStringList();
    // Unlike a reminder, a to-do keeps the bare date: midnight, marked as date-only, and no alarm.
    QTest::newRow("to-do due on a date") << "todo: call the bank tomorrow"
                                         << "task"
                                         << "call the bank"
                                         << "call the bank" << local(tomorrow, QTime(0, 0))
                                         << QDateTime() << true << 0 << QStringList();
    QTest::newRow("plain text is an undated to-do")
        << "buy milk"
        << "task"
        << "buy milk"
        << "buy milk" << QDateTime() << QDateTime() << false << 0 << QStringList();
}

// On a fresh data folder, so the seeded Personal calendar takes every kind.
void TestQuickAdd::storesItemEndToEnd()
{
    QFETCH(QString, text);
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(QString, summary);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(bool, dateOnly);
    QFETCH(int, reminders);
    QFETCH(QStringList, categories);

    DataFolder folder;
    AppState state;
    QVERIFY(state.initialize());
    // Starts with a value other than the expected one, so the comparison below proves that
    // commit() wrote it.
    Refusal refusal = Refusal::StoreFailed;
    const QString id = QuickAdd::commit(&state, text, QString(), &refusal);
    QVERIFY(!id.isEmpty());
    QCOMPARE(refusal, Refusal::None);
    QCOMPARE(QuickAdd::refusalMessage(refusal), QString());
    QCOMPARE(storedItems(folder.database()), 1);

    QString raw;
    if (kind == QLatin1String("event")) {
        const std::optional<Event> event = state.events()->getById(id);
        QVERIFY(event);
        QCOMPARE(event->uid, id);
        QCOMPARE(event->calendar_id, kPersonal);
        QCOMPARE(event->title, title);
        QCOMPARE(event->start_time, start);
        // A missing end becomes an invalid QDateTime, which differs from the valid end in each
        // event row and fails here instead of dereferencing an empty optional.
        QCOMPARE(event->end_time.value_or(QDateTime()), end);
        QCOMPARE(event->is_all_day, dateOnly);
        QCOMPARE(event->status, QStringLiteral("confirmed"));
        QCOMPARE(event->sync_status, QStringLiteral("pending"));
        QCOMPARE(event->sequence, 0);
        QVERIFY(event->reminders.isEmpty());
        raw = event->raw_icalendar;
        QVERIFY(raw.startsWith(QLatin1String("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                                             "PRODID:-//Orvessa//Calendar Desktop//EN\r\n")));
        // The line breaks on both sides make this match the whole line, not a part of a longer
        // summary.
        QVERIFY(raw.contains(QLatin1String("\r\nSUMMARY:") + summary + QLatin1String("\r\n")));

        const LibicalReading ical = readWithLibical(raw, ICAL_VEVENT_COMPONENT);
        QCOMPARE(ical.errors, QStringList());
        QCOMPARE(ical.uid, id);
        // libical removes the escapes again, so it must report the typed title, although the raw
        // line above holds the escaped form.
        QCOMPARE(ical.summary, title);
        QCOMPARE(ical.dateOnly, dateOnly);
        if (dateOnly) {
            // The local dates, whatever the zone.
            QCOMPARE(ical.startDate, start.date());
            QCOMPARE(ical.endDate, end.date());
        } else {
            QCOMPARE(ical.start, start.toUTC());
            QCOMPARE(ical.end, end.toUTC());
        }
    } else {
        const std::optional<Task> task = state.tasks()->getById(id);
        QVERIFY(task);
        QCOMPARE(task->uid, id);
        QCOMPARE(task->calendar_id, kPersonal);
        QCOMPARE(task->title, title);
        QCOMPARE(task->item_type, kind);
        QCOMPARE(task->status, QStringLiteral("needs-action"));
        QCOMPARE(task->sync_status, QStringLiteral("pending"));
        QCOMPARE(task->categories, categories);
        // Checked before the dereference below: a due date must exist exactly when the row has
        // one.
        QCOMPARE(task->due_date.has_value(), start.isValid());
        if (start.isValid()) {
            QCOMPARE(*task->due_date, start);
            QCOMPARE(task->due_is_date_only, dateOnly);
        }
        // The size comes first, so that first() is not called on an empty list. Zero minutes
        // before means that the alarm fires at the due moment.
        QCOMPARE(task->reminders.size(), reminders);
        if (reminders > 0)
            QCOMPARE(task->reminders.first().minutes_before, 0);
        raw = task->raw_icalendar;

        const LibicalReading ical = readWithLibical(raw, ICAL_VTODO_COMPONENT);
        QCOMPARE(ical.errors, QStringList());
        QCOMPARE(ical.uid, id);
        QCOMPARE(ical.summary, title);
        // For an undated to-do both sides are invalid dates and compare equal, which shows that
        // libical found no due date either.
        QCOMPARE(ical.startDate, start.date());
        if (start.isValid()) {
            QCOMPARE(ical.dateOnly, dateOnly);
            if (!dateOnly)
                QCOMPARE(ical.start, start.toUTC());
        }
        // Reminders and to-dos are both stored as VTODO, so this property is what tells them apart
        // in the text. It must be absent from a plain to-do.
        QCOMPARE(raw.contains(QLatin1String("X-ORVESSA-ITEM-TYPE:reminder")),
            kind == QLatin1String("reminder"));
    }
    // The stamp is the fixed clock in UTC, 10:00 on 17 May, and not the time at which the test
    // runs.
    QVERIFY(raw.contains(QLatin1String("\r\nDTSTAMP:20240517T100000Z\r\n")));
}

// Together the rows set the order of choice among calendars that can take the item: the hinted
// one, the default, the first visible one, then a hidden one. Read-only calendars are passed over
// at each step, and so are calendars without task support for to-dos and reminders.
void TestQuickAdd::choosesCalendarOrRefuses_data()
{
    QTest::addColumn<QString>("calendars");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("chosen"); // empty: nothing stored
    QTest::addColumn<Refusal>("refusal");

    const QString event = QStringLiteral("Dentist tomorrow at 3pm");
    const QString todo = QStringLiteral("todo: buy milk");
    const QString reminder = QStringLiteral("remind me to call mom at 5pm");

    QTest::newRow("no calendar") << ""
                                 << "" << event << "" << Refusal::NoCalendar;
    QTest::newRow("no calendar, to-do") << ""
                                        << "" << todo << "" << Refusal::NoCalendar;
    // Differs from having no calendar at all: one exists, even as the default, but it cannot be
    // written to.
    QTest::newRow("only read-only") << "feed:ro,default,tasks"
                                    << "" << event << "" << Refusal::NoWritableCalendar;
    QTest::newRow("read-only default passed over") << "feed:ro,default,tasks work"
                                                   << "" << event << "work" << Refusal::None;
    QTest::newRow("hint names a read-only calendar") << "feed:ro,tasks work:default"
                                                     << "feed" << event << "work" << Refusal::None;
    // An unknown hint is no error; the choice goes on as if none had been given.
    QTest::newRow("hint names a missing calendar") << "a b:default"
                                                   << "gone" << event << "b" << Refusal::None;
    QTest::newRow("usable hint wins over the default") << "a b:default"
                                                       << "a" << event << "a" << Refusal::None;
    QTest::newRow("late default wins over earlier visible") << "a b c:default"
                                                            << "" << event << "c" << Refusal::None;
    QTest::newRow("visible before hidden") << "a:hidden b"
                                           << "" << event << "b" << Refusal::None;
    QTest::newRow("hidden calendar still takes it") << "a:hidden"
                                                    << "" << event << "a" << Refusal::None;
    // Both calendars would take an event, so the refusal names the missing task support and not a
    // missing calendar.
    QTest::newRow("to-do: no calendar holds tasks") << "a:default b"
                                                    << "" << todo << "" << Refusal::NoTaskCalendar;
    QTest::newRow("reminder: no calendar holds tasks")
        << "a:default"
        << "" << reminder << "" << Refusal::NoTaskCalendar;
    // Task support and write access must meet in one calendar; here each calendar has just one of
    // them.
    QTest::newRow("to-do: read-only task calendar") << "a:default feed:ro,tasks"
                                                    << "" << todo << "" << Refusal::NoTaskCalendar;
    QTest::newRow("to-do passes over the event-only default") << "a:default b c:tasks"
                                                              << "" << todo << "c" << Refusal::None;
    QTest::newRow("to-do hint without tasks passed over")
        << "a:tasks b:default"
        << "b" << reminder << "a" << Refusal::None;
    // The override flag alone is enough, without VTODO among the supported components.
    QTest::newRow("forced task support") << "a:default b:override"
                                         << "" << reminder << "b" << Refusal::None;
    // The date is recognised but does not exist, so the text is refused and not stored with "feb
    // 30" left in the title.
    QTest::newRow("impossible date") << "a:default,tasks"
                                     << ""
                                     << "Party feb 30"
                                     << "" << Refusal::InvalidDate;
    QTest::newRow("impossible due date") << "a:default,tasks"
                                         << ""
                                         << "todo: party feb 30"
                                         << "" << Refusal::InvalidDate;
    QTest::newRow("impossible reminder date") << "a:default,tasks"
                                              << ""
                                              << "remind me to call feb 31"
                                              << "" << Refusal::InvalidDate;
    QTest::newRow("empty text") << "a:default,tasks"
                                << ""
                                << ""
                                << "" << Refusal::EmptyText;
    QTest::newRow("blank text") << "a:default,tasks"
                                << ""
                                << " \t "
                                << "" << Refusal::EmptyText;
}

void TestQuickAdd::choosesCalendarOrRefuses()
{
    QFETCH(QString, calendars);
    QFETCH(QString, hint);
    QFETCH(QString, text);
    QFETCH(QString, chosen);
    QFETCH(Refusal, refusal);

    DataFolder folder;
    AppState state;
    QVERIFY(state.initialize());
    // Removes the calendar of the fresh folder, so the spec of the row describes the complete
    // list.
    QVERIFY(state.calendars()->remove(kPersonal));
    QVERIFY(addCalendars(state, calendars));

    // Starts as None, so a refusal row passes only if commit() sets the reason.
    Refusal why = Refusal::None;
    const QString id = QuickAdd::commit(&state, text, hint, &why);
    QCOMPARE(why, refusal);
    if (chosen.isEmpty()) {
        QCOMPARE(id, QString());
        // Each refusal needs a text that can be shown to the user, while None has an empty one.
        QVERIFY(!QuickAdd::refusalMessage(why).isEmpty());
        QCOMPARE(storedItems(folder.database()), 0);
        return;
    }
    QVERIFY(!id.isEmpty());
    const std::optional<Event> event = state.events()->getById(id);
    const std::optional<Task> task = state.tasks()->getById(id);
    // The id is looked up as an event and as a task, because the kind depends on the text. If
    // neither is found, the empty string differs from chosen and the row fails.
    QCOMPARE(event ? event->calendar_id : task ? task->calendar_id : QString(), chosen);
}

// A preview runs the same text and calendar choice as far as they can be shown, but leaves out
// what belongs to a stored item: id, uid, iCalendar text and creation time.
void TestQuickAdd::previewStoresNothing()
{
    DataFolder folder;
    AppState state;
    QVERIFY(state.initialize());

    const Event event = QuickAdd::preview(&state, QStringLiteral("Dentist tomorrow at 3pm"), {});
    QCOMPARE(event.title, QStringLiteral("Dentist"));
    QCOMPARE(event.start_time, local(kToday.addDays(1), QTime(15, 0)));
    QCOMPARE(event.calendar_id, kPersonal);
    QCOMPARE(event.sync_status, QStringLiteral("pending"));
    QVERIFY(event.id.isEmpty() && event.uid.isEmpty() && event.raw_icalendar.isEmpty());
    QVERIFY(!event.created.isValid());

    // A blank text yields an empty event without a calendar, although a usable one exists.
    const Event blank = QuickAdd::preview(&state, QStringLiteral("  "), {});
    QVERIFY(blank.title.isEmpty() && blank.calendar_id.isEmpty() && !blank.start_time.isValid());
    // Counted after both previews, so one query covers them.
    QCOMPARE(storedItems(folder.database()), 0);
}

QTEST_MAIN(TestQuickAdd)
#include "tst_quickadd.moc"
