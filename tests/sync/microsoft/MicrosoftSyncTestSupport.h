#pragma once

#include "model/Account.h"
#include "model/Calendar.h"
#include "model/Clock.h"
#include "model/EventExpansion.h"
#include "support/FakeGraph.h"
#include "support/ProviderFixture.h"
#include "support/RunReports.h"
#include "sync/caldav/RepositoryHub.h"
#include "sync/microsoft/AuthService.h"
#include "sync/microsoft/SyncClient.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

inline constexpr int kRequestTimeoutMs = 1000;
inline constexpr int kRunWaitMs = 30000;
inline const QString kTokenStoreId = QStringLiteral("org.example.calendar.microsoft-tests");
inline const QString kSelf = QStringLiteral("me@contoso.example");
inline const QString kGraphCalendar = QStringLiteral("AAMkAD+cal/1=");

inline RunOutcome runMicrosoft(
    Microsoft::SyncClient& client, const Calendar& calendar, int milliseconds = kRunWaitMs)
{
    return awaitRun(client, calendar, milliseconds);
}

inline QDateTime berlin(int year, int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone("Europe/Berlin"));
}

// A timed event in Graph's create shape, in Berlin's zone under its Windows name.
inline QJsonObject graphEvent(const QString& subject, const QDateTime& start, int minutes = 60)
{
    const QTimeZone zone("Europe/Berlin");
    const auto at = [&](const QDateTime& time) {
        return QJsonObject { { "dateTime", time.toTimeZone(zone).toString("yyyy-MM-ddTHH:mm:ss") },
            { "timeZone", "W. Europe Standard Time" } };
    };
    return { { "subject", subject }, { "start", at(start) },
        { "end", at(start.addSecs(60 * minutes)) } };
}

// A hub over a fresh database with one signed-in Microsoft account and one of
// its calendars, on a fake Graph.
struct MicrosoftFixture : ProviderFixture<FakeGraph, Microsoft::AuthService>
{
    FakeGraph& graph = fake;

    bool open()
    {
        if (!start())
            return false;
        graph.addCalendar(kGraphCalendar, QStringLiteral("Calendar"));
        ProviderConfig config;
        config.clientId = QStringLiteral("client");
        config.signInBase = config.tokenBase = config.apiBase = graph.base();
        config.tokenStoreAppId = kTokenStoreId;
        config.requestTimeoutMs = kRequestTimeoutMs;
        Microsoft::AuthService::configure(config);
        return addAccount(AccountType::Microsoft, kSelf, kGraphCalendar, QStringLiteral("Calendar"),
            Clock::now().addSecs(3600));
    }

    // A new event as the editor stores it: pending, in the machine's zone,
    // with the editor's iCalendar text and no Graph resource.
    Event addLocal(const QString& title, const QDateTime& start, int minutes = 60,
        const QString& rule = QString())
    {
        Event event = newLocal(title, start, minutes);
        event.recurrence_rule = rule;
        event.raw_icalendar = QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\n"
                                             "UID:%1\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
                                  .arg(event.id);
        hub->events()->insert(event);
        return *hub->events()->getById(event.id);
    }

    // What the views show of the calendar in [from, to).
    QList<Event> shown(const QDateTime& from, const QDateTime& to) const
    {
        return EventExpansion::expand(
            hub->events()->getInRange(from, to, { calendar.id }), from, to);
    }

    // The Graph requests of one method, in order.
    QList<LocalHttpServer::Request> requests(const QByteArray& method) const
    {
        QList<LocalHttpServer::Request> found;
        for (const LocalHttpServer::Request& request : graph.server().requests()) {
            if (request.method == method && request.path.startsWith(QLatin1String("/v1.0/")))
                found.append(request);
        }
        return found;
    }
};
