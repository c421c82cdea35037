// Feeds arbitrary bytes to the iCalendar reader and checks what the writer
// and the retimer make of every component it returns.
#include "ical/ICalParser.h"

#include <QDateTime>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

QString normalisedLineEnds(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = ICalParser::decodeBytes(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));

    const QDateTime start(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC);
    for (const Event& event : ICalParser::parse(text)) {
        check(!event.uid.isEmpty());
        // A stored event text reads back as that one event, also after a move.
        check(ICalParser::parse(event.raw_icalendar).size() == 1);
        const QString moved = ICalParser::replaceVeventDtstartDtend(
            event.raw_icalendar, start, start.addSecs(3600));
        check(ICalParser::parse(moved).size() == 1);
    }

    for (const Task& task : ICalParser::parseTasks(text)) {
        check(!task.uid.isEmpty());
        // Nothing in a record can break the written text's lines.
        const QList<Task> back = ICalParser::parseTasks(ICalParser::serializeTaskToVCalendar(task));
        QString uid = task.uid;
        uid.remove(u'\r').remove(u'\n');
        if (uid.isEmpty())
            continue;
        check(back.size() == 1);
        check(back.first().title == normalisedLineEnds(task.title));
        check(back.first().description == normalisedLineEnds(task.description));
        check(back.first().reminders.size() <= task.reminders.size());
    }
    return 0;
}
