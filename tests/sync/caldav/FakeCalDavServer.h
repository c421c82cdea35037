/*
 * Answers PROPFIND, REPORT, PUT and DELETE from a map of items keyed by path, so a test can set
 * the contents and the misbehaviour and then look at the requests that came. start() installs
 * answer() as the server's fallback; it checks silent and gone first and then goes by method. PUT
 * and DELETE change the same map that the listings read, but nothing here moves ctag: a test that
 * wants a new change tag sets it itself. The switches are read at each request, so they can change
 * between two runs.
 */
#pragma once

#include "CalDavTestSupport.h"
#include "support/LocalHttpServer.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>

// A CalDAV calendar at /cal/ on a LocalHttpServer, for what a real server
// cannot be made to do: answers chosen per request, bodies left out of a
// listing, a listing cut short, a server that never answers.
class FakeCalDavServer
{
public:
    struct Item
    {
        // Kept without quotes; the answers add them.
        QString etag;
        QByteArray data;
        bool isTask = false;
    };

    LocalHttpServer http;
    QString ctag = QStringLiteral("ctag-1");
    QMap<QString, Item> items; // by path
    // Answers given to PUT and DELETE of a path before the normal ones.
    QHash<QString, QList<int>> putAnswers;
    // Each request takes one status from the front: with { 412 } the first DELETE gets 412 and the
    // second is carried out.
    QHash<QString, QList<int>> deleteAnswers;
    QSet<QString> withoutData; // listed without calendar-data by the query
    QSet<QString> bodiless; // by the multiget too
    bool cutListing = false; // the listing breaks off after its first response
    // Any other value is sent as a bare status to each multiget, while plain queries still get
    // their listing.
    int multigetStatus = 207;
    bool silent = false; // accepts and never answers
    bool gone = false; // the calendar was deleted: 404 to everything
    bool putWithoutEtag = false; // stores a PUT but names no ETag in its answer
    int etagCounter = 0;

    bool start()
    {
        // The handler keeps this pointer, so the object must stay at its address once started.
        http.setFallback(
            [this](const LocalHttpServer::Request& request) { return answer(request); });
        return http.listen();
    }

    QString url() const { return http.url(QStringLiteral("/cal/")).toString(); }

    void addEvent(const QString& name, const QByteArray& data, const QString& etag = QString())
    {
        // "a.ics" is stored as /cal/a.ics. A name used before replaces the old item, and a given
        // ETag leaves the counter alone.
        items.insert(
            QStringLiteral("/cal/") + name, { etag.isEmpty() ? nextEtag() : etag, data, false });
    }
    void addTask(const QString& name, const QByteArray& data)
    {
        items.insert(QStringLiteral("/cal/") + name, { nextEtag(), data, true });
    }

    QList<LocalHttpServer::Request> requests(const QByteArray& method) const
    {
        QList<LocalHttpServer::Request> found;
        for (const LocalHttpServer::Request& request : http.requests()) {
            if (request.method == method)
                found.append(request);
        }
        return found;
    }

    static QByteArray event(const QString& uid, const QString& summary,
        const QString& start = QStringLiteral("20240601T090000Z"), const QString& extra = QString())
    {
        // extra sits directly before END:VEVENT, so it must be whole lines, each with its own
        // \r\n, such as "LOCATION:Here\r\n". The arg() call with several strings replaces in one
        // pass, so a "%1" inside a summary stays as it is.
        return QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Fake//EN\r\n"
                              "BEGIN:VEVENT\r\nUID:%1\r\nDTSTAMP:20240501T000000Z\r\n"
                              "DTSTART:%3\r\nSUMMARY:%2\r\n%4END:VEVENT\r\nEND:VCALENDAR\r\n")
            .arg(uid, summary, start, extra)
            .toUtf8();
    }
    static QByteArray task(const QString& uid, const QString& summary)
    {
        return QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Fake//EN\r\n"
                              "BEGIN:VTODO\r\nUID:%1\r\nDTSTAMP:20240501T000000Z\r\n"
                              "SUMMARY:%2\r\nEND:VTODO\r\nEND:VCALENDAR\r\n")
            .arg(uid, summary)
            .toUtf8();
    }

