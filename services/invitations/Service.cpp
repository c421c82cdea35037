/*
 * Sorts stored events into open and settled invitations and records the user's answers. Reading
 * goes from the accounts' addresses and the visible calendars to one range query, whose rows are
 * then split by time and status. Answering branches on the account type: Google and Microsoft
 * answers go out through a client of their own and reach the store in storeConfirmed, others are
 * written at once by storeLocally. The stores and the answer paths all report through
 * invitationsChanged.
 */
#include "services/invitations/Service.h"

#include "model/Account.h"
#include "model/Calendar.h"
#include "model/Clock.h"
#include "platform/StateHub.h"
#include "services/invitations/Rsvp.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/EventRepository.h"
#include "sync/google/SyncClient.h"
#include "sync/microsoft/SyncClient.h"

#include <algorithm>

namespace {

// Lower case, because snapshot() lowers the attendee's status before comparing.
const QString kNeedsAction = QStringLiteral("needs-action");
constexpr int kDaysBack = 90;
constexpr int kDaysAhead = 365;

// The first attendee at one of `emails`, in attendee order.
const Attendee* userAttendee(const Event& event, const QSet<QString>& emails)
{
    for (const Attendee& attendee : event.attendees) {
        // The set holds lower-cased addresses, so the attendee's must be lowered too or "Ann@"
        // would miss "ann@".
        if (emails.contains(attendee.email.toLower()))
            return &attendee;
    }
    return nullptr;
}

// Every attendee row of `email` takes the answer; false when there is none.
bool applyAnswer(Event& event, const QString& email, const QString& response)
{
    bool matched = false;
    // No early exit: an address can be listed twice, and rows left with different answers would
    // make the result depend on which one is read first.
    for (Attendee& attendee : event.attendees) {
        if (attendee.email.compare(email, Qt::CaseInsensitive) == 0) {
            attendee.status = response;
            matched = true;
        }
    }
    return matched;
}

} // namespace

