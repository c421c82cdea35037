#include "app/NotificationService.h"

#include "app/AppState.h"
#include "app/FreedesktopNotifier.h"
#include "app/TimeFormat.h"
#include "model/Clock.h"
#include "model/Event.h"
#include "model/EventExpansion.h"
#include "model/RruleExpander.h"
#include "model/ShownText.h"
#include "model/TimeZones.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/IdChunks.h"
#include "storage/PreferencesRepository.h"
#include "storage/StoredTime.h"

#include <QHash>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>
#include <QSystemTrayIcon>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kPollIntervalMs = 30000;
constexpr int kFirstPollMs = 2000;
constexpr int kShowMs = 15000;
// Reminders of events or tasks further in the past than this are not shown.
constexpr qint64 kWindowSecs = 1800;
// How far ahead one schedule reaches; a later poll builds the next.
constexpr qint64 kHorizonSecs = 24 * 3600;
// Occurrences are looked for this far beyond the horizon: an alarm set
// longer before its occurrence fires once the occurrence is this close,
// whatever the trigger says, so no alarm makes a poll expand years.
constexpr qint64 kMaxLeadSecs = 14 * 24 * 3600;
// An alarm set after its event's start (or a task's due time) is looked for
// at most this long after it.
constexpr qint64 kMaxLagSecs = 24 * 3600;
// Stored times carry offsets of at most 14 hours: text bounds a day wider
// hold every stored form of the instants between them.
constexpr int kMarginDays = 1;
// Fired occurrences are remembered this long after their start, well past
// the window in which they could fire again.
constexpr qint64 kFiredKeepSecs = 2 * 24 * 3600;
const QString kFiredKey = QStringLiteral("notifications/firedOccurrences");
const QString kRowPrefix = QStringLiteral("r:");
const QString kTaskPrefix = QStringLiteral("t:");
const QString kEventTable = QStringLiteral("reminders");
const QString kTaskTable = QStringLiteral("task_reminders");

// An alarm is still shown while its occurrence started, or the alarm itself
// fell due, within the window: alarms set after the start count from their own time.
bool tooLate(const QDateTime& start, const QDateTime& at, const QDateTime& windowStart)
{
    return std::max(start, at) <= windowStart;
}

const QString kMovedOverrideQuery
    = QStringLiteral("SELECT id FROM events WHERE master_event_uid > '' AND recurrence_id >= ? "
                     "AND recurrence_id < ? AND deleted_at IS NULL");
const QString kAbsoluteTriggerQuery
    = QStringLiteral("SELECT DISTINCT event_id FROM reminders WHERE acknowledged = 0 "
                     "AND trigger_time >= ? AND trigger_time < ?");
const QString kTaskQuery = QStringLiteral(
    "SELECT tr.id, t.id, t.title, t.due_date, t.due_is_date_only, tr.minutes_before "
    "FROM task_reminders tr JOIN tasks t ON tr.task_id = t.id "
    "WHERE tr.acknowledged = 0 AND t.deleted_at IS NULL AND t.due_date IS NOT NULL "
    "AND t.status NOT IN ('completed', 'cancelled') AND t.due_date > ? AND t.due_date < ? "
    "ORDER BY t.due_date ASC");

// Local time through the system zone resolved once: Qt's own local time asks
// the C library, which reads the zone file again on every conversion.
QDateTime local(const QDateTime& time)
{
    return time.toTimeZone(TimeZones::system());
}

bool isOverride(const Event& event)
{
    return !event.master_event_uid.isEmpty() && !event.recurrence_id.isEmpty();
}

QString seriesKey(const QString& calendarId, const QString& uid)
{
    return calendarId + u'|' + uid;
}

QString recurrenceIdText(const QDateTime& time)
{
    return time.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

// Drops the occurrences that started so long ago that they cannot fire again.
bool pruneFired(QJsonObject& fired, const QDateTime& now)
{
    bool pruned = false;
    for (auto it = fired.begin(); it != fired.end();) {
        const QDateTime start = QDateTime::fromString(it.value().toString(), Qt::ISODate);
        if (!start.isValid() || start.secsTo(now) > kFiredKeepSecs) {
            it = fired.erase(it);
            pruned = true;
        } else {
            ++it;
        }
    }
    return pruned;
}

} // namespace

