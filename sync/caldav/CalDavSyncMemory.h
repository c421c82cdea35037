#pragma once

#include <QObject>
#include <QSet>
#include <QString>

class StateHub;

// What the CalDAV runs of this process remember between runs, per state hub:
// the calendars whose next run lets the server's copy win, and the resources
// found to repeat an event of another one, which are reported once. Nothing
// of it is stored.
class CalDavSyncMemory : public QObject
{
    Q_OBJECT

public:
    // The hub's memory, created as its child on first use.
    static CalDavSyncMemory* of(StateHub* hub);

    // True the first time a calendar's resource is noted as a repeat.
    bool noteRepeatedResource(const QString& calendarId, const QString& href);

    // The user asked for the server's copy of the calendar (a forced full
    // sync): once the next run finds the calendar on the server, unsent edits
    // of rows the server has give way to its copy, and a listing may empty the
    // calendar. Taken by that run.
    void requestServerCopy(const QString& calendarId);
    bool takeServerCopyRequest(const QString& calendarId);

private:
    explicit CalDavSyncMemory(QObject* parent);

    QSet<QString> m_serverCopies;
    QSet<QString> m_repeatedResources;
};
