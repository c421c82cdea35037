/*
 * Tests how duplicate calendars are merged, against real repositories and the fake cloud.
 * Calendars whose urls end in the same id are merged unasked, while those that share just a name
 * are offered as matches and wait for a decision. A test seeds calendars, events and tasks, starts
 * a pass with reconcile() or resolve(), both of which go through run(), and then checks the
 * returned Pass, the stored rows and the request log. The last tests drive the fold itself in
 * small steps, to show that it can be interrupted or overtaken by an edit without losing rows.
 */
#include "CloudTestSupport.h"
#include "model/FilterRule.h"
#include "model/ViewDef.h"
#include "storage/FilterRuleRepository.h"
#include "storage/PreferencesRepository.h"
#include "storage/ViewRepository.h"
#include "sync/cloud/CalendarReconciler.h"

#include <QJsonArray>

using Orvessa::CalendarReconciler;
using Choice = CalendarReconciler::Choice;

namespace {

const QString kAccount = QString::fromLatin1(CloudFixture::kAccountId);
// The preference flagStored() reads. The tests expect it to be set once a pass leaves nothing
// open, and unset while a match awaits an answer or the cloud has refused a merge.
const QString kFlag = QStringLiteral("migrations/orvoDuplicateRepairV1");
// The base for creation times, where kOld.addDays(1) makes a calendar the newer one. It is also
// written as updated_at, so a row that still has it was not saved again.
const QDateTime kOld = QDateTime(QDate(2023, 1, 1), QTime(8, 0), Qt::UTC);

QString pending()
{
    return QStringLiteral("pending");
}

// A pass's outcome.
struct Pass
{
    // True if finished() was emitted before the starting call returned, that is, without the event
    // loop having run.
    bool finishedBeforeReturn = false;
    // One entry per finished() signal, holding the number of calendars removed. Comparing with the
    // list { 1 } therefore also checks that the signal came exactly once.
    QList<int> finished;
    QList<CalendarReconciler::Match> matches;
    int calendarsChanged = 0;
};

} // namespace

// Each test gets its own fixture from init(). The helpers write straight to the repositories, so a
// test can build states that a normal sync would not leave behind.
class TestCalendarReconciler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void twinsMergeWithoutARequest();
    void rulesViewsAndTheDefaultFollow();
    void twinSurvivor_data();
    void twinSurvivor();
    void nameOnlyPairsWaitForTheUser();
    void nameSurvivor_data();
    void nameSurvivor();
    void keptSeparateIsNotOfferedAgain();
    void discardMovesUnpushedRowsFirst();
    void discardOfACloudCalendarDeletesItThere();
    void twoUnpushedCopiesBothStay();
    void whoTakesNoPart();
    void noDuplicates();
    void foldCutBetweenStepsIsRedone_data();
    void foldCutBetweenStepsIsRedone();
    void largeFoldGoesInSteps();

