/*
 * Runs libical over a text and returns the messages it leaves behind. libical stores its errors in
 * the parsed tree as X-LIC-ERROR properties, so libicalErrors() parses, checks, and then walks the
 * tree.
 */
#pragma once

// libical's verdict on texts, for the tests that link it as a reference.

#include <QString>
#include <QStringList>

#include <libical/ical.h>

inline void collectLibicalErrors(icalcomponent* component, QStringList& errors)
{
    for (icalproperty* p = icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY); p;
         p = icalcomponent_get_next_property(component, ICAL_XLICERROR_PROPERTY))
        errors << QString::fromUtf8(icalproperty_get_xlicerror(p));
    // libical keeps the loop position inside each component, so the recursion does not disturb
    // this loop.
    for (icalcomponent* inner = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT);
         inner; inner = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
        collectLibicalErrors(inner, errors);
}

// libical's parse errors and RFC 5545 restriction errors of a text.
inline QStringList libicalErrors(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    icalcomponent* calendar = icalparser_parse_string(bytes.constData());
    if (!calendar)
        return { QStringLiteral("no component") };
    QStringList errors;
    if (icalcomponent_isa(calendar) != ICAL_VCALENDAR_COMPONENT)
        errors << QStringLiteral("not a VCALENDAR");
    // Adds its findings to the tree as error properties, so it must run before the collecting.
    icalrestriction_check(calendar);
    collectLibicalErrors(calendar, errors);
    icalcomponent_free(calendar);
    return errors;
}
