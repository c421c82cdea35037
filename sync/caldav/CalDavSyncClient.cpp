/*
 * Syncs one calendar as a chain of asynchronous steps: change tag check, listing, multiget of
 * missing texts, event apply, event push, task apply, task push. The steps share one Run, which
 * the callbacks keep alive, and each starts the next when its own work is done. An unchanged
 * change tag skips the pull but not the pushes. A network error or an answer that is not CalDAV
 * mostly ends the run through fail(), while a refused item is only collected and reported by
 * complete(). Both leave through end(), which frees the client and gives the calendar back to the
 * run guard. Pushes go out one at a time, and their callbacks read the item in flight from the
 * head of its queue.
 */
#include "sync/caldav/CalDavSyncClient.h"

#include "ical/ICalParser.h"
#include "model/Account.h"
#include "model/EventExpansion.h"
#include "model/OffThread.h"
#include "model/SyncStatus.h"
#include "platform/StateHub.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/TaskRepository.h"
#include "sync/caldav/CalDavClient.h"
#include "sync/caldav/CalDavEventApply.h"
#include "sync/caldav/CalDavHref.h"
#include "sync/caldav/CalDavLog.h"
#include "sync/caldav/CalDavParse.h"
#include "sync/caldav/CalDavPull.h"
#include "sync/caldav/CalDavPushBody.h"
#include "sync/caldav/CalDavSyncMemory.h"
#include "sync/caldav/CalDavXml.h"
#include "sync/common/SteppedWork.h"
#include "sync/common/SyncRefusals.h"
#include "sync/common/SyncRunGuard.h"

#include <QDebug>
#include <QHash>
#include <QPair>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <QSqlQuery>
#include <QTimer>

#include <optional>

namespace {

const QLatin1String kPending("pending");
const QString kCalendarContentType = QStringLiteral("text/calendar; charset=utf-8");

// The change tag alone: the sync-token is never read, and a server such as
// Radicale works out a large calendar's first one for a long time.
const QByteArray kCtagBody
    = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<d:propfind xmlns:d=\"DAV:\" xmlns:cs=\"http://calendarserver.org/ns/\">\n"
      "  <d:prop>\n"
      "    <cs:getctag/>\n"
      "  </d:prop>\n"
      "</d:propfind>\n";

// An etag and nothing else of one resource.
const QByteArray kEtagBody = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                             "<d:propfind xmlns:d=\"DAV:\">\n"
                             "  <d:prop>\n"
                             "    <d:getetag/>\n"
                             "  </d:prop>\n"
                             "</d:propfind>\n";

bool isSuccess(int status)
{
    return status >= 200 && status <= 299;
}

// A PROPFIND or REPORT counts only as a WebDAV answer: a portal or a proxy
// answers 200 with a page of its own, which names nothing to pull or delete.
bool isMultistatus(const CalDavClient::Response& reply)
{
    return reply.status == 207 && CalDavParse::isMultistatus(reply.body);
}

// The statuses of a PUT that stored the resource; another 2xx (202 Accepted,
// 207) leaves open whether it did.
bool isStored(int status)
{
    return status == 200 || status == 201 || status == 204;
}

// Names the status and the bare content type, without parameters and cut to 80 characters: a 200
// with "text/html; charset=utf-8" reads "HTTP 200, text/html".
QString notCalDav(const CalDavClient::Response& reply)
{
    QString answer = QStringLiteral("HTTP %1").arg(reply.status);
    const QByteArray type = reply.header("Content-Type").split(';').first().trimmed();
    if (!type.isEmpty())
        answer += QStringLiteral(", ") + QString::fromLatin1(type.left(80));
    return CalDavSyncClient::tr("The server did not answer as a CalDAV server (%1).").arg(answer);
}

// Drops every quote, so "abc" in quotes is kept as abc and the weak form W/"abc" as W/abc. Without
// the header the result is empty, which makes takePutAnswer ask the server for the etag.
QString etagOf(const CalDavClient::Response& response)
{
    return QString::fromUtf8(response.header("ETag")).remove(u'"');
}

QString quoted(const QString& title)
{
    return QStringLiteral("\"%1\"").arg(title);
}

// Every row of one series in the calendar, tombstones included.
QList<Event> seriesRows(StateHub* hub, const QString& calendarId, const QString& uid)
{
    // The uid is bound twice: once for rows that carry it themselves, once for overrides that only
    // point at it through master_event_uid. A failed query gives an empty list, which
    // pushNextEvent passes over, so the rows stay pending.
    QSqlQuery query(hub->database()->db());
    query.prepare(
        QStringLiteral("SELECT id FROM events WHERE calendar_id = ? "
                       "AND (uid = ? OR (master_event_uid = ? AND recurrence_id != ''))"));
    query.addBindValue(calendarId);
    query.addBindValue(uid);
    query.addBindValue(uid);
    QStringList ids;
    if (query.exec()) {
        while (query.next())
            ids.append(query.value(0).toString());
    }
    QList<Event> rows;
    for (const QString& id : std::as_const(ids)) {
        if (std::optional<Event> row = hub->events()->getById(id))
            rows.append(std::move(*row));
    }
    return rows;
}

// The etag of every resource the rows of `table` in the calendar (tombstones
// too) came from, by href key; empty for a resource whose rows disagree on it.
QHash<QString, QString> storedEtags(StateHub* hub, const QString& calendarId, const char* table)
{
    QHash<QString, QString> etags;
    QSqlQuery query(hub->database()->db());
    query.setForwardOnly(true);
    // A table name cannot be bound as a value, so it is put into the text; the callers pass only
    // the literals "events" and "tasks".
    query.prepare(QStringLiteral("SELECT href, etag FROM %1 WHERE calendar_id = ? "
                                 "AND href IS NOT NULL AND href != ''")
                      .arg(QLatin1String(table)));
    query.addBindValue(calendarId);
    // On failure the map is empty, as if nothing were stored. If both maps end up so,
    // runEventQuery reads the whole calendar with its texts, which costs more but misses nothing.
    if (!query.exec())
        return {};
    while (query.next()) {
        // Rows of one series share a resource, so the same key is expected more than once. Etags
        // a, a, b leave an empty entry, and a further row with a or b cannot fill it again, since
        // it differs from the empty one and clears it once more.
        const QString href = CalDavPull::hrefKey(query.value(0).toString());
        const QString etag = query.value(1).toString();
        const auto known = etags.constFind(href);
        if (known == etags.cend())
            etags.insert(href, etag);
        else if (*known != etag)
            etags[href].clear();
    }
    return etags;
}

// The key that pairs a row with its record in the text that was pushed. The uid alone would not
// do, because a master and its overrides share it.
QPair<QString, QString> seriesInstance(const Event& event)
{
    return { CalDavPull::seriesUid(event), EventExpansion::instanceKey(event) };
}

} // namespace

