/*
 * Checks the values that freshly constructed model records carry and the small answers they derive
 * from their own fields. The tests are table driven: a function ending in _data fills rows, and Qt
 * Test runs the function of the same name once for each row. Default values take a longer path,
 * since a helper pairs the actual and expected fields of a record and turns each pair into its own
 * row. The clock is the one piece of shared state: the overdue test freezes it, and cleanup
 * releases it before another row runs.
 */
#include "model/Account.h"
#include "model/Calendar.h"
#include "model/Clock.h"
#include "model/Event.h"
#include "model/EventTemplate.h"
#include "model/FilterRule.h"
#include "model/Task.h"
#include "model/ViewDef.h"

#include <QTest>

// Each row: a field of a default-constructed record and the value it must have.
using Field = std::pair<const char*, QVariant>;

namespace {

// Turns an empty optional into a marker string, so that it differs from an optional that holds an
// invalid QDateTime. Both would look alike if an empty one became an invalid date.
QVariant opt(const std::optional<QDateTime>& t)
{
    return t ? QVariant(*t) : QVariant(QStringLiteral("<empty>"));
}

// Adds one row for each field, pairing the two lists by position. A failing QCOMPARE returns from
// this helper and not from its caller, so the records listed after a mismatch still get their
// rows.
void addRows(const char* record, const QList<Field>& actual, const QList<Field>& expected)
{
    // Must come before the loop, which indexes expected with positions taken from actual.
    QCOMPARE(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        // The names have to agree at each position. A field added to one list in a different place
        // then fails here, instead of being compared with its neighbour's value.
        QCOMPARE(QByteArray(actual[i].first), QByteArray(expected[i].first));
        // The row name joins record and field, for example "Event.timezone", which keeps fields
        // such as sync_status apart when several records have them.
        QTest::addRow("%s.%s", record, actual[i].first) << actual[i].second << expected[i].second;
    }
}

// Must stay the same text that opt() returns for an empty optional.
const QVariant kEmpty = QStringLiteral("<empty>");
// For date fields that are plain QDateTime and not optional: their unset state is an invalid date,
// as with the start_time of Event and the deleted_at of Calendar.
const QVariant kInvalid = QDateTime();

} // namespace

// The slots are found through the meta-object, so a _data slot is tied to its test by name alone.
// Renaming one of the two without the other breaks the pair.
class TestRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each row, also when a comparison failed and left the test early. A
    // time frozen by overdue() therefore can't leak into later tests.
    void cleanup() { Clock::setFixedNow(std::nullopt); }

    void defaults_data();
    void defaults();
    void taskStatus_data();
    void taskStatus();
    void overdue_data();
    void overdue();
    void supportsTasks_data();
    void supportsTasks();
    void firstReminderMinutes();
    void reminderText_data();
    void reminderText();
};

