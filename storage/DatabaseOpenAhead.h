#pragma once

#include "storage/RecentRangeReads.h"
#include "storage/StartRange.h"

#include <QString>

#include <memory>
#include <optional>
#include <thread>

class Database;
class QThread;
class RangePrefetch;

// The program's database, opened and migrated on a thread of its own while
// the application object connects to the display (a first start writes it
// from the schema template there too): the store's hub takes it ready. One
// runs at a time; the thread touches nothing but the Database it makes, which
// it hands to the starting thread before it ends, and the views' read ahead
// it starts on that file (a RangePrefetch, whose own thread opens its reader).
// That read starts at once on the range the last start read first
// (StartRange), as a guess the views take only when they ask for that range
// on the store as it was when the guess began.
class DatabaseOpenAhead
{
public:
    // Starts opening `path`; an empty path starts nothing.
    explicit DatabaseOpenAhead(const QString& path);
    // Waits for the thread, and closes the database when nobody took it.
    ~DatabaseOpenAhead();
    DatabaseOpenAhead(const DatabaseOpenAhead&) = delete;
    DatabaseOpenAhead& operator=(const DatabaseOpenAhead&) = delete;

    // The database the running open ahead made of `path`, once it has ended,
    // for the thread that started it; `ready` tells whether its open and its
    // migrations succeeded (what failed is logged). Null when none ran or it
    // was taken already, and when it opened another file (closed then).
    static std::unique_ptr<Database> take(const QString& path, bool* ready);
    // The views' read ahead that the thread started on the file once it was
    // open and migrated, when the open did not make it (a new store has no
    // event to read): its reader is open by the time the views tell it their
    // range. Once, for the starting thread after take; null when none was
    // started, or for another file (ended then).
    struct ReadAhead
    {
        std::unique_ptr<RangePrefetch> read;
        // The range it reads as a guess (RangePrefetch::guess), and the
        // store's stamp on the database's connection just before it began.
        std::optional<StartRange::Range> guess;
        RecentRangeReads::Stamp stamp;
    };
    static ReadAhead takeReadAhead(const QString& path);

private:
    // On the thread, once the file is open and migrated; `reader` when its
    // connection was opened beside the database's.
    void startReadAhead(Database* database, std::unique_ptr<RangePrefetch> reader);

    QString m_path;
    QThread* m_starter;
    std::thread m_thread;
    std::unique_ptr<Database> m_database;
    ReadAhead m_readAhead;
    bool m_ready = false;
};
