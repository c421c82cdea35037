/*
 * Serves a Microsoft Graph calendar from memory: the constructor binds paths below /v1.0 to
 * handlers that read and change one map of events, with a list beside it for creation order. A
 * series is stored once as its master, and its occurrences are computed on demand through a Python
 * helper, then overlaid with the exceptions and cancellations kept with the master. Delta sync
 * compares snapshots of item ids and change keys, so an edit shows up in the next round because it
 * draws a new key. A round hands out its pages through skip tokens and ends with a delta token for
 * its snapshot. Times stay stored as they were sent and are converted to the asked zone while a
 * response is built.
 */
#include "support/FakeGraph.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTimeZone>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>

namespace {

using Response = LocalHttpServer::Response;

// Joins a master's id and the UTC start of an occurrence, as in
// "AAMkAD0007-x/y=_OID_20240108T080000". splitOccurrenceId takes such ids apart again.
const QString kOccurrenceMark = QStringLiteral("_OID_");
// splitOccurrenceId reads this layout by fixed positions (eight digits, one character skipped, six
// digits), so the two must change together.
const QString kStampFormat = QStringLiteral("yyyyMMdd'T'HHmmss");
// Series without an end are expanded this far.
const QDateTime kHorizon(QDate(2040, 1, 1), QTime(0, 0), Qt::UTC);
// Holds for a delta round whose Prefer header names no odata.maxpagesize.
constexpr int kDefaultPageSize = 10;
// Three calendars already take two pages, so a client has to follow the next link.
constexpr int kCalendarPageSize = 2;

Response graphError(int status, const QString& code, const QString& message)
{
    return Response::json(
        status, { { "error", QJsonObject { { "code", code }, { "message", message } } } });
}

// Tries UTC, then Windows names, then IANA names: "W. Europe Standard Time" and "Europe/Berlin"
// both give Berlin. An unknown or missing name gives an invalid zone, which callers must test for
// before they use it.
QTimeZone zoneNamed(const QString& name)
{
    if (name.compare(QLatin1String("UTC"), Qt::CaseInsensitive) == 0
        || name == QLatin1String("tzone://Microsoft/Utc"))
        return QTimeZone::utc();
    // Empty for a name Windows does not know, which is how an IANA name gets to the check below.
    const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(name.toUtf8());
    if (!iana.isEmpty())
        return QTimeZone(iana);
    if (QTimeZone::isTimeZoneIdAvailable(name.toUtf8()))
        return QTimeZone(name.toUtf8());
    return {};
}

// The date and time of day of a text without zone, as UTC fields (read as
// local time, a time the machine's clock skips would not exist).
QDateTime readWall(const QString& text)
{
    // Characters 0 to 9 are the date and 11 to 18 the time; what follows is ignored, so
    // "2024-03-01T09:30:00.0000000" reads as 09:30:00.
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    const QTime time = QTime::fromString(text.mid(11, 8), Qt::ISODate);
    // The size is tested before text[10] is read, since a bare date such as "2024-03-01" has no
    // such character.
    return date.isValid() && time.isValid() && text.size() > 10 && text[10] == u'T'
        ? QDateTime(date, time, Qt::UTC)
        : QDateTime();
}

// The instant of a {"dateTime", "timeZone"} object; invalid when either
// cannot be read.
QDateTime instantOf(const QJsonObject& object)
{
    const QTimeZone zone = zoneNamed(object.value("timeZone").toString());
    const QDateTime wall = readWall(object.value("dateTime").toString());
    if (!zone.isValid() || !wall.isValid())
        return {};
    // In Berlin, 02:30 on 31 March 2024 is skipped; the hour added below makes it 03:30, which is
    // 01:30 UTC.
    QDateTime instant(wall.date(), wall.time(), zone);
    // A time the zone's clock skips: an hour on, past the gap.
    if (!instant.isValid())
        instant = QDateTime(wall.date(), wall.time().addSecs(3600), zone);
    return instant.toUTC();
}

// Writes an instant as Graph's date-time object in the named zone. For an all-day event the day
// comes from `given`, not from `instant`: midnight of 1 May in Berlin is 22:00 of 30 April in UTC,
// and converting it would move the event to the day before.
QJsonObject wallObject(
    const QDateTime& instant, const QString& zoneName, bool allDay, const QJsonObject& given)
{
    QString text;
    if (allDay)
        text = readWall(given.value("dateTime").toString()).date().toString(Qt::ISODate)
            + QStringLiteral("T00:00:00.0000000");
    else
        text = instant.toTimeZone(zoneNamed(zoneName)).toString("yyyy-MM-dd'T'HH:mm:ss")
            + QStringLiteral(".0000000");
    return { { "dateTime", text }, { "timeZone", zoneName } };
}

// ISO text with a trailing Z, such as 2024-01-08T08:00:00Z.
QString utcText(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODate);
}

QString htmlOf(const QString& text)
{
    // Escaping comes before the line breaks are replaced; the other way round the inserted <br>
    // tags would be escaped too.
    QString escaped = text.toHtmlEscaped();
    escaped.replace(u'\n', QStringLiteral("<br>"));
    return QStringLiteral("<html><head></head><body>%1</body></html>").arg(escaped);
}

// The zone "Prefer: outlook.timezone" names, and the page size
// "odata.maxpagesize" asks; several preferences may share one header.
void readPreferences(const QByteArray& header, QString& zone, int& pageSize)
{
    // A preference that is absent leaves its output as it was, so callers set their defaults
    // first. For example, outlook.timezone="Europe/Berlin", odata.maxpagesize=50 sets both.
    for (const QByteArray& part : header.split(',')) {
        const QByteArray item = part.trimmed();
        const qsizetype equals = item.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArray name = item.left(equals).trimmed();
        QByteArray value = item.mid(equals + 1).trimmed();
        // The size check keeps a lone quote, which both starts and ends the value, from being cut
        // to a negative length.
        if (value.startsWith('"') && value.endsWith('"') && value.size() >= 2)
            value = value.mid(1, value.size() - 2);
        // A page size that is zero, negative or no number becomes 1, because page() would never
        // get through its pending items with a size of 0.
        if (name == "outlook.timezone")
            zone = QString::fromUtf8(value);
        else if (name == "odata.maxpagesize")
            pageSize = std::max(1, value.toInt());
    }
}