private:
    // Stores a calendar of the given age and returns it as read back. Tests rely on `created` to
    // decide which of two calendars survives.
    Calendar calendar(const QString& id, const QString& url, const QString& name,
        const QDateTime& created = kOld, const QString& accountId = kAccount)
    {
        Calendar calendar;
        calendar.id = id;
        calendar.account_id = accountId;
        calendar.url = url;
        calendar.name = name;
        calendar.sync_enabled = url.startsWith(QLatin1String("orvessa://"));
        calendar.created_at = created;
        calendar.updated_at = created;
        f->hub->calendars()->insert(calendar);
        return *f->hub->calendars()->getById(id);
    }

    // A row in `calendarId`: "pending" or "synced", with server data when synced.
    Event event(const QString& calendarId, const QString& uid, const QString& status,
        const QString& title, bool onServer = true)
    {
        Event event;
        // The calendar is part of the id, so both calendars can hold a copy of one uid:
        // "twin-deleted" and "twin-cloud-deleted". The etag below is built from it, which lets a
        // test tell whose server data a merged row carries.
        event.id = calendarId + u'-' + uid;
        event.calendar_id = calendarId;
        event.uid = uid;
        event.title = title;
        event.start_time = QDateTime(QDate(2024, 6, 3), QTime(9, 0), Qt::UTC);
        event.end_time = event.start_time.addSecs(3600);
        event.raw_icalendar
            = CloudFixture::vcalendar(uid, title, QStringLiteral("20240603T090000Z"));
        event.sync_status = status;
        // Independent of the status: a row can be "synced" and still have no href or etag, which
        // is how the tests make one that was never on a server.
        if (onServer) {
            event.href = QStringLiteral("/calendars/%1/events/%2").arg(calendarId, uid);
            event.etag = QStringLiteral("etag-") + event.id;
        }
        f->hub->events()->insert(event);
        return *f->hub->events()->getById(event.id);
    }

    // Like event(), but always with an href and without an etag. A failed insert marks the test as
    // failed, yet QVERIFY returns from this helper only and the test body runs on.
    void task(
        const QString& calendarId, const QString& uid, const QString& status, const QString& title)
    {
        Task task;
        task.id = calendarId + u'-' + uid;
        task.calendar_id = calendarId;
        task.uid = uid;
        task.title = title;
        task.raw_icalendar = ICalParser::serializeTaskToVCalendar(task);
        task.sync_status = status;
        task.href = QStringLiteral("/calendars/%1/tasks/%2").arg(calendarId, uid);
        QVERIFY(f->hub->tasks()->insert(task));
    }

    // Tests dereference the result directly where the row has to exist. A row deleted on the
    // device is found too, with deleted_at set.
    std::optional<Event> stored(const QString& calendarId, const QString& uid) const
    {
        return f->row(calendarId, uid);
    }

    // Runs one pass on a reconciler of its own and collects what it signals. Since the reconciler
    // is new each time, whatever one pass knows of an earlier one comes from the store.
    Pass run(const std::function<void(CalendarReconciler&)>& start)
    {
        CalendarReconciler reconciler(f->hub.get(), f->api(), nullptr);
        Pass pass;
        // Connected before start(), because a pass with little to do emits finished() within the
        // call.
        connect(&reconciler, &CalendarReconciler::finished, this,
            [&pass](int removed) { pass.finished.append(removed); });
        const QMetaObject::Connection changes = connect(f->hub->calendars(),
            &CalendarRepository::calendarsChanged, this, [&pass] { ++pass.calendarsChanged; });
        start(reconciler);
        // Has to be read before the wait below, which runs the event loop and lets a stepwise pass
        // finish.
        pass.finishedBeforeReturn = !pass.finished.isEmpty();
        if (!QTest::qWaitFor([&pass] { return !pass.finished.isEmpty(); }, 10000))
            qWarning("the pass did not finish");
        QTest::qWait(20); // a second one would come meanwhile
        // The repository outlives this function while `pass` is local to it, so without the
        // disconnect a later change would call a lambda holding a dangling reference. The
        // reconciler's own connection ends with the reconciler.
        disconnect(changes);
        // Copied while the reconciler is still alive.
        pass.matches = reconciler.matches();
        return pass;
    }
    Pass reconcile()
    {
        return run([](CalendarReconciler& reconciler) { reconciler.reconcile(); });
    }
    Pass resolve(const QList<CalendarReconciler::Decision>& decisions)
    {
        return run([&decisions](CalendarReconciler& reconciler) { reconciler.resolve(decisions); });
    }

    // A preference that was never written reads as false.
    bool flagStored() const { return f->hub->preferences()->getBool(kFlag, false); }
    // Counts straight from the table, rows marked as deleted included. A failed query gives -1, so
    // it cannot pass for an empty calendar.
    int rows(const char* table, const QString& calendarId)
    {
        QSqlQuery query(f->store.database.db());
        // A table name cannot be a bound parameter and is put into the text; the callers pass
        // literals. The calendar id is bound.
        query.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE calendar_id = ?")
                          .arg(QLatin1String(table)));
        query.addBindValue(calendarId);
        return query.exec() && query.next() ? query.value(0).toInt() : -1;
    }

    // The uid and title of each event row of the calendar.
    QMultiHash<QString, QString> eventsOf(const QString& calendarId)
    {
        QSqlQuery query(f->store.database.db());
        query.prepare(QStringLiteral("SELECT uid, title FROM events WHERE calendar_id = ?"));
        query.addBindValue(calendarId);
        // A multi-hash, so that two rows with one uid both stay visible to the checks that look
        // for duplicates.
        QMultiHash<QString, QString> events;
        if (query.exec()) {
            while (query.next())
                events.insert(query.value(0).toString(), query.value(1).toString());
        }
        return events;
    }

    std::unique_ptr<CloudFixture> f;
};

// Runs before each test function and each data row, so no calendars carry over. If open() fails
// here, the test itself is not run.
void TestCalendarReconciler::init()
{
    f = std::make_unique<CloudFixture>();
    QVERIFY(f->open());
}

void TestCalendarReconciler::cleanup()
{
    // The step size is static and would outlive the fixture, so the 1 or 2 set by the fold tests
    // is undone here, where it also happens after a failed test.
    Orvessa::CalendarFold::setRowsPerStep(0);
    f.reset();
}

