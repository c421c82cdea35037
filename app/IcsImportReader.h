#pragma once

#include "model/Event.h"

#include <QList>
#include <QString>

// The events of an iCalendar text read a batch of VEVENTs at a time, so a
// long file can show progress and be cancelled between batches. The batches
// together give what one ICalParser::parse of the whole text gives: each
// batch is read with every VTIMEZONE of the text, and the text is cut only
// where a VEVENT begins, where the reader starts a component afresh anyway.
class IcsImportReader
{
public:
    explicit IcsImportReader(QString text);

    // The number of VEVENTs the text begins (complete or not).
    qsizetype componentCount() const { return m_starts.size(); }
    // The VEVENTs read so far.
    qsizetype position() const { return m_next; }
    bool atEnd() const { return m_next >= m_starts.size(); }
    // Reads the next `count` VEVENTs (fewer at the end).
    QList<Event> next(qsizetype count);

private:
    void scan();

    QString m_text;
    // Where each VEVENT's BEGIN line starts in the text.
    QList<qsizetype> m_starts;
    // The text's VTIMEZONE blocks, in text order.
    QString m_zones;
    qsizetype m_next = 0;
};
