/*
 * Keeps a calendar cloud for several users in memory and serves it over HTTP: sign-in sessions,
 * calendars, sharing, and the events and tasks in them. API calls arrive at the routes set up by
 * installApi() and installSharing(), while outside() answers sign-in, logout, the state dump and
 * the group list. Events and tasks are two flat lists handled by the same code, and one sequence
 * counter stamps what is stored, deleted or merged in either. A deleted item stays as a tombstone
 * so that a listing by sequence can report it. An index of list positions speeds up lookups and
 * has to be forgotten whenever rows are taken out.
 */
#include "support/FakeCloud.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QUrl>
#include <QUuid>

#include <algorithm>

namespace {

using Response = LocalHttpServer::Response;

// The API base is handed to the FakeService constructor; paths under the other three bases are
// compared in outside().
const QString kAuthBase = QStringLiteral("/auth");
const QString kApiBase = QStringLiteral("/calendar/v1");
const QString kControlBase = QStringLiteral("/_fake");
const QString kAccountBase = QStringLiteral("/account/v1");

// A missing key and a value that is not a string both give an empty string, so one isEmpty() check
// in a caller covers both.
QString text(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toString();
}

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// The wire form of an item. A tombstone loses its body and keeps what identifies and orders it.
// The server's own values go in after the body, so they win over fields of the same name that a
// client stored.
QJsonObject element(const FakeCloud::Item& item)
{
    QJsonObject out = item.deletedAt ? QJsonObject() : item.body;
    out.insert(QStringLiteral("uid"), item.uid);
    if (!item.recurrenceId.isEmpty())
        out.insert(QStringLiteral("recurrence_id"), item.recurrenceId);
    out.insert(QStringLiteral("etag"), item.etag);
    out.insert(QStringLiteral("sequence"), item.sequence);
    out.insert(QStringLiteral("deleted_at"),
        item.deletedAt ? QJsonValue(double(*item.deletedAt)) : QJsonValue(QJsonValue::Null));
    return out;
}

// The same calendar reads differently for each user: once shared, is_shared is true for everyone,
// while shared_with_me is true for those who do not own it.
QJsonObject calendarJson(const FakeCloud::Calendar& calendar, const QString& user)
{
    return {
        { QStringLiteral("id"), calendar.id },
        { QStringLiteral("name"), calendar.name },
        { QStringLiteral("description"), calendar.description },
        { QStringLiteral("color"), calendar.color },
        { QStringLiteral("timezone"), calendar.timezone },
        { QStringLiteral("owner"), calendar.owner },
        { QStringLiteral("is_shared"), !calendar.members.isEmpty() },
        { QStringLiteral("shared_with_me"), calendar.owner != user },
    };
}

// Meetings last 30 minutes and start 5 hours apart from 08:00 UTC on 1 January 2024. For n = 5
// that is 25 hours later, DTSTART:20240102T090000Z, in Room 5; n = 45 is in Room 5 again. The
// product is 64-bit because n * 18000 would overflow an int from n = 119305.
QString seedText(int n)
{
    const QDateTime start
        = QDateTime(QDate(2024, 1, 1), QTime(8, 0), Qt::UTC).addSecs(qint64(n) * 3600 * 5);
    const QString stamp = QStringLiteral("yyyyMMdd'T'HHmmss'Z'");
    return QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example Corp//Seed//EN\r\n"
                          "BEGIN:VEVENT\r\nUID:seed-%1@example.org\r\nDTSTAMP:20240101T000000Z\r\n"
                          "DTSTART:%2\r\nDTEND:%3\r\nSUMMARY:Seeded meeting %1\r\n"
                          "LOCATION:Room %4\r\nDESCRIPTION:Agenda for meeting %1\r\n"
                          "END:VEVENT\r\nEND:VCALENDAR\r\n")
        .arg(n)
        .arg(start.toString(stamp), start.addSecs(1800).toString(stamp))
        .arg(n % 40);
}

} // namespace