// An on-device calendar and its cloud twin: merged here with no request. Of
// two copies of an event the survivor's stays, unless only the duplicate's
// holds an unpushed change (a deletion too): that one takes the survivor's
// place and its server identifiers. Rows the survivor lacks move over, one
// never on a server as pending; the survivor takes over sync, visibility
// and writability.
void TestCalendarReconciler::twinsMergeWithoutARequest()
{
    // The older of the two and therefore the survivor. It is not synced, is hidden and is
    // read-only, so a change of any of these below must come from the duplicate.
    Calendar device = calendar(
        QStringLiteral("twin"), QStringLiteral("local://calendar/T"), QStringLiteral("Trips"));
    device.is_visible = false;
    device.is_read_only = true;
    f->hub->calendars()->update(device);
    calendar(QStringLiteral("twin-cloud"), QStringLiteral("orvessa://T"), QStringLiteral("Trips"),
        kOld.addDays(1));
    // Both copies are synced and titled after their calendar, so the title shows which one was
    // kept.
    for (const char* side : { "twin", "twin-cloud" })
        event(QLatin1String(side), QStringLiteral("both"), QStringLiteral("synced"),
            QLatin1String(side));
    const Event survivorCopy
        = event("twin", QStringLiteral("edited"), QStringLiteral("synced"), QStringLiteral("Old"));
    event("twin-cloud", QStringLiteral("edited"), pending(), QStringLiteral("Edited there"));
    event("twin", QStringLiteral("deleted"), QStringLiteral("synced"), QStringLiteral("Deleted"));
    const Event tombstone = event(
        "twin-cloud", QStringLiteral("deleted"), QStringLiteral("synced"), QStringLiteral("x"));
    // The deletion is the duplicate's unpushed change here, set against a live synced copy in the
    // survivor.
    QVERIFY(f->hub->events()->remove(tombstone.id));
    event("twin-cloud", QStringLiteral("moved"), QStringLiteral("synced"), QStringLiteral("Moved"));
    // Marked "synced" but without href or etag. After the move it has to be pending, or it would
    // never be uploaded.
    event("twin-cloud", QStringLiteral("never"), QStringLiteral("synced"), QStringLiteral("Never"),
        false);
    task("twin", QStringLiteral("chore"), QStringLiteral("synced"), QStringLiteral("Here"));
    task("twin-cloud", QStringLiteral("chore"), pending(), QStringLiteral("Done there"));
    task(
        "twin-cloud", QStringLiteral("errand"), QStringLiteral("synced"), QStringLiteral("Errand"));

    const Pass pass = reconcile();
    QVERIFY(pass.finishedBeforeReturn);
    QCOMPARE(pass.finished, QList<int> { 1 });
    QCOMPARE(f->logged(), 0);
    QVERIFY(!f->hub->calendars()->getById(QStringLiteral("twin-cloud")));
    const Calendar survivor = f->calendar(QStringLiteral("twin"));
    QVERIFY(survivor.sync_enabled && survivor.is_visible && !survivor.is_read_only);
    // "both", "edited", "deleted", "moved" and "never", one row each; the deleted one counts
    // because rows() does not filter.
    QCOMPARE(rows("events", QStringLiteral("twin")), 5);

    QCOMPARE(stored("twin", QStringLiteral("both"))->title, QStringLiteral("twin"));
    const Event edit = *stored("twin", QStringLiteral("edited"));
    QCOMPARE(edit.title, QStringLiteral("Edited there"));
    QCOMPARE(edit.sync_status, pending());
    // The content is the duplicate's but the identifiers are the survivor's, so the later push
    // addresses the server's copy that belongs to the surviving calendar.
    QCOMPARE(edit.href, survivorCopy.href);
    QCOMPARE(edit.etag, survivorCopy.etag);
    const Event deletion = *stored("twin", QStringLiteral("deleted"));
    QVERIFY(deletion.deleted_at);
    // The survivor's etag. The duplicate's own would have been "etag-twin-cloud-deleted".
    QCOMPARE(deletion.etag, QStringLiteral("etag-twin-deleted"));
    QCOMPARE(stored("twin", QStringLiteral("moved"))->sync_status, QStringLiteral("synced"));
    QCOMPARE(stored("twin", QStringLiteral("never"))->sync_status, pending());
    QCOMPARE(f->hub->tasks()->getByUid(QStringLiteral("chore"), QStringLiteral("twin"))->title,
        QStringLiteral("Done there"));
    QVERIFY(f->hub->tasks()->getByUid(QStringLiteral("errand"), QStringLiteral("twin")));
    QCOMPARE(rows("tasks", QStringLiteral("twin")), 2);
}

// The device's default calendar merges into the synced one of its name:
// filter rules and Views that name it name the survivor once, others are not
// saved, and the default mark moves to the survivor.
void TestCalendarReconciler::rulesViewsAndTheDefaultFollow()
{
    calendar(QStringLiteral("keep"), QStringLiteral("orvessa://W"), QStringLiteral("Work"));
    calendar(QStringLiteral("dup"), QStringLiteral("local://calendar/D"), QStringLiteral("Work"),
        kOld.addDays(1));
    QVERIFY(f->hub->calendars()->setDefault(QStringLiteral("dup")));
    // Adds a rule whose updated_at is kOld. As in the other helpers, QVERIFY here leaves the
    // lambda and not the test.
    const auto rule = [this](const QString& id, const QString& ids, const QString& eventCalendar) {
        FilterRule rule;
        rule.id = id;
        rule.name = id;
        rule.type = QLatin1String(FilterType::Specific);
        rule.calendar_ids = ids;
        rule.event_calendar_id = eventCalendar;
        rule.conditions = QStringLiteral("{}");
        rule.created_at = rule.updated_at = kOld;
        QVERIFY(f->hub->filterRules()->insert(rule));
    };
    // Names both calendars: putting "keep" in place of "dup" gives keep, keep, other, which has to
    // shrink to ["keep","other"].
    rule(QStringLiteral("both"), QStringLiteral(R"(["dup","keep","other"])"), QString());
    rule(QStringLiteral("event"), QStringLiteral("[]"), QStringLiteral("dup"));
    // Repeats "other" on purpose. The list does not name the duplicate, so even its own repetition
    // has to stay and the rule must not be saved.
    rule(QStringLiteral("untouched"), QStringLiteral(R"(["other","other"])"), QString());
    for (const auto& [id, ids] : { std::pair { "only-dup", R"(["dup"])" }, { "all", "[]" } }) {
        ViewDef view;
        view.id = QLatin1String(id);
        view.name = view.id;
        view.calendar_ids = QLatin1String(ids);
        view.created_at = view.updated_at = kOld;
        QVERIFY(f->hub->views()->insert(view));
    }

    // No reconcile() came before this: a decision carries both ids and is enough by itself for a
    // new reconciler.
    QCOMPARE(resolve({ { QStringLiteral("dup"), QStringLiteral("keep"), Choice::Merge } }).finished,
        QList<int> { 1 });
    QCOMPARE(f->logged(), 0); // nothing of this device's calendar is in the cloud
    QHash<QString, FilterRule> rules;
    for (const FilterRule& stored : f->hub->filterRules()->getAll())
        rules.insert(stored.id, stored);
    QCOMPARE(rules["both"].calendar_ids, QStringLiteral(R"(["keep","other"])"));
    QCOMPARE(rules["event"].event_calendar_id, QStringLiteral("keep"));
    QCOMPARE(rules["untouched"].calendar_ids, QStringLiteral(R"(["other","other"])"));
    QCOMPARE(rules["untouched"].updated_at, kOld);
    QHash<QString, ViewDef> views;
    for (const ViewDef& stored : f->hub->views()->getAll())
        views.insert(stored.id, stored);
    QCOMPARE(views["only-dup"].calendar_ids, QStringLiteral(R"(["keep"])"));
    // An empty list has to remain empty. Had the survivor been added, the View would have been
    // narrowed to one calendar.
    QCOMPARE(views["all"].calendar_ids, QStringLiteral("[]"));
    QCOMPARE(views["all"].updated_at, kOld);
    QVERIFY(f->calendar(QStringLiteral("keep")).is_default);
}

