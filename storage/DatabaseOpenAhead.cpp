#include "storage/DatabaseOpenAhead.h"

#include "storage/Database.h"
#include "storage/RangePrefetch.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QStringList>
#include <QThread>

#include <system_error>
#include <utility>

namespace {

DatabaseOpenAhead* g_running = nullptr;

} // namespace

DatabaseOpenAhead::DatabaseOpenAhead(const QString& path)
    : m_path(path), m_starter(QThread::currentThread())
{
    if (g_running || m_path.isEmpty())
        return;
    // Qt finds its SQL driver among the plugin folders it lists once, and the
    // application object replaces that list unguarded while it is made: the
    // drivers are listed here, before the thread, which then only loads one.
    QSqlDatabase::drivers();
    try {
        m_thread = std::thread([this] {
            // The reader of a file that is there opens beside this connection.
            std::unique_ptr<RangePrefetch> reader
                = QFileInfo(m_path).isFile() ? std::make_unique<RangePrefetch>(m_path) : nullptr;
            auto database = std::make_unique<Database>();
            m_ready = database->open(m_path) && database->runMigrations();
            if (m_ready && !database->isNewFile())
                startReadAhead(database.get(), std::move(reader));
            reader.reset();
            database->moveConnectionToThread(m_starter);
            m_database = std::move(database);
        });
    } catch (const std::system_error&) {
        return; // no thread to spare: the hub opens the database itself
    }
    g_running = this;
}

void DatabaseOpenAhead::startReadAhead(Database* database, std::unique_ptr<RangePrefetch> reader)
{
    m_readAhead.read = reader ? std::move(reader) : std::make_unique<RangePrefetch>(m_path);
    const std::optional<StartRange::Range> guess = StartRange::recall(m_path);
    // Stamped before the reader begins: a row written after this, by this
    // connection or another, tells the views the guess may miss it.
    const std::optional<RecentRangeReads::Stamp> stamp
        = guess ? RecentRangeReads(database).stamp() : std::nullopt;
    if (!stamp)
        return;
    m_readAhead.read->guess({ guess->from, guess->to, guess->calendarIds, {}, {}, {} });
    m_readAhead.guess = guess;
    m_readAhead.stamp = *stamp;
}

DatabaseOpenAhead::~DatabaseOpenAhead()
{
    if (m_thread.joinable())
        m_thread.join();
    if (g_running == this)
        g_running = nullptr;
}

std::unique_ptr<Database> DatabaseOpenAhead::take(const QString& path, bool* ready)
{
    if (!g_running)
        return nullptr;
    if (g_running->m_thread.joinable())
        g_running->m_thread.join();
    std::unique_ptr<Database> database = std::move(g_running->m_database);
    // Another file is closed here: the caller opens it on the same connection.
    if (!database || g_running->m_path != path)
        return nullptr;
    *ready = g_running->m_ready;
    return database;
}

DatabaseOpenAhead::ReadAhead DatabaseOpenAhead::takeReadAhead(const QString& path)
{
    if (!g_running || g_running->m_thread.joinable())
        return {};
    ReadAhead readAhead = std::exchange(g_running->m_readAhead, {});
    if (g_running->m_path != path)
        return {};
    return readAhead;
}
