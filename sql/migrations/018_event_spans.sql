-- Where each live event may show, so that a range read visits only the events
-- that can overlap the range. Derived from the events alone, and kept in step
-- with every writer, raw SQL included, by the triggers, in the writer's own
-- transaction:
-- - event_spans: a single event from its start to its end; a series from its
--   start to the end of its last occurrence.
-- - series_spans and series_days: a yearly or monthly series is kept out of
--   event_spans; series_days lists the days on which it may occur within a
--   window of years around now, series_spans its whole span for reads
--   outside that window.
-- SQL cannot expand a rule: the triggers give a series a span without end and
-- queue it in event_span_queue until the event store derives the rest.
-- event_span_state records the window and the derivation it was made with.
--
-- The instants are read by SQLite, which takes a time without offset as UTC:
-- readers widen their window by a day. R*Tree keeps 32-bit floats, rounding
-- outwards, so readers test the instants exactly afterwards. An unreadable
-- start or end spans everything. This script is also run again, as it stands,
-- to rebuild what is missing.

CREATE VIRTUAL TABLE IF NOT EXISTS event_spans USING rtree(span_id, span_start, span_end);

CREATE VIRTUAL TABLE IF NOT EXISTS series_spans USING rtree(span_id, span_start, span_end);

CREATE TABLE IF NOT EXISTS series_days (
    day         INTEGER NOT NULL,
    event_rowid INTEGER NOT NULL,
    PRIMARY KEY (day, event_rowid)
) WITHOUT ROWID;

CREATE INDEX IF NOT EXISTS idx_series_days_event ON series_days(event_rowid);

CREATE TABLE IF NOT EXISTS event_span_queue (
    event_rowid INTEGER PRIMARY KEY
);

CREATE TABLE IF NOT EXISTS event_span_state (
    key   TEXT PRIMARY KEY,
    value INTEGER NOT NULL
);

CREATE VIEW IF NOT EXISTS event_span_rows AS
SELECT rowid AS event_rowid,
       COALESCE(CAST(strftime('%s', start_time) AS INTEGER), -1e18) AS span_start,
       CASE
           WHEN COALESCE(recurrence_rule, '') != ''
                OR COALESCE(recurrence_dates, '') NOT IN ('', '[]') THEN 1e18
           WHEN COALESCE(end_time, '') = '' THEN 1e18
           ELSE MAX(COALESCE(CAST(strftime('%s', end_time) AS INTEGER), 1e18),
                    COALESCE(CAST(strftime('%s', start_time) AS INTEGER), -1e18))
       END AS span_end,
       COALESCE(recurrence_rule, '') != ''
           OR COALESCE(recurrence_dates, '') NOT IN ('', '[]') AS is_series
FROM events
WHERE deleted_at IS NULL;

CREATE TRIGGER IF NOT EXISTS event_spans_insert AFTER INSERT ON events
BEGIN
    INSERT OR REPLACE INTO event_spans (span_id, span_start, span_end)
        SELECT event_rowid, span_start, span_end FROM event_span_rows
        WHERE event_rowid = NEW.rowid;
    INSERT OR IGNORE INTO event_span_queue (event_rowid)
        SELECT event_rowid FROM event_span_rows WHERE event_rowid = NEW.rowid AND is_series;
END;

CREATE TRIGGER IF NOT EXISTS event_spans_update AFTER UPDATE ON events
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
        WHERE event_rowid = NEW.rowid;
    INSERT OR IGNORE INTO event_span_queue (event_rowid)
        SELECT event_rowid FROM event_span_rows WHERE event_rowid = NEW.rowid AND is_series;
END;

CREATE TRIGGER IF NOT EXISTS event_spans_delete AFTER DELETE ON events
BEGIN
    DELETE FROM event_spans WHERE span_id = OLD.rowid;
    DELETE FROM series_spans WHERE span_id = OLD.rowid;
    DELETE FROM series_days WHERE event_rowid = OLD.rowid;
    DELETE FROM event_span_queue WHERE event_rowid = OLD.rowid;
END;

DELETE FROM event_spans;
DELETE FROM series_spans;
DELETE FROM series_days;
DELETE FROM event_span_queue;
DELETE FROM event_span_state;

INSERT INTO event_spans (span_id, span_start, span_end)
    SELECT event_rowid, span_start, span_end FROM event_span_rows;

INSERT INTO event_span_queue (event_rowid)
    SELECT event_rowid FROM event_span_rows WHERE is_series;