// One series' push from loading to answer. It stays at the head of eventQueue while the request is
// out, so what sendEvent writes into it is still there when the answer is handled.
struct CalDavSyncClient::EventPush
{
    enum Kind { Delete, Create, Update };

    QString uid; // the series'
    // The answer is handled against this snapshot, not against the store as it is by then, so that
    // a change made while the request was out can be told apart.
    QList<Event> rows; // every row of the series, as read when the push began
    Kind kind = Update;
    QString title;
    QString href;
    QString etag;
    // Set for a Create only; its path becomes the rows' href once the server has stored the
    // resource.
    QUrl createdUrl;
    QByteArray body; // what the PUT sends

    bool isMaster(const Event& row) const { return row.recurrence_id.isEmpty(); }
};

// The state of one sync, shared by the callbacks of its requests. The early fields come from the
// caller, the later ones are filled step by step and are valid only after the step that sets them.
struct CalDavSyncClient::Run
{
    struct Failure
    {
        QString title;
        QString reason;
    };

    // The caller's copy at first; begin() replaces it with the stored row, since the run may have
    // waited.
    Calendar calendar;
    QUrl url;
    QString serverUrl;
    QString username;
    QString password;
    QString pin;
    // When false, rows already noted as refused are left out of both pushes. It is copied when the
    // sync is asked for, so a later change of the setting does not reach a waiting run.
    bool retryRefused = true;
    // The user asked for the server's copy (a forced full sync).
    bool serverCopy = false;

    // Created in begin() and handed back in end(). It is also the context of the parsing, the
    // stepped apply and the timer that starts the push.
    CalDavClient* client = nullptr;
    // Read before the listing and stored only after everything was applied. A change made on the
    // server in between, or by this run's own pushes, gives the server another tag, so the next
    // run lists again instead of missing it.
    std::optional<QString> ctag;
    bool pullSkipped = false;
    // The run read the whole calendar, every resource with its text.
    bool readWhole = false;
    CalDavPull::EventListing listing;
    // The same resources read for tasks, applied by the task pull.
    CalDavPull::TaskListing tasks;
    int listedResources = 0;
    std::shared_ptr<CalDavEventApply> apply;
    // Sets rather than counters, so that a row both pulled and pushed in one run counts once in
    // the completed signal.
    QSet<QString> eventIds; // rows pulled or pushed
    QSet<QString> taskIds;
    QList<Failure> failures;
    QStringList seriesToPush; // UIDs, in the order of their first pending row
    QList<EventPush> eventQueue; // the one in flight
    QList<Task> taskQueue;
    // Set by sendTask for a task without an href and read by onTaskPushed. One field is enough
    // because one task is in flight at a time.
    QUrl createdTaskUrl;
};

CalDavSyncClient::CalDavSyncClient(StateHub* appState, QObject* parent)
    : QObject(parent)
    , m_state(appState)
    , m_timeoutMs(CalDavClient::kDefaultTimeoutMs)
    , m_deadlineMs(ReplyTimeout::kDefaultDeadlineMs)
    , m_maxReplyBytes(ReplyTimeout::kDefaultMaxBytes)
{ }

// Runs that are waiting or under way have not reached end(), so their calendars are given back
// here; otherwise the guard would go on holding them for runs that can no longer finish.
CalDavSyncClient::~CalDavSyncClient()
{
    if (SyncRunGuard* guard = SyncRunGuard::of(m_state)) {
        for (const QString& calendarId : std::as_const(m_running))
            guard->finish(calendarId);
    }
}

// Zero and negative values become 1. Like the other two limits, it is read in begin(), so it also
// reaches runs still waiting, but not one that has begun.
void CalDavSyncClient::setTimeout(int milliseconds)
{
    m_timeoutMs = qMax(1, milliseconds);
}

void CalDavSyncClient::setDeadline(int milliseconds)
{
    m_deadlineMs = qMax(1, milliseconds);
}

void CalDavSyncClient::setMaxReplyBytes(qint64 bytes)
{
    m_maxReplyBytes = qMax<qint64>(1, bytes);
}

// The started signal goes out at once, even if the guard makes the run wait for another one of the
// same calendar. Each call ends in one completed or failed signal, unless this object is destroyed
// first.
void CalDavSyncClient::syncCalendar(const Calendar& calendar, const QString& serverUrl,
    const QString& username, const QString& password, const QString& trustedCertSha256)
{
    qCDebug(lcCalDav).noquote() << "[CalDav] syncCalendar started for" << calendar.name;
    Q_EMIT calendarSyncStarted(calendar.id);
    auto run = std::make_shared<Run>();
    run->calendar = calendar;
    run->url = QUrl(calendar.url);
    run->serverUrl = serverUrl;
    run->username = username;
    run->password = password;
    run->pin = trustedCertSha256;
    run->retryRefused = m_retryRefused;
    // Noted before the run is queued, so that end() finds the entry even if the guard starts the
    // run at once.
    m_running.append(calendar.id);
    SyncRunGuard::of(m_state)->enqueue(calendar.id, this, [this, run] { begin(run); });
}

