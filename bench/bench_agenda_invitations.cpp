// The invitations inbox's snapshot on a store of 10,000 events over two
// years, a third of them invitations with four attendees (the user among
// them), against the range read of the same window alone.
#include "KeptReads.h"
#include "model/Account.h"
#include "model/Clock.h"
#include "platform/StateHub.h"
#include "services/invitations/Service.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kEvents = 10000;
// Equal to kCalendars, so the numbers that make an invitation are also those that fall to cal-0:
// all 3,334 invitations are in that calendar. Changing either constant spreads them differently.
constexpr int kInviteEvery = 3;
constexpr int kCalendars = 3;
constexpr qint64 kSpacingSecs = qint64(2) * 365 * 24 * 3600 / kEvents;

const QDateTime kFirstStart(QDate(2023, 1, 2), QTime(8, 0), Qt::UTC);
// 5,000 steps of 6,307 s after the first start, 2024-01-02 07:43:20 UTC.
const QDateTime kNow = kFirstStart.addSecs(qint64(kEvents / 2) * kSpacingSecs);

// A hub with just the database and the three repositories set here. The repositories are its
// children and go with it; the database is not owned and must outlive it.
class BenchHub : public StateHub
{
public:
    explicit BenchHub(Database* database)
    {
        m_database = database;
        m_accounts = new AccountRepository(database, this);
        m_calendars = new CalendarRepository(database, this);
        m_events = new EventRepository(database, this);
    }
};

bool exec(QSqlQuery& query, const QString& sql)
{
    if (query.exec(sql))
        return true;
    std::fprintf(stderr, "failed: %s\n", qPrintable(sql));
    return false;
}

// Works on the bare database, since main calls it before a hub exists. It needs the migrated
// tables and returns false at the first failure.
bool fillStore(Database& database)
{
    QSqlDatabase db = database.db();
    QSqlQuery query(db);
    if (!exec(query,
            QStringLiteral("INSERT INTO accounts (id, name, type, username) VALUES "
                           "('dav', 'Work', 'caldav', 'me@example.org')")))
        return false;
    for (int c = 0; c < kCalendars; ++c) {
        if (!exec(query,
                QStringLiteral("INSERT INTO calendars (id, account_id, url, name) VALUES "
                               "('cal-%1', 'dav', 'https://dav.example.org/%1/', 'C%1')")
                    .arg(c)))
            return false;
    }
    if (!db.transaction())
        return false;
    QSqlQuery event(db);
    event.prepare(QStringLiteral(
        "INSERT INTO events (id, calendar_id, uid, title, start_time, end_time, raw_icalendar, "
        "sync_status) VALUES (?, ?, ?, ?, ?, ?, 'BEGIN:VCALENDAR', 'synced')"));
    QSqlQuery attendee(db);
    attendee.prepare(QStringLiteral(
        "INSERT INTO attendees (id, event_id, email, name, status) VALUES (?, ?, ?, ?, ?)"));
    for (int n = 0; n < kEvents; ++n) {
        const QString id = QStringLiteral("event-%1").arg(n);
        // Kept in UTC, so the text stored below ends in Z and doesn't depend on the machine's
        // zone.
        const QDateTime start = kFirstStart.addSecs(qint64(n) * kSpacingSecs);
        event.addBindValue(id);
        event.addBindValue(QStringLiteral("cal-%1").arg(n % kCalendars));
        event.addBindValue(id);
        event.addBindValue(QStringLiteral("Meeting %1").arg(n));
        event.addBindValue(start.toString(Qt::ISODate));
        event.addBindValue(start.addSecs(3600).toString(Qt::ISODate));
        if (!event.exec())
            return false;
        // Events 0, 3, 6 and so on go on to get attendees; the others end here without any.
        if (n % kInviteEvery != 0)
            continue;
        for (int a = 0; a < 4; ++a) {
            attendee.addBindValue(QStringLiteral("%1-a%2").arg(id).arg(a));
            attendee.addBindValue(id);
            // The third attendee is the user. The address differs from the account's username in
            // letter case, so it is only found by a comparison that ignores case.
            attendee.addBindValue(a == 2 ? QStringLiteral("Me@Example.org")
                                         : QStringLiteral("p%1@example.com").arg(a));
            attendee.addBindValue(QStringLiteral("Person %1").arg(a));
            // All four attendees of an event share one status, set by its number: event 3 still
            // needs an answer, event 6 is accepted. That splits the invitations into 1,667 of
            // each.
            attendee.addBindValue(
                n % 2 ? QStringLiteral("needs-action") : QStringLiteral("accepted"));
            if (!attendee.exec())
                return false;
        }
    }
    return db.commit() && exec(query, QStringLiteral("ANALYZE"));
}

BenchHub* g_hub = nullptr;

// The ids are written out by hand and must follow kCalendars. The window reaches 90 days back,
// about 1,230 events, and a year ahead, which takes in the whole later half of the store: some
// 6,230 in all.
void BM_RangeReadOfTheWindow(benchmark::State& state)
{
    const QDateTime now = kNow.toLocalTime();
    const QList<QString> ids
        = { QStringLiteral("cal-0"), QStringLiteral("cal-1"), QStringLiteral("cal-2") };
    qsizetype read = 0;
    for (auto _ : state) {
        forgetKeptReads(state, g_hub->database());
        const QList<Event> events
            = g_hub->events()->getInRangeForViews(now.addDays(-90), now.addDays(365), ids);
        read = events.size();
        benchmark::DoNotOptimize(events.data());
    }
    state.counters["events"] = double(read);
}

// One service serves all rounds, so making it is off the clock. The counter holds the pending
// invitations of the last snapshot.
void BM_Snapshot(benchmark::State& state)
{
    Invitations::Service service(g_hub, nullptr);
    qsizetype pending = 0;
    for (auto _ : state) {
        const Invitations::InvitationsData data = service.snapshot();
        pending = data.pending.size();
        benchmark::DoNotOptimize(data.responded.data());
    }
    state.counters["pending"] = double(pending);
}

} // namespace

BENCHMARK(BM_RangeReadOfTheWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Snapshot)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));
    // Declared before the database and the hub, so it is destroyed after them: the hub goes first,
    // then the database closes, then the folder with its file is removed.
    QTemporaryDir folder;
    // Fixes the present at the middle of the store, so which events are past or to come doesn't
    // depend on the day of the run.
    Clock::setFixedNow(kNow);
    auto database = std::make_unique<Database>();
    // The order matters, as each step needs the one before: a folder for the file, an open
    // database to migrate, and the tables to fill.
    if (!folder.isValid() || !database->open(folder.filePath(QStringLiteral("calendar.db")))
        || !database->runMigrations() || !fillStore(*database)) {
        std::fprintf(stderr, "could not prepare the store of %d events\n", kEvents);
        return 1;
    }
    BenchHub hub(database.get());
    g_hub = &hub;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
