/*
 * Decides whether a store is due for SQLite's quick check and runs that check through OffThread,
 * passing the problems found to the callback as one text, empty when there are none. The time of a
 * marker file beside the store records the last check that found nothing wrong.
 */
#include "storage/StoreCheck.h"

#include "model/OffThread.h"
#include "storage/Database.h"
#include "storage/SqliteStatement.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <utility>

namespace {

constexpr qint64 kCheckEverySeconds = 24 * 60 * 60;
// SQLite lists at most this many problems; the first few say enough.
constexpr int kProblemsShown = 5;

QString markerOf(const QString& databasePath)
{
    return databasePath + QStringLiteral("-checked");
}

// The problems SQLite finds, or why it could not look.
QString check(const QString& databasePath)
{
    // The check has a connection of its own, opened and dropped within this call, and shares none
    // with its caller.
    Database reader;
    if (!reader.openReader(databasePath))
        return QStringLiteral("the file could not be opened for its check");
    SqliteStatement statement(
        &reader, QStringLiteral("PRAGMA quick_check(%1)").arg(kProblemsShown));
    QStringList problems;
    while (statement.next())
        problems.append(statement.text(0));
    // Tested before the rows are judged, since a check that broke off has an incomplete list.
    if (!statement.succeeded())
        return statement.errorText();
    // A sound file gives exactly one row, "ok".
    if (problems == QStringList { QStringLiteral("ok") })
        return {};
    return problems.join(QStringLiteral("; "));
}

} // namespace

namespace StoreCheck {

bool isDue(const QString& databasePath, bool previousRunEndedUncleanly)
{
    if (previousRunEndedUncleanly)
        return true;
    const QFileInfo marker(markerOf(databasePath));
    // A marker 23 hours old is not due yet; one of 24 hours is.
    return !marker.exists()
        || marker.lastModified().secsTo(QDateTime::currentDateTime()) >= kCheckEverySeconds;
}

void run(const QString& databasePath, QObject* context, std::function<void(const QString&)> done)
{
    OffThread::run<QString>(
        context,
        [databasePath] {
            const QString problems = check(databasePath);
            // Problems leave the marker as it was, so a failed check does not put off the next
            // one.
            if (problems.isEmpty()) {
                // Touched, not written: its time is what counts.
                QFile marker(markerOf(databasePath));
                if (marker.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                    marker.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
                    marker.close();
                }
            }
            return problems;
        },
        std::move(done));
}

} // namespace StoreCheck
