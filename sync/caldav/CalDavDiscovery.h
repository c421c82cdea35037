#pragma once

#include "sync/caldav/CalDavClient.h"
#include "sync/caldav/CalDavParse.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>

// Finds the calendar collections of an account from the address a user typed:
// the address itself, the well-known URL and the root are asked for the
// current user's principal, the principal for its calendar home, and the home
// for its calendars. Each run ends with exactly one completed or failed.
class CalDavDiscovery : public QObject
{
    Q_OBJECT

public:
    // The client (not owned) brings the credentials and the pin.
    explicit CalDavDiscovery(CalDavClient* client, QObject* parent = nullptr);

    // Returns at once; a refused address fails before it returns.
    void start(const QUrl& url);

    // The address as start() asks it: https:// put before one typed without
    // a scheme.
    static QUrl withScheme(const QUrl& url);

Q_SIGNALS:
    void completed(const QList<CalDavParse::DiscoveredCalendar>& calendars);
    void failed(const QString& reason);

private:
    using Step = void (CalDavDiscovery::*)(const CalDavClient::Response&);

    void ask(const QUrl& url, const QByteArray& body, int depth, Step step);
    void tryNextPrincipalCandidate();
    void onPrincipalReply(const CalDavClient::Response& response);
    void onHomeSetReply(const CalDavClient::Response& response);
    void onCalendarsReply(const CalDavClient::Response& response);
    bool isForeignLogin(const CalDavClient::Response& response) const;
    static QString foreignLoginReason(const QUrl& url);
    void emitFail(const QString& reason);

    CalDavClient* m_client;
    QUrl m_base;
    QUrl m_current;
    QList<QUrl> m_candidates;
    int m_index = 0;
    std::optional<QUrl> m_fallback;
    bool m_authFailed = false;
    // The origin of a redirect target that asked for a sign-in: the password
    // never goes there, so its 401 says nothing about the password.
    QUrl m_foreignLogin;
    int m_run = 0;
};

Q_DECLARE_METATYPE(CalDavParse::DiscoveredCalendar)
