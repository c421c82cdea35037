#pragma once

#include "model/Calendar.h"
#include "model/Event.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class StateHub;
template<typename AuthService, typename CalendarClient> class ProviderRuns;

namespace Google {

class AuthService;
class CalendarClient;

// Two-way sync of Google calendars with the store, one run per syncCalendar:
// the account's access token, the listing (the changes since the calendar's
// sync token, or all of it), the apply in short steps, and the push of the
// calendar's pending rows. Runs of several calendars may proceed at once;
// runs of one calendar go one after the other, whoever started them. Every
// run begins with calendarSyncStarted and ends with exactly one of
// calendarSyncCompleted and calendarSyncFailed.
//
// A row Google refuses never stops a run: it stays pending with its local
// content, the run goes on with the rest and names the refusals by title in
// its failure, and the refusal is remembered (SyncRefusals). Deleting the
// client ends its runs without a report; their rows stay pending.
class SyncClient : public QObject
{
    Q_OBJECT

public:
    SyncClient(StateHub* state, QObject* parent = nullptr);
    ~SyncClient() override;

    // Returns at once.
    virtual void syncCalendar(const Calendar& calendar);
    // Sends the answer (Google's words: "accepted", "declined", "tentative",
    // "needsAction") of the attendee `selfEmail` to `event`; ends in rsvpSent
    // or rsvpFailed and writes nothing.
    void respondToEvent(const Calendar& calendar, const Event& event, const QString& selfEmail,
        const QString& responseStatus);

    // Whether the next runs send rows Google refused before and that were not
    // edited since (true by default). Automatic runs leave them for the next
    // periodic or user-started sync.
    void setRetryRefusedRows(bool retry) { m_retryRefused = retry; }
    bool retriesRefusedRows() const { return m_retryRefused; }

Q_SIGNALS:
    void calendarSyncStarted(const QString& calendarId);
    void calendarSyncCompleted(const QString& calendarId, int eventCount);
    void calendarSyncFailed(const QString& calendarId, const QString& reason);
    // The event's new etag from Google.
    void rsvpSent(const QString& etag);
    void rsvpFailed(const QString& reason);

private:
    struct Run;
    struct Push;
    using RunPtr = std::shared_ptr<Run>;

    void runWithFreshAccessToken(const RunPtr& run, const QString& accessToken);
    void onEventsListed(const RunPtr& run, const QString& accessToken,
        const QList<QJsonObject>& items, const QString& nextSyncToken);
    void runPush(const RunPtr& run, const QString& accessToken, int eventCount);
    void startPush(const RunPtr& run, const Event& row);
    void pushOverrides(const RunPtr& run);
    void sendInsert(const RunPtr& run, Push& push, bool withId);
    void sendUpdate(const RunPtr& run, Push& push, const QString& etag);
    void onWritten(const RunPtr& run, const QString& localId, const QJsonObject& resource);
    void onDeleted(const RunPtr& run, const QString& localId);
    void onFetched(const RunPtr& run, const QString& localId, const QJsonObject& resource);
    void onWriteFailed(
        const RunPtr& run, const QString& localId, const QString& reason, int statusCode);
    void pushed(const RunPtr& run, const QString& localId);
    void fail(const RunPtr& run, const QString& reason);
    void finish(const RunPtr& run);
    void end(const RunPtr& run);

    StateHub* m_state;
    bool m_retryRefused = true;
    std::unique_ptr<ProviderRuns<AuthService, CalendarClient>> m_runs;
};

} // namespace Google
