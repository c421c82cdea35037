/*
 * Downloads a subscribed iCalendar feed and makes the stored events of its calendar mirror it.
 * syncCalendar turns the address into a fetchable URL and sends one GET, and onReply refuses
 * anything that is not a complete calendar before it parses the text. applyFeed then compares the
 * parsed events with the stored rows, writes the differences and deletes what the feed lacks.
 * Because missing events are deleted, the checks in onReply have to come before applyFeed.
 */
#include "sync/caldav/WebcalSyncClient.h"

#include "ical/ICalParser.h"
#include "model/Clock.h"
#include "model/EventExpansion.h"
#include "model/SyncStatus.h"
#include "platform/StateHub.h"
#include "storage/AccountRepository.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/TransactionGuard.h"
#include "sync/common/ReplyTimeout.h"

#include <QCoreApplication>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPair>
#include <QSet>
#include <QUuid>

namespace {

constexpr const char* kUserAgent = "OrvessaCalendar/1.0 (+webcal)";
constexpr const char* kAccept = "text/calendar, text/plain, */*";

using EventIdentity = QPair<QString, QString>; // uid, instance (EventExpansion::instanceKey)

// A series and its moved occurrences share one UID, so the instance key is needed to tell their
// rows apart.
EventIdentity identityOf(const Event& event)
{
    return { event.uid, EventExpansion::instanceKey(event) };
}

// A login or error page can arrive with status 200. Taken for a feed without events, it would make
// applyFeed delete the calendar's stored ones.
bool looksLikeCalendar(const QString& text)
{
    return text.contains(QLatin1String("BEGIN:VCALENDAR"), Qt::CaseInsensitive);
}

// A live row of the same text and times needs no write: an unchanged feed
// then writes nothing and wakes no view. The times are compared too, as a
// date-only value is stored at the local midnight of the zone it was read in.
bool storedAsInFeed(const Event& stored, const Event& fresh)
{
    // A tombstone never counts as equal, so an event the feed still holds is written again over
    // its deleted row.
    return !stored.deleted_at && stored.sync_status == fresh.sync_status
        && stored.raw_icalendar == fresh.raw_icalendar && stored.start_time == fresh.start_time
        && stored.end_time == fresh.end_time && stored.is_all_day == fresh.is_all_day;
}

} // namespace

namespace Webcal {

Account ensureSubscriptionsAccount(StateHub* appState)
{
    const QString id = QString::fromLatin1(kSubscriptionsAccountId);
    // Without a hub the account is still built and returned, but it is neither looked up nor
    // stored.
    if (appState) {
        if (std::optional<Account> existing = appState->accounts()->getById(id))
            return *existing;
    }
    Account account;
    account.id = id;
    account.name = QCoreApplication::translate("Webcal", "Calendar Subscriptions");
    account.type = QString::fromLatin1(AccountType::Webcal);
    account.enabled = true;
    account.color = QStringLiteral("#4285F4");
    account.created_at = Clock::now();
    account.updated_at = account.created_at;
    if (appState)
        appState->accounts()->insert(account);
    return account;
}

QUrl normaliseFeedUrl(const QString& text)
{
    QUrl url(text, QUrl::TolerantMode);
    // An address without a scheme, such as "host/cal.ics", is refused as well, since its empty
    // scheme matches none of the four.
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("webcal") || scheme == QLatin1String("webcals"))
        url.setScheme(QStringLiteral("https"));
    else if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return {};
    if (!url.isValid() || url.host().isEmpty())
        return {};
    return url;
}

ApplyResult applyFeed(StateHub* appState, const QString& calendarId, const QList<Event>& events)
{
    ApplyResult result;
    if (!appState || !appState->events() || !appState->database()) {
        result.saved = false;
        return result;
    }
    EventRepository* repository = appState->events();
    // When no transaction begins, each write commits by itself.
    TransactionGuard transaction(appState->database()->db());
    // The earlier state is kept and put back later, so a block set by the caller outlives this
    // call.
    const bool wasBlocked = repository->blockSignals(true);

    // One read of the calendar's rows, tombstones included, by the identity
    // the store's unique index uses, instead of one lookup per feed event.
    QHash<EventIdentity, Event> stored;
    QList<QString> repeated; // a second row of one identity (an all-day one read in two zones)
    for (const Event& event : repository->getByCalendarIncludingDeleted(calendarId)) {
        // The row read last stays in the hash. The id of the one before it goes to `repeated` and
        // is deleted after the feed has been applied.
        const auto earlier = stored.constFind(identityOf(event));
        if (earlier != stored.cend())
            repeated.append(earlier->id);
        stored.insert(identityOf(event), event);
    }

    QSet<EventIdentity> inFeed;
    bool changed = false;
    for (const Event& parsed : events) {
        // Without a UID an event could not be recognised at the next refresh.
        if (parsed.uid.isEmpty())
            continue;
        Event event = parsed;
        event.calendar_id = calendarId;
        event.sync_status = QString::fromLatin1(SyncStatus::Synced);
        const EventIdentity identity = identityOf(event);
        // Noted before the write and whether or not it succeeds, so a failed update does not get
        // the stored row deleted below as missing from the feed.
        inFeed.insert(identity);
        // `stored` also receives the events inserted by this loop. A second feed entry of the same
        // identity therefore updates the first one's row and does not insert another.
        const auto known = stored.find(identity);
        bool written;
        if (known == stored.end()) {
            event.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
            written = repository->insert(event);
            if (written)
                stored.insert(identity, event);
            changed |= written;
        } else if (storedAsInFeed(*known, event)) {
            written = true;
        } else {
            // The row keeps its id, so only its content changes.
            event.id = known->id;
            written = repository->update(event);
            if (written)
                *known = event;
            changed |= written;
        }
        // Unchanged events count too: a feed of ten events with one edited gives 10 here after a
        // single update.
        result.written += written ? 1 : 0;
    }
    // What the feed no longer holds goes: events, and the moved occurrences
    // of a series it still holds.
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        // Tombstones stay as they are. An empty event list deletes every live row of the calendar,
        // so callers must be sure that they hold a real feed.
        if (!it->deleted_at && !inFeed.contains(it.key()) && repository->hardDelete(it->id))
            ++result.deleted;
    }
    for (const QString& id : std::as_const(repeated)) {
        if (repository->hardDelete(id))
            ++result.deleted;
    }

    // Has to come before notifyChanged, whose signal would otherwise be swallowed by the block.
    repository->blockSignals(wasBlocked);
    // When no transaction was begun, `saved` keeps its initial true, as the writes have already
    // taken effect one by one.
    if (transaction.isActive())
        result.saved = transaction.commit();
    if (result.saved && (changed || result.deleted > 0))
        repository->notifyChanged(calendarId);
    return result;
}

