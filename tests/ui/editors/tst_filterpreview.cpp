/*
 * Checks the line in the filter form that says how many coming events a rule would hide or dim.
 * Each test starts on a freshly seeded store with the clock at kNow, opens a FilterFormDialog,
 * works its widgets by object name or loads a stored rule, and then looks at the text of the
 * preview label. The expected texts mostly come from sentence(), and their totals rest on the 40
 * events seeded in init(), so adding or moving a seeded event shifts nearly all of them. Some
 * tests add events or move the clock before they read the label.
 */
#include "model/FilterRule.h"
#include "storage/EventRepository.h"
#include "storage/FilterRuleRepository.h"
#include "ui/common/DialogFixture.h"
#include "ui/common/SeedRows.h"
#include "ui/editors/FilterFormDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTimeEdit>
#include <QToolButton>

using namespace FormDriver;

namespace {

const QString kAccount = QStringLiteral("work-account");
const QString kWork = QStringLiteral("work");
const QString kArchive = QStringLiteral("archive");
// Friday 17 May 2024, 12:00 in Berlin: the window runs from that midnight to 16 June.
const QDateTime kNow(QDate(2024, 5, 17), QTime(10, 0), Qt::UTC);
// Placed in the label by hand: if it is still there after a change, the preview was not rebuilt.
// This also catches a rebuild whose sentence would read the same as before.
const QString kSentinel = QStringLiteral("(not refreshed)");

// Wall-clock time in the local zone, in 2024. The seeded counts rely on that zone being the Berlin
// of kNow, since its midnights bound the window.
QDateTime at(int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2024, month, day), QTime(hour, minute), Qt::LocalTime);
}

// Builds the exact label text, so sentence("hide", 1, 40, "Dentist") gives "Would hide 1 of 40
// events in the next 30 days.  e.g. Dentist", with two spaces before "e.g.". The caller joins
// several examples with commas.
QString sentence(const char* verb, int affected, int total, const QString& examples = QString())
{
    QString text = QStringLiteral("Would %1 %2 of %3 events in the next 30 days.")
                       .arg(QLatin1String(verb))
                       .arg(affected)
                       .arg(total);
    if (!examples.isEmpty())
        text += QStringLiteral("  e.g. ") + examples;
    return text;
}

QString preview(QWidget* dialog)
{
    return child<QLabel>(dialog, QStringLiteral("preview"))->text();
}

} // namespace

class TestFilterPreview : public QObject
{
    Q_OBJECT

private:
    // Made in init() and dropped in cleanup(), which Qt Test runs around each data row too, so
    // rows do not see each other's events. state() may be called only between the two.
    std::unique_ptr<DialogFixture> m_fixture;
    AppState* state() const { return m_fixture->state(); }
    // Brings a new-mode form into the state `setup` names.
    void prepare(FilterFormDialog& dialog, const QString& setup);

private Q_SLOTS:
    void init();
    void cleanup();
    void countsAndExamples_data();
    void countsAndExamples();
    void editHonoursStoredCalendars_data();
    void editHonoursStoredCalendars();
    void refreshTriggers_data();
    void refreshTriggers();
    void followsTheStore();
    void nothingToPreview();
    void movedOccurrenceCountsWhereItLies();
};

