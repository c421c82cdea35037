// Reads arbitrary bytes, writes every event it finds (as a whole text and as an
// update of its stored text) and reads that again: the same events come back.
#include "ical/ICalLines.h"
#include "ical/ICalParser.h"
#include "ical/ICalWriterLines.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Says which property came back otherwise, for the crash report.
#define check(condition) checkThat((condition), #condition)

void checkThat(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "not the same: %s\n", what);
    std::abort();
}

QString normalisedLineEnds(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
}

bool isValid(const std::optional<QDateTime>& t)
{
    return t && t->isValid();
}

// The same time as the event holds it: a date for an all-day event, else an
// instant.
bool sameTime(const QDateTime& a, const QDateTime& b, bool allDay)
{
    if (a.isValid() != b.isValid())
        return false;
    return !a.isValid() || (allDay ? a.date() == b.date() : a == b);
}

// The rule without its UNTIL, which the writer gives the start's value type,
// and without the blanks around its names and list entries, which it drops.
QString ruleWithoutUntil(const QString& rule)
{
    QStringList parts = ICalLines::singleLine(rule).split(u';');
    for (QString& part : parts) {
        QStringList pieces = part.split(u'=');
        for (QString& piece : pieces) {
            QStringList entries = piece.split(u',');
            for (QString& entry : entries)
                entry = entry.trimmed();
            piece = entries.join(u',');
        }
        part = pieces.join(u'=');
    }
    parts.removeIf([](const QString& part) {
        return part.startsWith(QLatin1String("UNTIL="), Qt::CaseInsensitive);
    });
    return parts.join(u';');
}

QStringList emails(const QList<Attendee>& attendees)
{
    QStringList out;
    for (const Attendee& a : attendees) {
        if (!a.email.isEmpty())
            out << a.email;
    }
    return out;
}

QList<int> minutes(const QList<Reminder>& reminders)
{
    QList<int> out;
    for (const Reminder& r : reminders)
        out << r.minutes_before;
    return out;
}

void checkSameEvent(const Event& written, const QString& text)
{
    const QList<Event> back = ICalParser::parse(text);
    check(back.size() == 1);
    const Event& e = back.first();
    // UIDs are written as they are, without breaks; the reader resolves escapes.
    check(e.uid == ICalLines::decodeText(ICalWriterLines::textUid(written)));
    check(e.title == normalisedLineEnds(written.title));
    check(e.description == normalisedLineEnds(written.description));
    check(e.location == normalisedLineEnds(written.location));
    // Without a start nothing says the event lasts whole days.
    check(e.is_all_day == written.is_all_day || !written.start_time.isValid());
    check(sameTime(e.start_time, written.start_time, written.is_all_day));
    if (isValid(written.end_time))
        check(isValid(e.end_time) && sameTime(*e.end_time, *written.end_time, written.is_all_day));
    check(ruleWithoutUntil(e.recurrence_rule) == ruleWithoutUntil(written.recurrence_rule));
    check(e.exception_dates == written.exception_dates);
    check(e.recurrence_dates == written.recurrence_dates);
    check(emails(e.attendees) == emails(written.attendees));
    // Where the text keeps the times as instants (an all-day event's end read
    // from a date-time is written as its date), alarms keep their offsets.
    const bool sameInstants = written.start_time.isValid() && e.start_time == written.start_time
        && isValid(e.end_time) == isValid(written.end_time)
        && (!isValid(written.end_time) || *e.end_time == *written.end_time);
    if (sameInstants)
        check(minutes(e.reminders) == minutes(written.reminders));
    if (!ICalWriterLines::isOverride(written))
        return;
    // An all-day series names its instances by date.
    if (written.is_all_day)
        check(ICalWriterLines::instanceDay(e.recurrence_id, e.start_time.date())
            == ICalWriterLines::instanceDay(written.recurrence_id, written.start_time.date()));
    else
        check(e.recurrence_id == written.recurrence_id);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = ICalParser::decodeBytes(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    for (const Event& event : ICalParser::parse(text)) {
        // A UID that is all line breaks writes as none, and gets another.
        if (ICalWriterLines::textUid(event).isEmpty())
            continue;
        checkSameEvent(event, ICalParser::serializeEventToVCalendar(event));
        checkSameEvent(event, ICalParser::updateEventText(event));
    }
    return 0;
}
