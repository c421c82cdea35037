#include "app/IcsImportReader.h"

#include "ical/ICalParser.h"

namespace {

const QString kHeader = QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n");
const QString kFooter = QStringLiteral("END:VCALENDAR\r\n");
// Longer than every delimiter line below: a logical line is read no further.
constexpr qsizetype kDelimiterLength = 32;

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// The end of the physical line at `pos` and where the next one starts.
std::pair<qsizetype, qsizetype> physicalLine(const QString& text, qsizetype pos)
{
    qsizetype end = pos;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
        ++end;
    qsizetype next = end;
    if (next < text.size() && text[next] == u'\r')
        ++next;
    if (next < text.size() && text[next] == u'\n' && (next == end || text[next - 1] == u'\r'))
        ++next;
    return { end, next };
}

} // namespace

IcsImportReader::IcsImportReader(QString text) : m_text(std::move(text))
{
    if (m_text.startsWith(QChar(0xFEFF)))
        m_text.remove(0, 1);
    scan();
}

void IcsImportReader::scan()
{
    // The states of the reader's own walk: a BEGIN:VEVENT starts a component
    // wherever it stands; a VTIMEZONE counts only outside one.
    enum class Where { Outside, InEvent, InZone };
    Where where = Where::Outside;
    qsizetype zoneStart = 0;
    qsizetype pos = 0;
    while (pos < m_text.size()) {
        const qsizetype lineStart = pos;
        // The start of the logical line, unfolded up to the delimiters' length.
        QString head;
        auto [end, next] = physicalLine(m_text, pos);
        head = QStringView(m_text).sliced(pos, std::min(end - pos, kDelimiterLength)).toString();
        pos = next;
        while (pos < m_text.size() && isBlank(m_text[pos])) {
            std::tie(end, next) = physicalLine(m_text, pos);
            if (head.size() < kDelimiterLength)
                head += QStringView(m_text).sliced(
                    pos + 1, std::min(end - pos - 1, kDelimiterLength - head.size()));
            pos = next;
        }
        if (head == QLatin1String("BEGIN:VEVENT")) {
            m_starts.append(lineStart);
            where = Where::InEvent;
        } else if (where == Where::InEvent && head == QLatin1String("END:VEVENT")) {
            where = Where::Outside;
        } else if (where == Where::Outside && head == QLatin1String("BEGIN:VTIMEZONE")) {
            zoneStart = lineStart;
            where = Where::InZone;
        } else if (where == Where::InZone && head == QLatin1String("END:VTIMEZONE")) {
            m_zones += QStringView(m_text).sliced(zoneStart, pos - zoneStart);
            if (!m_zones.endsWith(u'\n') && !m_zones.endsWith(u'\r'))
                m_zones += QLatin1String("\r\n");
            where = Where::Outside;
        }
    }
}

QList<Event> IcsImportReader::next(qsizetype count)
{
    if (atEnd() || count < 1)
        return {};
    const qsizetype last = std::min(m_next + count, m_starts.size());
    const qsizetype from = m_starts[m_next];
    const qsizetype to = last < m_starts.size() ? m_starts[last] : m_text.size();
    m_next = last;
    QString batch = kHeader + m_zones;
    batch += QStringView(m_text).sliced(from, to - from);
    if (!batch.endsWith(u'\n') && !batch.endsWith(u'\r'))
        batch += QLatin1String("\r\n");
    batch += kFooter;
    return ICalParser::parse(batch);
}