// Both columns are QVariant so that one table can hold strings, flags, numbers and dates. Sizes
// arrive as qsizetype while the expected 0 is an int; QVariant compares such integers by value.
void TestRecords::defaults_data()
{
    QTest::addColumn<QVariant>("actual");
    QTest::addColumn<QVariant>("expected");

    const Event e;
    addRows("Event",
        { { "timezone", e.timezone }, { "status", e.status }, { "sync_status", e.sync_status },
            { "sequence", e.sequence }, { "is_all_day", e.is_all_day },
            { "start_time", e.start_time }, { "end_time", opt(e.end_time) },
            { "deleted_at", opt(e.deleted_at) }, { "reminders", e.reminders.size() },
            { "attendees", e.attendees.size() }, { "id_is_null", e.id.isNull() },
            { "color_is_null", e.color.isNull() } },
        { { "timezone", QStringLiteral("UTC") }, { "status", QStringLiteral("confirmed") },
            { "sync_status", QStringLiteral("synced") }, { "sequence", 0 }, { "is_all_day", false },
            { "start_time", kInvalid }, { "end_time", kEmpty }, { "deleted_at", kEmpty },
            { "reminders", 0 }, { "attendees", 0 }, { "id_is_null", true },
            { "color_is_null", true } });

    // Both date-only flags start as true although neither date is set. Code that fills in a date
    // with a time of day has to clear the matching flag itself.
    const Task t;
    addRows("Task",
        { { "status", t.status }, { "repeat_mode", t.repeat_mode }, { "item_type", t.item_type },
            { "due_is_date_only", t.due_is_date_only },
            { "start_is_date_only", t.start_is_date_only }, { "sync_status", t.sync_status },
            { "due_date", opt(t.due_date) }, { "start_date", opt(t.start_date) },
            { "completed_date", opt(t.completed_date) }, { "priority", t.priority },
            { "sort_order", t.sort_order }, { "categories", t.categories.size() },
            { "reminders", t.reminders.size() } },
        { { "status", QStringLiteral("needs-action") },
            { "repeat_mode", QStringLiteral("fromDueDate") },
            { "item_type", QStringLiteral("task") }, { "due_is_date_only", true },
            { "start_is_date_only", true }, { "sync_status", QStringLiteral("synced") },
            { "due_date", kEmpty }, { "start_date", kEmpty }, { "completed_date", kEmpty },
            { "priority", 0 }, { "sort_order", 0 }, { "categories", 0 }, { "reminders", 0 } });

    const Reminder r;
    addRows("Reminder",
        { { "minutes_before", r.minutes_before }, { "action", r.action },
            { "acknowledged", r.acknowledged }, { "trigger_time", opt(r.trigger_time) } },
        { { "minutes_before", 0 }, { "action", QStringLiteral("display") },
            { "acknowledged", false }, { "trigger_time", kEmpty } });

    const Attendee a;
    addRows("Attendee", { { "role", a.role }, { "status", a.status }, { "rsvp", a.rsvp } },
        { { "role", QStringLiteral("required") }, { "status", QStringLiteral("needs-action") },
            { "rsvp", false } });

    // supportsTasks is computed and not stored. It is listed here because the default component
    // list names VEVENT alone and the override is off, which together must give false.
    const Calendar c;
    addRows("Calendar",
        { { "color", c.color }, { "timezone", c.timezone }, { "is_visible", c.is_visible },
            { "is_read_only", c.is_read_only }, { "is_default", c.is_default },
            { "supported_components", c.supported_components },
            { "allow_tasks_override", c.allow_tasks_override }, { "sync_enabled", c.sync_enabled },
            { "deleted_at", c.deleted_at }, { "supportsTasks", c.supportsTasks() } },
        { { "color", QStringLiteral("#4285F4") }, { "timezone", QStringLiteral("UTC") },
            { "is_visible", true }, { "is_read_only", false }, { "is_default", false },
            { "supported_components", QStringLiteral("[\"VEVENT\"]") },
            { "allow_tasks_override", false }, { "sync_enabled", false },
            { "deleted_at", kInvalid }, { "supportsTasks", false } });

    const Account acc;
    addRows("Account",
        { { "sync_interval_minutes", acc.sync_interval_minutes }, { "enabled", acc.enabled },
            { "color", acc.color }, { "exclude_from_sync", acc.exclude_from_sync },
            { "last_sync_time", opt(acc.last_sync_time) }, { "deleted_at", opt(acc.deleted_at) } },
        { { "sync_interval_minutes", 15 }, { "enabled", true },
            { "color", QStringLiteral("#4285F4") }, { "exclude_from_sync", false },
            { "last_sync_time", kEmpty }, { "deleted_at", kEmpty } });

    // Rules start as "pending", and so do the views below, whereas events and tasks start as
    // "synced". Changing one default to match the others alters what a new record reports about
    // itself.
    const FilterRule f;
    addRows("FilterRule",
        { { "enabled", f.enabled }, { "calendar_ids", f.calendar_ids }, { "action", f.action },
            { "priority", f.priority }, { "sync_status", f.sync_status },
            { "suppress_reminders", f.suppress_reminders }, { "deleted_at", opt(f.deleted_at) } },
        { { "enabled", true }, { "calendar_ids", QStringLiteral("[]") },
            { "action", QStringLiteral("hide") }, { "priority", 100 },
            { "sync_status", QStringLiteral("pending") }, { "suppress_reminders", false },
            { "deleted_at", kEmpty } });

    const ViewDef v;
    addRows("ViewDef",
        { { "calendar_ids", v.calendar_ids }, { "is_default", v.is_default },
            { "sort_order", v.sort_order }, { "sync_status", v.sync_status } },
        { { "calendar_ids", QStringLiteral("[]") }, { "is_default", false }, { "sort_order", 0 },
            { "sync_status", QStringLiteral("pending") } });

    const EventTemplate tp;
    addRows("EventTemplate",
        { { "duration_minutes", tp.duration_minutes }, { "is_all_day", tp.is_all_day },
            { "reminders", tp.reminders.size() }, { "deleted_at", opt(tp.deleted_at) } },
        { { "duration_minutes", 60 }, { "is_all_day", false }, { "reminders", 0 },
            { "deleted_at", kEmpty } });
}