// 32 hexadecimal digits without braces or hyphens, so a token can stand in a link's query without
// escaping.
QString randomToken()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

} // namespace

// Each {} in a path reaches the handler as an entry of call.segments, in order: 0 is the calendar
// id, 1 the event id. Handlers that answer with events also get the zone the request prefers, UTC
// by default.
FakeGraph::FakeGraph(QObject* parent) : FakeService(QStringLiteral("/v1.0"), parent)
{
    const QString events = QStringLiteral("me/calendars/{}/events");
    const QString event = events + QStringLiteral("/{}");
    route("GET", QStringLiteral("me/calendars"),
        [this](const Call& call) { return listCalendars(call.request); });
    route("GET", QStringLiteral("me/calendars/{}/calendarView/delta"), [this](const Call& call) {
        return delta(call.request, call.segments[0], zoneOf(call.request));
    });
    route("POST", events, [this](const Call& call) {
        return create(call.segments[0], call.request.json(), zoneOf(call.request));
    });
    // event() gives an empty object for an unknown id, a cancelled occurrence and a start the
    // series does not have, so these three get the same 404.
    route("GET", event, [this](const Call& call) {
        const QJsonObject found = this->event(call.segments[1]);
        return found.isEmpty() ? notFound()
                               : Response::json(200, inZone(found, zoneOf(call.request)));
    });
    route("PATCH", event, [this](const Call& call) {
        return patch(call.segments[1], call.request, zoneOf(call.request));
    });
    route("DELETE", event,
        [this](const Call& call) { return remove(call.segments[1], call.request); });
    route("GET", event + QStringLiteral("/instances"), [this](const Call& call) {
        return instances(call.segments[1], call.request, zoneOf(call.request));
    });
    for (const QString& action : { QStringLiteral("accept"), QStringLiteral("decline"),
             QStringLiteral("tentativelyAccept") }) {
        // `action` is captured by value: the handler runs long after this loop and its strings are
        // gone.
        route("POST", event + u'/' + action, [this, action](const Call& call) {
            return answer(call.segments[1], action, call.request.json());
        });
    }
}

// The helper exists only once a series has been expanded. Closing its input gives it end of file,
// and it has up to two seconds to exit before the QProcess is destroyed, which kills a process
// still running.
FakeGraph::~FakeGraph()
{
    if (m_dateutil) {
        m_dateutil->closeWriteChannel();
        m_dateutil->waitForFinished(2000);
    }
}

QString FakeGraph::base() const
{
    return server().url().toString();
}

// Next and delta links are built on this. With m_nextLinkOrigin set they point to that origin,
// while the server itself stays where base() says.
QString FakeGraph::linkBase() const
{
    return (m_nextLinkOrigin.isEmpty() ? base() : m_nextLinkOrigin) + QStringLiteral("/v1.0");
}

// The order of the calls is the order of the listing, and the calendar added first is reported as
// the default one.
void FakeGraph::addCalendar(const QString& id, const QString& name)
{
    m_calendars.append({ id, name });
}

// Skip tokens go as well, so a client in the middle of a round gets 410 on its next link and has
// to start again with a time window.
void FakeGraph::expireDeltaTokens()
{
    m_deltaTokens.clear();
    m_skipTokens.clear();
}

// The path is escaped because event ids and paths can hold characters with a meaning in regular
// expressions; it is matched literally. The fault is only built and returned here, not put into
// effect.
FakeService::Fault FakeGraph::fault(
    const QByteArray& method, const QString& path, int status, int times)
{
    Fault fault;
    fault.method = method;
    fault.path = QRegularExpression(QRegularExpression::escape(path));
    fault.status = status;
    fault.times = times;
    return fault;
}

// One counter serves masters and exceptions alike, so a key is not given out twice. Delta rounds
// and If-Match rely on that, as they compare keys for equality only.
QString FakeGraph::newChangeKey()
{
    return QStringLiteral("CK%1+/=").arg(m_nextKey++);
}

// While accessTokens is empty, any bearer token is accepted. The first refresh() adds a token to
// the set, and from then on only tokens in it pass. An empty result means no user was recognised.
QString FakeGraph::userOf(const LocalHttpServer::Request& request) const
{
    const QByteArray header = request.header("authorization");
    if (!header.startsWith("Bearer "))
        return {};
    return accessTokens.isEmpty() || accessTokens.contains(QString::fromUtf8(header.mid(7)))
        ? QStringLiteral("me")
        : QString();
}

// Puts a failure into the form Graph gives it. `code` matters only for 404, where "not_found"
// means the path has no handler and anything else a missing item; a status without a case keeps
// its number but gets the internal error body.
LocalHttpServer::Response FakeGraph::error(int status, const QString& code) const
{
    switch (status) {
    case 401:
        return graphError(
            401, "InvalidAuthenticationToken", "Access token has expired or is not yet valid.");
    case 404:
        return code == QLatin1String("not_found")
            ? graphError(404, "UnknownError", "No such endpoint.")
            : notFound();
    case 410:
        return graphError(410, "SyncStateNotFound", "The sync state generation is not found.");
    case 412:
        return graphError(412, "ErrorIrresolvableConflict",
            "The change key passed in the request does not match the current change key for the "
            "item.");
    case 429:
        return graphError(429, "ApplicationThrottled", "Too many requests");
    case 502:
    case 503:
    case 504:
        // What the gateway in front of Graph answers: a page, not Graph's JSON.
        return Response::text(status, "<html>unavailable</html>", "text/html");
    default:
        return graphError(status, "ErrorInternalServerError", "An internal server error occurred.");
    }
}

