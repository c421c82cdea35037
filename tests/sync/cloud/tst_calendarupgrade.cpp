/*
 * Moves on-device calendars to the cloud by running CalendarUpgradeService against a fake server
 * in the same process. The upgrade() helper starts the service, lets a test act while the
 * registration is out, and returns the signals it collected. Uploads can still be open when it
 * returns, so tests that look at uploaded rows call uploadsAnswered() first. The order under test
 * is registration, then the switch of the address, then the uploads. Store and server sit together
 * in the fixture f, which is built anew for each test and each data row.
 */
#include "CloudTestSupport.h"
#include "model/CalendarKey.h"
#include "sync/cloud/CalendarUpgradeService.h"
#include "sync/common/SyncRunGuard.h"

#include <QJsonArray>

using Orvessa::CalendarUpgradeService;

namespace {

const QString kFamily = QStringLiteral("family");

// What one upgrade signalled.
struct Upgrade
{
    int started = 0;
    QStringList completed; // server ids
    QStringList failed; // reasons
};

QString pending()
{
    return QStringLiteral("pending");
}

QString synced()
{
    return QStringLiteral("synced");
}

} // namespace

// QTest finds the private slots by name: init() and cleanup() run around each test and each data
// row, and a slot ending in _data fills the table for the slot it is named after.
class TestCalendarUpgrade : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void refusals_data();
    void refusals();
    void registersSwitchesAndUploads();
    void editsDuringTheRegistrationStay();
    void failedUploadWaitsForTheNextRun();
    void failedRegistrationChangesNothing_data();
    void failedRegistrationChangesNothing();
    void capitalSchemeIsNotTheCloud();
    void calendarDeletedMeanwhile();
    void runsWaitForTheUploads();

private:
    // Starts the upgrade; `during` runs while the registration is on its way.
    Upgrade upgrade(const QString& calendarId, const std::function<void()>& during = {})
    {
        // The service lives only for this call, so uploads that are still open at the return have
        // to finish without it. Its connections end with it, and no lambda writes to `out` later.
        CalendarUpgradeService service(f->hub.get(), f->api(), nullptr);
        Upgrade out;
        connect(&service, &CalendarUpgradeService::upgradeStarted, this, [&out] { ++out.started; });
        connect(&service, &CalendarUpgradeService::upgradeCompleted, this,
            [&out](const QString&, const QString& serverId) { out.completed.append(serverId); });
        connect(&service, &CalendarUpgradeService::upgradeFailed, this,
            [&out](const QString&, const QString& reason) { out.failed.append(reason); });
        // The signals are connected before this call because one emitted inside it would otherwise
        // be lost. The service gets the calendar as it is now; what `during` changes afterwards is
        // not in that value.
        service.upgradeCalendar(f->calendar(calendarId));
        if (during)
            during();
        // `during` has run by now, and only this wait turns the event loop, so the registration's
        // answer cannot have been handled before it. A timeout gives just a warning, as QVERIFY
        // cannot be used in a function that returns a value; the empty result then fails the
        // caller's comparison.
        if (!QTest::qWaitFor(
                [&out] { return out.completed.size() + out.failed.size() > 0; }, 10000))
            qWarning("no outcome");
        return out;
    }

    // Until every upload has its answer: the calendar is free again.
    bool uploadsAnswered(const QString& calendarId)
    {
        // The upgrade holds the calendar's run guard while its uploads are open. Ask only after
        // upgrade() has returned, since a calendar whose upgrade has not begun is free as well.
        return QTest::qWaitFor(
            [&] { return !SyncRunGuard::of(f->hub.get())->isRunning(calendarId); }, 10000);
    }

    // An on-device calendar with two events, a deleted one and a task.
    void deviceCalendar(const QString& url)
    {
        Calendar calendar = f->addCalendar(kFamily, url);
        calendar.name = QStringLiteral("Family");
        // Sync starts switched off, so that a test can tell whether the upgrade turned it on.
        calendar.sync_enabled = false;
        calendar.color = QStringLiteral("#34A853");
        calendar.timezone = QStringLiteral("Europe/Berlin");
        f->hub->calendars()->update(calendar);
        Event open = f->addPending(kFamily, QStringLiteral("open"), QStringLiteral("Open end"));
        // Without an end the upload must leave the key "end_time" out.
        open.end_time.reset();
        f->hub->events()->update(open);
        // A moved occurrence of a series whose master is not in the calendar. It has to go up on
        // its own, with both fields that tie it to the series.
        Event moved = f->addPending(kFamily, QStringLiteral("series"), QStringLiteral("Moved"));
        moved.master_event_uid = QStringLiteral("series");
        moved.recurrence_id = QStringLiteral("20240603T090000Z");
        f->hub->events()->update(moved);
        // Removed again at once. With this event and the task "done" gone, three live rows are
        // left to upload: "open", "series" and "chore".
        const Event gone = f->addPending(kFamily, QStringLiteral("gone"), QStringLiteral("Gone"));
        f->hub->events()->remove(gone.id);
        Task task = f->addPendingTask(kFamily, QStringLiteral("chore"), QStringLiteral("Chore"));
        // Local midnight. The tests check only that a due date is sent, so the time zone of the
        // machine does not matter.
        task.due_date = QDateTime(QDate(2024, 6, 5), QTime(0, 0));
        f->hub->tasks()->update(task);
        const Task done
            = f->addPendingTask(kFamily, QStringLiteral("done"), QStringLiteral("Done"));
        f->hub->tasks()->remove(done.id);
    }

    QJsonObject sentBody(const QString& uid) const
    {
        // Takes the first request with this uid. The registration body has an "id" but no "uid"
        // and is passed over. Without a match the result is an empty object, in which every field
        // counts as absent.
        for (const FakeCloud::Logged& entry : f->cloud.apiRequests()) {
            if (entry.body.value("uid").toString() == uid)
                return entry.body;
        }
        return {};
    }

    std::unique_ptr<CloudFixture> f;
};

