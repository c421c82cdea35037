#pragma once

#include "support/LocalHttpServer.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

// The cloud account for tests, on a LocalHttpServer of 127.0.0.1:
// - the sign-in service under /auth as the account client speaks it (POST
//   token with the password and refresh-token grants, POST logout), for any
//   number of users, each sign-in a session of its own (one per device);
// - the cloud sync API under /calendar/v1: GET and POST /calendars, DELETE
//   /calendars/{id}; GET and POST /calendars/{id}/events, PUT and DELETE
//   /calendars/{id}/events/{uid}; the same for /tasks. Each user has calendars
//   of their own and may be a member of other users' calendars.
//
// Events and tasks are items keyed by calendar, uid and recurrence id. Every
// change of an item takes the next number of one change sequence; GET with
// "since" lists the items changed after that number (deletions as elements
// with "deleted_at"), without it the live ones, and "timestamp" is the
// sequence's last number. POST upserts by uid and recurrence id; PUT answers
// 404 for an item it does not hold and 412 when the body's etag is not the
// item's; DELETE of a uid without "recurrence_id" removes the whole series.
//
// Faults (a status with or without Retry-After, silence, a cut reply) are
// matched by method, path, user and body. Every request is logged with its
// user and the status answered; dump() gives the whole state as JSON. Routes
// of their own (merge, members, sharing, configuration) can be added with
// route(), over the same users, calendars and log.
class FakeCloud : public QObject
{
    Q_OBJECT

public:
    struct Session
    {
        QString user;
        QString accessToken;
        QString refreshToken;
        bool revoked = false;
    };

    struct Calendar
    {
        QString owner;
        QString id;
        QString name;
        QString description;
        QString color;
        QString timezone;
        QStringList members; // users it is shared with
    };

    struct Item
    {
        QString owner; // of the calendar
        QString calendar;
        QString uid;
        QString recurrenceId;
        QJsonObject body; // as last sent
        QString etag;
        qint64 sequence = 0;
        std::optional<qint64> deletedAt; // milliseconds since the epoch
    };

    struct Fault
    {
        QByteArray method = "*";
        // Matched against the decoded path below the API base ("/calendars/x/events").
        QRegularExpression path;
        int status = 500;
        int times = 1; // negative: every match
        int skip = 0; // matching requests let through first
        int retryAfter = -1; // seconds; sent when not negative
        bool silent = false; // no answer at all
        qsizetype cutAfter = -1; // the real answer, cut after this many bytes
        QString user; // empty: any
        QByteArray bodyContains;
    };

    struct Logged
    {
        QByteArray method;
        QByteArray target; // as sent: escapes kept, with the query
        QString path; // decoded, below the API base (or the sign-in service's path)
        QString user; // empty when no session was presented
        QJsonObject body;
        int status = 0; // 0: not answered
    };

    struct Call
    {
        const LocalHttpServer::Request& request;
        QString user;
        QStringList segments; // the decoded segments that "{}" stood for
    };
    using Route = std::function<LocalHttpServer::Response(const Call& call)>;

    static constexpr qint64 kTokenLifetimeSeconds = 3600;

    explicit FakeCloud(QObject* parent = nullptr);

    bool listen();
    QUrl authUrl() const { return m_server.url(QStringLiteral("/auth")); }
    QUrl apiUrl() const { return m_server.url(QStringLiteral("/calendar/v1")); }
    LocalHttpServer& server() { return m_server; }

    void addUser(const QString& email, const QString& password);
    // Later sign-ins go on; the user's sessions end (their tokens are refused).
    void revokeSessions(const QString& user);

    // `pattern` is a path below the API base in which "{}" stands for one
    // segment, decoded ("/calendars/{}/members"); a later route for the same
    // method and pattern replaces the earlier one.
    void route(const QByteArray& method, const QString& pattern, Route handler);

    void addFault(const Fault& fault) { m_faults.append(fault); }
    void clearFaults() { m_faults.clear(); }

    // State, for tests to read and arrange.
    QList<Session> sessions;
    QList<Calendar> calendars;
    QList<Item> events;
    QList<Item> tasks;
    qint64 sequence = 0;
    QList<Logged> log;

    // The cloud API requests of `user` (every one when empty), in order.
    QList<Logged> apiRequests(const QString& user = QString()) const;
    QJsonObject dump() const;
    // Time spent answering requests, for benchmarks.
    qint64 busyMilliseconds() const { return m_busyNs / 1000000; }

    Calendar& addCalendar(const QString& owner, const QString& id, const QString& name);
    Calendar* calendar(const QString& owner, const QString& id);
    // The live event, or null.
    Item* event(const QString& owner, const QString& calendarId, const QString& uid,
        const QString& recurrenceId = QString());
    // What another device's POST does: the event stored under its uid and
    // recurrence id, with the next sequence number; the new etag.
    QString storeEvent(const QString& owner, const QString& calendarId, const QJsonObject& body);
    // What another device's DELETE does; false when nothing live matched.
    bool deleteEvents(const QString& owner, const QString& calendarId, const QString& uid,
        const std::optional<QString>& recurrenceId);
    // `count` events in the calendar, each with an iCalendar text of its own,
    // written by hand in the form other programs send.
    void seedEvents(const QString& owner, const QString& calendarId, int count);

private:
    struct RouteEntry
    {
        QByteArray method;
        QStringList pattern;
        Route handler;
    };

    LocalHttpServer::Response dispatch(const LocalHttpServer::Request& request);
    LocalHttpServer::Response answer(
        const LocalHttpServer::Request& request, const QString& path, const QString& user);
    std::optional<Fault> takeFault(
        const LocalHttpServer::Request& request, const QString& path, const QString& user);
    LocalHttpServer::Response token(const LocalHttpServer::Request& request);
    LocalHttpServer::Response logout(const LocalHttpServer::Request& request);
    LocalHttpServer::Response issue(Session& session);
    QString userOf(const LocalHttpServer::Request& request) const;
    void installApi();

    // The calendar `user` may use under `id`: their own, else one shared with them.
    Calendar* visibleCalendar(const QString& user, const QString& id);
    LocalHttpServer::Response listItems(QList<Item>& items, const Call& call);
    LocalHttpServer::Response postItem(QList<Item>& items, const Call& call);
    LocalHttpServer::Response putItem(QList<Item>& items, const Call& call);
    LocalHttpServer::Response deleteItems(QList<Item>& items, const Call& call);
    static QString storeItem(
        QList<Item>& items, qint64& sequence, const Calendar& calendar, const QJsonObject& body);
    static bool removeItems(QList<Item>& items, qint64& sequence, const Calendar& calendar,
        const QString& uid, const std::optional<QString>& recurrenceId);

    LocalHttpServer m_server;
    QList<RouteEntry> m_routes;
    QList<Fault> m_faults;
    QHash<QString, QString> m_passwords;
    int m_serial = 0;
    qint64 m_busyNs = 0;
};
