#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QUtf8StringView>
#include <QVariant>

#include <optional>

// Times as the repositories store them: Qt's ISO 8601 text to the second,
// with "Z" for UTC, a numeric offset ("+02:00") for a zoned or fixed-offset
// time and no suffix for local time. The text keeps the time's own form;
// nothing is converted to UTC. An unset or invalid time is NULL.
namespace StoredTime {

// The stored text of a time; a null text for an invalid or unset one.
QString toText(const QDateTime& time);
QString toText(const std::optional<QDateTime>& time);

// A value to bind: the stored text, or NULL.
QVariant bindValue(const QDateTime& time);
QVariant bindValue(const std::optional<QDateTime>& time);

// The current UTC time (from Clock) as stored text, ending in "Z". Take it
// once per operation so every column written by it gets the same text.
QString nowText();
// The stored text of `time` when it is valid, else nowText().
QString textOrNow(const QDateTime& time);

// Reads stored text back into the form it was written from. SQLite's own
// column-default form "yyyy-MM-dd HH:mm:ss" is UTC. Empty, NULL and
// unreadable text give an invalid time.
QDateTime fromText(QStringView text);
QDateTime fromUtf8(QUtf8StringView text);
std::optional<QDateTime> optionalFromText(QStringView text);
QDateTime read(const QVariant& value);
// The same for optional columns: empty, NULL and unreadable text are unset.
std::optional<QDateTime> readOptional(const QVariant& value);

} // namespace StoredTime
