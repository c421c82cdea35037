#include "model/RruleExpander.h"

#include <QTimeZone>

#include <cstdint>
#include <cstdlib>
#include <cstring>

// Input layout: one byte choosing the series' time representation and the range,
// eight bytes moving the series start, four bytes sizing the range, then the
// rule text and, after the first newline, the exception-date JSON and after
// the second the recurrence-date JSON (UTF-8).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 13)
        return 0;
    const uint8_t mode = data[0];
    qint64 shift = 0;
    std::memcpy(&shift, data + 1, sizeof shift);
    uint32_t span = 0;
    std::memcpy(&span, data + 9, sizeof span);
    data += 13;
    size -= 13;
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<QByteArray> fields = text.split('\n');

    Event event;
    event.id = event.uid = QStringLiteral("fuzz");
    event.recurrence_rule = QString::fromUtf8(fields.value(0));
    event.exception_dates = QString::fromUtf8(fields.value(1));
    event.recurrence_dates = QString::fromUtf8(fields.value(2));
    const qsizetype maxDates = event.recurrence_dates.count(u',') + 1;

    // Near a daylight-saving night in 2025, in every kind of time representation.
    const QDate date(2025, 3, 29);
    const QTime time(2, 30);
    switch (mode & 3) {
    case 0:
        event.start_time = QDateTime(date, time, Qt::LocalTime);
        break;
    case 1:
        event.start_time = QDateTime(date, time, QTimeZone("Europe/Berlin"));
        break;
    case 2:
        event.start_time = QDateTime(date, time, Qt::UTC);
        break;
    case 3:
        event.start_time = QDateTime(date, time, Qt::OffsetFromUTC, -9 * 3600 - 1800);
        break;
    }
    // Mostly within a century of the range; sometimes anywhere at all.
    event.start_time = event.start_time.addSecs((mode & 4) ? shift : shift % (100LL * 365 * 86400));
    if (mode & 8)
        event.end_time = event.start_time.addSecs(qint64(span % (40 * 86400)) - 86400);

    // Up to three years; rarely up to thousands (10000 occurrences are slow to build).
    QDateTime from(QDate(2025, 3, 1), QTime(0, 0), Qt::UTC);
    QDateTime to = from.addSecs(
        (mode & 16) && (mode & 64) ? qint64(span) * 60 : qint64(span % (3 * 366 * 86400)));
    if (mode & 32)
        from = QDateTime();

    const QList<Event> occurrences = RruleExpander::expand(event, from, to);
    if (occurrences.size() > 10001 + maxDates)
        std::abort();
    for (qsizetype i = 0; i < occurrences.size(); ++i) {
        const Event& occurrence = occurrences[i];
        if (!occurrence.start_time.isValid() || !(occurrence.start_time < to))
            std::abort();
        // Only a zero-length occurrence may end at the range start: its start is there.
        if (from.isValid() && occurrence.end_time && !(*occurrence.end_time > from)
            && !(occurrence.start_time == from && *occurrence.end_time == from))
            std::abort();
        if (i > 0 && !(occurrences[i - 1].start_time < occurrence.start_time))
            std::abort();
        if (RruleExpander::isRecurring(event) && occurrence.recurrence_id.isEmpty())
            std::abort();
    }
    return 0;
}
