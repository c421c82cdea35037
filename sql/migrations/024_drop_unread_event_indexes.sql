-- Indexes that every write of an event kept up and no read uses: range reads
-- go through event_spans, so nothing reads by end time; every read by UID
-- also names the calendar, which idx_events_uid_unique leads with, as it and
-- idx_events_calendar_start do for every read by calendar alone.
DROP INDEX IF EXISTS idx_events_end_time;
DROP INDEX IF EXISTS idx_events_calendar;
DROP INDEX IF EXISTS idx_events_uid_calendar;
