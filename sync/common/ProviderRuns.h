#pragma once

#include "model/Calendar.h"
#include "platform/StateHub.h"
#include "storage/CalendarRepository.h"
#include "sync/common/AccessTokenGate.h"
#include "sync/common/CalendarRuns.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

// How a Google or Microsoft sync client reaches its provider: a calendar's
// run waits until no other run holds the calendar (CalendarRuns), reads the
// calendar again, as it may have changed or gone meanwhile, and asks the hub's
// AccessTokenGate for the account's token; the calendar clients it makes carry
// the token and ask the gate for a fresh one when the provider turns theirs
// away. `AuthService` and `CalendarClient` are the provider's own.
template<typename AuthService, typename CalendarClient> class ProviderRuns
{
public:
    using Granted = std::function<void(const QString& accessToken)>;
    using Failed = std::function<void(const QString& reason)>;

    // `owner` is the sync client: the context of every callback and the
    // parent of the calendar clients. `gateText` words the gate's failures
    // in the provider's name; a missing account reads alike for every
    // provider.
    ProviderRuns(StateHub* state, QObject* owner, AccessTokenGate::FailureText gateText)
        : m_state(state)
        , m_owner(owner)
        , m_runs(state)
        , m_gateText([gateText = std::move(gateText)](
                         AccessTokenGate::Failure failure, const QString& reason) {
            return failure == AccessTokenGate::Failure::NoAccount ? AccessTokenGate::noAccountText()
                                                                  : gateText(failure, reason);
        })
    { }

    // Begins `run` (whose `calendar` takes the stored record) once its
    // calendar is free: exactly one of `granted`, `removed` (the calendar is
    // gone) and `failed` follows, unless the owner has gone. The calendar
    // stays held until end().
    template<typename Run>
    void start(const std::shared_ptr<Run>& run, Granted granted, std::function<void()> removed,
        Failed failed)
    {
        m_runs.start(run->calendar.id, m_owner, [this, run, granted, removed, failed] {
            const std::optional<Calendar> fresh = m_state->calendars()->getById(run->calendar.id);
            if (!fresh) {
                removed();
                return;
            }
            run->calendar = *fresh;
            withFreshAccessToken(run->calendar, granted, failed);
        });
    }
    void end(const QString& calendarId) { m_runs.end(calendarId); }

    // The token of the calendar's live account, or the reason there is none.
    void withFreshAccessToken(const Calendar& calendar, Granted onToken, Failed onError)
    {
        AccessTokenGate::of(m_state)->acquireLive<AuthService>(calendar.account_id, m_owner,
            std::move(onToken),
            [onError = std::move(onError), text = m_gateText](AccessTokenGate::Failure failure,
                const QString& reason) { onError(text(failure, reason)); });
    }

    CalendarClient* clientFor(const Calendar& calendar, const QString& accessToken)
    {
        auto* client = new CalendarClient(m_owner);
        client->setAccessToken(accessToken);
        client->setRenewal(AccessTokenGate::of(m_state)->renewal<AuthService>(
            calendar.account_id, client, m_gateText));
        return client;
    }

private:
    StateHub* m_state;
    QObject* m_owner;
    CalendarRuns m_runs;
    AccessTokenGate::FailureText m_gateText;
};
