/*
 * Turns free text into a title, tags, a start, an end and a kind, relative to a given moment.
 * parse() runs its matchers over the same unmodified text, so none depends on what another has
 * cut. They report the spans they read, and whatever no span covers becomes the title. Explicit
 * dates and times win over the looser presets, and inside matchTime() and matchDate() the first
 * expression that fits decides, so the order of the tests matters. Start and end are built in the
 * time zone of `now`.
 */
#include "model/NLParser.h"

#include <QList>
#include <QRegularExpression>
#include <QTimeZone>
#include <QtNumeric>

#include <algorithm>
#include <limits>

namespace NLParser {
namespace {

// One cut-out region of the input, in UTF-16 code units. Spans may overlap.
struct Span
{
    int start = 0;
    int length = 0;
};

// `time` can be invalid when the digits name no clock time; combine() settles that case.
struct TimeMatch
{
    QTime time;
    std::optional<QTime> end; // only from a from-to range
    QList<Span> spans;
};

struct DateMatch
{
    QDate date; // invalid for a month and day that do not exist ("feb 30")
    QList<Span> spans;
};

struct DurationMatch
{
    int minutes = 0;
    QList<Span> spans;
};

// What the looser phrases suggest. parse() takes a part only where matchDate() or matchTime()
// found nothing, but cuts the spans in either case.
struct PresetMatch
{
    std::optional<QDate> date;
    std::optional<QTime> time;
    QList<Span> spans;
};

constexpr int kMinutesPerDay = 24 * 60;

// optimize() compiles the pattern right away, so the cost falls on building the set and not on the
// first match.
QRegularExpression caseless(const QString& pattern)
{
    QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption);
    re.optimize();
    return re;
}

// Every expression is compiled once: the quick-add window parses on each keystroke.
// \d, \s and \b keep their ASCII meaning (no Unicode properties option).
struct Expressions
{
    // timeRange() relies on the group numbers: 1 to 3 are hour, minute and meridiem of the start,
    // 4 to 6 those of the end.
    QRegularExpression timeRange = caseless(QStringLiteral(
        R"(\bfrom\s+(\d{1,2})(?::(\d{2}))?\s*(am|pm)?\s+to\s+(\d{1,2})(?::(\d{2}))?\s*(am|pm)?\b)"));
    QRegularExpression noon = caseless(QStringLiteral(R"(\b(?:at\s+)?noon\b)"));
    QRegularExpression midnight = caseless(QStringLiteral(R"(\b(?:at\s+)?midnight\b)"));
    // The closing \b makes this fail on "at 1730", where two digits would end inside the number;
    // atFourDigits takes that form.
    QRegularExpression atHour
        = caseless(QStringLiteral(R"(\bat\s+(\d{1,2})(?::(\d{2}))?\s*(am|pm)?\b)"));
    QRegularExpression atFourDigits = caseless(QStringLiteral(R"(\bat\s+(\d{4})\b)"));
    // Without a leading "at" the meridiem is required, so the number in "buy 3 eggs" is not taken
    // for a time.
    QRegularExpression hourMeridiem
        = caseless(QStringLiteral(R"(\b(\d{1,2})(?::(\d{2}))?\s*(am|pm)\b)"));

    QRegularExpression relativeDay = caseless(QStringLiteral(R"(\b(today|tomorrow|yesterday)\b)"));
    QRegularExpression nextWeekday = caseless(QStringLiteral(
        R"(\bnext\s+(monday|tuesday|wednesday|thursday|friday|saturday|sunday|mon|tue|tues|wed|thu|thur|thurs|fri|sat|sun)\b)"));
    // The short names may precede the long ones: on "tues" the branch "tue" fails at the closing
    // \b and the search moves on to "tues".
    QRegularExpression weekday = caseless(QStringLiteral(
        R"(\b(?:on\s+)?(monday|tuesday|wednesday|thursday|friday|saturday|sunday|mon|tue|tues|wed|thu|thur|thurs|fri|sat|sun)\b)"));
    QRegularExpression inDays = caseless(QStringLiteral(R"(\bin\s+(\d+)\s+(days?|weeks?)\b)"));
    QRegularExpression monthDay = caseless(QStringLiteral(
        R"(\b(?:on\s+)?(jan|feb|mar|apr|may|jun|jul|aug|sep|sept|oct|nov|dec|january|february|march|april|june|july|august|september|october|november|december)\s+(\d{1,2})\b)"));

