/*
 * Parses a text with libical, runs its restriction check and gathers the error messages from the
 * whole component tree; an empty list means nothing was reported.
 */
#pragma once

#include <QString>
#include <QStringList>

#include <libical/ical.h>

// libical's verdict on a text: its parse errors and RFC 5545 restriction
// errors. Header-only: only tests that link libical include it.
namespace LibicalErrors {

// Each component holds its own iterators, so the recursion into an inner one does not disturb the
// loop over its parent.
inline void collect(icalcomponent* component, QStringList& errors)
{
    for (icalproperty* p = icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY); p;
         p = icalcomponent_get_next_property(component, ICAL_XLICERROR_PROPERTY))
        errors << QString::fromUtf8(icalproperty_get_xlicerror(p));
    for (icalcomponent* inner = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT);
         inner; inner = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
        collect(inner, errors);
}

inline QStringList of(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    icalcomponent* calendar = icalparser_parse_string(bytes.constData());
    if (!calendar)
        return { QStringLiteral("no component") };
    QStringList errors;
    if (icalcomponent_isa(calendar) != ICAL_VCALENDAR_COMPONENT)
        errors << QStringLiteral("not a VCALENDAR");
    // The check adds its findings to the components as error properties, so it has to run before
    // collect() reads them.
    icalrestriction_check(calendar);
    collect(calendar, errors);
    icalcomponent_free(calendar);
    return errors;
}

} // namespace LibicalErrors
