#pragma once

#include "model/Event.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

class Database;

// The last few range reads of the views, kept while the store is unchanged:
// a view reads the range it draws and then, for its count of hidden events,
// the same range again. An entry holds only while no row changed since it
// was read, by this connection (SQLite's count of changed rows, triggers
// included) or by any other (its data version).
class RecentRangeReads
{
public:
    explicit RecentRangeReads(Database* db);

    // What the store holds now, as the entries are stamped; nothing when it
    // cannot be told or a transaction is open (nothing is then kept or found).
    struct Stamp
    {
        qint64 changes = 0;
        qint64 dataVersion = 0;
        bool operator==(const Stamp&) const = default;
    };
    std::optional<Stamp> stamp() const;

    std::optional<QList<Event>> find(const QString& key, const Stamp& stamp);
    void keep(const QString& key, const Stamp& stamp, const QList<Event>& events);

private:
    struct Entry
    {
        QString key;
        Stamp stamp;
        QList<Event> events;
    };

    // Takes out the entries `which` names.
    void drop(const std::function<bool(const Entry&)>& which);

    Database* m_db;
    QList<Entry> m_entries; // most recent first
};
