/*
 * Reads and writes settings as text through SQL, with the typed getters and setters layered on the
 * text ones. Each getter ends in the single-key get(), and setInt and setBool go through set(), so
 * they emit changed() as well.
 */
#include "storage/PreferencesRepository.h"

#include "storage/Database.h"
#include "storage/SqliteStatement.h"

#include <QSqlQuery>

PreferencesRepository::PreferencesRepository(Database* db, QObject* parent)
    : QObject(parent), m_db(db)
{ }

std::optional<QString> PreferencesRepository::get(const QString& key) const
{
    // Read some forty times before the first frame and two hundred in the
    // first half second: prepared once.
    SqliteStatement query(m_db, QStringLiteral("SELECT value FROM settings WHERE key = ?"),
        SqliteStatement::Reuse::Cached);
    query.bind(key);
    // A missing row and a failed read both end here, so callers cannot tell them apart.
    if (!query.next())
        return std::nullopt;
    return query.text(0);
}

QString PreferencesRepository::get(const QString& key, const QString& defaultValue) const
{
    // The default replaces only an absent value; a stored empty text is returned as it is.
    return get(key).value_or(defaultValue);
}

bool PreferencesRepository::set(const QString& key, const QString& value)
{
    QSqlQuery query(m_db->db());
    // One statement covers insert and overwrite, so no lookup is needed first. The conflict clause
    // relies on key being unique in the table.
    query.prepare(QStringLiteral("INSERT INTO settings (key, value) VALUES (?, ?) "
                                 "ON CONFLICT(key) DO UPDATE SET value = excluded.value"));
    query.addBindValue(key);
    query.addBindValue(value);
    if (!query.exec())
        return false;
    // Emitted after the write has run, so a directly connected slot that calls get() reads the new
    // value.
    Q_EMIT changed(key);
    return true;
}

bool PreferencesRepository::remove(const QString& key)
{
    QSqlQuery query(m_db->db());
    query.prepare(QStringLiteral("DELETE FROM settings WHERE key = ?"));
    query.addBindValue(key);
    return query.exec();
}

int PreferencesRepository::getInt(const QString& key, int defaultValue) const
{
    const std::optional<QString> text = get(key);
    if (!text)
        return defaultValue;
    bool ok = false;
    // Base 10 is explicit, so "010" reads as 10. Text such as "12px" or a number beyond int clears
    // ok and gives the default.
    const int value = text->toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool PreferencesRepository::getBool(const QString& key, bool defaultValue) const
{
    const std::optional<QString> text = get(key);
    if (!text)
        return defaultValue;
    // The comparison is exact: "TRUE" or "yes" reads as false even when the default is true.
    return *text == QLatin1String("1") || *text == QLatin1String("true");
}

void PreferencesRepository::setInt(const QString& key, int value)
{
    set(key, QString::number(value));
}

void PreferencesRepository::setBool(const QString& key, bool value)
{
    set(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}