FakeCloud::FakeCloud(QObject* parent) : FakeService(kApiBase, parent)
{
    installApi();
    installSharing();
}

Response FakeCloud::error(int status, const QString& code) const
{
    return Response::json(status, { { QStringLiteral("error"), code } });
}

// Adding a known email again replaces its password and leaves its sessions signed in.
void FakeCloud::addUser(const QString& email, const QString& password)
{
    m_passwords.insert(email, password);
}

// Ends the access and refresh tokens of the sessions open now; a later password sign-in opens a
// new session that works.
void FakeCloud::revokeSessions(const QString& user)
{
    for (Session& session : sessions) {
        if (session.user == user)
            session.revoked = true;
    }
}

// A known calendar is returned as it is, with `name` ignored. The reference points into the list,
// so adding or removing a calendar may invalidate it.
FakeCloud::Calendar& FakeCloud::addCalendar(
    const QString& owner, const QString& id, const QString& name)
{
    if (Calendar* known = calendar(owner, id))
        return *known;
    calendars.append(
        { owner, id, name, QString(), QStringLiteral("#4285F4"), QStringLiteral("UTC"), {}, {} });
    return calendars.last();
}

// Owner and id together are the key: two users may each have a calendar with the same id.
FakeCloud::Calendar* FakeCloud::calendar(const QString& owner, const QString& id)
{
    for (Calendar& known : calendars) {
        if (known.owner == owner && known.id == id)
            return &known;
    }
    return nullptr;
}

// The user's own calendar hides a shared one of the same id. Callers go on with the owner of the
// calendar found, so what a member reads or writes is in the owner's items.
FakeCloud::Calendar* FakeCloud::visibleCalendar(const QString& user, const QString& id)
{
    if (Calendar* own = calendar(user, id))
        return own;
    for (Calendar& known : calendars) {
        if (known.id == id && known.members.contains(user))
            return &known;
    }
    return nullptr;
}

// Tombstones are passed over, so a deleted event gives null. The pointer holds until the list of
// events changes.
FakeCloud::Item* FakeCloud::event(const QString& owner, const QString& calendarId,
    const QString& uid, const QString& recurrenceId)
{
    for (Item& item : events) {
        if (item.owner == owner && item.calendar == calendarId && item.uid == uid
            && item.recurrenceId == recurrenceId && !item.deletedAt)
            return &item;
    }
    return nullptr;
}

// A calendar that does not exist yet is created, with its id as its name.
QString FakeCloud::storeEvent(
    const QString& owner, const QString& calendarId, const QJsonObject& body)
{
    return storeItem(events, addCalendar(owner, calendarId, calendarId), body);
}

// Without a recurrenceId the series goes with all its overrides; an empty one takes the item that
// has no recurrence id and leaves the overrides.
bool FakeCloud::deleteEvents(const QString& owner, const QString& calendarId, const QString& uid,
    const std::optional<QString>& recurrenceId)
{
    const Calendar* known = calendar(owner, calendarId);
    return known && removeItems(events, sequence, *known, uid, recurrenceId);
}

// The uids depend on n alone, so seeding the same calendar again rewrites the same events with new
// etags instead of adding more. `target` stays valid through the loop because storing items does
// not touch the calendars.
void FakeCloud::seedEvents(const QString& owner, const QString& calendarId, int count)
{
    const Calendar& target = addCalendar(owner, calendarId, calendarId);
    events.reserve(events.size() + count);
    for (int n = 0; n < count; ++n) {
        const QString uid = QStringLiteral("seed-%1@example.org").arg(n);
        storeItem(events, target,
            { { QStringLiteral("id"), uid }, { QStringLiteral("uid"), uid },
                { QStringLiteral("title"), QStringLiteral("Seeded meeting %1").arg(n) },
                { QStringLiteral("raw_icalendar"), seedText(n) } });
    }
}