// The token endpoint lies outside the /v1.0 prefix. The user is ignored, since a refresh is
// identified by the refresh token in its form.
LocalHttpServer::Response FakeGraph::outside(
    const LocalHttpServer::Request& request, const QString&)
{
    if (request.path == QLatin1String("/common/oauth2/v2.0/token") && request.method == "POST")
        return refresh(request);
    return graphError(404, "UnknownError", "No such endpoint.");
}

LocalHttpServer::Response FakeGraph::notFound()
{
    return graphError(404, "ErrorItemNotFound", "The specified object was not found in the store.");
}

QString FakeGraph::zoneOf(const LocalHttpServer::Request& request)
{
    // The page size is read along with the zone but dropped here; delta() reads it for itself.
    QString zone = QStringLiteral("UTC");
    int pageSize = kDefaultPageSize;
    readPreferences(request.header("prefer"), zone, pageSize);
    return zone;
}

// Exchanges a refresh token for an access token and a new refresh token. The old refresh token
// stops working at once, so a client that fails to store the new one gets invalid_grant next time;
// access tokens given earlier stay accepted.
LocalHttpServer::Response FakeGraph::refresh(const LocalHttpServer::Request& request)
{
    const QUrlQuery form(QString::fromUtf8(request.body));
    const QString token = form.queryItemValue("refresh_token", QUrl::FullyDecoded);
    if (form.queryItemValue("grant_type") != QLatin1String("refresh_token")
        || !refreshTokens.contains(token))
        return Response::json(400,
            { { "error", "invalid_grant" },
                { "error_description", "AADSTS70000: The provided grant has expired." } });
    ++refreshes;
    // Microsoft hands out a new refresh token with every refresh.
    refreshTokens.remove(token);
    // If `refreshes` was 0, the first grant gives access-1 and refresh-2, the second access-2 and
    // refresh-3.
    const QString access = QStringLiteral("access-%1").arg(refreshes);
    const QString rotated = QStringLiteral("refresh-%1").arg(refreshes + 1);
    accessTokens.insert(access);
    refreshTokens.insert(rotated);
    return Response::json(200,
        { { "access_token", access }, { "refresh_token", rotated }, { "expires_in", 3600 },
            { "token_type", "Bearer" } });
}

LocalHttpServer::Response FakeGraph::listCalendars(const LocalHttpServer::Request& request)
{
    // The skip token is simply the index of the first calendar of the page; without one, toInt()
    // gives 0.
    const int from = request.query.queryItemValue("$skiptoken").toInt();
    QJsonArray values;
    for (int i = from; i < m_calendars.size() && i < from + kCalendarPageSize; ++i)
        values.append(
            QJsonObject { { "id", m_calendars[i].first }, { "name", m_calendars[i].second },
                { "canEdit", true }, { "hexColor", "#3366cc" }, { "isDefaultCalendar", i == 0 } });
    QJsonObject page { { "value", values } };
    // Five calendars give pages starting at 0, 2 and 4. The last has no link, since 4 + 2 is not
    // below 5.
    if (from + kCalendarPageSize < m_calendars.size())
        page.insert("@odata.nextLink",
            linkBase()
                + QStringLiteral("/me/calendars?$skiptoken=%1").arg(from + kCalendarPageSize));
    return Response::json(200, page);
}

// Handles three kinds of request: a skip token continues a round, a request without a token starts
// one over a time window, and a delta token starts one that reports only what differs from that
// token's snapshot.
LocalHttpServer::Response FakeGraph::delta(
    const LocalHttpServer::Request& request, const QString& calendarId, const QString& zoneName)
{
    // Only the page size is wanted from this call; the zone was already passed in as zoneName.
    QString zone;
    int pageSize = kDefaultPageSize;
    readPreferences(request.header("prefer"), zone, pageSize);
    if (request.query.hasQueryItem("$top") || request.query.hasQueryItem("$filter")
        || request.query.hasQueryItem("$orderby"))
        return graphError(400, "ErrorInvalidUrlQuery",
            "The following parameters are not supported with change tracking over the "
            "'CalendarView' resource: '$orderby, $filter, $select, $expand, $search, $top'.");
    const QString skip = request.query.queryItemValue("$skiptoken", QUrl::FullyDecoded);
    if (!skip.isEmpty()) {
        if (!m_skipTokens.contains(skip))
            return graphError(410, "SyncStateNotFound", "The sync state generation is not found.");
        // Taking the token out makes a next link good for one request; asking it again gets 410.
        // The page size stays the one the round began with, whatever this request prefers.
        PendingPages pending = m_skipTokens.take(skip);
        return page(std::move(pending), zoneName);
    }
    // Counts rounds, not pages: requests with a skip token have returned above.
    ++m_deltaRounds;
    const QString token = request.query.queryItemValue("$deltatoken", QUrl::FullyDecoded);
    PendingPages pending;
    pending.pageSize = pageSize;
    if (token.isEmpty()) {
        const QDateTime from = QDateTime::fromString(
            request.query.queryItemValue("startDateTime", QUrl::FullyDecoded), Qt::ISODate);
        const QDateTime to = QDateTime::fromString(
            request.query.queryItemValue("endDateTime", QUrl::FullyDecoded), Qt::ISODate);
        if (!from.isValid() || !to.isValid())
            return graphError(400, "ErrorInvalidParameter",
                "This request requires a time window specified by the query string parameters "
                "StartDateTime and EndDateTime.");
        // A first round reports everything in the window and has no removals, as there is nothing
        // to compare with.
        pending.items = itemsOf(calendarId, from, to);
        // The snapshot is taken now, not with the last page, so an event changed while the client
        // is still paging is reported by the next round.
        pending.next = snapshotOf(calendarId, from, to, pending.items);
        return page(std::move(pending), zoneName);
    }
    const auto known = m_deltaTokens.constFind(token);
    if (known == m_deltaTokens.constEnd())
        return graphError(410, "SyncStateNotFound", "The sync state generation is not found.");
    // The token stays in the map, so a client that lost the answer can ask the same delta link
    // again and get the changes since the same snapshot.
    const Snapshot before = *known;
    // Calendar and window come from the snapshot, not from the request, which needs no dates when
    // it has a delta token.
    const QList<QJsonObject> items = itemsOf(before.calendarId, before.from, before.to);
    pending.next = snapshotOf(before.calendarId, before.from, before.to, items);
    for (const QJsonObject& item : items) {
        const QString id = item.value("id").toString();
        // An id the snapshot does not have gives an empty key, which differs from the item's key,
        // so new items are caught by the same test as changed ones.
        if (before.keys.value(id) != item.value("changeKey").toString())
            pending.items.append(item);
    }
    // What the snapshot had and the window no longer has is reported as removed, with its id only.
    // That covers deleted events, cancelled occurrences and events moved out of the window.
    for (auto it = before.keys.constBegin(); it != before.keys.constEnd(); ++it) {
        if (!pending.next.keys.contains(it.key()))
            pending.items.append(QJsonObject { { "@odata.type", "#microsoft.graph.event" },
                { "id", it.key() }, { "@removed", QJsonObject { { "reason", "deleted" } } } });
    }
    return page(std::move(pending), zoneName);
}

