"""Writes a country's public holidays as a feed of all-day events, the shape
a public holiday calendar is published in, and prints each holiday as
"YYYY-MM-DD<TAB>name" in the feed's order.

usage: make_holiday_feed.py PATH COUNTRY YEAR...
"""
import datetime
import sys

import holidays
from icalendar import Calendar, Event

path, country, years = sys.argv[1], sys.argv[2], [int(y) for y in sys.argv[3:]]
stamp = datetime.datetime(2024, 1, 1, tzinfo=datetime.timezone.utc)

feed = Calendar()
feed.add("prodid", "-//Holiday feed maker//EN")
feed.add("version", "2.0")
feed.add("calscale", "GREGORIAN")
feed.add("method", "PUBLISH")
feed.add("x-wr-calname", "Holidays in %s" % country)
feed.add("x-wr-timezone", "UTC")

lines = []
for day, name in sorted(holidays.CountryHoliday(country, years=years).items()):
    item = Event()
    item.add("dtstart", day)
    item.add("dtend", day + datetime.timedelta(days=1))
    item.add("dtstamp", stamp)
    item.add("uid", "%s_%s@holidays.test" % (day.strftime("%Y%m%d"), country.lower()))
    item.add("class", "PUBLIC")
    item.add("summary", name)
    item.add("transp", "TRANSPARENT")
    item.add("status", "CONFIRMED")
    feed.add_component(item)
    lines.append("%s\t%s" % (day.isoformat(), name))

with open(path, "wb") as out:
    out.write(feed.to_ical())
sys.stdout.write("\n".join(lines) + "\n")
