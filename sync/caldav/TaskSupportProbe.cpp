/*
 * Checks a calendar by really storing a generated to-do in it with a PUT and, once the server has
 * answered 2xx, deleting it from the same address. One random name serves as both the to-do's UID
 * and its file name. The Result is filled in the PUT's callback, copied into the DELETE's callback
 * and handed to `done` by whichever of the two ends the check.
 */
#include "sync/caldav/TaskSupportProbe.h"

#include "model/Clock.h"
#include "sync/caldav/CalDavClient.h"
#include "sync/caldav/CalDavXml.h"

#include <QCoreApplication>
#include <QStringList>
#include <QUuid>

namespace {

const QString kContentType = QStringLiteral("text/calendar; charset=utf-8");
const QString kNamePrefix = QStringLiteral("orvo-task-probe-");

bool isSuccess(int status)
{
    return status >= 200 && status <= 299;
}

QByteArray probeBody(const QString& uid)
{
    // iCalendar lines end in CR LF, the last one included, hence the extra one after the join.
    const QStringList lines { QStringLiteral("BEGIN:VCALENDAR"), QStringLiteral("VERSION:2.0"),
        QStringLiteral("PRODID:-//Orvessa//probe//EN"), QStringLiteral("BEGIN:VTODO"),
        QStringLiteral("UID:") + uid,
        QStringLiteral("DTSTAMP:") + CalDavXml::formatIcalDateTimeUtc(Clock::now()),
        QStringLiteral("SUMMARY:Orvessa task-support check"), QStringLiteral("STATUS:NEEDS-ACTION"),
        QStringLiteral("END:VTODO"), QStringLiteral("END:VCALENDAR") };
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

} // namespace

namespace TaskSupportProbe {

QUrl resourceUrl(const QUrl& calendarUrl, const QString& name)
{
    // Resolving replaces whatever follows the last slash: "x.ics" against /dav/work gives
    // /dav/x.ics, outside the calendar, but against /dav/work/ it gives /dav/work/x.ics.
    QUrl collection = calendarUrl;
    const QString path = collection.path(QUrl::FullyDecoded);
    if (!path.endsWith(u'/'))
        collection.setPath(path + u'/', QUrl::DecodedMode);
    return collection.resolved(QUrl(name + QStringLiteral(".ics")));
}

void run(CalDavClient* client, const QUrl& calendarUrl, std::function<void(const Result&)> done)
{
    const QString uid = kNamePrefix + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QUrl target = resourceUrl(calendarUrl, uid);
    client->put(target, probeBody(uid), kContentType,
        [client, target, done](const CalDavClient::Response& stored) {
            Result result;
            result.status = stored.status;
            result.error = stored.error;
            result.resource = target;
            // Nothing was stored, so no DELETE is sent and `accepted` stays false.
            if (!stored.error.isEmpty() || !isSuccess(stored.status)) {
                done(result);
                return;
            }
            result.accepted = true;
            client->del(target, [result, done](const CalDavClient::Response& removed) mutable {
                // A 404 counts as deleted, because the to-do is no longer there. `accepted` stays
                // true even when the deletion fails.
                if (!removed.error.isEmpty())
                    result.leftOver = removed.error;
                else if (!isSuccess(removed.status) && removed.status != 404)
                    result.leftOver = QCoreApplication::translate("CalendarFormDialog", "HTTP %1")
                                          .arg(removed.status);
                done(result);
            });
        });
}

} // namespace TaskSupportProbe
