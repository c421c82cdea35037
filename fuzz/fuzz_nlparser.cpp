#include "model/NLParser.h"

#include <QTimeZone>

#include <cstdint>
#include <cstdlib>
#include <cstring>

// Input layout: one byte choosing the text encoding and the zone of "now", eight bytes
// moving "now", then the text (UTF-8, or raw UTF-16 so lone surrogates get through).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 9)
        return 0;
    const uint8_t mode = data[0];
    qint64 shift = 0;
    std::memcpy(&shift, data + 1, sizeof shift);
    data += 9;
    size -= 9;

    const QString text = (mode & 1)
        ? QString(reinterpret_cast<const QChar*>(data), qsizetype(size / sizeof(QChar)))
        : QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    // Around 2026, often near a daylight-saving night, sometimes anywhere or invalid.
    QDateTime now(QDate(2026, 3, 28), QTime(23, 40));
    switch ((mode >> 1) & 3) {
    case 0:
        break;
    case 1:
        now = QDateTime(now.date(), now.time(), QTimeZone("Europe/Berlin"));
        break;
    case 2:
        now = QDateTime(now.date(), now.time(), Qt::UTC);
        break;
    case 3:
        now = QDateTime(now.date(), now.time(), Qt::OffsetFromUTC, -9 * 3600 - 1800);
        break;
    }
    now = (mode & 8) ? now.addSecs(shift) : now.addSecs(shift % (400 * 86400));

    const NLParser::ParsedEvent p = NLParser::parse(text, now);
    if ((p.allDay && p.hasTime) || (p.isReminder && p.isTask) || p.title.size() > text.size())
        std::abort();
    if (p.start.isValid() && p.end && p.end->isValid() && *p.end < p.start)
        std::abort();
    return 0;
}
