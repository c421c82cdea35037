#include "sync/microsoft/SyncClient.h"

#include "model/Account.h"
#include "model/Clock.h"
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
#include "sync/microsoft/AuthService.h"
#include "sync/microsoft/CalendarClient.h"
#include "sync/microsoft/DeltaCursor.h"
#include "sync/microsoft/EventApply.h"
#include "sync/microsoft/EventMapper.h"

#include <QDebug>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>

#include <optional>

namespace Microsoft {
namespace {

using ProviderRows::isOverride;

// Suffix of the local ids of the occurrence deletions a series' exception
// dates need; the row's own id comes first.
const QString kExceptionsKey = QStringLiteral("#exceptions");
// An unchanged round keeps a cursor younger than this instead of storing the
// new one, so that a quiet calendar's runs write nothing.
constexpr qint64 kCursorKeptSeconds = 24 * 3600;

bool isSeries(const Event& row)
{
    return row.recurrence_id.isEmpty() && !row.recurrence_rule.isEmpty();
}

QString gateText(AccessTokenGate::Failure failure, const QString& reason)
{
    if (failure == AccessTokenGate::Failure::NoCredentials)
        return SyncClient::tr("No saved Microsoft credentials. Sign in again.");
    return SyncClient::tr("Microsoft token refresh failed: %1").arg(reason);
}

QString compact(const QJsonObject& resource)
{
    return QString::fromUtf8(QJsonDocument(resource).toJson(QJsonDocument::Compact));
}

// The start an occurrence's recurrence id names, in UTC.
QDateTime startOf(const QString& recurrenceId)
{
    const QDate date = QDate::fromString(recurrenceId.left(8), QStringLiteral("yyyyMMdd"));
    QTime time(0, 0);
    if (recurrenceId.size() == 16 && recurrenceId[8] == u'T')
        time = QTime::fromString(recurrenceId.mid(9, 6), QStringLiteral("HHmmss"));
    return date.isValid() && time.isValid() ? QDateTime(date, time, Qt::UTC) : QDateTime();
}

QStringList exceptionDatesOf(const Event& row)
{
    QStringList dates;
    for (const QJsonValue& date : QJsonDocument::fromJson(row.exception_dates.toUtf8()).array()) {
        if (startOf(date.toString()).isValid())
            dates.append(date.toString());
    }
    return dates;
}

} // namespace

namespace Rsvp {

// Graph's action for the program's answer word; empty for any other word.
QString graphAction(const QString& status)
{
    if (status == QLatin1String("accepted"))
        return QStringLiteral("accept");
    if (status == QLatin1String("declined"))
        return QStringLiteral("decline");
    if (status == QLatin1String("tentative"))
        return QStringLiteral("tentativelyAccept");
    return {};
}

} // namespace Rsvp

// One pending row on its way to Graph.
struct SyncClient::Push
{
    enum class Step {
        Insert,
        Update,
        Delete,
        FindInstance, // an override finds the occurrence it stands for
        ReadNewer, // a write met 412: the newer copy gives the change key
        Exceptions, // a series deletes the occurrences of its exception dates
    };