void TestCalendarReconciler::twinSurvivor_data()
{
    QTest::addColumn<bool>("secondIsDefault");
    // Counted from the creation date of the first calendar, "a"; a negative number makes the
    // second one older.
    QTest::addColumn<int>("secondDaysLater");
    QTest::addColumn<QString>("secondId");
    QTest::addColumn<QString>("survivor");
    // The rows give the order of the rules: the default first, then the earlier creation time,
    // then the smaller id.
    QTest::newRow("default beats older") << true << 1 << "b"
                                         << "b";
    QTest::newRow("older wins") << false << 1 << "b"
                                << "a";
    // The second is created at kOld minus one day, 31 December 2022, so "a" is the newer one and
    // goes.
    QTest::newRow("newer loses") << false << -1 << "b"
                                 << "b";
    // With equal times the ids decide, and "0" sorts before "a".
    QTest::newRow("same time: smaller id") << false << 0 << "0"
                                           << "0";
}

void TestCalendarReconciler::twinSurvivor()
{
    QFETCH(bool, secondIsDefault);
    QFETCH(int, secondDaysLater);
    QFETCH(QString, secondId);
    QFETCH(QString, survivor);
    // The names differ, so the shared S at the end of the two urls is what makes these calendars
    // twins.
    calendar(QStringLiteral("a"), QStringLiteral("orvessa://S"), QStringLiteral("One"));
    calendar(secondId, QStringLiteral("local://calendar/S"), QStringLiteral("Two"),
        kOld.addDays(secondDaysLater));
    if (secondIsDefault)
        QVERIFY(f->hub->calendars()->setDefault(secondId));
    QCOMPARE(reconcile().finished, QList<int> { 1 });
    QCOMPARE(f->hub->calendars()->getAll().size(), 1);
    QCOMPARE(f->hub->calendars()->getAll().first().id, survivor);
}

// Calendars that share only a name (letter case and blanks aside) are not
// merged by a pass: it offers them, sends nothing and stores no flag. The
// user's merge asks the cloud first, then merges here.
void TestCalendarReconciler::nameOnlyPairsWaitForTheUser()
{
    // W1 and W2 are different cloud calendars, and just the names agree once case and blanks are
    // ignored.
    calendar(QStringLiteral("w1"), QStringLiteral("orvessa://W1"), QStringLiteral("Work"));
    calendar(QStringLiteral("w2"), QStringLiteral("orvessa://W2"), QStringLiteral(" work "),
        kOld.addDays(1));
    // An unpushed row that exists on the device alone. The cloud's merge cannot carry it over, so
    // the merge here has to.
    event("w2", QStringLiteral("plan"), pending(), QStringLiteral("Plan"));
    f->cloud.addCalendar(CloudFixture::kAda, QStringLiteral("W1"), QStringLiteral("Work"));
    f->serverEvent(QStringLiteral("W2"), QStringLiteral("there"), QStringLiteral("There"));

    const Pass asked = reconcile();
    QCOMPARE(asked.finished, QList<int> { 0 });
    QCOMPARE(asked.matches.size(), 1);
    QCOMPARE(asked.matches.first().duplicateId, QStringLiteral("w2"));
    QCOMPARE(asked.matches.first().duplicateName, QStringLiteral(" work "));
    QCOMPARE(asked.matches.first().survivorId, QStringLiteral("w1"));
    QCOMPARE(asked.matches.first().survivorName, QStringLiteral("Work"));
    QCOMPARE(asked.calendarsChanged, 0);
    QCOMPARE(f->logged(), 0);
    QCOMPARE(f->hub->calendars()->getAll().size(), 2);
    QVERIFY(!flagStored());

    // A second reconciler acts on the answer; the match offered by the first one is not needed for
    // it.
    const Pass merged = resolve({ { QStringLiteral("w2"), QStringLiteral("w1"), Choice::Merge } });
    QCOMPARE(merged.finished, QList<int> { 1 });
    QVERIFY(merged.matches.isEmpty());
    QCOMPARE(f->requests(), QStringList { QStringLiteral("POST /calendars/W1/merge") });
    QCOMPARE(f->cloud.apiRequests().first().body,
        QJsonObject({ { "source_calendar_ids", QJsonArray { "W2" } } }));
    // The server has moved its own event "there" from W2 to W1, and W2 is gone from the cloud.
    QVERIFY(f->cloud.event(CloudFixture::kAda, QStringLiteral("W1"), QStringLiteral("there")));
    QVERIFY(!f->cloud.calendar(CloudFixture::kAda, QStringLiteral("W2")));
    QVERIFY(!f->hub->calendars()->getById(QStringLiteral("w2")));
    QCOMPARE(stored("w1", QStringLiteral("plan"))->sync_status, pending());
    QVERIFY(flagStored());

    // From now on a pair that shares only a name is left alone.
    calendar(QStringLiteral("w3"), QStringLiteral("orvessa://W3"), QStringLiteral("WORK"));
    // The new calendar "w3" is called "WORK" and would have matched "w1" before the flag was
    // stored.
    const Pass after = reconcile();
    QCOMPARE(after.finished, QList<int> { 0 });
    QVERIFY(after.matches.isEmpty());
}