namespace {

// The line breaks keep the parts apart: without them, calendar "a" with uid "bc" and calendar "ab"
// with uid "c" would give the same key.
QString identityOf(const QString& owner, const QString& calendarId, const QString& uid,
    const QString& recurrenceId)
{
    return owner + u'\n' + calendarId + u'\n' + uid + u'\n' + recurrenceId;
}

QString identityOf(const FakeCloud::Item& item)
{
    return identityOf(item.owner, item.calendar, item.uid, item.recurrenceId);
}

} // namespace

// Finds an item, tombstones included, through a hash of list positions made on demand. `covered`
// is the number of rows indexed so far, so a lookup after an append hashes the new rows alone, and
// seeding thousands of events does not scan the list for each. A hit is checked against its row,
// but a miss is trusted: take one of 5 rows out and append another, and `covered` still equals the
// size, so the new row would not be found. Code that removes rows must therefore call
// forgetItemPositions().
FakeCloud::Item* FakeCloud::storedItem(QList<Item>& items, const QString& owner,
    const QString& calendarId, const QString& uid, const QString& recurrenceId)
{
    const QString identity = identityOf(owner, calendarId, uid, recurrenceId);
    // The second round runs on an index made from nothing, after a hit in the first turned out
    // stale.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Positions& positions = m_positions[&items];
        // The list has shrunk, so the positions no longer fit.
        if (positions.covered > items.size())
            positions = {};
        for (; positions.covered < items.size(); ++positions.covered) {
            const QString known = identityOf(items[positions.covered]);
            // The first row with an identity wins, as it would in a scan from the front.
            if (!positions.of.contains(known))
                positions.of.insert(known, positions.covered);
        }
        const auto found = positions.of.constFind(identity);
        if (found == positions.of.constEnd())
            return nullptr;
        if (identityOf(items[*found]) == identity)
            return &items[*found];
        positions = {}; // out of step: made again
    }
    return nullptr;
}

// Drops the index of both lists; the next lookup in each makes its own again.
void FakeCloud::forgetItemPositions()
{
    m_positions.clear();
}

// Inserts or replaces by owner, calendar, uid and recurrence id, all but the first two read from
// the body. A tombstone is found as well and comes back to life in its old row, so an identity
// keeps a single row. The seventh change gives sequence 7 and etag "e7".
QString FakeCloud::storeItem(QList<Item>& items, const Calendar& calendar, const QJsonObject& body)
{
    const QString uid = text(body, "uid");
    const QString recurrenceId = text(body, "recurrence_id");
    Item* target = storedItem(items, calendar.owner, calendar.id, uid, recurrenceId);
    if (!target) {
        items.append({ calendar.owner, calendar.id, uid, recurrenceId, {}, {}, 0, std::nullopt });
        // Taken after the append, which may have moved the rows.
        target = &items.last();
    }
    QJsonObject stored = body;
    // The etag a client sent is its condition for the write, not content; the new one is set
    // below.
    stored.remove(QStringLiteral("etag"));
    target->body = stored;
    target->sequence = ++sequence;
    target->etag = QStringLiteral("e%1").arg(target->sequence);
    target->deletedAt.reset();
    return target->etag;
}

// Turns the live matches into tombstones and leaves them in place, so indexed positions stay
// right. Each gets a sequence of its own: a series with two overrides deleted at sequence 10 ends
// with 11, 12 and 13. False means that nothing live matched, as when the same delete comes twice.
bool FakeCloud::removeItems(QList<Item>& items, qint64& sequence, const Calendar& calendar,
    const QString& uid, const std::optional<QString>& recurrenceId)
{
    bool removed = false;
    for (Item& item : items) {
        if (item.owner != calendar.owner || item.calendar != calendar.id || item.uid != uid
            || item.deletedAt || (recurrenceId && item.recurrenceId != *recurrenceId))
            continue;
        item.deletedAt = nowMs();
        item.sequence = ++sequence;
        item.etag = QStringLiteral("e%1").arg(item.sequence);
        removed = true;
    }
    return removed;
}

