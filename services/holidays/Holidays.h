#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The built-in catalogue of public-holiday feeds, one per country, that a
// user can subscribe to as read-only feed calendars.
namespace Holidays {

struct Feed
{
    QString name; // the country, in English
    QString region; // the heading the picker lists it under
    QString url; // the iCalendar feed of the country's public holidays
};

// The catalogue, in its fixed order.
QList<Feed> feeds();
// The distinct regions in order of first appearance.
QStringList regions();
// The entries of exactly that region (case-sensitive), in catalogue order.
QList<Feed> feedsForRegion(const QString& region);

} // namespace Holidays