SyncClient::SyncClient(StateHub* appState, QObject* parent)
    : QObject(parent), m_state(appState), m_network(new QNetworkAccessManager(this))
{ }

void SyncClient::setTimeout(int milliseconds)
{
    // Zero and negative values become 1 ms; the two setters below clamp in the same way.
    m_limits.silenceMs = qMax(1, milliseconds);
}

void SyncClient::setDeadline(int milliseconds)
{
    m_limits.deadlineMs = qMax(1, milliseconds);
}

void SyncClient::setMaxFeedBytes(qint64 bytes)
{
    m_limits.maxBytes = qMax<qint64>(1, bytes);
}

void SyncClient::syncCalendar(const Calendar& calendar)
{
    // Sent before the address is checked, so that a failure for a bad URL also follows a start.
    Q_EMIT calendarSyncStarted(calendar.id);
    const QUrl url = normaliseFeedUrl(calendar.url);
    if (!url.isValid()) {
        Q_EMIT calendarSyncFailed(
            calendar.id, tr("Invalid subscription URL: %1").arg(calendar.url));
        return;
    }

    QNetworkRequest request(url);
    request.setRawHeader("User-Agent", kUserAgent);
    request.setRawHeader("Accept", kAccept);
    // Redirects are followed, but not from https down to http.
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = m_network->get(request);
    ReplyTimeout::attach(reply, m_limits);
    // The calendar is captured by value because the caller's reference may be gone when the reply
    // ends. With `this` as context, the call is dropped if the client has been destroyed.
    connect(reply, &QNetworkReply::finished, this,
        [this, reply, calendar] { onReply(reply, calendar); });
}

void SyncClient::onReply(QNetworkReply* reply, const Calendar& calendar)
{
    // Deletion waits for the event loop, so the reply and its ReplyTimeout child can still be read
    // below.
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const ReplyTimeout* timeout = reply->findChild<ReplyTimeout*>();
    // Tested before the network error, so that an oversized feed is reported as such and not with
    // a general error text.
    if (timeout && timeout->tooLarge()) {
        // The limit is rounded up to whole megabytes: 1.5 MB is shown as 2, and a limit of a few
        // bytes as 1.
        Q_EMIT calendarSyncFailed(calendar.id,
            tr("The feed is larger than %n MB and was not loaded.", nullptr,
                int((m_limits.maxBytes + 1024 * 1024 - 1) / (1024 * 1024))));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        const QString error
            = timeout && timeout->fired() ? timeout->message() : reply->errorString();
        Q_EMIT calendarSyncFailed(
            calendar.id, tr("Subscription fetch failed (%1): %2").arg(status).arg(error));
        return;
    }
    // A reply without an HTTP status reads as 0 and fails here too.
    if (status < 200 || status > 299) {
        Q_EMIT calendarSyncFailed(
            calendar.id, tr("Subscription fetch failed: HTTP %1").arg(status));
        return;
    }
    const QByteArray body = reply->readAll();
    if (body.isEmpty()) {
        Q_EMIT calendarSyncFailed(calendar.id, tr("Subscription returned an empty body"));
        return;
    }
    const QString text = ICalParser::decodeBytes(body);
    if (!looksLikeCalendar(text)) {
        Q_EMIT calendarSyncFailed(calendar.id, tr("The feed did not return a calendar."));
        return;
    }
    // The count reported on success is the number of feed events now in the store, not the number
    // of changes.
    const ApplyResult applied = applyFeed(m_state, calendar.id, ICalParser::parse(text));
    if (!applied.saved) {
        Q_EMIT calendarSyncFailed(calendar.id, tr("The feed could not be stored."));
        return;
    }
    Q_EMIT calendarSyncCompleted(calendar.id, applied.written);
}

} // namespace Webcal
