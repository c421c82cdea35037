#include "ical/ICalParser.h"

#include "model/Clock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringDecoder>
#include <QTimeZone>
#include <QVarLengthArray>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace {

const QLatin1String kCalendarHeader("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                                    "PRODID:-//Orvessa//Calendar Desktop//EN\r\n");
const QLatin1String kCalendarFooter("END:VCALENDAR\r\n");
const QLatin1String kCrlf("\r\n");
const QLatin1String kBeginEvent("BEGIN:VEVENT");
const QLatin1String kEndEvent("END:VEVENT");
const QLatin1String kBeginTodo("BEGIN:VTODO");
const QLatin1String kEndTodo("END:VTODO");
const QLatin1String kBeginAlarm("BEGIN:VALARM");
const QLatin1String kEndAlarm("END:VALARM");
const QLatin1String kUtcFormat("yyyyMMdd'T'HHmmss'Z'");
const QLatin1String kDateFormat("yyyyMMdd");

constexpr qint64 kSecondsPerDay = 86400;
// Far beyond any real duration, small enough that no date arithmetic overflows.
constexpr qint64 kMaxDurationSeconds = 1'000'000'000'000;
constexpr char16_t kByteOrderMark = 0xFEFF;

// Walks the logical lines of a text. Physical lines end at CRLF, LF or a lone
// CR; a line that begins with a blank or a tab continues the line before it
// (without that first character). A continuation at the very start of the text
// is a line of its own.
class LogicalLines
{
public:
    explicit LogicalLines(QStringView text) : m_text(text) { }

    // The next logical line; the view stays valid until the next call.
    bool next(QStringView& line)
    {
        QStringView first;
        if (!nextPiece(first))
            return false;
        bool joined = false;
        QStringView piece;
        while (nextPiece(piece)) {
            if (piece.isEmpty() || (piece.front() != u' ' && piece.front() != u'\t')) {
                m_peeked = piece;
                break;
            }
            if (!joined) {
                m_joined.clear();
                m_joined.append(first);
                joined = true;
            }
            m_joined.append(piece.sliced(1));
        }
        line = joined ? QStringView(m_joined) : first;
        return true;
    }

private:
    bool nextPiece(QStringView& piece)
    {
        if (m_peeked) {
            piece = *m_peeked;
            m_peeked.reset();
            return true;
        }
        if (m_done)
            return false;
        const char16_t* data = m_text.utf16();
        const qsizetype size = m_text.size();
        qsizetype i = m_pos;
        while (i < size && data[i] != u'\n' && data[i] != u'\r')
            ++i;
        piece = m_text.sliced(m_pos, i - m_pos);
        if (i >= size)
            m_done = true;
        else if (data[i] == u'\r' && i + 1 < size && data[i + 1] == u'\n')
            m_pos = i + 2;
        else
            m_pos = i + 1;
        return true;
    }

    QStringView m_text;
    qsizetype m_pos = 0;
    bool m_done = false;
    std::optional<QStringView> m_peeked;
    QString m_joined;
};

// Index of `ch` at or after `from` outside double-quoted parameter values, or -1.
qsizetype indexOfUnquoted(QStringView s, char16_t ch, qsizetype from)
{
    bool quoted = false;
    for (qsizetype i = from; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c == u'"')
            quoted = !quoted;
        else if (c == ch && !quoted)
            return i;
    }
    return -1;
}

// One content line split up. The views point into the line.
struct Property
{
    QStringView name;
    QStringView value;
    // Name and value as written (quotes kept), in line order.
    QVarLengthArray<std::pair<QStringView, QStringView>, 6> parameters;

    bool is(QLatin1String n) const
    {
        return name.size() == n.size() && name.compare(n, Qt::CaseInsensitive) == 0;
    }

    // The parameter's value as written; when it occurs twice the later one wins.
    std::optional<QStringView> param(QLatin1String key) const
    {
        for (auto it = parameters.crbegin(); it != parameters.crend(); ++it) {
            if (it->first.size() == key.size() && it->first.compare(key, Qt::CaseInsensitive) == 0)
                return it->second;
        }
        return std::nullopt;
    }
};

// The name ends at the first ';' or ':'; the value starts after the first colon
// that is not inside a quoted parameter value (with an unbalanced quote, after
// the first colon). A line without colon is all name. Parameter pieces without
// a name before their '=' are dropped.
Property splitProperty(QStringView line)
{
    Property p;
    qsizetype i = 0;
    while (i < line.size() && line[i] != u';' && line[i] != u':')
        ++i;
    if (i == line.size()) {
        p.name = line;
        return p;
    }
    qsizetype colon = i;
    if (line[i] == u';') {
        colon = indexOfUnquoted(line, u':', i);
        if (colon < 0)
            colon = line.indexOf(u':', i);
        if (colon < 0) {
            p.name = line;
            return p;
        }
        const QStringView parameters = line.sliced(i, colon - i);
        qsizetype pos = 0;
        while (pos < parameters.size()) {
            const qsizetype start = pos + 1;
            qsizetype end = indexOfUnquoted(parameters, u';', start);
            if (end < 0)
                end = parameters.size();
            const QStringView piece = parameters.sliced(start, end - start);
            const qsizetype eq = piece.indexOf(u'=');
            if (eq > 0)
                p.parameters.append({ piece.first(eq), piece.sliced(eq + 1) });
            pos = end;
        }
    }
    p.name = line.first(i);
    p.value = line.sliced(colon + 1);
    return p;
}