NotificationService::NotificationService(
    AppState* state, QSystemTrayIcon* trayIcon, QObject* parent)
    : QObject(parent), m_state(state), m_trayIcon(trayIcon)
{
    m_pollTimer = new QTimer(this);
    m_pollTimer->setInterval(kPollIntervalMs);
    connect(m_pollTimer, &QTimer::timeout, this, &NotificationService::check);
    m_pollTimer->start();
    QTimer::singleShot(kFirstPollMs, this, &NotificationService::check);

    // Whether the desktop's service or the tray shows a reminder is decided
    // for each one: a service the bus starts on demand is not running yet.
    m_notifier = new FreedesktopNotifier(this);
    if (m_notifier->isAvailable()) {
        connect(
            m_notifier, &FreedesktopNotifier::clicked, this, &NotificationService::reminderClicked);
    } else {
        delete m_notifier;
        m_notifier = nullptr;
    }

    if (m_trayIcon) {
        connect(m_trayIcon, &QSystemTrayIcon::messageClicked, this, [this] {
            if (!m_lastEventId.isEmpty())
                Q_EMIT reminderClicked(m_lastEventId, m_lastDate);
        });
    }
    if (m_state && m_state->events()) {
        connect(m_state->events(), &EventRepository::eventsChanged, this,
            [this] { m_scheduleStale = true; });
    }
    if (m_state && m_state->preferences()) {
        m_fired
            = QJsonDocument::fromJson(m_state->preferences()->get(kFiredKey, QString()).toUtf8())
                  .object();
    }
}

void NotificationService::check()
{
    if (!m_state || !m_state->database() || !m_state->database()->isOpen() || !m_state->events())
        return;
    const QDateTime now = local(Clock::now());
    if (m_scheduleStale || now < m_scheduleBuilt || now >= m_scheduleUntil)
        rebuildSchedule(now);

    QStringList missedEvents;
    QStringList missedTasks;
    const QList<Due> events = dueEvents(now, missedEvents);
    const QList<Due> tasks = dueTasks(now, missedTasks);
    // Fell due while the program was not running: too late to show,
    // acknowledged so that later polls do not read them again.
    acknowledge(kEventTable, missedEvents);
    acknowledge(kTaskTable, missedTasks);
    for (const Due& due : events)
        deliver(due);
    for (const Due& due : tasks)
        deliver(due);
}

void NotificationService::rebuildSchedule(const QDateTime& now)
{
    m_schedule.clear();
    m_scheduleBuilt = now;
    m_scheduleUntil = now.addSecs(kHorizonSecs);
    m_scheduleStale = false;

    // Every series master, and the rows that can fall due before the horizon.
    QList<Event> events = m_state->events()->getInRange(
        now.addSecs(-kWindowSecs - kMaxLagSecs), m_scheduleUntil.addSecs(kMaxLeadSecs), {});
    QSet<QString> loaded;
    for (const Event& event : std::as_const(events))
        loaded.insert(event.id);
    // Overrides moved away from an occurrence in reach, without which that
    // occurrence would come back, and events beyond the range whose alarm is
    // set to an absolute time before the horizon.
    const QDateTime from = now.addSecs(-kWindowSecs - kMaxLagSecs).addDays(-kMarginDays);
    events += rowsBeyondRange(kMovedOverrideQuery,
        { recurrenceIdText(from),
            recurrenceIdText(m_scheduleUntil.addSecs(kMaxLeadSecs).addDays(kMarginDays)) },
        loaded);
    events += rowsBeyondRange(kAbsoluteTriggerQuery,
        { StoredTime::bindValue(from.toUTC()),
            StoredTime::bindValue(m_scheduleUntil.toUTC().addDays(kMarginDays)) },
        loaded);

    QHash<QString, QList<Event>> overrides;
    for (const Event& event : std::as_const(events)) {
        if (isOverride(event))
            overrides[seriesKey(event.calendar_id, event.master_event_uid)].append(event);
    }
    for (const Event& event : std::as_const(events)) {
        if (!isOverride(event) && RruleExpander::isRecurring(event))
            scheduleSeries(event, overrides.value(seriesKey(event.calendar_id, event.uid)));
        else
            scheduleRows(event);
    }
    std::stable_sort(m_schedule.begin(), m_schedule.end(),
        [](const Trigger& a, const Trigger& b) { return a.at < b.at; });

    if (pruneFired(m_fired, now))
        saveFired();
}

