#!/usr/bin/python3
"""Occurrence starts of series, computed by python3-dateutil.

Reads one JSON object per line on stdin and writes one JSON array of UTC
instants ("yyyy-mm-ddThh:mm:ssZ") per line on stdout. An object is either

  {"recurrence": <Graph patternedRecurrence>, "start": "<wall time>",
   "zone": "<IANA id>", "until": "<wall time>"}

for a series as Microsoft Graph v1.0 describes it (recurrencePattern and
recurrenceRange), read here from Graph's own documentation and not from the
calendar's code, or

  {"rrule": "<RRULE value>", "start": ..., "zone": ..., "until": ...}

for the same series as an iCalendar rule. "start" is the series start on
the zone's wall clock; "until" bounds series without end.
"""

import json
import sys
from datetime import date, datetime, time, timezone

from dateutil import rrule, tz

DAYS = {
    "sunday": rrule.SU,
    "monday": rrule.MO,
    "tuesday": rrule.TU,
    "wednesday": rrule.WE,
    "thursday": rrule.TH,
    "friday": rrule.FR,
    "saturday": rrule.SA,
}
INDEX = {"first": 1, "second": 2, "third": 3, "fourth": 4, "last": -1}
CAP = 5000


def graph_rule(recurrence, start, until):
    pattern = recurrence["pattern"]
    rng = recurrence["range"]
    kind = pattern["type"]
    # The range's start date is the first day the pattern applies; the time
    # of day is the event's.
    first = datetime.combine(date.fromisoformat(rng["startDate"]), start.time())
    options = {"dtstart": first, "interval": pattern.get("interval", 1) or 1}
    days = [DAYS[d.lower()] for d in pattern.get("daysOfWeek", [])]
    index = INDEX[pattern.get("index", "first") or "first"]
    if kind == "daily":
        freq = rrule.DAILY
    elif kind == "weekly":
        freq = rrule.WEEKLY
        options["byweekday"] = days
        options["wkst"] = DAYS[pattern.get("firstDayOfWeek", "sunday").lower()]
    elif kind == "absoluteMonthly":
        freq = rrule.MONTHLY
        options["bymonthday"] = pattern["dayOfMonth"]
    elif kind in ("relativeMonthly", "relativeYearly"):
        freq = rrule.MONTHLY if kind == "relativeMonthly" else rrule.YEARLY
        if kind == "relativeYearly":
            options["bymonth"] = pattern["month"]
        # Several weekdays: the index counts the days that are any of them.
        if len(days) == 1:
            options["byweekday"] = days[0](index)
        else:
            options["byweekday"] = days
            options["bysetpos"] = index
    elif kind == "absoluteYearly":
        freq = rrule.YEARLY
        options["bymonth"] = pattern["month"]
        options["bymonthday"] = pattern["dayOfMonth"]
    else:
        raise ValueError("unknown pattern type " + kind)
    kind = rng["type"]
    if kind == "endDate":
        options["until"] = datetime.combine(date.fromisoformat(rng["endDate"]), time(23, 59, 59))
    elif kind == "numbered":
        options["count"] = rng["numberOfOccurrences"]
    else:
        options["until"] = until
    return rrule.rrule(freq, **options)


def ical_rule(text, start, zone):
    parts = []
    for part in text.split(";"):
        name, _, value = part.partition("=")
        if name.upper() == "UNTIL":
            if value.endswith("Z"):
                # dateutil compares UNTIL with the naive wall times: give it
                # the zone's wall time of that instant.
                instant = datetime.strptime(value, "%Y%m%dT%H%M%SZ").replace(tzinfo=timezone.utc)
                value = instant.astimezone(zone).strftime("%Y%m%dT%H%M%S")
            elif len(value) == 8:
                # A bare date allows the whole of that day.
                value += "T235959"
        if name:
            parts.append(name + "=" + value)
    return rrule.rrulestr(";".join(parts), dtstart=start)


def starts(request):
    zone = tz.gettz(request["zone"])
    start = datetime.fromisoformat(request["start"])
    until = datetime.fromisoformat(request["until"])
    if "recurrence" in request:
        rule = graph_rule(request["recurrence"], start, until)
    else:
        rule = ical_rule(request["rrule"], start, zone)
    result = []
    for wall in rule:
        if wall > until or len(result) >= CAP:
            break
        instant = wall.replace(tzinfo=zone).astimezone(timezone.utc)
        result.append(instant.strftime("%Y-%m-%dT%H:%M:%SZ"))
    return result


def main():
    for line in sys.stdin:
        line = line.strip()
        if not line:
            continue
        try:
            print(json.dumps(starts(json.loads(line))), flush=True)
        except (KeyError, ValueError, TypeError) as error:
            print(json.dumps({"error": str(error)}), flush=True)


if __name__ == "__main__":
    main()