    QRegularExpression duration = caseless(QStringLiteral(
        R"(\bfor\s+(\d+(?:\.\d+)?)\s*(min|mins|minute|minutes|h|hr|hrs|hour|hours)\b)"));

    QRegularExpression inMinutes
        = caseless(QStringLiteral(R"(\bin\s+(\d+)\s*(minutes?|mins?|hours?|hrs?)\b)"));
    QRegularExpression partOfDay
        = caseless(QStringLiteral(R"(\b(tonight|this\s+(?:morning|afternoon|evening))\b)"));
    QRegularExpression nextWeek = caseless(QStringLiteral(R"(\bnext\s+week\b)"));

    // Anchored at the start of the text, so the same words further on stay part of the title.
    QRegularExpression reminderIntent = caseless(QStringLiteral(
        R"(^\s*(?:remind\s+me\s+(?:to|that|about)\s+|remind\s+me\s+|reminder\s*[:\-]?\s*(?:to\s+)?|remember\s+to\s+|don'?t\s+(?:let\s+me\s+)?forget\s+(?:to\s+)?))"));
    QRegularExpression taskIntent = caseless(QStringLiteral(
        R"(^\s*(?:task\s*[:\-]\s*|to-?do\s*[:\-]?\s*|(?:add|new)\s+(?:a\s+)?(?:task|to-?do)\s+(?:to\s+)?))"));

    // Tags keep their case and may use any script.
    QRegularExpression tag { QStringLiteral(R"(#([\p{L}\p{N}_\-]+))") };

    // Connecting words stranded at either end once the phrases are cut out.
    QRegularExpression strayConnector
        = caseless(QStringLiteral(R"(^(?:on|at|for)\s+|\s+(?:on|at|for)$)"));
    QRegularExpression intentLead = caseless(QStringLiteral(R"(^(?:to|that|about)\s+)"));