// Sends the front of the pending items and keeps the rest under a new token. With 25 items and a
// page size of 10 the pages hold 10, 10 and 5; the first two carry a next link, the last a delta
// link.
LocalHttpServer::Response FakeGraph::page(PendingPages pending, const QString& zoneName)
{
    QJsonArray values;
    const qsizetype count = std::min<qsizetype>(pending.pageSize, pending.items.size());
    for (qsizetype i = 0; i < count; ++i) {
        const QJsonObject& item = pending.items[i];
        // Removal entries have no times or body to convert.
        values.append(item.contains("@removed") ? item : inZone(item, zoneName));
    }
    pending.items.remove(0, count);
    QJsonObject body { { "@odata.context", "https://graph/v1.0/$metadata#Collection(event)" },
        { "value", values } };
    // The calendar id is encoded because it may hold characters such as / or =. This must come
    // before `pending` is moved into one of the maps below.
    const QString path = linkBase()
        + QStringLiteral("/me/calendars/%1/calendarView/delta")
              .arg(QString::fromLatin1(QUrl::toPercentEncoding(pending.next.calendarId)));
    const QString token = randomToken();
    if (!pending.items.isEmpty()) {
        body.insert("@odata.nextLink", path + QStringLiteral("?$skiptoken=") + token);
        m_skipTokens.insert(token, std::move(pending));
    } else {
        // The snapshot is filed only with the last page, so a round the client abandons leaves no
        // delta token. A round without items still ends here and gives its link.
        body.insert("@odata.deltaLink", path + QStringLiteral("?$deltatoken=") + token);
        m_deltaTokens.insert(token, std::move(pending.next));
    }
    return Response::json(200, body);
}

// Gives the text of the first refusal, or an empty string when the event is accepted. For a
// change, `event` must be the stored event with the changes already merged in, because some checks
// compare members that one request may send apart.
QString FakeGraph::validate(const QJsonObject& event, bool creating) const
{
    const auto checkTime = [&](const char* name) -> QString {
        // A create must send both times; otherwise an absent one passes unchecked.
        if (!event.contains(QLatin1String(name)))
            return creating ? QStringLiteral("%1 is required.").arg(QLatin1String(name))
                            : QString();
        const QJsonObject time = event.value(QLatin1String(name)).toObject();
        if (!zoneNamed(time.value("timeZone").toString()).isValid())
            return QStringLiteral("TimeZoneNotSupportedException: A valid TimeZone value must be "
                                  "specified. The following TimeZone value is not supported: '%1'.")
                .arg(time.value("timeZone").toString());
        if (!readWall(time.value("dateTime").toString()).isValid())
            return QStringLiteral("Cannot convert the literal '%1' to the expected type "
                                  "'Edm.DateTime'.")
                .arg(time.value("dateTime").toString());
        return {};
    };
    for (const char* name : { "start", "end" }) {
        if (const QString error = checkTime(name); !error.isEmpty())
            return error;
    }
    // Null counts as no recurrence. Occurrences carry it too, so changing one skips the checks of
    // pattern and range.
    if (!event.contains("recurrence") || event.value("recurrence").isNull())
        return {};
    static const QStringList kTypes { "daily", "weekly", "absoluteMonthly", "relativeMonthly",
        "absoluteYearly", "relativeYearly" };
    static const QStringList kDays { "sunday", "monday", "tuesday", "wednesday", "thursday",
        "friday", "saturday" };
    static const QStringList kIndexes { "first", "second", "third", "fourth", "last" };
    const QJsonObject pattern = event.value("recurrence").toObject().value("pattern").toObject();
    const QJsonObject range = event.value("recurrence").toObject().value("range").toObject();
    const QString type = pattern.value("type").toString();
    if (!kTypes.contains(type))
        return QStringLiteral("Recurrence pattern type is required.");
    // An interval that is absent or not a number reads as 0 and is refused here.
    if (pattern.value("interval").toInt() < 1)
        return QStringLiteral("The recurrence pattern's interval must be a positive number.");
    const QJsonArray days = pattern.value("daysOfWeek").toArray();
    for (const QJsonValue& day : days) {
        if (!kDays.contains(day.toString().toLower()))
            return QStringLiteral("Unknown day of the week.");
    }
    // Weekly patterns and both relative ones name their days; the daily and absolute ones do not
    // need them.
    const bool needsDays = type == QLatin1String("weekly") || type.startsWith("relative");
    if (needsDays && days.isEmpty())
        return QStringLiteral("daysOfWeek is required for a %1 pattern.").arg(type);
    // Compared as sent, so it has to be lower case, while the daysOfWeek entries above are lowered
    // first.
    if (type == QLatin1String("weekly")
        && !kDays.contains(pattern.value("firstDayOfWeek").toString()))
        return QStringLiteral("firstDayOfWeek is required for a weekly pattern.");
    if (pattern.contains("index") && !kIndexes.contains(pattern.value("index").toString()))
        return QStringLiteral("Unknown index.");
    if (type.endsWith("Monthly") && type.startsWith("absolute")
        && (pattern.value("dayOfMonth").toInt() < 1 || pattern.value("dayOfMonth").toInt() > 31))
        return QStringLiteral("dayOfMonth is required for an absoluteMonthly pattern.");
    if (type.endsWith("Yearly")
        && (pattern.value("month").toInt() < 1 || pattern.value("month").toInt() > 12))
        return QStringLiteral("month is required for a yearly pattern.");
    if (type == QLatin1String("absoluteYearly")
        && (pattern.value("dayOfMonth").toInt() < 1 || pattern.value("dayOfMonth").toInt() > 31))
        return QStringLiteral("dayOfMonth is required for an absoluteYearly pattern.");
    const QString rangeType = range.value("type").toString();
    const QDate startDate = QDate::fromString(range.value("startDate").toString(), Qt::ISODate);
    if (!startDate.isValid())
        return QStringLiteral("The recurrence range's startDate is required.");
    // An end on the start date itself is accepted.
    if (rangeType == QLatin1String("endDate")) {
        const QDate endDate = QDate::fromString(range.value("endDate").toString(), Qt::ISODate);
        if (!endDate.isValid() || endDate < startDate)
            return QStringLiteral("The recurrence range's endDate is required and may not lie "
                                  "before its startDate.");
    } else if (rangeType == QLatin1String("numbered")) {
        if (range.value("numberOfOccurrences").toInt() < 1)
            return QStringLiteral("numberOfOccurrences must be a positive number.");
    } else if (rangeType != QLatin1String("noEnd")) {
        return QStringLiteral("The recurrence range's type is required.");
    }
    // The range starts on the day the event starts, in the event's zone.
    const QJsonObject start = event.value("start").toObject();
    // The date is compared as written, without conversion: 00:30 on 1 May in Berlin belongs to 1
    // May, though it is still 30 April in UTC. As a change is checked merged, moving a series to
    // another day without sending a matching range is refused.
    if (!start.isEmpty() && readWall(start.value("dateTime").toString()).date() != startDate)
        return QStringLiteral("The recurrence range's startDate must be the event's start date.");
    return {};
}

