/*
 * Remembers refused rows by id together with a SHA-256 fingerprint of their content at that
 * moment. isRefused() computes the fingerprint of the row as it is now and compares the two, so an
 * edit lifts a refusal without anyone having to call forget(). Events and tasks share one table,
 * which lives in memory with the hub.
 */
#include "sync/common/SyncRefusals.h"

#include "platform/StateHub.h"

#include <QCryptographicHash>

namespace {

QString timeText(const std::optional<QDateTime>& time)
{
    // The dash keeps a date that is not set visible in the hash, where an empty text would add
    // nothing.
    return time ? time->toString(Qt::ISODateWithMs) : QStringLiteral("-");
}

// What an edit of the row changes; the writes of a sync itself (an adopted
// etag, a moved last_modified) leave it alone.
template<typename Record> void addCommon(QCryptographicHash& hash, const Record& record)
{
    // Any field added here or in the fingerprints below makes a change of it lift the refusal. A
    // field that a sync writes by itself must stay out, or the refused row would be sent again.
    hash.addData(record.id.toUtf8());
    hash.addData(QByteArray::number(record.sequence));
    hash.addData(timeText(record.deleted_at).toUtf8());
    hash.addData(record.title.toUtf8());
    hash.addData(record.raw_icalendar.toUtf8());
}

QByteArray fingerprint(const Event& event)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    addCommon(hash, event);
    hash.addData(event.start_time.toString(Qt::ISODateWithMs).toUtf8());
    hash.addData(timeText(event.end_time).toUtf8());
    return hash.result();
}

QByteArray fingerprint(const Task& task)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    addCommon(hash, task);
    hash.addData(task.status.toUtf8());
    hash.addData(timeText(task.due_date).toUtf8());
    hash.addData(timeText(task.start_date).toUtf8());
    return hash.result();
}

} // namespace

SyncRefusals::SyncRefusals(QObject* parent) : QObject(parent)
{ }

SyncRefusals* SyncRefusals::of(StateHub* hub)
{
    if (!hub)
        return nullptr;
    // Only direct children are searched, since the object is created with the hub as its parent;
    // later calls find that same one.
    if (auto* refusals = hub->findChild<SyncRefusals*>(QString(), Qt::FindDirectChildrenOnly))
        return refusals;
    return new SyncRefusals(hub);
}

void SyncRefusals::refuse(const Event& event)
{
    // Refusing a row again replaces the earlier fingerprint, so the latest refused content counts.
    m_refused.insert(event.id, fingerprint(event));
}

void SyncRefusals::refuse(const Task& task)
{
    m_refused.insert(task.id, fingerprint(task));
}

bool SyncRefusals::isRefused(const Event& event) const
{
    const auto known = m_refused.constFind(event.id);
    // An unknown id ends the test before the row is hashed.
    return known != m_refused.constEnd() && *known == fingerprint(event);
}

bool SyncRefusals::isRefused(const Task& task) const
{
    const auto known = m_refused.constFind(task.id);
    return known != m_refused.constEnd() && *known == fingerprint(task);
}

void SyncRefusals::forget(const QString& rowId)
{
    m_refused.remove(rowId);
}