    Expressions() { tag.optimize(); }
};

// The static is built on the first call and shared by every later one.
const Expressions& rx()
{
    static const Expressions expressions;
    return expressions;
}

Span spanOf(const QRegularExpressionMatch& m)
{
    return { int(m.capturedStart(0)), int(m.capturedLength(0)) };
}

// ISO weekday (Monday 1 .. Sunday 7) of a day name or its prefix; 0 when none.
int dayOfWeekFromName(const QString& name)
{
    // The position gives the number: "thurs" starts with "thu" at index 3, hence 4.
    static const char* const kDays[] = { "mon", "tue", "wed", "thu", "fri", "sat", "sun" };
    const QString lower = name.toLower();
    for (int i = 0; i < 7; ++i) {
        if (lower.startsWith(QLatin1String(kDays[i])))
            return i + 1;
    }
    return 0;
}

// Month number 1 .. 12 of a month name or its prefix; 0 when none.
int monthFromName(const QString& name)
{
    static const QStringList kMonths { QStringLiteral("jan"), QStringLiteral("feb"),
        QStringLiteral("mar"), QStringLiteral("apr"), QStringLiteral("may"), QStringLiteral("jun"),
        QStringLiteral("jul"), QStringLiteral("aug"), QStringLiteral("sep"), QStringLiteral("oct"),
        QStringLiteral("nov"), QStringLiteral("dec") };
    const QString lower = name.toLower();
    for (int i = 0; i < kMonths.size(); ++i) {
        if (lower.startsWith(kMonths[i]))
            return i + 1;
    }
    return 0;
}

// Drops seconds, then moves to the next :00 or :30. 10:12:40 becomes 10:30 and 23:45 becomes 00:00
// of the next day, but 10:30:45 becomes 10:30:00, since the minute already fits.
QDateTime roundUpToHalfHour(QDateTime t)
{
    const QTime clock = t.time();
    // Work on the instant so the step forward also crosses a daylight-saving jump.
    t = t.addMSecs(-(qint64(clock.second()) * 1000 + clock.msec()));
    const int minute = clock.minute();
    if (minute == 0 || minute == 30)
        return t;
    return t.addSecs(qint64((minute < 30 ? 30 : 60) - minute) * 60);
}

// Ignores empty spans, so callers need not test for them.
void mergeSpan(QList<Span>& spans, int start, int length)
{
    if (length >= 1)
        spans.append({ start, length });
}

void mergeSpans(QList<Span>& spans, const QList<Span>& more)
{
    for (const Span& s : more)
        mergeSpan(spans, s.start, s.length);
}

// Takes the spans by value because it sorts them, then copies the gaps between them. For "lunch
// tomorrow at noon" with spans (6, 8) and (15, 7) it keeps "lunch " and " ", which simplified()
// reduces to "lunch".
QString stripSpans(const QString& text, QList<Span> spans)
{
    if (spans.isEmpty())
        return text.trimmed();
    std::sort(
        spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
    const QStringView view(text);
    QString kept;
    kept.reserve(text.size());
    qsizetype cursor = 0;
    for (const Span& s : spans) {
        if (cursor < s.start)
            kept += view.mid(cursor, s.start - cursor);
        // The maximum keeps a nested span from moving the cursor back. In "#today-list" the tag
        // ends at 11 and the date word inside it at 6; going back to 6 would return "-list" to the
        // title.
        cursor = std::max(cursor, qsizetype(s.start) + s.length);
    }
    if (cursor < view.size())
        kept += view.mid(cursor);
    return kept.simplified();
}

// Hour and minute as written with an optional meridiem. Without one the hour is a
// 24-hour clock hour. Out-of-range numbers give an invalid time.
QTime clockTime(const QString& hour, const QString& minute, const QString& meridiem)
{
    int h = hour.toInt();
    const int m = minute.isEmpty() ? 0 : minute.toInt();
    // Twelve is the exception on both sides: 12pm stays 12 and 12am becomes 0, while 5pm becomes
    // 17.
    if (meridiem.compare(u"pm", Qt::CaseInsensitive) == 0 && h <= 11)
        h += 12;
    else if (meridiem.compare(u"am", Qt::CaseInsensitive) == 0 && h == 12)
        h = 0;
    return QTime(h, m);
}

// Minutes from `from` forward to `to` on the wall clock, in 1 .. 1440.
int forwardMinutes(QTime from, QTime to)
{
    // 17:00 to 09:00 gives -480, hence 960. Equal times count as a full day, 1440, and not as 0.
    const int d = (to.hour() * 60 + to.minute()) - (from.hour() * 60 + from.minute());
    return d <= 0 ? d + kMinutesPerDay : d;
}

// A range side without a meridiem whose hour could be on either half of the day
// ("from 9 to 5pm") takes the reading that makes the range shortest, so "9 to 5" is
// a working day and never a 20-hour stretch.
QTime shortestReading(const QString& hour, const QString& minute, const QTime& other,
    bool sideIsStart, const QTime& asWritten)
{
    const int h = hour.toInt();
    // An hour of 0 or above 12 has only its 24-hour reading, and without a valid other side there
    // is no length to compare.
    if (h < 1 || h > 12 || !other.isValid())
        return asWritten;
    const QTime am = clockTime(hour, minute, QStringLiteral("am"));
    const QTime pm = clockTime(hour, minute, QStringLiteral("pm"));
    if (!am.isValid())
        return asWritten;
    const auto length = [&](const QTime& t) {
        return sideIsStart ? forwardMinutes(t, other) : forwardMinutes(other, t);
    };
    return length(am) <= length(pm) ? am : pm;
}

// A marked side is fixed first and the unmarked one adapts to it. In "from 9 to 5pm" the start is
// 09:00 (480 minutes) rather than 21:00 (1200). In "from 11pm to 2" the end is 02:00 (180 minutes)
// rather than 14:00 (900).
TimeMatch timeRange(const QRegularExpressionMatch& m)
{
    const QString startMeridiem = m.captured(3);
    const QString endMeridiem = m.captured(6);
    QTime start = clockTime(m.captured(1), m.captured(2), startMeridiem);
    QTime end = clockTime(m.captured(4), m.captured(5), endMeridiem);
    if (startMeridiem.isEmpty() && !endMeridiem.isEmpty())
        start = shortestReading(m.captured(1), m.captured(2), end, true, start);
    else if (endMeridiem.isEmpty())
        // With neither side marked, the start reads as written and the end follows it.
        end = shortestReading(m.captured(4), m.captured(5), start, false, end);
    return { start, end, { spanOf(m) } };
}

// The range comes first; otherwise "from 9 to 5pm" would be read as the single time 5pm. The forms
// with "at" precede the bare "3pm" so that the "at" is cut out along with the time.
std::optional<TimeMatch> matchTime(const QString& text)
{
    const Expressions& e = rx();
    if (const auto m = e.timeRange.match(text); m.hasMatch())
        return timeRange(m);
    if (const auto m = e.noon.match(text); m.hasMatch())
        return TimeMatch { QTime(12, 0), std::nullopt, { spanOf(m) } };
    if (const auto m = e.midnight.match(text); m.hasMatch())
        return TimeMatch { QTime(0, 0), std::nullopt, { spanOf(m) } };
    if (const auto m = e.atHour.match(text); m.hasMatch())
        return TimeMatch { clockTime(m.captured(1), m.captured(2), m.captured(3)), std::nullopt,
            { spanOf(m) } };
    if (const auto m = e.atFourDigits.match(text); m.hasMatch()) {
        const int number = m.captured(1).toInt();
        const int hour = number / 100;
        const int minute = number % 100;
        // 1730 splits into 17 and 30. A number such as 2575 is no clock time, and the search goes
        // on to the last form.
        if (hour <= 23 && minute <= 59)
            return TimeMatch { QTime(hour, minute), std::nullopt, { spanOf(m) } };
    }
    if (const auto m = e.hourMeridiem.match(text); m.hasMatch())
        return TimeMatch { clockTime(m.captured(1), m.captured(2), m.captured(3)), std::nullopt,
            { spanOf(m) } };
    return std::nullopt;
}

// The next day with ISO weekday `weekday`: 0 to 6 days ahead, or 1 to 7 when the day
// itself does not count.
QDate weekdayAhead(const QDate& today, int weekday, bool skipToday)
{
    // On a Wednesday (3), "friday" gives 2, and "monday" gives -2, so 5. "wednesday" itself gives
    // 0, or 7 when today is skipped.
    int d = weekday - today.dayOfWeek();
    if (skipToday ? d < 1 : d < 0)
        d += 7;
    return today.addDays(d);
}

// today + count × unit days; an unrepresentable count gives an invalid date.
QDate daysAhead(const QDate& today, const QString& count, qint64 unitDays)
{
    // The expression accepts any number of digits, so both the conversion and the multiplication
    // can fail. "in 2 weeks" gives 2 × 7 = 14 days.
    bool ok = false;
    const qint64 n = count.toLongLong(&ok);
    qint64 days = 0;
    if (!ok || qMulOverflow(n, unitDays, &days))
        return {};
    return today.addDays(days);
}

// "next friday" is tested before the plain weekday, which would also match there but would leave
// "next" in the title.
std::optional<DateMatch> matchDate(const QString& text, const QDate& today)
{
    const Expressions& e = rx();
    if (const auto m = e.relativeDay.match(text); m.hasMatch()) {
        const QString word = m.captured(1).toLower();
        const int offset = word == u"today" ? 0 : word == u"tomorrow" ? 1 : -1;
        return DateMatch { today.addDays(offset), { spanOf(m) } };
    }
    if (const auto m = e.nextWeekday.match(text); m.hasMatch())
        return DateMatch { weekdayAhead(today, dayOfWeekFromName(m.captured(1)), true),
            { spanOf(m) } };
    if (const auto m = e.weekday.match(text); m.hasMatch())
        return DateMatch { weekdayAhead(today, dayOfWeekFromName(m.captured(1)), false),
            { spanOf(m) } };
    if (const auto m = e.inDays.match(text); m.hasMatch()) {
        const bool weeks = m.captured(2).startsWith(u"week", Qt::CaseInsensitive);
        return DateMatch { daysAhead(today, m.captured(1), weeks ? 7 : 1), { spanOf(m) } };
    }
    if (const auto m = e.monthDay.match(text); m.hasMatch()) {
        const int month = monthFromName(m.captured(1));
        const int day = m.captured(2).toInt();
        QDate date(today.year(), month, day);
        // A month and day already past this year mean next year; today itself still counts as this
        // year.
        if (date.isValid() && date < today)
            date = QDate(today.year() + 1, month, day);
        return DateMatch { date, { spanOf(m) } };
    }
    return std::nullopt;
}

// "for 1.5 hours" gives 90. A fraction of a minute is cut off in the conversion to int.
std::optional<DurationMatch> matchDuration(const QString& text)
{
    const auto m = rx().duration.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    double minutes = m.captured(1).toDouble();
    if (m.captured(2).startsWith(u'h', Qt::CaseInsensitive))
        minutes *= 60;
    // Absurd lengths are capped rather than overflowing the conversion.
    minutes = std::min(minutes, double(std::numeric_limits<int>::max()));
    return DurationMatch { int(minutes), { spanOf(m) } };
}

// Phrases can combine, and the first one to set the date or time keeps it. "in 2 hours" sets both,
// because at 23:00 it lands on the next day at 01:00.
PresetMatch matchPresets(const QString& text, const QDateTime& now)
{
    const Expressions& e = rx();
    PresetMatch preset;
    if (const auto m = e.inMinutes.match(text); m.hasMatch()) {
        bool ok = false;
        const qint64 n = m.captured(1).toLongLong(&ok);
        const qint64 unit = m.captured(2).startsWith(u'h', Qt::CaseInsensitive) ? 3600 : 60;
        qint64 secs = 0;
        // A count too large for a moment gives an invalid one, and so an invalid start.
        const QDateTime moment
            = ok && !qMulOverflow(n, unit, &secs) ? now.addSecs(secs) : QDateTime();
        preset.date = moment.date();
        preset.time = moment.time();
        preset.spans.append(spanOf(m));
    }
    if (const auto m = e.partOfDay.match(text); m.hasMatch()) {
        const QString phrase = m.captured(1);
        // "tonight" contains neither of the two words and shares 19:00 with "this evening".
        const int hour = phrase.contains(u"morning", Qt::CaseInsensitive) ? 9
            : phrase.contains(u"afternoon", Qt::CaseInsensitive)          ? 15
                                                                          : 19;
        if (!preset.time)
            preset.time = QTime(hour, 0);
        if (!preset.date)
            preset.date = now.date();
        preset.spans.append(spanOf(m));
    }
    // Sets a day but no time, so the result is an all-day entry unless the text names a time.
    if (const auto m = e.nextWeek.match(text); m.hasMatch()) {
        if (!preset.date)
            preset.date = now.date().addDays(7);
        preset.spans.append(spanOf(m));
    }
    return preset;
}

// Returns the length of the opening phrase, leading blanks included, or 0 when there is none. The
// match starts at position 0, so its end is its length.
int matchReminderIntent(const QString& text)
{
    const auto m = rx().reminderIntent.match(text);
    return m.hasMatch() ? int(m.capturedEnd(0)) : 0;
}

int matchTaskIntent(const QString& text)
{
    const auto m = rx().taskIntent.match(text);
    return m.hasMatch() ? int(m.capturedEnd(0)) : 0;
}

// Reads date and time in the same kind of zone as `ref`: UTC, fixed offset, named zone or local
// time.
QDateTime wallClockIn(const QDate& date, const QTime& time, const QDateTime& ref)
{
    switch (ref.timeSpec()) {
    case Qt::UTC:
        return QDateTime(date, time, Qt::UTC);
    case Qt::OffsetFromUTC:
        return QDateTime(date, time, Qt::OffsetFromUTC, ref.offsetFromUtc());
    case Qt::TimeZone:
        return QDateTime(date, time, ref.timeZone());
    case Qt::LocalTime:
        break;
    }
    return QDateTime(date, time, Qt::LocalTime);
}

// Date and time of day in the zone of `ref`; an invalid time of day reads as
// midnight, an invalid date gives an invalid moment. A time that a daylight-saving
// jump skips (02:30 on the spring-forward night) is read with the offset in force
// before the jump, so it lands just as far past the jump (03:30).
QDateTime combine(const QDate& date, QTime time, const QDateTime& ref)
{
    if (!date.isValid())
        return {};
    if (!time.isValid())
        time = QTime(0, 0);
    const QDateTime result = wallClockIn(date, time, ref);
    if (result.isValid())
        return result;
    // The same clock time one day earlier supplies the offset in force before the jump.
    const QDateTime dayBefore = wallClockIn(date.addDays(-1), time, ref);
    if (!dayBefore.isValid())
        return result;
    // With a jump from UTC+1 to UTC+2, 02:30 less one hour is 01:30 UTC, which the zone then shows
    // as 03:30.
    const QDateTime instant
        = QDateTime(date, time, Qt::UTC).addSecs(-qint64(dayBefore.offsetFromUtc()));
    return ref.timeSpec() == Qt::TimeZone ? instant.toTimeZone(ref.timeZone())
                                          : instant.toLocalTime();
}

} // namespace

// Collects spans from every step and cuts them only once the start and end are settled, since the
// positions refer to the original text.
ParsedEvent parse(const QString& text, const QDateTime& now)
{
    ParsedEvent result;
    // Blank text fills in the start alone; the other fields keep their defaults.
    if (text.trimmed().isEmpty()) {
        result.start = roundUpToHalfHour(now);
        return result;
    }
    const Expressions& e = rx();
    QList<Span> spans;
    const QDate today = now.date();

    // The reminder phrase is tried first, and a task phrase only when it is absent, so a text
    // never counts as both through its opening words.
    if (const int length = matchReminderIntent(text); length >= 1) {
        result.isReminder = true;
        mergeSpan(spans, 0, length);
    } else if (const int taskLength = matchTaskIntent(text); taskLength > 0) {
        result.isTask = true;
        mergeSpan(spans, 0, taskLength);
    }

    for (auto it = e.tag.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString tag = m.captured(1);
        // The first spelling is kept: "#Work #work" gives one tag, "Work". The repeated tag is
        // still cut from the title below.
        if (!result.tags.contains(tag, Qt::CaseInsensitive))
            result.tags.append(tag);
        mergeSpan(spans, int(m.capturedStart(0)), int(m.capturedLength(0)));
    }

    // Read ahead of the exact matchers because their results decide whether these values are
    // needed. In "tomorrow this evening" the date is tomorrow's and the time 19:00 comes from
    // here.
    const PresetMatch preset = matchPresets(text, now);
    mergeSpans(spans, preset.spans);

    QDate date = today;
    bool dateFound = false;
    if (const auto found = matchDate(text, today)) {
        date = found->date;
        mergeSpans(spans, found->spans);
        dateFound = true;
    } else if (preset.date) {
        date = *preset.date;
        dateFound = true;
    }

    QTime time;
    std::optional<QTime> endTime;
    if (const auto found = matchTime(text)) {
        time = found->time;
        endTime = found->end;
        mergeSpans(spans, found->spans);
        result.hasTime = true;
    } else if (preset.time) {
        time = *preset.time;
        result.hasTime = true;
    } else if (dateFound) {
        // A day without a time makes an all-day entry that starts at midnight.
        result.allDay = true;
        time = QTime(0, 0);
    } else {
        // Neither day nor time was given. The date is taken from the rounded moment too, since
        // rounding 23:45 moves into the next day.
        const QDateTime rounded = roundUpToHalfHour(now);
        date = rounded.date();
        time = rounded.time();
    }

    // One hour unless the text says otherwise; a range or an all-day entry sets its end without
    // this value.
    int minutes = 60;
    if (const auto found = matchDuration(text)) {
        minutes = found->minutes;
        mergeSpans(spans, found->spans);
    }

    result.start = combine(date, time, now);
    if (endTime) {
        QDateTime end = combine(date, *endTime, now);
        // An end at or before the start belongs to the next day: "from 10pm to 2am" ends at 02:00
        // tomorrow.
        if (end.isValid() && end <= result.start)
            end = combine(date.addDays(1), *endTime, now);
        result.end = end;
    } else if (result.allDay) {
        // The end is the next midnight, built from the date and not by adding 24 hours, because a
        // day with a daylight-saving change is 23 or 25 hours long.
        result.end = combine(date.addDays(1), QTime(0, 0), now);
    } else {
        // Widened before multiplying, as the capped maximum of minutes times 60 does not fit an
        // int.
        result.end = result.start.addSecs(qint64(minutes) * 60);
    }

    // Cutting "tomorrow" from "call Sam on tomorrow" leaves "call Sam on", and the stranded "on"
    // goes here. stripSpans() has already trimmed the ends, which the anchors of the expression
    // need.
    result.title = stripSpans(text, spans).remove(e.strayConnector).simplified();
    // "reminder that rent is due" still begins with "that" after the cut. Other titles keep such
    // an opening word.
    if (result.isReminder || result.isTask)
        result.title = result.title.remove(e.intentLead).simplified();

    // Text with no day, time or intent phrase becomes a task, though it keeps the rounded start
    // and end from above.
    if (!result.isReminder && !result.isTask && !result.allDay && !result.hasTime)
        result.isTask = true;
    return result;
}

} // namespace NLParser