// An empty name stands for no valid session: no bearer header, an unknown token or a revoked one.
// Expiry is not looked at.
QString FakeCloud::userOf(const LocalHttpServer::Request& request) const
{
    const QByteArray header = request.header("authorization");
    if (!header.startsWith("Bearer "))
        return {};
    const QString token = QString::fromUtf8(header.mid(7));
    for (const Session& session : sessions) {
        if (!session.revoked && session.accessToken == token)
            return session.user;
    }
    return {};
}

// Token and logout requests are taken without a session, since a client signs in here to get one.
// The state dump asks for none either; the group list does, and an empty user gets 401.
Response FakeCloud::outside(const LocalHttpServer::Request& request, const QString& user)
{
    const QString& path = request.path;
    if (request.method == "POST" && path == kAuthBase + QStringLiteral("/token"))
        return token(request);
    if (request.method == "POST" && path == kAuthBase + QStringLiteral("/logout"))
        return logout(request);
    if (request.method == "GET" && path == kControlBase + QStringLiteral("/state"))
        return Response::json(200, dump());
    if (request.method == "GET" && path == kAccountBase + QStringLiteral("/group/members"))
        return user.isEmpty() ? error(401, QStringLiteral("unauthorized")) : groupMembers(user);
    return error(404, QStringLiteral("not_found"));
}

Response FakeCloud::token(const LocalHttpServer::Request& request)
{
    const QJsonObject body = request.json();
    const QString grant = text(body, "grant_type");
    if (grant == QLatin1String("password")) {
        const QString user = text(body, "username");
        if (!m_passwords.contains(user) || m_passwords.value(user) != text(body, "password"))
            return error(401, QStringLiteral("invalid_credentials"));
        // A sign-in adds a session beside those the user already has, so several devices can be
        // signed in at once and refresh independently.
        sessions.append({ user, {}, {}, false });
        return issue(sessions.last());
    }
    if (grant == QLatin1String("refresh_token")) {
        const QString refresh = text(body, "refresh_token");
        for (Session& session : sessions) {
            // Rotation stays within the session that owns the refresh token; a token replaced by
            // an earlier refresh matches nothing and gets invalid_grant.
            if (!session.revoked && !refresh.isEmpty() && session.refreshToken == refresh)
                return issue(session);
        }
        return error(400, QStringLiteral("invalid_grant"));
    }
    return error(400, QStringLiteral("unsupported_grant_type"));
}

// Revokes the session but keeps it in the list, and answers 204 even when no session had the
// token.
Response FakeCloud::logout(const LocalHttpServer::Request& request)
{
    const QString refresh = text(request.json(), "refresh_token");
    for (Session& session : sessions) {
        if (session.refreshToken == refresh)
            session.revoked = true;
    }
    return Response::empty(204);
}

// Overwrites both tokens of the session, so its earlier access token is refused from now on as
// well. The session must already be in the list, because the tokens are written through the
// reference.
Response FakeCloud::issue(Session& session)
{
    const QString unique = QUuid::createUuid().toString(QUuid::WithoutBraces);
    ++m_serial;
    session.accessToken = QStringLiteral("access-%1-%2").arg(m_serial).arg(unique);
    session.refreshToken = QStringLiteral("refresh-%1-%2").arg(m_serial).arg(unique);
    return Response::json(200,
        { { QStringLiteral("access_token"), session.accessToken },
            { QStringLiteral("refresh_token"), session.refreshToken },
            { QStringLiteral("expires_in"), kTokenLifetimeSeconds } });
}

