/*
 * Holds a fixed table of holiday feeds and answers questions about it by scanning. The table is
 * built from the Endpoints addresses on the first call of feeds(), and both regions() and
 * feedsForRegion() go through that function, so they agree on entries and order.
 */
#include "services/holidays/Holidays.h"

#include "services/Endpoints.h"

#include <QSet>

namespace {

// These headings are also the keys that feedsForRegion compares with, so a changed text must reach
// its callers too, unless they take it from regions().
const QString kAmericas = QStringLiteral("Americas");
const QString kEurope = QStringLiteral("Europe");
const QString kAsia = QStringLiteral("Asia Pacific");
const QString kMEAfrica = QStringLiteral("Middle East & Africa");

// The feed of one country key of the provider, in English. The key goes into
// the path as it is; only the calendar id's "#" and "@" are encoded.
QString googleHoliday(const QString& slug)
{
    // A bare "#" would start the URL's fragment and cut the rest off the request, hence "%23". For
    // "usa" the path becomes "/calendar/ical/en.usa%23holiday%40<domain>/public/basic.ics".
    return Endpoints::holidayFeedBase() + QLatin1String("/calendar/ical/en.") + slug
        + QLatin1String("%23holiday%40") + Endpoints::holidayCalendarDomain()
        + QLatin1String("/public/basic.ics");
}

} // namespace

namespace Holidays {

QList<Feed> feeds()
{
    // Built once per process: overrides of the feed address or the calendar domain must be in the
    // environment before the first call, as later changes no longer reach these URLs. The order of
    // the rows also decides the order of the regions.
    static const QList<Feed> kFeeds {
        { QStringLiteral("United States"), kAmericas, googleHoliday(QStringLiteral("usa")) },
        { QStringLiteral("Canada"), kAmericas, googleHoliday(QStringLiteral("canadian")) },
        { QStringLiteral("Mexico"), kAmericas, googleHoliday(QStringLiteral("mexican")) },
        { QStringLiteral("Brazil"), kAmericas, googleHoliday(QStringLiteral("brazilian")) },
        { QStringLiteral("Argentina"), kAmericas, googleHoliday(QStringLiteral("ar")) },
        { QStringLiteral("United Kingdom"), kEurope, googleHoliday(QStringLiteral("uk")) },
        { QStringLiteral("Germany"), kEurope, googleHoliday(QStringLiteral("german")) },
        { QStringLiteral("France"), kEurope, googleHoliday(QStringLiteral("french")) },
        { QStringLiteral("Spain"), kEurope, googleHoliday(QStringLiteral("spain")) },
        { QStringLiteral("Italy"), kEurope, googleHoliday(QStringLiteral("italian")) },
        { QStringLiteral("Netherlands"), kEurope, googleHoliday(QStringLiteral("dutch")) },
        { QStringLiteral("Sweden"), kEurope, googleHoliday(QStringLiteral("swedish")) },
        { QStringLiteral("Poland"), kEurope, googleHoliday(QStringLiteral("polish")) },
        { QStringLiteral("Japan"), kAsia, googleHoliday(QStringLiteral("japanese")) },
        { QStringLiteral("Australia"), kAsia, googleHoliday(QStringLiteral("australian")) },
        { QStringLiteral("India"), kAsia, googleHoliday(QStringLiteral("indian")) },
        { QStringLiteral("South Korea"), kAsia, googleHoliday(QStringLiteral("south_korea")) },
        { QStringLiteral("China"), kAsia, googleHoliday(QStringLiteral("china")) },
        { QStringLiteral("New Zealand"), kAsia, googleHoliday(QStringLiteral("new_zealand")) },
        { QStringLiteral("Israel"), kMEAfrica, googleHoliday(QStringLiteral("jewish")) },
        { QStringLiteral("South Africa"), kMEAfrica, googleHoliday(QStringLiteral("sa")) },
    };
    return kFeeds;
}

QStringList regions()
{
    QStringList ordered;
    // A QSet has no order of its own, so it only tells what was seen while the list keeps the
    // order. The 21 rows come down to four regions, "Americas" first.
    QSet<QString> seen;
    for (const Feed& feed : feeds()) {
        if (!seen.contains(feed.region)) {
            seen.insert(feed.region);
            ordered.append(feed.region);
        }
    }
    return ordered;
}

QList<Feed> feedsForRegion(const QString& region)
{
    QList<Feed> matching;
    // An unknown region gives an empty list. "Middle East & Africa" gives Israel, then South
    // Africa.
    for (const Feed& feed : feeds()) {
        if (feed.region == region)
            matching.append(feed);
    }
    return matching;
}

} // namespace Holidays