// One comparison for each row, so a wrong default does not hide the state of the remaining fields.
void TestRecords::defaults()
{
    QFETCH(QVariant, actual);
    QFETCH(QVariant, expected);
    QCOMPARE(actual, expected);
}

// Status matching is exact, including case: "Completed" and "CANCELLED" count as neither completed
// nor cancelled. No row expects both answers to be true.
void TestRecords::taskStatus_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("completed");
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("completed") << QString(TaskStatus::Completed) << true << false;
    QTest::newRow("Completed is not completed") << QStringLiteral("Completed") << false << false;
    QTest::newRow("cancelled") << QString(TaskStatus::Cancelled) << false << true;
    QTest::newRow("CANCELLED") << QStringLiteral("CANCELLED") << false << false;
    QTest::newRow("needs-action") << QString(TaskStatus::NeedsAction) << false << false;
}

void TestRecords::taskStatus()
{
    QFETCH(QString, status);
    Task t;
    t.status = status;
    // QTEST compares with the current row's column of that name, so the string must match the name
    // given in addColumn.
    QTEST(t.isCompleted(), "completed");
    QTEST(t.isCancelled(), "cancelled");
}

// A task is overdue by local calendar day and not by the minute. With now at 09:00 on 10 March, a
// due time of 00:01 the same day is not late, while 23:59 on the day before is. Completed and
// cancelled tasks are not overdue, however old their due date.
void TestRecords::overdue_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("due");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("overdue");

    const QDateTime now(QDate(2026, 3, 10), QTime(9, 0));
    // An invalid date stands for "no due date" in this table; the test function turns it into an
    // empty optional.
    QTest::newRow("no due date") << now << QDateTime() << QString(TaskStatus::NeedsAction) << false;
    QTest::newRow("yesterday 23:59 local") << now << QDateTime(QDate(2026, 3, 9), QTime(23, 59))
                                           << QString(TaskStatus::NeedsAction) << true;
    QTest::newRow("earlier today") << now << QDateTime(QDate(2026, 3, 10), QTime(0, 1))
                                   << QString(TaskStatus::NeedsAction) << false;
    QTest::newRow("tomorrow") << now << QDateTime(QDate(2026, 3, 11), QTime(8, 0))
                              << QString(TaskStatus::InProcess) << false;
    QTest::newRow("completed last week") << now << QDateTime(QDate(2026, 3, 3), QTime(8, 0))
                                         << QString(TaskStatus::Completed) << false;
    QTest::newRow("cancelled last week") << now << QDateTime(QDate(2026, 3, 3), QTime(8, 0))
                                         << QString(TaskStatus::Cancelled) << false;
    // A UTC due time that is still yesterday in local time.
    QTest::newRow("utc due, local yesterday")
        << now << QDateTime(QDate(2026, 3, 9), QTime(12, 0), Qt::LocalTime).toUTC()
        << QString(TaskStatus::NeedsAction) << true;
}