void TestCalendarReconciler::nameSurvivor_data()
{
    QTest::addColumn<QString>("firstUrl");
    QTest::addColumn<QString>("secondUrl");
    QTest::addColumn<bool>("secondIsDefault");
    QTest::addColumn<QString>("survivor");
    // The second calendar is neither older, nor the default, nor in the cloud here, so its url is
    // what makes it the survivor.
    QTest::newRow("personal beats the default and the older")
        << "orvessa://P"
        << "local://calendar/orvessa-personal-default" << false << "second";
    // Being in the cloud counts for more than being the default; the next row shows that the
    // default decides between two cloud calendars.
    QTest::newRow("the cloud's beats this device's default")
        << "orvessa://P"
        << "local://calendar/Q" << true << "first";
    QTest::newRow("both in the cloud: the default") << "orvessa://P"
                                                    << "orvessa://Q" << true << "second";
}

// Whom the device's calendar would merge into.
void TestCalendarReconciler::nameSurvivor()
{
    QFETCH(QString, firstUrl);
    QFETCH(QString, secondUrl);
    QFETCH(bool, secondIsDefault);
    QFETCH(QString, survivor);
    calendar(QStringLiteral("first"), firstUrl, QStringLiteral("Home"));
    calendar(QStringLiteral("second"), secondUrl, QStringLiteral("Home"), kOld.addDays(1));
    if (secondIsDefault)
        QVERIFY(f->hub->calendars()->setDefault(QStringLiteral("second")));
    // One pass is enough: it changes nothing and just reports which calendar it would keep.
    const Pass pass = reconcile();
    QCOMPARE(pass.matches.size(), 1);
    QCOMPARE(pass.matches.first().survivorId, survivor);
}

// "Keep separate" is remembered; a merge the cloud refuses is offered again,
// and only then is the pass settled.
void TestCalendarReconciler::keptSeparateIsNotOfferedAgain()
{
    calendar(QStringLiteral("w1"), QStringLiteral("orvessa://W1"), QStringLiteral("Work"));
    calendar(QStringLiteral("w2"), QStringLiteral("orvessa://W2"), QStringLiteral("Work"),
        kOld.addDays(1));
    // An independent second pair, so that one call to resolve() can mix two kinds of answer.
    calendar(QStringLiteral("h1"), QStringLiteral("orvessa://H1"), QStringLiteral("Home"));
    calendar(QStringLiteral("h2"), QStringLiteral("local://calendar/H2"), QStringLiteral("Home"));
    f->cloud.addCalendar(CloudFixture::kAda, QStringLiteral("W1"), QStringLiteral("Work"));
    // The fault takes effect once: the first merge request is refused and the one at the end of
    // the test goes through.
    FakeCloud::Fault refused;
    refused.path = QRegularExpression(QStringLiteral("/merge$"));
    f->cloud.addFault(refused);

    QCOMPARE(reconcile().matches.size(), 2);
    const Pass decided
        = resolve({ { QStringLiteral("h2"), QStringLiteral("h1"), Choice::KeepSeparate },
            { QStringLiteral("w2"), QStringLiteral("w1"), Choice::Merge } });
    // Keeping "h2" removes nothing and the merge of "w2" was refused, so the count is 0 and the
    // four calendars remain.
    QCOMPARE(decided.finished, QList<int> { 0 });
    QCOMPARE(f->hub->calendars()->getAll().size(), 4);
    QVERIFY(!flagStored());

    const Pass again = reconcile();
    // The Home pair is missing now, because its answer was stored even though the other decision
    // in the same call failed.
    QCOMPARE(again.matches.size(), 1);
    QCOMPARE(again.matches.first().duplicateId, QStringLiteral("w2"));
    QCOMPARE(resolve({ { QStringLiteral("w2"), QStringLiteral("w1"), Choice::Merge } }).finished,
        QList<int> { 1 });
    QVERIFY(flagStored());
    QVERIFY(f->hub->calendars()->getById(QStringLiteral("h2")));
}

