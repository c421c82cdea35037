#pragma once

#include "model/Calendar.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class StateHub;

namespace OrvoAccount {
class ApiClient;
}

namespace Orvessa {

// Keeps the cloud calendars and their events in step with the cloud sync
// API. Short-lived: its creator deletes it (deferred) after the last signal
// of what it started.
//
// A calendar run registers the calendar (unless another user shares it with
// this one), pulls the events changed since the last run, and pushes the
// events changed here; it begins with calendarSyncStarted and ends with
// exactly one of calendarSyncCompleted and calendarSyncFailed. Runs of one
// calendar go one after the other, whoever started them; runs of several
// calendars proceed side by side. A row in conflict waits for the user's
// choice and is not pushed. Deleting the client ends its runs without a
// report.
class SyncClient : public QObject
{
    Q_OBJECT

public:
    SyncClient(StateHub* state, OrvoAccount::ApiClient* api, QObject* parent);
    ~SyncClient() override;

    // Returns at once.
    virtual void syncCalendar(const Calendar& calendar);
    // Returns at once; ends with exactly one calendarListPulled.
    virtual void pullCalendarList();
    // `done` (may be empty) runs once, after the last answer, or before this
    // returns when nothing had to be sent.
    virtual void pushCalendarDeletions(std::function<void()> done);

    // The id that names the calendar of `url` in the API's paths.
    static QString serverCalendarId(const QString& url);
    // Whether an answer refused the row: the change trigger does not send it
    // again (its own run's writes would start the next one at once); the tick
    // and the user do. A lapsed sign-in, no answer, a missing event and a
    // newer copy on the server are not the row's fault.
    static bool isRefusal(int status);

    // Whether the next runs send rows the server refused before and that were
    // not edited since (true by default); runs started by a change leave them
    // for the next periodic or user-started sync.
    void setRetryRefusedRows(bool retry) { m_retryRefused = retry; }
    bool retriesRefusedRows() const { return m_retryRefused; }

Q_SIGNALS:
    void calendarSyncStarted(const QString& calendarId);
    // The number of events the pull has stored so far.
    void calendarSyncProgress(const QString& calendarId, int count);
    // `eventCount`: the events the pull wrote.
    void calendarSyncCompleted(const QString& calendarId, int eventCount);
    void calendarSyncFailed(const QString& calendarId, const QString& reason);
    // The number of calendars the pull inserted here (0 when it failed).
    void calendarListPulled(int newCount);

private:
    struct Run;
    using RunPtr = std::shared_ptr<Run>;

    void begin(const RunPtr& run);
    void ensureOnServer(const RunPtr& run);
    void runPull(const RunPtr& run);
    void applyStep(const RunPtr& run);
    void runPush(const RunPtr& run, int pulledCount);
    void sendNext(const RunPtr& run);
    void onPushed(const RunPtr& run, bool ok);
    void dropCalendarsGoneFromServer(const QString& accountId, const QSet<QString>& serverIds);
    void fail(const RunPtr& run, const QString& reason);
    void complete(const RunPtr& run);
    void end(const RunPtr& run);

    StateHub* m_state;
    OrvoAccount::ApiClient* m_api;
    bool m_retryRefused = true;
    // Calendars whose runs this client started and that have not ended.
    QStringList m_running;
};

} // namespace Orvessa
