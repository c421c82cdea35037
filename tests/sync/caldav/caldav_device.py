"""Another device on a CalDAV calendar, through python3-caldav, with what it
reads taken apart by python3-icalendar.

usage: caldav_device.py COMMAND CALENDAR-URL USER PASSWORD [ARGS...]
  seed              store the fixture events and tasks written below
  bulk COUNT [N]    store COUNT single events in one request; with N, every
                    N-th of them is a weekly series of ten
  retitle-bulk COUNT  change the SUMMARY of the first COUNT events of `bulk`
  dump              print every resource as JSON (see `describe`)
  read-file PATH    print a local file as one resource of `dump` (URL and
                    credentials unused)
  retitle UID TEXT  change the SUMMARY of the series master of UID
  delete UID        delete the resource holding UID (an event series or a task)
  put UID TEXT      store TEXT (an iCalendar text, \\n for line ends) as UID's resource
"""
import datetime
import json
import re
import sys

import caldav
import requests
from icalendar import Calendar

VTIMEZONE_NEW_YORK = """BEGIN:VTIMEZONE
TZID:America/New_York
BEGIN:DAYLIGHT
TZOFFSETFROM:-0500
TZOFFSETTO:-0400
TZNAME:EDT
DTSTART:19700308T020000
RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU
END:DAYLIGHT
BEGIN:STANDARD
TZOFFSETFROM:-0400
TZOFFSETTO:-0500
TZNAME:EST
DTSTART:19701101T020000
RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU
END:STANDARD
END:VTIMEZONE"""

VTIMEZONE_BERLIN = """BEGIN:VTIMEZONE
TZID:Europe/Berlin
BEGIN:DAYLIGHT
TZOFFSETFROM:+0100
TZOFFSETTO:+0200
TZNAME:CEST
DTSTART:19700329T020000
RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU
END:DAYLIGHT
BEGIN:STANDARD
TZOFFSETFROM:+0200
TZOFFSETTO:+0100
TZNAME:CET
DTSTART:19701025T030000
RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU
END:STANDARD
END:VTIMEZONE"""


def wrap(*components):
    lines = ["BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Other device//EN"]
    lines += list(components)
    lines.append("END:VCALENDAR")
    return "\r\n".join("\r\n".join(lines).split("\n")) + "\r\n"


FIXTURES = {
    "zoned": wrap(VTIMEZONE_NEW_YORK, """BEGIN:VEVENT
UID:zoned
DTSTAMP:20240501T080000Z
DTSTART;TZID=America/New_York:20240603T090000
DTEND;TZID=America/New_York:20240603T103000
SUMMARY:Standup in New York
LOCATION:Room 4\\, floor 2
DESCRIPTION:Bring notes\\nand coffee
ORGANIZER;CN=Olga Organizer:mailto:olga@example.com
ATTENDEE;CN=Ann;ROLE=REQ-PARTICIPANT;PARTSTAT=ACCEPTED:mailto:ann@example.com
ATTENDEE;CN=Bob;ROLE=OPT-PARTICIPANT;PARTSTAT=TENTATIVE;RSVP=TRUE:mailto:bob@example.com
BEGIN:VALARM
ACTION:DISPLAY
DESCRIPTION:Reminder
TRIGGER:-PT15M
END:VALARM
END:VEVENT"""),
    "allday": wrap("""BEGIN:VEVENT
UID:allday
DTSTAMP:20240501T080000Z
DTSTART;VALUE=DATE:20240610
DTEND;VALUE=DATE:20240612
SUMMARY:Conference
END:VEVENT"""),
    "series": wrap(VTIMEZONE_BERLIN, """BEGIN:VEVENT
UID:series
DTSTAMP:20240501T080000Z
DTSTART;TZID=Europe/Berlin:20240506T090000
DTEND;TZID=Europe/Berlin:20240506T100000
RRULE:FREQ=WEEKLY;COUNT=6
EXDATE;TZID=Europe/Berlin:20240520T090000
SUMMARY:Weekly review
BEGIN:VALARM
ACTION:DISPLAY
DESCRIPTION:Review
TRIGGER:-PT10M
END:VALARM
END:VEVENT""", """BEGIN:VEVENT
UID:series
DTSTAMP:20240501T080000Z
RECURRENCE-ID;TZID=Europe/Berlin:20240513T090000
DTSTART;TZID=Europe/Berlin:20240513T140000
DTEND;TZID=Europe/Berlin:20240513T150000
SUMMARY:Weekly review (afternoon)
END:VEVENT""", """BEGIN:VEVENT
UID:series
DTSTAMP:20240501T080000Z
RECURRENCE-ID;TZID=Europe/Berlin:20240527T090000
DTSTART;TZID=Europe/Berlin:20240527T110000
DTEND;TZID=Europe/Berlin:20240527T120000
SUMMARY:Weekly review (late)
END:VEVENT"""),
    "todo-1": wrap("""BEGIN:VTODO
UID:todo-1
DTSTAMP:20240501T080000Z
SUMMARY:File taxes
DUE;VALUE=DATE:20240615
PRIORITY:1
STATUS:NEEDS-ACTION
X-ORVESSA-ITEM-TYPE:reminder
X-ORVESSA-SORT-ORDER:20000
X-ORVESSA-REPEAT-MODE:fromCompletionDate
END:VTODO"""),
}


