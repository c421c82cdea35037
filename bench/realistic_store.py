#!/usr/bin/python3
"""A calendar shaped like a real user's, as a server hands it out.

Every resource is one VCALENDAR as a server stores it: a single event, or a
series with its overrides. Events lie at a steady density (one every 630 s,
about 50,000 a year) from 60 days after "now" backwards, so a larger store
adds history and leaves the present as it is. Of the events:
- 60 % carry a reminder (a few of them two),
- a third has an organizer and three attendees,
- 10 % are series (weekly, monthly, yearly, daily, ended and endless), each
  with two overrides (one moved within its day, one moved days or, for every
  third series, more than a month away) and every fifth with an exception;
  as in a real user's calendar, only series begun in the last 90 days
  (RECENT) or later run on without an end: an older one ended after 4 to 24
  weeks, so the series that reach the present are the same in a store of any
  size of at least a year (about 50,000 events),
- half are in one of three zones (Berlin, New York, Tokyo) with VTIMEZONE,
- 2 % are all-day events.

Commands:
  resources COUNT [NOW]        every resource to stdout, one VCALENDAR each
  radicale FOLDER PATH COUNT   the resources as the files of a Radicale
                               collection at PATH (e.g. alice/bench) below
                               its storage FOLDER
  retitle URL USER PASSWORD COUNT [FIRST]
                               another device retitles COUNT resources of
                               the calendar at URL, from number FIRST on
NOW is an ISO time in UTC, "2025-03-05T10:00:00" unless given.
"""

import datetime
import json
import os
import sys
import zoneinfo

from dateutil import rrule

SPACING = datetime.timedelta(seconds=630)
RECENT = datetime.timedelta(days=90)
ZONES = ["Europe/Berlin", "America/New_York", "Asia/Tokyo"]
UTC = datetime.timezone.utc

VTIMEZONES = {
    "Europe/Berlin": (
        "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\n"
        "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nTZNAME:CEST\r\n"
        "DTSTART:19700329T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\n"
        "END:DAYLIGHT\r\n"
        "BEGIN:STANDARD\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nTZNAME:CET\r\n"
        "DTSTART:19701025T030000\r\nRRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\n"
        "END:STANDARD\r\nEND:VTIMEZONE\r\n"),
    "America/New_York": (
        "BEGIN:VTIMEZONE\r\nTZID:America/New_York\r\n"
        "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nTZNAME:EDT\r\n"
        "DTSTART:19700308T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\n"
        "END:DAYLIGHT\r\n"
        "BEGIN:STANDARD\r\nTZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nTZNAME:EST\r\n"
        "DTSTART:19701101T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\n"
        "END:STANDARD\r\nEND:VTIMEZONE\r\n"),
    "Asia/Tokyo": (
        "BEGIN:VTIMEZONE\r\nTZID:Asia/Tokyo\r\n"
        "BEGIN:STANDARD\r\nTZOFFSETFROM:+0900\r\nTZOFFSETTO:+0900\r\nTZNAME:JST\r\n"
        "DTSTART:19700101T000000\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"),
}

DESCRIPTION = ("Agenda: status of the roadmap\\, open questions\\, next steps. Dial-in "
               "details and the document links follow in the invitation.")


def until_of(wall, tz, all_day, days):
    """An UNTIL `days` after the first occurrence: a date for all-day series."""
    last = wall + datetime.timedelta(days=days)
    if all_day:
        return last.strftime("%Y%m%d")
    return last.replace(tzinfo=tz).astimezone(UTC).strftime("%Y%m%dT%H%M%SZ")


