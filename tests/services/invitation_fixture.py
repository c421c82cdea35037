"""An invitation as another calendar program writes it, and a reader of the
answer in a stored text, both by python3-icalendar.

write START: prints a VCALENDAR whose VEVENT invites me@example.org.
read EMAIL: reads a text on stdin and prints the attendee's PARTSTAT, the
event's SEQUENCE and DTSTAMP, and the PARTSTAT of every other attendee.
"""
import sys
from datetime import datetime, timedelta, timezone

from icalendar import Calendar, Event, vCalAddress, vText


def write(start_text):
    start = datetime.strptime(start_text, "%Y%m%dT%H%M%SZ").replace(tzinfo=timezone.utc)
    cal = Calendar()
    cal.add("prodid", "-//Example Corp//Groupware 9.1//EN")
    cal.add("version", "2.0")
    cal.add("method", "REQUEST")
    event = Event()
    event.add("uid", "invite-42@example.com")
    event.add("summary", "Budget review")
    event.add("dtstart", start)
    event.add("dtend", start + timedelta(hours=1))
    event.add("dtstamp", datetime(2024, 1, 2, 3, 4, 5, tzinfo=timezone.utc))
    event.add("sequence", 3)
    organizer = vCalAddress("mailto:boss@example.com")
    organizer.params["cn"] = vText("The Boss")
    event["organizer"] = organizer
    for email, name, status in (("me@example.org", "Me Myself", "NEEDS-ACTION"),
                                ("ana@example.com", "Ana", "ACCEPTED")):
        attendee = vCalAddress("mailto:" + email)
        attendee.params["cn"] = vText(name)
        attendee.params["role"] = vText("REQ-PARTICIPANT")
        attendee.params["partstat"] = vText(status)
        attendee.params["rsvp"] = vText("TRUE")
        event.add("attendee", attendee, encode=0)
    cal.add_component(event)
    sys.stdout.write(cal.to_ical().decode("utf-8"))


def read(email):
    cal = Calendar.from_ical(sys.stdin.read())
    for event in cal.walk("VEVENT"):
        attendees = event.get("attendee")
        if not isinstance(attendees, list):
            attendees = [attendees]
        mine, others = "", []
        for attendee in attendees:
            address = str(attendee).lower().replace("mailto:", "")
            status = str(attendee.params.get("PARTSTAT", ""))
            if address == email.lower():
                mine = status
            else:
                others.append(address + "=" + status)
        print(mine, int(event.get("sequence")), event.decoded("dtstamp").strftime("%Y%m%dT%H%M%SZ"),
              " ".join(others))
        return


if __name__ == "__main__":
    write(sys.argv[2]) if sys.argv[1] == "write" else read(sys.argv[2])