LocalHttpServer::Response FakeGraph::create(
    const QString& calendarId, const QJsonObject& body, const QString& zoneName)
{
    // A retried create of a transaction gives the event it made.
    const QString transaction = body.value("transactionId").toString();
    // Only events still stored in the same calendar are searched, so repeating a create after its
    // event was deleted makes a new one. Without a transactionId each create makes its own event.
    if (!transaction.isEmpty()) {
        for (const QString& id : std::as_const(m_order)) {
            const Stored& stored = m_events[id];
            if (stored.calendarId == calendarId
                && stored.resource.value("transactionId").toString() == transaction)
                return Response::json(201, inZone(stored.resource, zoneName));
        }
    }
    QString error;
    const QJsonObject made = createEvent(calendarId, body, &error);
    // An event that was made has at least its id, so an empty object can only mean a refusal,
    // explained in `error`.
    if (made.isEmpty())
        return graphError(400, "ErrorInvalidRequest", error);
    return Response::json(201, inZone(made, zoneName));
}

// Stores an event and returns it as stored; on refusal nothing is stored and the result is empty.
// `error` may be null when the reason is not wanted.
QJsonObject FakeGraph::createEvent(
    const QString& calendarId, const QJsonObject& given, QString* error)
{
    if (const QString refused = validate(given, true); !refused.isEmpty()) {
        if (error)
            *error = refused;
        return {};
    }
    Stored stored;
    stored.calendarId = calendarId;
    // Starts from everything sent, so members not handled here come back unchanged; the inserts
    // below overwrite those the server decides.
    stored.resource = given;
    // The number is padded to four digits: 7 gives "AAMkAD0007-x/y=". The / and = mean that a
    // client has to encode the id to put it in a path.
    const QString id = QStringLiteral("AAMkAD%1-x/y=").arg(m_nextId++, 4, 10, QLatin1Char('0'));
    const QString key = newChangeKey();
    const QString now = utcText(QDateTime::currentDateTimeUtc());
    QJsonObject& resource = stored.resource;
    resource.insert("id", id);
    resource.insert("changeKey", key);
    resource.insert("@odata.etag", QStringLiteral("W/\"%1\"").arg(key));
    resource.insert("createdDateTime", now);
    resource.insert("lastModifiedDateTime", now);
    resource.insert("originalStartTimeZone", given.value("start").toObject().value("timeZone"));
    resource.insert("originalEndTimeZone", given.value("end").toObject().value("timeZone"));
    const bool series = given.value("recurrence").isObject();
    resource.insert("type", series ? "seriesMaster" : "singleInstance");
    // A single event shows its recurrence as an explicit null rather than leaving it out.
    if (!series)
        resource.insert("recurrence", QJsonValue::Null);
    // Defaults fill only the members that were not sent; one sent as null counts as sent.
    for (const auto& [name, value] : std::initializer_list<std::pair<const char*, QJsonValue>> {
             { "isAllDay", false }, { "isCancelled", false }, { "showAs", "busy" },
             { "subject", "" }, { "isReminderOn", true }, { "reminderMinutesBeforeStart", 15 } }) {
        if (!resource.contains(QLatin1String(name)))
            resource.insert(QLatin1String(name), value);
    }
    if (!resource.contains("body"))
        resource.insert("body", QJsonObject { { "contentType", "html" }, { "content", "" } });
    m_events.insert(id, stored);
    // The hash has no order of its own; listings follow this list, so m_events and m_order must
    // gain and lose ids together.
    m_order.append(id);
    return event(id);
}

// True when the id has the mark, a readable stamp and a stored master; whether the series really
// has an occurrence then is left to event(). The outputs mean something only when the result is
// true.
bool FakeGraph::splitOccurrenceId(const QString& id, QString& masterId, qint64& startMs) const
{
    const qsizetype mark = id.lastIndexOf(kOccurrenceMark);
    if (mark < 0)
        return false;
    masterId = id.left(mark);
    const QString stamp = id.mid(mark + kOccurrenceMark.size());
    const QDateTime start(QDate::fromString(stamp.left(8), QStringLiteral("yyyyMMdd")),
        QTime::fromString(stamp.mid(9), QStringLiteral("HHmmss")), Qt::UTC);
    startMs = start.toMSecsSinceEpoch();
    return m_events.contains(masterId) && start.isValid();
}

