"""Another device on a CalDAV account, through python3-caldav: what
calendars the account holds, and changes made to them from elsewhere.

usage: caldav_collections.py COMMAND URL USER PASSWORD [ARGS...]
  list              print the account's calendars as JSON: url, name
  delete            delete the calendar collection at URL
  event UID TEXT    store a one-hour event titled TEXT in the calendar at URL
"""
import json
import sys

import caldav


def main():
    command, url, user, password = sys.argv[1:5]
    args = sys.argv[5:]
    client = caldav.DAVClient(url, username=user, password=password, ssl_verify_cert=False)
    if command == "list":
        calendars = [{"url": str(c.url), "name": c.get_display_name()}
                     for c in client.principal().calendars()]
        calendars.sort(key=lambda c: c["url"])
        print(json.dumps(calendars))
    elif command == "delete":
        caldav.Calendar(client=client, url=url).delete()
    elif command == "event":
        uid, summary = args
        caldav.Calendar(client=client, url=url).save_event(
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other device//EN\r\n"
            "BEGIN:VEVENT\r\nUID:%s\r\nDTSTAMP:20240501T080000Z\r\n"
            "DTSTART:20240603T090000Z\r\nDTEND:20240603T100000Z\r\nSUMMARY:%s\r\n"
            "END:VEVENT\r\nEND:VCALENDAR\r\n" % (uid, summary))
    else:
        raise SystemExit("unknown command " + command)


main()
