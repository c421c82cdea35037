#pragma once

#include <QObject>
#include <QString>

#include <optional>

class Database;

// The preference store: text values under slash-separated keys ("ui/weekStartDay")
// in the settings table. No cache: every read is a query. Integers are stored as
// base-10 text, booleans as "1" and "0".
class PreferencesRepository : public QObject
{
    Q_OBJECT

public:
    PreferencesRepository(Database* db, QObject* parent);

    // The stored value; empty when the key has no row (or the read failed).
    std::optional<QString> get(const QString& key) const;
    QString get(const QString& key, const QString& defaultValue) const;
    // Inserts or overwrites; emits changed(key) on success, also when the
    // value is unchanged.
    bool set(const QString& key, const QString& value);
    // Deletes the row (true also when there was none); emits nothing.
    bool remove(const QString& key);

    // The default when absent or not a base-10 integer.
    int getInt(const QString& key, int defaultValue) const;
    // The default when absent; otherwise true only for "1" and "true".
    bool getBool(const QString& key, bool defaultValue) const;
    void setInt(const QString& key, int value);
    void setBool(const QString& key, bool value);

Q_SIGNALS:
    void changed(const QString& key);

private:
    Database* m_db;
};
