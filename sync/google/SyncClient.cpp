/*
 * Syncs one Google calendar in both directions: it lists remote changes, stores them, then sends
 * the pending local rows and reports one result. The events are parsed off the main thread and
 * applied in short steps before runPush reads the pending rows, so pushes start from the ids and
 * etags the listing brought. Each pushed row has an entry in the run's table while its requests
 * are out, and answers are matched to it by row id. One row may need several requests in turn; its
 * step says which answer is due. When the table runs empty, pushed() sends the waiting overrides
 * or finishes the run, so every path of a push has to end there.
 */
#include "sync/google/SyncClient.h"

#include "model/Account.h"
#include "model/OffThread.h"
#include "platform/StateHub.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/EventRepository.h"
#include "sync/common/AccessTokenGate.h"
#include "sync/common/ProviderRows.h"
#include "sync/common/ProviderRuns.h"
#include "sync/common/SteppedWork.h"
#include "sync/common/SyncRefusals.h"
#include "sync/common/SyncRunReport.h"
#include "sync/google/AuthService.h"
#include "sync/google/CalendarClient.h"
#include "sync/google/EventApply.h"
#include "sync/google/EventMapper.h"

#include <QDebug>
#include <QHash>
#include <QJsonDocument>
#include <QTimer>

namespace Google {
namespace {

using ProviderRows::isOverride;

const QLatin1String kCancelled("cancelled");

QString gateText(AccessTokenGate::Failure failure, const QString& reason)
{
    if (failure == AccessTokenGate::Failure::NoCredentials)
        return SyncClient::tr("No saved Google credentials. Sign in again.");
    return SyncClient::tr("Google token refresh failed: %1").arg(reason);
}

QString compact(const QJsonObject& resource)
{
    return QString::fromUtf8(QJsonDocument(resource).toJson(QJsonDocument::Compact));
}

} // namespace

// One pending row on its way to Google.
struct SyncClient::Push
{
    // Set together with each request, since the same status means different things in different
    // steps: a 409 on Insert starts a lookup, a 409 on InsertWithoutId does not.
    enum class Step {
        Insert,
        InsertWithoutId, // the row's id is taken by an event deleted on Google
        Update,
        Delete,
        ReadTakenId, // an insert met 409: is the event there the row's own?
        ReadNewer, // an update met 412: the newer copy gives the etag
        FindInstance, // an override finds the instance it stands for
    };

