#include "app/NotificationService.h"

#include "app/AppState.h"
#include "app/FreedesktopNotifier.h"
#include "app/TimeFormat.h"
#include "model/Clock.h"
#include "model/Event.h"
#include "model/EventExpansion.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/IdChunks.h"
#include "storage/PreferencesRepository.h"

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
// Fired occurrences are remembered this long after their start, well past
// the window in which they could fire again.
constexpr qint64 kFiredKeepSecs = 2 * 24 * 3600;
const QString kFiredKey = QStringLiteral("notifications/firedOccurrences");

const QString kEventQuery = QStringLiteral(
    "SELECT r.id, e.title, e.start_time, e.location, r.minutes_before, r.trigger_time, e.id, "
    "e.recurrence_rule, e.master_event_uid, e.recurrence_id "
    "FROM reminders r JOIN events e ON r.event_id = e.id "
    "WHERE r.acknowledged = 0 AND e.deleted_at IS NULL ORDER BY r.trigger_time ASC");
const QString kTaskQuery = QStringLiteral(
    "SELECT tr.id, t.title, t.due_date, t.due_is_date_only, tr.minutes_before "
    "FROM task_reminders tr JOIN tasks t ON tr.task_id = t.id "
    "WHERE tr.acknowledged = 0 AND t.deleted_at IS NULL AND t.due_date IS NOT NULL "
    "AND t.status NOT IN ('completed', 'cancelled') ORDER BY t.due_date ASC");
const QString kOverrideQuery = QStringLiteral(
    "SELECT id FROM events WHERE master_event_uid = ? AND calendar_id = ? AND deleted_at IS NULL");

bool isOverride(const Event& event)
{
    return !event.master_event_uid.isEmpty() && !event.recurrence_id.isEmpty();
}

QJsonObject readFired(PreferencesRepository* preferences)
{
    return QJsonDocument::fromJson(preferences->get(kFiredKey, QString()).toUtf8()).object();
}

// Drops the occurrences that started so long ago that they cannot fire again.
void pruneFired(QJsonObject& fired, const QDateTime& now)
{
    for (auto it = fired.begin(); it != fired.end();) {
        const QDateTime start = QDateTime::fromString(it.value().toString(), Qt::ISODate);
        if (!start.isValid() || start.secsTo(now) > kFiredKeepSecs)
            it = fired.erase(it);
        else
            ++it;
    }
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
}

void NotificationService::check()
{
    if (!m_state || !m_state->database() || !m_state->database()->isOpen())
        return;
    const QDateTime now = Clock::now().toLocalTime();

    QList<Due> eventDue;
    QStringList eventAck;
    if (!collectEventReminders(now, eventDue, eventAck))
        return;
    std::stable_sort(eventDue.begin(), eventDue.end(),
        [](const Due& a, const Due& b) { return a.trigger < b.trigger; });
    for (const Due& due : std::as_const(eventDue))
        show(due);

    QList<Due> taskDue;
    QStringList taskAck;
    collectTaskReminders(now, taskDue, taskAck);
    for (const Due& due : std::as_const(taskDue))
        show(due);

    acknowledge(QStringLiteral("reminders"), eventAck);
    acknowledge(QStringLiteral("task_reminders"), taskAck);
}

bool NotificationService::collectEventReminders(
    const QDateTime& now, QList<Due>& due, QStringList& acknowledge)
{
    QSqlQuery query(m_state->database()->db());
    if (!query.exec(kEventQuery)) {
        qWarning().noquote() << "NotificationService poll failed:" << query.lastError().text();
        return false;
    }
    const QDateTime windowStart = now.addSecs(-kWindowSecs);
    // Series masters, in the order their first reminder came, with their reminders.
    QStringList masterOrder;
    QHash<QString, QList<SeriesReminder>> seriesReminders;
    while (query.next()) {
        const QString reminderId = query.value(0).toString();
        const QString title = query.value(1).toString();
        const QDateTime start = QDateTime::fromString(query.value(2).toString(), Qt::ISODate);
        const QString location = query.value(3).toString();
        const int minutes = query.value(4).toInt();
        const QDateTime trigger = QDateTime::fromString(query.value(5).toString(), Qt::ISODate);
        const QString eventId = query.value(6).toString();
        const bool override
            = !query.value(8).toString().isEmpty() && !query.value(9).toString().isEmpty();
        if (!override && !query.value(7).toString().isEmpty()) {
            // A series fires for each occurrence, so its rows are never acknowledged.
            if (!seriesReminders.contains(eventId))
                masterOrder.append(eventId);
            seriesReminders[eventId].append({ reminderId, minutes });
            continue;
        }
        if (!trigger.isValid() || trigger > now || !start.isValid())
            continue;
        if (start <= windowStart) {
            // Fell due while the program was not running: too late to show,
            // acknowledged so that later polls do not read it again.
            acknowledge.append(reminderId);
            continue;
        }
        const QDateTime localStart = start.toLocalTime();
        due.append({ trigger, title.isEmpty() ? tr("Reminder") : title,
            eventBody(localStart, minutes, location), eventId, localStart.date() });
        acknowledge.append(reminderId);
    }

    if (masterOrder.isEmpty() || !m_state->preferences() || !m_state->events())
        return true;
    QJsonObject fired = readFired(m_state->preferences());
    const QJsonObject before = fired;
    pruneFired(fired, now);
    for (const QString& masterId : std::as_const(masterOrder))
        collectOccurrences(masterId, seriesReminders.value(masterId), now, fired, due);
    if (fired != before)
        m_state->preferences()->set(
            kFiredKey, QString::fromUtf8(QJsonDocument(fired).toJson(QJsonDocument::Compact)));
    return true;
}