// Each "{}" in a pattern fills the next entry of call.segments, in order. The handlers capture
// this object and work directly on its lists.
void FakeCloud::installApi()
{
    route("GET", QStringLiteral("/calendars"), [this](const Call& call) {
        QJsonArray list;
        for (const Calendar& known : std::as_const(calendars)) {
            if (known.owner == call.user || known.members.contains(call.user))
                list.append(calendarJson(known, call.user));
        }
        return Response::json(200, { { QStringLiteral("calendars"), list } });
    });
    route("POST", QStringLiteral("/calendars"), [this](const Call& call) {
        const QJsonObject body = call.request.json();
        const QString id = text(body, "id");
        if (id.isEmpty())
            return error(400, QStringLiteral("missing_id"));
        // Creating a calendar that exists is answered with 200 and changes nothing, so a client
        // may repeat the request; a new one gets 201.
        if (calendar(call.user, id))
            return Response::json(200, { { QStringLiteral("id"), id } });
        Calendar& created = addCalendar(call.user, id, text(body, "name"));
        created.description = text(body, "description");
        created.color = text(body, "color");
        created.timezone = text(body, "timezone");
        return Response::json(201, { { QStringLiteral("id"), id } });
    });
    // Looks among the caller's own calendars, so a member of a shared one gets 404. The items go
    // without tombstones, since listing the calendar is answered with 404 from then on.
    route("DELETE", QStringLiteral("/calendars/{}"), [this](const Call& call) {
        const QString id = call.segments[0];
        const Calendar* known = calendar(call.user, id);
        if (!known)
            return error(404, QStringLiteral("not_found"));
        // Copied because `known` points into the list that the next line changes.
        const QString owner = known->owner;
        calendars.removeIf([&](const Calendar& c) { return c.owner == owner && c.id == id; });
        // Removing rows moves those behind them, which makes the indexed positions wrong.
        forgetItemPositions();
        events.removeIf(
            [&](const Item& item) { return item.owner == owner && item.calendar == id; });
        tasks.removeIf(
            [&](const Item& item) { return item.owner == owner && item.calendar == id; });
        return Response::empty(204);
    });
    for (const QString& kind : { QStringLiteral("events"), QStringLiteral("tasks") }) {
        // The handlers capture this pointer by value; it leads to a member list and so stays valid
        // after the loop.
        QList<Item>* items = kind == QLatin1String("events") ? &events : &tasks;
        const QString collection = QStringLiteral("/calendars/{}/") + kind;
        route(
            "GET", collection, [this, items](const Call& call) { return listItems(*items, call); });
        route(
            "POST", collection, [this, items](const Call& call) { return postItem(*items, call); });
        route("PUT", collection + QStringLiteral("/{}"),
            [this, items](const Call& call) { return putItem(*items, call); });
        route("DELETE", collection + QStringLiteral("/{}"),
            [this, items](const Call& call) { return deleteItems(*items, call); });
    }
}

// The first group that names the user counts, and the list returned includes the user.
QStringList FakeCloud::groupOf(const QString& user) const
{
    for (const QStringList& group : groups) {
        if (group.contains(user))
            return group;
    }
    return {};
}

// Ids come from the position in the whole group, so leaving out the caller does not shift them: in
// a group of a, b and c, b sees gm-0 and gm-2. Without a set display name, the part before the "@"
// is used.
Response FakeCloud::groupMembers(const QString& user) const
{
    QJsonArray list;
    const QStringList group = groupOf(user);
    for (qsizetype i = 0; i < group.size(); ++i) {
        const QString& other = group.at(i);
        if (other == user)
            continue;
        list.append(QJsonObject {
            { QStringLiteral("id"), QStringLiteral("gm-%1").arg(i) },
            { QStringLiteral("user_id"), other },
            { QStringLiteral("email"), other.contains(u'@') ? other : QString() },
            { QStringLiteral("display_name"),
                displayNames.value(other, other.section(u'@', 0, 0)) },
        });
    }
    return Response::json(200, { { QStringLiteral("members"), list } });
}

