// Makes the empty database that a first start of the program writes at once:
// the program's own migrations run on a new file, so it holds exactly the
// schema they make. Beside it go the statements that date the rows the
// migrations wrote (timestamps of the build) to the first start instead.
//
//     calendar_make_empty_database <database> <dating statements>
#include "storage/Database.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>

namespace {

QString quoted(const QString& identifier)
{
    return u'"' + QString(identifier).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString now(QSqlDatabase& db)
{
    QSqlQuery query(db);
    return query.exec(QStringLiteral("SELECT datetime('now')")) && query.next()
        ? query.value(0).toString()
        : QString();
}

// An UPDATE for every column that holds a time of the run in some row, limited
// to those rows: they are what "now" became while the migrations ran.
QString datingStatements(QSqlDatabase& db, const QString& from, const QString& to)
{
    QString script;
    QSqlQuery tables(db);
    tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                               "LIKE 'sqlite\\_%' ESCAPE '\\' AND sql NOT LIKE 'CREATE VIRTUAL%' "
                               "ORDER BY name"));
    while (tables.next()) {
        const QString table = quoted(tables.value(0).toString());
        QSqlQuery columns(db);
        columns.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
        while (columns.next()) {
            const QString column = quoted(columns.value(1).toString());
            const QString range = QStringLiteral("%1 BETWEEN '%2' AND '%3'").arg(column, from, to);
            QSqlQuery found(db);
            if (found.exec(
                    QStringLiteral("SELECT count(*) FROM %1 WHERE typeof(%2) = 'text' AND %3")
                        .arg(table, column, range))
                && found.next() && found.value(0).toInt() > 0) {
                script += QStringLiteral("UPDATE %1 SET %2 = datetime('now') WHERE %3;\n")
                              .arg(table, column, range);
            }
        }
    }
    return script;
}

int fail(const QString& message)
{
    std::fprintf(stderr, "calendar_make_empty_database: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return fail(
            QStringLiteral("usage: calendar_make_empty_database <database> <dating statements>"));
    const QString target = QFile::decodeName(argv[1]);
    const QString building = target + QStringLiteral(".part");
    for (const char* suffix : { "", "-wal", "-shm" })
        QFile::remove(building + QLatin1String(suffix));

    QString dating;
    {
        Database database;
        if (!database.open(building))
            return fail(QStringLiteral("cannot create %1").arg(building));
        const QString from = now(database.db());
        if (!database.runMigrations())
            return fail(QStringLiteral("the migrations failed"));
        const QString to = now(database.db());
        // Pages that the migrations freed (tables they rebuilt) are left out.
        if (QSqlQuery vacuum(database.db()); !vacuum.exec(QStringLiteral("VACUUM")))
            return fail(vacuum.lastError().text());
        dating = datingStatements(database.db(), from, to);
        database.close();
    }
    // The last connection's close moved the log into the file and removed it.
    if (QFile::exists(building + QStringLiteral("-wal")))
        return fail(QStringLiteral("the write-ahead log of %1 was not merged").arg(building));

    QSaveFile statements(QFile::decodeName(argv[2]));
    if (!statements.open(QIODevice::WriteOnly) || statements.write(dating.toUtf8()) < 0
        || !statements.commit())
        return fail(QStringLiteral("cannot write %1").arg(statements.fileName()));
    QFile::remove(target);
    if (!QFile::rename(building, target))
        return fail(QStringLiteral("cannot move %1 into place").arg(building));
    return 0;
}
