/*
 * Plays the events part of the Google Calendar API from memory, with the refresh-token grant, for
 * one user. put(), cancel(), patch() and remove() finish in touch(), which takes the next number
 * of one sequence shared by all calendars; etags, sync tokens and page tokens are built from that
 * number. A deleted event stays stored as cancelled so that list() can still report it, while
 * forget() drops it without a trace. Instances of a series are worked out on demand by
 * instanceOf() and stored only once a write addresses them through target().
 */
#include "support/FakeGoogle.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>
#include <QUrlQuery>

#include <algorithm>

namespace {

using Response = LocalHttpServer::Response;

const QString kApiBase = QStringLiteral("/calendar/v3");
// Each {} becomes one entry of call.segments, in order: the calendar is segments[0] and, in the
// longer paths, the event is segments[1].
const QString kEvents = QStringLiteral("/calendars/{}/events");
const QString kUser = QStringLiteral("me");
const QLatin1String kCancelled("cancelled");

QString text(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toString();
}

// The line break keeps the two parts apart: without it calendar "a" with event "bc" and calendar
// "ab" with event "c" would share a key.
QString keyOf(const QString& calendarId, const QString& eventId)
{
    return calendarId + u'\n' + eventId;
}

QString nowText()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

bool isCancelled(const QJsonObject& resource)
{
    return text(resource, "status") == kCancelled;
}

// Patch semantics: the members sent replace those stored, objects member by
// member, and a null removes a member.
void merge(QJsonObject& into, const QJsonObject& patch)
{
    for (auto it = patch.begin(); it != patch.end(); ++it) {
        if (it.value().isNull()) {
            into.remove(it.key());
        } else if (it.value().isObject() && into.value(it.key()).isObject()) {
            // value() gives a copy, so the merged object has to be inserted again. A patch of
            // start with only a dateTime keeps the stored timeZone; turning a timed event into an
            // all-day one therefore needs "dateTime": null beside the date.
            QJsonObject nested = into.value(it.key()).toObject();
            merge(nested, it.value().toObject());
            into.insert(it.key(), nested);
        } else {
            into.insert(it.key(), it.value());
        }
    }
}

// The instant, or the date, a "start"-like object or an originalStart names.
QString stampOf(const QJsonObject& time)
{
    // A date wins over a dateTime. "2024-03-05" gives 20240305, and "2024-03-05T10:00:00+02:00"
    // gives 20240305T080000Z, so the same instant has one stamp whatever offset it was written
    // with.
    const QString date = text(time, "date");
    if (!date.isEmpty())
        return QDate::fromString(date, Qt::ISODate).toString(QStringLiteral("yyyyMMdd"));
    return QDateTime::fromString(text(time, "dateTime"), Qt::ISODate)
        .toUTC()
        .toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

// The way back from stampOf(): eight characters are a date, anything else is read as a UTC time.
// The time stays in UTC and the zone is only named beside it: 20240305T080000Z with Europe/Berlin
// gives "2024-03-05T08:00:00Z" and that zone.
QJsonObject timeOfStamp(const QString& stamp, const QString& timeZone)
{
    if (stamp.size() == 8)
        return { { QStringLiteral("date"),
            QDate::fromString(stamp, QStringLiteral("yyyyMMdd")).toString(Qt::ISODate) } };
    QDateTime utc = QDateTime::fromString(stamp, QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    // The quoted Z in the format is plain text to the parser, which yields a local time; this
    // relabels the same clock time as UTC without shifting it.
    utc.setTimeSpec(Qt::UTC);
    return { { QStringLiteral("dateTime"), utc.toString(Qt::ISODate) },
        { QStringLiteral("timeZone"), timeZone } };
}

} // namespace

FakeGoogle::FakeGoogle(QObject* parent) : FakeService(kApiBase, parent)
{
    // The token request and the /_fake controls are not among these routes; outside() answers
    // them.
    route("GET", kEvents, [this](const Call& call) { return list(call); });
    route("POST", kEvents, [this](const Call& call) { return insert(call); });
    route("GET", kEvents + QStringLiteral("/{}"), [this](const Call& call) { return get(call); });
    route(
        "PATCH", kEvents + QStringLiteral("/{}"), [this](const Call& call) { return patch(call); });
    route("DELETE", kEvents + QStringLiteral("/{}"),
        [this](const Call& call) { return remove(call); });
    route("GET", kEvents + QStringLiteral("/{}/instances"),
        [this](const Call& call) { return instances(call); });
}

// An access token is good for as long as it is in accessTokens. The lifetime that token() reports
// is not counted down here, so a test ends a token by taking it out of the set.
QString FakeGoogle::userOf(const LocalHttpServer::Request& request) const
{
    const QByteArray header = request.header("authorization");
    if (!header.startsWith("Bearer "))
        return {};
    return accessTokens.contains(QString::fromUtf8(header.mid(7))) ? kUser : QString();
}

// The reason is what tells apart answers of the same status: 410 is "deleted" for a write to a
// cancelled event and "fullSyncRequired" for an outdated sync token.
Response FakeGoogle::googleError(int status, const QString& reason, const QString& message) const
{
    const QJsonObject entry { { QStringLiteral("domain"), QStringLiteral("global") },
        { QStringLiteral("reason"), reason }, { QStringLiteral("message"), message } };
    return Response::json(status,
        { { QStringLiteral("error"),
            QJsonObject { { QStringLiteral("errors"), QJsonArray { entry } },
                { QStringLiteral("code"), status }, { QStringLiteral("message"), message } } } });
}

Response FakeGoogle::error(int status, const QString& code) const
{
    // For 401 and 404 the caller's code is replaced by Google's own reason; for other statuses it
    // is passed on as the reason.
    if (status == 401)
        return googleError(
            status, QStringLiteral("authError"), QStringLiteral("Invalid Credentials"));
    if (status == 404)
        return googleError(status, QStringLiteral("notFound"), QStringLiteral("Not Found"));
    return googleError(status, code, QStringLiteral("Backend Error"));
}

Response FakeGoogle::outside(const LocalHttpServer::Request& request, const QString&)
{
    if (request.method == "POST" && request.path == QLatin1String("/token"))
        return token(request);
    // What another device and the clock do, for a benchmark in another process.
    if (request.method == "POST" && request.path == QLatin1String("/_fake/retitle")) {
        const int count = request.query.queryItemValue(QStringLiteral("count")).toInt();
        const QString calendarId = request.query.queryItemValue(QStringLiteral("calendar"));
        // This is a copy in order of last change, so the puts below don't disturb the loop. With
        // events numbered 4, 5 and 6 and count=2, the first two get a "*" and become 7 and 8. A
        // missing count reads as 0 and changes nothing.
        const QList<Stored> stored = events(calendarId);
        for (qsizetype n = 0; n < count && n < stored.size(); ++n) {
            QJsonObject resource = stored[n].resource;
            resource.insert(QStringLiteral("summary"), text(resource, "summary") + u'*');
            put(calendarId, resource);
        }
        return Response::empty(204);
    }
    if (request.method == "POST" && request.path == QLatin1String("/_fake/expire")) {
        expireSyncTokens();
        return Response::empty(204);
    }
    return error(404, QStringLiteral("notFound"));
}

Response FakeGoogle::token(const LocalHttpServer::Request& request)
{
    const QUrlQuery form(QString::fromUtf8(request.body));
    // Full decoding matters because a refresh token may hold characters that a form escapes:
    // "1%2F%2Fabc" has to match "1//abc" in the set.
    const QString refresh
        = form.queryItemValue(QStringLiteral("refresh_token"), QUrl::FullyDecoded);
    if (form.queryItemValue(QStringLiteral("grant_type")) != QLatin1String("refresh_token")
        || !refreshTokens.contains(refresh))
        return Response::json(400,
            { { QStringLiteral("error"), QStringLiteral("invalid_grant") },
                { QStringLiteral("error_description"),
                    QStringLiteral("Token has been expired or revoked.") } });
    // Counts granted refreshes only, as refused ones have returned above. Access tokens handed out
    // before stay in the set and go on working.
    ++refreshes;
    const QString access = QStringLiteral("access-%1").arg(++m_serial);
    accessTokens.insert(access);
    return Response::json(200,
        { { QStringLiteral("access_token"), access },
            { QStringLiteral("expires_in"), kTokenLifetimeSeconds },
            { QStringLiteral("token_type"), QStringLiteral("Bearer") },
            { QStringLiteral("scope"),
                QStringLiteral("https://www.googleapis.com/auth/calendar") } });
}

// Must follow every change of a stored event, or incremental listings miss it and its old etag
// still matches. After number 41 the event gets sequence 42 and the etag "42", quotes included.
void FakeGoogle::touch(Stored& stored)
{
    stored.sequence = ++m_sequence;
    stored.resource.insert(QStringLiteral("etag"), QStringLiteral("\"%1\"").arg(m_sequence));
    stored.resource.insert(QStringLiteral("updated"), nowText());
}

// Creates the event or replaces its whole resource; nothing is merged, so a caller changing one
// member must pass the full stored resource with it. Returns the id, which is made up when none is
// given: serial number 8 gives g00000008.
QString FakeGoogle::put(const QString& calendarId, QJsonObject resource)
{
    QString id = text(resource, "id");
    if (id.isEmpty()) {
        id = QStringLiteral("g%1").arg(++m_serial, 8, 10, QLatin1Char('0'));
        resource.insert(QStringLiteral("id"), id);
    }
    const QString key = keyOf(calendarId, id);
    // Has to be asked before m_events[key] below creates the entry. Only a new event is added to
    // the calendar's order, which keeps each id there once, and only a new one gets the server's
    // members.
    if (!m_events.contains(key)) {
        m_order[calendarId].append(id);
        resource.insert(QStringLiteral("kind"), QStringLiteral("calendar#event"));
        resource.insert(QStringLiteral("htmlLink"),
            QStringLiteral("https://calendar.example.com/event?eid=") + id);
        resource.insert(QStringLiteral("iCalUID"), id + QStringLiteral("@google.com"));
        resource.insert(QStringLiteral("created"), nowText());
        if (!resource.contains(QStringLiteral("status")))
            resource.insert(QStringLiteral("status"), QStringLiteral("confirmed"));
        const QJsonObject me { { QStringLiteral("email"), QStringLiteral("me@gmail.example") },
            { QStringLiteral("self"), true } };
        // An organizer passed in is kept, so a test can store an invitation from someone else; the
        // creator is the user in either case.
        if (!resource.contains(QStringLiteral("organizer")))
            resource.insert(QStringLiteral("organizer"), me);
        resource.insert(QStringLiteral("creator"), me);
    }
    Stored& stored = m_events[key];
    stored.calendarId = calendarId;
    stored.resource = resource;
    touch(stored);
    return id;
}

// False for an unknown or already cancelled event, and then no number is taken, so a repeated
// cancel doesn't show up as a new change.
bool FakeGoogle::cancel(const QString& calendarId, const QString& eventId)
{
    const auto found = m_events.find(keyOf(calendarId, eventId));
    if (found == m_events.end() || isCancelled(found->resource))
        return false;
    found->resource.insert(QStringLiteral("status"), QStringLiteral("cancelled"));
    touch(*found);
    return true;
}

// No number is taken, so a client that syncs by token is not told; it finds out by a 404 or by a
// full listing. Both containers are cleared because events() looks up each id in the order list.
void FakeGoogle::forget(const QString& calendarId, const QString& eventId)
{
    m_events.remove(keyOf(calendarId, eventId));
    m_order[calendarId].removeAll(eventId);
}

// Cancelled events are found too, so callers check the status themselves. The pointer leads into
// the table; don't keep it across a change of the table.
const FakeGoogle::Stored* FakeGoogle::event(const QString& calendarId, const QString& eventId) const
{
    const auto found = m_events.constFind(keyOf(calendarId, eventId));
    return found == m_events.cend() ? nullptr : &*found;
}

// Copies of all events, cancelled ones included, by the number of their last change. list() counts
// its page offsets in this order.
QList<FakeGoogle::Stored> FakeGoogle::events(const QString& calendarId) const
{
    QList<Stored> found;
    for (const QString& id : m_order.value(calendarId))
        found.append(m_events.value(keyOf(calendarId, id)));
    std::sort(found.begin(), found.end(),
        [](const Stored& a, const Stored& b) { return a.sequence < b.sequence; });
    return found;
}

int FakeGoogle::liveCount(const QString& calendarId) const
{
    const QList<Stored> all = events(calendarId);
    return int(std::count_if(
        all.cbegin(), all.cend(), [](const Stored& s) { return !isCancelled(s.resource); }));
}

// Sync tokens carry the generation they were issued in, so raising it makes list() answer 410 to
// the earlier ones. Events, etags and page tokens are untouched.
void FakeGoogle::expireSyncTokens()
{
    ++m_tokenGeneration;
}

void FakeGoogle::seed(const QString& calendarId, int count)
{
    const QDateTime first(QDate(2024, 1, 1), QTime(8, 0), Qt::UTC);
    for (int n = 0; n < count; ++n) {
        // Hour-long events five hours apart never overlap: number 3 starts at 23:00 on the first
        // day. The product is taken in 64 bits, since it leaves the int range from n = 119305 on.
        // The ids are fixed, so seeding again rewrites the same events.
        const QDateTime start = first.addSecs(qint64(n) * 5 * 3600);
        put(calendarId,
            { { QStringLiteral("id"), QStringLiteral("seed%1").arg(n, 6, 10, QLatin1Char('0')) },
                { QStringLiteral("summary"), QStringLiteral("Seeded meeting %1").arg(n) },
                { QStringLiteral("description"), QStringLiteral("Agenda for meeting %1").arg(n) },
                { QStringLiteral("location"), QStringLiteral("Room %1").arg(n % 40) },
                { QStringLiteral("start"),
                    QJsonObject { { QStringLiteral("dateTime"), start.toString(Qt::ISODate) },
                        { QStringLiteral("timeZone"), QStringLiteral("UTC") } } },
                { QStringLiteral("end"),
                    QJsonObject {
                        { QStringLiteral("dateTime"), start.addSecs(3600).toString(Qt::ISODate) },
                        { QStringLiteral("timeZone"), QStringLiteral("UTC") } } },
                { QStringLiteral("sequence"), 0 }, { QStringLiteral("eventType"), "default" },
                { QStringLiteral("reminders"),
                    QJsonObject { { QStringLiteral("useDefault"), true } } } });
    }
}

Response FakeGoogle::list(const Call& call)
{
    const QString calendarId = call.segments[0];
    const QUrlQuery& query = call.request.query;
    const auto value = [&query](const char* key) {
        return query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
    };
    // A page token holds where its listing started, what it saw and how far it got.
    qint64 since = 0;
    // Later pages take this number from their token. Changes made while the pages are fetched have
    // higher numbers and are left to the sync token given at the end.
    qint64 snapshot = m_sequence;
    qsizetype offset = 0;
    const QString syncToken = value("syncToken");
    if (!syncToken.isEmpty()) {
        // "s<generation>.<sequence>": tokens of an earlier generation expired.
        const QStringList parts = syncToken.mid(1).split(u'.');
        // "s0.42" means generation 0 and everything after number 42. A number beyond m_sequence
        // cannot come from this object's present state and is refused like an expired token.
        bool ok = parts.size() == 2 && syncToken.startsWith(u's')
            && parts[0].toInt() == m_tokenGeneration;
        since = ok ? parts[1].toLongLong(&ok) : 0;
        if (!ok || since > m_sequence)
            return googleError(410, QStringLiteral("fullSyncRequired"),
                QStringLiteral("Sync token is no longer valid, a full sync is required."));
    }
    const QString pageToken = value("pageToken");
    if (!pageToken.isEmpty()) {
        const QStringList parts = pageToken.split(u'.');
        if (parts.size() != 3)
            return googleError(
                400, QStringLiteral("invalid"), QStringLiteral("Invalid page token."));
        // A page token such as "0.4.2" overrides what the sync token gave: after number 0, up to
        // 4, two matches already delivered. It doesn't record whether deletions are shown, so each
        // further request must repeat syncToken or showDeleted, or the offset counts a different
        // list.
        since = parts[0].toLongLong();
        snapshot = parts[1].toLongLong();
        offset = parts[2].toLongLong();
    }
    // An incremental listing shows cancelled events unasked, as the client has no other way to
    // learn of a deletion.
    const bool showDeleted = !syncToken.isEmpty() || value("showDeleted") == QLatin1String("true");
    int size = value("maxResults").isEmpty() ? 250 : value("maxResults").toInt();
    // The test's pageSize can only lower what was asked: maxResults=100 with pageSize 3 gives
    // pages of 3. A maxResults of 0 or of no number becomes 1.
    size = std::clamp(std::min(size, pageSize), 1, kMaxPage);

    QJsonArray items;
    qsizetype seen = 0;
    bool more = false;
    for (const Stored& stored : events(calendarId)) {
        if (stored.sequence <= since || stored.sequence > snapshot
            || (!showDeleted && isCancelled(stored.resource)))
            continue;
        // The offset counts events that passed the filter above, not places in the table.
        if (seen++ < offset)
            continue;
        // Looking for one match beyond a full page tells whether another page is needed. Of events
        // 1 to 4 with size 2, the first page stops at 3 and gives "0.4.2"; the second holds 3 and
        // 4 and ends with the sync token "s0.4".
        if (items.size() == size) {
            more = true;
            break;
        }
        // Google lists a cancelled event by its id alone, an instance with its series.
        if (isCancelled(stored.resource)
            && !stored.resource.contains(QLatin1String("recurringEventId")))
            items.append(QJsonObject { { QStringLiteral("kind"), QStringLiteral("calendar#event") },
                { QStringLiteral("id"), stored.resource.value(QLatin1String("id")) },
                { QStringLiteral("etag"), stored.resource.value(QLatin1String("etag")) },
                { QStringLiteral("status"), QStringLiteral("cancelled") } });
        else
            items.append(stored.resource);
    }
    QJsonObject page { { QStringLiteral("kind"), QStringLiteral("calendar#events") },
        { QStringLiteral("summary"), calendarId }, { QStringLiteral("items"), items } };
    // A page carries exactly one of the two tokens, so a client can sync onwards only after it has
    // read the last page.
    if (more)
        page.insert(QStringLiteral("nextPageToken"),
            QStringLiteral("%1.%2.%3").arg(since).arg(snapshot).arg(offset + size));
    else
        page.insert(QStringLiteral("nextSyncToken"),
            QStringLiteral("s%1.%2").arg(m_tokenGeneration).arg(snapshot));
    return Response::json(200, page);
}

Response FakeGoogle::insert(const Call& call)
{
    const QString calendarId = call.segments[0];
    QJsonObject body = call.request.json();
    const QString id = text(body, "id");
    // Ids sent by a client are 5 to 1024 characters from a to v and the digits: "meet1" passes,
    // "week1" fails for its w. put() called directly doesn't check this.
    static const QRegularExpression kIdRule(QStringLiteral("^[a-v0-9]{5,1024}$"));
    if (!id.isEmpty() && !kIdRule.match(id).hasMatch())
        return googleError(
            400, QStringLiteral("invalid"), QStringLiteral("Invalid resource id value."));
    // A cancelled event still holds its id, so inserting it again is a conflict until forget() has
    // dropped it.
    if (!id.isEmpty() && event(calendarId, id))
        return googleError(409, QStringLiteral("duplicate"),
            QStringLiteral("The requested identifier already exists."));
    body.remove(QStringLiteral("etag"));
    const QString stored = put(calendarId, body);
    return Response::json(200, event(calendarId, stored)->resource);
}

// Finds the event a write is meant for, or null. An id such as abc_20240305T080000Z that isn't
// stored is split at its last underscore into series and stamp, and the instance is stored so that
// the write has something to change.
FakeGoogle::Stored* FakeGoogle::target(const QString& calendarId, const QString& eventId)
{
    const QString key = keyOf(calendarId, eventId);
    if (m_events.contains(key))
        return &m_events[key];
    // An instance not changed so far becomes an exception of its own.
    const qsizetype underscore = eventId.lastIndexOf(u'_');
    const Stored* series = underscore > 0 ? event(calendarId, eventId.left(underscore)) : nullptr;
    if (!series)
        return nullptr;
    // The stamp has no zone of its own, so the instance takes the zone named in the series' start.
    const QString timeZone
        = text(series->resource.value(QLatin1String("start")).toObject(), "timeZone");
    // It has the etag events.instances gave it until the write changes it.
    Stored made { calendarId,
        instanceOf(*series, timeOfStamp(eventId.mid(underscore + 1), timeZone)), m_sequence };
    m_order[calendarId].append(eventId);
    return &m_events.insert(key, made).value();
}

// Builds one occurrence from the series: same content, its own id and start, and the series'
// length. The recurrence rule isn't evaluated, so the caller must name a start the series really
// has. The status is copied too, which is why a write to an instance of a cancelled series is
// refused with 410.
QJsonObject FakeGoogle::instanceOf(const Stored& series, const QJsonObject& originalStart) const
{
    QJsonObject instance = series.resource;
    const QString seriesId = text(instance, "id");
    const QJsonObject start = instance.value(QLatin1String("start")).toObject();
    const QJsonObject end = instance.value(QLatin1String("end")).toObject();
    for (const char* key : { "recurrence", "etag", "updated", "created", "htmlLink", "iCalUID" })
        instance.remove(QLatin1String(key));
    instance.insert(QStringLiteral("id"), seriesId + u'_' + stampOf(originalStart));
    instance.insert(QStringLiteral("recurringEventId"), seriesId);
    instance.insert(QStringLiteral("originalStartTime"), originalStart);
    instance.insert(QStringLiteral("start"), originalStart);
    if (originalStart.contains(QLatin1String("date"))) {
        // The length in days carries over: a series from 2024-03-05 to 2024-03-07 is 2 days, so
        // the instance of 2024-04-01 ends on 2024-04-03.
        const qint64 days = QDate::fromString(text(start, "date"), Qt::ISODate)
                                .daysTo(QDate::fromString(text(end, "date"), Qt::ISODate));
        instance.insert(QStringLiteral("end"),
            QJsonObject { { QStringLiteral("date"),
                QDate::fromString(text(originalStart, "date"), Qt::ISODate)
                    .addDays(days)
                    .toString(Qt::ISODate) } });
    } else {
        const qint64 seconds
            = QDateTime::fromString(text(start, "dateTime"), Qt::ISODate)
                  .secsTo(QDateTime::fromString(text(end, "dateTime"), Qt::ISODate));
        instance.insert(QStringLiteral("end"),
            QJsonObject { { QStringLiteral("dateTime"),
                              QDateTime::fromString(text(originalStart, "dateTime"), Qt::ISODate)
                                  .addSecs(seconds)
                                  .toString(Qt::ISODate) },
                { QStringLiteral("timeZone"), text(start, "timeZone") } });
    }
    // Made from the series' number and the stamp, so it is the same on each request until the
    // series changes. That lets a client send back the etag from instances() when it first writes
    // to the instance.
    instance.insert(QStringLiteral("etag"),
        QStringLiteral("\"%1-%2\"").arg(series.sequence).arg(stampOf(originalStart)));
    return instance;
}

Response FakeGoogle::get(const Call& call)
{
    // Looks only at stored events: an instance no write has touched is a 404 here, while a
    // cancelled event is returned with its status.
    if (const Stored* stored = event(call.segments[0], call.segments[1]))
        return Response::json(200, stored->resource);
    return error(404, QStringLiteral("notFound"));
}

// The checks every write passes before it may use the pointer, in this order: missing, cancelled,
// changed since. Without an If-Match header the write goes through whatever the etag; with one,
// the texts must be equal, quotes included.
std::optional<Response> FakeGoogle::refusedWrite(const Call& call, const Stored* stored) const
{
    if (!stored)
        return error(404, QStringLiteral("notFound"));
    if (isCancelled(stored->resource))
        return googleError(
            410, QStringLiteral("deleted"), QStringLiteral("Resource has been deleted"));
    const QByteArray ifMatch = call.request.header("if-match");
    if (!ifMatch.isEmpty() && QString::fromUtf8(ifMatch) != text(stored->resource, "etag"))
        return googleError(
            412, QStringLiteral("conditionNotMet"), QStringLiteral("Precondition Failed"));
    return std::nullopt;
}

Response FakeGoogle::patch(const Call& call)
{
    Stored* stored = target(call.segments[0], call.segments[1]);
    if (const std::optional<Response> refused = refusedWrite(call, stored))
        return *refused;
    QJsonObject body = call.request.json();
    // These members belong to the server. A changed id would no longer agree with the key the
    // event is stored under.
    for (const char* key : { "id", "etag", "kind", "htmlLink", "iCalUID" })
        body.remove(QLatin1String(key));
    // The merge comes before touch(), which then overwrites any "updated" the client sent. A patch
    // may set the status to cancelled, and the event then counts as deleted.
    merge(stored->resource, body);
    touch(*stored);
    return Response::json(200, stored->resource);
}

Response FakeGoogle::remove(const Call& call)
{
    // Deleting one instance goes through target() as well: it leaves a cancelled exception that
    // names its series, and the series itself is unchanged.
    Stored* stored = target(call.segments[0], call.segments[1]);
    if (const std::optional<Response> refused = refusedWrite(call, stored))
        return *refused;
    stored->resource.insert(QStringLiteral("status"), QStringLiteral("cancelled"));
    touch(*stored);
    return Response::empty(204);
}

Response FakeGoogle::instances(const Call& call)
{
    const QString calendarId = call.segments[0];
    const Stored* series = event(calendarId, call.segments[1]);
    if (!series || isCancelled(series->resource))
        return error(404, QStringLiteral("notFound"));
    // Ten characters are a date such as 2024-03-05, anything longer a time. The colons and the
    // plus of an offset may arrive escaped, hence the full decoding.
    const QString asked
        = call.request.query.queryItemValue(QStringLiteral("originalStart"), QUrl::FullyDecoded);
    const QJsonObject original = asked.size() == 10
        ? QJsonObject { { QStringLiteral("date"), asked } }
        : QJsonObject { { QStringLiteral("dateTime"), asked } };
    const QString stamp = stampOf(original);
    const bool showDeleted
        = call.request.query.queryItemValue(QStringLiteral("showDeleted")) == QLatin1String("true");
    QJsonArray items;
    // A stored exception takes the place of the computed instance. If it is cancelled and
    // showDeleted is not set, the answer is an empty list with status 200, not an error.
    const Stored* exception = event(calendarId, call.segments[1] + u'_' + stamp);
    if (exception) {
        if (showDeleted || !isCancelled(exception->resource))
            items.append(exception->resource);
    } else {
        const QString timeZone
            = text(series->resource.value(QLatin1String("start")).toObject(), "timeZone");
        // Computed for this answer and not stored, so reading instances takes no number and adds
        // nothing to list().
        items.append(instanceOf(*series, timeOfStamp(stamp, timeZone)));
    }
    return Response::json(200,
        { { QStringLiteral("kind"), QStringLiteral("calendar#events") },
            { QStringLiteral("items"), items } });
}
