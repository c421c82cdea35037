#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

#include <optional>

// One alarm of an event (row of `reminders`) or of a task (row of `task_reminders`).
struct Reminder
{
    Q_DECLARE_TR_FUNCTIONS(Reminder)

public:
    QString id;
    QString event_id;
    QString task_id;
    int minutes_before = 0;
    QString action = QStringLiteral("display");
    bool acknowledged = false;
    std::optional<QDateTime> trigger_time;

    // "At time of event", "15 minutes before", "2 hours before", "1 day before", ...;
    // a negative offset fires after the start: "15 minutes after the start".
    QString displayText() const;

private:
    static QString afterStartText(qint64 minutes);
};