    Event row; // as read when the push began
    QJsonObject stored; // the resource the row was read from
    QString googleId;
    QJsonObject body; // of the update
    Step step = Step::Insert;
    // Allows one read of the newer copy per push. A second 412 is left to the next run instead of
    // going round in circles.
    bool readNewer = false;
    // Allows one new insert per push, so an event that keeps vanishing cannot hold the run open.
    bool reinserted = false;
};

// The state of one run, shared by the callbacks of its requests and alive as long as one of them
// holds it.
struct SyncClient::Run
{
    Calendar calendar;
    // Copied when the run begins, so a setting changed meanwhile takes effect with the next run.
    bool retryRefused = true;
    bool restarted = false; // listed again in full after an expired cursor
    int eventCount = 0;
    SyncRunReport report;
    // One client for all pushes of the run. It stays null until there is something to send, and
    // end() disposes of it.
    CalendarClient* pusher = nullptr;
    QHash<QString, Push> pushes; // in flight, by row id
    QList<Event> overrides; // sent once the rest is done
    // Keeps pushed() from starting the overrides a second time when their own answers empty the
    // table.
    bool overridesSent = false;
};

SyncClient::SyncClient(StateHub* state, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_runs(std::make_unique<ProviderRuns<AuthService, CalendarClient>>(state, this, gateText))
{ }

SyncClient::~SyncClient() = default;

void SyncClient::syncCalendar(const Calendar& calendar)
{
    // Emitted before a token is asked for, so a failure to get one also follows a start. Both ways
    // out, fail() and finish(), answer it with one signal.
    Q_EMIT calendarSyncStarted(calendar.id);
    auto run = std::make_shared<Run>();
    run->calendar = calendar;
    run->retryRefused = m_retryRefused;
    m_runs->start(
        run, [this, run](const QString& token) { runWithFreshAccessToken(run, token); },
        [this, run] { finish(run); }, // removed meanwhile: nothing left to sync
        [this, run](const QString& reason) { fail(run, reason); });
}

void SyncClient::runWithFreshAccessToken(const RunPtr& run, const QString& accessToken)
{
    // Each listing gets a client of its own, as this method runs a second time after an expired
    // cursor. Whichever of the three signals comes disposes of the client.
    CalendarClient* client = m_runs->clientFor(run->calendar, accessToken);
    connect(client, &CalendarClient::requestFailed, this, [this, run, client](const QString& why) {
        client->deleteLater();
        fail(run, why);
    });
    connect(client, &CalendarClient::syncTokenExpired, this, [this, run, client] {
        client->deleteLater();
        // A full listing that expires too would do so again and again.
        if (run->restarted || run->calendar.sync_token.isEmpty()) {
            fail(run,
                tr("Google would not list the events of \"%1\" (HTTP 410).")
                    .arg(run->calendar.name));
            return;
        }
        // Set before the second attempt, so that another 410 ends the run.
        run->restarted = true;
        run->calendar.sync_token.clear();
        run->calendar.delta_sync_token.clear();
        // Cleared before the full listing is asked for, so that a listing
        // that fails is asked for in full again next time.
        if (std::optional<Calendar> stored = m_state->calendars()->getById(run->calendar.id)) {
            // The calendar is read anew and just its cursors are emptied; storing the run's copy
            // would undo what was changed in the calendar since the run began.
            stored->sync_token.clear();
            stored->delta_sync_token.clear();
            m_state->calendars()->update(*stored, UpdatedAt::Kept);
        }
        // deleteLater() acts once control is back in the event loop, so the token can still be
        // read from the old client here.
        runWithFreshAccessToken(run, client->accessToken());
    });
    connect(client, &CalendarClient::eventsListed, this,
        [this, run, client](const QString&, const CalendarClient::EventListPage& page) {
            client->deleteLater();
            onEventsListed(run, client->accessToken(), page.items, page.nextSyncToken);
        });
    client->listEvents(run->calendar.url, run->calendar.sync_token, QDateTime(), QDateTime());
}

void SyncClient::onEventsListed(const RunPtr& run, const QString& accessToken,
    const QList<QJsonObject>& items, const QString& nextSyncToken)
{
    run->eventCount = int(items.size());
    // Taken from the run's copy, which an expired cursor has emptied. A restarted listing
    // therefore counts as complete, and EventApply may remove rows it does not name.
    const bool complete = run->calendar.sync_token.isEmpty();
    const QString calendarId = run->calendar.id;
    // The worker gets copies of the items and the calendar id and touches nothing else. The apply,
    // which needs the hub, is created in the callback that follows.
    OffThread::run<QList<EventApply::Item>>(
        this, [items, calendarId] { return EventApply::parse(items, calendarId); },
        [this, run, accessToken, nextSyncToken, complete](QList<EventApply::Item> parsed) {
            // Shared by the step function and the completion callback, both of which outlive this
            // scope.
            auto apply = std::make_shared<EventApply>(
                m_state, run->calendar, std::move(parsed), nextSyncToken, complete);
            SteppedWork::run(
                this, [apply](int budgetMs) { return apply->step(budgetMs); },
                [this, run, accessToken, apply] {
                    qInfo().noquote()
                        << "[Google] sync" << run->calendar.name << "upserted" << apply->upserted()
                        << "tombstoned" << apply->tombstoned() << "failed" << apply->failed();
                    // Without a stored listing the pending rows could carry outdated etags, so
                    // nothing is pushed and the run fails.
                    if (!apply->saved()) {
                        fail(run, SyncRunReport::notStored(run->calendar.name));
                        return;
                    }
                    // Single rows that could not be saved do not stop the push, but they turn the
                    // final report into a failure.
                    run->report.addFailedToSave(apply->failed());
                    runPush(run, accessToken, run->eventCount);
                });
        });
}

void SyncClient::runPush(const RunPtr& run, const QString& accessToken, int eventCount)
{
    run->eventCount = eventCount;
    // Read after the apply, which may have changed ids, etags or the pending state of these rows.
    QList<Event> pending = m_state->events()->getPending(run->calendar.id);
    const SyncRefusals* refusals = SyncRefusals::of(m_state);
    // Rows Google has refused are left out unless this run is to try them again; they stay
    // pending.
    if (!run->retryRefused)
        pending.removeIf([refusals](const Event& event) { return refusals->isRefused(event); });
    QList<Event> rows;
    // Sorts the rows three ways: a deletion Google never knew of is carried out here, an override
    // without a Google id waits for its series, and the rest is sent at once. An override that has
    // a Google id is an ordinary update.
    for (const Event& row : std::as_const(pending)) {
        if (row.deleted_at && row.provider_event_id.isEmpty())
            m_state->events()->hardDelete(row.id); // never reached Google
        else if (!row.deleted_at && row.provider_event_id.isEmpty() && isOverride(row))
            run->overrides.append(row);
        else
            rows.append(row);
    }
    if (rows.isEmpty() && run->overrides.isEmpty()) {
        finish(run);
        return;
    }
    // All four signals are connected before the first request, so each answer finds its handler.
    run->pusher = m_runs->clientFor(run->calendar, accessToken);
    connect(run->pusher, &CalendarClient::eventWritten, this,
        [this, run](const QString& localId, const QString&, const QString&,
            const QJsonObject& resource) { onWritten(run, localId, resource); });
    connect(run->pusher, &CalendarClient::eventDeleted, this,
        [this, run](const QString& localId) { onDeleted(run, localId); });
    connect(run->pusher, &CalendarClient::eventFetched, this,
        [this, run](const QString& localId, const QJsonObject& resource) {
            onFetched(run, localId, resource);
        });
    connect(run->pusher, &CalendarClient::eventWriteFailed, this,
        [this, run](const QString& localId, const QString& reason, int status) {
            onWriteFailed(run, localId, reason, status);
        });
    // Goes over a list of its own, because answers take entries out of the run's table.
    for (const Event& row : std::as_const(rows))
        startPush(run, row);
    // With no ordinary row there is no answer to call pushed(), so the overrides have to be
    // started from here.
    if (rows.isEmpty())
        pushOverrides(run);
}

void SyncClient::startPush(const RunPtr& run, const Event& row)
{
    // Adding to the hash can move its entries, so this reference is good for the current call and
    // is not kept for the answer.
    Push& push = run->pushes[row.id];
    push.row = row;
    push.stored = EventMapper::storedResource(row);
    push.googleId = row.provider_event_id;
    // Such a row has a Google id, since runPush has dealt with the deletions that have none.
    if (row.deleted_at) {
        push.step = Push::Step::Delete;
        run->pusher->deleteEvent(row.id, run->calendar.url, push.googleId, row.etag);
        return;
    }
    if (push.googleId.isEmpty()) {
        sendInsert(run, push, true);
        return;
    }
    // Without a stored resource there is nothing to compare with, and all mapped members go out.
    push.body = push.stored.isEmpty() ? EventMapper::toJson(row)
                                      : EventMapper::patchJson(row, push.stored);
    if (push.body.isEmpty()) {
        // Nothing Google holds changed: the row is as Google has it.
        const QJsonObject stored = push.stored;
        const QString localId = row.id;
        // Waits for the event loop on purpose. Called directly, onWritten could empty the table
        // before the remaining rows are in it, and the run would finish early. With the pusher as
        // context, the call is dropped if the pusher is gone.
        QTimer::singleShot(
            0, run->pusher, [this, run, localId, stored] { onWritten(run, localId, stored); });
        return;
    }
    // The row's etag makes the update conditional: if the event has changed on Google since, the
    // answer is 412 and onWriteFailed reads the newer copy.
    sendUpdate(run, push, row.etag);
}

// Overrides go once their series is on Google, as patches of the instance
// they stand for.
void SyncClient::pushOverrides(const RunPtr& run)
{
    run->overridesSent = true;
    for (const Event& row : std::as_const(run->overrides)) {
        // Looked up now and not in runPush, because a series made here got its Google id only with
        // the push that has just ended. An empty recurrence id asks for the series row itself.
        const std::optional<Event> master = m_state->events()->getByUidAndRecurrenceId(
            row.master_event_uid, run->calendar.id, QString());
        if (!master) {
            // Its series is not in this calendar: the row is an event of its own.
            Push& push = run->pushes[row.id];
            push.row = row;
            sendInsert(run, push, true);
            continue;
        }
        if (master->provider_event_id.isEmpty())
            continue; // the series goes up first; the override waits for the next run
        Push& push = run->pushes[row.id];
        push.row = row;
        push.step = Push::Step::FindInstance;
        run->pusher->findInstance(row.id, run->calendar.url, master->provider_event_id,
            EventMapper::originalStartOf(row));
    }
    // Every override may have been left for the next run; no answer would then come to end this
    // one.
    if (run->pushes.isEmpty())
        finish(run);
}

void SyncClient::sendInsert(const RunPtr& run, Push& push, bool withId)
{
    // The two steps keep a conflict over our own id apart from a refusal of an insert whose id
    // Google chooses.
    push.step = withId ? Push::Step::Insert : Push::Step::InsertWithoutId;
    QJsonObject body = EventMapper::toJson(push.row);
    // The id follows from the row id, so sending the insert again after a lost answer meets 409
    // instead of making a second event.
    if (withId)
        body.insert(QStringLiteral("id"), EventMapper::insertIdOf(push.row.id));
    run->pusher->insertEvent(push.row.id, run->calendar.url, body);
}

void SyncClient::sendUpdate(const RunPtr& run, Push& push, const QString& etag)
{
    // The body stays in the push, so after a 412 the same changes can be sent again with the newer
    // etag.
    push.step = Push::Step::Update;
    run->pusher->updateEvent(push.row.id, run->calendar.url, push.googleId, push.body, etag);
}

// Google's answer becomes the row's resource. The row takes it whole when it
// was not edited while the push ran; otherwise it keeps the edit, stays
// pending and only learns where its event is.
void SyncClient::onWritten(const RunPtr& run, const QString& localId, const QJsonObject& resource)
{
    const auto found = run->pushes.constFind(localId);
    if (found == run->pushes.cend())
        return;
    // A copy, since it is used down to the end of this method while the table may change.
    const Push push = *found;
    // Google has taken the row, so an earlier refusal no longer holds it back.
    SyncRefusals::of(m_state)->forget(localId);
    EventRepository* events = m_state->events();
    std::optional<Event> current = events->getById(localId);
    if (!current) {
        qWarning().noquote() << "[Google] push success but local row gone:" << localId;
        pushed(run, localId);
        return;
    }
    // Google's answer lacks our note of cancelled instances. Without carrying it over, fromJson
    // would drop those exception dates and the instances would show again.
    const QJsonObject kept = EventMapper::keepCancelledStarts(resource, push.stored);
    const QString googleId = kept.value(QLatin1String("id")).toString();
    bool written = false;
    // The count tells whether the row was edited while the request ran: sent at 3 and still at 3,
    // it takes Google's answer; found at 4, it goes the other way.
    if (current->change_count == push.row.change_count) {
        Event mapped = EventMapper::fromJson(kept, run->calendar.id);
        ProviderRows::keepLocalMembers(mapped, *current);
        // Google names the series by its own id, while a series made here may have another uid.
        // The link is translated to the local uid, or left as it was if no series is found.
        if (!mapped.master_event_uid.isEmpty())
            mapped.master_event_uid
                = ProviderRows::seriesUid(m_state, run->calendar.id, mapped.master_event_uid)
                      .value_or(current->master_event_uid);
        written = events->update(mapped);
    } else {
        // With the new resource in place, the next patch is measured against what Google now has
        // and holds just the later edit.
        current->provider_event_id = googleId;
        current->etag = kept.value(QLatin1String("etag")).toString();
        current->raw_icalendar = compact(kept);
        written = events->update(*current);
    }
    if (written)
        qInfo().noquote() << "[Google] pushed" << localId
                          << "→ providerEventId=" << googleId.left(16) + QStringLiteral("...");
    pushed(run, localId);
}

void SyncClient::onDeleted(const RunPtr& run, const QString& localId)
{
    const auto found = run->pushes.constFind(localId);
    if (found == run->pushes.cend())
        return;
    SyncRefusals::of(m_state)->forget(localId);
    // Only the tombstone that went: a row an undo brought back meanwhile
    // stays, and goes up again as the event Google no longer has.
    const std::optional<Event> current = m_state->events()->getById(localId);
    // A row that is still deleted goes, even if its count moved. One that was restored is not
    // deleted and has another count, so it fails both tests and stays.
    if (current && (current->deleted_at || current->change_count == found->row.change_count))
        m_state->events()->hardDelete(localId);
    qInfo().noquote() << "[Google] pushed delete" << localId;
    pushed(run, localId);
}

void SyncClient::onFetched(const RunPtr& run, const QString& localId, const QJsonObject& resource)
{
    const auto found = run->pushes.find(localId);
    if (found == run->pushes.end())
        return;
    Push& push = *found;
    const QString etag = resource.value(QLatin1String("etag")).toString();
    const bool cancelled = resource.value(QLatin1String("status")).toString() == kCancelled;
    // The same signal answers three different reads, and the step tells which one it was.
    switch (push.step) {
    case Push::Step::ReadTakenId:
        // A deleted event keeps its id taken for good.
        if (cancelled) {
            sendInsert(run, push, false);
            return;
        }
        // The row's own earlier insert, whose answer was lost.
        [[fallthrough]];
    case Push::Step::FindInstance:
        // From here the push is an update of the event found. Comparing with the copy just read
        // leaves only what the row has differently, so a lost insert that arrived whole needs no
        // further request.
        push.googleId = resource.value(QLatin1String("id")).toString();
        push.stored = resource;
        push.body = EventMapper::patchJson(push.row, resource);
        if (push.body.isEmpty()) {
            onWritten(run, localId, resource);
            return;
        }
        sendUpdate(run, push, etag);
        return;
    case Push::Step::ReadNewer:
        // The deletion is repeated with the newer etag, so a local deletion prevails over a change
        // made on Google.
        if (push.row.deleted_at) {
            push.step = Push::Step::Delete;
            run->pusher->deleteEvent(localId, run->calendar.url, push.googleId, etag);
            return;
        }
        if (cancelled) {
            // Treated like an event that is gone: the step is still ReadNewer, so status 410 leads
            // to a new insert. If that meets 409 on a cancelled event, the insert is sent once
            // more without id.
            onWriteFailed(run, localId, QString(), 410);
            return;
        }
        // The change goes over the newer copy: only what the user changed
        // here is in the body.
        sendUpdate(run, push, etag);
        return;
    // Answers to these steps arrive as written, deleted or failed, not as a fetched event.
    case Push::Step::Insert:
    case Push::Step::InsertWithoutId:
    case Push::Step::Update:
    case Push::Step::Delete:
        break;
    }
}

// The order of the tests matters. Conflicts that a further request can settle come first, then
// events that are gone, then the rate limit; what is left ends the push of this row.
void SyncClient::onWriteFailed(
    const RunPtr& run, const QString& localId, const QString& reason, int statusCode)
{
    const auto found = run->pushes.find(localId);
    if (found == run->pushes.end())
        return;
    Push& push = *found;
    qWarning().noquote() << "[Google] push failed for" << localId << "status" << statusCode
                         << "reason" << reason;
    const bool writing = push.step == Push::Step::Update || push.step == Push::Step::ReadNewer;
    if (statusCode == 409 && push.step == Push::Step::Insert) {
        push.step = Push::Step::ReadTakenId;
        // Computes the id afresh, which works because insertIdOf gives the same id for the same
        // row.
        run->pusher->getEvent(localId, run->calendar.url, EventMapper::insertIdOf(localId));
        return;
    }
    // Covers deletions too: they carry an etag and can meet a newer copy just as updates do.
    if (statusCode == 412 && (push.step == Push::Step::Update || push.step == Push::Step::Delete)
        && !push.readNewer) {
        push.readNewer = true;
        push.step = Push::Step::ReadNewer;
        run->pusher->getEvent(localId, run->calendar.url, push.googleId);
        return;
    }
    // The event is gone, which is what the deletion wanted. This has to stand before the next
    // test, which also covers ReadNewer and would insert the deleted row again.
    if ((statusCode == 404 || statusCode == 410) && push.step == Push::Step::ReadNewer
        && push.row.deleted_at) {
        onDeleted(run, localId);
        return;
    }
    if ((statusCode == 404 || statusCode == 410) && writing && !push.reinserted) {
        // Gone from Google, still wanted here: it goes up again.
        qInfo().noquote() << "[Google] cleared stale providerEventId on" << localId
                          << "for retry as insert";
        push.reinserted = true;
        // The new event owes nothing to the old one. The insert sends the whole row, with its
        // exception dates as EXDATE lines.
        push.stored = QJsonObject();
        push.googleId.clear();
        sendInsert(run, push, true);
        return;
    }
    // Not the row's fault, so it is counted as waiting and not as refused. It stays pending for
    // the next sync.
    if (run->pusher->isRateLimited()) {
        run->report.addLeftForLater();
        pushed(run, localId);
        return;
    }
    // No answer, a token or a conflict that stayed, trouble at Google: nothing
    // wrong with the row, and the next run sends it again. Anything else is a
    // refusal of the row itself.
    const bool passing
        = statusCode == 0 || statusCode == 401 || statusCode == 412 || statusCode >= 500;
    // So 503 leaves the row free for the next run, while 400 marks it, and runs that do not retry
    // refusals pass it over. Either way the failure goes into the report.
    if (!passing)
        SyncRefusals::of(m_state)->refuse(push.row);
    run->report.addRefusal(push.row.title, reason);
    pushed(run, localId);
}

void SyncClient::pushed(const RunPtr& run, const QString& localId)
{
    // The one place where a row leaves the table. A path that skipped it would keep the run from
    // ending.
    run->pushes.remove(localId);
    if (!run->pushes.isEmpty())
        return;
    // Reached when the last ordinary row is done, so each series that could go up has its Google
    // id by now.
    if (!run->overridesSent && !run->overrides.isEmpty()) {
        pushOverrides(run);
        return;
    }
    finish(run);
}

void SyncClient::fail(const RunPtr& run, const QString& reason)
{
    // The run ends before the signal goes out, so a slot that starts the next sync at once does
    // not find this one still open.
    end(run);
    Q_EMIT calendarSyncFailed(run->calendar.id, reason);
}

// The one report of a run, with everything that went wrong in it.
void SyncClient::finish(const RunPtr& run)
{
    end(run);
    const QString failure = run->report.text([](int leftForLater) {
        return tr("Google asked to slow down: %n change(s) wait for the next sync.", nullptr,
            leftForLater);
    });
    // One failed row makes the whole run report a failure, though the other rows were stored. The
    // count is that of listed events, not of pushed ones.
    if (failure.isEmpty())
        Q_EMIT calendarSyncCompleted(run->calendar.id, run->eventCount);
    else
        Q_EMIT calendarSyncFailed(run->calendar.id, failure);
}

void SyncClient::end(const RunPtr& run)
{
    if (run->pusher) {
        // Often called from within a signal of this very client, so it may be deleted only after
        // control has returned to the event loop.
        run->pusher->deleteLater();
        run->pusher = nullptr;
    }
    m_runs->end(run->calendar.id);
}

void SyncClient::respondToEvent(const Calendar& calendar, const Event& event,
    const QString& selfEmail, const QString& responseStatus)
{
    // Rows mapped from Google have the event id as uid too, so the uid can stand in when the
    // Google id is missing.
    const QString eventId = event.provider_event_id.isEmpty() ? event.uid : event.provider_event_id;
    // Runs apart from a calendar sync, with a client of its own that is disposed of on either
    // answer. The row is not changed here; rsvpSent hands on the new etag, and a missing token
    // ends in rsvpFailed like a refused answer.
    m_runs->withFreshAccessToken(
        calendar,
        [this, calendar, event, eventId, selfEmail, responseStatus](const QString& token) {
            CalendarClient* client = m_runs->clientFor(calendar, token);
            connect(client, &CalendarClient::eventWritten, this,
                [this, client](const QString&, const QString&, const QString& etag) {
                    client->deleteLater();
                    Q_EMIT rsvpSent(etag);
                });
            connect(client, &CalendarClient::eventWriteFailed, this,
                [this, client](const QString&, const QString& reason) {
                    client->deleteLater();
                    Q_EMIT rsvpFailed(reason);
                });
            client->respondToEvent(event.id, calendar.url, eventId, selfEmail, responseStatus);
        },
        [this](const QString& reason) { Q_EMIT rsvpFailed(reason); });
}

} // namespace Google