void FakeCloud::installSharing()
{
    // Moves items from the caller's source calendars into one target and removes the sources. If
    // the target holds A live and B as a tombstone, and the source holds A, B and C live, then B
    // and C move, the source's A is dropped, and the count is 2.
    route("POST", QStringLiteral("/calendars/{}/merge"), [this](const Call& call) {
        Calendar* target = calendar(call.user, call.segments[0]);
        if (!target)
            return error(404, QStringLiteral("not_found"));
        // A copy, because removing source calendars below shifts the list that `target` points
        // into.
        const Calendar into = *target;
        int movedEvents = 0;
        int movedTasks = 0;
        const QJsonArray sources
            = call.request.json().value(QLatin1String("source_calendar_ids")).toArray();
        for (const QJsonValue& value : sources) {
            const QString source = value.toString();
            // Skips the target itself and unknown ids; a source named twice is gone by the second
            // time and is skipped too.
            if (source == into.id || !calendar(call.user, source))
                continue;
            // Live items the target lacks move with their etags; the rest go
            // with the source calendar.
            const auto identity
                = [](const Item& item) { return item.uid + u'\n' + item.recurrenceId; };
            for (QList<Item>* items : { &events, &tasks }) {
                // Live items alone block a move; a tombstone in the target gives way to the
                // source's live item.
                QSet<QString> held;
                for (const Item& item : std::as_const(*items)) {
                    if (item.owner == call.user && item.calendar == into.id && !item.deletedAt)
                        held.insert(identity(item));
                }
                QList<Item> moving;
                QSet<QString> movingKeys;
                for (const Item& item : std::as_const(*items)) {
                    if (item.owner == call.user && item.calendar == source && !item.deletedAt
                        && !held.contains(identity(item))) {
                        moving.append(item);
                        movingKeys.insert(identity(item));
                    }
                }
                // Rows are about to be taken out of the list, so the index must not outlive this.
                forgetItemPositions();
                // Takes out every row of the source and those target tombstones whose identity is
                // moving in; left there, an identity would have two rows, and a lookup could find
                // the dead one.
                items->removeIf([&](const Item& item) {
                    return item.owner == call.user
                        && (item.calendar == source
                            || (item.calendar == into.id && movingKeys.contains(identity(item))));
                });
                // The new sequence makes a listing of the target since an earlier timestamp report
                // the arrivals. The etag stays, so a client's conditional update still matches; an
                // item may then have etag "e5" and sequence 12.
                for (Item item : std::as_const(moving)) {
                    item.calendar = into.id;
                    item.sequence = ++sequence;
                    items->append(item);
                }
                (items == &events ? movedEvents : movedTasks) += int(moving.size());
            }
            // The calendar goes after its items, once both lists have been handled.
            calendars.removeIf(
                [&](const Calendar& c) { return c.owner == call.user && c.id == source; });
        }
        return Response::json(200,
            { { QStringLiteral("moved_events"), movedEvents },
                { QStringLiteral("moved_tasks"), movedTasks } });
    });
    // Members may read this list as well as the owner. The role is "member" where none was stored.
    route("GET", QStringLiteral("/calendars/{}/members"), [this](const Call& call) {
        const Calendar* known = visibleCalendar(call.user, call.segments[0]);
        if (!known)
            return error(404, QStringLiteral("not_found"));
        QJsonArray list;
        for (const QString& member : known->members) {
            const Membership membership = known->memberships.value(member);
            list.append(QJsonObject {
                { QStringLiteral("user_id"), member },
                { QStringLiteral("email"), member.contains(u'@') ? member : QString() },
                { QStringLiteral("display_name"),
                    displayNames.value(member, member.section(u'@', 0, 0)) },
                { QStringLiteral("role"),
                    membership.role.isEmpty() ? QStringLiteral("member") : membership.role },
                { QStringLiteral("joined_at"), membership.joinedAt },
            });
        }
        return Response::json(200, { { QStringLiteral("members"), list } });
    });
    route("POST", QStringLiteral("/calendars/{}/share"), [this](const Call& call) {
        Calendar* own = calendar(call.user, call.segments[0]);
        // The caller who can see the calendar but does not own it gets 403; for anyone else it
        // does not exist.
        if (!own) {
            return visibleCalendar(call.user, call.segments[0])
                ? error(403, QStringLiteral("Only the calendar's owner can share it"))
                : error(404, QStringLiteral("not_found"));
        }
        const QJsonObject body = call.request.json();
        const QString member = text(body, "user_id");
        if (member.isEmpty())
            return error(400, QStringLiteral("missing_user_id"));
        // Outside the owner's group: refused without a reason.
        if (member == call.user || !groupOf(call.user).contains(member))
            return Response::empty(403);
        // Sharing again with the same member keeps one entry in the list, while the role and the
        // joining time are replaced below.
        if (!own->members.contains(member))
            own->members.append(member);
        own->memberships.insert(
            member, { text(body, "role"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate) });
        return Response::json(200, { { QStringLiteral("user_id"), member } });
    });
    route("DELETE", QStringLiteral("/calendars/{}/share/{}"), [this](const Call& call) {
        Calendar* own = calendar(call.user, call.segments[0]);
        if (!own)
            return error(404, QStringLiteral("not_found"));
        // removeOne() is false for someone who is not a member, which makes a repeated request a
        // 404.
        if (!own->members.removeOne(call.segments[1]))
            return error(404, QStringLiteral("not_found"));
        own->memberships.remove(call.segments[1]);
        return Response::empty(204);
    });
}

