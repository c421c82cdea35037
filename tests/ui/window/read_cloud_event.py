"""Reads the first VEVENT of an iCalendar text on stdin with python3-icalendar
and prints what the two-device cloud test compares, as JSON: an independent
reading of the text the cloud holds."""
import datetime
import json
import sys

import icalendar


def utc(value):
    if isinstance(value, datetime.datetime):
        if value.tzinfo is None:
            raise ValueError("floating time")
        return value.astimezone(datetime.timezone.utc).strftime("%Y%m%dT%H%M%SZ")
    return value.strftime("%Y%m%d")


def main():
    calendar = icalendar.Calendar.from_ical(sys.stdin.read())
    event = next(component for component in calendar.walk("VEVENT"))
    exdates = []
    for entry in event.get("EXDATE", []) if isinstance(event.get("EXDATE"), list) else (
            [event["EXDATE"]] if "EXDATE" in event else []):
        exdates.extend(utc(d.dt) for d in entry.dts)
    alarms = []
    for alarm in event.walk("VALARM"):
        trigger = alarm["TRIGGER"].dt
        alarms.append(int(-trigger.total_seconds() // 60))
    attendees = []
    raw = event.get("ATTENDEE", [])
    for attendee in raw if isinstance(raw, list) else [raw]:
        attendees.append({
            "email": str(attendee).lower().removeprefix("mailto:"),
            "name": str(attendee.params.get("CN", "")),
            "role": str(attendee.params.get("ROLE", "REQ-PARTICIPANT")),
            "status": str(attendee.params.get("PARTSTAT", "NEEDS-ACTION")),
        })
    rule = event.get("RRULE")
    out = {
        "uid": str(event["UID"]),
        "summary": str(event.get("SUMMARY", "")),
        "start": utc(event["DTSTART"].dt),
        "rrule": sorted(rule.to_ical().decode().split(";")) if rule else [],
        "exdates": sorted(exdates),
        "recurrence_id": utc(event["RECURRENCE-ID"].dt) if "RECURRENCE-ID" in event else "",
        "alarms": sorted(alarms),
        "attendees": sorted(attendees, key=lambda a: a["email"]),
    }
    print(json.dumps(out))


main()