void TestCalendarUpgrade::init()
{
    // The old fixture is already gone through cleanup(), so no row, request or fault of one test
    // reaches the next.
    f = std::make_unique<CloudFixture>();
    QVERIFY(f->open());
}

void TestCalendarUpgrade::cleanup()
{
    f.reset();
}

void TestCalendarUpgrade::refusals_data()
{
    QTest::addColumn<QString>("accountType"); // empty: the account is gone
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("reason");
    const QString local = QStringLiteral("local://calendar/family");
    const QString native = QStringLiteral("Only Orvessa-native calendars can be upgraded");
    for (const char* type : { "caldav", "webcal", "google", "microsoft" })
        QTest::newRow(type) << QString::fromLatin1(type) << local << native;
    QTest::newRow("account gone") << QString() << local
                                  << QStringLiteral("Calendar's account is missing");
    QTest::newRow("already in the cloud")
        << QStringLiteral("orvessa") << QStringLiteral("orvessa://family")
        << QStringLiteral("Calendar is already on Orvessa");
    QTest::newRow("unusable id") << QStringLiteral("orvessa")
                                 << QStringLiteral("local://calendar/..")
                                 << QStringLiteral(
                                        "\"family\" has no cloud address that can be used");
}

// A calendar that cannot move says why, after upgradeStarted, and nothing is sent.
void TestCalendarUpgrade::refusals()
{
    QFETCH(QString, accountType);
    QFETCH(QString, url);
    QFETCH(QString, reason);
    const QString accountId = QStringLiteral("other");
    QVERIFY(f->addAccount(accountId, false));
    Account account = *f->hub->accounts()->getById(accountId);
    // For the row without an account type the type stays "orvessa", so that the refusal can come
    // only from the missing account and not from its type.
    account.type = accountType.isEmpty() ? QStringLiteral("orvessa") : accountType;
    QVERIFY(f->hub->accounts()->update(account));
    f->addCalendar(kFamily, url, accountId);
    // Marks just the account row as deleted; the calendar stays behind and points to an account
    // that is gone.
    if (accountType.isEmpty())
        QVERIFY(f->store.exec(QStringLiteral("UPDATE accounts SET deleted_at = '2024-01-01' "
                                             "WHERE id = 'other'")));
    const qsizetype before = f->logged();
    const Upgrade outcome = upgrade(kFamily);
    QCOMPARE(outcome.started, 1);
    QCOMPARE(outcome.failed, QStringList { reason });
    QVERIFY(outcome.completed.isEmpty());
    QCOMPARE(f->logged(), before);
    QCOMPARE(f->calendar(kFamily).url, url);
}

