#pragma once

#include <QLatin1String>
#include <QList>
#include <QString>

// The first component of one kind in a stored text, as logical lines: its own
// properties and its alarms. Writers take from it what the record does not
// hold, so that a local edit keeps what a server or another program wrote.
class StoredComponent
{
public:
    struct Line
    {
        QString name; // upper case
        QString text; // the whole logical line
    };

    struct Alarm
    {
        QString text; // BEGIN:VALARM to END:VALARM, logical lines with CRLF
        QString action; // lower case, "display" when missing
        bool relative = false; // a trigger relative to the start or the end
        bool toEnd = false;
        qint64 seconds = 0;
    };

    // `kind` is "VEVENT" or "VTODO". Lines of other components nested in it
    // count as its properties, in their order.
    StoredComponent(const QString& text, QLatin1String kind);

    bool isValid() const { return m_valid; }
    const QList<Line>& properties() const { return m_properties; }
    const QList<Alarm>& alarms() const { return m_alarms; }

    // The stored alarm for a reminder `minutesBefore` the reference with
    // `action`, where the start lies `startFromReference` and the end
    // `endFromReference` seconds after the reference; each alarm is given out
    // once. nullptr when none matches.
    const Alarm* takeAlarm(int minutesBefore, const QString& action, qint64 startFromReference,
        qint64 endFromReference);

private:
    bool m_valid = false;
    QList<Line> m_properties;
    QList<Alarm> m_alarms;
    QList<bool> m_taken;
};
