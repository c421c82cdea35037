/*
 * Tests which events count as upcoming: those still ahead today and those of tomorrow, filtered by
 * calendar visibility, filter rules and the active View. The clock is fixed at 14:00 on a
 * Wednesday, and a test opens a Store of its own with a new data folder. One test fills a store
 * with border cases of time and recurrence and compares the whole list. The other runs through the
 * calendar lists a View can hold, including unreadable ones, and checks that the next event is the
 * first of the list.
 */
#include "app/AppState.h"
#include "app/UpcomingEvents.h"
#include "model/Calendar.h"
#include "model/Clock.h"
#include "model/Event.h"
#include "model/FilterRule.h"
#include "model/ViewDef.h"
#include "storage/CalendarRepository.h"
#include "storage/EventRepository.h"
#include "storage/FilterRuleRepository.h"
#include "storage/ViewRepository.h"
#include "support/MemorySecretStore.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// Not inserted by these tests: a new store already has this calendar, and it must be hidden too
// when nothing is to be visible.
const QString kPersonal = QStringLiteral("orvessa-personal-default");
const QString kLocalAccount = QStringLiteral("personal-local-account");
// A Wednesday afternoon; tomorrow is a Thursday.
const QDate kToday(2024, 5, 15);

QDateTime local(QDate date, QTime time)
{
    return QDateTime(date, time, Qt::LocalTime);
}

QDateTime today(int hour, int minute = 0)
{
    return local(kToday, QTime(hour, minute));
}

QDateTime tomorrow(int hour, int minute = 0)
{
    return local(kToday.addDays(1), QTime(hour, minute));
}

// Points the program at a temporary folder for as long as the object lives. It has to be
// constructed before the AppState that uses the folder.
struct DataFolder
{
    QTemporaryDir dir;
    DataFolder() { qputenv("CALENDAR_DATA_DIR", dir.path().toUtf8()); }
    ~DataFolder() { qunsetenv("CALENDAR_DATA_DIR"); }
};

// "Title MM-dd HH:mm" in local time, in list order.
QStringList describe(const QList<Event>& events)
{
    QStringList out;
    for (const Event& event : events)
        out << event.title + u' ' + event.start_time.toLocalTime().toString("MM-dd HH:mm");
    return out;
}

QStringList titles(const QList<Event>& events)
{
    QStringList out;
    for (const Event& event : events)
        out << event.title;
    return out;
}

// A fresh data folder with an AppState on it, plus short helpers for filling it. The folder is
// declared before the state, so the variable is set when the state is built and the folder
// outlives it. Call open() before the other helpers.
class Store
{
public:
    DataFolder folder;
    AppState state;

    bool open() { return state.initialize(); }

    bool addCalendar(const QString& id, bool visible)
    {
        Calendar calendar;
        calendar.id = id;
        calendar.account_id = kLocalAccount;
        calendar.url = QStringLiteral("local://calendar/") + id;
        calendar.name = id;
        calendar.is_visible = visible;
        calendar.created_at = Clock::now();
        calendar.updated_at = calendar.created_at;
        return state.calendars()->insert(calendar);
    }

    bool add(const QString& calendarId, const QString& title, const QDateTime& start,
        std::optional<QDateTime> end, bool allDay = false, const QString& rule = QString())
    {
        Event event;
        // One counter serves events, overrides, rules and Views, so ids don't repeat within a
        // store.
        event.id = QStringLiteral("event-%1").arg(++m_count);
        event.uid = event.id;
        event.calendar_id = calendarId;
        event.title = title;
        event.start_time = start;
        event.end_time = end;
        event.is_all_day = allDay;
        event.recurrence_rule = rule;
        event.raw_icalendar = QStringLiteral("");
        // Kept for moveOccurrence(), which attaches its override to the event added last.
        m_lastUid = event.uid;
        return state.events()->insert(event);
    }

    // Moves the occurrence of the last added series that starts at `original`.
    bool moveOccurrence(const QDateTime& original, const QString& title, const QDateTime& start,
        const QDateTime& end)
    {
        Event event;
        event.id = QStringLiteral("override-%1").arg(++m_count);
        // The override shares the uid of its series but has an id of its own, so it is stored
        // beside the series.
        event.uid = m_lastUid;
        // Fixed, so the series to change must have been added to calendar A.
        event.calendar_id = QStringLiteral("A");
        event.master_event_uid = m_lastUid;
        // The original start names the occurrence, written in UTC. At two hours ahead of UTC,
        // 16:00 on May 15 becomes "20240515T140000Z".
        event.recurrence_id = original.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
        event.title = title;
        event.start_time = start;
        event.end_time = end;
        event.raw_icalendar = QStringLiteral("");
        return state.events()->insert(event);
    }

