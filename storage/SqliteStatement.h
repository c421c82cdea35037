#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUtf8StringView>
#include <QVariant>

#include <optional>

class Database;
struct sqlite3_stmt;

// A statement run straight on the connection's SQLite handle. Reads of
// thousands of rows (a month of events with their reminders) spend most of
// their time in QSqlQuery's per-value QVariant copies, and writes in its
// preparing and binding; this reads each column once, from SQLite's own
// UTF-8, and binds texts without a QVariant. Same connection, so it sees and
// joins the caller's transaction.
//
//     SqliteStatement st(db, "SELECT id, title FROM events WHERE calendar_id = ?");
//     st.bind(calendarId);
//     while (st.next())
//         use(st.text(0), st.text(1));
//
// A statement made with Reuse::Cached is kept prepared by the Database for the
// next use of the same text (a bulk insert prepares its statements once).
class SqliteStatement
{
public:
    enum class Reuse { Once, Cached };

    SqliteStatement(Database* db, const QString& sql, Reuse reuse = Reuse::Once);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Prepared; a statement that failed to prepare yields no rows.
    bool isValid() const { return m_stmt != nullptr; }
    // Each binds the next "?" in order. A QVariant is NULL, an integer, a
    // double or text; a null QString is NULL.
    void bind(const QVariant& value);
    void bind(const QString& value);
    void bind(qint64 value);
    void bindReal(double value);
    void bindNull();
    // Steps to the next row; false at the end and on an error.
    bool next();
    // Runs a statement that returns no rows; false on an error.
    bool exec();
    // Ran to its end without an error.
    bool succeeded() const { return isValid() && !m_failed; }
    // SQLite's message for a failed prepare, bind or step.
    QString errorText() const { return m_error; }

    // A NULL column reads as a null text.
    QString text(int column) const;
    // The column's text as SQLite holds it, valid until the next step; a
    // null view for NULL.
    QUtf8StringView utf8(int column) const;
    int integer(int column) const;
    qint64 integer64(int column) const;
    double real(int column) const;
    // Stored times (StoredTime's forms); NULL and unreadable text are invalid / unset.
    QDateTime time(int column) const;
    std::optional<QDateTime> optionalTime(int column) const;

private:
    void fail();

    Database* m_db = nullptr;
    QByteArray m_sql;
    sqlite3_stmt* m_stmt = nullptr;
    Reuse m_reuse = Reuse::Once;
    int m_nextParameter = 1;
    bool m_failed = false;
    QString m_error;
};