    Event row; // as read when the push began
    std::optional<Event> stored; // the mapping of the resource the row was read from
    QString graphId;
    QJsonObject body; // of the update
    Step step = Step::Insert;
    bool readNewer = false;
    bool reinserted = false;
    QJsonObject written; // the series' resource, while its exceptions go
    int exceptionsLeft = 0;
    bool exceptionFailed = false;
};

struct SyncClient::Run
{
    Calendar calendar;
    QString accessToken;
    bool retryRefused = true;
    bool restarted = false; // began a new window after an expired cursor
    bool seriesChanged = false; // a push changed a series: one more round
    bool followingUp = false;
    int eventCount = 0;
    QString nextCursor; // stored by the round's apply; empty: left as it is
    std::optional<EventApply::Window> window; // of a first round
    SyncRunReport report;
    CalendarClient* pusher = nullptr;
    QHash<QString, Push> pushes; // in flight, by row id
    QList<Event> overrides; // sent once the rest is done
    bool overridesSent = false;
    bool starting = false; // pushes are being started: none ends the push yet
};

SyncClient::SyncClient(StateHub* state, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_runs(std::make_unique<ProviderRuns<AuthService, CalendarClient>>(state, this, gateText))
{ }

SyncClient::~SyncClient() = default;

QString SyncClient::accountEmail(const Calendar& calendar) const
{
    const std::optional<Account> account = m_state->accounts()->getById(calendar.account_id);
    return account && !account->deleted_at ? account->username : QString();
}

void SyncClient::syncCalendar(const Calendar& calendar)
{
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
    run->accessToken = accessToken;
    const QDateTime now = Clock::now();
    DeltaCursor::Cursor cursor = DeltaCursor::read(run->calendar.delta_sync_token);
    // A first round over a new window: without a cursor, or with less than a
    // year of the window ahead.
    const bool firstRound = !cursor.isValid() || DeltaCursor::isRunningOut(cursor, now);
    if (firstRound)
        cursor = DeltaCursor::window(now);
    CalendarClient* client = m_runs->clientFor(run->calendar, accessToken);
    connect(client, &CalendarClient::requestFailed, this, [this, run, client](const QString& why) {
        client->deleteLater();
        fail(run, why);
    });
    connect(client, &CalendarClient::deltaTokenExpired, this, [this, run, client, firstRound] {
        client->deleteLater();
        // A first round that expires too would do so again and again.
        if (run->restarted || firstRound) {
            fail(run,
                tr("Microsoft would not list the events of \"%1\" (HTTP 410).")
                    .arg(run->calendar.name));
            return;
        }
        run->restarted = true;
        run->calendar.delta_sync_token.clear();
        // Cleared before the new window is asked for, so that a listing that
        // fails begins a new window again next time.
        if (std::optional<Calendar> stored = m_state->calendars()->getById(run->calendar.id)) {
            stored->delta_sync_token.clear();
            m_state->calendars()->update(*stored, UpdatedAt::Kept);
        }
        runWithFreshAccessToken(run, client->accessToken());
    });
    connect(client, &CalendarClient::eventsListed, this,
        [this, run, client, cursor, firstRound](
            const QString&, const CalendarClient::EventListPage& page) {
            client->deleteLater();
            DeltaCursor::Cursor next = cursor;
            next.deltaLink = page.deltaToken;
            next.storedAt = Clock::now().toUTC();
            // A round without changes keeps a cursor stored lately: it is
            // as good, and the run then writes nothing.
            const bool quiet = !firstRound && page.items.isEmpty() && cursor.storedAt.isValid()
                && cursor.storedAt.secsTo(next.storedAt) < kCursorKeptSeconds;
            run->nextCursor
                = page.deltaToken.isEmpty() || quiet ? QString() : DeltaCursor::text(next);
            run->window = firstRound
                ? std::optional<EventApply::Window>(EventApply::Window { cursor.from, cursor.to })
                : std::nullopt;
            onEventsListed(run, client->accessToken(), page.items, page.deltaToken);
        });
    client->listEvents(
        run->calendar.url, firstRound ? QString() : cursor.deltaLink, cursor.from, cursor.to);
}

void SyncClient::onEventsListed(const RunPtr& run, const QString& accessToken,
    const QList<QJsonObject>& items, const QString& deltaToken)
{
    Q_UNUSED(deltaToken); // stored as the run's next cursor, with its window
    run->accessToken = accessToken;
    run->eventCount += int(items.size());
    const QString calendarId = run->calendar.id;
    const QString email = accountEmail(run->calendar);
    OffThread::run<QList<EventApply::Item>>(
        this, [items, calendarId, email] { return EventApply::parse(items, calendarId, email); },
        [this, run](QList<EventApply::Item> parsed) {
            auto apply = std::make_shared<EventApply>(
                m_state, run->calendar, std::move(parsed), run->nextCursor, run->window);
            SteppedWork::run(
                this, [apply](int budgetMs) { return apply->step(budgetMs); },
                [this, run, apply] {
                    qInfo().noquote() << "[Microsoft] sync" << run->calendar.name << "upserted"
                                      << apply->upserted() << "tombstoned" << apply->tombstoned()
                                      << "failed" << apply->failed();
                    if (!apply->saved()) {
                        fail(run, SyncRunReport::notStored(run->calendar.name));
                        return;
                    }
                    run->report.addFailedToSave(apply->failed());
                    if (run->followingUp)
                        finish(run);
                    else
                        runPush(run, run->accessToken, run->eventCount);
                });
        });
}

void SyncClient::runPush(const RunPtr& run, const QString& accessToken, int eventCount)
{
    run->eventCount = eventCount;
    QList<Event> pending = m_state->events()->getPending(run->calendar.id);
    const SyncRefusals* refusals = SyncRefusals::of(m_state);
    if (!run->retryRefused)
        pending.removeIf([refusals](const Event& event) { return refusals->isRefused(event); });
    QList<Event> rows;
    for (const Event& row : std::as_const(pending)) {
        // An override without Graph id stands for an occurrence Graph knows
        // by its series; it goes once the series is there.
        if (row.provider_event_id.isEmpty() && isOverride(row))
            run->overrides.append(row);
        else if (row.deleted_at && row.provider_event_id.isEmpty())
            m_state->events()->hardDelete(row.id); // never reached Graph
        else
            rows.append(row);
    }
    if (rows.isEmpty() && run->overrides.isEmpty()) {
        finish(run);
        return;
    }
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
    connect(run->pusher, &CalendarClient::instancesListed, this,
        [this, run](const QString& localId, const QList<QJsonObject>& instances) {
            onInstances(run, localId, instances);
        });
    connect(run->pusher, &CalendarClient::eventWriteFailed, this,
        [this, run](const QString& localId, const QString& reason, int status) {
            onWriteFailed(run, localId, reason, status);
        });
    run->starting = true;
    for (const Event& row : std::as_const(rows))
        startPush(run, row);
    run->starting = false;
    if (run->pushes.isEmpty())
        pushOverrides(run);
}

void SyncClient::startPush(const RunPtr& run, const Event& pending)
{
    // With its reminders and attendees, which the pending list leaves out.
    const Event row = m_state->events()->getById(pending.id).value_or(pending);
    Push& push = run->pushes[row.id];
    push.row = row;
    push.graphId = row.provider_event_id;
    if (!row.raw_icalendar.isEmpty() && !push.graphId.isEmpty()) {
        const QJsonObject resource = QJsonDocument::fromJson(row.raw_icalendar.toUtf8()).object();
        if (!resource.isEmpty())
            push.stored = EventMapper::fromJson(resource, run->calendar.id, QString());
    }
    if (row.deleted_at) {
        push.step = Push::Step::Delete;
        run->pusher->deleteEvent(row.id, run->calendar.url, push.graphId, row.etag);
        return;
    }
    if (push.graphId.isEmpty()) {
        sendInsert(run, push);
        return;
    }
    QString refusal;
    push.body = push.stored ? EventMapper::changedMembers(row, *push.stored, &refusal)
                            : EventMapper::toJson(row, &refusal);
    if (!refusal.isEmpty()) {
        refuse(run, row, refusal, true);
        pushed(run, row.id);
        return;
    }
    if (push.body.isEmpty()) {
        // Nothing Graph holds changed: the row is as Graph has it.
        const QJsonObject resource = QJsonDocument::fromJson(row.raw_icalendar.toUtf8()).object();
        const QString localId = row.id;
        QTimer::singleShot(
            0, run->pusher, [this, run, localId, resource] { onWritten(run, localId, resource); });
        return;
    }
    sendUpdate(run, push, row.etag);
}

// Overrides go once their series is on Graph, as changes of the occurrence
// they stand for.
void SyncClient::pushOverrides(const RunPtr& run)
{
    run->overridesSent = true;
    run->starting = true;
    for (const Event& row : std::as_const(run->overrides)) {
        const std::optional<Event> series = m_state->events()->getByUidAndRecurrenceId(
            row.master_event_uid, run->calendar.id, QString());
        if (!series || series->deleted_at) {
            // Its series is not in this calendar: the row is an event of its own.
            if (row.deleted_at) {
                m_state->events()->hardDelete(row.id);
                continue;
            }
            Push& push = run->pushes[row.id];
            push.row = m_state->events()->getById(row.id).value_or(row);
            sendInsert(run, push);
            continue;
        }
        if (series->provider_event_id.isEmpty()) {
            // Not on Graph yet: a deleted occurrence is gone everywhere, a
            // changed one waits for its series to go up.
            if (row.deleted_at)
                m_state->events()->hardDelete(row.id);
            continue;
        }
        Push& push = run->pushes[row.id];
        push.row = m_state->events()->getById(row.id).value_or(row);
        push.step = Push::Step::FindInstance;
        const QDateTime start = startOf(row.recurrence_id);
        run->pusher->listInstances(row.id, run->calendar.url, series->provider_event_id,
            start.addDays(-1), start.addDays(1));
    }
    run->starting = false;
    if (run->pushes.isEmpty())
        finish(run);
}

void SyncClient::sendInsert(const RunPtr& run, Push& push)
{
    push.step = Push::Step::Insert;
    QString refusal;
    QJsonObject body = EventMapper::toJson(push.row, &refusal);
    if (!refusal.isEmpty()) {
        const QString localId = push.row.id;
        refuse(run, push.row, refusal, true);
        pushed(run, localId);
        return;
    }
    // A create sent again (its answer lost) makes no second event.
    body.insert(QStringLiteral("transactionId"),
        EventMapper::transactionIdOf(push.row.id, push.row.raw_icalendar));
    run->pusher->insertEvent(push.row.id, run->calendar.url, body);
}

void SyncClient::sendUpdate(const RunPtr& run, Push& push, const QString& etag)
{
    push.step = Push::Step::Update;
    run->pusher->updateEvent(push.row.id, run->calendar.url, push.graphId, push.body, etag);
}

// Graph's answer becomes the row's resource. The row takes it whole when it
// was not edited while the push ran; otherwise it keeps the edit, stays
// pending and only learns where its event is.
void SyncClient::onWritten(const RunPtr& run, const QString& localId, const QJsonObject& resource)
{
    const auto found = run->pushes.find(localId);
    if (found == run->pushes.end())
        return;
    Push& push = *found;
    if (isSeries(push.row) && push.step != Push::Step::Exceptions
        && !exceptionDatesOf(push.row).isEmpty()) {
        // The occurrences deleted here go on Graph too before the row counts
        // as synced.
        push.written = resource;
        push.graphId = resource.value(QLatin1String("id")).toString();
        deleteExceptions(run, push);
        return;
    }
    SyncRefusals::of(m_state)->forget(localId);
    EventRepository* events = m_state->events();
    std::optional<Event> current = events->getById(localId);
    if (!current) {
        qWarning().noquote() << "[Microsoft] push success but local row gone:" << localId;
        pushed(run, localId);
        return;
    }
    const QString graphId = resource.value(QLatin1String("id")).toString();
    const bool edited = current->change_count != push.row.change_count || push.exceptionFailed;
    bool written = false;
    if (!edited) {
        Event mapped
            = EventMapper::fromJson(resource, run->calendar.id, accountEmail(run->calendar));
        ProviderRows::keepLocalMembers(mapped, *current);
        // What Graph does not hold stays as it is here: a series' exception
        // and added dates, reminders beyond the one Graph keeps.
        mapped.exception_dates = current->exception_dates;
        mapped.recurrence_dates = current->recurrence_dates;
        if (mapped.reminders.size() == 1
            && current->firstReminderMinutes() == mapped.reminders.first().minutes_before)
            mapped.reminders = current->reminders;
        if (!mapped.master_event_uid.isEmpty())
            mapped.master_event_uid
                = ProviderRows::seriesUid(m_state, run->calendar.id, mapped.master_event_uid)
                      .value_or(mapped.master_event_uid);
        written = events->update(mapped);
    } else {
        current->provider_event_id = graphId;
        current->etag = resource.value(QLatin1String("changeKey")).toString();
        current->raw_icalendar = compact(resource);
        written = events->update(*current);
    }
    if (written)
        qInfo().noquote() << "[Microsoft] pushed" << localId
                          << "→ providerEventId=" << graphId.left(16) + QStringLiteral("...");
    if (isSeries(push.row) || isOverride(push.row))
        run->seriesChanged = true;
    pushed(run, localId);
}

// The occurrences at a series' exception dates, found among its instances.
void SyncClient::deleteExceptions(const RunPtr& run, Push& push)
{
    push.step = Push::Step::Exceptions;
    QDateTime first;
    QDateTime last;
    for (const QString& date : exceptionDatesOf(push.row)) {
        const QDateTime start = startOf(date);
        first = first.isValid() ? std::min(first, start) : start;
        last = last.isValid() ? std::max(last, start) : start;
    }
    run->pusher->listInstances(
        push.row.id, run->calendar.url, push.graphId, first.addDays(-1), last.addDays(1));
}

void SyncClient::onInstances(
    const RunPtr& run, const QString& localId, const QList<QJsonObject>& instances)
{
    const auto found = run->pushes.find(localId);
    if (found == run->pushes.end())
        return;
    Push& push = *found;
    if (push.step == Push::Step::Exceptions) {
        const QStringList dates = exceptionDatesOf(push.row);
        QStringList doomed;
        for (const QJsonObject& instance : instances) {
            const Event occurrence = EventMapper::fromJson(instance, run->calendar.id, QString());
            if (dates.contains(occurrence.recurrence_id))
                doomed.append(occurrence.provider_event_id);
        }
        push.exceptionsLeft = int(doomed.size());
        if (doomed.isEmpty()) {
            onWritten(run, localId, push.written);
            return;
        }
        for (const QString& id : std::as_const(doomed))
            run->pusher->deleteEvent(localId + kExceptionsKey, run->calendar.url, id, QString());
        return;
    }
    // An override: the occurrence it stands for, if Graph has it.
    for (const QJsonObject& instance : instances) {
        const Event occurrence = EventMapper::fromJson(instance, run->calendar.id, QString());
        if (occurrence.recurrence_id != push.row.recurrence_id)
            continue;
        push.graphId = occurrence.provider_event_id;
        push.stored = occurrence;
        if (push.row.deleted_at) {
            push.step = Push::Step::Delete;
            run->pusher->deleteEvent(localId, run->calendar.url, push.graphId, occurrence.etag);
            return;
        }
        QString refusal;
        push.body = EventMapper::changedMembers(push.row, occurrence, &refusal);
        if (push.body.isEmpty()) {
            onWritten(run, localId, instance);
            return;
        }
        sendUpdate(run, push, occurrence.etag);
        return;
    }
    if (push.row.deleted_at) {
        // Not on Graph either: gone everywhere.
        onDeleted(run, localId);
        return;
    }
    refuse(run, push.row,
        tr("Microsoft 365 has no occurrence of its series at that time, so the change stays "
           "here."),
        true);
    pushed(run, localId);
}

void SyncClient::onDeleted(const RunPtr& run, const QString& localId)
{
    if (localId.endsWith(kExceptionsKey)) {
        const QString rowId = localId.chopped(kExceptionsKey.size());
        const auto found = run->pushes.find(rowId);
        if (found != run->pushes.end() && --found->exceptionsLeft <= 0)
            onWritten(run, rowId, found->written);
        return;
    }
    const auto found = run->pushes.find(localId);
    if (found == run->pushes.end())
        return;
    SyncRefusals::of(m_state)->forget(localId);
    // The occurrence is gone from its series here too.
    if (isOverride(found->row))
        addExceptionDate(found->row);
    m_state->events()->hardDelete(localId);
    qInfo().noquote() << "[Microsoft] pushed delete" << localId;
    pushed(run, localId);
}

void SyncClient::addExceptionDate(const Event& occurrence)
{
    std::optional<Event> series = m_state->events()->getByUidAndRecurrenceId(
        occurrence.master_event_uid, occurrence.calendar_id, QString());
    if (!series || series->deleted_at || !isSeries(*series))
        return;
    series = m_state->events()->getById(series->id);
    if (!series)
        return;
    QJsonArray dates = QJsonDocument::fromJson(series->exception_dates.toUtf8()).array();
    if (dates.contains(occurrence.recurrence_id))
        return;
    dates.append(occurrence.recurrence_id);
    series->exception_dates
        = QString::fromUtf8(QJsonDocument(dates).toJson(QJsonDocument::Compact));
    m_state->events()->update(*series);
}

void SyncClient::onFetched(const RunPtr& run, const QString& localId, const QJsonObject& resource)
{
    const auto found = run->pushes.find(localId);
    if (found == run->pushes.end())
        return;
    Push& push = *found;
    const QString changeKey = resource.value(QLatin1String("changeKey")).toString();
    if (push.row.deleted_at) {
        push.step = Push::Step::Delete;
        run->pusher->deleteEvent(localId, run->calendar.url, push.graphId, changeKey);
        return;
    }
    // The change goes over the newer copy: only what the user changed here is
    // in the body.
    sendUpdate(run, push, changeKey);
}

void SyncClient::onWriteFailed(
    const RunPtr& run, const QString& localId, const QString& reason, int statusCode)
{
    if (localId.endsWith(kExceptionsKey)) {
        const QString rowId = localId.chopped(kExceptionsKey.size());
        const auto found = run->pushes.find(rowId);
        if (found == run->pushes.end())
            return;
        qWarning().noquote() << "[Microsoft] push failed for" << rowId << "status" << statusCode
                             << "reason" << reason;
        // The series stays pending, so that the deletion is tried again.
        found->exceptionFailed = true;
        if (--found->exceptionsLeft <= 0)
            onWritten(run, rowId, found->written);
        return;
    }
    const auto found = run->pushes.find(localId);
    if (found == run->pushes.end())
        return;
    Push& push = *found;
    qWarning().noquote() << "[Microsoft] push failed for" << localId << "status" << statusCode
                         << "reason" << reason;
    const bool writing = push.step == Push::Step::Update;
    if (statusCode == 412 && (writing || push.step == Push::Step::Delete) && !push.readNewer) {
        push.readNewer = true;
        push.step = Push::Step::ReadNewer;
        run->pusher->getEvent(localId, run->calendar.url, push.graphId);
        return;
    }
    if ((statusCode == 404 || statusCode == 410) && push.step == Push::Step::ReadNewer
        && push.row.deleted_at) {
        onDeleted(run, localId);
        return;
    }
    if ((statusCode == 404 || statusCode == 410) && (writing || push.step == Push::Step::ReadNewer)
        && !push.reinserted) {
        // Gone from Graph, still wanted here: it goes up again, under a new
        // transaction, as an event of its own.
        qInfo().noquote() << "[Microsoft] cleared stale providerEventId on" << localId
                          << "for retry as insert";
        push.reinserted = true;
        push.graphId.clear();
        push.row.master_event_uid.clear();
        push.row.recurrence_id.clear();
        sendInsert(run, push);
        return;
    }
    if (run->pusher->isRateLimited()) {
        run->report.addLeftForLater();
        pushed(run, localId);
        return;
    }
    // No answer, a token or a conflict that stayed, trouble at Microsoft:
    // nothing wrong with the row, and the next run sends it again. Anything
    // else is a refusal of the row itself.
    const bool passing
        = statusCode == 0 || statusCode == 401 || statusCode == 412 || statusCode >= 500;
    refuse(run, push.row, reason, !passing);
    pushed(run, localId);
}

void SyncClient::refuse(const RunPtr& run, const Event& row, const QString& reason, bool remember)
{
    if (remember)
        SyncRefusals::of(m_state)->refuse(row);
    run->report.addRefusal(row.title, reason);
}

void SyncClient::pushed(const RunPtr& run, const QString& localId)
{
    run->pushes.remove(localId);
    if (!run->pushes.isEmpty() || run->starting)
        return;
    if (!run->overridesSent && !run->overrides.isEmpty()) {
        pushOverrides(run);
        return;
    }
    finish(run);
}

void SyncClient::fail(const RunPtr& run, const QString& reason)
{
    run->report.setFatal(reason);
    run->seriesChanged = false;
    finish(run);
}

// The one report of a run, with everything that went wrong in it.
void SyncClient::finish(const RunPtr& run)
{
    if (run->pusher) {
        run->pusher->deleteLater();
        run->pusher = nullptr;
    }
    if (run->seriesChanged && !run->followingUp && !run->accessToken.isEmpty()) {
        // The series' occurrences come back as Graph now has them.
        run->followingUp = true;
        run->pushes.clear();
        if (const std::optional<Calendar> fresh = m_state->calendars()->getById(run->calendar.id))
            run->calendar = *fresh;
        runWithFreshAccessToken(run, run->accessToken);
        return;
    }
    m_runs->end(run->calendar.id);
    const QString failure = run->report.text([](int leftForLater) {
        return tr("Microsoft asked to slow down: %n change(s) wait for the next sync.", nullptr,
            leftForLater);
    });
    if (failure.isEmpty())
        Q_EMIT calendarSyncCompleted(run->calendar.id, run->eventCount);
    else
        Q_EMIT calendarSyncFailed(run->calendar.id, failure);
}

void SyncClient::respondToEvent(
    const Calendar& calendar, const Event& event, const QString& response)
{
    const QString action = Rsvp::graphAction(response);
    if (action.isEmpty()) {
        // From the event loop, as any other answer comes: no account or token
        // is read and nothing is sent.
        QTimer::singleShot(0, this, [this] {
            Q_EMIT rsvpFailed(tr("Microsoft accounts can't take back a response. Accept, "
                                 "decline, or answer tentatively instead."));
        });
        return;
    }
    const QString eventId = event.provider_event_id.isEmpty() ? event.uid : event.provider_event_id;
    m_runs->withFreshAccessToken(
        calendar,
        [this, calendar, event, eventId, action](const QString& token) {
            CalendarClient* client = m_runs->clientFor(calendar, token);
            connect(client, &CalendarClient::eventWritten, this, [this, client] {
                client->deleteLater();
                Q_EMIT rsvpSent(QString());
            });
            connect(client, &CalendarClient::eventWriteFailed, this,
                [this, client](const QString&, const QString& reason) {
                    client->deleteLater();
                    Q_EMIT rsvpFailed(reason);
                });
            client->respondToEvent(event.id, calendar.url, eventId, action);
        },
        [this](const QString& reason) { Q_EMIT rsvpFailed(reason); });
}

} // namespace Microsoft