QStringView unquotedView(QStringView v)
{
    if (v.size() >= 2 && v.front() == u'"' && v.back() == u'"')
        return v.sliced(1, v.size() - 2);
    return v;
}

QString unquoted(QStringView v)
{
    return unquotedView(v).toString();
}

// Resolves \, \; \\ \n \N; any other backslash stays as it is.
QString decodeText(QStringView value)
{
    if (!value.contains(u'\\'))
        return value.toString();
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'\\' && i + 1 < value.size()) {
            const QChar n = value[i + 1];
            if (n == u',' || n == u';' || n == u'\\') {
                out += n;
                ++i;
                continue;
            }
            if (n == u'n' || n == u'N') {
                out += u'\n';
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// `count` decimal digits at `from`, or -1 when one of them is no digit.
int readDigits(QStringView s, qsizetype from, int count)
{
    int v = 0;
    for (int k = 0; k < count; ++k) {
        const char16_t c = s[from + k].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

QDate readDate(QStringView s)
{
    const int y = readDigits(s, 0, 4);
    const int m = readDigits(s, 4, 2);
    const int d = readDigits(s, 6, 2);
    if (y < 0 || m < 0 || d < 0)
        return {};
    return QDate(y, m, d);
}

// Zones are looked up once per text: building a QTimeZone reads the zone
// database. The ids are kept too, so every event of a zone shares one string.
class ZoneCache
{
public:
    struct Entry
    {
        QString id;
        QTimeZone zone;
    };

    Entry entry(QStringView id)
    {
        for (const Entry& e : std::as_const(m_entries)) {
            if (e.id == id)
                return e;
        }
        m_entries.append({ id.toString(), QTimeZone(id.toUtf8()) });
        return m_entries.constLast();
    }

private:
    QList<Entry> m_entries;
};

// A date "yyyyMMdd" is local midnight of that date (dateOnly set); a date-time
// "yyyyMMddTHHmmss" is UTC with a trailing Z, else the wall-clock time in the
// TZID zone when it names a known one, else local time. Anything else is invalid.
QDateTime parseDateTime(QStringView value, const Property& prop, bool& dateOnly, ZoneCache& zones)
{
    dateOnly = false;
    if (value.size() == 8 && !value.contains(u'T')) {
        dateOnly = true;
        const QDate date = readDate(value);
        return date.isValid() ? QDateTime(date, QTime(0, 0), Qt::LocalTime) : QDateTime();
    }
    const bool utc = value.endsWith(u'Z');
    const QStringView body = utc ? value.chopped(1) : value;
    if (body.size() != 15 || body[8] != u'T')
        return {};
    const QDate date = readDate(body);
    const int h = readDigits(body, 9, 2);
    const int mi = readDigits(body, 11, 2);
    const int s = readDigits(body, 13, 2);
    if (!date.isValid() || h < 0 || mi < 0 || s < 0 || !QTime::isValid(h, mi, s))
        return {};
    const QTime time(h, mi, s);
    if (utc)
        return QDateTime(date, time, Qt::UTC);
    if (const auto tzid = prop.param(QLatin1String("TZID")); tzid && !tzid->isEmpty()) {
        const QTimeZone zone = zones.entry(*tzid).zone;
        if (zone.isValid())
            return QDateTime(date, time, zone);
    }
    return QDateTime(date, time, Qt::LocalTime);
}

QDateTime parseDateTime(const Property& prop, bool& dateOnly, ZoneCache& zones)
{
    return parseDateTime(prop.value, prop, dateOnly, zones);
}

QString formatUtc(const QDateTime& t)
{
    return t.toUTC().toString(kUtcFormat);
}

// "P[n]W", "P[n]D", "P[n]DT[n]H[n]M[n]S": a month before T counts 30 days.
// Unsigned only: a value not starting with "P" gives 0.
qint64 parseDurationSeconds(QStringView value)
{
    if (value.isEmpty() || value.front() != u'P')
        return 0;
    qint64 total = 0;
    qint64 number = 0;
    bool timePart = false;
    for (qsizetype i = 1; i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
        if (c == u'T') {
            timePart = true;
            continue;
        }
        if (c >= u'0' && c <= u'9') {
            number = std::min(number * 10 + (c - u'0'), kMaxDurationSeconds);
            continue;
        }
        qint64 unit = 0;
        switch (c) {
        case u'W':
            unit = 7 * kSecondsPerDay;
            break;
        case u'D':
            unit = kSecondsPerDay;
            break;
        case u'H':
            unit = timePart ? 3600 : 0;
            break;
        case u'M':
            unit = timePart ? 60 : 30 * kSecondsPerDay;
            break;
        case u'S':
            unit = timePart ? 1 : 0;
            break;
        default:
            break;
        }
        total = std::min(total + number * unit, kMaxDurationSeconds);
        number = 0;
    }
    return total;
}

// Minutes of a relative trigger, its sign dropped; -1 for an absolute or
// unreadable one.
int parseTriggerMinutes(QStringView value)
{
    QStringView v = value.trimmed();
    if (!v.isEmpty() && (v.front() == u'-' || v.front() == u'+'))
        v = v.sliced(1);
    if (v.isEmpty() || v.front() != u'P')
        return -1;
    return int(std::min<qint64>(parseDurationSeconds(v) / 60, std::numeric_limits<int>::max()));
}

// A code value in lower case; the usual ones share one string.
QString lowerCode(QStringView v)
{
    static const QString kCommon[] = {
        QStringLiteral("confirmed"),
        QStringLiteral("tentative"),
        QStringLiteral("cancelled"),
        QStringLiteral("needs-action"),
        QStringLiteral("in-process"),
        QStringLiteral("completed"),
        QStringLiteral("accepted"),
        QStringLiteral("declined"),
        QStringLiteral("delegated"),
        QStringLiteral("display"),
        QStringLiteral("audio"),
        QStringLiteral("email"),
        QStringLiteral("individual"),
        QStringLiteral("group"),
        QStringLiteral("resource"),
        QStringLiteral("room"),
        QStringLiteral("chair"),
    };
    for (const QString& code : kCommon) {
        if (v.size() == code.size() && v.compare(code, Qt::CaseInsensitive) == 0)
            return code;
    }
    return v.toString().toLower();
}

int toIntOrZero(QStringView v)
{
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    return ok ? n : 0;
}

bool isParentRelation(const Property& p)
{
    const auto relType = p.param(QLatin1String("RELTYPE"));
    return !relType || relType->compare(QLatin1String("PARENT"), Qt::CaseInsensitive) == 0;
}

QStringView withoutMailto(QStringView v)
{
    const QLatin1String mailto("mailto:");
    return v.startsWith(mailto, Qt::CaseInsensitive) ? v.sliced(mailto.size()) : v;
}

// Splits at every comma not escaped by a backslash; blank pieces are dropped.
QStringList parseCategories(QStringView value)
{
    QStringList out;
    qsizetype start = 0;
    qsizetype i = 0;
    while (true) {
        if (i >= value.size() || value[i] == u',') {
            const qsizetype end = std::min(i, value.size());
            const QStringView piece = value.sliced(start, end - start).trimmed();
            if (!piece.isEmpty())
                out.append(decodeText(piece));
            if (i >= value.size())
                break;
            start = ++i;
            continue;
        }
        i += value[i] == u'\\' ? 2 : 1;
    }
    return out;
}

Attendee parseAttendee(const Property& p)
{
    Attendee a;
    a.email = withoutMailto(p.value).toString();
    if (const auto cn = p.param(QLatin1String("CN")))
        a.name = unquoted(*cn);
    if (const auto role = p.param(QLatin1String("ROLE"))) {
        const QString r = lowerCode(unquotedView(*role));
        if (r == QLatin1String("req-participant"))
            a.role = QStringLiteral("required");
        else if (r == QLatin1String("opt-participant"))
            a.role = QStringLiteral("optional");
        else if (!r.isEmpty())
            a.role = r;
    }
    if (const auto partStat = p.param(QLatin1String("PARTSTAT")); partStat && !partStat->isEmpty())
        a.status = lowerCode(unquotedView(*partStat));
    if (const auto cuType = p.param(QLatin1String("CUTYPE")))
        a.type = lowerCode(unquotedView(*cuType));
    if (const auto rsvp = p.param(QLatin1String("RSVP")))
        a.rsvp = unquotedView(*rsvp).compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
    return a;
}

// Collects one VALARM: only its ACTION and a relative TRIGGER count.
struct AlarmReader
{
    bool open = false;
    QString action;
    int minutes = -1;

    void begin()
    {
        open = true;
        action.clear();
        minutes = -1;
    }

    void read(const Property& p)
    {
        if (p.is(QLatin1String("ACTION")))
            action = lowerCode(p.value);
        else if (p.is(QLatin1String("TRIGGER")))
            minutes = parseTriggerMinutes(p.value);
    }

    void end(QList<Reminder>& reminders)
    {
        if (open && minutes >= 0) {
            Reminder r;
            r.minutes_before = minutes;
            if (!action.isEmpty())
                r.action = action;
            reminders.append(r);
        }
        open = false;
    }
};

// State of the component being read; `Reader` adds what a kind of component
// reads (readProperty) and keeps (finish).
template<typename Record> struct ComponentReader
{
    explicit ComponentReader(ZoneCache& z) : zones(z) { }

    // Resets the record and starts the block text with `header` and the BEGIN
    // line, sized like the last block.
    void beginComponent(QLatin1String header, QStringView line)
    {
        record = Record();
        alarm = AlarmReader();
        const qsizetype lastSize = block.size();
        block = QString();
        block.reserve(lastSize + 256);
        block.append(header);
        block.append(line);
        block.append(kCrlf);
    }

    // The properties events and tasks read alike; false for any other.
    bool readSharedProperty(const Property& p)
    {
        bool dateOnly = false;
        if (p.is(QLatin1String("UID")))
            record.uid = decodeText(p.value);
        else if (p.is(QLatin1String("SUMMARY")))
            record.title = decodeText(p.value);
        else if (p.is(QLatin1String("DESCRIPTION")))
            record.description = decodeText(p.value);
        else if (p.is(QLatin1String("STATUS")))
            record.status = lowerCode(p.value);
        else if (p.is(QLatin1String("SEQUENCE")))
            record.sequence = toIntOrZero(p.value);
        else if (p.is(QLatin1String("CREATED")))
            record.created = parseDateTime(p, dateOnly, zones);
        else if (p.is(QLatin1String("LAST-MODIFIED")))
            record.last_modified = parseDateTime(p, dateOnly, zones);
        else
            return false;
        return true;
    }

    ZoneCache& zones;
    Record record;
    QString block;
    AlarmReader alarm;
};

class EventReader : public ComponentReader<Event>
{
public:
    using ComponentReader::ComponentReader;

    void begin(QStringView line)
    {
        beginComponent(kCalendarHeader, line);
        durationSeconds = 0;
        dtendSeen = false;
        startDateOnly = false;
        exceptionDates = QJsonArray();
    }

    void readProperty(const Property& p)
    {
        if (readSharedProperty(p))
            return;
        bool dateOnly = false;
        if (p.is(QLatin1String("LOCATION"))) {
            record.location = decodeText(p.value);
        } else if (p.is(QLatin1String("DTSTART"))) {
            record.start_time = parseDateTime(p, dateOnly, zones);
            startDateOnly = dateOnly;
            if (dateOnly)
                record.is_all_day = true;
            if (const auto tzid = p.param(QLatin1String("TZID")))
                record.timezone = zones.entry(*tzid).id;
        } else if (p.is(QLatin1String("DTEND"))) {
            record.end_time = parseDateTime(p, dateOnly, zones);
            dtendSeen = true;
        } else if (p.is(QLatin1String("DURATION"))) {
            durationSeconds = parseDurationSeconds(p.value);
        } else if (p.is(QLatin1String("RRULE"))) {
            record.recurrence_rule = p.value.toString();
        } else if (p.is(QLatin1String("EXDATE"))) {
            readExceptionDates(p);
        } else if (p.is(QLatin1String("RECURRENCE-ID"))) {
            const QDateTime t = parseDateTime(p, dateOnly, zones);
            record.recurrence_id = t.isValid() ? formatUtc(t) : p.value.toString();
        } else if (p.is(QLatin1String("URL"))) {
            record.event_url = p.value.toString();
        } else if (p.is(QLatin1String("ORGANIZER"))) {
            record.organizer_email = withoutMailto(p.value).toString();
            if (const auto cn = p.param(QLatin1String("CN")))
                record.organizer_name = unquoted(*cn);
        } else if (p.is(QLatin1String("ATTENDEE"))) {
            record.attendees.append(parseAttendee(p));
        } else if (p.is(QLatin1String("RELATED-TO"))) {
            if (record.related_to_uid.isEmpty() && isParentRelation(p))
                record.related_to_uid = decodeText(p.value);
        }
    }

    bool finish()
    {
        if (record.uid.isEmpty())
            return false;
        if (!dtendSeen && durationSeconds > 0 && record.start_time.isValid()) {
            // A whole-day duration of an all-day event ends on a local midnight too.
            record.end_time = startDateOnly && durationSeconds % kSecondsPerDay == 0
                ? record.start_time.addDays(durationSeconds / kSecondsPerDay)
                : record.start_time.addSecs(durationSeconds);
        }
        if (!record.recurrence_id.isEmpty())
            record.master_event_uid = record.uid;
        if (!exceptionDates.isEmpty())
            record.exception_dates
                = QString::fromUtf8(QJsonDocument(exceptionDates).toJson(QJsonDocument::Compact));
        block.append(kCalendarFooter);
        record.raw_icalendar = block;
        return true;
    }

private:
    // Each value becomes "yyyyMMdd" (a date) or "yyyyMMddTHHmmssZ" (an instant).
    void readExceptionDates(const Property& p)
    {
        for (const QStringView v : p.value.tokenize(u',')) {
            bool dateOnly = false;
            const QDateTime t = parseDateTime(v.trimmed(), p, dateOnly, zones);
            if (t.isValid())
                exceptionDates.append(dateOnly ? t.date().toString(kDateFormat) : formatUtc(t));
        }
    }

    qint64 durationSeconds = 0;
    bool dtendSeen = false;
    bool startDateOnly = false;
    QJsonArray exceptionDates;
};

class TaskReader : public ComponentReader<Task>
{
public:
    using ComponentReader::ComponentReader;

    void begin(QStringView line) { beginComponent(QLatin1String(), line); }

    void readProperty(const Property& p)
    {
        if (readSharedProperty(p))
            return;
        bool dateOnly = false;
        if (p.is(QLatin1String("DTSTART"))) {
            record.start_date = parseDateTime(p, dateOnly, zones);
            record.start_is_date_only = dateOnly;
        } else if (p.is(QLatin1String("DUE"))) {
            record.due_date = parseDateTime(p, dateOnly, zones);
            record.due_is_date_only = dateOnly;
        } else if (p.is(QLatin1String("COMPLETED"))) {
            record.completed_date = parseDateTime(p, dateOnly, zones);
        } else if (p.is(QLatin1String("PRIORITY"))) {
            record.priority = toIntOrZero(p.value);
        } else if (p.is(QLatin1String("PERCENT-COMPLETE"))) {
            record.percent_complete = toIntOrZero(p.value);
        } else if (p.is(QLatin1String("RRULE"))) {
            record.recurrence_rule = p.value.toString();
        } else if (p.is(QLatin1String("CATEGORIES"))) {
            record.categories = parseCategories(p.value);
        } else if (p.is(QLatin1String("RELATED-TO"))) {
            if (isParentRelation(p))
                record.parent_task_uid = decodeText(p.value);
        } else if (p.is(QLatin1String("X-ORVESSA-REPEAT-MODE"))) {
            if (p.value.trimmed() == QLatin1String("fromCompletionDate"))
                record.repeat_mode = QStringLiteral("fromCompletionDate");
        } else if (p.is(QLatin1String("X-ORVESSA-ITEM-TYPE"))) {
            if (p.value.trimmed().compare(QLatin1String("reminder"), Qt::CaseInsensitive) == 0)
                record.item_type = QStringLiteral("reminder");
        } else if (p.is(QLatin1String("X-ORVESSA-SORT-ORDER"))) {
            bool ok = false;
            const int order = p.value.trimmed().toInt(&ok);
            if (ok && order > 0)
                record.sort_order = order;
        }
    }

    bool finish()
    {
        if (record.uid.isEmpty())
            return false;
        record.raw_icalendar = block;
        return true;
    }
};

// A physical line that folds onto the one before it.
bool isContinuation(QStringView line)
{
    return !line.isEmpty() && (line.front() == u' ' || line.front() == u'\t');
}

// An empty line, or one that still begins with a blank after unfolding (a
// continuation of an empty line). It holds no property, and kept in the stored
// text it would fold onto the line before it when read again.
bool isNoContentLine(QStringView line)
{
    return line.isEmpty() || isContinuation(line);
}

// The walk shared by events and tasks: exact BEGIN/END lines open and close a
// component (a second BEGIN starts it over); lines of a nested VALARM feed the
// alarm only; lines outside a component and lines without content are skipped.
template<typename Reader, typename Record>
QList<Record> readComponents(const QString& text, QLatin1String beginLine, QLatin1String endLine)
{
    QStringView rest(text);
    if (rest.startsWith(QChar(kByteOrderMark)))
        rest = rest.sliced(1);
    QList<Record> result;
    ZoneCache zones;
    Reader reader(zones);
    LogicalLines lines(rest);
    bool inside = false;
    QStringView line;
    while (lines.next(line)) {
        if (line == beginLine) {
            reader.begin(line);
            inside = true;
            continue;
        }
        if (!inside || isNoContentLine(line))
            continue;
        reader.block.append(line);
        reader.block.append(kCrlf);
        if (line == endLine) {
            inside = false;
            if (reader.finish())
                result.append(std::move(reader.record));
        } else if (line == kBeginAlarm) {
            reader.alarm.begin();
        } else if (line == kEndAlarm) {
            reader.alarm.end(reader.record.reminders);
        } else if (reader.alarm.open) {
            reader.alarm.read(splitProperty(line));
        } else {
            reader.readProperty(splitProperty(line));
        }
    }
    return result;
}

// Values written unescaped (UIDs, rules, codes) must not break the line.
QString singleLine(const QString& value)
{
    if (!value.contains(u'\r') && !value.contains(u'\n'))
        return value;
    QString out = value;
    out.remove(u'\r');
    out.remove(u'\n');
    return out;
}

void appendLine(QString& out, QLatin1String name, const QString& value)
{
    out.append(name);
    out.append(value);
    out.append(kCrlf);
}

// "NAME;VALUE=DATE:yyyyMMdd" from the stored date as it is, else "NAME:" and UTC.
QString dateLine(const char* name, const QDateTime& t, bool dateOnly)
{
    const QString property = QLatin1String(name);
    return dateOnly ? property + QLatin1String(";VALUE=DATE:") + t.date().toString(kDateFormat)
                    : property + u':' + formatUtc(t);
}

void appendDateLine(QString& out, const char* name, const QDateTime& t, bool dateOnly)
{
    out.append(dateLine(name, t, dateOnly));
    out.append(kCrlf);
}

// One VALARM per reminder; `trigger` is the TRIGGER property with its parameters.
void appendAlarms(
    QString& out, const QList<Reminder>& reminders, const QString& title, QLatin1String trigger)
{
    for (const Reminder& r : reminders) {
        out.append(QLatin1String("BEGIN:VALARM\r\n"));
        appendLine(out, QLatin1String("ACTION:"),
            r.action.isEmpty() ? QStringLiteral("DISPLAY") : singleLine(r.action).toUpper());
        // A display alarm needs a text to show.
        appendLine(out, QLatin1String("DESCRIPTION:"),
            title.isEmpty() ? QStringLiteral("Reminder") : title);
        const int m = r.minutes_before;
        const QString offset = m == 0
            ? QStringLiteral("PT0S")
            : QStringLiteral("%1PT%2M").arg(QLatin1String(m > 0 ? "-" : "")).arg(std::abs(m));
        out.append(trigger + u':' + offset + kCrlf);
        out.append(QLatin1String("END:VALARM\r\n"));
    }
}

bool isValidTime(const std::optional<QDateTime>& t)
{
    return t && t->isValid();
}

// A line of property `name` ("DTSTART;..." or "DTSTART:..."), ignoring case.
bool isPropertyLine(QStringView line, QLatin1String name)
{
    return line.size() > name.size() && line.startsWith(name, Qt::CaseInsensitive)
        && (line[name.size()] == u':' || line[name.size()] == u';');
}

bool hasDateValue(QStringView line)
{
    const auto value = splitProperty(line).param(QLatin1String("VALUE"));
    return value && value->compare(QLatin1String("DATE"), Qt::CaseInsensitive) == 0;
}

bool isOverride(const Event& event)
{
    return !event.master_event_uid.isEmpty() && !event.recurrence_id.isEmpty();
}

// iCalendar names an instance by its series' UID and its RECURRENCE-ID.
QString textUid(const Event& event)
{
    return singleLine(isOverride(event) ? event.master_event_uid : event.uid);
}

// A stored "yyyyMMddTHHmmss[Z]" or "yyyyMMdd" value, read as the reader reads it.
QDateTime readStamp(QStringView value)
{
    ZoneCache zones;
    bool dateOnly = false;
    return parseDateTime(value, Property(), dateOnly, zones);
}

// An all-day series names its instances by date.
QString recurrenceIdLine(const Event& event)
{
    if (event.is_all_day) {
        const QDateTime t = readStamp(event.recurrence_id);
        if (t.isValid())
            return QLatin1String("RECURRENCE-ID;VALUE=DATE:")
                + t.toLocalTime().date().toString(kDateFormat);
    }
    return QLatin1String("RECURRENCE-ID:") + singleLine(event.recurrence_id);
}

// One EXDATE line per stored exception date: dates as dates, date-times in UTC.
QStringList exceptionDateLines(const QString& json)
{
    QStringList lines;
    const QJsonArray entries = QJsonDocument::fromJson(json.toUtf8()).array();
    for (const QJsonValue& entry : entries) {
        const QString text = entry.toString();
        if (text.size() == 8) {
            if (readDate(text).isValid())
                lines.append(QLatin1String("EXDATE;VALUE=DATE:") + text);
            continue;
        }
        const QDateTime t = readStamp(text);
        if (t.isValid())
            lines.append(QLatin1String("EXDATE:") + formatUtc(t));
    }
    return lines;
}

// A parameter value in double quotes, which it cannot hold itself.
QString quotedParameter(const QString& value)
{
    QString out = singleLine(value);
    out.remove(u'"');
    return u'"' + out + u'"';
}

// A code as a parameter value: upper case, only letters, digits and hyphens.
QString parameterCode(const QString& code)
{
    QString out;
    for (const QChar c : code.toUpper()) {
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-')
            out.append(c);
    }
    return out;
}

QString attendeeLine(const Attendee& a)
{
    QString line = QStringLiteral("ATTENDEE");
    if (!a.name.isEmpty())
        line += QLatin1String(";CN=") + quotedParameter(a.name);
    const QString role = a.role == QLatin1String("required") ? QStringLiteral("REQ-PARTICIPANT")
        : a.role == QLatin1String("optional")                ? QStringLiteral("OPT-PARTICIPANT")
                                                             : parameterCode(a.role);
    if (!role.isEmpty())
        line += QLatin1String(";ROLE=") + role;
    if (const QString status = parameterCode(a.status); !status.isEmpty())
        line += QLatin1String(";PARTSTAT=") + status;
    if (const QString type = parameterCode(a.type); !type.isEmpty())
        line += QLatin1String(";CUTYPE=") + type;
    if (a.rsvp)
        line += QLatin1String(";RSVP=TRUE");
    return line + QLatin1String(":mailto:") + singleLine(a.email);
}

bool holdsEvent(const QString& raw)
{
    for (QStringView line : QStringView(raw).tokenize(u'\n')) {
        if (line.startsWith(kBeginEvent, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Replaces every line of the properties `names` in the first VEVENT (outside
// its alarms), with the folded lines that continue it, by `lines`: where the
// first of them stood, else before the event's first alarm or its END line. A
// text without VEVENT comes back unchanged.
QString replaceEventProperty(
    const QString& raw, std::initializer_list<QLatin1String> names, const QStringList& lines)
{
    const auto isNamed = [names](QStringView line) {
        return std::any_of(names.begin(), names.end(),
            [line](QLatin1String name) { return isPropertyLine(line, name); });
    };
    enum class Where { Before, InEvent, InAlarm, After };
    Where where = Where::Before;
    bool placed = false;
    bool dropping = false;
    QStringList out;
    const auto place = [&]() {
        if (!placed)
            out.append(lines);
        placed = true;
    };
    for (QStringView line : QStringView(raw).tokenize(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (dropping && isContinuation(line))
            continue;
        dropping = false;
        if (where == Where::Before) {
            if (line.startsWith(kBeginEvent, Qt::CaseInsensitive))
                where = Where::InEvent;
        } else if (where == Where::InAlarm) {
            if (line.startsWith(kEndAlarm, Qt::CaseInsensitive))
                where = Where::InEvent;
        } else if (where == Where::InEvent) {
            if (line.startsWith(kBeginAlarm, Qt::CaseInsensitive)) {
                place();
                where = Where::InAlarm;
            } else if (line.startsWith(kEndEvent, Qt::CaseInsensitive)) {
                place();
                where = Where::After;
            } else if (isNamed(line)) {
                place();
                dropping = true;
                continue;
            }
        }
        out.append(line.toString());
    }
    if (where == Where::Before)
        return raw;
    return out.join(kCrlf);
}

} // namespace

QList<Event> ICalParser::parse(const QString& text)
{
    return readComponents<EventReader, Event>(text, kBeginEvent, kEndEvent);
}

QList<Task> ICalParser::parseTasks(const QString& text)
{
    return readComponents<TaskReader, Task>(text, kBeginTodo, kEndTodo);
}

QString ICalParser::encodeText(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case u'\r':
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out.append(QLatin1String("\\n"));
            break;
        case u'\n':
            out.append(QLatin1String("\\n"));
            break;
        case u',':
            out.append(QLatin1String("\\,"));
            break;
        case u';':
            out.append(QLatin1String("\\;"));
            break;
        case u'\\':
            out.append(QLatin1String("\\\\"));
            break;
        default:
            out.append(c);
        }
    }
    return out;
}

QString ICalParser::serializeTaskToVCalendar(const Task& task)
{
    const QString title = encodeText(task.title);
    const QString status = task.status.isEmpty() ? QStringLiteral("NEEDS-ACTION")
                                                 : singleLine(task.status).toUpper();
    QString out = QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                                 "PRODID:-//Orvessa//Calendar Desktop//EN\r\nBEGIN:VTODO\r\n"
                                 "UID:%1\r\nDTSTAMP:%2\r\n")
                      .arg(singleLine(task.uid), formatUtc(Clock::now()));
    // Empty values are refused by common readers; a missing SUMMARY reads back as
    // the same empty title.
    if (!title.isEmpty())
        appendLine(out, QLatin1String("SUMMARY:"), title);
    appendLine(out, QLatin1String("STATUS:"), status);
    if (task.sequence > 0)
        appendLine(out, QLatin1String("SEQUENCE:"), QString::number(task.sequence));
    if (task.priority > 0)
        appendLine(out, QLatin1String("PRIORITY:"), QString::number(task.priority));
    if (task.percent_complete > 0)
        appendLine(out, QLatin1String("PERCENT-COMPLETE:"), QString::number(task.percent_complete));
    const bool hasStart = isValidTime(task.start_date);
    const bool hasDue = isValidTime(task.due_date);
    if (hasStart)
        appendDateLine(out, "DTSTART", *task.start_date, task.start_is_date_only);
    if (hasDue)
        appendDateLine(out, "DUE", *task.due_date, task.due_is_date_only);
    if (isValidTime(task.completed_date))
        appendDateLine(out, "COMPLETED", *task.completed_date, false);
    if (!task.recurrence_rule.isEmpty())
        appendLine(out, QLatin1String("RRULE:"), singleLine(task.recurrence_rule));
    QStringList categories;
    for (const QString& c : task.categories) {
        if (!c.isEmpty())
            categories.append(encodeText(c));
    }
    if (!categories.isEmpty())
        appendLine(out, QLatin1String("CATEGORIES:"), categories.join(u','));
    if (!task.parent_task_uid.isEmpty())
        appendLine(
            out, QLatin1String("RELATED-TO;RELTYPE=PARENT:"), singleLine(task.parent_task_uid));
    if (task.repeat_mode == QLatin1String("fromCompletionDate"))
        appendLine(out, QLatin1String("X-ORVESSA-REPEAT-MODE:"), task.repeat_mode);
    if (task.item_type == QLatin1String("reminder"))
        appendLine(out, QLatin1String("X-ORVESSA-ITEM-TYPE:"), task.item_type);
    if (task.sort_order > 0)
        appendLine(out, QLatin1String("X-ORVESSA-SORT-ORDER:"), QString::number(task.sort_order));
    if (!task.description.isEmpty())
        appendLine(out, QLatin1String("DESCRIPTION:"), encodeText(task.description));
    if (hasDue || hasStart)
        appendAlarms(out, task.reminders, title,
            QLatin1String(hasDue ? "TRIGGER;RELATED=END" : "TRIGGER;RELATED=START"));
    out.append(QLatin1String("END:VTODO\r\nEND:VCALENDAR\r\n"));
    return out;
}

QString ICalParser::serializeEventToVCalendar(const Event& event)
{
    const QString title = encodeText(event.title);
    QString out = kCalendarHeader;
    out.append(QLatin1String("BEGIN:VEVENT\r\n"));
    appendLine(out, QLatin1String("UID:"), textUid(event));
    appendLine(out, QLatin1String("DTSTAMP:"), formatUtc(Clock::now()));
    // Empty values are refused by common readers; a missing SUMMARY reads back as
    // the same empty title.
    if (!title.isEmpty())
        appendLine(out, QLatin1String("SUMMARY:"), title);
    const bool hasStart = event.start_time.isValid();
    if (hasStart)
        appendDateLine(out, "DTSTART", event.start_time, event.is_all_day);
    if (isValidTime(event.end_time))
        appendDateLine(out, "DTEND", *event.end_time, event.is_all_day);
    if (isOverride(event))
        out.append(recurrenceIdLine(event) + kCrlf);
    if (!event.recurrence_rule.isEmpty())
        appendLine(out, QLatin1String("RRULE:"), singleLine(event.recurrence_rule));
    for (const QString& line : exceptionDateLines(event.exception_dates))
        out.append(line + kCrlf);
    if (!event.status.isEmpty())
        appendLine(out, QLatin1String("STATUS:"), singleLine(event.status).toUpper());
    if (event.sequence > 0)
        appendLine(out, QLatin1String("SEQUENCE:"), QString::number(event.sequence));
    if (!event.location.isEmpty())
        appendLine(out, QLatin1String("LOCATION:"), encodeText(event.location));
    if (!event.description.isEmpty())
        appendLine(out, QLatin1String("DESCRIPTION:"), encodeText(event.description));
    if (!event.event_url.isEmpty())
        appendLine(out, QLatin1String("URL:"), singleLine(event.event_url));
    if (!event.organizer_email.isEmpty()) {
        const QString name = event.organizer_name.isEmpty()
            ? QString()
            : QLatin1String(";CN=") + quotedParameter(event.organizer_name);
        appendLine(out, QLatin1String("ORGANIZER"),
            name + QLatin1String(":mailto:") + singleLine(event.organizer_email));
    }
    for (const Attendee& a : event.attendees) {
        if (!a.email.isEmpty())
            out.append(attendeeLine(a) + kCrlf);
    }
    if (!event.related_to_uid.isEmpty())
        appendLine(
            out, QLatin1String("RELATED-TO;RELTYPE=PARENT:"), singleLine(event.related_to_uid));
    if (event.created.isValid())
        appendLine(out, QLatin1String("CREATED:"), formatUtc(event.created));
    if (event.last_modified.isValid())
        appendLine(out, QLatin1String("LAST-MODIFIED:"), formatUtc(event.last_modified));
    if (hasStart)
        appendAlarms(out, event.reminders, title, QLatin1String("TRIGGER"));
    out.append(QLatin1String("END:VEVENT\r\n"));
    out.append(kCalendarFooter);
    return out;
}

QString ICalParser::updateEventText(const Event& event)
{
    if (!holdsEvent(event.raw_icalendar))
        return serializeEventToVCalendar(event);
    QString text = event.raw_icalendar;
    if (!event.is_all_day) {
        text = replaceVeventDtstartDtend(
            text, event.start_time, event.end_time.value_or(QDateTime()));
    } else if (event.start_time.isValid()) {
        // The retimer keeps date values; an all-day event moves by whole dates.
        text = replaceEventProperty(
            text, { QLatin1String("DTSTART") }, { dateLine("DTSTART", event.start_time, true) });
        if (isValidTime(event.end_time))
            text = replaceEventProperty(text, { QLatin1String("DTEND"), QLatin1String("DURATION") },
                { dateLine("DTEND", *event.end_time, true) });
    }
    text = replaceEventProperty(
        text, { QLatin1String("UID") }, { QLatin1String("UID:") + textUid(event) });
    text = replaceEventProperty(text, { QLatin1String("RECURRENCE-ID") },
        isOverride(event) ? QStringList { recurrenceIdLine(event) } : QStringList());
    text = replaceEventProperty(text, { QLatin1String("RRULE") },
        event.recurrence_rule.isEmpty()
            ? QStringList()
            : QStringList { QLatin1String("RRULE:") + singleLine(event.recurrence_rule) });
    text = replaceEventProperty(
        text, { QLatin1String("EXDATE") }, exceptionDateLines(event.exception_dates));
    return replaceEventProperty(text, { QLatin1String("SEQUENCE") },
        event.sequence > 0
            ? QStringList { QLatin1String("SEQUENCE:") + QString::number(event.sequence) }
            : QStringList());
}

QString ICalParser::replaceVeventDtstartDtend(
    const QString& raw, const QDateTime& start, const QDateTime& end)
{
    if (raw.isEmpty() || !start.isValid())
        return raw;
    const QString startLine = QLatin1String("DTSTART:") + formatUtc(start);
    const QString endLine = QLatin1String("DTEND:") + formatUtc(end.isValid() ? end : start);

    enum class Where { Before, InEvent, InAlarm, After };
    Where where = Where::Before;
    bool hadStart = false;
    bool hadEnd = false;
    bool dropping = false;
    QStringList out;
    for (QStringView line : QStringView(raw).tokenize(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        // A replaced line takes the folded lines that continue it along.
        if (dropping && isContinuation(line))
            continue;
        dropping = false;
        switch (where) {
        case Where::Before:
            if (line.startsWith(kBeginEvent, Qt::CaseInsensitive))
                where = Where::InEvent;
            break;
        case Where::After:
            break;
        case Where::InAlarm:
            if (line.startsWith(kEndAlarm, Qt::CaseInsensitive))
                where = Where::InEvent;
            break;
        case Where::InEvent:
            if (line.startsWith(kBeginAlarm, Qt::CaseInsensitive)) {
                where = Where::InAlarm;
            } else if (line.startsWith(kEndEvent, Qt::CaseInsensitive)) {
                if (!hadStart)
                    out.append(startLine);
                if (!hadEnd)
                    out.append(endLine);
                where = Where::After;
            } else if (const bool isStart = isPropertyLine(line, QLatin1String("DTSTART"));
                       isStart || isPropertyLine(line, QLatin1String("DTEND"))) {
                (isStart ? hadStart : hadEnd) = true;
                if (!hasDateValue(line)) {
                    out.append(isStart ? startLine : endLine);
                    dropping = true;
                    continue;
                }
            } else if (isPropertyLine(line, QLatin1String("DURATION"))) {
                dropping = true;
                continue;
            }
            break;
        }
        out.append(line.toString());
    }
    if (where == Where::Before)
        return raw;
    return out.join(kCrlf);
}

QString ICalParser::decodeBytes(const QByteArray& bytes)
{
    if (const auto encoding = QStringConverter::encodingForData(bytes, u'B')) {
        QStringDecoder decoder(*encoding);
        return decoder(bytes);
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder windows1252("windows-1252");
    if (windows1252.isValid())
        return windows1252(bytes);
    return QString::fromLatin1(bytes);
}
