#pragma once

#include "model/Calendar.h"
#include "model/Event.h"
#include "model/Task.h"
#include "sync/caldav/CalDavClient.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class StateHub;

// Two-way sync of CalDAV calendars with the store, one run per syncCalendar:
// change tag, one listing by etag of the events and, where the calendar takes
// them, the tasks (the first pull and a forced full sync read every text in
// it), a multiget of the resources whose etag is not the stored one (each
// goes to the events or the tasks by what its text holds), event apply, event
// push, task apply, task push. A pushed series
// is stored as the text that went up, under the etag the server gave it. A run that finds the
// server at the change tag stored with the calendar (that of the last run that applied all of it,
// in this process or an earlier one) lists nothing. Runs of several calendars may proceed at once;
// runs of one calendar go one after the other, whoever started them. Every run begins with
// calendarSyncStarted and ends with exactly one of calendarSyncCompleted and calendarSyncFailed.
//
// A row the server refuses never stops a run: it stays pending with its
// local content, the run goes on with the rest and reports the refusals by
// title in its failure. A server that does not answer as a CalDAV server
// (a PROPFIND or REPORT without a 207 multistatus, a PUT stored with another
// status) ends the run, and nothing it did not confirm counts as synced.
// Deleting the client ends its runs without a report.
class CalDavSyncClient : public QObject
{
    Q_OBJECT

public:
    CalDavSyncClient(StateHub* appState, QObject* parent = nullptr);
    ~CalDavSyncClient() override;

    // Returns at once. The credentials go only to the origin of `serverUrl`
    // (the account's address); the requests go to the calendar's own URL.
    // The fingerprint pins the server certificate when it is not empty.
    virtual void syncCalendar(const Calendar& calendar, const QString& serverUrl,
        const QString& username, const QString& password, const QString& trustedCertSha256);

    // Whether the next runs send rows the server refused before and that were
    // not edited since (true by default). Automatic runs leave them for the
    // next periodic or user-started sync.
    void setRetryRefusedRows(bool retry) { m_retryRefused = retry; }
    bool retriesRefusedRows() const { return m_retryRefused; }
    // A request fails when nothing arrives for this long, when it takes
    // longer than the deadline as a whole, or when its answer grows beyond
    // the cap.
    void setTimeout(int milliseconds);
    void setDeadline(int milliseconds);
    void setMaxReplyBytes(qint64 bytes);

Q_SIGNALS:
    void calendarSyncStarted(const QString& calendarId);
    void calendarSyncProgress(const QString& calendarId, int count);
    void calendarSyncCompleted(const QString& calendarId, int eventCount);
    void calendarSyncFailed(const QString& calendarId, const QString& reason);

private:
    struct Run;
    struct EventPush;
    using RunPtr = std::shared_ptr<Run>;

    void begin(const RunPtr& run);
    void runPull(const RunPtr& run);
    void giveWayToServer(const RunPtr& run);
    void runEventQuery(const RunPtr& run);
    void fetchMissingBodies(const RunPtr& run);
    void applyEvents(const RunPtr& run);
    void applyStep(const RunPtr& run);
    void applied(const RunPtr& run);
    void runPush(const RunPtr& run);
    EventPush loadSeries(const RunPtr& run, const QString& uid) const;
    void pushNextEvent(const RunPtr& run);
    void sendEvent(const RunPtr& run, bool recreate);
    void onEventPushed(const RunPtr& run, int status, const QString& etag, bool recreate);
    void takePutAnswer(const RunPtr& run, const CalDavClient::Response& reply, const QString& title,
        const QString& previousEtag, std::function<void(const QString& etag)> stored);
    void forgetServerCopy(const QString& id);
    void storeChangeTag(const RunPtr& run, const QString& tag);
    void runTaskPull(const RunPtr& run);
    void runTaskPush(const RunPtr& run);
    void pushNextTask(const RunPtr& run);
    void sendTask(const RunPtr& run, bool withEtag);
    void onTaskPushed(const RunPtr& run, int status, const QString& etag, bool retried);
    bool tasksForcedOn(const QString& calendarId) const;
    void handleRefusedTask(const RunPtr& run);
    void refuse(const RunPtr& run, const QString& title, const QString& reason);
    void fail(const RunPtr& run, const QString& reason);
    void complete(const RunPtr& run);
    void end(const RunPtr& run);

    StateHub* m_state;
    bool m_retryRefused = true;
    int m_timeoutMs;
    int m_deadlineMs;
    qint64 m_maxReplyBytes;
    // Calendars whose runs this client started and that have not ended.
    QStringList m_running;
};