// Qt Test skips the test function when a check in here fails, so a broken seed does not show up as
// a wrong count. The rows go in by dependence: the account, the calendars that name it, then the
// events that name the calendars.
void TestFilterPreview::init()
{
    m_fixture = std::make_unique<DialogFixture>();
    QVERIFY(m_fixture->start(kNow));
    AppState* hub = state();
    QVERIFY(SeedRows::clearCalendars(hub));
    QVERIFY(SeedRows::addAccount(hub, kAccount, QStringLiteral("Work")));
    QVERIFY(SeedRows::addCalendar(hub, kWork, QStringLiteral("Team"), kAccount));
    QVERIFY(SeedRows::addCalendar(hub, kArchive, QStringLiteral("Archive"), kAccount, false));

    // 40 events touch the window: a daily series (30), seven single events,
    // an all-day day off, a yearly all-day series and an event of a hidden
    // calendar. Two more lie outside.
    QVERIFY(SeedRows::addEvent(
        hub, "standup", kWork, "Standup", at(5, 17, 9, 30), QStringLiteral("FREQ=DAILY")));
    QVERIFY(SeedRows::addEvent(hub, "lunch-1", kWork, "Lunch", at(5, 18, 12)));
    QVERIFY(SeedRows::addEvent(hub, "dentist", kWork, "Dentist", at(5, 20, 15)));
    QVERIFY(SeedRows::addEvent(hub, "lunch-2", kWork, "Lunch with Ana", at(5, 21, 12)));
    QVERIFY(SeedRows::addEvent(hub, "lunch-3", kWork, "Team lunch", at(5, 22, 12, 30)));
    QVERIFY(SeedRows::addEvent(hub, "lunch-4", kWork, "lunch break", at(5, 23, 13)));
    QVERIFY(SeedRows::addEvent(hub, "lunch-5", kWork, "Lunchtime talk", at(5, 24, 12)));
    // The preview shows the empty title as "(Untitled)". No other seeded event starts at 08:00,
    // which the exact-time row needs for its count of 1.
    QVERIFY(SeedRows::addEvent(hub, "untitled", kWork, "", at(5, 28, 8)));
    QVERIFY(SeedRows::addEvent(hub, "day-off", kWork, "Day off", at(5, 30, 0), {}, true));
    // The series starts in 2020, but only its occurrence of 2 June 2024 falls in the window, so it
    // adds one to the total.
    QVERIFY(SeedRows::addEvent(hub, "birthday", kArchive, "Birthday",
        QDateTime(QDate(2020, 6, 2), QTime(0, 0), Qt::LocalTime), QStringLiteral("FREQ=YEARLY"),
        true));
    QVERIFY(SeedRows::addEvent(hub, "review", kArchive, "Archive review", at(5, 27, 10)));
    // Both titles hold "Lunch", yet 1 April and 1 July lie outside the window. Without that limit
    // the lunch phrase would match seven events instead of five.
    QVERIFY(SeedRows::addEvent(hub, "before", kWork, "Lunch in April", at(4, 1, 12)));
    QVERIFY(SeedRows::addEvent(hub, "after", kWork, "Lunch in July", at(7, 1, 12)));
}

void TestFilterPreview::cleanup()
{
    // The dialogs are locals of the test functions and are gone by now, so none outlives the state
    // it was built on.
    m_fixture.reset();
}

void TestFilterPreview::prepare(FilterFormDialog& dialog, const QString& setup)
{
    // A setup reads "kind:value:dim" with the later parts optional: "pattern:standup:dim" types
    // standup and then picks the dim action. As the colon separates the parts, a time is written
    // with a dot, as in "time:08.00".
    const QStringList parts = setup.split(u':');
    const QString kind = parts.first();
    if (kind == QLatin1String("pattern")) {
        QTest::keyClicks(child<QLineEdit>(&dialog, QStringLiteral("phrases")), parts.value(1));
    } else if (kind == QLatin1String("time")) {
        child<QToolButton>(&dialog, QStringLiteral("type-time"))->click();
        checkBox(&dialog, QStringLiteral("Exact start time"))->click();
        child<QTimeEdit>(&dialog, QStringLiteral("exactTime"))
            ->setTime(QTime::fromString(parts.value(1), QStringLiteral("HH.mm")));
    } else if (kind == QLatin1String("allday")) {
        child<QToolButton>(&dialog, QStringLiteral("type-all_day"))->click();
        checkBox(&dialog, QStringLiteral("Only recurring all-day events"))->click();
    } else if (kind == QLatin1String("specific")) {
        child<QToolButton>(&dialog, QStringLiteral("type-specific"))->click();
    } else if (kind == QLatin1String("seeded")) {
        // Ticked before seeding, so the form already holds a calendar choice when the event
        // arrives.
        child<QListWidget>(&dialog, QStringLiteral("calendars"))
            ->item(0)
            ->setCheckState(Qt::Checked);
        dialog.seedFromEvent(*state()->events()->getById(QStringLiteral("standup")));
    }
    if (parts.contains(QLatin1String("dim")))
        child<QComboBox>(&dialog, QStringLiteral("action"))->setCurrentIndex(1);
}