void CalDavSyncClient::begin(const RunPtr& run)
{
    run->client = new CalDavClient(this);
    run->client->setCredentials(run->username, run->password, QUrl(run->serverUrl));
    if (!run->pin.isEmpty())
        run->client->setTrustedCertSha256(run->pin);
    run->client->setTimeout(m_timeoutMs);
    run->client->setDeadline(m_deadlineMs);
    run->client->setMaxReplyBytes(m_maxReplyBytes);
    // The record may be older than the run: it waited, or the calendar changed.
    const std::optional<Calendar> fresh = m_state->calendars()->getById(run->calendar.id);
    // Completes with a count of 0 rather than failing, and before any request is sent.
    if (!fresh) {
        complete(run); // removed meanwhile: nothing left to sync
        return;
    }
    run->calendar = *fresh;
    // Has to be known before the pull, where it decides whether local edits are dropped, whether
    // an unchanged tag ends the pull and whether stored etags are used.
    run->serverCopy = CalDavSyncMemory::of(m_state)->takeServerCopyRequest(run->calendar.id);
    runPull(run);
}

void CalDavSyncClient::runPull(const RunPtr& run)
{
    run->client->propfind(run->url, kCtagBody, 0, [this, run](const CalDavClient::Response& reply) {
        if (!reply.error.isEmpty()) {
            fail(run, tr("Network error: %1").arg(reply.error));
            return;
        }
        // Told apart from other statuses so that the user hears what happened. The run ends before
        // anything is applied, which is why the local rows stay.
        if (reply.status == 404) {
            fail(run,
                tr("The calendar \"%1\" is gone from the server. Its events and tasks stay on "
                   "this computer.")
                    .arg(run->calendar.name));
            return;
        }
        if (!isSuccess(reply.status)) {
            fail(run, tr("Server returned HTTP %1 during ctag check").arg(reply.status));
            return;
        }
        if (!isMultistatus(reply)) {
            fail(run, notCalDav(reply));
            return;
        }
        run->ctag = CalDavParse::parseCtag(reply.body);
        // Done only once the server has answered properly, so that an unreachable server or a
        // vanished calendar costs no local edits. It must also come before the listing and the
        // push, or both would still find those rows pending.
        if (run->serverCopy)
            giveWayToServer(run);
        // The server is where a run last applied all of it: nothing to pull.
        if (!run->serverCopy && run->ctag && run->calendar.ctag == *run->ctag) {
            qCDebug(lcCalDav).noquote()
                << "[CalDav]" << run->calendar.name << "unchanged at ctag" << *run->ctag;
            // Tells runTaskPull that there is no listing to apply. Local changes still go up.
            run->pullSkipped = true;
            runPush(run);
            return;
        }
        runEventQuery(run);
    });
}

// Edits not yet sent of rows the server has give way to its copy, which the
// listing brings; deletions and rows that never reached it still go up.
void CalDavSyncClient::giveWayToServer(const RunPtr& run)
{
    const QString synced = QString::fromLatin1(SyncStatus::Synced);
    int discarded = 0;
    // Of three pending rows, an edited one with an href becomes synced and counts as discarded,
    // while a deleted one and a new one without an href stay pending. Only updates that the store
    // accepted are counted.
    for (Event event : m_state->events()->getPending(run->calendar.id)) {
        if (event.deleted_at || event.href.isEmpty())
            continue;
        event.sync_status = synced;
        discarded += m_state->events()->update(event) ? 1 : 0;
    }
    for (Task task : m_state->tasks()->getPending(run->calendar.id)) {
        if (task.deleted_at || task.href.isEmpty())
            continue;
        task.sync_status = synced;
        discarded += m_state->tasks()->update(task) ? 1 : 0;
    }
    if (discarded > 0)
        qInfo().noquote() << "[ForceFullSync] Discarded" << discarded << "unsynced local edit(s) of"
                          << run->calendar.name << "so the server's copy can win.";
}

// A calendar already stored here is listed by etag, and only what the
// listing names with another etag than the stored rows' (or none) is read;
// the first pull, and one where the server's copy wins over rows kept here,
// read every resource with its text in one listing. A calendar that takes
// tasks is listed once for its events and tasks together.
void CalDavSyncClient::runEventQuery(const RunPtr& run)
{
    const bool withTasks = run->calendar.supportsTasks();
    QHash<QString, QString> events;
    QHash<QString, QString> tasks;
    // For a server copy both maps stay empty, which selects the full listing below and leaves no
    // resource to be passed over as unchanged.
    if (!run->serverCopy) {
        events = storedEtags(m_state, run->calendar.id, "events");
        if (withTasks)
            tasks = storedEtags(m_state, run->calendar.id, "tasks");
    }
    // One stored resource of either kind is enough: a calendar with five tasks and no events is
    // listed by etag, and any event new to it is then read by multiget.
    const bool byEtag = !events.isEmpty() || !tasks.isEmpty();
    // An empty component puts no filter on the listing, so events and tasks come in one answer; a
    // calendar without tasks asks for events alone.
    const QString component = withTasks ? QString() : QStringLiteral("VEVENT");
    const QByteArray body = byEtag ? CalDavXml::etagListingBody(component)
                                   : CalDavXml::calendarQueryBody({}, {}, component);
    run->client->report(run->url, body, 1,
        [this, run, withTasks, events = std::move(events), tasks = std::move(tasks)](
            const CalDavClient::Response& reply) {
            if (!reply.error.isEmpty()) {
                fail(run, tr("Network error: %1").arg(reply.error));
                return;
            }
            if (!isSuccess(reply.status)) {
                fail(run, tr("Server returned HTTP %1").arg(reply.status));
                return;
            }
            if (!isMultistatus(reply)) {
                fail(run, notCalDav(reply));
                return;
            }
            const QUrl base = run->url;
            // The parsing gets copies of the body, the url and the etags, not the run; the run's
            // own fields are written in the callback that follows.
            OffThread::run<CalDavPull::ObjectListing>(
                run->client,
                [body = reply.body, base, withTasks, events, tasks] {
                    CalDavPull::ObjectListing listing
                        = CalDavPull::readObjects(body, base, withTasks);
                    CalDavPull::markUnchanged(listing, events, tasks);
                    return listing;
                },
                [this, run](CalDavPull::ObjectListing listing) {
                    run->listing = std::move(listing.events);
                    run->tasks = std::move(listing.tasks);
                    fetchMissingBodies(run);
                });
        });
}

