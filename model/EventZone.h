#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// The time representation of an event's times: that of a time of the event
// (`like`: UTC, a fixed offset, local time or a zone), unless the event's
// `timezone` holds a zone's definition (TimeZones::isDefinition). Such a zone
// is stored as fixed offsets, one per time; its own rules give the offset of
// every other instant, so that a time moved across its clock change keeps the
// zone's wall-clock time.
namespace EventZone {

// `time` as the same instant in that representation.
QDateTime represented(const QDateTime& time, const QDateTime& like, const QString& timezone);

// The instant of a wall-clock time in that representation, in it.
QDateTime atWallTime(QDate date, QTime time, const QDateTime& like, const QString& timezone);

} // namespace EventZone