// The personal on-device calendar registers under its server id, takes the
// cloud address with sync on, and uploads its live events and tasks with the
// fields they have; each upload marks its row synced.
void TestCalendarUpgrade::registersSwitchesAndUploads()
{
    // Row id and server id differ here on purpose of the check: the completion signal, the request
    // paths and the new address must all carry the server id.
    deviceCalendar(QStringLiteral("local://calendar/orvessa-personal-default"));
    const Upgrade outcome = upgrade(kFamily);
    QCOMPARE(outcome.completed, QStringList { QStringLiteral("orvessa-personal-default") });
    QVERIFY(uploadsAnswered(kFamily));

    QStringList sent = f->requests();
    // The registration has to be first, since the uploads need the calendar on the server. The
    // order among the uploads is left open, so the rest is sorted before it is compared.
    QCOMPARE(sent.takeFirst(), QStringLiteral("POST /calendars"));
    sent.sort();
    QCOMPARE(sent,
        QStringList({ QStringLiteral("POST /calendars/orvessa-personal-default/events"),
            QStringLiteral("POST /calendars/orvessa-personal-default/events"),
            QStringLiteral("POST /calendars/orvessa-personal-default/tasks") }));
    const QJsonObject registration = f->cloud.apiRequests().first().body;
    // Compares the whole object, so a further field in the registration, such as the sync flag,
    // would fail here too.
    QCOMPARE(registration,
        QJsonObject({ { "id", "orvessa-personal-default" }, { "name", "Family" },
            { "color", "#34A853" }, { "timezone", "Europe/Berlin" } }));

    const QJsonObject open = sentBody(QStringLiteral("open"));
    for (const char* absent :
        { "end_time", "recurrence_rule", "master_event_uid", "recurrence_id" })
        QVERIFY2(!open.contains(QLatin1String(absent)), absent);
    // Times go up as milliseconds since 1970 in UTC: 3 June 2024, 09:00 is 1717405200000, which a
    // JSON double holds exactly. This check also fails if the body was never sent, which the
    // checks for absent keys above would let pass.
    QCOMPARE(open.value("start_time").toDouble(),
        double(QDateTime(QDate(2024, 6, 3), QTime(9, 0), Qt::UTC).toMSecsSinceEpoch()));
    QCOMPARE(open.value("is_all_day").toBool(), false);
    const QJsonObject moved = sentBody(QStringLiteral("series"));
    QCOMPARE(moved.value("master_event_uid").toString(), QStringLiteral("series"));
    QCOMPARE(moved.value("recurrence_id").toString(), QStringLiteral("20240603T090000Z"));
    QVERIFY(moved.contains("end_time"));
    const QJsonObject chore = sentBody(QStringLiteral("chore"));
    // QJsonObject returns its keys sorted, so this list is the exact set of fields, and empty ones
    // are left out.
    QCOMPARE(QStringList(chore.keys()),
        QStringList({ "due_date", "id", "raw_icalendar", "sequence", "status", "title", "uid" }));
    QVERIFY(chore.value("raw_icalendar").toString().contains(QLatin1String("BEGIN:VTODO")));

    const Calendar calendar = f->calendar(kFamily);
    QCOMPARE(calendar.url, QStringLiteral("orvessa://orvessa-personal-default"));
    // The key is derived from the address, so it has to be written together with it; an old key
    // would no longer match the calendar.
    QCOMPARE(calendar.canonical_key,
        Orvessa::CalendarKey::compute(QStringLiteral("orvessa"), calendar.url).value());
    QVERIFY(calendar.sync_enabled);
    const Event row = *f->row(kFamily, QStringLiteral("open"));
    QCOMPARE(row.sync_status, synced());
    QCOMPARE(row.href, QStringLiteral("/calendars/orvessa-personal-default/events/open"));
    QCOMPARE(row.etag, f->cloud.event(CloudFixture::kAda, calendar.url.mid(10), "open")->etag);
    QCOMPARE(f->hub->tasks()->getById(QStringLiteral("chore-task"))->sync_status, synced());
}

