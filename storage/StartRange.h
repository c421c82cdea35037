#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The range and calendars a start of the program first read for its views,
// kept in a small file beside the store: the next start reads them on the
// reader's thread while it builds its application object, before the views
// can say what they will show. It is a guess only; the views' own range
// decides whether it is taken.
namespace StartRange {

struct Range
{
    QDateTime from;
    QDateTime to;
    QList<QString> calendarIds;
    bool operator==(const Range& other) const;
};

// The file beside the store at `databasePath`.
QString filePath(const QString& databasePath);
// What the last start remembered; nothing when it remembered none, or when
// the file holds no range a view shows (unreadable, reversed, over six weeks).
std::optional<Range> recall(const QString& databasePath);
// Kept for the next start; a failed write is left unsaid (the next start
// then reads when its views ask).
void remember(const QString& databasePath, const Range& range);

} // namespace StartRange
