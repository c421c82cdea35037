#pragma once

#include <QSignalSpy>
#include <QString>
#include <QTest>

// The reports of one run of a sync client (the Google, Microsoft and cloud
// clients report alike): whether exactly one ending report came, and what it
// said.
struct RunOutcome
{
    bool finished = false;
    bool completed = false;
    int count = -1;
    QString reason;
};

// Runs `calendar` on `client` and waits up to `milliseconds` for its ending
// report, and a little longer for a second one that must not come.
template<typename Client, typename Calendar>
RunOutcome awaitRun(Client& client, const Calendar& calendar, int milliseconds)
{
    QSignalSpy started(&client, &Client::calendarSyncStarted);
    QSignalSpy completed(&client, &Client::calendarSyncCompleted);
    QSignalSpy failed(&client, &Client::calendarSyncFailed);
    client.syncCalendar(calendar);
    RunOutcome outcome;
    if (started.size() != 1)
        return outcome;
    if (!QTest::qWaitFor([&] { return completed.size() + failed.size() > 0; }, milliseconds))
        qWarning("no report within %d ms", milliseconds);
    QTest::qWait(50); // a second report would come meanwhile
    outcome.finished = completed.size() + failed.size() == 1;
    outcome.completed = completed.size() == 1;
    if (!completed.isEmpty())
        outcome.count = completed.first().at(1).toInt();
    if (!failed.isEmpty())
        outcome.reason = failed.first().at(1).toString();
    return outcome;
}