// Asks for the text of resources that the listing named without one and that differ from the
// store. With 200 listed and 197 unchanged, the multiget names three. After a full listing there
// is usually nothing to ask for and the apply starts directly.
void CalDavSyncClient::fetchMissingBodies(const RunPtr& run)
{
    QList<QString> hrefs;
    for (const CalDavPull::Resource<Event>& resource : std::as_const(run->listing.resources)) {
        if (!resource.hasData && !resource.unchanged && !resource.href.isEmpty())
            hrefs.append(resource.href);
    }
    if (hrefs.isEmpty()) {
        applyEvents(run);
        return;
    }
    qCDebug(lcCalDav).noquote() << "[CalDav]" << run->calendar.name << "reading" << hrefs.size()
                                << "of" << run->listing.resources.size()
                                << "listed resources by multiget";
    run->client->report(run->url, CalDavXml::calendarMultigetBody(hrefs), 1,
        [this, run](const CalDavClient::Response& reply) {
            // Not fatal: what the listing did bring is applied. The resources still without text
            // keep readWhole false, so the change tag is not stored and the next run asks for them
            // again.
            if (!reply.error.isEmpty() || !isMultistatus(reply)) {
                qWarning().noquote()
                    << "[CalDav]" << run->calendar.name << "multiget failed:" << reply.error
                    << "status=" << reply.status;
                applyEvents(run);
                return;
            }
            const QUrl base = run->url;
            const bool withTasks = run->calendar.supportsTasks();
            OffThread::run<CalDavPull::ObjectListing>(
                run->client,
                [body = reply.body, base, withTasks] {
                    return CalDavPull::readObjects(body, base, withTasks);
                },
                [this, run](const CalDavPull::ObjectListing& multiget) {
                    // The merge works on events and tasks together, so both halves are moved out
                    // of the run, filled and moved back.
                    CalDavPull::ObjectListing listing { std::move(run->listing),
                        std::move(run->tasks) };
                    CalDavPull::mergeMultiget(listing, multiget);
                    run->listing = std::move(listing.events);
                    run->tasks = std::move(listing.tasks);
                    qCDebug(lcCalDav).noquote()
                        << "[CalDav]" << run->calendar.name << "multiget filled"
                        << multiget.events.resources.size() << "of" << run->listing.resources.size()
                        << "resources";
                    for (const CalDavPull::Resource<Event>& resource :
                        std::as_const(run->listing.resources)) {
                        if (!resource.hasData && !resource.unchanged)
                            qWarning().noquote() << "[CalDav]" << run->calendar.name
                                                 << "still missing body for href" << resource.href;
                    }
                    applyEvents(run);
                });
        });
}

void CalDavSyncClient::applyEvents(const RunPtr& run)
{
    // Worked out before the listing is moved into the apply. One resource of forty that is neither
    // unchanged nor read makes it false, and then the change tag is not stored at the end.
    run->readWhole = run->listing.complete;
    for (const CalDavPull::Resource<Event>& resource : std::as_const(run->listing.resources))
        run->readWhole = run->readWhole && (resource.hasData || resource.unchanged);
    run->listedResources = int(run->listing.resources.size());
    run->apply = std::make_shared<CalDavEventApply>(
        m_state, run->calendar, std::move(run->listing), run->serverCopy);
    run->listing = {};
    applyStep(run);
}

// The apply goes in steps, each one turn of the event loop.
void CalDavSyncClient::applyStep(const RunPtr& run)
{
    const QString calendarId = run->calendar.id;
    // The run alone holds the apply, so that it is freed where applied() says.
    const std::weak_ptr<CalDavEventApply> held = run->apply;
    // If the run has let go of the apply, the step answers true at once instead of touching it.
    SteppedWork::run(
        run->client,
        [this, held, calendarId](int budgetMs) {
            const std::shared_ptr<CalDavEventApply> apply = held.lock();
            return !apply || apply->step(budgetMs, [this, calendarId](int count) {
                Q_EMIT calendarSyncProgress(calendarId, count);
            });
        },
        [this, run] { applied(run); });
}

void CalDavSyncClient::applied(const RunPtr& run)
{
    std::shared_ptr<CalDavEventApply> applied = std::move(run->apply);
    // Hands the apply over for release on every way out of this method, the failing ones included.
    const auto release = qScopeGuard([&applied] { OffThread::release(std::move(applied)); });
    if (!applied->saved()) {
        fail(run,
            tr("The events of \"%1\" could not be stored on this computer.")
                .arg(run->calendar.name));
        return;
    }
    // An empty listing where events are stored is not taken as a deletion. The run ends here,
    // before the pushes and before the change tag is stored, so the next run looks at the calendar
    // again.
    if (applied->withheld() > 0) {
        fail(run,
            tr("The server listed the calendar \"%1\" as empty, so its %n event(s) stay on this "
               "computer. If it was emptied on purpose, Force Full Sync removes them here too.",
                nullptr, applied->withheld())
                .arg(run->calendar.name));
        return;
    }
    qCDebug(lcCalDav).noquote() << "[CalDav]" << run->calendar.name
                                << "parsed=" << applied->handled()
                                << "upserted=" << applied->upserted() << "from"
                                << run->listedResources << "resources";
    run->eventIds = applied->ids();
    // Rows that could not be stored do not stop the run; they are collected and make it end as
    // failed after the pushes.
    for (const QString& title : applied->failed())
        refuse(run, title, tr("\"%1\" could not be stored on this computer.").arg(title));
    CalDavSyncMemory* memory = CalDavSyncMemory::of(m_state);
    // The memory's answer decides whether a repeated resource is reported. When it says no, the
    // duplicate is passed over and does not make this run end as failed.
    for (const QString& href : applied->duplicates()) {
        if (memory->noteRepeatedResource(run->calendar.id, href)) {
            const QString title = applied->duplicateTitle(href);
            refuse(run, title,
                tr("\"%1\" is on the server twice; only one copy is shown here.").arg(title));
        }
    }
    // What the store refused comes again with the next pull.
    run->readWhole = run->readWhole && applied->failed().isEmpty();
    run->calendar.last_sync_error.clear();
    // Starts the push in a later turn of the event loop, after the apply has been released. With
    // the client as context, the call is dropped if the client is destroyed first.
    QTimer::singleShot(0, run->client, [this, run] { runPush(run); });
}

