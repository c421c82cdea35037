#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// One reusable event preset (row of `event_templates`). The record carries no
// sync state, and its reminder list starts empty.
struct EventTemplate
{
    QString id;
    QString name;
    QString title;
    QString description;
    QString location;
    QString color;
    bool is_all_day = false;
    int duration_minutes = 60;
    QString recurrence_rule;
    QString calendar_id;
    QList<int> reminders;
    int sort_order = 0;
    QDateTime created_at;
    QDateTime updated_at;
    std::optional<QDateTime> deleted_at;
    // Moved by every write of the row; markSynced compares it.
    qint64 change_count = 0;
};
