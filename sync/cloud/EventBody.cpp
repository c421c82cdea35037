/*
 * Builds the JSON body of an event push, choosing its iCalendar text between the one stored with
 * the event and one written from the record's fields.
 */
#include "sync/cloud/EventBody.h"

#include "ical/ICalParser.h"

namespace {

bool holdsEvent(const QString& text)
{
    // The end marker is searched from the begin marker on, so an END:VEVENT standing before the
    // first BEGIN:VEVENT does not count.
    const qsizetype begin = text.indexOf(QLatin1String("BEGIN:VEVENT"), 0, Qt::CaseInsensitive);
    return begin >= 0
        && text.indexOf(QLatin1String("END:VEVENT"), begin, Qt::CaseInsensitive) > begin;
}

void insertIfSet(QJsonObject& body, const char* key, const QString& value)
{
    if (!value.isEmpty())
        body.insert(QLatin1String(key), value);
}

} // namespace

namespace Orvessa::EventBody {

QString text(const Event& event)
{
    return holdsEvent(event.raw_icalendar) ? event.raw_icalendar
                                           : ICalParser::serializeEventToVCalendar(event);
}

QJsonObject of(const Event& event)
{
    // A double holds whole numbers exactly up to 2^53, far above present millisecond times, so the
    // casts lose nothing.
    QJsonObject body = {
        { QStringLiteral("id"), event.id },
        { QStringLiteral("uid"), event.uid },
        { QStringLiteral("title"), event.title },
        { QStringLiteral("raw_icalendar"), text(event) },
        { QStringLiteral("start_time"), double(event.start_time.toMSecsSinceEpoch()) },
        { QStringLiteral("is_all_day"), event.is_all_day },
        { QStringLiteral("sequence"), event.sequence },
    };
    if (event.end_time)
        body.insert(QStringLiteral("end_time"), double(event.end_time->toMSecsSinceEpoch()));
    insertIfSet(body, "recurrence_rule", event.recurrence_rule);
    insertIfSet(body, "master_event_uid", event.master_event_uid);
    insertIfSet(body, "recurrence_id", event.recurrence_id);
    return body;
}

} // namespace Orvessa::EventBody
