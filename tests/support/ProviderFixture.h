#pragma once

#include "model/Account.h"
#include "model/Calendar.h"
#include "model/Clock.h"
#include "support/MemorySecretStore.h"
#include "sync/caldav/RepositoryHub.h"

#include <QTimeZone>
#include <QUuid>

#include <optional>

// A hub over a fresh database with one signed-in account of a provider and
// one of its calendars, on the tests' fake of the provider (`Fake`, which
// takes the tokens stored through `Auth`, the provider's AuthService).
template<typename Fake, typename Auth> struct ProviderFixture : HubFixture
{
    Fake fake;
    MemorySecretStore secrets;
    Account account;
    Calendar calendar;

    // The hub and the fake, listening; the provider is configured next.
    bool start() { return HubFixture::open() && fake.listen(); }

    // The account of `type` (its user `self`) and its calendar `calendarId`,
    // signed in until `expiresAt`.
    bool addAccount(const char* type, const QString& self, const QString& calendarId,
        const QString& calendarName, const QDateTime& expiresAt)
    {
        account.id = QString::fromLatin1(type) + QStringLiteral("-account");
        account.name = account.username = self;
        account.type = QString::fromLatin1(type);
        account.created_at = account.updated_at = Clock::now();
        calendar = newCalendar(calendarId, calendarName);
        signIn(QStringLiteral("access-0"), expiresAt);
        return hub->accounts()->insert(account) && hub->calendars()->insert(calendar);
    }

    Calendar newCalendar(const QString& providerId, const QString& name) const
    {
        Calendar made;
        made.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        made.account_id = account.id;
        made.url = providerId;
        made.name = name;
        made.created_at = made.updated_at = Clock::now();
        return made;
    }

    // The account's stored tokens, which the fake takes.
    void signIn(const QString& access, const QDateTime& expiresAt,
        const QString& refresh = QStringLiteral("refresh-1"))
    {
        Auth::storeTokens(account.id, { access, refresh, expiresAt });
        fake.accessTokens.insert(access);
        fake.refreshTokens.insert(refresh);
    }

    Calendar storedCalendar() const { return *hub->calendars()->getById(calendar.id); }

    // The row of a provider's event, with its reminders and attendees.
    std::optional<Event> rowOf(const QString& providerId) const
    {
        for (const Event& row : hub->events()->getByCalendarIncludingDeleted(calendar.id)) {
            if (row.provider_event_id == providerId)
                return hub->events()->getById(row.id);
        }
        return std::nullopt;
    }

    // A new event as the editor makes it, not stored yet: pending, in the
    // machine's zone.
    Event newLocal(const QString& title, const QDateTime& start, int minutes) const
    {
        Event event;
        event.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        event.uid = event.id;
        event.calendar_id = calendar.id;
        event.title = title;
        event.start_time = start;
        event.end_time = start.addSecs(minutes * 60);
        event.timezone = QString::fromLatin1(start.timeZone().id());
        event.sync_status = QStringLiteral("pending");
        return event;
    }

    // An edit as the editor makes it: the row pending, its stored resource kept.
    bool edit(Event row)
    {
        row.sync_status = QStringLiteral("pending");
        return hub->events()->update(row);
    }
};