private:
    // Counts before use, so the first tag is etag-1. Added items and PUTs share the counter, and a
    // stored change therefore gets a new number.
    QString nextEtag() { return QStringLiteral("etag-%1").arg(++etagCounter); }

    LocalHttpServer::Response answer(const LocalHttpServer::Request& request)
    {
        if (silent)
            return LocalHttpServer::Response::noAnswer();
        if (gone)
            return LocalHttpServer::Response::empty(404);
        // Asks for one resource: the answer holds its current ETag, or is 404 when the path is not
        // in the map. The calendar's own path must not end up here, since it is no item.
        if (request.method == "PROPFIND" && request.path != QLatin1String("/cal/")) {
            const auto item = items.constFind(request.path);
            if (item == items.constEnd())
                return LocalHttpServer::Response::empty(404);
            return multistatus("<d:response><d:href>" + request.path.toUtf8()
                + "</d:href><d:propstat><d:prop><d:getetag>\"" + item->etag.toUtf8()
                + "\"</d:getetag></d:prop></d:propstat></d:response>");
        }
        // Only the change tag is given for the calendar, whatever the Depth; the items are listed
        // by REPORT.
        if (request.method == "PROPFIND")
            return multistatus("<d:response><d:href>/cal/</d:href><d:propstat><d:prop>"
                               "<cs:getctag xmlns:cs=\"http://calendarserver.org/ns/\">"
                + ctag.toUtf8() + "</cs:getctag></d:prop></d:propstat></d:response>");
        if (request.method == "REPORT")
            return report(request);
        if (request.method == "PUT")
            return put(request);
        if (request.method == "DELETE")
            return remove(request);
        return LocalHttpServer::Response::empty(405);
    }

    LocalHttpServer::Response report(const LocalHttpServer::Request& request)
    {
        const bool multiget = request.body.contains("calendar-multiget");
        // A plain text search that includes the double quotes, so the body has to write
        // name="VTODO". If it names both components, only tasks are listed.
        const bool tasks = request.body.contains("\"VTODO\"");
        // A query that names no component lists every resource.
        const bool every = multiget || (!tasks && !request.body.contains("\"VEVENT\""));
        if (multiget && multigetStatus != 207)
            return LocalHttpServer::Response::empty(multigetStatus);
        QByteArray responses;
        for (auto it = items.constBegin(); it != items.constEnd(); ++it) {
            if (!every && it->isTask != tasks)
                continue;
            // The path must appear in the body exactly as it is stored. A path asked for but not
            // stored gets no entry in the answer.
            if (multiget && !request.body.contains(it.key().toUtf8()))
                continue;
            // An item in withoutData still gets its text by multiget; one in bodiless shows its
            // ETag but no text either way.
            const bool data
                = !bodiless.contains(it.key()) && (multiget || !withoutData.contains(it.key()));
            responses += "<d:response><d:href>" + it.key().toUtf8()
                + "</d:href><d:propstat><d:prop><d:getetag>\"" + it->etag.toUtf8()
                + "\"</d:getetag>";
            // The text sits inside XML, where a bare < or & in a summary would break the document.
            if (data)
                responses += "<c:calendar-data>"
                    + QString::fromUtf8(it->data).toHtmlEscaped().toUtf8() + "</c:calendar-data>";
            responses += "</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>";
            // The map is sorted by path, so the entry that remains is the one with the lowest
            // path. Task queries and multigets stay whole.
            if (cutListing && !multiget && !tasks)
                break;
        }
        LocalHttpServer::Response reply = multistatus(responses);
        // Without the closing tag the XML is malformed, which marks the listing as broken rather
        // than just short.
        if (cutListing && !multiget && !tasks)
            reply.body.chop(QByteArray("</d:multistatus>").size());
        return reply;
    }

    LocalHttpServer::Response put(const LocalHttpServer::Request& request)
    {
        // A reference, so that takeFirst() uses up the plan itself. A planned status leaves the
        // items untouched, even if it is a success.
        QList<int>& planned = putAnswers[request.path];
        if (!planned.isEmpty())
            return LocalHttpServer::Response::empty(planned.takeFirst());
        // Asked before the insert below, after which the path would always exist and a new item
        // would get 204 instead of 201. If-Match is not looked at; a conflict has to be planned in
        // putAnswers.
        const bool exists = items.contains(request.path);
        Item item { nextEtag(), request.body, request.body.contains("BEGIN:VTODO") };
        items.insert(request.path, item);
        LocalHttpServer::Response reply = LocalHttpServer::Response::empty(exists ? 204 : 201);
        // When the header is left out, a PROPFIND of the path still tells the new ETag.
        if (!putWithoutEtag)
            reply.headers.append({ "ETag", '"' + item.etag.toUtf8() + '"' });
        return reply;
    }

    LocalHttpServer::Response remove(const LocalHttpServer::Request& request)
    {
        QList<int>& planned = deleteAnswers[request.path];
        if (!planned.isEmpty())
            return LocalHttpServer::Response::empty(planned.takeFirst());
        // remove() returns how many entries went, so deleting the same path twice gives 204 and
        // then 404.
        return LocalHttpServer::Response::empty(items.remove(request.path) > 0 ? 204 : 404);
    }
};
