#pragma once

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
// VTIMEZONE (as the platform zone with the same rules in the years its times
// span, see IanaZoneChoice, else by its own rules), and only then local time.
// Quotes around a TZID are syntax, not part of the name; the TZID of a
// VTIMEZONE is TEXT, its escapes resolved. Every name is resolved once per
// text (a VTIMEZONE once per span of years).
class ZoneResolver
{
public:
    // The years, first to last, that the times of one component span.
    struct Years
    {
        int first = 0;
        int last = 0;

        static Years of(int year) { return { year, year }; }
        bool operator==(const Years&) const = default;
    };

    struct Zone
    {
        // What `timezone` stores: the platform zone's id, the definition (the
        // VTIMEZONE block) of a zone known by its rules, else the name.
        QString id;
        QTimeZone zone;
        // A zone known only by its definition.
        bool defined = false;
        // Converts the zone's wall-clock times; null for local time.
        std::shared_ptr<WallClock> clock;
        // Neither a zone nor a definition: read as local time.
        bool isLocal() const { return !clock; }
    };

    // Remembers one VTIMEZONE block (its logical lines with CRLF) of the text.
    // The first definition of a name counts.
    void addDefinition(const QString& block);
    // The block that defines `tzid` (as written), or nullptr.
    const QString* definition(QStringView tzid) const;

    const Zone& resolve(QStringView tzid, Years years);
    // `name` (without quotes) as a string, shared with the resolver's own.
    QString name(QStringView name) const;

    // A DATE or DATE-TIME value with its TZID parameter: a date is local
    // midnight (`dateOnly` set, also when the date is impossible), "Z" is UTC,
    // a zoned time is read as RFC 5545 3.3.5 says, anything else local time.
    // Invalid when the value is unreadable.
    QDateTime dateTime(
        QStringView value, std::optional<QStringView> tzid, Years years, bool& dateOnly);

    // A name read as local time got its definition later in the text: what
    // used it must be read again.
    bool hasLateDefinitions() const { return !m_late.isEmpty(); }
    // Whether a name was read as local time so far for want of a definition,
    // and whether `name` (without quotes) is one.
    bool hasUndefined() const { return !m_undefined.isEmpty(); }
    bool isUndefined(const QString& name) const { return m_undefined.contains(name); }

private:
    struct Definition
    {
        QString block;
        QString location; // X-LIC-LOCATION
    };

    Zone resolveName(const QString& name, Years years);

    QHash<QString, Definition> m_definitions;
    // By name, and by name and years for the names a definition resolves.
    QHash<QString, Zone> m_zones;
    QSet<QString> m_undefined;
    QString m_lastName;
    Years m_lastYears;
    Zone m_lastZone;
    bool m_hasLast = false;
    int m_scans = 0;
    QSet<QString> m_late;
};
