#pragma once

#include "model/Calendar.h"
#include "model/Event.h"
#include "model/Task.h"
#include "sync/caldav/CalDavParse.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>

#include <optional>

class StateHub;

// The pull half of a CalDAV run, in two steps: reading a reply (pure, so it
// may run off the GUI thread) and applying what was read to the store in one
// transaction on the GUI thread.
namespace CalDavPull {

// One calendar object resource with what its text holds.
template<typename Record> struct Resource
{
    QString href; // percent-encoded, as the server names it
    QString etag;
    bool hasData = false;
    // Listed under the etag its stored rows have: left unread, as stored.
    bool unchanged = false;
    QList<Record> records;
};

template<typename Record> struct Listing
{
    QList<Resource<Record>> resources;
    // A whole DAV multistatus was read: only then may it delete what it does not name.
    bool complete = false;
};

using EventListing = Listing<Event>;
using TaskListing = Listing<Task>;

// One listing of a calendar's resources, read for its events and, when
// asked, for its tasks: both name the same resources in the same order, each
// with the records of its own kind that the text holds.
struct ObjectListing
{
    EventListing events;
    TaskListing tasks;
};

// Reads a calendar-query or multiget reply; without `withTasks` the task
// listing stays empty.
ObjectListing readObjects(const QByteArray& body, const QUrl& base, bool withTasks);

// Marks the resources listed without data under the etag their stored rows
// have, by href key: each table that holds the href must have it under that
// etag, and at least one must hold it.
void markUnchanged(ObjectListing& listing, const QHash<QString, QString>& eventEtags,
    const QHash<QString, QString>& taskEtags);

// Fills the resources of `listing` that came without data from `multiget`
// (matched by href, its etag taking over when it has one) and appends what
// the multiget names beyond them.
void mergeMultiget(ObjectListing& listing, const ObjectListing& multiget);

// The hrefs in one form for comparing: a server may encode a path another way
// than it was sent.
QString hrefKey(const QString& href);

// The identity of a row within a calendar: its series' UID (an override's
// master_event_uid, which the text names) and its recurrence id.
QString seriesUid(const Event& event);

struct TaskApply
{
    int upserted = 0; // tasks as the server has them now: inserted, updated or already so
    int removed = 0;
    QSet<QString> ids;
    bool saved = true;
    // Synced tasks an emptied listing would have removed and did not.
    int withheld = 0;
};

// A listing that would remove every synced row of a calendar holding more
// than this many removes nothing, unless the user asked for the server's copy.
inline constexpr int kEmptiedGuard = 10;

// Makes the calendar's tasks match the listing in one transaction: matched
// by UID alone; a task waiting for a push keeps its content and takes only
// the server's etag and href; one already stored as the server has it is not
// written, and so are the tasks of a resource listed unchanged. Deletions
// need a complete listing in which every resource came with its data or
// unchanged, since one without names no UID; `mayEmpty` lets a listing
// remove every synced task (the user confirmed the server's copy wins).
TaskApply applyTasks(
    StateHub* hub, const Calendar& calendar, const TaskListing& listing, bool mayEmpty = false);

} // namespace CalDavPull
