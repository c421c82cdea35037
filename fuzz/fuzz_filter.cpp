/*
 * Runs one rule, built from arbitrary bytes, over six fixed events and aborts when the filter
 * engine breaks an invariant. The first input line becomes the conditions and the rest the
 * calendar list, while the input's length picks the action. The same rule goes through apply() and
 * firstMatchingRule(), so either one acting on conditions that do not parse is caught.
 */
#include "model/FilterEngine.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Between them the events cover an empty title, a capital final sigma, an accent, a surrogate
// pair, an all-day event and, at index 5, an invalid start.
QList<Event> sampleEvents()
{
    QList<Event> events;
    const QDateTime start(QDate(2025, 3, 8), QTime(9, 30), Qt::LocalTime);
    for (int i = 0; i < 6; ++i) {
        Event event;
        event.id = QStringLiteral("e%1").arg(i);
        event.uid = QStringLiteral("uid-%1").arg(i);
        event.calendar_id = QStringLiteral("cal-%1").arg(i % 2);
        event.title = QStringList { QStringLiteral("Standup"), QStringLiteral("ΟΔΟΣ"), QString(),
            QStringLiteral("Café"), QStringLiteral("\U00010400x"), QStringLiteral("Lunch") }[i];
        event.location = i % 2 ? QStringLiteral("Room") : QString();
        event.description = i % 3 ? QString() : QStringLiteral("notes");
        event.start_time = i == 5 ? QDateTime() : start.addSecs(i * 7 * 3600);
        event.is_all_day = i == 2;
        if (i % 2)
            event.recurrence_rule = QStringLiteral("FREQ=DAILY");
        events.append(event);
    }
    return events;
}

} // namespace

// Input: condition JSON, and after the first newline a calendar-id list (UTF-8).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QList<Event> events = sampleEvents();
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype newline = text.indexOf('\n');

    FilterRule rule;
    rule.conditions = QString::fromUtf8(newline < 0 ? text : text.left(newline));
    rule.calendar_ids
        = newline < 0 ? QStringLiteral("[]") : QString::fromUtf8(text.mid(newline + 1));
    rule.event_uid = QStringLiteral("uid-1");
    rule.event_calendar_id = QStringLiteral("cal-1");
    // Length 9 gives dim with reminders suppressed, length 8 hide without.
    rule.action = (size % 2) ? QStringLiteral("dim") : QStringLiteral("hide");
    rule.suppress_reminders = size % 3 == 0;

    const std::optional<FilterEngine::Conditions> conditions
        = FilterEngine::parseConditions(rule.conditions);
    const QSet<QString> calendars = FilterEngine::parseCalendarIds(rule.calendar_ids);
    // A null QString equals an empty one, so an empty id counts too.
    if (calendars.contains(QString()))
        std::abort();

    const FilterEngine::FilterResult result = FilterEngine::apply(events, { rule });
    // Dimmed events have to stay in the returned list; only hidden ones may be missing.
    if (result.hiddenCount + result.events.size() != events.size())
        std::abort();
    if (!conditions && (result.hiddenCount != 0 || !result.dimmedIds.isEmpty()))
        std::abort();
    const std::optional<FilterRule> deciding
        = FilterEngine::firstMatchingRule(events.first(), { rule });
    if (deciding && !conditions)
        std::abort();
    return 0;
}