// "Discard local" moves the rows with unpushed changes to the synced
// calendar, then removes the device's calendar with the rest of its rows.
void TestCalendarReconciler::discardMovesUnpushedRowsFirst()
{
    calendar(QStringLiteral("synced"), QStringLiteral("orvessa://W1"), QStringLiteral("Work"));
    calendar(
        QStringLiteral("device"), QStringLiteral("local://calendar/D"), QStringLiteral("Work"));
    // The three cases of a discard follow: "shared" is edited on the device and also in the cloud
    // calendar, "new" is pending on the device alone, and "old" has no pending change.
    event("synced", QStringLiteral("shared"), QStringLiteral("synced"), QStringLiteral("Cloud's"));
    event("device", QStringLiteral("shared"), pending(), QStringLiteral("Edited here"), false);
    event("device", QStringLiteral("new"), pending(), QStringLiteral("New here"), false);
    event("device", QStringLiteral("old"), QStringLiteral("synced"), QStringLiteral("Old"), false);
    QVERIFY(f->hub->calendars()->setDefault(QStringLiteral("device")));

    const Pass pass
        = resolve({ { QStringLiteral("device"), QStringLiteral("synced"), Choice::Discard } });
    QCOMPARE(pass.finished, QList<int> { 1 });
    // The discarded calendar was never in the cloud, so there is nothing to delete there.
    QCOMPARE(f->logged(), 0);
    QVERIFY(!f->hub->calendars()->getById(QStringLiteral("device")));
    QCOMPARE(rows("events", QStringLiteral("device")), 0);
    const Event edit = *stored("synced", QStringLiteral("shared"));
    QCOMPARE(edit.title, QStringLiteral("Edited here"));
    // The edit took over the synced copy's etag, as in a merge.
    QCOMPARE(edit.etag, QStringLiteral("etag-synced-shared"));
    QCOMPARE(stored("synced", QStringLiteral("new"))->sync_status, pending());
    // This is where a discard differs from a merge: a "synced" row without server data moves along
    // in a merge but is dropped here, as only pending rows are rescued.
    QVERIFY(!stored("synced", QStringLiteral("old")));
    QVERIFY(f->calendar(QStringLiteral("synced")).is_default);
}

// A discarded calendar that is in the cloud is deleted there first; refused,
// it stays here.
void TestCalendarReconciler::discardOfACloudCalendarDeletesItThere()
{
    calendar(QStringLiteral("w1"), QStringLiteral("orvessa://W1"), QStringLiteral("Work"));
    calendar(QStringLiteral("w2"), QStringLiteral("orvessa://W2"), QStringLiteral("Work"));
    f->cloud.addCalendar(CloudFixture::kAda, QStringLiteral("W2"), QStringLiteral("Work"));
    FakeCloud::Fault refused;
    refused.method = "DELETE";
    // Anchored at both ends, so the fault applies to the calendar itself and to no path below it.
    refused.path = QRegularExpression(QStringLiteral("^/calendars/W2$"));
    f->cloud.addFault(refused);
    const CalendarReconciler::Decision discard { QStringLiteral("w2"), QStringLiteral("w1"),
        Choice::Discard };
    // The cloud is asked before anything is removed here, so a refusal leaves the local calendar
    // whole and the decision can be sent again.
    QCOMPARE(resolve({ discard }).finished, QList<int> { 0 });
    QVERIFY(f->hub->calendars()->getById(QStringLiteral("w2")));
    QCOMPARE(resolve({ discard }).finished, QList<int> { 1 });
    // One request per call to resolve(): the refused one is not repeated within its own pass.
    QCOMPARE(f->requests(),
        QStringList(
            { QStringLiteral("DELETE /calendars/W2"), QStringLiteral("DELETE /calendars/W2") }));
    QVERIFY(!f->cloud.calendar(CloudFixture::kAda, QStringLiteral("W2")));
    QVERIFY(!f->hub->calendars()->getById(QStringLiteral("w2")));
}

// Both copies of an event hold unpushed changes: the duplicate's stays in
// its calendar, which is therefore not removed.
void TestCalendarReconciler::twoUnpushedCopiesBothStay()
{
    calendar(QStringLiteral("s"), QStringLiteral("local://calendar/S"), QStringLiteral("Trips"));
    calendar(QStringLiteral("d"), QStringLiteral("orvessa://S"), QStringLiteral("Trips"),
        kOld.addDays(1));
    event("s", QStringLiteral("plan"), pending(), QStringLiteral("Here"));
    event("d", QStringLiteral("plan"), pending(), QStringLiteral("There"));
    // Has no counterpart in the survivor, so it still moves although "plan" blocks the removal of
    // its calendar.
    event("d", QStringLiteral("other"), pending(), QStringLiteral("Other"));
    // Counts removed calendars, not moved rows, hence 0 even though "other" was moved.
    QCOMPARE(reconcile().finished, QList<int> { 0 });
    QCOMPARE(stored("s", QStringLiteral("plan"))->title, QStringLiteral("Here"));
    QCOMPARE(stored("d", QStringLiteral("plan"))->title, QStringLiteral("There"));
    QVERIFY(stored("s", QStringLiteral("other")));
    QVERIFY(f->hub->calendars()->getById(QStringLiteral("d")));
}

