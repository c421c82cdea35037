"""Reads or expands iCalendar files with python3-icalendar and python3-dateutil.

read FILE...:   per file, every VEVENT as {uid, start, end, rid, rdates, exdates,
                alarms} and every VTODO as {uid, start, due, alarms}
expand FROM TO FILE...: per file and UID, the starts of each series (RRULE,
                RDATE, EXDATE; its instances left out) from FROM to TO (UTC,
                yyyymmddThhmmssZ)

Times are "T" + the UTC time, dates "D" + yyyymmdd, floating times are local
time (TZ). An alarm is its offset from the start in minutes before it
(negative: after), as the calendar's reminders count it.
"""

import datetime
import json
import re
import sys

from dateutil import rrule
from icalendar import Calendar

UTC = datetime.timezone.utc


def load(path):
    with open(path, 'rb') as f:
        data = f.read()
    # RFC 5545 3.1: unfolding works on octets, before the text is decoded.
    data = re.sub(rb'\r?\n[ \t]', b'', data)
    # python3-icalendar drops a rule with blanks in its lists ("BYDAY=MO, TU",
    # as some exporters write it); libical reads them, and so does this judge.
    data = re.sub(rb'(?m)^(RRULE[^:\r\n]*:)([^\r\n]*)',
                  lambda m: m.group(1) + re.sub(rb'[ \t]*([,;=])[ \t]*', rb'\1', m.group(2)), data)
    cal = Calendar.from_ical(data)
    # Times with a TZID are read by the file's own VTIMEZONE where it has one,
    # whatever zone of the platform the name also names.
    global ZONES
    ZONES = {str(tz.get('TZID')): tz.to_tz() for tz in cal.walk('VTIMEZONE')}
    return cal


ZONES = {}


def resolved(dt, prop):
    """`dt` of property `prop` with the zone its TZID's VTIMEZONE defines."""
    tzid = prop.params.get('TZID') if prop is not None else None
    if not isinstance(dt, datetime.datetime) or tzid is None or str(tzid) not in ZONES:
        return dt
    return localize(dt.replace(tzinfo=None), ZONES[str(tzid)])


def instant(dt):
    if dt is None:
        return None
    if isinstance(dt, datetime.datetime):
        if dt.tzinfo is None:
            dt = dt.astimezone()
        return 'T' + dt.astimezone(UTC).strftime('%Y%m%dT%H%M%SZ')
    return 'D' + dt.strftime('%Y%m%d')


def value(component, name):
    prop = component.get(name)
    return None if prop is None else resolved(prop.dt, prop)


def zone_of(component, name):
    prop = component.get(name)
    if prop is None or not isinstance(prop.dt, datetime.datetime):
        return None
    tzid = prop.params.get('TZID')
    if tzid is not None and str(tzid) in ZONES:
        return ZONES[str(tzid)]
    return prop.dt.tzinfo


def date_list(component, name):
    props = component.get(name)
    if props is None:
        return []
    if not isinstance(props, list):
        props = [props]
    out = []
    for prop in props:
        for entry in prop.dts:
            dt = entry.dt
            if isinstance(dt, tuple):  # a PERIOD counts by its start
                dt = dt[0]
            out.append(instant(resolved(dt, prop)))
    return sorted(out)


def end_of(component, start, due_name):
    end = value(component, due_name)
    if end is None and start is not None and component.get('DURATION') is not None:
        end = start + component.get('DURATION').dt
    return end


def alarms(component, start, end):
    out = []
    for alarm in component.walk('VALARM'):
        trigger = alarm.get('TRIGGER')
        if trigger is None or not isinstance(trigger.dt, datetime.timedelta):
            continue
        seconds = trigger.dt.total_seconds()
        if trigger.params.get('RELATED', 'START').upper() == 'END':
            length = (end - start).total_seconds() if end is not None and start is not None else 0
            seconds += length
        out.append(int(-seconds / 60))
    return out


