/*
 * Passes the public iCalendar calls on to the reader, the writers and the text editor, and does
 * the decoding of raw bytes itself. Text from decodeBytes is what parse and parseTasks take.
 */
#include "ical/ICalParser.h"

#include "ical/ICalLines.h"
#include "ical/ICalReader.h"
#include "ical/ICalTextEdit.h"
#include "ical/ICalTimeZoneWriter.h"
#include "ical/ICalWriter.h"

#include <QStringDecoder>

namespace ICalParser {

QList<Event> parse(const QString& text)
{
    return ICalReader::readEvents(text);
}

QList<Task> parseTasks(const QString& text)
{
    return ICalReader::readTasks(text);
}

QString serializeTaskToVCalendar(const Task& task)
{
    return ICalWriter::taskText(task);
}

QString serializeEventToVCalendar(const Event& event)
{
    return ICalWriter::eventText(event);
}

QString updateEventText(const Event& event)
{
    return ICalTextEdit::updateEventText(event);
}

QString replaceVeventDtstartDtend(const QString& raw, const QDateTime& start, const QDateTime& end)
{
    return ICalTextEdit::replaceVeventDtstartDtend(raw, start, end);
}

QString timeZoneComponent(const QTimeZone& zone, const QDateTime& from, const QString& tzid)
{
    return ICalTimeZoneWriter::component(zone, from, tzid);
}

QString addMissingTimeZones(const QString& text)
{
    return ICalTimeZoneWriter::addMissing(text);
}

QString encodeText(const QString& text)
{
    return ICalLines::encodeText(text);
}

QString decodeBytes(const QByteArray& bytes)
{
    // The 'B' of BEGIN helps to tell the encoding besides a byte-order mark. UTF-16 and UTF-32 are
    // decoded right here, as their line breaks are wider than the single octets unfoldBytes looks
    // for.
    if (const auto encoding = QStringConverter::encodingForData(bytes, u'B');
        encoding && *encoding != QStringConverter::Utf8) {
        QStringDecoder decoder(*encoding);
        return decoder(bytes);
    }
    // Octet encodings: a fold may split a character, so unfold first.
    const QByteArray unfolded = ICalLines::unfoldBytes(bytes);
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8(unfolded);
    // Known only after the decoding above. An octet E9 followed by a comma, é in Windows-1252, is
    // an error in UTF-8, and the whole text is then decoded anew.
    if (!utf8.hasError())
        return text;
    QStringDecoder windows1252("windows-1252");
    if (windows1252.isValid())
        return windows1252(unfolded);
    // Latin-1 has a character for every octet, so this last step cannot fail.
    return QString::fromLatin1(unfolded);
}

} // namespace ICalParser