// Accounts excluded from sync, calendars shared with the user and calendars
// of different accounts never group.
void TestCalendarReconciler::whoTakesNoPart()
{
    QVERIFY(f->addAccount(QStringLiteral("sample"), true));
    QVERIFY(f->addAccount(QStringLiteral("second"), false));
    // Same url and same name, so these two would be merged if their account took part in sync.
    for (const char* id : { "x1", "x2" })
        calendar(QLatin1String(id), QStringLiteral("orvessa://X"), QStringLiteral("Sample"), kOld,
            QStringLiteral("sample"));
    calendar(QStringLiteral("mine"), QStringLiteral("orvessa://M"), QStringLiteral("Mine"));
    // The same url and name as "mine", with just the account being different.
    calendar(QStringLiteral("theirs"), QStringLiteral("orvessa://M"), QStringLiteral("Mine"), kOld,
        QStringLiteral("second"));
    Calendar shared = calendar(
        QStringLiteral("shared"), QStringLiteral("local://calendar/M"), QStringLiteral("Mine"));
    // Set by an update, as the helper has no parameter for it. Without this mark the calendar
    // would be a twin of "mine", both urls ending in M.
    shared.shared_with_me = true;
    QVERIFY(f->hub->calendars()->update(shared));
    const Pass pass = reconcile();
    QCOMPARE(pass.finished, QList<int> { 0 });
    QVERIFY(pass.matches.isEmpty());
    // x1, x2, mine, theirs and shared: none was merged.
    QCOMPARE(f->hub->calendars()->getAll().size(), 5);
}

// Nothing to repair: finished(0) at once, no change signal, and the pass
// counts as done.
void TestCalendarReconciler::noDuplicates()
{
    calendar(QStringLiteral("one"), QStringLiteral("orvessa://one"), QStringLiteral("One"));
    calendar(QStringLiteral("two"), QStringLiteral("local://calendar/two"), QStringLiteral("Two"));
    const Pass pass = reconcile();
    QVERIFY(pass.finishedBeforeReturn);
    QCOMPARE(pass.finished, QList<int> { 0 });
    // An idle pass must not write to the calendars, or listeners would refresh for nothing.
    QCOMPARE(pass.calendarsChanged, 0);
    QVERIFY(flagStored());
}

void TestCalendarReconciler::foldCutBetweenStepsIsRedone_data()
{
    // The number of steps after which the fold is dropped; 0 lets it run to its end.
    QTest::addColumn<int>("cutAfter");
    QTest::newRow("not cut") << 0;
    QTest::newRow("after the first step") << 1;
    QTest::newRow("half way") << 3;
    // The duplicate holds six events, and at one row a step six steps deal with them, leaving its
    // task for the next pass.
    QTest::newRow("before the tasks") << 6;
}

// A fold of a row a step: after every step each event is in one calendar
// (none lost, none twice in the survivor) and every unpushed edit is there
// once. A fold cut short, as when the program ends, is finished by the next
// pass, with the same outcome as one that ran through.
void TestCalendarReconciler::foldCutBetweenStepsIsRedone()
{
    QFETCH(int, cutAfter);
    // The older one, so the pass that follows a cut picks the same survivor as the fold started by
    // hand below.
    const Calendar here = calendar(
        QStringLiteral("here"), QStringLiteral("local://calendar/T"), QStringLiteral("Trips"));
    const Calendar there = calendar(QStringLiteral("there"), QStringLiteral("orvessa://T"),
        QStringLiteral("Trips"), kOld.addDays(1));
    const QString synced = QStringLiteral("synced");
    event("here", QStringLiteral("both"), synced, QStringLiteral("Both"));
    event("here", QStringLiteral("edited"), synced, QStringLiteral("Old"));
    event("here", QStringLiteral("plan"), pending(), QStringLiteral("Here"));
    event("here", QStringLiteral("kept"), synced, QStringLiteral("Kept"));
    event("there", QStringLiteral("both"), synced, QStringLiteral("Both"));
    event("there", QStringLiteral("edited"), pending(), QStringLiteral("Edited there"));
    event("there", QStringLiteral("moved"), synced, QStringLiteral("Moved"));
    event("there", QStringLiteral("never"), synced, QStringLiteral("Never"), false);
    event("there", QStringLiteral("plan"), pending(), QStringLiteral("There"));
    event("there", QStringLiteral("mine"), pending(), QStringLiteral("Mine there"));
    task("there", QStringLiteral("chore"), pending(), QStringLiteral("Chore"));
    const QSet<QString> everyEvent { QStringLiteral("both"), QStringLiteral("edited"),
        QStringLiteral("plan"), QStringLiteral("kept"), QStringLiteral("moved"),
        QStringLiteral("never"), QStringLiteral("mine") };
    // "plan" has an unpushed copy on each side, so both of its titles are listed and neither may
    // disappear.
    const QStringList unpushed { QStringLiteral("Edited there"), QStringLiteral("Here"),
        QStringLiteral("There"), QStringLiteral("Mine there") };

    // One row a step puts a check after each single row handled.
    Orvessa::CalendarFold::setRowsPerStep(1);
    // A failing check returns from this lambda alone, so the callers ask currentTestFailed() and
    // stop themselves.
    const auto checkBoundary = [&] {
        const QMultiHash<QString, QString> survivor = eventsOf(QStringLiteral("here"));
        const QMultiHash<QString, QString> duplicate = eventsOf(QStringLiteral("there"));
        QSet<QString> all(survivor.keyBegin(), survivor.keyEnd());
        all.unite(QSet<QString>(duplicate.keyBegin(), duplicate.keyEnd()));
        QCOMPARE(all, everyEvent);
        // An event may be missing from the survivor while it waits in the duplicate, but a second
        // copy in the survivor would mean that a row was moved without replacing the old one.
        for (const QString& uid : everyEvent)
            QVERIFY2(survivor.count(uid) <= 1, qPrintable(uid));
        QList<QString> titles = survivor.values() + duplicate.values();
        // Counted over both calendars: 0 would be a lost edit and 2 a copied one.
        for (const QString& title : unpushed)
            QVERIFY2(titles.count(title) == 1, qPrintable(title));
        QCOMPARE(rows("tasks", QStringLiteral("here")) + rows("tasks", QStringLiteral("there")), 1);
    };
    {
        // The duplicate is passed first and the survivor second. The enclosing block destroys the
        // fold before the next pass, which then has just the stored rows to go on, as after a
        // restart.
        Orvessa::CalendarFold fold(f->hub.get(), there, here, false);
        int steps = 0;
        bool over = false;
        while (!over && (cutAfter == 0 || steps < cutAfter)) {
            over = fold.step();
            ++steps;
            checkBoundary();
            if (QTest::currentTestFailed())
                return;
        }
        // Applies to the uncut run: six events and one task make seven rows, and the fold needs at
        // least one more step to end.
        QVERIFY(cutAfter > 0 || steps > 7);
    }
    if (cutAfter > 0)
        QCOMPARE(reconcile().finished, QList<int> { 0 }); // "plan" holds the duplicate

    checkBoundary();
    if (QTest::currentTestFailed())
        return;
    const QMultiHash<QString, QString> survivor = eventsOf(QStringLiteral("here"));
    // All seven events are in the survivor, whether the fold ran through or was cut and redone.
    QCOMPARE(QSet<QString>(survivor.keyBegin(), survivor.keyEnd()), everyEvent);
    QCOMPARE(survivor.value(QStringLiteral("edited")), QStringLiteral("Edited there"));
    QCOMPARE(stored("here", QStringLiteral("edited"))->sync_status, pending());
    QCOMPARE(stored("here", QStringLiteral("edited"))->etag, QStringLiteral("etag-here-edited"));
    QCOMPARE(survivor.value(QStringLiteral("plan")), QStringLiteral("Here"));
    QCOMPARE(stored("here", QStringLiteral("never"))->sync_status, pending());
    // What is left in the duplicate is its own unpushed copy of "plan", the reason it was not
    // removed.
    QCOMPARE(eventsOf(QStringLiteral("there")).values(), QStringList { QStringLiteral("There") });
    QCOMPARE(rows("tasks", QStringLiteral("here")), 1);
}