// The live rows that a query of ids names and the range read did not bring.
QList<Event> NotificationService::rowsBeyondRange(
    const QString& sql, const QVariantList& bounds, const QSet<QString>& loaded) const
{
    QList<Event> result;
    QSqlQuery query(m_state->database()->db());
    query.prepare(sql);
    for (const QVariant& bound : bounds)
        query.addBindValue(bound);
    if (!query.exec()) {
        qWarning().noquote() << "NotificationService poll failed:" << query.lastError().text();
        return result;
    }
    QStringList ids;
    while (query.next())
        ids.append(query.value(0).toString());
    for (const QString& id : std::as_const(ids)) {
        if (loaded.contains(id))
            continue;
        if (std::optional<Event> row = m_state->events()->getById(id); row && !row->deleted_at)
            result.append(*row);
    }
    return result;
}

// The alarms of one stored row: a single event, or an override with alarms of its own.
void NotificationService::scheduleRows(const Event& event)
{
    if (event.status == QLatin1String(EventStatus::Cancelled))
        return;
    const QDateTime start = local(event.start_time);
    if (!start.isValid())
        return;
    // The stored trigger alone decides when (the start minus the offset, or
    // an absolute time).
    for (const Reminder& reminder : event.reminders) {
        if (reminder.acknowledged || !reminder.trigger_time || !reminder.trigger_time->isValid()
            || *reminder.trigger_time >= m_scheduleUntil)
            continue;
        m_schedule.append({ *reminder.trigger_time, start, event.id, event.title, event.location,
            reminder.minutes_before, QStringLiteral("e:") + event.id, kRowPrefix + reminder.id });
    }
}

// The alarms of a series' occurrences. Alarms with the same offset are one:
// they would say the same thing at the same moment.
void NotificationService::scheduleSeries(const Event& master, const QList<Event>& overrides)
{
    QList<int> offsets;
    for (const Reminder& reminder : master.reminders) {
        if (!reminder.acknowledged && !offsets.contains(reminder.minutes_before))
            offsets.append(reminder.minutes_before);
    }
    if (offsets.isEmpty())
        return;
    const auto [earliest, latest] = std::minmax_element(offsets.cbegin(), offsets.cend());
    const qint64 lead = std::clamp(qint64(*latest) * 60, qint64(0), kMaxLeadSecs);
    const qint64 lag = std::clamp(-qint64(*earliest) * 60, qint64(0), kMaxLagSecs);
    const QDateTime windowStart = m_scheduleBuilt.addSecs(-kWindowSecs);

    QList<Event> rows = overrides;
    rows.prepend(master);
    const QList<Event> occurrences = EventExpansion::expand(
        rows, windowStart.addSecs(-lag), m_scheduleUntil.addSecs(lead + 1));
    for (const Event& occurrence : occurrences) {
        if (isOverride(occurrence) && occurrence.id != master.id) {
            // A cancelled occurrence has nothing to remind of; one with
            // alarms of its own fires through its own rows.
            if (occurrence.status == QLatin1String(EventStatus::Cancelled)
                || !occurrence.reminders.isEmpty())
                continue;
        }
        const QDateTime start = local(occurrence.start_time);
        if (!start.isValid())
            continue;
        const QString startText = start.toUTC().toString(Qt::ISODate);
        const QString occurrenceKey = master.id + u'|' + occurrence.recurrence_id;
        for (const int minutes : std::as_const(offsets)) {
            const QDateTime at = start.addSecs(-qint64(minutes) * 60);
            // An occurrence moved after its alarm fired reminds again at its new time.
            const QString key = occurrenceKey + u'|' + QString::number(minutes);
            if (at >= m_scheduleUntil || tooLate(start, at, windowStart)
                || m_fired.value(key).toString() == startText)
                continue;
            m_schedule.append({ at, start, occurrence.id, occurrence.title, occurrence.location,
                minutes, occurrenceKey, key });
        }
    }
}

