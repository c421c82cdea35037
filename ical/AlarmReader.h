#pragma once

#include "ical/ICalLines.h"
#include "model/Reminder.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// Collects the VALARMs of one component. An alarm's lines are kept as they
// came; a component keeps at most 100 alarms, and alarms alike in trigger,
// RELATED and ACTION once, so a file with thousands of alarms neither floods
// the reminders nor the stored text.
class AlarmReader
{
public:
    // A kept alarm with a trigger relative to the start or the end.
    struct Relative
    {
        QString action;
        bool toEnd = false;
        qint64 seconds = 0; // signed: negative before the reference
    };

    void reset();
    bool isOpen() const { return m_open; }

    // The alarm's lines go to `block` as they come; at its end they are taken
    // out again when the alarm is not kept.
    void begin(QStringView line, QString& block);
    void read(QStringView line, QString& block);
    void end(QStringView line, QString& block);
    // Drops an alarm its component ended inside of.
    void abandon(QString& block);

    const QList<Relative>& relative() const { return m_relative; }

    // Reminders relative to `reference`: `toEndSeconds` is how far the
    // reference lies from what RELATED=END names (for an event its length,
    // for a task with a due date 0), `toStartSeconds` the same for START.
    QList<Reminder> reminders(qint64 toStartSeconds, qint64 toEndSeconds) const;

private:
    // What makes two alarms alike.
    struct Key
    {
        QString action;
        bool relative = false;
        bool toEnd = false;
        qint64 seconds = 0;
        QString trigger; // the value as written, for any other trigger

        bool operator==(const Key& other) const
        {
            return action == other.action && relative == other.relative && toEnd == other.toEnd
                && seconds == other.seconds && trigger == other.trigger;
        }
    };

    bool m_open = false;
    qsizetype m_start = 0;
    Key m_current;
    QList<Key> m_kept;
    QList<Relative> m_relative;
};
