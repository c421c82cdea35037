/*
 * Moves a calendar that has no cloud address yet to the cloud: registers it on the server,
 * rewrites its stored row to the new address and uploads its events and tasks. After the checks
 * and the registration request, the local part runs as a queued run of that calendar, which must
 * be finished on each way out. The uploads share one state object, held by the callbacks
 * themselves, so they go on when the service is deleted. Each answer frees a slot, queues a store
 * update and starts the next request; the last one writes what is queued and ends the run.
 */
#include "sync/cloud/CalendarUpgradeService.h"

#include "ical/ICalParser.h"
#include "model/Account.h"
#include "model/CalendarKey.h"
#include "model/Clock.h"
#include "platform/StateHub.h"
#include "platform/orvoaccount/ApiClient.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/RelaxedSync.h"
#include "storage/RepositorySql.h"
#include "storage/TaskRepository.h"
#include "storage/TransactionGuard.h"
#include "sync/cloud/CloudPath.h"
#include "sync/cloud/EventBody.h"
#include "sync/cloud/SyncClient.h"
#include "sync/common/SyncRefusals.h"
#include "sync/common/SyncRunGuard.h"

#include <QDebug>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <variant>

namespace {

// Serves both as the test for a calendar already in the cloud and as the front of the new address,
// so an upgraded calendar is turned away the next time.
const QString kCloudScheme = QStringLiteral("orvessa://");
// Uploads in flight at once: as many as the network layer opens connections
// to one server, so that no request waits out its timeout in the queue.
constexpr int kUploadWindow = 6;

// Stored iCalendar text goes out as it is; only a task without any gets text serialized from its
// fields.
QJsonObject taskBody(const Task& task)
{
    QJsonObject body = {
        { QStringLiteral("id"), task.id },
        { QStringLiteral("uid"), task.uid },
        { QStringLiteral("title"), task.title },
        { QStringLiteral("raw_icalendar"),
            task.raw_icalendar.isEmpty() ? ICalParser::serializeTaskToVCalendar(task)
                                         : task.raw_icalendar },
        { QStringLiteral("status"), task.status },
        { QStringLiteral("sequence"), task.sequence },
    };
    // Milliseconds since the epoch, which a double holds exactly up to 2^53. Without a due date
    // the key is left out, since a zero would read as a date in 1970.
    if (task.due_date)
        body.insert(QStringLiteral("due_date"), double(task.due_date->toMSecsSinceEpoch()));
    return body;
}

// The uploads of one upgrade. They outlive the service: each answer needs
// only the store and the ids.
struct Upload
{
    // Both pointers turn null when their object is destroyed, so they are tested again on each use
    // after a wait.
    QPointer<StateHub> hub;
    QPointer<OrvoAccount::ApiClient> api;
    QString calendarId;
    QString serverId;
    QStringList events; // ids not read yet, by start
    QStringList tasks;
    // Rows read ahead, so that an answer is followed by the next request at
    // once; the reading comes after the answers waiting in the event loop.
    std::deque<std::variant<Event, Task>> ahead;
    // True while a read waits in the event loop, so that at most one is planned at a time.
    bool readPlanned = false;
    // Raised before a request is posted and lowered by its answer. Zero with nothing left to read
    // or send means the upload is over.
    int inFlight = 0;
    // What the answers leave to store, written together in one transaction
    // every few milliseconds rather than one commit per answer.
    QList<std::function<void(StateHub*)>> marks;
    bool flushPlanned = false;
};
using UploadPtr = std::shared_ptr<Upload>;

constexpr int kFlushMs = 25;

// Declared early because the calls form a circle: sendNext posts through send, whose answer goes
// to answered, which calls sendNext again.
void sendNext(const UploadPtr& upload);

// Runs from the timer and once more at the end of the upload. Whichever comes second finds no
// marks and returns, so a timer still pending at the end does no harm.
void flush(const UploadPtr& upload)
{
    upload->flushPlanned = false;
    StateHub* hub = upload->hub;
    if (!hub || upload->marks.isEmpty())
        return;
    // A mark lost to a power cut only sends that row again.
    QSqlDatabase& db = hub->database()->db();
    // Declared before the transaction guard and so destroyed after it: the setting covers the
    // whole transaction, including a rollback.
    const RelaxedSync relaxed(db);
    TransactionGuard tx(db);
    for (const std::function<void(StateHub*)>& mark : std::as_const(upload->marks))
        mark(hub);
    upload->marks.clear();
    if (!tx.commit())
        qWarning().noquote() << "[OrvoUpgrade] marks of the uploads not stored:" << tx.errorText();
}

// An answered upload is marked synced unless edited meanwhile; a failed one
// stays pending for the calendar's next run.
void answered(const UploadPtr& upload, std::function<void(StateHub*)> mark)
{
    // The slot has to be free before sendNext runs below, or a full window would stay full and
    // nothing more would be sent.
    --upload->inFlight;
    upload->marks.append(std::move(mark));
    // The first mark after a flush starts the timer and later ones join it: answers at 0, 10 and
    // 20 ms are stored by one flush at about 25 ms.
    if (!upload->flushPlanned && upload->hub) {
        upload->flushPlanned = true;
        // With the hub as context the timer dies with it, while the captured pointer keeps the
        // upload alive until then.
        QTimer::singleShot(kFlushMs, upload->hub, [upload] { flush(upload); });
    }
    sendNext(upload);
}

// A table name cannot be bound as a parameter, so it is put into the text; it must be a fixed name
// from the code, never input. Rows already pending are not written again.
void keepPending(StateHub* hub, const char* table, const QString& id)
{
    RepositorySql::execKept(*hub->database(),
        QStringLiteral("UPDATE %1 SET sync_status = 'pending' WHERE id = ? AND "
                       "sync_status != 'pending'")
            .arg(QLatin1String(table)),
        { id });
}

// Reads rows until `count` are ahead or none is left; deleted ones are skipped.
void readAhead(const UploadPtr& upload, size_t count)
{
    StateHub* hub = upload->hub;
    // Events come before tasks. A deleted row uses up its id but does not count: asked for one row
    // with a deleted A before B, the loop drops A, reads B and stops.
    while (hub && upload->ahead.size() < count
        && (!upload->events.isEmpty() || !upload->tasks.isEmpty())) {
        if (!upload->events.isEmpty()) {
            std::optional<Event> event = hub->events()->getById(upload->events.takeFirst());
            if (event && !event->deleted_at)
                upload->ahead.emplace_back(std::move(*event));
            continue;
        }
        std::optional<Task> task = hub->tasks()->getById(upload->tasks.takeFirst());
        if (task && !task->deleted_at)
            upload->ahead.emplace_back(std::move(*task));
    }
}

// Tops the rows up to a full window from the event loop. With four rows ahead it reads two more,
// or fewer when the ids run out.
void planReadAhead(const UploadPtr& upload)
{
    if (upload->readPlanned || !upload->hub || upload->ahead.size() >= size_t(kUploadWindow)
        || (upload->events.isEmpty() && upload->tasks.isEmpty()))
        return;
    upload->readPlanned = true;
    QTimer::singleShot(0, upload->hub, [upload] {
        // Cleared before the reading, so that a later answer can plan the next one.
        upload->readPlanned = false;
        readAhead(upload, kUploadWindow);
    });
}

// One upload: `Row` an Event or a Task, `kind` "event" or "task", `table`
// its table and `repository` where its answer is marked.
template<typename Row, typename Repository>
void send(const UploadPtr& upload, const Row& row, const QString& collection, const QString& path,
    const QJsonObject& body, const char* kind, const char* table,
    Repository* (StateHub::*repository)() const)
{
    // The row is copied into the callback because the caller's row is gone by the time of the
    // answer, and the answer has to be matched with what was sent, not with what is stored by
    // then.
    upload->api->post(collection, body,
        [upload, pushed = row, path, kind, table, repository](
            bool ok, int status, const QJsonObject& reply) {
            if (!ok) {
                qWarning().noquote()
                    << "[OrvoUpgrade]" << kind << "push failed:" << pushed.id << "HTTP" << status;
                // A refusal is recorded at once against the row as sent, apart from the batched
                // marks; the row stays pending as well.
                if (StateHub* hub = upload->hub; hub && Orvessa::SyncClient::isRefusal(status))
                    SyncRefusals::of(hub)->refuse(pushed);
            }
            const QString etag = reply.value(QLatin1String("etag")).toString();
            // The mark gets the hub as an argument and does not capture the upload. Being stored
            // inside the upload, it would otherwise keep its own owner alive if it were never
            // flushed.
            answered(upload, [ok, pushed, path, etag, table, repository](StateHub* hub) {
                if (ok)
                    (hub->*repository)()->markSynced(pushed, path, etag);
                else
                    keepPending(hub, table, pushed.id);
            });
        });
}

void sendNext(const UploadPtr& upload)
{
    StateHub* hub = upload->hub;
    // Without the store or the client the remaining rows are dropped unsent, so the loop below has
    // nothing to do and the end of the upload can still be reached.
    if (!hub || !upload->api) {
        upload->events.clear();
        upload->tasks.clear();
        upload->ahead.clear();
    }
    while (upload->inFlight < kUploadWindow) {
        // Reads a single row on the spot only when none is ahead, as on the first call, where the
        // six opening requests are each read this way.
        if (upload->ahead.empty())
            readAhead(upload, 1);
        if (upload->ahead.empty())
            break;
        const std::variant<Event, Task> row = std::move(upload->ahead.front());
        upload->ahead.pop_front();
        // Counted before the post, so that the answer always finds its own request in the count.
        ++upload->inFlight;
        const QString& serverId = upload->serverId;
        // The request goes to the collection, while the row is marked with its own address, built
        // from its uid.
        if (const Event* event = std::get_if<Event>(&row)) {
            send(upload, *event, Orvessa::CloudPath::events(serverId),
                Orvessa::CloudPath::event(serverId, event->uid), Orvessa::EventBody::of(*event),
                "event", "events", &StateHub::events);
        } else {
            const Task& task = std::get<Task>(row);
            send(upload, task, Orvessa::CloudPath::tasks(serverId),
                Orvessa::CloudPath::task(serverId, task.uid), taskBody(task), "task", "tasks",
                &StateHub::tasks);
        }
    }
    planReadAhead(upload);
    // A calendar without rows gets here on the first call, with no request sent.
    if (upload->inFlight == 0 && upload->ahead.empty() && upload->events.isEmpty()
        && upload->tasks.isEmpty()) {
        // The marks are written before the run is finished. The other way round, a waiting run of
        // this calendar could start with rows that are uploaded but not yet marked.
        flush(upload);
        if (hub)
            SyncRunGuard::of(hub)->finish(upload->calendarId);
    }
}

} // namespace

