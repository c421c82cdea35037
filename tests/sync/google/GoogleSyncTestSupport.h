/*
 * Shared support for tests that run Google::SyncClient against a fake Google server. It builds
 * event resources in Google's JSON shape, waits for sync runs, and supplies a fixture with an
 * account, a calendar and a configured AuthService. A test calls open() first and checks its
 * result, then adds local events or fake ones, runs the client and inspects the logged requests.
 */
#pragma once

#include "model/Account.h"
#include "model/Calendar.h"
#include "model/Clock.h"
#include "support/FakeGoogle.h"
#include "support/ProviderFixture.h"
#include "support/RunReports.h"
#include "sync/caldav/RepositoryHub.h"
#include "sync/google/AuthService.h"
#include "sync/google/SyncClient.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

#include <limits>

// Far below kRunWaitMs, so a request that gets no reply can time out, even several times over,
// before the wait for the whole run ends.
inline constexpr int kRequestTimeoutMs = 1000;
inline constexpr int kRunWaitMs = 30000;
inline const QString kTokenStoreId = QStringLiteral("org.example.calendar.google-tests");
inline const QString kSelf = QStringLiteral("me@gmail.example");

inline RunOutcome runGoogle(
    Google::SyncClient& client, const Calendar& calendar, int milliseconds = kRunWaitMs)
{
    return awaitRun(client, calendar, milliseconds);
}

// A timed event resource as Google lists it, in `zone`.
inline QJsonObject googleEvent(const QString& summary, const QDateTime& start, int minutes = 60,
    const QString& zone = QStringLiteral("Europe/Berlin"))
{
    // Times are converted to the zone before formatting, so the text carries its offset: 09:00 in
    // Berlin on 1 June 2024 becomes "2024-06-01T09:00:00+02:00", and with 60 minutes the end is
    // "2024-06-01T10:00:00+02:00".
    const QTimeZone tz(zone.toUtf8());
    return { { QStringLiteral("summary"), summary },
        { QStringLiteral("start"),
            QJsonObject {
                { QStringLiteral("dateTime"), start.toTimeZone(tz).toString(Qt::ISODate) },
                { QStringLiteral("timeZone"), zone } } },
        { QStringLiteral("end"),
            QJsonObject { { QStringLiteral("dateTime"),
                              start.addSecs(minutes * 60).toTimeZone(tz).toString(Qt::ISODate) },
                { QStringLiteral("timeZone"), zone } } } };
}

// Takes wall-clock time, so the instant depends on the season: 9:00 is 07:00 UTC in June but 08:00
// UTC in January.
inline QDateTime berlin(int year, int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone("Europe/Berlin"));
}

// A hub over a fresh database with one signed-in Google account and one of
// its calendars, on a fake Google.
struct GoogleFixture : ProviderFixture<FakeGoogle, Google::AuthService>
{
    FakeGoogle& google = fake;

    bool open()
    {
        // The fake has to be started before its base addresses are read, and the service is
        // configured before the account is added.
        if (!start())
            return false;
        ProviderConfig config;
        config.clientId = QStringLiteral("client");
        config.clientSecret = QStringLiteral("secret");
        config.signInBase = config.tokenBase = google.tokenBase();
        config.apiBase = google.apiBase();
        config.tokenStoreAppId = kTokenStoreId;
        config.requestTimeoutMs = kRequestTimeoutMs;
        Google::AuthService::configure(config);
        // The last argument is an hour ahead of the system time, regardless of any time fixed
        // through Clock.
        return addAccount(AccountType::Google, kSelf, kSelf, QStringLiteral("Personal"),
            QDateTime::currentDateTimeUtc().addSecs(3600));
    }

    // A new event as the editor stores it in a Google calendar: pending, in
    // the machine's zone, without stored resource.
    Event addLocal(const QString& title, const QDateTime& start, int minutes = 60)
    {
        Event event = newLocal(title, start, minutes);
        event.raw_icalendar = QStringLiteral("");
        hub->events()->insert(event);
        // Reads the row back, so the caller works with what the repository holds rather than with
        // the object passed in.
        return *hub->events()->getById(event.id);
    }

    // The API requests of one method, in order.
    QList<FakeService::Logged> requests(const QByteArray& method) const
    {
        // The method is compared exactly, including case, so callers pass it as logged, such as
        // "POST".
        QList<FakeService::Logged> found;
        for (const FakeService::Logged& entry : google.apiRequests()) {
            if (entry.method == method)
                found.append(entry);
        }
        return found;
    }
};
