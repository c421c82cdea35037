/*
 * Keeps the cloud calendars stored here and those on the server in step, both ways. A calendar's
 * run waits its turn in SyncRunGuard, registers the calendar unless it is another user's, pulls,
 * applies the events in short steps and then pushes the pending rows. The steps hand on one shared
 * Run and end in fail or complete, which free the guard before they signal. The calendar list and
 * the deletion of whole calendars have entry points of their own. Answers come later, so the
 * request handlers hold a QPointer and do nothing more once the client is gone.
 */
#include "sync/cloud/SyncClient.h"

#include "model/Account.h"
#include "model/CalendarKey.h"
#include "model/Clock.h"
#include "model/LocalDefaults.h"
#include "model/OffThread.h"
#include "platform/StateHub.h"
#include "platform/orvoaccount/ApiClient.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/RelaxedSync.h"
#include "storage/RepositorySql.h"
#include "storage/TaskRepository.h"
#include "sync/cloud/CloudPath.h"
#include "sync/cloud/ConflictResolutionService.h"
#include "sync/cloud/EventApply.h"
#include "sync/cloud/EventBody.h"
#include "sync/common/SyncRefusals.h"
#include "sync/common/SyncRunGuard.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>

namespace {

const QString kCloudScheme = QStringLiteral("orvessa://");
const QString kPersonalAlias = QStringLiteral("personal");
// About 25 ms of applying per turn, then a pause of 1 ms in which other work of the event loop
// gets its chance.
constexpr int kApplyStepMs = 25;
constexpr int kApplyPauseMs = 1;
// Requests of a push in flight at once: as many as the network layer opens
// connections to one server, so that no request waits out its timeout in the
// queue.
constexpr int kPushWindow = 6;

QString trimmedUrl(const QString& url)
{
    QString text = url.trimmed();
    while (text.endsWith(u'/'))
        text.chop(1);
    return text;
}

bool isType(const Account& account, const char* type)
{
    return account.type == QLatin1String(type);
}

// The account new cloud calendars belong to: the first live cloud account
// that syncs (the sample data's account is excluded).
QString cloudAccountId(StateHub* hub)
{
    for (const Account& account : hub->accounts()->getAll()) {
        if (isType(account, AccountType::Orvessa) && !account.exclude_from_sync)
            return account.id;
    }
    return {};
}

// Three answers: true, false or not said. An absent or non-boolean value gives no value, so that
// pullCalendarList keeps the stored flag instead of clearing it.
std::optional<bool> flag(const QJsonObject& element, const char* key)
{
    const QJsonValue value = element.value(QLatin1String(key));
    return value.isBool() ? std::optional<bool>(value.toBool()) : std::nullopt;
}

// Only an absent or non-string value takes the fallback; an empty string from the server is kept
// as it is.
QString textOr(const QJsonObject& element, const char* key, const QString& fallback)
{
    const QJsonValue value = element.value(QLatin1String(key));
    return value.isString() ? value.toString() : fallback;
}

// A "timestamp" number is kept as its integer part, anything else as text.
QString tokenOf(const QJsonValue& value)
{
    // The cast keeps all the digits: 1700000000123.7 becomes "1700000000123", where
    // QString::number on the double itself would round to six digits and give "1.7e+12".
    if (value.isDouble())
        return QString::number(qint64(value.toDouble()));
    return value.isString() ? value.toString() : QString();
}

} // namespace

