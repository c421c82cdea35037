"""Writes an iCalendar feed as another program would: a weekly series with one
moved occurrence and single events, `count` events in all.

usage: make_feed.py PATH COUNT [UID-TO-LEAVE-OUT ...]
Leaving out "series-moved" drops the moved occurrence, as a feed does once
that occurrence is cancelled: no override, an EXDATE in the series instead.
"""
import datetime
import sys

from icalendar import Calendar, Event

path, count, left_out = sys.argv[1], int(sys.argv[2]), set(sys.argv[3:])
start = datetime.datetime(2024, 5, 6, 9, 0, tzinfo=datetime.timezone.utc)
stamp = datetime.datetime(2024, 4, 1, tzinfo=datetime.timezone.utc)

feed = Calendar()
feed.add("prodid", "-//Feed maker//EN")
feed.add("version", "2.0")
feed.add("x-wr-calname", "Public feed")


def event(uid, summary, begin, **extra):
    item = Event()
    item.add("uid", uid)
    item.add("dtstamp", stamp)
    item.add("summary", summary)
    item.add("dtstart", begin)
    item.add("dtend", begin + datetime.timedelta(hours=1))
    for name, value in extra.items():
        item.add(name.replace("_", "-"), value)
    return item


items = []
if "series" not in left_out:
    moved = start + datetime.timedelta(days=7)
    if "series-moved" in left_out:
        items.append(event("series", "Weekly", start, rrule={"freq": "weekly", "count": 5},
                           exdate=moved))
    else:
        items.append(event("series", "Weekly", start, rrule={"freq": "weekly", "count": 5}))
        items.append(event("series", "Weekly, moved", moved + datetime.timedelta(hours=2),
                           recurrence_id=moved))
for n in range(count - 2):
    uid = "event-%02d" % n
    if uid not in left_out:
        items.append(event(uid, "Event %d" % n, start + datetime.timedelta(days=n)))
for item in items:
    feed.add_component(item)

with open(path, "wb") as out:
    out.write(feed.to_ical())