// A request without If-Match always passes. Otherwise the header may hold the bare key, the key as
// a weak or strong etag, or *; for CK7+/= these are CK7+/=, W/"CK7+/=", "CK7+/=" and *.
bool FakeGraph::knowsChangeKey(const QString& id, const QByteArray& ifMatch)
{
    if (ifMatch.isEmpty())
        return true;
    const QString key = event(id).value("changeKey").toString();
    const QString given = QString::fromUtf8(ifMatch);
    return given == key || given == QStringLiteral("W/\"%1\"").arg(key)
        || given == QStringLiteral("\"%1\"").arg(key) || given == QLatin1String("*");
}

// Applies changes without validating them, which patch() does beforehand. Members are replaced
// whole: a new "start" takes the place of the old object and is not merged into it. False means
// there is no such event, or the occurrence is cancelled.
bool FakeGraph::updateEvent(const QString& id, const QJsonObject& changes)
{
    QString masterId;
    qint64 startMs = 0;
    if (splitOccurrenceId(id, masterId, startMs)) {
        Stored& master = m_events[masterId];
        if (master.cancelled.contains(startMs))
            return false;
        // Only what differs from the master is kept, under the original start; the first change
        // creates the entry and later ones add to it.
        QJsonObject& exception = master.exceptions[startMs];
        for (auto it = changes.constBegin(); it != changes.constEnd(); ++it)
            exception.insert(it.key(), it.value());
        // The master's key stays as it is, so the next delta round reports this occurrence and not
        // its siblings.
        exception.insert("changeKey", newChangeKey());
        exception.insert("lastModifiedDateTime", utcText(QDateTime::currentDateTimeUtc()));
        return true;
    }
    if (!m_events.contains(id))
        return false;
    Stored& stored = m_events[id];
    const bool retimed = changes.contains("start") || changes.contains("end")
        || changes.contains("recurrence") || changes.contains("isAllDay");
    // itemsOf() caches these two instants and works them out again when they are invalid.
    if (retimed)
        stored.start = stored.end = QDateTime();
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) {
        if (it.key() == QLatin1String("start"))
            stored.resource.insert(
                "originalStartTimeZone", it.value().toObject().value("timeZone"));
        stored.resource.insert(it.key(), it.value());
    }
    // A series moved or repeated otherwise loses its exceptions.
    if (retimed) {
        // Exceptions and cancellations are filed under the old starts, which the new series may
        // not have. A change of "end" or "isAllDay" alone clears them too.
        stored.exceptions.clear();
        stored.cancelled.clear();
        // Makes the next expand() ask the helper again.
        stored.expandedKey.clear();
    }
    const QString key = newChangeKey();
    stored.resource.insert("changeKey", key);
    stored.resource.insert("@odata.etag", QStringLiteral("W/\"%1\"").arg(key));
    stored.resource.insert("lastModifiedDateTime", utcText(QDateTime::currentDateTimeUtc()));
    return true;
}

// Cancelling an occurrence leaves the master and its key alone; the next delta round notices the
// missing id. Deleting a master takes its exceptions and cancellations along, as they are stored
// with it. False when it was already gone.
bool FakeGraph::deleteEvent(const QString& id)
{
    QString masterId;
    qint64 startMs = 0;
    if (splitOccurrenceId(id, masterId, startMs)) {
        Stored& master = m_events[masterId];
        if (master.cancelled.contains(startMs))
            return false;
        // The start stays in the expanded list; this set is what hides it, so it is checked
        // wherever occurrences are listed or looked up.
        master.cancelled.insert(startMs);
        master.exceptions.remove(startMs);
        return true;
    }
    if (!m_events.remove(id))
        return false;
    m_order.removeOne(id);
    return true;
}

// Checks run in a fixed order: a missing event gets 404, a stale key 412 and bad content 400.
// Nothing is changed before they have passed.
LocalHttpServer::Response FakeGraph::patch(
    const QString& id, const LocalHttpServer::Request& request, const QString& zoneName)
{
    if (event(id).isEmpty())
        return notFound();
    if (!knowsChangeKey(id, request.header("if-match")))
        return graphError(412, "ErrorIrresolvableConflict",
            "The send or update operation could not be performed because the change key passed "
            "in the request does not match the current change key for the item.");
    const QJsonObject changes = request.json();
    // The merged copy serves only for validation. Just the changes are applied, so an exception
    // does not take over the master's members and later edits of the master still reach it.
    QJsonObject merged = event(id);
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it)
        merged.insert(it.key(), it.value());
    if (const QString refused = validate(merged, false); !refused.isEmpty())
        return graphError(400, "ErrorInvalidRequest", refused);
    updateEvent(id, changes);
    // Read again after the update, so the client gets the new change key for its next If-Match.
    return Response::json(200, inZone(event(id), zoneName));
}

LocalHttpServer::Response FakeGraph::remove(
    const QString& id, const LocalHttpServer::Request& request)
{
    if (event(id).isEmpty())
        return notFound();
    if (!knowsChangeKey(id, request.header("if-match")))
        return graphError(412, "ErrorIrresolvableConflict",
            "The change key passed in the request does not match the current change key for the "
            "item.");
    deleteEvent(id);
    return Response::empty(204);
}