def series_rule(series, wall, tz, all_day, recent):
    """The RRULE of a series first at `wall`; an endless kind ends unless `recent`."""
    until = until_of(wall, tz, all_day, 120)
    kind = series % 10
    if kind in (0, 4):
        rule = "FREQ=WEEKLY"
    elif kind == 1:
        rule = "FREQ=WEEKLY;BYDAY=MO,WE"
    elif kind == 2:
        rule = "FREQ=MONTHLY;BYMONTHDAY=%d" % wall.day
    elif kind == 3:
        rule = "FREQ=YEARLY"
    elif kind == 5:
        return "FREQ=DAILY;COUNT=10"
    elif kind == 6:
        return "FREQ=WEEKLY;UNTIL=" + until
    elif kind == 7:
        weekday = ["MO", "TU", "WE", "TH", "FR", "SA", "SU"][wall.weekday()]
        rule = "FREQ=MONTHLY;BYDAY=%d%s" % (min(4, (wall.day - 1) // 7 + 1), weekday)
    elif kind == 8:
        return "FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR;UNTIL=" + until
    else:
        return "FREQ=WEEKLY;INTERVAL=2;COUNT=12"
    if recent:
        return rule
    # Ended after 4 to 24 weeks (a yearly one after its first time).
    return rule + ";UNTIL=" + until_of(wall, tz, all_day, 28 * (1 + (series // 10) % 6))


def stamp(value, all_day, zone):
    """A DTSTART-like property's parameters and value."""
    if all_day:
        return ";VALUE=DATE", value.strftime("%Y%m%d")
    if zone:
        return ";TZID=" + zone, value.strftime("%Y%m%dT%H%M%S")
    return "", value.astimezone(UTC).strftime("%Y%m%dT%H%M%SZ")


def component(n, uid, start, end, all_day, zone, title, extra=""):
    lines = ["BEGIN:VEVENT", "UID:" + uid, "DTSTAMP:20250101T120000Z",
             "CREATED:20240601T090000Z", "LAST-MODIFIED:20250101T120000Z"]
    params, value = stamp(start, all_day, zone)
    lines.append("DTSTART%s:%s" % (params, value))
    params, value = stamp(end, all_day, zone)
    lines.append("DTEND%s:%s" % (params, value))
    lines.append("SUMMARY:" + title)
    lines.append("DESCRIPTION:" + DESCRIPTION)
    if n % 4 == 1:
        lines.append("LOCATION:Room %d\\, second floor" % (n % 40))
    lines.append("SEQUENCE:%d" % (n % 3))
    if extra:
        lines.append(extra)
    if n % 3 == 0:
        lines.append("ORGANIZER;CN=Team Lead:mailto:lead%d@example.test" % (n % 20))
        for a in range(3):
            lines.append("ATTENDEE;CN=Person %d;ROLE=REQ-PARTICIPANT;PARTSTAT=%s;RSVP=TRUE:"
                         "mailto:person%d@example.test"
                         % ((n + a) % 300, ["ACCEPTED", "TENTATIVE", "NEEDS-ACTION"][a],
                            (n + a) % 300))
    if n % 5 < 3:
        for minutes in ([15, 1440] if n % 25 == 0 else [15 if n % 2 else 10]):
            lines += ["BEGIN:VALARM", "ACTION:DISPLAY", "DESCRIPTION:Reminder",
                      "TRIGGER:-PT%dM" % minutes, "END:VALARM"]
    lines.append("END:VEVENT")
    return "\r\n".join(lines) + "\r\n"


def resource(n, now):
    """The UID and text of resource number n."""
    newest = now + datetime.timedelta(days=60)
    instant = newest - n * SPACING
    instant -= datetime.timedelta(minutes=instant.minute % 15, seconds=instant.second)
    all_day = n % 50 == 7
    zone = ZONES[(n // 2) % 3] if n % 2 == 1 and not all_day else None
    tz = zoneinfo.ZoneInfo(zone) if zone else UTC
    start = instant.astimezone(tz)
    length = datetime.timedelta(minutes=[30, 60, 60, 90][n % 4])
    if all_day:
        start = start.date()
        end = start + datetime.timedelta(days=1)
    else:
        end = start + length
    uid = "rs-%07d@example.test" % n
    title = "Meeting %d" % (n % 500)
    body = ""
    if n % 10 == 0:
        series = n // 10
        # The first occurrences as wall-clock times of the series' own zone.
        wall = (datetime.datetime.combine(start, datetime.time(0, 0)) if all_day
                else start.replace(tzinfo=None))
        rule = series_rule(series, wall, tz, all_day, instant >= now - RECENT)
        extra = "RRULE:" + rule
        dates = []
        for occurrence in rrule.rrulestr(rule.replace("Z", ""), dtstart=wall):
            dates.append(occurrence)
            if len(dates) == 5:
                break
        if series % 5 == 0 and len(dates) > 2:
            params, value = stamp(as_zone(dates[2], tz, all_day), all_day, zone)
            extra += "\r\nEXDATE%s:%s" % (params, value)
        body += component(n, uid, start, end, all_day, zone, title, extra)
        moves = [datetime.timedelta(hours=1),
                 datetime.timedelta(days=40 if series % 3 == 0 else 2)]
        for index, move in zip((1, 3), moves):
            if index >= len(dates):
                continue
            original = as_zone(dates[index], tz, all_day)
            params, value = stamp(original, all_day, zone)
            if all_day:
                moved = original + datetime.timedelta(days=move.days or 1)
                moved_end = moved + datetime.timedelta(days=1)
            else:
                moved = original + move
                moved_end = moved + length
            body += component(n + index, uid, moved, moved_end, all_day, zone,
                              title + " (moved)", "RECURRENCE-ID%s:%s" % (params, value))
    else:
        body = component(n, uid, start, end, all_day, zone, title)
    zones = VTIMEZONES[zone] if zone else ""
    text = ("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example Corp//Server 4.2//EN\r\n"
            + zones + body + "END:VCALENDAR\r\n")
    return uid, text


def as_zone(occurrence, tz, all_day):
    """An occurrence's wall-clock time as a time of the series' zone, or its date."""
    return occurrence.date() if all_day else occurrence.replace(tzinfo=tz)


def now_of(args, index):
    text = args[index] if len(args) > index else "2025-03-05T10:00:00"
    return datetime.datetime.fromisoformat(text).replace(tzinfo=UTC)


def href_of(uid):
    return uid.replace("@", "-") + ".ics"


def main():
    command = sys.argv[1]
    args = sys.argv[2:]
    if command == "resources":
        out = sys.stdout
        now = now_of(args, 1)
        for n in range(int(args[0])):
            out.write(resource(n, now)[1])
    elif command == "radicale":
        folder = os.path.join(args[0], "collection-root", args[1])
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, ".Radicale.props"), "w", encoding="utf-8") as props:
            json.dump({"tag": "VCALENDAR", "D:displayname": "Bench"}, props)
        now = now_of(args, 3)
        for n in range(int(args[2])):
            uid, text = resource(n, now)
            with open(os.path.join(folder, href_of(uid)), "w", encoding="utf-8",
                      newline="") as item:
                item.write(text)
    elif command == "retitle":
        import requests
        url, user, password, count = args[0], args[1], args[2], int(args[3])
        first = int(args[4]) if len(args) > 4 else 0
        session = requests.Session()
        session.auth = (user, password)
        for n in range(first, first + count):
            item = url + href_of("rs-%07d@example.test" % n)
            text = session.get(item).text.replace("SUMMARY:Meeting ", "SUMMARY:Renamed ", 1)
            answer = session.put(item, data=text.encode(),
                                 headers={"Content-Type": "text/calendar"})
            if answer.status_code not in (200, 201, 204):
                raise SystemExit("PUT of %s answered %d" % (item, answer.status_code))
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main()