    bool addRule(const QString& word, const char* action)
    {
        FilterRule rule;
        rule.id = QStringLiteral("rule-%1").arg(++m_count);
        rule.name = word;
        rule.type = QLatin1String(FilterType::Pattern);
        // The word goes into the JSON text unescaped, so it must not contain quotes or
        // backslashes.
        rule.conditions
            = QStringLiteral("{\"runtimeType\":\"pattern\",\"titleContains\":[\"%1\"]}").arg(word);
        rule.action = QLatin1String(action);
        // Priorities rise in the order in which the rules are added.
        rule.priority = m_count;
        rule.created_at = Clock::now();
        rule.updated_at = rule.created_at;
        return state.filterRules()->insert(rule);
    }

    bool addView(const QString& id, const QString& calendarIds)
    {
        ViewDef view;
        view.id = id;
        view.name = id;
        // Stored exactly as given, which lets a test pass text that is no JSON list.
        view.calendar_ids = calendarIds;
        view.sort_order = ++m_count;
        view.created_at = Clock::now();
        view.updated_at = view.created_at;
        return state.views()->insert(view);
    }

private:
    int m_count = 0;
    QString m_lastUid;
};

} // namespace

class TestUpcomingEvents : public QObject
{
    Q_OBJECT

private:
    MemorySecretStore m_secrets;

private Q_SLOTS:
    void init();
    void cleanup();
    void keepsWhatIsStillAhead();
    void followsActiveView_data();
    void followsActiveView();
};

void TestUpcomingEvents::init()
{
    // At 14:00 today has events that are over, under way and still to come.
    Clock::setFixedNow(today(14));
}

void TestUpcomingEvents::cleanup()
{
    Clock::setFixedNow(std::nullopt);
}

void TestUpcomingEvents::keepsWhatIsStillAhead()
{
    Store store;
    QVERIFY(store.open());
    QVERIFY(store.addCalendar(QStringLiteral("A"), true));
    QVERIFY(store.addCalendar(QStringLiteral("B"), false));
    const QString a = QStringLiteral("A");
    const QDate yesterday = kToday.addDays(-1);
    const QDate later = kToday.addDays(2);

    QVERIFY(store.add(a, "All-day today", today(0), today(0).addDays(1), true));
    QVERIFY(store.add(a, "All-day tomorrow", tomorrow(0), tomorrow(0).addDays(1), true));
    QVERIFY(store.add(
        a, "All-day later", local(later, QTime(0, 0)), local(later.addDays(1), QTime(0, 0)), true));
    // Covers today and tomorrow but began yesterday, and the expected list leaves it out, unlike
    // the all-day events that start on one of the two days.
    QVERIFY(store.add(
        a, "Trip since yesterday", local(yesterday, QTime(0, 0)), local(later, QTime(0, 0)), true));
    // At 14:00 this one has ten minutes left and stays, while the next ended a minute ago and
    // drops out.
    QVERIFY(store.add(a, "Ongoing", today(13), today(14, 10)));
    QVERIFY(store.add(a, "Ended", today(12), today(13, 59)));
    // Without an end the start decides: 16:00 is ahead and listed, 13:00 has passed and is not.
    QVERIFY(store.add(a, "Open-ended ahead", today(16), std::nullopt));
    QVERIFY(store.add(a, "Open-ended started", today(13), std::nullopt));
    QVERIFY(store.add(a, "Secret", today(15), today(16)));
    QVERIFY(store.add(a, "Gym", today(15, 30), today(16, 30)));
    QVERIFY(store.add(a, "Late", tomorrow(20), tomorrow(21)));
    // The list ends with tomorrow, so 8:00 on May 17 is too late.
    QVERIFY(store.add(a, "Day after", local(later, QTime(8, 0)), local(later, QTime(9, 0))));
    QVERIFY(store.add(QStringLiteral("B"), "Hidden calendar", today(17), today(18)));
    // Weekly on Thursdays since April; tomorrow is a Thursday.
    QVERIFY(store.add(a, "Review", local(QDate(2024, 4, 18), QTime(9, 0)),
        local(QDate(2024, 4, 18), QTime(10, 0)), false, "FREQ=WEEKLY"));
    // Daily, with today's occurrence moved to the evening.
    QVERIFY(store.add(a, "Standup", local(QDate(2024, 5, 8), QTime(16, 0)),
        local(QDate(2024, 5, 8), QTime(16, 15)), false, "FREQ=DAILY"));
    // Must directly follow the series it changes. Today then shows the moved one at 18:00 and
    // nothing at 16:00, while tomorrow keeps the regular 16:00.
    QVERIFY(store.moveOccurrence(today(16), "Standup moved", today(18), today(18, 15)));
    // Hide takes the event out of the list; Dim leaves it in, so "Gym" is still expected.
    QVERIFY(store.addRule(QStringLiteral("Secret"), FilterAction::Hide));
    QVERIFY(store.addRule(QStringLiteral("Gym"), FilterAction::Dim));

    QCOMPARE(store.state.activeViewId(), QStringLiteral("all-calendars"));
    const QList<Event> upcoming = UpcomingEvents::nextDayAndTomorrow(&store.state);
    // Ordered by start across both days, with repeated events placed at the date of their
    // occurrence: "Review" began in April and appears on May 16.
    QCOMPARE(describe(upcoming),
        QStringList({ "All-day today 05-15 00:00", "Ongoing 05-15 13:00", "Gym 05-15 15:30",
            "Open-ended ahead 05-15 16:00", "Standup moved 05-15 18:00",
            "All-day tomorrow 05-16 00:00", "Review 05-16 09:00", "Standup 05-16 16:00",
            "Late 05-16 20:00" }));
    // An all-day event of today counts as next although its start, midnight, is 14 hours past.
    QCOMPARE(UpcomingEvents::next(&store.state)->title, QStringLiteral("All-day today"));

    // All-day items of today stay listed until the day is over.
    Clock::setFixedNow(today(23, 59));
    QCOMPARE(titles(UpcomingEvents::nextDayAndTomorrow(&store.state)).first(),
        QStringLiteral("All-day today"));
}