// A fold of more rows than a step takes goes on from the event loop: the
// pass finishes later, with one change notification per repository, and an
// edit made between two steps is kept.
void TestCalendarReconciler::largeFoldGoesInSteps()
{
    calendar(QStringLiteral("here"), QStringLiteral("local://calendar/L"), QStringLiteral("Long"));
    calendar(QStringLiteral("there"), QStringLiteral("orvessa://L"), QStringLiteral("Long"),
        kOld.addDays(1));
    const QString synced = QStringLiteral("synced");
    // Ten events on each side at two rows a step need several steps, so the pass cannot end inside
    // the call that starts it.
    for (int n = 0; n < 10; ++n) {
        const QString uid = QStringLiteral("e%1").arg(n);
        event("here", uid, synced, QStringLiteral("Here"));
        event("there", uid, synced, QStringLiteral("There"));
    }
    QTest::qWait(400); // the set-up's own notices
    // Created after the wait, so the notices caused by the inserts above are not counted.
    QSignalSpy events(f->hub->events(), &EventRepository::eventsChanged);
    Orvessa::CalendarFold::setRowsPerStep(2);

    // The edit runs after reconcile() has returned but before run() starts the event loop, which
    // is the gap between two steps that a user's edit could fall into.
    Pass pass = run([this](CalendarReconciler& reconciler) {
        reconciler.reconcile();
        // Not folded yet: edited here meanwhile, it replaces the survivor's copy.
        std::optional<Event> late = stored("there", QStringLiteral("e9"));
        QVERIFY(late);
        late->title = QStringLiteral("Edited meanwhile");
        // The pending status is what makes the duplicate's copy win; with "synced" the survivor's
        // "Here" would have stayed.
        late->sync_status = pending();
        QVERIFY(f->hub->events()->update(*late));
    });
    QVERIFY(!pass.finishedBeforeReturn);
    QCOMPARE(pass.finished, QList<int> { 1 });
    QCOMPARE(pass.calendarsChanged, 1);
    QVERIFY(!f->hub->calendars()->getById(QStringLiteral("there")));
    QCOMPARE(rows("events", QStringLiteral("here")), 10);
    QCOMPARE(stored("here", QStringLiteral("e9"))->title, QStringLiteral("Edited meanwhile"));
    // Synced on both sides and not edited, so the survivor's copy was kept.
    QCOMPARE(stored("here", QStringLiteral("e0"))->title, QStringLiteral("Here"));
    // Leaves time for a delayed notice to arrive, so that the count below would show a second one.
    QTest::qWait(400);
    QCOMPARE(events.size(), 1);
}

// Runs the tests with a core application: an event loop is needed for the network and the timers,
// but no display.
QTEST_GUILESS_MAIN(TestCalendarReconciler)
#include "tst_calendarreconciler.moc"