LocalHttpServer::Response FakeGraph::instances(
    const QString& id, const LocalHttpServer::Request& request, const QString& zoneName)
{
    // Only a stored event has instances; the id of an occurrence is no key of this map and gets
    // 404.
    if (!m_events.contains(id))
        return notFound();
    const QDateTime from = QDateTime::fromString(
        request.query.queryItemValue("startDateTime", QUrl::FullyDecoded), Qt::ISODate);
    const QDateTime to = QDateTime::fromString(
        request.query.queryItemValue("endDateTime", QUrl::FullyDecoded), Qt::ISODate);
    if (!from.isValid() || !to.isValid())
        return graphError(400, "ErrorInvalidParameter",
            "This request requires a time window specified by the query string parameters "
            "StartDateTime and EndDateTime.");
    QJsonArray values;
    for (const QJsonObject& item : itemsOf(m_events[id].calendarId, from, to)) {
        // Single events have no seriesMasterId, so asking for the instances of one gives an empty
        // list.
        if (item.value("seriesMasterId").toString() == id)
            values.append(inZone(item, zoneName));
    }
    return Response::json(200, { { "value", values } });
}

// Records the answer, then writes it into the event's responseStatus. This goes through
// updateEvent(), so the event gets a new change key and the next delta round over it reports it;
// answering an occurrence makes it an exception.
LocalHttpServer::Response FakeGraph::answer(
    const QString& id, const QString& action, const QJsonObject& body)
{
    static const QHash<QString, QString> kResponses { { "accept", "accepted" },
        { "decline", "declined" }, { "tentativelyAccept", "tentativelyAccepted" } };
    if (!kResponses.contains(action))
        return graphError(400, "ErrorInvalidRequest", "Unknown action.");
    if (event(id).isEmpty())
        return notFound();
    // Without a boolean sendResponse in the body, true is recorded.
    m_answers.append({ { "id", id }, { "action", action },
        { "sendResponse", body.value("sendResponse").toBool(true) } });
    updateEvent(id,
        { { "responseStatus",
            QJsonObject { { "response", kResponses.value(action) },
                { "time", utcText(QDateTime::currentDateTimeUtc()) } } } });
    return Response::empty(202);
}

// Fills stored.starts with the starts of the series in UTC milliseconds, up to kHorizon. They
// include cancelled ones, which callers have to filter out.
void FakeGraph::expand(Stored& stored)
{
    // The starts depend on the recurrence and the start alone, so these two make the cache key; a
    // new subject does not cost a call to the helper.
    const QString key = QString::fromUtf8(
        QJsonDocument(QJsonObject { { "r", stored.resource.value("recurrence") },
                          { "s", stored.resource.value("start") } })
            .toJson(QJsonDocument::Compact));
    if (stored.expandedKey == key)
        return;
    stored.expandedKey = key;
    stored.starts.clear();
    // One helper process serves all series of this object, started when the first one is expanded.
    if (!m_dateutil) {
        m_dateutil = std::make_unique<QProcess>();
        m_dateutil->start(QStringLiteral("/usr/bin/python3"),
            { qEnvironmentVariable("CALENDAR_TEST_SOURCE_DIR")
                + QStringLiteral("/support/graph_recurrence.py") });
        m_dateutil->waitForStarted();
    }
    const QJsonObject start = stored.resource.value("start").toObject();
    const QTimeZone zone = zoneNamed(start.value("timeZone").toString());
    // The helper is sent an IANA id even when the event names a Windows zone.
    const QString zoneId
        = zone == QTimeZone::utc() ? QStringLiteral("UTC") : QString::fromUtf8(zone.id());
    const QJsonObject request { { "recurrence", stored.resource.value("recurrence") },
        { "start", readWall(start.value("dateTime").toString()).toString(Qt::ISODate) },
        { "zone", zoneId }, { "until", kHorizon.toString("yyyy-MM-dd'T'HH:mm:ss") } };
    // One request per line: compact JSON has no line break inside, so the one added here ends the
    // request.
    m_dateutil->write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
    QByteArray line;
    // An answer can arrive in pieces, so they are joined until the line is complete. Ten seconds
    // without new output end the wait, and the incomplete text then gives no starts.
    while (!line.endsWith('\n') && m_dateutil->waitForReadyRead(10000))
        line += m_dateutil->readLine();
    for (const QJsonValue& value : QJsonDocument::fromJson(line).array())
        stored.starts.append(
            QDateTime::fromString(value.toString(), Qt::ISODate).toMSecsSinceEpoch());
    if (stored.starts.isEmpty())
        qWarning() << "graph_recurrence.py gave no occurrences:" << line
                   << m_dateutil->readAllStandardError();
}

// Builds the item for one start from a copy of the master, with any exception laid over it.
// `startMs` is the start the series gives, even if the occurrence was moved, and so the id stays
// the same after a move.
QJsonObject FakeGraph::occurrence(const Stored& master, qint64 startMs) const
{
    const QJsonObject& resource = master.resource;
    const QDateTime originalStart = QDateTime::fromMSecsSinceEpoch(startMs, Qt::UTC);
    const QDateTime masterStart = instantOf(resource.value("start").toObject());
    // The length is measured between instants, so each occurrence lasts as long in real time as
    // the first one.
    const qint64 length = masterStart.msecsTo(instantOf(resource.value("end").toObject()));
    QJsonObject item = resource;
    const QString masterId = resource.value("id").toString();
    // A start at 08:00 UTC on 8 January 2024 adds _OID_20240108T080000 to the master's id.
    item.insert("id", masterId + kOccurrenceMark + originalStart.toString(kStampFormat));
    item.insert("type", "occurrence");
    item.insert("seriesMasterId", masterId);
    item.insert("originalStart", utcText(originalStart));
    // Null marks the item as no series, so validate() skips the recurrence checks for it.
    item.insert("recurrence", QJsonValue::Null);
    item.remove("transactionId");
    const QString zoneName = resource.value("start").toObject().value("timeZone").toString();
    const bool allDay = resource.value("isAllDay").toBool();
    const QDateTime wallStart = originalStart.toTimeZone(zoneNamed(zoneName));
    // wallObject() takes the day of an all-day event from this text, so it has to be the start in
    // the series' own zone.
    const QJsonObject given { { "dateTime", wallStart.toString("yyyy-MM-dd'T'HH:mm:ss") } };
    item.insert("start", wallObject(originalStart, zoneName, allDay, given));
    const QDateTime end = originalStart.addMSecs(length);
    item.insert("end",
        wallObject(end, zoneName, allDay,
            { { "dateTime",
                end.toTimeZone(zoneNamed(zoneName)).toString("yyyy-MM-dd'T'HH:mm:ss") } }));
    const auto exception = master.exceptions.constFind(startMs);
    if (exception != master.exceptions.constEnd()) {
        // Comes after the computed members, so a changed start or end replaces the one worked out
        // above, while the id and originalStart stay.
        for (auto it = exception->constBegin(); it != exception->constEnd(); ++it)
            item.insert(it.key(), it.value());
        item.insert("type", "exception");
        // Both keys are joined, CK3+/= and CK9+/= giving CK3+/=CK9+/=, so a change of either the
        // master or the exception makes the occurrence count as changed.
        item.insert("changeKey",
            resource.value("changeKey").toString() + exception->value("changeKey").toString());
    }
    return item;
}