QList<NotificationService::Due> NotificationService::dueEvents(
    const QDateTime& now, QStringList& missed)
{
    const QDateTime windowStart = now.addSecs(-kWindowSecs);
    QList<Due> due;
    // The alarm that fell due last speaks for its occurrence.
    QList<const Trigger*> speakers;
    QHash<QString, qsizetype> byOccurrence;
    QSet<QString> expired;
    for (const Trigger& trigger : std::as_const(m_schedule)) {
        if (trigger.at > now)
            break;
        if (m_inFlight.contains(trigger.key))
            continue;
        const bool row = trigger.key.startsWith(kRowPrefix);
        if (tooLate(trigger.start, trigger.at, windowStart)) {
            if (row)
                missed.append(trigger.key.mid(kRowPrefix.size()));
            expired.insert(trigger.key);
            continue;
        }
        const auto found = byOccurrence.constFind(trigger.occurrence);
        const qsizetype index = found == byOccurrence.cend() ? due.size() : *found;
        if (index == due.size()) {
            byOccurrence.insert(trigger.occurrence, index);
            due.append({ {}, {}, {}, trigger.eventId, trigger.start.date(), kEventTable, {}, {},
                trigger.start.toUTC().toString(Qt::ISODate) });
            speakers.append(&trigger);
        }
        if (trigger.at >= speakers[index]->at)
            speakers[index] = &trigger;
        if (row)
            due[index].rowIds.append(trigger.key.mid(kRowPrefix.size()));
        due[index].keys.append(trigger.key);
    }
    const QString timeFormat = TimeFormat::eventTimeFormatString(m_state);
    for (qsizetype i = 0; i < due.size(); ++i) {
        const Trigger& speaker = *speakers[i];
        due[i].trigger = speaker.at;
        due[i].summary = speaker.title.isEmpty() ? tr("Reminder") : speaker.title;
        due[i].body
            = eventBody(speaker.start.toString(timeFormat), speaker.minutes, speaker.location);
    }
    if (!expired.isEmpty())
        m_schedule.removeIf([&expired](const Trigger& t) { return expired.contains(t.key); });
    std::stable_sort(
        due.begin(), due.end(), [](const Due& a, const Due& b) { return a.trigger < b.trigger; });
    return due;
}

QList<NotificationService::Due> NotificationService::dueTasks(
    const QDateTime& now, QStringList& missed)
{
    QList<Due> due;
    QSqlQuery query(m_state->database()->db());
    query.prepare(kTaskQuery);
    const QDateTime windowStart = now.addSecs(-kWindowSecs);
    query.addBindValue(
        StoredTime::bindValue(windowStart.toUTC().addSecs(-kMaxLagSecs).addDays(-kMarginDays)));
    query.addBindValue(
        StoredTime::bindValue(now.toUTC().addSecs(kMaxLeadSecs).addDays(kMarginDays)));
    if (!query.exec()) {
        qWarning().noquote() << "NotificationService task poll failed:" << query.lastError().text();
        return due;
    }
    QHash<QString, qsizetype> byTask;
    while (query.next()) {
        const QString reminderId = query.value(0).toString();
        const QString taskId = query.value(1).toString();
        const QString title = query.value(2).toString();
        const QDateTime dueTime = StoredTime::read(query.value(3));
        const bool dateOnly = query.value(4).toInt() != 0;
        const int minutes = query.value(5).toInt();
        if (!dueTime.isValid() || m_inFlight.contains(kTaskPrefix + reminderId))
            continue;
        const QDateTime trigger = dueTime.addSecs(-qint64(minutes) * 60);
        if (trigger > now)
            continue;
        if (tooLate(dueTime, trigger, windowStart)) {
            missed.append(reminderId);
            continue;
        }
        const QDateTime localDue = local(dueTime);
        QString body;
        if (minutes < 0) {
            body = dateOnly ? tr("Overdue")
                            : tr("Overdue (%1)").arg(TimeFormat::formatTime(m_state, localDue));
        } else if (dateOnly) {
            body = minutes != 0 ? tr("Due soon") : tr("Due today");
        } else {
            const QString time = TimeFormat::formatTime(m_state, localDue);
            body = minutes != 0 ? tr("Due soon (%1)").arg(time) : tr("Due now (%1)").arg(time);
        }
        if (!byTask.contains(taskId)) {
            byTask.insert(taskId, due.size());
            due.append({ trigger, title.isEmpty() ? tr("Reminder") : title, body, QString(),
                localDue.date(), kTaskTable, {}, {}, {} });
        }
        Due& notification = due[byTask.value(taskId)];
        if (trigger >= notification.trigger) {
            notification.trigger = trigger;
            notification.body = body;
        }
        notification.rowIds.append(reminderId);
        notification.keys.append(kTaskPrefix + reminderId);
    }
    return due;
}

