#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class StateHub;

// The calendar runs one sync client started, kept to one run per calendar by
// the hub's SyncRunGuard, whoever started the others: a run begins once its
// calendar is free and holds it until end(). Runs still held when the client
// goes (a run cut off by its deletion) let their calendars go.
class CalendarRuns
{
public:
    explicit CalendarRuns(StateHub* hub) : m_hub(hub) { }
    ~CalendarRuns();
    CalendarRuns(const CalendarRuns&) = delete;
    CalendarRuns& operator=(const CalendarRuns&) = delete;

    // `begin` runs at once or from the event loop, unless `context` has gone.
    void start(const QString& calendarId, QObject* context, std::function<void()> begin);
    void end(const QString& calendarId);

private:
    StateHub* m_hub;
    QStringList m_running;
};