void CalDavSyncClient::runPush(const RunPtr& run)
{
    // Read after the apply, so that rows the pull has settled are not sent. Rows that the server
    // copy gave way to are no longer pending either.
    QList<Event> pending = m_state->events()->getPending(run->calendar.id);
    const SyncRefusals* refusals = SyncRefusals::of(m_state);
    // This only decides which rows start a push. A refused row still goes up with its series when
    // another row of that series is pending and not refused.
    if (!run->retryRefused)
        pending.removeIf([refusals](const Event& event) { return refusals->isRefused(event); });
    if (!pending.isEmpty()) {
        qCDebug(lcCalDav).noquote()
            << "[CalDav] Event push for" << run->calendar.name << "pending=" << pending.size();
    }

    // A series is one resource: every change of one of its rows sends all of them.
    QStringList order;
    // Pending rows of the series A, B, A give the order A, B, and one push for each.
    QSet<QString> ordered;
    for (const Event& event : std::as_const(pending)) {
        qCDebug(lcCalDav).noquote()
            << "  -" << event.title << "id=" << event.id << "uid=" << event.uid
            << "deletedAt=" << (event.deleted_at ? "yes" : "no")
            << "href=" << (event.href.isEmpty() ? QStringLiteral("(empty)") : event.href);
        const QString uid = CalDavPull::seriesUid(event);
        if (!ordered.contains(uid)) {
            ordered.insert(uid);
            order.append(uid);
        }
    }
    run->seriesToPush = order;
    pushNextEvent(run);
}

// What one series' push sends and where, read when its turn comes.
CalDavSyncClient::EventPush CalDavSyncClient::loadSeries(
    const RunPtr& run, const QString& uid) const
{
    // Loaded just before sending, so that edits made while earlier series were on their way are
    // included. An empty list of rows means the series is gone from the store, or could not be
    // read.
    EventPush push;
    push.uid = uid;
    push.rows = seriesRows(m_state, run->calendar.id, uid);
    if (push.rows.isEmpty())
        return push;
    // Points into push.rows, so the list must not change until the last use of the master below.
    const Event* master = nullptr;
    bool anyLive = false;
    for (const Event& row : std::as_const(push.rows)) {
        if (push.isMaster(row))
            master = &row;
        anyLive = anyLive || !row.deleted_at;
    }
    const Event& lead = master ? *master : push.rows.first();
    push.title = lead.title;
    push.href = lead.href;
    push.etag = lead.etag;
    if (!master) {
        // Instances whose series lives elsewhere: their own resource.
        for (const Event& row : std::as_const(push.rows)) {
            if (!row.href.isEmpty()) {
                push.href = row.href;
                push.etag = row.etag;
                break;
            }
        }
    }
    // A deleted master takes the whole resource with it, even if overrides are still live. A
    // deleted override beside a live master is an Update instead: the resource stays and its text
    // leaves that occurrence out.
    if (!anyLive || (master && master->deleted_at))
        push.kind = EventPush::Delete;
    else
        push.kind = push.href.isEmpty() ? EventPush::Create : EventPush::Update;
    return push;
}

// Sends the next series and returns; onEventPushed comes back here after the answer. Series that
// need no request are dealt with inside the loop, and when none is left the tasks follow.
void CalDavSyncClient::pushNextEvent(const RunPtr& run)
{
    while (!run->seriesToPush.isEmpty()) {
        EventPush push = loadSeries(run, run->seriesToPush.takeFirst());
        if (push.rows.isEmpty())
            continue;
        if (push.kind != EventPush::Delete || !push.href.isEmpty()) {
            run->eventQueue = { std::move(push) };
            sendEvent(run, false);
            return;
        }
        // Never on the server: gone here and nothing to send.
        qCDebug(lcCalDav).noquote() << "[CalDav] Local-only delete skip-push for" << push.title;
        // Removes all rows of the series, including live overrides of a deleted master.
        for (const Event& row : std::as_const(push.rows))
            m_state->events()->hardDelete(row.id);
    }
    runTaskPull(run);
}

// With recreate set, the update goes out without its etag: the resource is gone from the server,
// so a condition on its old etag could not be met.
void CalDavSyncClient::sendEvent(const RunPtr& run, bool recreate)
{
    EventPush& push = run->eventQueue.first();
    auto done = [this, run, recreate](const CalDavClient::Response& reply) {
        // The push stays in the queue until onEventPushed takes it out, so the head is still the
        // one this answer belongs to.
        const EventPush& sent = run->eventQueue.first();
        const char* kind = sent.kind == EventPush::Delete ? "(delete)"
            : sent.kind == EventPush::Create              ? "(create)"
                                                          : "(update)";
        qCDebug(lcCalDav).noquote() << "[CalDav] Push response for" << sent.title << "→ HTTP"
                                    << reply.status << "err=" << reply.error << kind;
        if (!reply.error.isEmpty()) {
            qCWarning(lcCalDav).noquote()
                << "[CalDav] Push network error for" << sent.title << ":" << reply.error;
            fail(run, tr("Push error: %1").arg(reply.error));
            return;
        }
        // A deletion leaves no resource whose etag could be read, so it skips the confirmation
        // that a PUT needs.
        if (sent.kind == EventPush::Delete) {
            onEventPushed(run, reply.status, QString(), recreate);
            return;
        }
        takePutAnswer(run, reply, sent.title, sent.etag,
            [this, run, status = reply.status, recreate](
                const QString& etag) { onEventPushed(run, status, etag, recreate); });
    };
    // A stored href is usually a bare path; resolving it against the calendar's url adds the
    // scheme and host.
    const QUrl target = run->url.resolved(QUrl(push.href));
    if (push.kind != EventPush::Delete)
        push.body = CalDavPushBody::eventResource(push.uid, push.rows);
    switch (push.kind) {
    case EventPush::Delete:
        run->client->del(target, done, push.etag);
        break;
    case EventPush::Create:
        // A new resource has no href yet, so its address is derived from the uid and kept for the
        // answer.
        push.createdUrl = CalDavHref::resourceUrl(run->url, push.uid);
        run->client->put(push.createdUrl, push.body, kCalendarContentType, done);
        break;
    case EventPush::Update:
        // The etag makes the update conditional: if the resource changed on the server since it
        // was read, the answer is 412 and the newer copy is not overwritten.
        run->client->put(
            target, push.body, kCalendarContentType, done, recreate ? QString() : push.etag);
        break;
    }
}