def read(paths):
    result = {}
    for path in paths:
        cal = load(path)
        events, todos = [], []
        for c in cal.walk('VEVENT'):
            start = value(c, 'DTSTART')
            end = end_of(c, start, 'DTEND')
            uid = c.get('UID')
            events.append({'uid': None if uid is None else str(uid), 'start': instant(start),
                           'end': instant(end), 'rid': instant(value(c, 'RECURRENCE-ID')),
                           'rdates': date_list(c, 'RDATE'), 'exdates': date_list(c, 'EXDATE'),
                           'alarms': alarms(c, start, end)})
        for c in cal.walk('VTODO'):
            start = value(c, 'DTSTART')
            due = end_of(c, start, 'DUE')
            reference = due if due is not None else start
            # A to-do's reminders count from its due date; END names the due date.
            offsets = []
            for alarm in c.walk('VALARM'):
                trigger = alarm.get('TRIGGER')
                if trigger is None or not isinstance(trigger.dt, datetime.timedelta):
                    continue
                related_end = trigger.params.get('RELATED', 'START').upper() == 'END'
                base = due if related_end and due is not None else (start or reference)
                fire = base + trigger.dt
                offsets.append(int((reference - fire).total_seconds() / 60))
            todos.append({'uid': str(c.get('UID')), 'start': instant(start), 'due': instant(due),
                          'alarms': offsets})
        result[path] = {'events': events, 'todos': todos}
    return result


def wall(dt, tz):
    """The wall-clock time of `dt` in the series' zone, without zone."""
    if isinstance(dt, datetime.datetime):
        if dt.tzinfo is not None and tz is not None:
            return dt.astimezone(tz).replace(tzinfo=None)
        return dt.replace(tzinfo=None)
    return datetime.datetime(dt.year, dt.month, dt.day)


def localize(naive, tz):
    if tz is None:
        return naive
    if hasattr(tz, 'localize'):
        return tz.localize(naive)
    return naive.replace(tzinfo=tz)


def expand(window_from, window_to, paths):
    result = {}
    for path in paths:
        cal = load(path)
        series = {}
        for c in cal.walk('VEVENT'):
            if c.get('RECURRENCE-ID') is not None:
                continue
            if c.get('RRULE') is None and c.get('RDATE') is None:
                continue
            start = value(c, 'DTSTART')
            all_day = not isinstance(start, datetime.datetime)
            tz = None if all_day else zone_of(c, 'DTSTART')
            dtstart = wall(start, tz)
            rules = rrule.rruleset()
            if c.get('RRULE') is not None:
                text = c.get('RRULE').to_ical().decode()
                until = re.search(r'UNTIL=([0-9T]+Z?)', text)
                if until:
                    # dateutil takes UNTIL in the start's own representation.
                    u = until.group(1)
                    if len(u) == 8:
                        naive_until = datetime.datetime.strptime(u, '%Y%m%d')
                        if not all_day:
                            naive_until = naive_until.replace(hour=23, minute=59, second=59)
                    elif u.endswith('Z'):
                        aware = datetime.datetime.strptime(u, '%Y%m%dT%H%M%SZ').replace(tzinfo=UTC)
                        naive_until = wall(aware, tz) if tz is not None else aware.replace(tzinfo=None)
                    else:
                        naive_until = datetime.datetime.strptime(u, '%Y%m%dT%H%M%S')
                    text = text.replace('UNTIL=' + u, 'UNTIL=' + naive_until.strftime('%Y%m%dT%H%M%S'))
                rules.rrule(rrule.rrulestr(text, dtstart=dtstart))
            else:
                rules.rdate(dtstart)
            for name, add in (('RDATE', rules.rdate), ('EXDATE', rules.exdate)):
                props = c.get(name)
                if props is None:
                    continue
                for prop in props if isinstance(props, list) else [props]:
                    for entry in prop.dts:
                        dt = entry.dt[0] if isinstance(entry.dt, tuple) else entry.dt
                        moment = wall(resolved(dt, prop), tz)
                        if not all_day and isinstance(dt, datetime.date) and not isinstance(dt, datetime.datetime):
                            moment = moment.replace(hour=dtstart.hour, minute=dtstart.minute, second=dtstart.second)
                        add(moment)
            lo = datetime.datetime.strptime(window_from, '%Y%m%dT%H%M%SZ').replace(tzinfo=UTC)
            hi = datetime.datetime.strptime(window_to, '%Y%m%dT%H%M%SZ').replace(tzinfo=UTC)
            starts = []
            for naive in rules:
                if naive.year > hi.year + 1:
                    break
                if all_day:
                    if lo.date() <= naive.date() < hi.date():
                        starts.append('D' + naive.strftime('%Y%m%d'))
                    continue
                moment = localize(naive, tz) if tz is not None else naive.astimezone()
                if lo <= moment < hi:
                    starts.append(instant(moment))
            series[str(c.get('UID'))] = starts
        result[path] = series
    return result


if __name__ == '__main__':
    if sys.argv[1] == 'read':
        json.dump(read(sys.argv[2:]), sys.stdout)
    else:
        json.dump(expand(sys.argv[2], sys.argv[3], sys.argv[4:]), sys.stdout)
