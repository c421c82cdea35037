#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

class Database;
struct sqlite3_stmt;

// A read run straight on the connection's SQLite handle. Reads of thousands
// of rows (a month of events with their reminders) spend most of their time
// in QSqlQuery's per-value QVariant copies; this reads each column once, from
// SQLite's own UTF-8. Same connection, so it sees the caller's transaction.
//
//     SqliteStatement st(db, "SELECT id, title FROM events WHERE calendar_id = ?");
//     st.bind(calendarId);
//     while (st.next())
//         use(st.text(0), st.text(1));
class SqliteStatement
{
public:
    SqliteStatement(Database* db, const QString& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Prepared; a statement that failed to prepare yields no rows.
    bool isValid() const { return m_stmt != nullptr; }
    // Binds the next "?" in order: NULL, an integer, or text.
    void bind(const QVariant& value);
    // Steps to the next row; false at the end and on an error.
    bool next();
    // Ran to its end without an error.
    bool succeeded() const { return isValid() && !m_failed; }

    // A NULL column reads as a null text.
    QString text(int column) const;
    int integer(int column) const;
    // Stored times (StoredTime's forms); NULL and unreadable text are invalid / unset.
    QDateTime time(int column) const;
    std::optional<QDateTime> optionalTime(int column) const;

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_nextParameter = 1;
    bool m_failed = false;
};