// Without `since` the live items are listed; with it, everything whose sequence is higher,
// tombstones included. The timestamp returned is the counter itself, to be sent as the next
// `since`: after 12, a write at 13 and a delete at 14 are both listed by since=12, with timestamp
// 14.
Response FakeCloud::listItems(QList<Item>& items, const Call& call)
{
    const Calendar* known = visibleCalendar(call.user, call.segments[0]);
    if (!known)
        return error(404, QStringLiteral("not_found"));
    std::optional<qint64> since;
    if (call.request.query.hasQueryItem(QStringLiteral("since"))) {
        bool ok = false;
        since = call.request.query.queryItemValue(QStringLiteral("since")).toLongLong(&ok);
        // An empty or non-numeric value is refused instead of being read as 0, which would list
        // everything.
        if (!ok)
            return error(400, QStringLiteral("bad_since"));
    }
    QJsonArray list;
    for (const Item& item : std::as_const(items)) {
        // Matched on the calendar's owner, not on the caller, so members see the owner's items.
        if (item.owner != known->owner || item.calendar != known->id)
            continue;
        if (since ? item.sequence > *since : !item.deletedAt)
            list.append(element(item));
    }
    // The list is called "events" for tasks too, as both kinds share this handler. The counter
    // runs across all calendars, so it can rise without a change in this one.
    return Response::json(200,
        { { QStringLiteral("events"), list }, { QStringLiteral("timestamp"), double(sequence) } });
}

// Stores without comparing etags: an item with the same identity is replaced, and a deleted one
// comes back.
Response FakeCloud::postItem(QList<Item>& items, const Call& call)
{
    const Calendar* known = visibleCalendar(call.user, call.segments[0]);
    if (!known)
        return error(404, QStringLiteral("not_found"));
    const QJsonObject body = call.request.json();
    if (text(body, "uid").isEmpty())
        return error(400, QStringLiteral("missing_uid"));
    const QString etag = storeItem(items, *known, body);
    return Response::json(200,
        { { QStringLiteral("etag"), etag },
            { QStringLiteral("id"), body.value(QLatin1String("id")) } });
}