void NotificationService::collectOccurrences(const QString& masterId,
    const QList<SeriesReminder>& reminders, const QDateTime& now, QJsonObject& fired,
    QList<Due>& due)
{
    const std::optional<Event> master = m_state->events()->getById(masterId);
    if (!master || reminders.isEmpty())
        return;
    int maxMinutes = 0;
    for (const SeriesReminder& reminder : reminders)
        maxMinutes = std::max(maxMinutes, reminder.minutes);
    const QDateTime windowStart = now.addSecs(-kWindowSecs);
    const QDateTime rangeEnd = now.addSecs(qint64(maxMinutes) * 60 + 1);

    QList<Event> rows = overridesOf(*master);
    rows.prepend(*master);
    const QList<Event> occurrences = EventExpansion::expand(rows, windowStart, rangeEnd);
    for (const Event& occurrence : occurrences) {
        if (isOverride(occurrence) && occurrence.id != master->id) {
            // A cancelled occurrence has nothing to remind of; one with
            // reminders of its own fires through its own rows.
            if (occurrence.status == QLatin1String(EventStatus::Cancelled)
                || !occurrence.reminders.isEmpty())
                continue;
        }
        const QDateTime start = occurrence.start_time.toLocalTime();
        if (!start.isValid() || start <= windowStart)
            continue;
        const QString startText = start.toUTC().toString(Qt::ISODate);
        for (const SeriesReminder& reminder : reminders) {
            const QDateTime trigger = start.addSecs(-qint64(reminder.minutes) * 60);
            if (trigger > now)
                continue;
            // An occurrence moved after its reminder fired reminds again at its new time.
            const QString key = reminder.id + u'|' + occurrence.recurrence_id;
            if (fired.value(key).toString() == startText)
                continue;
            fired.insert(key, startText);
            due.append({ trigger, occurrence.title.isEmpty() ? tr("Reminder") : occurrence.title,
                eventBody(start, reminder.minutes, occurrence.location), occurrence.id,
                start.date() });
        }
    }
}

QList<Event> NotificationService::overridesOf(const Event& master) const
{
    QList<Event> overrides;
    QSqlQuery query(m_state->database()->db());
    query.prepare(kOverrideQuery);
    query.addBindValue(master.uid);
    query.addBindValue(master.calendar_id);
    if (!query.exec())
        return overrides;
    while (query.next()) {
        if (const auto row = m_state->events()->getById(query.value(0).toString()))
            overrides.append(*row);
    }
    return overrides;
}

void NotificationService::collectTaskReminders(
    const QDateTime& now, QList<Due>& due, QStringList& acknowledge)
{
    QSqlQuery query(m_state->database()->db());
    if (!query.exec(kTaskQuery)) {
        qWarning().noquote() << "NotificationService task poll failed:" << query.lastError().text();
        return;
    }
    const QDateTime windowStart = now.addSecs(-kWindowSecs);
    while (query.next()) {
        const QString reminderId = query.value(0).toString();
        const QString title = query.value(1).toString();
        const QDateTime dueTime = QDateTime::fromString(query.value(2).toString(), Qt::ISODate);
        const bool dateOnly = query.value(3).toInt() != 0;
        const int minutes = query.value(4).toInt();
        if (!dueTime.isValid())
            continue;
        const QDateTime trigger = dueTime.addSecs(-qint64(minutes) * 60);
        if (trigger > now)
            continue;
        acknowledge.append(reminderId);
        if (dueTime <= windowStart)
            continue; // missed while the program was not running
        const QDateTime localDue = dueTime.toLocalTime();
        QString body;
        if (dateOnly) {
            body = minutes != 0 ? tr("Due soon") : tr("Due today");
        } else {
            const QString time = TimeFormat::formatTime(m_state, localDue);
            body = minutes != 0 ? tr("Due soon (%1)").arg(time) : tr("Due now (%1)").arg(time);
        }
        due.append({ trigger, title.isEmpty() ? tr("Reminder") : title, body, QString(),
            localDue.date() });
    }
}

QString NotificationService::eventBody(
    const QDateTime& start, int minutes, const QString& location) const
{
    const QString time = TimeFormat::formatTime(m_state, start);
    QString body;
    if (minutes == 0)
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

void NotificationService::show(const Due& due)
{
    m_lastEventId = due.eventId;
    m_lastDate = due.date;
    if (m_notifier)
        m_notifier->notify(due.summary, due.body, due.eventId, due.date, kShowMs);
    else if (m_trayIcon && m_trayIcon->isVisible())
        m_trayIcon->showMessage(due.summary, due.body, QSystemTrayIcon::Information, kShowMs);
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

void NotificationService::fireTestNotification()
{
    const QString summary = tr("Test reminder");
    const QString body = tr("If you can see this, your desktop notifications are wired up "
                            "correctly. Real reminders look just like this one.");
    m_lastEventId.clear();
    m_lastDate = QDate();
    if (m_notifier)
        m_notifier->notify(summary, body, QString(), QDate(), kShowMs);
    else if (m_trayIcon && m_trayIcon->isVisible())
        m_trayIcon->showMessage(summary, body, QSystemTrayIcon::Information, kShowMs);
}