// Finds masters, single events and occurrences by id, the latter built on the spot. It gives an
// empty object when there is none, which the handlers turn into 404.
QJsonObject FakeGraph::event(const QString& id)
{
    QString masterId;
    qint64 startMs = 0;
    if (splitOccurrenceId(id, masterId, startMs)) {
        Stored& master = m_events[masterId];
        expand(master);
        // A well-formed id is not enough: the series must really start then, and the occurrence
        // must not be cancelled.
        if (!master.starts.contains(startMs) || master.cancelled.contains(startMs))
            return {};
        return occurrence(master, startMs);
    }
    return m_events.value(id).resource;
}

// Gives masters and single events in creation order, as stored: no occurrences and no conversion
// of zones.
QList<QJsonObject> FakeGraph::eventsOf(const QString& calendarId) const
{
    QList<QJsonObject> events;
    for (const QString& id : m_order) {
        if (m_events[id].calendarId == calendarId)
            events.append(m_events[id].resource);
    }
    return events;
}

// Gives the starts the rule yields from `from` up to but not including `to`. Cancelled ones are
// left out, and an occurrence that was moved is listed under its original start.
QList<QDateTime> FakeGraph::occurrenceStarts(
    const QString& masterId, const QDateTime& from, const QDateTime& to)
{
    QList<QDateTime> starts;
    if (!m_events.contains(masterId))
        return starts;
    Stored& master = m_events[masterId];
    expand(master);
    for (qint64 ms : std::as_const(master.starts)) {
        const QDateTime start = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
        if (start >= from && start < to && !master.cancelled.contains(ms))
            starts.append(start);
    }
    return starts;
}

// Lists what a calendar shows in a window: single events and the occurrences of series, never the
// masters themselves.
QList<QJsonObject> FakeGraph::itemsOf(
    const QString& calendarId, const QDateTime& from, const QDateTime& to)
{
    const auto overlaps = [&](const QJsonObject& item) {
        const QDateTime start = instantOf(item.value("start").toObject());
        const QDateTime end = instantOf(item.value("end").toObject());
        // The window is half open. For 10:00 to 12:00, an event from 09:00 to 10:00 is out, one
        // from 12:00 is out, and one of no length at 10:00 is in, which the second condition is
        // for.
        return start < to && (end > from || (start == end && start >= from));
    };
    QList<QJsonObject> items;
    for (const QString& id : std::as_const(m_order)) {
        Stored& stored = m_events[id];
        if (stored.calendarId != calendarId)
            continue;
        if (!stored.resource.value("recurrence").isObject()) {
            // Kept with the event, since reading text and looking up zones for each listing would
            // be repeated work; updateEvent() resets them when the times change.
            if (!stored.start.isValid()) {
                stored.start = instantOf(stored.resource.value("start").toObject());
                stored.end = instantOf(stored.resource.value("end").toObject());
            }
            if (stored.start < to
                && (stored.end > from || (stored.start == stored.end && stored.start >= from)))
                items.append(stored.resource);
            continue;
        }
        expand(stored);
        for (qint64 ms : std::as_const(stored.starts)) {
            if (stored.cancelled.contains(ms))
                continue;
            // The overlap is tested on the finished item, so an exception moved into or out of the
            // window is placed by its new time. This is why starts outside the window cannot be
            // skipped early.
            const QJsonObject item = occurrence(stored, ms);
            if (overlaps(item))
                items.append(item);
        }
    }
    return items;
}

QList<QJsonObject> FakeGraph::view(
    const QString& calendarId, const QDateTime& from, const QDateTime& to)
{
    QList<QJsonObject> items;
    for (const QJsonObject& item : itemsOf(calendarId, from, to))
        items.append(inZone(item, QStringLiteral("UTC")));
    return items;
}

// Keeps only ids and change keys, not the events, and that is enough to tell new, changed and
// removed items apart. `items` must be what itemsOf() gives for the same calendar and window.
FakeGraph::Snapshot FakeGraph::snapshotOf(const QString& calendarId, const QDateTime& from,
    const QDateTime& to, const QList<QJsonObject>& items)
{
    Snapshot snapshot { calendarId, from, to, {} };
    for (const QJsonObject& item : items)
        snapshot.keys.insert(item.value("id").toString(), item.value("changeKey").toString());
    return snapshot;
}

// Works on a copy, so what is stored keeps the zone and body it was sent with. Start and end are
// converted to the named zone; the other times in the resource stay as they are.
QJsonObject FakeGraph::inZone(QJsonObject resource, const QString& zoneName) const
{
    const bool allDay = resource.value("isAllDay").toBool();
    for (const char* name : { "start", "end" }) {
        const QJsonObject given = resource.value(QLatin1String(name)).toObject();
        if (given.isEmpty())
            continue;
        resource.insert(QLatin1String(name), wallObject(instantOf(given), zoneName, allDay, given));
    }
    // Bodies come back as HTML unless a request asks otherwise.
    const QJsonObject body = resource.value("body").toObject();
    // Other content types, HTML among them, pass through unchanged.
    if (body.value("contentType").toString() == QLatin1String("text"))
        resource.insert("body",
            QJsonObject { { "contentType", "html" },
                { "content", htmlOf(body.value("content").toString()) } });
    return resource;
}