QString NotificationService::eventBody(
    const QString& time, int minutes, const QString& location) const
{
    QString body;
    if (minutes < 0)
        body = tr("Started at %1").arg(time);
    else if (minutes == 0)
        body = tr("Starting now (%1)").arg(time);
    else if (minutes < 60)
        body = tr("In %n minutes (%1)", nullptr, minutes).arg(time);
    else if (minutes < 1440)
        body = tr("In %nh (%1)", nullptr, minutes / 60).arg(time);
    else
        body = tr("Tomorrow at %1").arg(time);
    if (!location.isEmpty())
        body += QStringLiteral(" · ") + location;
    return body;
}

void NotificationService::deliver(const Due& due)
{
    for (const QString& key : due.keys)
        m_inFlight.insert(key);
    show(due.summary, due.body, due.eventId, due.date, [this, due](bool shown) {
        for (const QString& key : due.keys)
            m_inFlight.remove(key);
        // Not shown anywhere: still due at the next poll.
        if (shown)
            onDelivered(due);
    });
}

void NotificationService::onDelivered(const Due& due)
{
    acknowledge(due.table, due.rowIds);
    bool fired = false;
    for (const QString& key : due.keys) {
        if (key.startsWith(kRowPrefix) || key.startsWith(kTaskPrefix))
            continue;
        m_fired.insert(key, due.startText);
        fired = true;
    }
    if (fired)
        saveFired();
    if (due.table == kEventTable) {
        const QSet<QString> keys(due.keys.cbegin(), due.keys.cend());
        m_schedule.removeIf([&keys](const Trigger& t) { return keys.contains(t.key); });
    }
}

void NotificationService::show(const QString& summary, const QString& body, const QString& eventId,
    QDate date, const std::function<void(bool)>& done)
{
    const auto shown = [this, eventId, date, done] {
        m_lastEventId = eventId;
        m_lastDate = date;
        done(true);
    };
    const auto viaTray = [this, summary, body, shown, done] {
        if (!m_trayIcon || !m_trayIcon->isVisible()) {
            done(false);
            return;
        }
        // The balloon shows plain text, laid out whole.
        m_trayIcon->showMessage(
            ShownText::cut(summary), ShownText::cut(body), QSystemTrayIcon::Information, kShowMs);
        shown();
    };
    if (!m_notifier) {
        viaTray();
        return;
    }
    m_notifier->notify(summary, body, eventId, date, kShowMs, [shown, viaTray](bool taken) {
        if (taken)
            shown();
        else
            viaTray();
    });
}

void NotificationService::acknowledge(const QString& table, const QStringList& ids)
{
    for (qsizetype first = 0; first < ids.size(); first += IdChunks::kMaxIds) {
        const QStringList chunk = ids.mid(first, IdChunks::kMaxIds);
        QSqlQuery query(m_state->database()->db());
        query.prepare(QStringLiteral("UPDATE %1 SET acknowledged = 1 WHERE id IN (%2)")
                          .arg(table, IdChunks::placeholders(chunk.size())));
        for (const QString& id : chunk)
            query.addBindValue(id);
        if (!query.exec()) {
            qWarning().noquote() << "NotificationService ack failed for" << table + u':'
                                 << query.lastError().text();
            return;
        }
    }
}

void NotificationService::saveFired()
{
    if (m_state->preferences()) {
        m_state->preferences()->set(
            kFiredKey, QString::fromUtf8(QJsonDocument(m_fired).toJson(QJsonDocument::Compact)));
    }
}

void NotificationService::fireTestNotification()
{
    m_lastEventId.clear();
    m_lastDate = QDate();
    show(tr("Test reminder"),
        tr("If you can see this, your desktop notifications are wired up correctly. Real "
           "reminders look just like this one."),
        QString(), QDate(), [](bool) {});
}