// A PUT's answer: a refusal goes on as it came, a resource stored goes on
// with its etag, read back from the server when the answer named none (only
// a CalDAV server that has the resource names it, and a stored change gives
// it a new one). Any other answer ends the run, leaving the rows pending.
void CalDavSyncClient::takePutAnswer(const RunPtr& run, const CalDavClient::Response& reply,
    const QString& title, const QString& previousEtag,
    std::function<void(const QString& etag)> stored)
{
    // Passed on with an empty etag; the caller captured the status and decides there whether to
    // retry or to note a refusal.
    if (!isSuccess(reply.status)) {
        stored(QString());
        return;
    }
    if (!isStored(reply.status)) {
        fail(run, notCalDav(reply));
        return;
    }
    const QString etag = etagOf(reply);
    if (!etag.isEmpty()) {
        stored(etag);
        return;
    }
    const QUrl url = reply.url;
    run->client->propfind(url, kEtagBody, 0,
        [this, run, url, title, previousEtag, stored](const CalDavClient::Response& check) {
            if (!check.error.isEmpty()) {
                fail(run, tr("Push error: %1").arg(check.error));
                return;
            }
            if (isMultistatus(check)) {
                for (const CalDavParse::EventResource& resource :
                    CalDavParse::parseEventResources(check.body, url)) {
                    // An etag equal to the one from before the PUT shows the old text still in
                    // place and confirms nothing. For a resource without an earlier etag, any etag
                    // will do.
                    if (!resource.etag.isEmpty() && resource.etag != previousEtag) {
                        stored(resource.etag);
                        return;
                    }
                }
            } else if (check.status != 404) {
                fail(run, notCalDav(check));
                return;
            }
            // Reached when the resource is missing, or is there without a new etag. The rows are
            // not marked as synced, so the change is still pending for the next run.
            fail(run, tr("The server did not confirm that it stored \"%1\".").arg(title));
        });
}

void CalDavSyncClient::onEventPushed(
    const RunPtr& run, int status, const QString& etag, bool recreate)
{
    EventRepository* events = m_state->events();
    SyncRefusals* refusals = SyncRefusals::of(m_state);
    // Taken out by value, as the branches below may refill the queue, and the push is still needed
    // after that.
    const EventPush push = run->eventQueue.takeFirst();
    const bool isDelete = push.kind == EventPush::Delete;
    // A 404 to a deletion counts as success: the resource is gone, which is what was wanted.
    if (isSuccess(status) || (isDelete && status == 404)) {
        const QString href
            = push.kind == EventPush::Create ? push.createdUrl.path(QUrl::FullyEncoded) : push.href;
        // The server now holds the text that went up, under this etag: the
        // rows become what a read of it gives, so that a listing that finds
        // the etag unchanged leaves nothing behind (an exception the push
        // added to the master, say).
        QHash<QPair<QString, QString>, Event> sent;
        if (!isDelete) {
            for (Event& record : ICalParser::parse(QString::fromUtf8(push.body)))
                sent.insert(seriesInstance(record), std::move(record));
        }
        for (const Event& row : push.rows) {
            refusals->forget(row.id);
            if (isDelete || row.deleted_at) {
                // Only what is still as it went: an undo made while the
                // request was out stays, to be pushed again.
                bool purged = false;
                // Three outcomes: the store failed, the row was removed, or it had changed
                // meanwhile and stays. In the last case, after a deletion, its href names nothing
                // any more and is cleared. After an update the resource still exists, so the href
                // is kept.
                if (!events->purgeIfUnchanged(row, purged))
                    qCWarning(lcCalDav).noquote()
                        << "[CalDav] hardDelete failed for" << row.title << "id=" << row.id;
                else if (!purged && isDelete)
                    forgetServerCopy(row.id);
                continue;
            }
            run->eventIds.insert(row.id);
            const auto asSent = sent.constFind(seriesInstance(row));
            // When the pushed text holds this instance, the row also takes over the record read
            // from it; otherwise only the href and etag are passed on.
            const bool marked = asSent == sent.cend()
                ? events->markSynced(row, href, etag)
                : events->markSynced(row, href, etag, *asSent);
            if (!marked)
                qCWarning(lcCalDav).noquote()
                    << "[CalDav] markSynced failed for" << row.title << "id=" << row.id;
        }
    } else if (status == 404 && push.kind == EventPush::Update && !recreate) {
        // Gone from the server, still wanted here: it goes up again.
        run->eventQueue.prepend(push);
        // The flag also bounds the retry: a second 404 falls through to the refusal below.
        sendEvent(run, true);
        return;
    } else {
        qCWarning(lcCalDav).noquote() << "[CalDav] Push HTTP" << status << "for" << push.title
                                      << (isDelete ? "(delete)" : "(update)");
        if (status == 412) {
            // Changed on the server meanwhile: the next run reads it afresh
            // and sends this change over the server's newer copy.
            storeChangeTag(run, QString());
        } else {
            // Only the rows whose change caused the push are noted. After a 412 none is, so a
            // later run that leaves refused rows out still sends the change.
            for (const Event& row : push.rows) {
                if (row.sync_status == kPending)
                    refusals->refuse(row);
            }
        }
        // Collected only: the remaining series and the tasks still get their turn.
        refuse(run, push.title,
            tr("Server returned HTTP %1 pushing \"%2\"").arg(status).arg(push.title));
    }
    pushNextEvent(run);
}

