#pragma once

#include "support/FakeService.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// The cloud account for tests, on a LocalHttpServer of 127.0.0.1:
// - the sign-in service under /auth as the account client speaks it (POST
//   token with the password and refresh-token grants, POST logout), for any
//   number of users, each sign-in a session of its own (one per device);
// - the cloud sync API under /calendar/v1: GET and POST /calendars, DELETE
//   /calendars/{id}; GET and POST /calendars/{id}/events, PUT and DELETE
//   /calendars/{id}/events/{uid}; the same for /tasks. Each user has calendars
//   of their own and may be a member of other users' calendars;
// - merging and sharing: POST /calendars/{id}/merge, GET
//   /calendars/{id}/members, POST /calendars/{id}/share and DELETE
//   /calendars/{id}/share/{user}; and the account service's group list under
//   /account/v1 (GET /group/members). A calendar is shared only with people of
//   its owner's group, and only by its owner.
//
// Events and tasks are items keyed by calendar, uid and recurrence id. Every
// change of an item takes the next number of one change sequence; GET with
// "since" lists the items changed after that number (deletions as elements
// with "deleted_at"), without it the live ones, and "timestamp" is the
// sequence's last number. POST upserts by uid and recurrence id; PUT answers
// 404 for an item it does not hold and 412 when the body's etag is not the
// item's; DELETE of a uid without "recurrence_id" removes the whole series.
//
// Faults, the log and routes are FakeService's; dump() gives the whole state
// as JSON. Routes of their own (merge, members, sharing, configuration) can be
// added with route(), over the same users, calendars and log.
class FakeCloud : public FakeService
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

    struct Membership
    {
        QString role;
        QString joinedAt;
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
        QHash<QString, Membership> memberships; // of members shared through the API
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

    static constexpr qint64 kTokenLifetimeSeconds = 3600;

    explicit FakeCloud(QObject* parent = nullptr);

    QUrl authUrl() const { return server().url(QStringLiteral("/auth")); }
    QUrl apiUrl() const { return server().url(QStringLiteral("/calendar/v1")); }
    QUrl accountUrl() const { return server().url(QStringLiteral("/account/v1")); }

    void addUser(const QString& email, const QString& password);
    // Later sign-ins go on; the user's sessions end (their tokens are refused).
    void revokeSessions(const QString& user);

    // State, for tests to read and arrange.
    QList<Session> sessions;
    QList<Calendar> calendars;
    QList<Item> events;
    QList<Item> tasks;
    qint64 sequence = 0;
    // The groups of users that may share calendars with each other, and the
    // names the group list gives them (else the part of the name before "@").
    QList<QStringList> groups;
    QHash<QString, QString> displayNames;

    QJsonObject dump() const;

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

protected:
    QString userOf(const LocalHttpServer::Request& request) const override;
    LocalHttpServer::Response error(int status, const QString& code) const override;
    LocalHttpServer::Response outside(
        const LocalHttpServer::Request& request, const QString& user) override;

private:
    LocalHttpServer::Response token(const LocalHttpServer::Request& request);
    LocalHttpServer::Response logout(const LocalHttpServer::Request& request);
    LocalHttpServer::Response issue(Session& session);
    void installApi();
    void installSharing();
    LocalHttpServer::Response groupMembers(const QString& user) const;
    QStringList groupOf(const QString& user) const;

    // The calendar `user` may use under `id`: their own, else one shared with them.
    Calendar* visibleCalendar(const QString& user, const QString& id);
    LocalHttpServer::Response listItems(QList<Item>& items, const Call& call);
    LocalHttpServer::Response postItem(QList<Item>& items, const Call& call);
    LocalHttpServer::Response putItem(QList<Item>& items, const Call& call);
    LocalHttpServer::Response deleteItems(QList<Item>& items, const Call& call);
    // Stores the item under its uid and recurrence id with the next sequence
    // number; its new etag.
    QString storeItem(QList<Item>& items, const Calendar& calendar, const QJsonObject& body);
    // Where the item of that identity is in `items`, or null: an index of the
    // positions, which follows appends and is made again when the list was
    // changed otherwise (forgetItemPositions, or found out of step).
    Item* storedItem(QList<Item>& items, const QString& owner, const QString& calendarId,
        const QString& uid, const QString& recurrenceId);
    void forgetItemPositions();
    static bool removeItems(QList<Item>& items, qint64& sequence, const Calendar& calendar,
        const QString& uid, const std::optional<QString>& recurrenceId);

    struct Positions
    {
        QHash<QString, qsizetype> of; // identity -> position
        qsizetype covered = 0; // the items indexed: the first this many
    };
    QHash<const QList<Item>*, Positions> m_positions;
    QHash<QString, QString> m_passwords;
    int m_serial = 0;
};
