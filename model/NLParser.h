#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// Natural-language quick entry: one line of English text ("dentist tomorrow at
// 1pm for 90 minutes") becomes an event, a to-do or a reminder.
namespace NLParser {

struct ParsedEvent
{
    // The text left once every recognised phrase is cut out.
    QString title;
    // Start of the event, or the due moment of a to-do or reminder. Invalid for an
    // impossible date ("feb 30").
    QDateTime start;
    std::optional<QDateTime> end;
    // A date was found but no time.
    bool allDay = false;
    // A time phrase or a timed preset ("tonight", "in 2 hours") was found.
    bool hasTime = false;
    // The text begins with a reminder intent ("remind me to ...").
    bool isReminder = false;
    // The text begins with a to-do intent, or names no date, time or intent at all.
    bool isTask = false;
    // The #tags of the text, without the "#", each once (first spelling kept).
    QStringList tags;
};

// Reads `text` relative to `now`, whose date is "today" for every relative phrase.
// `start` and `end` come out in the time zone of `now`, so callers pass local time.
ParsedEvent parse(const QString& text, const QDateTime& now);

} // namespace NLParser