// The change tag of the server's calendar as this store now holds it all,
// kept with the calendar row for every later run, in this process or the
// next; an empty one makes the next run read the calendar again.
void CalDavSyncClient::storeChangeTag(const RunPtr& run, const QString& tag)
{
    // Reads the row afresh and changes only the tag, so that edits to the calendar made during the
    // run are not written over with the run's older copy.
    std::optional<Calendar> fresh = m_state->calendars()->getById(run->calendar.id);
    if (!fresh || fresh->ctag == tag)
        return;
    fresh->ctag = tag;
    m_state->calendars()->update(*fresh);
}

// The server no longer holds the row's resource: its next push creates it.
void CalDavSyncClient::forgetServerCopy(const QString& id)
{
    std::optional<Event> row = m_state->events()->getById(id);
    if (!row || (row->href.isEmpty() && row->etag.isEmpty()))
        return;
    // All three go together: without an href loadSeries chooses Create, and without the pending
    // status runPush would not pick the row up.
    row->href.clear();
    row->etag.clear();
    row->sync_status = kPending;
    m_state->events()->update(*row);
}

// The tasks came with the event listing: they are applied here, after the
// event push, as they always were.
void CalDavSyncClient::runTaskPull(const RunPtr& run)
{
    const bool supportsTasks = run->calendar.supportsTasks();
    // A skipped pull has read no tasks, and applying that empty listing would look like a calendar
    // emptied of them.
    if (run->pullSkipped || !supportsTasks) {
        // Without tasks the events were all there was to apply, so the tag can be stored here. A
        // skipped pull needs no write, as the stored tag was found equal.
        if (!run->pullSkipped && run->readWhole && run->ctag)
            storeChangeTag(run, *run->ctag);
        runTaskPush(run);
        return;
    }
    CalDavPull::TaskListing listing = std::exchange(run->tasks, {});
    const CalDavPull::TaskApply applied
        = CalDavPull::applyTasks(m_state, run->calendar, listing, run->serverCopy);
    OffThread::release(std::move(listing));
    // This and the next check end the run before the change tag is stored, so the next run does
    // not take the calendar as unchanged, and before any task is pushed.
    if (!applied.saved) {
        fail(run,
            tr("The tasks of \"%1\" could not be stored on this computer.")
                .arg(run->calendar.name));
        return;
    }
    if (applied.withheld > 0) {
        fail(run,
            tr("The server listed the calendar \"%1\" without tasks, so its %n "
               "task(s) stay on this computer. If they were removed on purpose, "
               "Force Full Sync removes them here too.",
                nullptr, applied.withheld)
                .arg(run->calendar.name));
        return;
    }
    run->taskIds = applied.ids;
    // The same resources as the events': whole when every one was read or unchanged.
    if (run->readWhole && run->ctag)
        storeChangeTag(run, *run->ctag);
    runTaskPush(run);
}

void CalDavSyncClient::runTaskPush(const RunPtr& run)
{
    // Read after the task pull. Unlike events, each task is a resource of its own, so the rows are
    // queued as they are, without grouping.
    QList<Task> pending = m_state->tasks()->getPending(run->calendar.id);
    const SyncRefusals* refusals = SyncRefusals::of(m_state);
    if (!run->retryRefused)
        pending.removeIf([refusals](const Task& task) { return refusals->isRefused(task); });
    if (!pending.isEmpty())
        qInfo().noquote() << "[CalDav] Task push for" << run->calendar.name
                          << "pending=" << pending.size();
    run->taskQueue = pending;
    pushNextTask(run);
}

// The head stays in the queue while its request is out and is removed by onTaskPushed. Tasks
// deleted before they ever reached the server are removed here without a request, and an empty
// queue completes the run.
void CalDavSyncClient::pushNextTask(const RunPtr& run)
{
    while (!run->taskQueue.isEmpty()) {
        // A reference into the queue, so it must not be used once the head is removed; the hard
        // delete below therefore comes first.
        const Task& task = run->taskQueue.first();
        const bool isDelete = task.deleted_at.has_value();
        qInfo().noquote() << "[CalDav] PUT task" << task.title << "status=" << task.status
                          << "isCreate=" << (!isDelete && task.href.isEmpty())
                          << "isDelete=" << isDelete << "etag="
                          << (task.etag.isEmpty() ? QStringLiteral("(empty)") : task.etag);
        if (!isDelete || !task.href.isEmpty()) {
            sendTask(run, true);
            return;
        }
        qInfo().noquote() << "[CalDav] Local-only task delete skip-push for" << task.title;
        m_state->tasks()->hardDelete(task.id);
        run->taskQueue.removeFirst();
    }
    complete(run);
}

// The first try carries the task's etag, and a second one after a 412 goes without it. The answer
// handler passes the negated flag on, so that onTaskPushed knows whether the task was already
// retried.
void CalDavSyncClient::sendTask(const RunPtr& run, bool withEtag)
{
    const Task& task = run->taskQueue.first();
    const QString etag = withEtag ? task.etag : QString();
    auto done = [this, run, withEtag](const CalDavClient::Response& reply) {
        const Task& sent = run->taskQueue.first();
        qInfo().noquote() << "[CalDav] PUT task" << sent.title << "→ HTTP" << reply.status
                          << reply.error;
        if (!reply.error.isEmpty()) {
            fail(run, tr("Task push error: %1").arg(reply.error));
            return;
        }
        if (sent.deleted_at) {
            onTaskPushed(run, reply.status, QString(), !withEtag);
            return;
        }
        takePutAnswer(run, reply, sent.title, sent.etag,
            [this, run, status = reply.status, withEtag](
                const QString& etag) { onTaskPushed(run, status, etag, !withEtag); });
    };
    if (task.deleted_at) {
        run->client->del(run->url.resolved(QUrl(task.href)), done, etag);
    } else if (task.href.isEmpty()) {
        run->createdTaskUrl = CalDavHref::resourceUrl(run->url, task.uid);
        run->client->put(
            run->createdTaskUrl, CalDavPushBody::taskResource(task), kCalendarContentType, done);
    } else {
        run->client->put(run->url.resolved(QUrl(task.href)), CalDavPushBody::taskResource(task),
            kCalendarContentType, done, etag);
    }
}

