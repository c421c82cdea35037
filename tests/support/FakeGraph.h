#pragma once

#include "support/FakeService.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class QProcess;

// The calendar part of Microsoft Graph v1.0 as its public reference
// describes it, for network tests, on a LocalHttpServer of 127.0.0.1:
// - "/me/calendars" in pages with "@odata.nextLink";
// - "calendarView/delta" rounds: a first round over startDateTime and
//   endDateTime, pages of the "Prefer" odata.maxpagesize (10 without one)
//   joined by "$skiptoken" links and ended by a "$deltatoken" link; later
//   rounds give what changed in the window, and "@removed" for what left it;
//   a token made stale by expireDeltaTokens() gets HTTP 410;
// - single events, and series whose occurrences and exceptions are listed
//   one by one, with "seriesMasterId" and "originalStart"; the occurrence
//   dates come from python3-dateutil (graph_recurrence.py), never from the
//   calendar's own expander;
// - create (POST, one event per "transactionId"), update (PATCH) and delete
//   with "If-Match" (HTTP 412 on a stale change key), "instances", and the
//   accept, decline and tentativelyAccept actions (HTTP 202);
// - refusals in Graph's {"error": {"code", "message"}} shape: 400 for what
//   the reference does not accept (a weekly pattern without daysOfWeek or
//   firstDayOfWeek, a range without its members, a time zone it does not
//   know), 401 for another token, and the faults a test adds (a 502, 503
//   or 504 of its own as the gateway's HTML page).
// Times go out in UTC, or in the zone "Prefer: outlook.timezone" names.
class FakeGraph : public FakeService
{
    Q_OBJECT

public:
    explicit FakeGraph(QObject* parent = nullptr);
    ~FakeGraph() override;

    // scheme://host:port, what the provider configuration takes as its API base.
    QString base() const;

    // Requests must carry "Bearer <token>" with one of `accessTokens` once
    // there is one. The token endpoint of the sign-in service
    // ("/common/oauth2/v2.0/token") gives a new access token, and a new
    // refresh token, for one of `refreshTokens`.
    void setAccessToken(const QString& token) { accessTokens = { token }; }
    QSet<QString> accessTokens;
    QSet<QString> refreshTokens;
    int refreshes = 0;
    void addCalendar(const QString& id, const QString& name);

    // What another device does. createEvent takes Graph's create shape and
    // gives the stored resource (empty, with the refusal in `error`, when
    // Graph would refuse it); updateEvent merges members into a single
    // event or series, or makes an occurrence an exception.
    QJsonObject createEvent(
        const QString& calendarId, const QJsonObject& event, QString* error = nullptr);
    bool updateEvent(const QString& id, const QJsonObject& changes);
    bool deleteEvent(const QString& id);

    // The event, series or occurrence of that id as the API gives it, in UTC.
    QJsonObject event(const QString& id);
    // The stored single events and series of the calendar.
    QList<QJsonObject> eventsOf(const QString& calendarId) const;
    // What calendarView lists for the window: single events, occurrences and
    // exceptions overlapping it.
    QList<QJsonObject> view(const QString& calendarId, const QDateTime& from, const QDateTime& to);
    // The occurrence starts (UTC) of a stored series from `from` on.
    QList<QDateTime> occurrenceStarts(
        const QString& masterId, const QDateTime& from, const QDateTime& to);

    void expireDeltaTokens();
    // A fault of `status` for the requests of `method` ("*": any) whose
    // decoded path below "/v1.0" contains `path`.
    static Fault fault(const QByteArray& method, const QString& path, int status, int times = 1);
    // Listing pages link their next page to this origin instead of their own.
    void setNextLinkOrigin(const QString& origin) { m_nextLinkOrigin = origin; }

    // The answers posted: {"id", "action", "sendResponse"} each.
    const QList<QJsonObject>& answers() const { return m_answers; }
    int deltaRounds() const { return m_deltaRounds; }

protected:
    QString userOf(const LocalHttpServer::Request& request) const override;
    LocalHttpServer::Response error(int status, const QString& code) const override;
    LocalHttpServer::Response outside(
        const LocalHttpServer::Request& request, const QString& user) override;

private:
    struct Stored
    {
        QString calendarId;
        QJsonObject resource; // times as given, on the zone of their timeZone
        QMap<qint64, QJsonObject> exceptions; // original start (ms) -> members changed
        QSet<qint64> cancelled;
        QList<qint64> starts; // occurrence starts (ms), for `expandedKey`
        QString expandedKey;
        QDateTime start; // of a single event, once computed
        QDateTime end;
    };
    struct Snapshot
    {
        QString calendarId;
        QDateTime from;
        QDateTime to;
        QHash<QString, QString> keys; // id -> change key of what was listed
    };
    struct PendingPages
    {
        QList<QJsonObject> items;
        Snapshot next;
        int pageSize = 10;
    };

    static LocalHttpServer::Response notFound();
    // The zone of "Prefer: outlook.timezone"; UTC without one.
    static QString zoneOf(const LocalHttpServer::Request& request);
    LocalHttpServer::Response refresh(const LocalHttpServer::Request& request);
    LocalHttpServer::Response listCalendars(const LocalHttpServer::Request& request);
    LocalHttpServer::Response delta(const LocalHttpServer::Request& request,
        const QString& calendarId, const QString& zoneName);
    LocalHttpServer::Response page(PendingPages pending, const QString& zoneName);
    LocalHttpServer::Response create(
        const QString& calendarId, const QJsonObject& body, const QString& zoneName);
    LocalHttpServer::Response patch(
        const QString& id, const LocalHttpServer::Request& request, const QString& zoneName);
    LocalHttpServer::Response remove(const QString& id, const LocalHttpServer::Request& request);
    LocalHttpServer::Response instances(
        const QString& id, const LocalHttpServer::Request& request, const QString& zoneName);
    LocalHttpServer::Response answer(
        const QString& id, const QString& action, const QJsonObject& body);

    QString validate(const QJsonObject& event, bool creating) const;
    QString newChangeKey();
    Snapshot snapshotOf(const QString& calendarId, const QDateTime& from, const QDateTime& to,
        const QList<QJsonObject>& items);
    QList<QJsonObject> itemsOf(
        const QString& calendarId, const QDateTime& from, const QDateTime& to);
    void expand(Stored& stored);
    QJsonObject occurrence(const Stored& master, qint64 startMs) const;
    // The occurrence id's master and original start; false for other ids.
    bool splitOccurrenceId(const QString& id, QString& masterId, qint64& startMs) const;
    QJsonObject inZone(QJsonObject resource, const QString& zoneName) const;
    QString linkBase() const;
    bool knowsChangeKey(const QString& id, const QByteArray& ifMatch);

    QList<std::pair<QString, QString>> m_calendars;
    QHash<QString, Stored> m_events;
    QStringList m_order;
    QHash<QString, Snapshot> m_deltaTokens;
    QHash<QString, PendingPages> m_skipTokens;
    QList<QJsonObject> m_answers;
    QString m_nextLinkOrigin;
    int m_nextId = 1;
    int m_nextKey = 1;
    int m_deltaRounds = 0;
    std::unique_ptr<QProcess> m_dateutil;
};