void TestRecords::overdue()
{
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, due);
    QFETCH(QString, status);
    // Freezes the time before isOverdue() is asked; with the real date the expected answers would
    // change from day to day.
    Clock::setFixedNow(now);
    Task t;
    t.status = status;
    // Keeps due_date empty for the invalid date. Assigning it would produce an optional that has a
    // value, which is a different case.
    if (due.isValid())
        t.due_date = due;
    QTEST(t.isOverdue(), "overdue");
}

// The component list is JSON text. VTODO is recognised in lower case too, and the override grants
// task support even when the list names VEVENT alone.
void TestRecords::supportsTasks_data()
{
    QTest::addColumn<QString>("components");
    QTest::addColumn<bool>("override");
    QTest::addColumn<bool>("supports");
    QTest::newRow("event only") << QStringLiteral("[\"VEVENT\"]") << false << false;
    QTest::newRow("event and todo") << QStringLiteral("[\"VEVENT\",\"VTODO\"]") << false << true;
    QTest::newRow("lower case") << QStringLiteral("[\"vtodo\"]") << false << true;
    QTest::newRow("override") << QStringLiteral("[\"VEVENT\"]") << true << true;
    QTest::newRow("empty") << QString() << false << false;
}

void TestRecords::supportsTasks()
{
    QFETCH(QString, components);
    // override is a keyword only in certain places of a declaration, so it is a valid variable
    // name and can match the column name.
    QFETCH(bool, override);
    Calendar c;
    c.supported_components = components;
    c.allow_tasks_override = override;
    QTEST(c.supportsTasks(), "supports");
}

// Zero minutes is a real reminder and must differ from having none, hence the optional. The list
// holds 0 and then 30, and the answer has to be 0, not 30.
void TestRecords::firstReminderMinutes()
{
    Event e;
    QVERIFY(!e.firstReminderMinutes().has_value());
    Reminder r;
    r.minutes_before = 0;
    // The list stores a copy, so changing r afterwards leaves this first entry at 0.
    e.reminders << r;
    r.minutes_before = 30;
    e.reminders << r;
    QCOMPARE(e.firstReminderMinutes(), std::optional<int>(0));
}

// A larger unit is used only when it divides evenly: 60 gives 1 hour, but 90 stays in minutes.
// Texts before the start use "(s)" for exact units and for less than an hour, and a plain
// "minutes" for uneven amounts. Texts after the start choose singular or plural properly.
void TestRecords::reminderText_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << QStringLiteral("At time of event");
    QTest::newRow("1") << 1 << QStringLiteral("1 minute(s) before");
    QTest::newRow("45") << 45 << QStringLiteral("45 minute(s) before");
    QTest::newRow("60") << 60 << QStringLiteral("1 hour(s) before");
    QTest::newRow("120") << 120 << QStringLiteral("2 hour(s) before");
    QTest::newRow("90") << 90 << QStringLiteral("90 minutes before");
    QTest::newRow("1439") << 1439 << QStringLiteral("1439 minutes before");
    QTest::newRow("1440") << 1440 << QStringLiteral("1 day(s) before");
    QTest::newRow("2880") << 2880 << QStringLiteral("2 day(s) before");
    // 1500 minutes are exactly 25 hours, yet the text stays in minutes: from 1440 upwards whole
    // days are the unit tried, and 1500 is not a multiple of 1440.
    QTest::newRow("1500") << 1500 << QStringLiteral("1500 minutes before");
    // An alarm after the start, as TRIGGER:PT15M gives.
    QTest::newRow("-1") << -1 << QStringLiteral("1 minute after the start");
    QTest::newRow("-15") << -15 << QStringLiteral("15 minutes after the start");
    QTest::newRow("-60") << -60 << QStringLiteral("1 hour after the start");
    QTest::newRow("-90") << -90 << QStringLiteral("90 minutes after the start");
    QTest::newRow("-2880") << -2880 << QStringLiteral("2 days after the start");
}

void TestRecords::reminderText()
{
    QFETCH(int, minutes);
    Reminder r;
    r.minutes_before = minutes;
    QTEST(r.displayText(), "text");
}

// Starts a QCoreApplication, so the tests run without a display. The generated moc file has to be
// included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