namespace Orvessa {

// What one calendar's run carries from step to step. The waiting callbacks share its ownership, so
// it lives until the last of them is gone.
struct SyncClient::Run
{
    Calendar calendar;
    QString serverId;
    // Copied when the run is queued, so a later change of the client's setting does not reach a
    // run that already waits.
    bool retryRefused = true;
    std::shared_ptr<EventApply> apply;
    int pulled = 0;
    QList<Event> queue; // pending rows not yet sent
    // Rows without an outcome yet, those still in the queue included; the run ends when this
    // reaches 0.
    int unanswered = 0;
    int failed = 0;
};

SyncClient::SyncClient(StateHub* state, OrvoAccount::ApiClient* api, QObject* parent)
    : QObject(parent), m_state(state), m_api(api)
{ }

// The callbacks of unfinished runs return early once the client is gone and so never reach end.
// The calendars still listed are therefore handed back to the guard here.
SyncClient::~SyncClient()
{
    SyncRunGuard* guard = SyncRunGuard::of(m_state);
    for (const QString& calendarId : std::as_const(m_running))
        guard->finish(calendarId);
}

QString SyncClient::serverCalendarId(const QString& url)
{
    return CalendarKey::serverIdFor(url, trimmedUrl(url));
}

// The statuses for which a row is remembered as refused, so that a run with retryRefused off
// passes over it. 400, 403 and 500 count; 0 (no answer) does not, nor do 401, 404, 409 and 412, of
// which the push handlers treat the last three on their own.
bool SyncClient::isRefusal(int status)
{
    return status >= 400 && status != 401 && status != 404 && status != 409 && status != 412;
}

void SyncClient::syncCalendar(const Calendar& calendar)
{
    Q_EMIT calendarSyncStarted(calendar.id);
    auto run = std::make_shared<Run>();
    run->calendar = calendar;
    run->retryRefused = m_retryRefused;
    // Listed before it is queued: the destructor finds it while it still waits, and end can strike
    // it off even if begin should run at once.
    m_running.append(calendar.id);
    SyncRunGuard::of(m_state)->enqueue(calendar.id, this, [this, run] { begin(run); });
}

void SyncClient::begin(const RunPtr& run)
{
    // The record may be older than the run: it waited, or the calendar changed.
    const std::optional<Calendar> fresh = m_state->calendars()->getById(run->calendar.id);
    if (!fresh) {
        complete(run); // removed meanwhile: nothing left to sync
        return;
    }
    run->calendar = *fresh;
    run->serverId = serverCalendarId(run->calendar.url);
    // The id goes into the path of each later request of the run, so an unusable one ends the run
    // before anything is sent.
    if (!CloudPath::isUsable(run->serverId)) {
        qWarning().noquote() << "[Orvessa]" << run->calendar.name
                             << "has no usable cloud id:" << run->serverId;
        fail(run, tr("\"%1\" has no cloud address that can be used").arg(run->calendar.name));
        return;
    }
    // Another user's calendar shared with this one is never registered here.
    if (run->calendar.shared_with_me)
        runPull(run);
    else
        ensureOnServer(run);
}

// Sends the registration on each run of an own calendar, not only the first, and goes on to the
// pull only after an ok.
void SyncClient::ensureOnServer(const RunPtr& run)
{
    const Calendar& calendar = run->calendar;
    QJsonObject body = {
        { QStringLiteral("id"), run->serverId },
        { QStringLiteral("name"), calendar.name },
        { QStringLiteral("color"), calendar.color },
        { QStringLiteral("timezone"), calendar.timezone },
    };
    if (!calendar.description.isEmpty())
        body.insert(QStringLiteral("description"), calendar.description);
    QPointer<SyncClient> self(this);
    m_api->post(CloudPath::calendars(), body, [self, run](bool ok, int status, const QJsonObject&) {
        if (!self)
            return;
        if (!ok) {
            qWarning().noquote() << "[Orvessa] register failed for" << run->calendar.name << "HTTP"
                                 << status << "- no events will be pulled for it";
            self->fail(run,
                status == 0 ? tr("Couldn't register calendar with Orvessa (no answer from the "
                                 "server)")
                            : tr("Couldn't register calendar with Orvessa (HTTP %1)").arg(status));
            return;
        }
        const QString cloudUrl = kCloudScheme + run->serverId;
        if (run->calendar.url != cloudUrl) {
            // Only the address and its key: what the user changed meanwhile stays.
            if (std::optional<Calendar> stored
                = self->m_state->calendars()->getById(run->calendar.id)) {
                stored->url = cloudUrl;
                stored->canonical_key
                    = CalendarKey::compute(QLatin1String(AccountType::Orvessa), cloudUrl)
                          .value_or(QString());
                stored->updated_at = Clock::now();
                self->m_state->calendars()->update(*stored);
            }
            // The run's copy must follow the stored one, because the apply is built from
            // run->calendar and not from a fresh read.
            run->calendar.url = cloudUrl;
        }
        self->runPull(run);
    });
}

void SyncClient::runPull(const RunPtr& run)
{
    QUrlQuery query;
    const QString since = run->calendar.delta_sync_token;
    // With no token stored, `since` is left out and the server sends everything. The push relies
    // on this when it clears the token after a 409 or 412.
    if (!since.isEmpty())
        query.addQueryItem(QStringLiteral("since"), CloudPath::segment(since));
    QPointer<SyncClient> self(this);
    m_api->get(
        CloudPath::events(run->serverId),
        [self, run, since](bool ok, int status, const QJsonObject& reply) {
            if (!self)
                return;
            const QJsonValue elements = reply.value(QLatin1String("events"));
            // An ok answer without an events array is a failure too: taken as an empty list, it
            // would let the new token be stored as if nothing had changed.
            if (!ok || !elements.isArray()) {
                qWarning().noquote()
                    << "[Orvessa] pull failed for" << run->calendar.name << "HTTP" << status;
                self->fail(run,
                    !ok && status != 0 ? tr("Orvessa pull failed (HTTP %1)").arg(status)
                        : ok           ? tr("Orvessa pull failed (unreadable answer)")
                                       : tr("Orvessa pull failed (no answer from the server)"));
                return;
            }
            const QJsonArray list = elements.toArray();
            qInfo().noquote() << "[Orvessa] pull" << run->calendar.name << "since=" << since
                              << "returned" << list.size() << "event(s)";
            const QString token = tokenOf(reply.value(QLatin1String("timestamp")));
            // Reading many iCalendar texts can take long, so it runs off the GUI thread on its own
            // copy of the array. Only the second function, which gets the result, touches the
            // client and the run.
            OffThread::run<QList<EventApply::Pulled>>(
                self, [list] { return EventApply::read(list); },
                [self, run, token](QList<EventApply::Pulled> pulled) {
                    run->apply = std::make_shared<EventApply>(
                        self->m_state, run->calendar, run->serverId, std::move(pulled), token);
                    self->applyStep(run);
                });
        },
        query);
}

// The apply goes in steps, each one turn of the event loop.
void SyncClient::applyStep(const RunPtr& run)
{
    // Progress is signalled after each step, the last and a failed one included, since step also
    // returns true when a write has failed.
    const bool done = run->apply->step(kApplyStepMs);
    Q_EMIT calendarSyncProgress(run->calendar.id, run->apply->handled());
    if (!done) {
        // After the timers that came due meanwhile, not only after the events.
        QTimer::singleShot(kApplyPauseMs, this, [this, run] { applyStep(run); });
        return;
    }
    // Moved out of the run, so the pulled events are freed when this function returns and not held
    // until the push is over.
    const std::shared_ptr<EventApply> apply = std::move(run->apply);
    // Told before saved is looked at: steps ahead of a failed one have been committed, so
    // listeners must hear of their rows even though the run then fails.
    if (apply->upserted() + apply->removed() > 0)
        m_state->events()->notifyChanged(run->calendar.id);
    if (!apply->saved()) {
        fail(run,
            tr("The events of \"%1\" could not be stored on this computer.")
                .arg(run->calendar.name));
        return;
    }
    // The push waits until the pull is stored, so that a conflict the pull has just found is
    // already in the conflict store when runPush filters its rows.
    runPush(run, apply->upserted());
}

void SyncClient::runPush(const RunPtr& run, int pulledCount)
{
    run->pulled = pulledCount;
    QList<Event> pending = m_state->events()->getPending(run->calendar.id);
    // A row in conflict waits for the user's choice.
    QSet<QString> held;
    // Without a conflict service nothing is held back here, and the filter below leaves out
    // refused rows alone.
    if (Sync::ConflictResolutionService* conflicts = m_state->conflicts()) {
        for (const Sync::EventConflict& conflict : conflicts->conflicts())
            held.insert(conflict.localEvent.id);
    }
    const SyncRefusals* refusals = SyncRefusals::of(m_state);
    const bool retryRefused = run->retryRefused;
    // A held row is left out in any case; a refused one only when this run does not retry
    // refusals.
    pending.removeIf([&held, refusals, retryRefused](const Event& event) {
        return held.contains(event.id) || (!retryRefused && refusals->isRefused(event));
    });
    run->queue = pending;
    // A run with rows is ended by onPushed, which nobody would call for an empty queue.
    if (run->queue.isEmpty()) {
        complete(run);
        return;
    }
    // Counts the whole queue, not just the requests in flight. With 10 rows it starts at 10, six
    // go out at once, and the first four answers each send one more. With 3 rows the last three
    // turns of the loop find the queue empty and do nothing.
    run->unanswered = int(run->queue.size());
    for (int n = 0; n < kPushWindow; ++n)
        sendNext(run);
}

// Takes one row off the queue and sends it as a deletion, an update or a creation. Each row taken
// must lead to exactly one onPushed while the client lives: without it the count stays above 0 and
// the calendar is never handed back to the guard; with two the run ends too early.
void SyncClient::sendNext(const RunPtr& run)
{
    if (run->queue.isEmpty())
        return;
    const Event event = run->queue.takeFirst();
    QPointer<SyncClient> self(this);
    EventRepository* events = m_state->events();
    const QString serverId = run->serverId;
    if (event.deleted_at) {
        if (event.href.isEmpty() && event.etag.isEmpty()) {
            // Never on the server: gone here, nothing to send.
            events->hardDelete(event.id);
            // Reported a turn of the event loop later: onPushed calls sendNext again, so many such
            // rows in a row would nest ever deeper, and the run could end while runPush is still
            // filling its window.
            QTimer::singleShot(0, this, [self, run] {
                if (self)
                    self->onPushed(run, true);
            });
            return;
        }
        m_api->del(CloudPath::eventDeletion(serverId, event.uid, event.recurrence_id),
            [self, run, event](bool ok, int status, const QJsonObject&) {
                if (!self)
                    return;
                // A 404 means the event is already gone, which is what the deletion wanted.
                if (ok || status == 404) {
                    SyncRefusals::of(self->m_state)->forget(event.id);
                    // Only while it is the tombstone that went: one brought
                    // back meanwhile (an undo) is created on the server again.
                    EventRepository* store = self->m_state->events();
                    // Two separate answers: the return value tells whether the store could do its
                    // work, `purged` whether the row was still the one sent. A row that stayed
                    // loses href and etag, so if it is live again the next push takes it as new
                    // and sends a POST.
                    bool purged = false;
                    if (!store->purgeIfUnchanged(event, purged))
                        qWarning().noquote()
                            << "[Orvessa] deleted" << event.title << "on the server but could"
                            << "not remove it here";
                    else if (!purged)
                        RepositorySql::exec(self->m_state->database()->db(),
                            QStringLiteral("UPDATE events SET href = '', etag = '' WHERE id = ?"),
                            { event.id });
                    self->onPushed(run, true);
                    return;
                }
                if (isRefusal(status))
                    SyncRefusals::of(self->m_state)->refuse(event);
                qWarning().noquote()
                    << "[Orvessa] delete of" << event.title << "failed, HTTP" << status;
                self->onPushed(run, false);
            });
        return;
    }
    // Needed for a new row too: it goes out by POST to another path, but markSynced is given this
    // one once the server has the event.
    const QString path = CloudPath::event(serverId, event.uid);
    const bool known = !event.href.isEmpty();
    QJsonObject body = EventBody::of(event);
    // Names the server copy this change is based on; a 409 or 412 in answer is handled below as a
    // newer copy there.
    if (known && !event.etag.isEmpty())
        body.insert(QStringLiteral("etag"), event.etag);
    // Serves both PUT and POST. It captures the event as it was sent, so that markSynced gets that
    // version and not a later edit.
    const auto done = [self, run, event, path, known](
                          bool ok, int status, const QJsonObject& reply) {
        if (!self)
            return;
        StateHub* hub = self->m_state;
        // What the server holds comes again should a power cut lose this
        // write: a lost mark only sends the row once more.
        const RelaxedSync relaxed(hub->database()->db());
        if (ok) {
            SyncRefusals::of(hub)->forget(event.id);
            // A mark that cannot be stored is logged, but the row still counts as pushed, since
            // the server has the event.
            if (!hub->events()->markSynced(
                    event, path, reply.value(QLatin1String("etag")).toString()))
                qWarning().noquote() << "[Orvessa] markSynced failed for" << event.title;
            self->onPushed(run, true);
            return;
        }
        // Only after a PUT does a 404 mean that the event is gone. After a POST `known` is false,
        // and the same status falls through to the failure below.
        if (known && status == 404) {
            // Gone from the server, still wanted here: the next run creates it.
            RepositorySql::exec(hub->database()->db(),
                QStringLiteral("UPDATE events SET href = '', etag = '' WHERE id = ?"),
                { event.id });
            hub->events()->notifyChanged(event.calendar_id);
            self->onPushed(run, true);
            return;
        }
        qWarning().noquote() << "[Orvessa] push of" << event.title << "failed, HTTP" << status;
        if (status == 409 || status == 412) {
            // The server holds a newer copy: the next pull reads everything
            // again and finds it, as a conflict with this change.
            RepositorySql::exec(hub->database()->db(),
                QStringLiteral("UPDATE calendars SET delta_sync_token = '' WHERE id = ?"),
                { event.calendar_id });
        } else if (isRefusal(status)) {
            SyncRefusals::of(hub)->refuse(event);
        }
        self->onPushed(run, false);
    };
    if (known) {
        // A PUT carries the uid as a segment of its path, where "", "." or ".." cannot stand; the
        // path of a POST does not contain it.
        if (!CloudPath::isUsable(event.uid)) {
            qWarning().noquote() << "[Orvessa]" << event.title << "has a UID that cannot be sent";
            // Deferred like the row that was never on the server, so that onPushed does not run
            // inside sendNext.
            QTimer::singleShot(0, this, [self, run] {
                if (self)
                    self->onPushed(run, false);
            });
            return;
        }
        m_api->put(path, body, done);
    } else {
        m_api->post(CloudPath::events(serverId), body, done);
    }
}

// Takes the outcome of one row. A failure is counted and the others still go out: of eight rows
// with two failures all eight are tried, then the run fails with the number 2.
void SyncClient::onPushed(const RunPtr& run, bool ok)
{
    if (!ok)
        ++run->failed;
    // The last answer ends the run, not the empty queue: when the queue runs dry, up to five other
    // requests can still be out.
    if (--run->unanswered > 0) {
        sendNext(run);
        return;
    }
    if (run->failed > 0)
        fail(run, tr("Orvessa push: %1 event(s) failed").arg(run->failed));
    else
        complete(run);
}

void SyncClient::fail(const RunPtr& run, const QString& reason)
{
    // The guard is freed before the signal, so a slot that asks for this calendar again does not
    // find the finished run still in the way.
    end(run);
    Q_EMIT calendarSyncFailed(run->calendar.id, reason);
}

void SyncClient::complete(const RunPtr& run)
{
    end(run);
    // The number is that of the rows the pull wrote; removed rows are not in it.
    Q_EMIT calendarSyncCompleted(run->calendar.id, run->pulled);
}

void SyncClient::end(const RunPtr& run)
{
    // Strikes off a single entry: a calendar asked for twice is listed twice, and the other entry
    // belongs to the other run.
    m_running.removeOne(run->calendar.id);
    SyncRunGuard::of(m_state)->finish(run->calendar.id);
}

// Updates the stored calendars the server lists, adds the unknown ones and drops those it no
// longer has. Once the answer is in, calendarListPulled tells how many were added, 0 after a
// failed request as well.
void SyncClient::pullCalendarList()
{
    QPointer<SyncClient> self(this);
    m_api->get(CloudPath::calendars(), [self](bool ok, int, const QJsonObject& reply) {
        if (!self)
            return;
        if (!ok) {
            Q_EMIT self->calendarListPulled(0);
            return;
        }
        StateHub* hub = self->m_state;
        CalendarRepository* calendars = hub->calendars();
        const QJsonValue list = reply.value(QLatin1String("calendars"));
        // Only a list read whole tells which calendars the server no longer has.
        bool whole = list.isArray();
        const QString accountId = cloudAccountId(hub);
        QSet<QString> locallyDeleted;
        for (const Calendar& deleted : calendars->getDeleted())
            locallyDeleted.insert(CalendarKey::serverIdFor(deleted.url, deleted.id));

        int added = 0;
        QSet<QString> seen;
        for (const QJsonValue& value : list.toArray()) {
            const QJsonObject element = value.toObject();
            const QJsonValue idValue = element.value(QLatin1String("id"));
            // An unreadable element is skipped and also bars the dropping below: the calendar it
            // stood for would be missing from `seen` and look as if the server had lost it.
            if (!value.isObject() || !idValue.isString()
                || !CloudPath::isUsable(idValue.toString())) {
                whole = false;
                continue;
            }
            const QString serverId = idValue.toString();
            // Noted before the skips that follow, so that a calendar passed over for another
            // reason still counts as present on the server.
            seen.insert(serverId);
            const QString cloudUrl = kCloudScheme + serverId;
            // Deleted here, its deletion not pushed yet: not brought back.
            if (locallyDeleted.contains(CalendarKey::serverIdFor(cloudUrl, serverId)))
                continue;
            const QString key = CalendarKey::compute(QLatin1String(AccountType::Orvessa), cloudUrl)
                                    .value_or(QString());
            const std::optional<bool> sharedWithMe = flag(element, "shared_with_me");
            const std::optional<bool> shared = flag(element, "is_shared");

            std::optional<Calendar> match;
            // The store is read anew for each element, so a calendar added for an earlier one is
            // found here and an id listed twice does not make two calendars.
            for (const Calendar& calendar : calendars->getAll()) {
                // Matches by address, by key, or by the fixed id of the local personal calendar
                // when the server calls it "personal". An empty key is not compared, or calendars
                // without one would match each other.
                if (calendar.url == cloudUrl || (!key.isEmpty() && calendar.canonical_key == key)
                    || (calendar.id == QLatin1String(LocalDefaults::PersonalCalendarId)
                        && serverId == kPersonalAlias)) {
                    match = calendar;
                    break;
                }
            }
            if (match) {
                const std::optional<Account> account = hub->accounts()->getById(match->account_id);
                // A calendar of an excluded account stays untouched; one whose account is not
                // found is still updated.
                if (account && account->exclude_from_sync)
                    continue;
                bool changed = false;
                if (!match->sync_enabled) {
                    // Decided while the old values are still there, because the log line needs the
                    // answer after both flags have changed. A read-only calendar without a key
                    // gets its sync back but stays read-only.
                    const bool stub = match->is_read_only && !match->canonical_key.isEmpty();
                    match->sync_enabled = true;
                    if (stub)
                        match->is_read_only = false;
                    qInfo().noquote() << "[Orvessa]" << (stub ? "claimed stub" : "re-enabled sync")
                                      << "for" << match->name;
                    changed = true;
                }
                if (sharedWithMe && *sharedWithMe != match->shared_with_me) {
                    match->shared_with_me = *sharedWithMe;
                    changed = true;
                }
                if (shared && *shared != match->is_shared) {
                    match->is_shared = *shared;
                    changed = true;
                }
                // Without a difference nothing is written, so updated_at does not move with each
                // pull of the list.
                if (changed) {
                    match->updated_at = Clock::now();
                    calendars->update(*match);
                }
                continue;
            }
            // A new calendar needs an account to belong to. Without one it is passed over, while
            // the matches above are updated all the same.
            if (accountId.isEmpty())
                continue;
            Calendar calendar;
            calendar.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
            calendar.account_id = accountId;
            calendar.url = cloudUrl;
            calendar.name = textOr(element, "name", serverId);
            calendar.description = textOr(element, "description", QString());
            calendar.color = textOr(element, "color", QStringLiteral("#4285F4"));
            calendar.timezone = textOr(element, "timezone", QStringLiteral("UTC"));
            calendar.sync_enabled = true;
            calendar.canonical_key = key;
            calendar.shared_with_me = sharedWithMe.value_or(false);
            calendar.is_shared = shared.value_or(false);
            calendar.created_at = Clock::now();
            calendar.updated_at = calendar.created_at;
            if (calendars->insert(calendar))
                ++added;
        }
        // Has to follow the loop, since `seen` is complete only then; calendars just added are in
        // it and so stay.
        if (whole)
            self->dropCalendarsGoneFromServer(accountId, seen);
        Q_EMIT self->calendarListPulled(added);
    });
}

// Removes the account's cloud calendars that are not among the given ids, with their contents. The
// caller must pass a complete list, as each id left out can cost a calendar.
void SyncClient::dropCalendarsGoneFromServer(
    const QString& accountId, const QSet<QString>& serverIds)
{
    const QSet<QString> present = CalendarKey::collapseServerIds(serverIds);
    // An empty list drops nothing: an answer with no calendars at all would otherwise clear the
    // whole account here.
    if (present.isEmpty() || accountId.isEmpty())
        return;
    const SyncRunGuard* guard = SyncRunGuard::of(m_state);
    for (const Calendar& calendar : m_state->calendars()->getAll()) {
        // Left alone are calendars of other accounts, those without a cloud address, which the
        // server may not know yet, and those with a run under way, whose steps still write to
        // them.
        if (calendar.account_id != accountId || !calendar.url.startsWith(kCloudScheme)
            || CalendarKey::serverListContains(present, calendar.url, calendar.id)
            || guard->isRunning(calendar.id))
            continue;
        // Changes not yet pushed keep their calendar.
        if (!m_state->events()->getPending(calendar.id).isEmpty()
            || !m_state->tasks()->getPending(calendar.id).isEmpty())
            continue;
        if (m_state->calendars()->removeDeep(calendar.id))
            qInfo().noquote() << "[Orvessa] dropped calendar" << calendar.name
                              << "- no longer on the server";
        else
            qWarning().noquote() << "[Orvessa] failed to drop calendar" << calendar.name;
    }
}

// Clears the calendars deleted here. One the server may know is deleted there first and goes from
// the store only after an ok or a 404; until then it stays queued for the next call. `done` is
// called once, when all the answers are in, or before returning when there is nothing to send.
void SyncClient::pushCalendarDeletions(std::function<void()> done)
{
    CalendarRepository* calendars = m_state->calendars();
    QList<Calendar> queued;
    for (const Calendar& deleted : calendars->getDeleted()) {
        const std::optional<Account> account = m_state->accounts()->getById(deleted.account_id);
        // If the account is missing, deleted, of another type or excluded from sync, no request is
        // made and the calendar is just cleared here.
        const bool cloud = account && !account->deleted_at && isType(*account, AccountType::Orvessa)
            && !account->exclude_from_sync;
        if (cloud && CloudPath::isUsable(CalendarKey::serverIdFor(deleted.url, deleted.id))) {
            queued.append(deleted);
            continue;
        }
        // Never on the server: its events and tasks go with it here.
        calendars->removeDeep(deleted.id);
    }
    if (queued.isEmpty()) {
        if (done)
            done();
        return;
    }
    // Shared by all the handlers and set to the full number before the first request, so `done`
    // cannot come early.
    auto left = std::make_shared<int>(int(queued.size()));
    QPointer<SyncClient> self(this);
    for (const Calendar& calendar : std::as_const(queued)) {
        const QString serverId = CalendarKey::serverIdFor(calendar.url, calendar.id);
        m_api->del(CloudPath::calendar(serverId),
            [self, calendar, left, done](bool ok, int status, const QJsonObject&) {
                if (self) {
                    // A 404 counts as done, which also lets a retry succeed when the server's copy
                    // went last time but the local clearing failed.
                    if (ok || status == 404) {
                        if (self->m_state->calendars()->removeDeep(calendar.id))
                            qInfo().noquote()
                                << "[Orvessa] deleted calendar" << calendar.name << "on server";
                        else
                            qWarning().noquote()
                                << "[Orvessa] deleted calendar" << calendar.name
                                << "on server but could not clear it locally; will retry";
                    } else {
                        qInfo().noquote() << "[Orvessa] calendar delete for" << calendar.name
                                          << "still pending (HTTP" << status << ")";
                    }
                }
                // Counted for failures too, so one deletion that did not go through does not keep
                // `done` from being called.
                if (--*left == 0 && done && self)
                    done();
            });
    }
}

} // namespace Orvessa
