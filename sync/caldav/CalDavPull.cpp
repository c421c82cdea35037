/*
 * Reads listings of a calendar's resources into records and brings the stored tasks in line with
 * them. readObjects parses a reply, markUnchanged spots resources whose stored etags still match,
 * mergeMultiget adds bodies fetched separately, and applyTasks turns the result into inserts,
 * updates and deletions in one transaction. Deletions depend on two things: that the listing was
 * complete, and that each resource in it came with data or was marked unchanged. Hrefs are
 * compared with stored ones through hrefKey, but between two replies as they stand.
 */
#include "sync/caldav/CalDavPull.h"

#include "ical/ICalParser.h"
#include "model/Clock.h"
#include "model/SyncStatus.h"
#include "platform/StateHub.h"
#include "storage/Database.h"
#include "storage/TaskRepository.h"
#include "storage/TransactionGuard.h"

#include <QDebug>
#include <QHash>
#include <QUuid>

namespace {

const QLatin1String kPending("pending");

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

template<typename Record>
void stampFromServer(
    Record& record, const QString& calendarId, const CalDavPull::Resource<Record>& resource)
{
    record.calendar_id = calendarId;
    record.href = resource.href;
    record.etag = resource.etag;
    record.sync_status = QString::fromLatin1(SyncStatus::Synced);
    // The order matters: last_modified falls back to created, which has a value by then.
    if (!record.created.isValid())
        record.created = Clock::now();
    if (!record.last_modified.isValid())
        record.last_modified = record.created;
}

template<typename Record>
CalDavPull::Resource<Record> entryOf(const CalDavParse::EventResource& resource)
{
    CalDavPull::Resource<Record> entry;
    entry.href = resource.href;
    entry.etag = resource.etag;
    entry.hasData = !resource.calendarData.isEmpty();
    return entry;
}

// Whether the text may hold a component of that kind: a reader walks every
// line of it, and most resources hold one kind only.
bool mayHold(const QString& text, QLatin1String beginLine)
{
    // Only a quick filter: a match inside some other text merely costs a parse.
    return text.contains(beginLine, Qt::CaseInsensitive);
}

template<typename Record>
void merge(CalDavPull::Listing<Record>& listing, const CalDavPull::Listing<Record>& multiget)
{
    // Holds positions rather than pointers, because appending below may move the list's elements.
    QHash<QString, qsizetype> byHref;
    for (qsizetype i = 0; i < listing.resources.size(); ++i)
        byHref.insert(listing.resources[i].href, i);
    for (const CalDavPull::Resource<Record>& fetched : multiget.resources) {
        const auto known = byHref.constFind(fetched.href);
        if (known == byHref.constEnd()) {
            listing.resources.append(fetched);
            continue;
        }
        CalDavPull::Resource<Record>& entry = listing.resources[*known];
        // A resource named without data leaves the entry as it was. If that had no data either, it
        // still counts as unread and later keeps applyTasks from deleting.
        if (!fetched.hasData)
            continue;
        entry.hasData = true;
        entry.records = fetched.records;
        if (!fetched.etag.isEmpty())
            entry.etag = fetched.etag;
    }
}

bool sameReminders(const QList<Reminder>& a, const QList<Reminder>& b)
{
    // Compared position by position: the same reminders in another order count as a change and
    // cost one write.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].minutes_before != b[i].minutes_before || a[i].action != b[i].action)
            return false;
    }
    return true;
}

// Stored as the server has it: writing it again would change nothing but
// wake every view. Every field the reader maps is compared, so a row read by
// an older reader is written again.
bool storedAsOnServer(const Task& stored, const Task& fresh)
{
    // A row marked deleted does not match, so a synced one the server still lists is written
    // again. created and last_modified are left out because stampFromServer may fill them with the
    // current time, which would make the row differ at each pull.
    return !stored.deleted_at && stored.sync_status == fresh.sync_status
        && stored.etag == fresh.etag && stored.href == fresh.href
        && stored.raw_icalendar == fresh.raw_icalendar && stored.title == fresh.title
        && stored.description == fresh.description && stored.status == fresh.status
        && stored.priority == fresh.priority && stored.percent_complete == fresh.percent_complete
        && stored.due_date == fresh.due_date && stored.start_date == fresh.start_date
        && stored.due_is_date_only == fresh.due_is_date_only
        && stored.start_is_date_only == fresh.start_is_date_only
        && stored.completed_date == fresh.completed_date && stored.categories == fresh.categories
        && stored.parent_task_uid == fresh.parent_task_uid && stored.sort_order == fresh.sort_order
        && stored.recurrence_rule == fresh.recurrence_rule
        && stored.repeat_mode == fresh.repeat_mode && stored.item_type == fresh.item_type
        && stored.sequence == fresh.sequence && sameReminders(stored.reminders, fresh.reminders);
}