// A rename and a new description made while the registration is on its way
// stay: the answer writes only the address, its key and the sync flag.
void TestCalendarUpgrade::editsDuringTheRegistrationStay()
{
    deviceCalendar(QStringLiteral("local://calendar/family"));
    // The service was handed the calendar while it was still called "Family". Writing that whole
    // value back after the answer would undo the rename made here.
    const Upgrade outcome = upgrade(kFamily, [this] {
        Calendar renamed = f->calendar(kFamily);
        renamed.name = QStringLiteral("Family & friends");
        renamed.description = QStringLiteral("Everyone");
        QVERIFY(f->hub->calendars()->update(renamed));
    });
    QCOMPARE(outcome.completed, QStringList { kFamily });
    const Calendar calendar = f->calendar(kFamily);
    QCOMPARE(calendar.name, QStringLiteral("Family & friends"));
    QCOMPARE(calendar.description, QStringLiteral("Everyone"));
    QCOMPARE(calendar.url, QStringLiteral("orvessa://family"));
    QVERIFY(calendar.sync_enabled);
}

// One upload answered 500 leaves its row pending (also one that was synced
// before) while the others are marked; the upgrade still completes, and the
// calendar's next run sends that row.
void TestCalendarUpgrade::failedUploadWaitsForTheNextRun()
{
    deviceCalendar(QStringLiteral("local://calendar/family"));
    // Every event starts as synced, so "open" can be pending at the end only if the upgrade itself
    // set it back before or after the failed upload.
    QVERIFY(f->store.exec(QStringLiteral("UPDATE events SET sync_status = 'synced'")));
    FakeCloud::Fault refused;
    refused.method = "POST";
    refused.path = QRegularExpression(QStringLiteral("/events$"));
    // Both event uploads use the same method and path; only the body tells them apart. The text
    // has no space after the colon, as in compact JSON.
    refused.bodyContains = "\"uid\":\"open\"";
    f->cloud.addFault(refused);
    QCOMPARE(upgrade(kFamily).completed.size(), 1);
    QVERIFY(uploadsAnswered(kFamily));
    QCOMPARE(f->row(kFamily, QStringLiteral("open"))->sync_status, pending());
    QCOMPARE(f->row(kFamily, QStringLiteral("series"), "20240603T090000Z")->sync_status, synced());
    QVERIFY(!f->cloud.event(CloudFixture::kAda, kFamily, QStringLiteral("open")));

    const qsizetype before = f->logged();
    QVERIFY(f->sync(kFamily).completed);
    // The fault applies to one request, so this run succeeds: its pull is a GET on the same path,
    // and the last event request is the repeated POST.
    QCOMPARE(f->requests(before).filter(QStringLiteral("/events")).last(),
        QStringLiteral("POST /calendars/family/events"));
    QVERIFY(f->cloud.event(CloudFixture::kAda, kFamily, QStringLiteral("open")));
    QCOMPARE(f->row(kFamily, QStringLiteral("open"))->sync_status, synced());
}