void TestFilterPreview::countsAndExamples_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("expected");

    // A blank phrase counts as no match, not as a match of everything, and without matches the
    // sentence has no examples.
    QTest::newRow("empty phrase matches nothing") << "pattern:" << sentence("hide", 0, 40);
    QTest::newRow("one of many, no singular form")
        << "pattern:dentist" << sentence("hide", 1, 40, QStringLiteral("Dentist"));
    // Titles match without regard to case and also in the middle, as in "Team lunch". The examples
    // stop at three, here those of 18, 21 and 22 May.
    QTest::newRow("five matches, the first three named")
        << "pattern:lunch"
        << sentence("hide", 5, 40, QStringLiteral("Lunch, Lunch with Ana, Team lunch"));
    // Daily from 17 May to 15 June makes 15 + 15 = 30 occurrences. Today's at 09:30 counts
    // although noon has come, because the window opens at midnight.
    QTest::newRow("a hidden series counts per occurrence")
        << "pattern:standup"
        << sentence("hide", 30, 40, QStringLiteral("Standup, Standup, Standup"));
    // Dimming takes the whole series as one match, so 30 becomes 1, while the total and the
    // examples still go by occurrence.
    QTest::newRow("a dimmed series counts once")
        << "pattern:standup:dim"
        << sentence("dim", 1, 40, QStringLiteral("Standup, Standup, Standup"));
    QTest::newRow("an untitled example")
        << "time:08.00" << sentence("hide", 1, 40, QStringLiteral("(Untitled)"));
    // "Day off" is all-day too but does not recur, which leaves the yearly series alone.
    QTest::newRow("recurring all-day events of a hidden calendar")
        << "allday" << sentence("hide", 1, 40, QStringLiteral("Birthday"));
    QTest::newRow("specific before seeding") << "specific" << sentence("hide", 0, 40);
    QTest::newRow("seeded from a series, calendar list ignored")
        << "seeded" << sentence("hide", 30, 40, QStringLiteral("Standup, Standup, Standup"));
}

void TestFilterPreview::countsAndExamples()
{
    QFETCH(QString, setup);
    QFETCH(QString, expected);
    FilterFormDialog dialog(state(), nullptr);
    prepare(dialog, setup);
    QCOMPARE(preview(&dialog), expected);
    // One row is enough for the pictures. The other rows never show the dialog, so the label must
    // be right without it being visible.
    if (QTest::currentDataTag() == QLatin1String("five matches, the first three named")) {
        dialog.show();
        QVERIFY(saveScreenshots(state()->theme(), &dialog, QStringLiteral("filterform-preview")));
    }
}

void TestFilterPreview::editHonoursStoredCalendars_data()
{
    QTest::addColumn<QString>("calendars");
    QTest::addColumn<QString>("expected");
    // The hidden calendar is listed as a ticked row of its own, so the
    // preview and a save keep the limit; the total still counts every calendar.
    QTest::newRow("hidden calendar")
        << R"(["archive"])" << sentence("hide", 2, 40, QStringLiteral("(Untitled), Birthday"));
    QTest::newRow("visible calendar")
        << R"(["work"])" << sentence("hide", 1, 40, QStringLiteral("Day off"));
    // An empty list sets no limit. The untitled event of 3 June is named before the Birthday of 2
    // June, so the examples are not in plain date order.
    QTest::newRow("every calendar")
        << "[]" << sentence("hide", 3, 40, QStringLiteral("Day off, (Untitled), Birthday"));
}

