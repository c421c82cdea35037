#pragma once

#include "model/Calendar.h"
#include "model/Event.h"

#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class QSqlQuery;
class StateHub;

namespace Google {

// Makes a Google calendar's stored events match one listing, in steps short
// enough to keep the event loop moving, each step one transaction:
// - the rows it compares with are read once, a part at a time;
// - a listed event becomes its row; a row that already has the listed etag is
//   not written, so an unchanged calendar writes nothing;
// - a row waiting for a push keeps its content and only takes the listed
//   etag; a row made here whose insert was answered too late takes the
//   listed event's id; a cancelled event removes a synced row, while a row edited here
//   loses its Google ids and goes up again (a local deletion is purged);
// - a cancelled instance of a series becomes an exception date of the series;
// - a listing without cursor names every event: synced rows it does not name
//   are removed, edited ones go up again;
// - the last step stores the calendar's new sync token, unless a row failed.
// A step that fails to commit leaves what it wrote unstored and ends the
// apply; the cursor then stays where it was.
class EventApply
{
public:
    // One listed item, read off the GUI thread.
    struct Item
    {
        QString id;
        QString etag;
        bool cancelled = false;
        QString seriesId; // "recurringEventId" of an instance
        QString recurrenceId; // of its "originalStartTime"
        Event mapped; // unless cancelled
        QJsonObject resource;
    };

    static QList<Item> parse(const QList<QJsonObject>& items, const QString& calendarId);

    // `complete`: the listing had no cursor, so it names every event.
    EventApply(StateHub* hub, const Calendar& calendar, QList<Item> items,
        const QString& nextSyncToken, bool complete);

    // Works for about `budgetMs`; true once everything is applied (or failed).
    bool step(int budgetMs);

    bool saved() const { return m_saved; }
    int upserted() const { return m_upserted; }
    int tombstoned() const { return m_tombstoned; }
    int failed() const { return m_failed; }

private:
    // What the apply needs of a stored row.
    struct Stored
    {
        QString id;
        QString uid;
        QString etag;
        QString masterUid;
        QString exceptionDates;
        QString raw;
        QString color;
        QString geo;
        QString relatedTo;
        QDateTime created;
        bool pending = false;
        bool deleted = false;
    };

    enum class Phase { Read, Records, Series, Collect, Delete, Finish, Done };

    void take(const QSqlQuery& query);
    bool readStored();
    void refreshPending();
    void applyPhase(const QElapsedTimer& clock, int budgetMs);
    void applyRecords(const QElapsedTimer& clock, int budgetMs);
    void applyItem(const Item& item);
    void applyCancelled(const Item& item);
    void write(Event event, const Stored* known);
    void adoptEtag(Stored& stored, const QString& etag);
    void adoptInsert(Stored unsent, const QJsonObject& resource, const QString& providerId);
    void forgetGoogleIds(Stored& stored);
    void removeRow(const QString& providerId);
    void addCancelledStarts();
    void collectUnnamed();
    void finish();
    QString masterUidOf(const QString& seriesId) const;

    StateHub* m_hub;
    Calendar m_calendar;
    QList<Item> m_items;
    QString m_nextSyncToken;
    bool m_complete;

    Phase m_phase = Phase::Read;
    qint64 m_lastRowId = 0;
    QStringList m_wanted; // Google ids to read rows of, for a listing with cursor
    qsizetype m_wantedNext = 0;
    QHash<QString, Stored> m_stored; // by Google id
    // Rows made here and not yet on Google, by the id their insert sends: a
    // listed event of that id is their insert whose answer was lost.
    QHash<QString, Stored> m_unsent;
    QSet<QString> m_named; // Google ids the listing names
    QSet<QString> m_written; // Google ids written from the listing
    QHash<QString, QStringList> m_cancelledStarts; // by series id
    qsizetype m_next = 0;
    QStringList m_deletions; // Google ids, once the records are done
    qsizetype m_deleted = 0;

    int m_upserted = 0;
    int m_tombstoned = 0;
    int m_failed = 0;
    bool m_changed = false;
    bool m_saved = true;
};

} // namespace Google
