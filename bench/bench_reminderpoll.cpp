// The reminder poll on a store of 100,000 events, each with an alarm, and 500
// recurring series with 10 overrides each: the poll the 30 s timer runs, and
// the one that follows a change of the store and builds the schedule again.
#include "BenchHub.h"
#include "app/AppState.h"
#include "app/NotificationService.h"
#include "model/Clock.h"
#include "storage/Database.h"

#include <QApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

namespace {

constexpr int kEvents = 100000;
constexpr int kSeries = 500;
constexpr int kOverrides = 10;
constexpr qint64 kSpacingSecs = 2 * 365 * 24 * 3600 / kEvents; // two years of events

// "Now" lies halfway: half of the alarms have fired, half are ahead.
const QDateTime kFirstStart(QDate(2024, 6, 3), QTime(7, 0), Qt::UTC);
const QDateTime kNow = kFirstStart.addSecs(qint64(kEvents / 2) * kSpacingSecs + 600);

const char* const kRules[] = {
    "FREQ=WEEKLY;BYDAY=MO,WE,FR",
    "FREQ=DAILY",
    "FREQ=WEEKLY;BYDAY=TU",
    "FREQ=MONTHLY;BYMONTHDAY=3",
    "FREQ=WEEKLY;INTERVAL=2;BYDAY=TH",
};

QString text(const QDateTime& time)
{
    return time.toString(Qt::ISODate);
}

bool fillStore(AppState& hub)
{
    QSqlDatabase db = hub.database()->db();
    if (!db.transaction())
        return false;
    QSqlQuery event(db);
    event.prepare(QStringLiteral(
        "INSERT INTO events (id, calendar_id, uid, title, start_time, end_time, recurrence_rule, "
        "recurrence_id, master_event_uid, raw_icalendar, sync_status) VALUES (?, "
        "'orvessa-personal-default', ?, ?, ?, ?, ?, ?, ?, '', 'synced')"));
    QSqlQuery reminder(db);
    reminder.prepare(QStringLiteral("INSERT INTO reminders (id, event_id, minutes_before, "
                                    "acknowledged, trigger_time) VALUES (?, ?, ?, ?, ?)"));
    const auto insert
        = [&](const QString& id, const QString& uid, const QDateTime& start, const QString& rule,
              const QString& recurrenceId, const QString& master, int minutes) {
              event.addBindValue(id);
              event.addBindValue(uid);
              event.addBindValue(QStringLiteral("Meeting ") + id);
              event.addBindValue(text(start));
              event.addBindValue(text(start.addSecs(3600)));
              event.addBindValue(rule.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : rule);
              event.addBindValue(recurrenceId);
              event.addBindValue(master);
              const QDateTime trigger = start.addSecs(-60 * minutes);
              bool ok = event.exec();
              if (minutes >= 0) {
                  reminder.addBindValue(id + QStringLiteral("-r"));
                  reminder.addBindValue(id);
                  reminder.addBindValue(minutes);
                  reminder.addBindValue(rule.isEmpty() && trigger < kNow ? 1 : 0);
                  reminder.addBindValue(text(trigger));
                  ok = reminder.exec() && ok;
              }
              return ok;
          };

    for (int n = 0; n < kEvents; ++n) {
        const QString id = QStringLiteral("event-%1").arg(n);
        if (!insert(id, id, kFirstStart.addSecs(qint64(n) * kSpacingSecs), {}, {}, {}, 15))
            return false;
    }
    // Series that began a year ago, each with ten occurrences moved by two hours.
    for (int s = 0; s < kSeries; ++s) {
        const QString id = QStringLiteral("series-%1").arg(s);
        const QDateTime start = kNow.addDays(-365 + s % 7).addSecs(3600 * (s % 10));
        if (!insert(id, id, start, QString::fromLatin1(kRules[s % std::size(kRules)]), {}, {}, 10))
            return false;
        for (int o = 0; o < kOverrides; ++o) {
            const QDateTime original = start.addDays(7 * 6 * o);
            const QString recurrenceId
                = original.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
            if (!insert(QStringLiteral("%1-o%2").arg(id).arg(o), id, original.addSecs(7200), {},
                    recurrenceId, id, -1))
                return false;
        }
    }
    QSqlQuery analyze(db);
    return db.commit() && analyze.exec(QStringLiteral("ANALYZE"));
}

AppState* g_hub = nullptr;

// The 30 s poll between changes of the store.
void BM_Poll(benchmark::State& state)
{
    Clock::setFixedNow(kNow);
    NotificationService service(g_hub, nullptr, nullptr);
    service.check();
    for (auto _ : state)
        service.check();
}

// The first poll after a change: it works out the next day's occurrences.
void BM_PollAfterChange(benchmark::State& state)
{
    NotificationService service(g_hub, nullptr, nullptr);
    bool later = false;
    for (auto _ : state) {
        // A day on, the schedule is built again, as after a change.
        Clock::setFixedNow(later ? kNow.addDays(1).addSecs(60) : kNow);
        later = !later;
        service.check();
    }
}

} // namespace

BENCHMARK(BM_Poll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PollAfterChange)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // No session bus: nothing is shown, so the due alarms stay due, as at worst.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    QApplication app(argc, argv);
    return BenchHub::run(argc, argv, kNow, g_hub, fillStore);
}