void CalDavSyncClient::onTaskPushed(
    const RunPtr& run, int status, const QString& etag, bool retried)
{
    TaskRepository* tasks = m_state->tasks();
    SyncRefusals* refusals = SyncRefusals::of(m_state);
    // Refers to the queue's head, which is why the removal waits until the branches are done with
    // it.
    const Task& task = run->taskQueue.first();
    const bool isDelete = task.deleted_at.has_value();
    const bool isCreate = !isDelete && task.href.isEmpty();
    if (isSuccess(status) || (isDelete && status == 404)) {
        refusals->forget(task.id);
        if (isDelete) {
            tasks->hardDelete(task.id);
        } else {
            const QString href
                = isCreate ? run->createdTaskUrl.path(QUrl::FullyEncoded) : task.href;
            tasks->markSynced(task, href, etag);
            run->taskIds.insert(task.id);
        }
    } else if (status == 412 && !isCreate && !retried) {
        qInfo().noquote() << "[CalDav] Task push 412 for" << task.title
                          << "- retrying without If-Match";
        // The head is left in place because sendTask reads the task from there.
        sendTask(run, false);
        return;
    } else if (status == 403 && !isDelete && tasksForcedOn(run->calendar.id)) {
        // Deletions are kept out of this case, since there would be no task left to move. The
        // common removal below also takes this task off the queue.
        handleRefusedTask(run);
    } else {
        refusals->refuse(task);
        refuse(run, task.title,
            tr("Server returned HTTP %1 pushing task \"%2\"").arg(status).arg(task.title));
    }
    run->taskQueue.removeFirst();
    pushNextTask(run);
}

// Asks the store, not the run. Once handleRefusedTask has switched the override off, the next task
// of the run that gets a 403 is treated as an ordinary refusal.
bool CalDavSyncClient::tasksForcedOn(const QString& calendarId) const
{
    const std::optional<Calendar> calendar = m_state->calendars()->getById(calendarId);
    return calendar && calendar->allow_tasks_override;
}

// The server takes no tasks in a calendar where the user forced them on: the
// override goes off, and the task moves to a task list on this computer.
void CalDavSyncClient::handleRefusedTask(const RunPtr& run)
{
    // A copy, because the task is changed below while the queue still holds the original.
    Task task = run->taskQueue.first();
    if (std::optional<Calendar> stored = m_state->calendars()->getById(run->calendar.id)) {
        stored->allow_tasks_override = false;
        m_state->calendars()->update(*stored);
    }
    // Keeps the run's own copy in line with the stored row for the rest of the run.
    run->calendar.allow_tasks_override = false;

    std::optional<Calendar> target;
    // The first calendar that takes tasks and belongs to an account of the type tested below is
    // used; the order is the one the repository returns.
    for (const Calendar& calendar : m_state->calendars()->getAll()) {
        if (!calendar.supportsTasks())
            continue;
        const std::optional<Account> account = m_state->accounts()->getById(calendar.account_id);
        if (account && account->type == QLatin1String(AccountType::Orvessa)) {
            target = calendar;
            break;
        }
    }
    if (target) {
        // The href and etag belong to a resource in the old calendar. If they were kept, a later
        // push would update that address instead of creating the task in its new list.
        task.calendar_id = target->id;
        task.href.clear();
        task.etag.clear();
        // A cloud list sends it on; a list kept only here has nothing to send.
        task.sync_status
            = target->sync_enabled ? QString(kPending) : QString::fromLatin1(SyncStatus::Synced);
        m_state->tasks()->update(task);
        refuse(run, task.title,
            tr("\"%1\" was moved to your local task list: this calendar does not accept tasks. "
               "Task support has been turned off for it.")
                .arg(task.title));
        return;
    }
    // With nowhere to move it, the task stays in this calendar, marked as synced without an href.
    // It is then no longer pending, so later runs do not offer it to the server again.
    m_state->tasks()->markSynced(task, QString(), QString());
    refuse(run, task.title,
        tr("\"%1\" was rejected: this calendar does not accept tasks. Task support has been "
           "turned off for it.")
            .arg(task.title));
}

// Collects without ending the run. Even one entry makes complete() report a failure, although
// everything else may have gone through.
void CalDavSyncClient::refuse(const RunPtr& run, const QString& title, const QString& reason)
{
    run->failures.append({ title, reason });
}

// Reports this reason alone; items collected as refused earlier in the run are not listed. The run
// is ended before the signal, so a slot that starts another sync finds the calendar released.
void CalDavSyncClient::fail(const RunPtr& run, const QString& reason)
{
    end(run);
    Q_EMIT calendarSyncFailed(run->calendar.id, reason);
}

void CalDavSyncClient::complete(const RunPtr& run)
{
    end(run);
    const QString calendarId = run->calendar.id;
    if (run->failures.isEmpty()) {
        // The number of distinct rows: three events pulled, one of them also pushed, and two tasks
        // give 5.
        Q_EMIT calendarSyncCompleted(calendarId, int(run->eventIds.size() + run->taskIds.size()));
        return;
    }
    if (run->failures.size() == 1) {
        // A single failure is reported with its own reason. Several are summed up by title, such
        // as: 2 item(s) could not be synced: "A", "B".
        Q_EMIT calendarSyncFailed(calendarId, run->failures.first().reason);
        return;
    }
    QStringList titles;
    for (const Run::Failure& failure : std::as_const(run->failures))
        titles.append(quoted(failure.title));
    Q_EMIT calendarSyncFailed(calendarId,
        tr("%n item(s) could not be synced: %1", nullptr, int(run->failures.size()))
            .arg(titles.join(QStringLiteral(", "))));
}

void CalDavSyncClient::end(const RunPtr& run)
{
    if (run->client) {
        // Deleted later, not at once, because this is often reached from within one of the
        // client's own callbacks.
        run->client->deleteLater();
        run->client = nullptr;
    }
    // Removes one entry only: the same calendar may have been asked for twice, and the waiting run
    // still needs its own.
    m_running.removeOne(run->calendar.id);
    if (SyncRunGuard* guard = SyncRunGuard::of(m_state))
        guard->finish(run->calendar.id);
}
