#pragma once

#include "ical/VTimeZoneRules.h"
#include "model/WallClock.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringView>
#include <QTimeZone>

#include <memory>
#include <optional>

// Resolves the TZIDs of one text, in this order: a zone id that passes the
// zone-name rule, a Windows zone name through Qt's mapping, the text's own
// VTIMEZONE (as the platform zone with the same rules where one exists, else
// by its own rules), and only then local time. Quotes around a TZID are
// syntax, not part of the name. Every name is resolved once per text.
class ZoneResolver
{
public:
    struct Zone
    {
        // What `timezone` stores: the platform zone's id, else the name.
        QString id;
        QTimeZone zone;
        std::shared_ptr<const VTimeZoneRules> rules;
        // Neither a zone nor a definition: read as local time.
        bool isLocal() const { return !zone.isValid() && !rules; }
    };

    // Remembers one VTIMEZONE block (its logical lines with CRLF) of the text.
    // The first definition of a name counts.
    void addDefinition(const QString& block);
    // The block that defines `tzid` (as written), or nullptr.
    const QString* definition(QStringView tzid) const;

    const Zone& resolve(QStringView tzid, int year);
    // `name` (without quotes) as a string, shared with the resolver's own.
    QString name(QStringView name) const;

    // A DATE or DATE-TIME value with its TZID parameter: a date is local
    // midnight (`dateOnly` set, also when the date is impossible), "Z" is UTC,
    // a zoned time is read as RFC 5545 3.3.5 says, anything else local time.
    // Invalid when the value is unreadable.
    QDateTime dateTime(QStringView value, std::optional<QStringView> tzid, bool& dateOnly);

    // A name read as local time got its definition later in the text: what
    // used it must be read again.
    bool hasLateDefinitions() const { return !m_late.isEmpty(); }
    // Whether a name was read as local time so far for want of a definition,
    // and whether `name` (without quotes) is one.
    bool hasUndefined() const { return !m_undefined.isEmpty(); }
    bool isUndefined(const QString& name) const { return m_undefined.contains(name); }

private:
    Zone resolveName(const QString& name, int year);
    QDateTime zonedTime(const QTimeZone& zone, QDate date, QTime time);

    QHash<QString, QString> m_definitions;
    QHash<QString, Zone> m_zones;
    QSet<QString> m_undefined;
    QString m_lastName;
    Zone m_lastZone;
    bool m_hasLast = false;
    int m_scans = 0;
    // One clock per zone, so that converting a time costs a search instead
    // of a zone lookup.
    QHash<QByteArray, WallClock> m_clocks;
    QSet<QString> m_late;
};
