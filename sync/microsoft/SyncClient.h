#pragma once

#include "model/Calendar.h"
#include "model/Event.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class StateHub;
template<typename AuthService, typename CalendarClient> class ProviderRuns;

namespace Microsoft {

class AuthService;
class CalendarClient;

// Two-way sync of Microsoft 365 calendars with the store, one run per
// syncCalendar: the account's access token, one round of the calendar view's
// delta (a first round over a new window when there is no cursor, less than
// a year of the window lies ahead, or Graph let the cursor expire), the apply
// in short steps, the push of the calendar's pending rows, and after a push
// that changed a series one more round, so that its occurrences come back as
// Graph now has them. Runs of several calendars may proceed at once; runs of
// one calendar go one after the other, whoever started them. Every run
// begins with calendarSyncStarted and ends with exactly one of
// calendarSyncCompleted and calendarSyncFailed.
//
// Series made here keep their row, whose rule carries them past the window;
// Graph lists their occurrences, which pair with it as overrides. Series
// made elsewhere are their occurrences inside the window.
//
// A row Graph refuses, or that Graph cannot hold (a repeat rule it has no
// pattern for), never stops a run: it stays pending with its local content,
// the run goes on with the rest and names it by title in its failure, and
// the refusal is remembered (SyncRefusals). Deleting the client ends its runs
// without a report; their rows stay pending.
class SyncClient : public QObject
{
    Q_OBJECT

public:
    SyncClient(StateHub* state, QObject* parent = nullptr);
    ~SyncClient() override;

    // Returns at once.
    virtual void syncCalendar(const Calendar& calendar);
    // Sends the program's answer word ("accepted", "declined" or
    // "tentative") to the organiser of `event` for the signed-in user; any
    // other word fails at once. Ends in rsvpSent or rsvpFailed and writes
    // nothing.
    void respondToEvent(const Calendar& calendar, const Event& event, const QString& response);
    // The user name of the calendar's live account: the user's own address.
    QString accountEmail(const Calendar& calendar) const;

    // Whether the next runs send rows Graph refused before and that were not
    // edited since (true by default). Automatic runs leave them for the next
    // periodic or user-started sync.
    void setRetryRefusedRows(bool retry) { m_retryRefused = retry; }
    bool retriesRefusedRows() const { return m_retryRefused; }

Q_SIGNALS:
    void calendarSyncStarted(const QString& calendarId);
    void calendarSyncCompleted(const QString& calendarId, int eventCount);
    void calendarSyncFailed(const QString& calendarId, const QString& reason);
    // Graph gives no change key for an answer: it comes empty.
    void rsvpSent(const QString& etag);
    void rsvpFailed(const QString& reason);

private:
    struct Run;
    struct Push;
    using RunPtr = std::shared_ptr<Run>;

    void runWithFreshAccessToken(const RunPtr& run, const QString& accessToken);
    void onEventsListed(const RunPtr& run, const QString& accessToken,
        const QList<QJsonObject>& items, const QString& deltaToken);
    void runPush(const RunPtr& run, const QString& accessToken, int eventCount);
    void startPush(const RunPtr& run, const Event& row);
    void pushOverrides(const RunPtr& run);
    void sendInsert(const RunPtr& run, Push& push);
    void sendUpdate(const RunPtr& run, Push& push, const QString& etag);
    void onWritten(const RunPtr& run, const QString& localId, const QJsonObject& resource);
    void onDeleted(const RunPtr& run, const QString& localId);
    void onFetched(const RunPtr& run, const QString& localId, const QJsonObject& resource);
    void onInstances(
        const RunPtr& run, const QString& localId, const QList<QJsonObject>& instances);
    void onWriteFailed(
        const RunPtr& run, const QString& localId, const QString& reason, int statusCode);
    void deleteExceptions(const RunPtr& run, Push& push);
    void refuse(const RunPtr& run, const Event& row, const QString& reason, bool remember);
    void addExceptionDate(const Event& occurrence);
    void pushed(const RunPtr& run, const QString& localId);
    void fail(const RunPtr& run, const QString& reason);
    void finish(const RunPtr& run);

    StateHub* m_state;
    bool m_retryRefused = true;
    std::unique_ptr<ProviderRuns<AuthService, CalendarClient>> m_runs;
};

} // namespace Microsoft