namespace Orvessa {

CalendarUpgradeService::CalendarUpgradeService(
    StateHub* state, OrvoAccount::ApiClient* api, QObject* parent)
    : QObject(parent), m_state(state), m_api(api)
{ }

// The started signal comes before the checks, so a calendar turned away gives started and then
// failed, both before this returns. Connect to the signals first.
void CalendarUpgradeService::upgradeCalendar(const Calendar& calendar)
{
    Q_EMIT upgradeStarted(calendar.id);
    const std::optional<Account> account = m_state->accounts()->getById(calendar.account_id);
    if (!account || account->deleted_at) {
        Q_EMIT upgradeFailed(calendar.id, tr("Calendar's account is missing"));
        return;
    }
    if (account->type != QLatin1String(AccountType::Orvessa)) {
        Q_EMIT upgradeFailed(calendar.id, tr("Only Orvessa-native calendars can be upgraded"));
        return;
    }
    if (calendar.url.startsWith(kCloudScheme)) {
        Q_EMIT upgradeFailed(calendar.id, tr("Calendar is already on Orvessa"));
        return;
    }
    const QString serverId = CalendarKey::serverIdFor(calendar.url, calendar.id);
    // Checked before any request, because the id becomes part of the path of each later upload.
    if (!Orvessa::CloudPath::isUsable(serverId)) {
        Q_EMIT upgradeFailed(
            calendar.id, tr("\"%1\" has no cloud address that can be used").arg(calendar.name));
        return;
    }
    const QString url = kCloudScheme + serverId;
    const std::optional<QString> key
        = CalendarKey::compute(QLatin1String(AccountType::Orvessa), url);

    QJsonObject body = {
        { QStringLiteral("id"), serverId },
        { QStringLiteral("name"), calendar.name },
        { QStringLiteral("color"), calendar.color },
        { QStringLiteral("timezone"), calendar.timezone },
    };
    if (!calendar.description.isEmpty())
        body.insert(QStringLiteral("description"), calendar.description);
    // The answer may come after the service is deleted; it is then dropped.
    QPointer<CalendarUpgradeService> self(this);
    const QString accountId = account->id;
    m_api->post(Orvessa::CloudPath::calendars(), body,
        [self, calendar, accountId, serverId, url, key](bool ok, int status, const QJsonObject&) {
            if (!self)
                return;
            if (!ok) {
                qWarning().noquote()
                    << "[OrvoUpgrade] registration of" << calendar.name << "failed, HTTP" << status;
                Q_EMIT self->upgradeFailed(calendar.id,
                    status == 0 ? tr("Server registration failed (no answer from the server)")
                                : tr("Server registration failed (HTTP %1)").arg(status));
                return;
            }
            self->onRegistered(calendar, accountId, serverId, url, key);
        });
}

void CalendarUpgradeService::onRegistered(const Calendar& calendar, const QString& accountId,
    const QString& serverId, const QString& url, const std::optional<QString>& key)
{
    // Taken out of the member because the queued run may start after the service is gone; inside
    // it, the service is reached only through self.
    StateHub* hub = m_state;
    QPointer<CalendarUpgradeService> self(this);
    QPointer<OrvoAccount::ApiClient> api(m_api);
    // After a run of the calendar that is on its way; runs asked for meanwhile
    // wait for the uploads.
    SyncRunGuard::of(hub)->enqueue(
        calendar.id, hub, [self, hub, api, calendar, accountId, serverId, url, key] {
            const QDateTime now = Clock::now().toUTC();
            // Read again here rather than carried over from the checks, so that changes made while
            // the request was under way are not overwritten.
            if (std::optional<Account> account = hub->accounts()->getById(accountId)) {
                account->type = QLatin1String(AccountType::Orvessa);
                account->updated_at = now;
                hub->accounts()->update(*account);
            }
            auto upload = std::make_shared<Upload>();
            upload->hub = hub;
            upload->api = api;
            upload->calendarId = calendar.id;
            upload->serverId = serverId;
            // The row as it is now: only the cloud address and its sync go in.
            // Gone meanwhile: its deletion reaches the cloud with the next pass.
            std::optional<Calendar> stored = hub->calendars()->getById(calendar.id);
            // If the row is gone, both id lists stay empty and sendNext just finishes the run.
            if (stored) {
                stored->url = url;
                // Without a computed key the row keeps the one it has.
                if (key)
                    stored->canonical_key = *key;
                stored->sync_enabled = true;
                stored->updated_at = now;
                if (!hub->calendars()->update(*stored)) {
                    // No upload starts on this path, so the run is finished here; otherwise later
                    // runs of the calendar would wait for good.
                    SyncRunGuard::of(hub)->finish(calendar.id);
                    if (self)
                        Q_EMIT self->upgradeFailed(calendar.id,
                            tr("\"%1\" could not be stored on this computer.").arg(calendar.name));
                    return;
                }
                // Ids only: each row is read when its turn comes.
                QSqlDatabase& db = hub->database()->db();
                upload->events = RepositorySql::column(db,
                    QStringLiteral("SELECT id FROM events WHERE calendar_id = ? AND deleted_at "
                                   "IS NULL ORDER BY start_time, id"),
                    { calendar.id })
                                     .value_or(QStringList());
                upload->tasks = RepositorySql::column(db,
                    QStringLiteral("SELECT id FROM tasks WHERE calendar_id = ? AND deleted_at "
                                   "IS NULL ORDER BY id"),
                    { calendar.id })
                                    .value_or(QStringList());
            }
            // Logged before sendNext, which takes ids out of these lists.
            qInfo().noquote() << "[OrvoUpgrade]" << calendar.name << "registered as" << serverId
                              << "- uploading" << upload->events.size() << "event(s) and"
                              << upload->tasks.size() << "task(s)";
            sendNext(upload);
            // Completed means registered and stored under the new address; uploads may still be
            // under way.
            if (self)
                Q_EMIT self->upgradeCompleted(calendar.id, serverId);
        });
}

} // namespace Orvessa
