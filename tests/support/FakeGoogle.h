#pragma once

#include "support/FakeService.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// Google Calendar API v3 and Google's token endpoint for tests, on a
// LocalHttpServer of 127.0.0.1, as the public documentation describes them:
// - POST /token with grant_type=refresh_token gives a new access token; an
//   unknown or revoked refresh token gets 400 "invalid_grant";
// - GET /calendar/v3/calendars/{calendarId}/events lists a calendar in full
//   (cancelled events only with showDeleted=true), or with syncToken the
//   events changed since, deleted ones always included; pages of maxResults
//   (at most 2500) follow through pageToken, and the last page carries
//   nextSyncToken. A token given before expireSyncTokens() gets 410 with
//   the reason "fullSyncRequired";
// - POST .../events inserts, under the "id" sent (base32hex, 5 to 1024
//   characters) or one of its own; a taken id, live or deleted, gets 409
//   "duplicate". PATCH .../events/{eventId} replaces the members sent
//   (nested objects member by member, a null removing one), DELETE cancels
//   the event, which keeps its id; both honour If-Match (412) and answer 410
//   for a cancelled event, GET answers any. GET .../events/{id}/instances
//   with originalStart gives the instance of the series there: an exception
//   stored for it, else one made from the series (the start is not checked
//   against the rule);
// - every API request needs a current access token (401 "authError").
// Errors have Google's shape: {"error":{"errors":[{"domain","reason",
// "message"}],"code","message"}}. Faults (FakeService) match the path below
// /calendar/v3.
class FakeGoogle : public FakeService
{
    Q_OBJECT

public:
    struct Stored
    {
        QString calendarId;
        QJsonObject resource; // with "id", "etag", "status", "updated"
        qint64 sequence = 0; // of its last change
    };

    static constexpr int kMaxPage = 2500;
    static constexpr qint64 kTokenLifetimeSeconds = 3600;

    explicit FakeGoogle(QObject* parent = nullptr);

    QString apiBase() const { return server().url().toString(); }
    QString tokenBase() const { return server().url().toString(); }

    // Access tokens the API takes, and refresh tokens the token endpoint takes.
    QSet<QString> accessTokens;
    QSet<QString> refreshTokens;
    int refreshes = 0; // refresh grants answered with a token
    int pageSize = kMaxPage; // at most, whatever maxResults asks

    // What another device does: the event stored (a new one gets an id),
    // with the next etag; its id.
    QString put(const QString& calendarId, QJsonObject resource);
    // Cancels the event; false when there is none live.
    bool cancel(const QString& calendarId, const QString& eventId);
    // What Google does with events deleted long ago: no listing names it any
    // more, and its id is free again.
    void forget(const QString& calendarId, const QString& eventId);
    // Null when unknown; cancelled events too.
    const Stored* event(const QString& calendarId, const QString& eventId) const;
    // The calendar's events, cancelled ones too, in the order of their last change.
    QList<Stored> events(const QString& calendarId) const;
    int liveCount(const QString& calendarId) const;
    // Every sync token given so far gets 410 from now on.
    void expireSyncTokens();
    // `count` timed events of one hour, one every five hours from 1 January
    // 2024, as Google lists them.
    void seed(const QString& calendarId, int count);

protected:
    QString userOf(const LocalHttpServer::Request& request) const override;
    LocalHttpServer::Response error(int status, const QString& code) const override;
    LocalHttpServer::Response outside(
        const LocalHttpServer::Request& request, const QString& user) override;

private:
    LocalHttpServer::Response list(const Call& call);
    LocalHttpServer::Response insert(const Call& call);
    LocalHttpServer::Response patch(const Call& call);
    LocalHttpServer::Response remove(const Call& call);
    LocalHttpServer::Response get(const Call& call);
    LocalHttpServer::Response instances(const Call& call);
    // Why a write of `stored` is refused: none, a cancelled event, an etag
    // that no longer matches.
    std::optional<LocalHttpServer::Response> refusedWrite(
        const Call& call, const Stored* stored) const;
    LocalHttpServer::Response token(const LocalHttpServer::Request& request);
    // The stored event a write goes to, made from its series for an
    // instance id; null when there is none.
    Stored* target(const QString& calendarId, const QString& eventId);
    QJsonObject instanceOf(const Stored& series, const QJsonObject& originalStart) const;
    void touch(Stored& stored);
    LocalHttpServer::Response googleError(
        int status, const QString& reason, const QString& message) const;

    QHash<QString, Stored> m_events; // by calendar id and event id
    QHash<QString, QStringList> m_order; // event ids of each calendar, as created
    qint64 m_sequence = 0;
    int m_tokenGeneration = 0;
    int m_serial = 0;
};