// Updates an item that must exist and be live; unlike a POST, it does not bring back a tombstone.
// The uid comes from the path and the recurrence id from the body.
Response FakeCloud::putItem(QList<Item>& items, const Call& call)
{
    const Calendar* known = visibleCalendar(call.user, call.segments[0]);
    if (!known)
        return error(404, QStringLiteral("not_found"));
    QJsonObject body = call.request.json();
    const QString uid = call.segments[1];
    const QString recurrenceId = text(body, "recurrence_id");
    const Item* current = storedItem(items, known->owner, known->id, uid, recurrenceId);
    if (!current || current->deletedAt)
        return error(404, QStringLiteral("not_found"));
    // The check applies when the body brings an etag: with "e7" stored, "e5" gets 412 and the item
    // stays as it was. Without one the write goes through unconditionally.
    if (body.contains(QLatin1String("etag")) && text(body, "etag") != current->etag)
        return error(412, QStringLiteral("etag_mismatch"));
    // storeItem() reads the uid from the body, so the path's uid is put there; a different one in
    // the body would otherwise store another item.
    body.insert(QStringLiteral("uid"), uid);
    const QString etag = storeItem(items, *known, body);
    return Response::json(200, { { QStringLiteral("etag"), etag } });
}

Response FakeCloud::deleteItems(QList<Item>& items, const Call& call)
{
    const Calendar* known = visibleCalendar(call.user, call.segments[0]);
    if (!known)
        return error(404, QStringLiteral("not_found"));
    std::optional<QString> recurrenceId;
    // A parameter that is present but empty means the item without a recurrence id; an absent one
    // means the whole series. Full decoding is asked for because the default form can leave some
    // characters percent-encoded, and these would not match the stored id.
    if (call.request.query.hasQueryItem(QStringLiteral("recurrence_id")))
        recurrenceId = call.request.query.queryItemValue(
            QStringLiteral("recurrence_id"), QUrl::FullyDecoded);
    if (!removeItems(items, sequence, *known, call.segments[1], recurrenceId))
        return error(404, QStringLiteral("not_found"));
    return Response::empty(204);
}

// The whole state for a test to inspect. Users are listed by name without their passwords, and
// items include tombstones.
QJsonObject FakeCloud::dump() const
{
    QJsonArray users;
    for (auto it = m_passwords.cbegin(); it != m_passwords.cend(); ++it)
        users.append(it.key());
    QJsonArray calendarList;
    for (const Calendar& known : calendars) {
        // Written as the owner sees it, so shared_with_me is false throughout; the member names
        // are added because calendarJson() leaves them out.
        QJsonObject entry = calendarJson(known, known.owner);
        entry.insert(QStringLiteral("members"), QJsonArray::fromStringList(known.members));
        calendarList.append(entry);
    }
    const auto itemList = [](const QList<Item>& items) {
        QJsonArray list;
        for (const Item& item : items) {
            // The wire form lacks owner and calendar, which a request takes from its path and
            // session; here they tell the items of different calendars apart.
            QJsonObject entry = element(item);
            entry.insert(QStringLiteral("owner"), item.owner);
            entry.insert(QStringLiteral("calendar"), item.calendar);
            list.append(entry);
        }
        return list;
    };
    QJsonArray logList;
    for (const Logged& entry : log)
        logList.append(QJsonObject {
            { QStringLiteral("method"), QString::fromLatin1(entry.method) },
            { QStringLiteral("target"), QString::fromLatin1(entry.target) },
            { QStringLiteral("user"), entry.user }, { QStringLiteral("status"), entry.status } });
    return {
        { QStringLiteral("users"), users },
        { QStringLiteral("calendars"), calendarList },
        { QStringLiteral("events"), itemList(events) },
        { QStringLiteral("tasks"), itemList(tasks) },
        { QStringLiteral("sequence"), double(sequence) },
        { QStringLiteral("log"), logList },
    };
}