void TestUpcomingEvents::followsActiveView_data()
{
    QTest::addColumn<QString>("calendarIds"); // of the View "group"; null: no such View
    QTest::addColumn<bool>("viewDeleted");
    QTest::addColumn<bool>("nothingVisible");
    QTest::addColumn<QStringList>("expected");

    // Calendar A is visible in most rows and B is hidden in all of them, so "In A" alone means
    // that the visible calendars were used.
    const QStringList visible { "In A" };
    QTest::newRow("no such View") << QString() << false << false << visible;
    QTest::newRow("empty list: the visible calendars") << "[]" << false << false << visible;
    QTest::newRow("lists a hidden calendar")
        << "[\"B\"]" << false << false << QStringList { "In B" };
    // The View names B first, but the result follows the start times: 17:00 in A, then 17:30 in B.
    QTest::newRow("lists both") << "[\"B\",\"A\"]" << false << false
                                << QStringList { "In A", "In B" };
    // Text that is no JSON list counts as no choice and falls back to the visible calendars. A
    // list whose elements are no text is still a choice, one that matches no calendar.
    QTest::newRow("unreadable list") << "not json" << false << false << visible;
    QTest::newRow("object, not a list") << "{\"ids\":[\"B\"]}" << false << false << visible;
    QTest::newRow("elements that are no text") << "[42]" << false << false << QStringList();
    QTest::newRow("deleted View") << "[\"B\"]" << true << false << visible;
    QTest::newRow("nothing visible, View without calendars")
        << "[]" << false << true << QStringList();
    // A calendar named by the View is shown even when it is hidden itself.
    QTest::newRow("nothing visible, View lists one")
        << "[\"B\"]" << false << true << QStringList { "In B" };
}

void TestUpcomingEvents::followsActiveView()
{
    QFETCH(QString, calendarIds);
    QFETCH(bool, viewDeleted);
    QFETCH(bool, nothingVisible);
    QFETCH(QStringList, expected);

    Store store;
    QVERIFY(store.open());
    QVERIFY(store.addCalendar(QStringLiteral("A"), !nothingVisible));
    QVERIFY(store.addCalendar(QStringLiteral("B"), false));
    // The store's own calendar must be hidden as well, or one would remain visible.
    if (nothingVisible)
        QVERIFY(store.state.calendars()->setVisible(kPersonal, false));
    QVERIFY(store.add(QStringLiteral("A"), "In A", today(17), today(18)));
    QVERIFY(store.add(QStringLiteral("B"), "In B", today(17, 30), today(18)));
    const QString group = QStringLiteral("group");
    // Null creates no View, yet its id is made active below, which covers an active View that
    // doesn't exist.
    if (!calendarIds.isNull())
        QVERIFY(store.addView(group, calendarIds));
    if (viewDeleted)
        QVERIFY(store.state.views()->softDelete(group));
    // Set after a possible deletion, so the deleted View is the active one when the events are
    // read.
    store.state.setActiveViewId(group);

    QCOMPARE(titles(UpcomingEvents::nextDayAndTomorrow(&store.state)), expected);
    const std::optional<Event> next = UpcomingEvents::next(&store.state);
    // For an empty list value(0) gives an empty text, which equals the one used when there is no
    // next event.
    QCOMPARE(next ? next->title : QString(), expected.value(0));
}

QTEST_MAIN(TestUpcomingEvents)
#include "tst_upcomingevents.moc"