namespace Invitations {

Service::Service(StateHub* state, QObject* parent) : QObject(parent), m_state(state)
{
    if (m_state && m_state->events())
        connect(
            m_state->events(), &EventRepository::eventsChanged, this, &Service::invitationsChanged);
    // Accounts count as well as events, since their user names decide whose invitations are shown.
    if (m_state && m_state->accounts())
        connect(m_state->accounts(), &AccountRepository::accountsChanged, this,
            &Service::invitationsChanged);
}

QSet<QString> Service::userEmails() const
{
    QSet<QString> emails;
    if (!m_state || !m_state->accounts())
        return emails;
    for (const Account& account : m_state->accounts()->getAll()) {
        // A user name without "@" cannot equal an attendee's address, so it is left out.
        if (account.username.contains(u'@'))
            emails.insert(account.username.toLower());
    }
    return emails;
}

InvitationsData Service::snapshot() const
{
    InvitationsData data;
    if (!m_state || !m_state->events() || !m_state->calendars())
        return data;
    const QSet<QString> emails = userEmails();
    if (emails.isEmpty())
        return data;
    QList<QString> calendarIds;
    for (const Calendar& calendar : m_state->calendars()->getAll()) {
        if (calendar.is_visible)
            calendarIds.append(calendar.id);
    }
    if (calendarIds.isEmpty())
        return data;

    const QDateTime now = Clock::now();
    const QDateTime local = now.toLocalTime();
    // Only events with one of the user's addresses among their attendees.
    const QList<Event> events = m_state->events()->getInRangeWithAttendee(
        local.addDays(-kDaysBack), local.addDays(kDaysAhead), calendarIds, emails.values());
    for (const Event& event : events) {
        if (event.status == QLatin1String(EventStatus::Cancelled))
            continue;
        // This also picks whose status counts: if two of the user's addresses are invited, the one
        // listed first decides.
        const Attendee* attendee = userAttendee(event, emails);
        if (!attendee)
            continue;
        // An event without an end is over once its start has passed. One that ended an hour ago
        // goes to responded even if its status is still "needs-action".
        const QDateTime end = event.end_time.value_or(event.start_time);
        if (end >= now && attendee->status.toLower() == kNeedsAction)
            data.pending.append(event);
        else
            data.responded.append(event);
    }
    // The orders are opposite so that both lists begin with what is nearest to the present: the
    // next open invitation, and the latest of the settled ones.
    std::sort(data.pending.begin(), data.pending.end(),
        [](const Event& a, const Event& b) { return a.start_time < b.start_time; });
    std::sort(data.responded.begin(), data.responded.end(),
        [](const Event& a, const Event& b) { return a.start_time > b.start_time; });
    return data;
}

int Service::pendingCount() const
{
    // Runs the whole query and both sorts, so a caller that also needs the lists should take one
    // snapshot and count from that.
    return int(snapshot().pending.size());
}

// A template because the two clients are separate classes that share the signal names rsvpSent and
// rsvpFailed. Event id, address and answer are captured by value, as they must outlive the call of
// respond().
template<typename Client>
void Service::follow(
    Client* client, const QString& eventId, const QString& email, const QString& response)
{
    // One client per answer, released once it reports.
    connect(client, &Client::rsvpSent, this,
        [this, client, eventId, email, response](const QString& etag) {
            // The client is still emitting its signal here, so it must not be deleted directly.
            client->deleteLater();
            storeConfirmed(eventId, email, response, etag);
        });
    connect(client, &Client::rsvpFailed, this, [this, client](const QString& reason) {
        client->deleteLater();
        Q_EMIT respondFailed(reason);
    });
}

// For a provider, true means only that the request was handed over. The outcome comes later, as
// invitationsChanged or respondFailed.
bool Service::respond(const Event& event, const QString& email, const QString& response)
{
    if (!m_state || !m_state->events())
        return false;
    const std::optional<Event> stored = m_state->events()->getById(event.id);
    if (!stored || stored->deleted_at)
        return false;
    // A trial on a copy that tells whether the address is an attendee, before anything is sent or
    // written. The copy is then dropped, and the unanswered row is what both paths receive.
    Event answered = *stored;
    if (!applyAnswer(answered, email, response))
        return false;

    std::optional<Calendar> calendar;
    if (m_state->calendars())
        calendar = m_state->calendars()->getById(stored->calendar_id);
    std::optional<Account> account;
    if (calendar && m_state->accounts())
        account = m_state->accounts()->getById(calendar->account_id);
    // A missing calendar or account leaves the type empty, and the answer is then stored locally.
    // A type that matches below implies that the calendar was found, so it can be dereferenced
    // there.
    const QString type = account ? account->type : QString();
    const QString eventId = stored->id;

    if (type == QLatin1String(AccountType::Google)) {
        auto* client = new Google::SyncClient(m_state, this);
        // Connected before the request starts, so that a result reported within respondToEvent is
        // not lost.
        follow(client, eventId, email, response);
        client->respondToEvent(*calendar, *stored, email, Rsvp::googleResponseStatus(response));
        return true;
    }
    if (type == QLatin1String(AccountType::Microsoft)) {
        auto* client = new Microsoft::SyncClient(m_state, this);
        follow(client, eventId, email, response);
        client->respondToEvent(*calendar, *stored, response);
        return true;
    }
    return storeLocally(*stored, email, response);
}

bool Service::storeLocally(Event stored, const QString& email, const QString& response)
{
    // The push of such a calendar sends the stored text, so the answer goes
    // into it too; the sequence stays, as an answer changes no event data.
    const QDateTime now = Clock::now();
    // The row's attendees and its raw text carry the same answer, and DTSTAMP and last_modified
    // come from the same instant.
    applyAnswer(stored, email, response);
    stored.raw_icalendar = Rsvp::answeredText(stored.raw_icalendar, email, response, now);
    stored.last_modified = now;
    stored.sync_status = QStringLiteral("pending");
    if (!m_state->events()->update(stored))
        return false;
    Q_EMIT invitationsChanged();
    return true;
}

void Service::storeConfirmed(
    const QString& eventId, const QString& email, const QString& response, const QString& etag)
{
    // Time has passed since the request went out, so the row is read afresh instead of using the
    // one respond() saw. If it was deleted meanwhile, the answer is dropped.
    std::optional<Event> current = m_state->events()->getById(eventId);
    if (!current || current->deleted_at)
        return;
    applyAnswer(*current, email, response);
    // Takes the etag that came with the confirmation, so that the row no longer carries the one
    // from before the answer.
    current->etag = etag;
    // An edit not yet pushed stays pending: it goes over the answered copy.
    if (current->sync_status != QLatin1String("pending"))
        current->sync_status = QStringLiteral("synced");
    current->last_modified = Clock::now();
    if (m_state->events()->update(*current))
        Q_EMIT invitationsChanged();
}

} // namespace Invitations
