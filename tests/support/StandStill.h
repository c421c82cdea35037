#pragma once

// Crash tests of a sync's apply: a child process stands still inside one of
// its steps, in the middle of a transaction, until the parent kills it. The
// child's triggers call the SQL function stand_still(), which says "stopped"
// on the child's output and never returns.
#include "storage/Database.h"

#include <QByteArray>
#include <QProcess>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <limits>
#include <sqlite3.h>

namespace StandStill {

inline void standStill(sqlite3_context* context, int, sqlite3_value**)
{
    std::printf("stopped\n");
    std::fflush(stdout);
    for (;;)
        QThread::sleep(60);
    sqlite3_result_null(context);
}

// In the child: stand_still() on `database`, then `statements`, the
// temporary triggers (and tables) that call it.
inline bool prepare(Database& database, const QStringList& statements)
{
    if (sqlite3_create_function(
            database.handle(), "stand_still", 0, SQLITE_UTF8, nullptr, standStill, nullptr, nullptr)
        != SQLITE_OK)
        return false;
    QSqlQuery query(database.db());
    for (const QString& statement : statements) {
        if (!query.exec(statement))
            return false;
    }
    return true;
}

// In the parent: this program started again with `arguments`, returned
// once the child stands still (true) or ended (false, the end of its error
// output in `why`). No deadline of its own: ctest's ends a hung run.
inline bool start(QProcess& child, const QStringList& arguments, QString* why)
{
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForStarted())
        return false;
    QByteArray said;
    // Without a deadline the wait ends only when the child speaks or ends.
    [[maybe_unused]] const bool spoke = QTest::qWaitFor(
        [&] {
            said += child.readAllStandardOutput();
            return said.contains("stopped\n") || child.state() == QProcess::NotRunning;
        },
        std::numeric_limits<int>::max());
    if (child.state() == QProcess::Running)
        return true;
    *why = QString::fromUtf8(child.readAllStandardError().right(2000));
    return false;
}

} // namespace StandStill
