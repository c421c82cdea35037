#include "storage/StoreLock.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>

#include <mutex>

namespace {

struct Hold
{
    StoreLock* lock = nullptr;
    int users = 0;
};

// The holds of this process by lock file, shared by the start's own thread
// that opens the store.
std::mutex g_mutex;
QHash<QString, Hold> g_held;

} // namespace

std::shared_ptr<StoreLock> StoreLock::take(
    const QString& databasePath, Outcome* outcome, qint64* holder)
{
    const QString key = QFileInfo(databasePath).absoluteFilePath() + QStringLiteral(".lock");
    const std::lock_guard guard(g_mutex);
    Hold& hold = g_held[key];
    if (!hold.lock) {
        auto file = std::make_unique<QLockFile>(key);
        // A live holder keeps it however long it runs; only a dead one's is stale.
        file->setStaleLockTime(0);
        const bool existed = QFileInfo::exists(key);
        if (!file->tryLock(0)) {
            *outcome = file->error() == QLockFile::LockFailedError ? Outcome::HeldElsewhere
                                                                   : Outcome::Failed;
            if (holder && !file->getLockInfo(holder, nullptr, nullptr))
                *holder = 0;
            g_held.remove(key);
            return nullptr;
        }
        // Beside the database, as private as it is.
        QFile::setPermissions(key, QFile::ReadOwner | QFile::WriteOwner);
        hold.lock = new StoreLock(std::move(file), existed);
    }
    ++hold.users;
    *outcome = Outcome::Taken;
    return std::shared_ptr<StoreLock>(hold.lock, [key](StoreLock*) {
        const std::lock_guard release(g_mutex);
        const auto found = g_held.find(key);
        if (found != g_held.end() && --found->users == 0) {
            delete found->lock;
            g_held.erase(found);
        }
    });
}

StoreLock::StoreLock(std::unique_ptr<QLockFile> file, bool stale)
    : m_file(std::move(file)), m_stale(stale)
{ }

StoreLock::~StoreLock()
{
    m_file->unlock();
}
