-- A written series waits in event_span_queue alone until the event store
-- derives its span: range reads take every queued series, whatever the
-- range. The span without end that the triggers gave it before cost the
-- R*Tree dozens of writes to put in and take out again, and made every
-- insert meanwhile split more nodes. A single event still gets its span at
-- once. This script is also run again, after the event spans' own, when
-- they are rebuilt.

DROP TRIGGER IF EXISTS event_spans_insert;
CREATE TRIGGER event_spans_insert AFTER INSERT ON events
BEGIN
    INSERT OR REPLACE INTO event_spans (span_id, span_start, span_end)
        SELECT event_rowid, span_start, span_end FROM event_span_rows
        WHERE event_rowid = NEW.rowid AND NOT is_series;
    INSERT OR IGNORE INTO event_span_queue (event_rowid)
        SELECT event_rowid FROM event_span_rows WHERE event_rowid = NEW.rowid AND is_series;
END;

DROP TRIGGER IF EXISTS event_spans_update;
CREATE TRIGGER event_spans_update AFTER UPDATE ON events
WHEN NEW.rowid IS NOT OLD.rowid
    OR NEW.start_time IS NOT OLD.start_time
    OR NEW.end_time IS NOT OLD.end_time
    OR NEW.recurrence_rule IS NOT OLD.recurrence_rule
    OR NEW.recurrence_dates IS NOT OLD.recurrence_dates
    OR NEW.timezone IS NOT OLD.timezone
    OR NEW.is_all_day IS NOT OLD.is_all_day
    OR NEW.deleted_at IS NOT OLD.deleted_at
BEGIN
    DELETE FROM event_spans WHERE span_id = OLD.rowid;
    DELETE FROM series_spans WHERE span_id = OLD.rowid;
    DELETE FROM series_days WHERE event_rowid = OLD.rowid;
    DELETE FROM event_span_queue WHERE event_rowid = OLD.rowid;
    INSERT OR REPLACE INTO event_spans (span_id, span_start, span_end)
        SELECT event_rowid, span_start, span_end FROM event_span_rows
        WHERE event_rowid = NEW.rowid AND NOT is_series;
    INSERT OR IGNORE INTO event_span_queue (event_rowid)
        SELECT event_rowid FROM event_span_rows WHERE event_rowid = NEW.rowid AND is_series;
END;

-- The spans without end of the series queued so far.
DELETE FROM event_spans WHERE span_id IN (SELECT event_rowid FROM event_span_queue);