// A row waiting for a push keeps what the user made of it; it only learns
// where the server keeps the resource now, so that its push replaces that.
template<typename Record, typename Repository>
bool adoptServerIdentity(
    Repository* repository, Record& stored, const QString& href, const QString& etag, bool& changed)
{
    // An empty href from the listing says nothing about the place, so the stored one stays and
    // only the etag is compared.
    if (stored.etag == etag && (href.isEmpty() || stored.href == href))
        return true;
    // The change is made on a copy, so the caller's entry still mirrors the store when the update
    // fails.
    Record copy = stored;
    copy.etag = etag;
    if (!href.isEmpty())
        copy.href = href;
    if (!repository->update(copy))
        return false;
    stored = copy;
    changed = true;
    return true;
}

} // namespace

namespace CalDavPull {

ObjectListing readObjects(const QByteArray& body, const QUrl& base, bool withTasks)
{
    ObjectListing listing;
    const QList<CalDavParse::EventResource> resources
        = CalDavParse::parseEventResources(body, base, &listing.events.complete);
    // Copied even when tasks are not read. Such a task listing is empty yet may be complete, which
    // applyTasks would take for a calendar without tasks.
    listing.tasks.complete = listing.events.complete;
    listing.events.resources.reserve(resources.size());
    if (withTasks)
        listing.tasks.resources.reserve(resources.size());
    for (const CalDavParse::EventResource& resource : resources) {
        Resource<Event> events = entryOf<Event>(resource);
        if (events.hasData && mayHold(resource.calendarData, QLatin1String("BEGIN:VEVENT")))
            events.records = ICalParser::parse(resource.calendarData);
        // Appended even when it holds no event, so that one index names the same resource in both
        // listings; markUnchanged relies on this.
        listing.events.resources.append(std::move(events));
        if (!withTasks)
            continue;
        Resource<Task> tasks = entryOf<Task>(resource);
        if (tasks.hasData && mayHold(resource.calendarData, QLatin1String("BEGIN:VTODO")))
            tasks.records = ICalParser::parseTasks(resource.calendarData);
        listing.tasks.resources.append(std::move(tasks));
    }
    return listing;
}

void markUnchanged(ObjectListing& listing, const QHash<QString, QString>& eventEtags,
    const QHash<QString, QString>& taskEtags)
{
    for (qsizetype i = 0; i < listing.events.resources.size(); ++i) {
        Resource<Event>& resource = listing.events.resources[i];
        const QString href = hrefKey(resource.href);
        const auto event = eventEtags.constFind(href);
        const auto task = taskEtags.constFind(href);
        const bool held = event != eventEtags.cend() || task != taskEtags.cend();
        // A table that does not hold the href has no say. With etag "5" listed, "5" among the
        // events and "4" among the tasks, the resource is not unchanged, because its text is still
        // needed for the tasks. An empty etag proves nothing and does not match.
        resource.unchanged = !resource.hasData && !resource.etag.isEmpty() && held
            && (event == eventEtags.cend() || *event == resource.etag)
            && (task == taskEtags.cend() || *task == resource.etag);
        // The task listing is empty when tasks were not asked for; otherwise it runs parallel to
        // the events.
        if (i < listing.tasks.resources.size())
            listing.tasks.resources[i].unchanged = resource.unchanged;
    }
}

void mergeMultiget(ObjectListing& listing, const ObjectListing& multiget)
{
    // Whether the listing is complete stays as its own reply said: the multiget's flag is not
    // carried over. Bodies the multiget failed to bring show as entries without data instead.
    merge(listing.events, multiget.events);
    merge(listing.tasks, multiget.tasks);
}

QString hrefKey(const QString& href)
{
    return QUrl::fromPercentEncoding(href.toUtf8());
}

QString seriesUid(const Event& event)
{
    // Both fields are needed: a row with a recurrence id but no master UID falls back to its own
    // UID.
    const bool isOverride = !event.recurrence_id.isEmpty() && !event.master_event_uid.isEmpty();
    return isOverride ? event.master_event_uid : event.uid;
}

TaskApply applyTasks(
    StateHub* hub, const Calendar& calendar, const TaskListing& listing, bool mayEmpty)
{
    TaskApply result;
    TaskRepository* repository = hub->tasks();
    TransactionGuard transaction(hub->database()->db());
    // Nothing has been written yet, so the caller gets zero counts and saved as false.
    if (!transaction.isActive()) {
        result.saved = false;
        return result;
    }

    QHash<QString, Task> stored;
    QMultiHash<QString, QString> uidsByHref;
    for (Task& task : repository->getByCalendarIncludingDeleted(calendar.id)) {
        // Must come before the move below, after which the task's fields can no longer be relied
        // on.
        if (!task.href.isEmpty())
            uidsByHref.insert(hrefKey(task.href), task.uid);
        // Rows marked deleted are in the map too, so a listed task is matched to its old row
        // rather than inserted under a UID already in use. Where several rows share a UID, the
        // first one read is matched.
        if (!stored.contains(task.uid))
            stored.insert(task.uid, std::move(task));
    }

    bool changed = false;
    bool everyResourceRead = listing.complete;
    // The UIDs the server still has; a synced task missing from this set is a candidate for
    // deletion.
    QSet<QString> uids;
    for (const Resource<Task>& resource : listing.resources) {
        if (resource.unchanged) {
            // Left unread, as stored: its tasks stay.
            for (const QString& uid : uidsByHref.values(hrefKey(resource.href)))
                uids.insert(uid);
            continue;
        }
        if (!resource.hasData) {
            everyResourceRead = false;
            continue;
        }
        for (Task task : resource.records) {
            if (task.uid.isEmpty())
                continue;
            // Noted before any write, so a task whose write fails is not taken for one the server
            // has deleted.
            uids.insert(task.uid);
            stampFromServer(task, calendar.id, resource);
            const auto known = stored.find(task.uid);
            // A pending task is left out of both the count and the ids in the result, as its
            // content is not the server's.
            if (known != stored.end() && known->sync_status == kPending) {
                adoptServerIdentity(repository, *known, resource.href, resource.etag, changed);
                continue;
            }
            bool written = false;
            if (known == stored.end()) {
                task.id = newId();
                written = repository->insert(task);
                changed |= written;
                // Kept in the map so that a second record with this UID in the same listing meets
                // this row instead of being inserted again.
                if (written)
                    stored.insert(task.uid, task);
            } else if (storedAsOnServer(*known, task)) {
                task.id = known->id;
                written = true;
            } else {
                task.id = known->id;
                written = repository->update(task);
                changed |= written;
                if (written)
                    *known = task;
            }
            // A failed write is not counted and does not stop the loop; the remaining records are
            // still applied.
            if (written) {
                ++result.upserted;
                result.ids.insert(task.id);
            }
        }
    }

    if (everyResourceRead) {
        int synced = 0;
        QList<QString> gone;
        for (const Task& task : std::as_const(stored)) {
            // Rows marked deleted or waiting for a push are neither counted nor removed, so a new
            // task not yet pushed survives a listing that lacks it.
            if (task.deleted_at || task.sync_status == kPending || task.uid.isEmpty())
                continue;
            ++synced;
            if (!uids.contains(task.uid))
                gone.append(task.id);
        }
        // With 11 synced tasks and none of them listed, nothing is removed. With 10 all are
        // removed, and with 11 of which one is still listed the other 10 go.
        if (!mayEmpty && synced > kEmptiedGuard && gone.size() == synced) {
            qWarning().noquote() << "[CalDav]" << calendar.name
                                 << "listed without tasks: none of its" << synced
                                 << "synced tasks is removed";
            result.withheld = synced;
            gone.clear();
        }
        for (const QString& id : std::as_const(gone)) {
            if (repository->hardDelete(id))
                ++result.removed;
        }
        if (result.removed > 0)
            qInfo().noquote() << "[CalDav] Task pull removed" << result.removed
                              << "server-deleted task(s) for" << calendar.name;
    } else if (listing.complete) {
        qWarning().noquote() << "[CalDav]" << calendar.name << "listing named"
                             << listing.resources.size()
                             << "resources, not every one of them read; no task is removed "
                                "rather than one the server never described";
    } else {
        qWarning().noquote() << "[CalDav]" << calendar.name
                             << "listing was cut short; no task is removed on its strength";
    }

    // The counts were filled in before the commit, so they describe the store only when saved is
    // true.
    result.saved = transaction.commit();
    // Views are told after the commit, so that they read the final rows, and only when a row was
    // written or removed.
    if (result.saved && (changed || result.removed > 0))
        repository->notifyChanged(calendar.id);
    return result;
}

} // namespace CalDavPull
