#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace ViewDefaults {
inline constexpr const char* AllCalendarsId = "all-calendars";
} // namespace ViewDefaults

// One saved View, shown as a Calendar Group (row of `calendar_views`). An empty
// calendar_ids array means every visible calendar.
struct ViewDef
{
    QString id;
    QString name;
    QString color;
    QString calendar_ids = QStringLiteral("[]");
    bool is_default = false;
    int sort_order = 0;
    QString sync_status = QStringLiteral("pending");
    QDateTime created_at;
    QDateTime updated_at;
    std::optional<QDateTime> deleted_at;
};
