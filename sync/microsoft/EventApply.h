#pragma once

#include "model/Calendar.h"
#include "model/Event.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class QSqlQuery;
class StateHub;

namespace Microsoft {

// Makes a Microsoft calendar's stored events match one round of its view's
// delta, in steps short enough to keep the event loop moving, each step one
// transaction:
// - the calendar's rows are read once, a page at a time;
// - a listed event, occurrence or exception becomes the row of its Graph id;
//   a row that already has the listed change key is not written, so an
//   unchanged round writes nothing. An occurrence of a series made here pairs
//   with its row as an override (its master_event_uid is the series row's
//   uid), and one changed here before it was listed takes the listed id;
// - a row made here whose create was answered too late takes the event that
//   carries its transaction id;
// - a row waiting for a push keeps its content and only takes the listed
//   change key;
// - "@removed" removes a synced row (an occurrence of a series made here
//   becomes an exception date of the series), while a row edited here loses
//   its Graph ids and goes up again as an event of its own (a local deletion
//   is purged);
// - the first round of a window names every event in it: synced rows inside
//   the window that it does not name are removed the same way; series rows
//   (whose rules carry them past any window) and rows outside stay;
// - the last step stores the calendar's new cursor, unless a row failed.
// A step that fails to commit leaves what it wrote unstored and ends the
// apply; the cursor then stays where it was.
class EventApply
{
public:
    // One listed item, read off the GUI thread.
    struct Item
    {
        QString id;
        bool removed = false;
        QString changeKey;
        QString seriesMasterId;
        QString transactionId;
        Event mapped; // unless removed
    };
    struct Window
    {
        QDateTime from;
        QDateTime to;
    };

    static QList<Item> parse(
        const QList<QJsonObject>& items, const QString& calendarId, const QString& accountEmail);

    // `cursor` is stored last (nothing when empty); `firstRound` is the
    // window the round began, when it did.
    EventApply(StateHub* hub, const Calendar& calendar, QList<Item> items, const QString& cursor,
        const std::optional<Window>& firstRound);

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
        QString providerId;
        QString etag;
        QString masterUid;
        QString recurrenceId;
        QString raw;
        QString color;
        QString geo;
        QString relatedTo;
        QDateTime created;
        QDateTime start;
        QDateTime end;
        bool series = false; // a rule of its own (a master)
        bool pending = false;
        bool deleted = false;
    };

    enum class Phase { Read, Records, Unnamed, Finish, Done };

    bool readStoredPage();
    void takeRow(const QSqlQuery& query);
    void refreshPending();
    void applyPhase(const QElapsedTimer& clock, int budgetMs);
    void applyRecords(const QElapsedTimer& clock, int budgetMs);
    void applyItem(const Item& item);
    void applyRemoved(const QString& providerId);
    void removeUnnamed(const QElapsedTimer& clock, int budgetMs);
    void write(Event event, const Stored* known);
    void adopt(Stored& row, const Item& item);
    void detach(Stored& row);
    void addExceptionDate(const Stored& occurrence);
    void finish();

    StateHub* m_hub;
    Calendar m_calendar;
    QList<Item> m_items;
    QString m_cursor;
    std::optional<Window> m_window;

    Phase m_phase = Phase::Read;
    qint64 m_lastRowId = 0;
    QHash<QString, Stored> m_stored; // by Graph id
    // Rows made here and not yet on Graph, by the transaction id their
    // create sends.
    QHash<QString, Stored> m_unsent;
    // Overrides changed here of occurrences Graph has not named yet, by
    // series uid and recurrence id.
    QHash<QString, Stored> m_unsentOverrides;
    QHash<QString, QString> m_seriesUids; // Graph id of a series -> its row's uid
    QHash<QString, QString> m_seriesRows; // uid of a series row -> its row id
    QSet<QString> m_named; // Graph ids the round names
    QStringList m_unnamed;
    qsizetype m_next = 0;

    int m_upserted = 0;
    int m_tombstoned = 0;
    int m_failed = 0;
    bool m_changed = false; // written with SQL of its own
    bool m_saved = true;
};

} // namespace Microsoft