void TestFilterPreview::editHonoursStoredCalendars()
{
    QFETCH(QString, calendars);
    QFETCH(QString, expected);
    // Gives the hidden calendar a second all-day event, so a limit to it matches 2 where a limit
    // to the visible calendar matches 1.
    QVERIFY(SeedRows::addEvent(state(), "archived-day", kArchive, "", at(6, 3, 0), {}, true));
    FilterRule rule;
    rule.id = QStringLiteral("rule");
    rule.name = QStringLiteral("All-day");
    rule.type = QString::fromLatin1(FilterType::AllDay);
    // With recurringOnly false, single all-day events match as well as repeating ones.
    rule.conditions = QStringLiteral(R"({"runtimeType":"allDay","recurringOnly":false})");
    rule.calendar_ids = calendars;
    // No widget is touched after this, so the preview has to be right from loading the rule alone.
    FilterFormDialog dialog(state(), rule, nullptr);
    // The total is 41 with the extra all-day event.
    QCOMPARE(preview(&dialog), QString(expected).replace(QStringLiteral("of 40"), "of 41"));
}

void TestFilterPreview::refreshTriggers_data()
{
    // `page` is the type page opened first. `change` is an object name, a checkbox caption or a
    // word such as "calendar" that refreshTriggers() handles itself.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("refreshes");

    QTest::newRow("phrase") << "pattern"
                            << "phrase" << true;
    QTest::newRow("case sensitive") << "pattern"
                                    << "Case sensitive" << true;
    QTest::newRow("action") << "pattern"
                            << "action" << true;
    QTest::newRow("type") << "pattern"
                          << "type-time" << true;
    QTest::newRow("exact toggle") << "time"
                                  << "Exact start time" << true;
    QTest::newRow("range toggle") << "time"
                                  << "Time range" << true;
    QTest::newRow("exact time") << "time"
                                << "exactTime" << true;
    QTest::newRow("range start") << "time"
                                 << "rangeStart" << true;
    QTest::newRow("range end") << "time"
                               << "rangeEnd" << true;
    QTest::newRow("weekday") << "time"
                             << "day-thu" << true;
    QTest::newRow("recurring only") << "time"
                                    << "Recurring events only" << true;
    QTest::newRow("recurring all-day only") << "all_day"
                                            << "Only recurring all-day events" << true;
    QTest::newRow("calendar row") << "all_day"
                                  << "calendar" << true;
    // This row and the two after it change settings that have no bearing on which events match, so
    // the label must be left alone.
    QTest::newRow("name") << "pattern"
                          << "name" << false;
    QTest::newRow("enabled") << "pattern"
                             << "Enabled" << false;
    QTest::newRow("suppress reminders") << "pattern"
                                        << "Suppress reminders for matched events" << false;
}

