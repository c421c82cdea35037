#pragma once

#include "model/Calendar.h"
#include "sync/caldav/CalDavPull.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class StateHub;

// Makes a calendar's stored events match a server listing, in steps short
// enough to keep the event loop moving, each step one transaction:
// - each resource's events become its rows; a row already stored as the
//   server has it is not written, so an unchanged calendar writes nothing;
//   a resource listed without its text (its etag unchanged) keeps its rows
//   as they are, and the rows of one the store took only in part lose the
//   etag, so that the next listing reads it again;
// - a row waiting for a push keeps its content and only takes the server's
//   etag and href (checked again at every step, so an edit made between
//   steps is never overwritten); one whose resource is gone loses its etag,
//   so that its push puts it up again;
// - after the last event, and only when the listing is complete, synced rows
//   it no longer names are deleted, and so are synced rows of a listed
//   resource whose text no longer holds them; a listing that would delete
//   every synced row, where there are more than CalDavPull::kEmptiedGuard,
//   deletes nothing unless the user asked for the server's copy: a server
//   that lost or hid its calendar answers just so;
// - the spans of the series it wrote are derived in its own steps, not by
//   the first view read after it;
// - the first step that writes clears the change tag stored with the
//   calendar row (the calendar is no longer as any tag had it), and the last
//   step gives the row an empty error; the run stores the new tag once it
//   has applied everything.
// Rows are written through the event store; a step that fails to commit
// leaves what it wrote unstored and ends the apply.
class CalDavEventApply
{
public:
    static constexpr int kProgressStep = 25;

    // `mayEmpty`: the user confirmed that the server's copy wins, however
    // little it holds.
    CalDavEventApply(StateHub* hub, const Calendar& calendar, CalDavPull::EventListing listing,
        bool mayEmpty = false);

    // Works for about `budgetMs`; true once everything is applied (or failed).
    // `progress` gets the count of applied events at every multiple of 25.
    bool step(int budgetMs, const std::function<void(int)>& progress);

    int handled() const { return m_handled; } // server events with a UID
    int upserted() const { return m_upserted; }
    int removed() const { return m_removed; }
    const QSet<QString>& ids() const { return m_ids; }
    bool saved() const { return m_saved; }
    // The synced rows an emptied listing would have deleted and did not; 0
    // when it deleted what it had to.
    int withheld() const { return m_withheld; }
    // The titles of the server's events the store refused to write; the
    // change tag is then not stored, so the next pull reads them again.
    const QStringList& failed() const { return m_failed; }
    // The resources that hold an event another listed resource holds too,
    // in listing order, with the title of that event: not applied.
    const QStringList& duplicates() const { return m_duplicates; }
    QString duplicateTitle(const QString& href) const { return m_duplicateTitles.value(href); }

private:
    using Key = QPair<QString, QString>; // series UID, instance (EventExpansion::instanceKey)
    static Key keyOf(const Event& event);

    // What the apply compares of a stored row. The text and times are read
    // only for rows that a resource read with its text holds (`compared`):
    // every other row is only kept, adopted or deleted.
    struct Stored
    {
        qint64 rowid = 0;
        QString id;
        QString etag;
        QString href;
        bool pending = false;
        bool deleted = false;
        bool allDay = false;
        bool compared = false;
        QString raw;
        QDateTime start;
        std::optional<QDateTime> end;
    };

    // Read, Owners and Compared read what is stored, before anything is
    // written; each call of read() does a bounded part of them.
    enum class Phase { Read, Owners, Compared, Records, Collect, Delete, Spans, Finish, Done };

    bool read();
    bool readStoredPage();
    void chooseOwners();
    void reserveForListing();
    bool readComparedPage();
    void applyPhase(
        const QElapsedTimer& clock, int budgetMs, const std::function<void(int)>& progress);
    void applyRecords(
        const QElapsedTimer& clock, int budgetMs, const std::function<void(int)>& progress);
    void forgetChangeTag();
    void finish();
    void refreshPending();
    bool isPending(const Stored& row) const;
    void applyRecord(Event event, const CalDavPull::Resource<Event>& resource,
        const std::function<void(int)>& progress);
    void refused(const Event& event, const CalDavPull::Resource<Event>& resource);
    void adopt(Stored& stored, const QString& href, const QString& etag);
    bool collectDeletions(const QElapsedTimer& clock, int budgetMs);
    static Stored stored(const Event& event);

    StateHub* m_hub;
    Calendar m_calendar;
    CalDavPull::EventListing m_listing;
    bool m_mayEmpty;
    bool m_tagForgotten = false;

    QHash<Key, Stored> m_stored;
    Phase m_phase = Phase::Read;
    qint64 m_lastRowId = 0;
    QSet<QString> m_pendingIds; // as read at the start of the step
    QSet<QString> m_everPending; // pending at the start of any step
    QSet<Key> m_seen;
    QSet<QString> m_listedHrefs;
    QSet<QString> m_readHrefs;
    QHash<Key, QString> m_owners; // the href key of the resource each row follows
    qsizetype m_ownerResource = 0;
    QList<Key> m_toCompare; // stored rows held by a read resource
    qsizetype m_compared = 0;
    qsizetype m_resource = 0;
    qsizetype m_record = 0;
    bool m_collecting = false;
    QHash<Key, Stored>::iterator m_collect; // the next row to look at for deletion
    int m_synced = 0; // synced rows looked at
    QList<QString> m_deletions; // ids, once the records are done
    qsizetype m_deleted = 0;

    int m_handled = 0;
    int m_upserted = 0;
    int m_removed = 0;
    int m_withheld = 0;
    QSet<QString> m_ids;
    bool m_saved = true;
    QStringList m_failed;
    QSet<QString> m_failedHrefs;
    QStringList m_duplicates;
    QHash<QString, QString> m_duplicateTitles;
};