void TestCalendarUpgrade::failedRegistrationChangesNothing_data()
{
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QString>("reason");
    QTest::newRow("503") << false << QStringLiteral("Server registration failed (HTTP 503)");
    QTest::newRow("no answer") << true
                               << QStringLiteral(
                                      "Server registration failed (no answer from the server)");
}

void TestCalendarUpgrade::failedRegistrationChangesNothing()
{
    QFETCH(bool, silent);
    QFETCH(QString, reason);
    deviceCalendar(QStringLiteral("local://calendar/family"));
    FakeCloud::Fault refused;
    refused.method = "POST";
    refused.path = QRegularExpression(QStringLiteral("^/calendars$"));
    // On the silent row this status is never seen, as the expected reason there is the missing
    // answer.
    refused.status = 503;
    refused.silent = silent;
    f->cloud.addFault(refused);
    QCOMPARE(upgrade(kFamily).failed, QStringList { reason });
    // One request in all: no second try and no upload to a calendar the server did not take.
    QCOMPARE(f->requests(), QStringList { QStringLiteral("POST /calendars") });
    const Calendar calendar = f->calendar(kFamily);
    QCOMPARE(calendar.url, QStringLiteral("local://calendar/family"));
    QVERIFY(!calendar.sync_enabled);
    QCOMPARE(f->row(kFamily, QStringLiteral("open"))->sync_status, pending());
}

// "ORVESSA://" is not the cloud's scheme: such a calendar moves, and an
// empty calendar sends the registration alone.
void TestCalendarUpgrade::capitalSchemeIsNotTheCloud()
{
    f->addCalendar(kFamily, QStringLiteral("ORVESSA://family"));
    QCOMPARE(upgrade(kFamily).completed, QStringList { kFamily });
    // With nothing to upload the run guard must still be released, or the calendar could never
    // sync.
    QVERIFY(uploadsAnswered(kFamily));
    QCOMPARE(f->requests(), QStringList { QStringLiteral("POST /calendars") });
    QCOMPARE(f->calendar(kFamily).url, QStringLiteral("orvessa://family"));
}

// Deleted while the registration is on its way: the upgrade completes,
// nothing is uploaded and the deletion stays.
void TestCalendarUpgrade::calendarDeletedMeanwhile()
{
    deviceCalendar(QStringLiteral("local://calendar/family"));
    const Upgrade outcome
        = upgrade(kFamily, [this] { QVERIFY(f->hub->calendars()->softDelete(kFamily)); });
    QCOMPARE(outcome.completed, QStringList { kFamily });
    QVERIFY(uploadsAnswered(kFamily));
    QCOMPARE(f->requests(), QStringList { QStringLiteral("POST /calendars") });
    // getById() does not return deleted calendars; had the answer written the address through a
    // whole stored value, the calendar could be back here.
    QVERIFY(!f->hub->calendars()->getById(kFamily));
}

// A run asked for while the uploads are on their way starts after the last
// of them has its answer, so it sends none of them again.
void TestCalendarUpgrade::runsWaitForTheUploads()
{
    deviceCalendar(QStringLiteral("local://calendar/family"));
    QCOMPARE(upgrade(kFamily).completed.size(), 1);
    // Asked for straight after the completion, without uploadsAnswered(), so that the run meets
    // the open uploads.
    const RunOutcome run = f->sync(kFamily);
    QVERIFY(run.completed);
    const QStringList sent = f->requests();
    QCOMPARE(sent.count(QStringLiteral("POST /calendars")), 2);
    // The log reads registration at 0, the three uploads at 1 to 3, then the run's own
    // registration at 4. A lower index would mean the run started among the uploads.
    QCOMPARE(sent.indexOf(QStringLiteral("POST /calendars"), 1), 4);
    // Counted over the whole log: three are the upgrade's own uploads, so the run added none.
    QCOMPARE(sent.filter(QRegularExpression(QStringLiteral("^POST .*/(events|tasks)$"))).size(), 3);
}

QTEST_GUILESS_MAIN(TestCalendarUpgrade)
#include "tst_calendarupgrade.moc"