def when(value):
    if value is None:
        return None
    value = value.dt
    if isinstance(value, datetime.datetime):
        if value.tzinfo is None:
            return value.isoformat()
        return value.astimezone(datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%SZ")
    return value.isoformat()


def exdates(component):
    found = component.get("exdate")
    if found is None:
        return []
    found = found if isinstance(found, list) else [found]
    values = []
    for entry in found:
        for item in entry.dts:
            dt = item.dt
            if isinstance(dt, datetime.datetime):
                values.append(dt.astimezone(datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%SZ"))
            else:
                values.append(dt.isoformat())
    return values


def describe(component):
    attendees = component.get("attendee") or []
    attendees = attendees if isinstance(attendees, list) else [attendees]
    rrule = component.get("rrule")
    start = component.get("dtstart")
    return {
        "kind": component.name,
        "uid": str(component.get("uid")),
        "summary": str(component.get("summary", "")),
        "location": str(component.get("location", "")),
        "description": str(component.get("description", "")),
        "start": when(start),
        "tzid": str(start.params.get("TZID", "")) if start is not None else "",
        "end": when(component.get("dtend")),
        "due": when(component.get("due")),
        "recurrence_id": when(component.get("recurrence-id")),
        "rrule": rrule.to_ical().decode() if rrule is not None else "",
        "exdates": exdates(component),
        "attendees": sorted(str(a).lower().replace("mailto:", "") for a in attendees),
        "alarms": len([c for c in component.subcomponents if c.name == "VALARM"]),
        "x": {k: str(v) for k, v in component.items() if k.startswith("X-ORVESSA")},
    }


def resources(calendar):
    return calendar.events() + calendar.todos(include_completed=True)


def ical(value):
    text = value.to_ical()
    return text.decode() if isinstance(text, bytes) else text


def observances(timezone):
    """A VTIMEZONE's observances as [kind, DTSTART, from, to, RRULE, RDATEs]."""
    out = []
    for c in timezone.subcomponents:
        rdates = c.get("rdate")
        rdates = rdates if isinstance(rdates, list) else [rdates] if rdates is not None else []
        out.append([c.name, ical(c.get("dtstart")), ical(c.get("tzoffsetfrom")),
                    ical(c.get("tzoffsetto")), ical(c.get("rrule")) if c.get("rrule") is not None else "",
                    sorted(ical(r) for r in rdates)])
    return out


def resource(data, href=""):
    parsed = Calendar.from_ical(data)
    components = [describe(c) for c in parsed.walk() if c.name in ("VEVENT", "VTODO")]
    zones = [c for c in parsed.walk() if c.name == "VTIMEZONE"]
    return {"href": href, "components": components,
            "timezones": sorted(str(c.get("tzid")) for c in zones),
            "zones": {str(c.get("tzid")): observances(c) for c in zones}, "data": data}


def dump(calendar):
    out = [resource(obj.data, str(obj.url.path)) for obj in resources(calendar)]
    out.sort(key=lambda item: item["href"])
    print(json.dumps(out))


def master_of(calendar, uid):
    for obj in resources(calendar):
        parsed = Calendar.from_ical(obj.data)
        for component in parsed.walk("VEVENT"):
            if str(component.get("uid")) == uid and component.get("recurrence-id") is None:
                return obj, parsed, component
    raise SystemExit("no master with UID " + uid)


def holder_of(calendar, uid):
    """The resource holding the event series or the task UID."""
    for obj in resources(calendar):
        parsed = Calendar.from_ical(obj.data)
        for component in parsed.walk():
            if component.name in ("VEVENT", "VTODO") and str(component.get("uid")) == uid:
                return obj
    raise SystemExit("nothing holds UID " + uid)


def main():
    if sys.argv[1] == "read-file":
        with open(sys.argv[2], encoding="utf-8") as f:
            print(json.dumps(resource(f.read())))
        return
    command, url, user, password = sys.argv[1:5]
    args = sys.argv[5:]
    client = caldav.DAVClient(url, username=user, password=password)
    calendar = caldav.Calendar(client=client, url=url)
    if command == "seed":
        for uid, text in FIXTURES.items():
            if uid.startswith("todo"):
                calendar.save_todo(text)
            else:
                calendar.save_event(text)
    elif command == "bulk":
        # One PUT of a whole calendar fills a collection in Radicale at once.
        events = []
        series_every = int(args[1]) if len(args) > 1 else 0
        for n in range(int(args[0])):
            begin = datetime.datetime(2024, 1, 1, 8) + datetime.timedelta(hours=3 * n)
            rule = "RRULE:FREQ=WEEKLY;COUNT=10\n" if series_every and n % series_every == 0 else ""
            events.append("BEGIN:VEVENT\nUID:bulk-%05d\nDTSTAMP:20240101T000000Z\n"
                          "DTSTART:%s\nDTEND:%s\n%sSUMMARY:Bulk %d\nEND:VEVENT"
                          % (n, begin.strftime("%Y%m%dT%H%M%SZ"),
                             (begin + datetime.timedelta(hours=1)).strftime("%Y%m%dT%H%M%SZ"),
                             rule, n))
        answer = requests.put(url, data=wrap(*events).encode(), auth=(user, password),
                              headers={"Content-Type": "text/calendar"})
        if answer.status_code not in (200, 201, 204):
            raise SystemExit("bulk PUT answered %d" % answer.status_code)
    elif command == "retitle-bulk":
        # The first N bulk events become "<word> n" ("Renamed" unless named).
        word = args[1] if len(args) > 1 else "Renamed"
        session = requests.Session()
        session.auth = (user, password)
        for n in range(int(args[0])):
            item = url + "bulk-%05d.ics" % n
            text = re.sub(r"SUMMARY:[^\r\n]*", "SUMMARY:%s %d" % (word, n), session.get(item).text)
            answer = session.put(item, data=text.encode(),
                                 headers={"Content-Type": "text/calendar"})
            if answer.status_code not in (200, 201, 204):
                raise SystemExit("PUT of %s answered %d" % (item, answer.status_code))
    elif command == "dump":
        dump(calendar)
    elif command == "retitle":
        obj, parsed, component = master_of(calendar, args[0])
        component["summary"] = args[1]
        obj.data = parsed.to_ical().decode()
        obj.save()
    elif command == "delete":
        holder_of(calendar, args[0]).delete()
    elif command == "put":
        # A VTODO text is stored as a task, under the same name.
        text = args[1].replace("\\n", "\r\n")
        if "BEGIN:VTODO" in text:
            calendar.save_todo(text)
        else:
            calendar.save_event(text)
    else:
        raise SystemExit("unknown command " + command)


main()