void TestFilterPreview::refreshTriggers()
{
    QFETCH(QString, page);
    QFETCH(QString, change);
    QFETCH(bool, refreshes);
    FilterFormDialog dialog(state(), nullptr);
    dialog.show();
    child<QToolButton>(&dialog, QStringLiteral("type-") + page)->click();
    // Moves to index 1 so that the "action" row, which picks index 0, makes a real change.
    child<QComboBox>(&dialog, QStringLiteral("action"))->setCurrentIndex(1);
    auto* label = child<QLabel>(&dialog, QStringLiteral("preview"));
    // Set only after the page and the action are chosen, as those steps refresh the label
    // themselves.
    label->setText(kSentinel);

    if (change == QLatin1String("phrase") || change == QLatin1String("name")) {
        QTest::keyClicks(child<QLineEdit>(&dialog,
                             change == QLatin1String("name") ? QStringLiteral("name")
                                                             : QStringLiteral("phrases")),
            QStringLiteral("x"));
    } else if (change == QLatin1String("action")) {
        child<QComboBox>(&dialog, change)->setCurrentIndex(0);
    } else if (change.startsWith(QLatin1String("type-"))
        || change.startsWith(QLatin1String("day-"))) {
        child<QToolButton>(&dialog, change)->click();
    } else if (auto* field = child<QTimeEdit>(&dialog, change)) {
        // For "calendar" and the checkbox captions the lookup has to give null, or the chain would
        // stop here. 07:15 must differ from the field's current time, because QTimeEdit signals
        // only a changed value.
        field->setTime(QTime(7, 15));
    } else if (change == QLatin1String("calendar")) {
        child<QListWidget>(&dialog, QStringLiteral("calendars"))
            ->item(0)
            ->setCheckState(Qt::Checked);
    } else {
        QCheckBox* toggle = checkBox(&dialog, change);
        QVERIFY(toggle);
        toggle->click();
    }
    QCOMPARE(label->text() != kSentinel, refreshes);
}

void TestFilterPreview::followsTheStore()
{
    FilterFormDialog dialog(state(), nullptr);
    QTest::keyClicks(child<QLineEdit>(&dialog, QStringLiteral("phrases")), QStringLiteral("gym"));
    QCOMPARE(preview(&dialog), sentence("hide", 0, 40));
    // The wait() below counts only signals sent after it begins, so eventsChanged has to come from
    // the event loop and not from within addEvent().
    QSignalSpy changed(state()->events(), &EventRepository::eventsChanged);
    QVERIFY(SeedRows::addEvent(state(), "gym", kWork, "Gym", at(5, 25, 18)));
    QVERIFY(changed.wait());
    // The open form picks up the new event without another keystroke: the matches go from 0 to 1
    // and the total from 40 to 41.
    QCOMPARE(preview(&dialog), sentence("hide", 1, 41, QStringLiteral("Gym")));
}

void TestFilterPreview::nothingToPreview()
{
    // January 2020 lies before all seeded events, even the first Birthday of 2 June 2020, so the
    // window is empty. The clock is set before the dialog is built, so its first count already
    // uses it.
    Clock::setFixedNow(QDateTime(QDate(2020, 1, 1), QTime(12, 0), Qt::UTC));
    FilterFormDialog dialog(state(), nullptr);
    QTest::keyClicks(child<QLineEdit>(&dialog, QStringLiteral("phrases")), QStringLiteral("lunch"));
    QCOMPARE(preview(&dialog), QStringLiteral("No events in the next 30 days to preview against."));
}

// An occurrence moved beyond the 30 days counts there, not at its old day.
void TestFilterPreview::movedOccurrenceCountsWhereItLies()
{
    QVERIFY(SeedRows::addEvent(state(), "standup-moved", kWork, "Standup", at(6, 20, 9, 30)));
    Event moved = *state()->events()->getById(QStringLiteral("standup-moved"));
    // Turns the single event into an exception of the series: it takes the series' uid, and its
    // recurrence id names the occurrence it replaces. That is 20 May 09:30 in Berlin, written in
    // UTC as 20240520T073000Z.
    moved.uid = QStringLiteral("standup");
    moved.master_event_uid = QStringLiteral("standup");
    moved.recurrence_id = at(5, 20, 9, 30).toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QVERIFY(state()->events()->update(moved));
    FilterFormDialog dialog(state(), nullptr);
    prepare(dialog, QStringLiteral("pattern:standup"));
    // The 20 May slot is vacated and its replacement lies on 20 June, past the window, so the
    // matches drop from 30 to 29 and the total from 40 to 39.
    QCOMPARE(
        preview(&dialog), sentence("hide", 29, 39, QStringLiteral("Standup, Standup, Standup")));
}

// The test class is declared in a .cpp file, so the moc output has to be included after it.
QTEST_MAIN(TestFilterPreview)
#include "tst_filterpreview.moc"
