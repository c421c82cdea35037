-- The triggers that move the series generation with every write to a
-- recurring event and to its reminders and guests, and name the event rows
-- each move was for, so the event store drops only those of the series rows
-- it keeps. The last 10,000 moves are named; a store that kept rows since
-- before then drops them all. (A file at the previous version has triggers
-- that moved the number alone: they are replaced.)
CREATE TABLE IF NOT EXISTS series_changes (
    generation  INTEGER NOT NULL,
    event_rowid INTEGER NOT NULL,
    PRIMARY KEY (generation, event_rowid)
) WITHOUT ROWID;

DROP TRIGGER IF EXISTS series_generation_event_insert;
CREATE TRIGGER series_generation_event_insert AFTER INSERT ON events
WHEN coalesce(NEW.recurrence_rule, '') != '' OR coalesce(NEW.recurrence_dates, '') != ''
BEGIN
    UPDATE series_generation SET value = value + 1 WHERE id = 1;
    INSERT OR IGNORE INTO series_changes (generation, event_rowid)
        SELECT value, NEW.rowid FROM series_generation WHERE id = 1;
    DELETE FROM series_changes
        WHERE generation <= (SELECT value FROM series_generation WHERE id = 1) - 10000;
END;

DROP TRIGGER IF EXISTS series_generation_event_update;
CREATE TRIGGER series_generation_event_update AFTER UPDATE ON events
WHEN coalesce(OLD.recurrence_rule, '') != '' OR coalesce(OLD.recurrence_dates, '') != ''
    OR coalesce(NEW.recurrence_rule, '') != '' OR coalesce(NEW.recurrence_dates, '') != ''
BEGIN
    UPDATE series_generation SET value = value + 1 WHERE id = 1;
    INSERT OR IGNORE INTO series_changes (generation, event_rowid)
        SELECT value, OLD.rowid FROM series_generation WHERE id = 1
        UNION SELECT value, NEW.rowid FROM series_generation WHERE id = 1;
    DELETE FROM series_changes
        WHERE generation <= (SELECT value FROM series_generation WHERE id = 1) - 10000;
END;

DROP TRIGGER IF EXISTS series_generation_event_delete;
CREATE TRIGGER series_generation_event_delete AFTER DELETE ON events
WHEN coalesce(OLD.recurrence_rule, '') != '' OR coalesce(OLD.recurrence_dates, '') != ''
BEGIN
    UPDATE series_generation SET value = value + 1 WHERE id = 1;
    INSERT OR IGNORE INTO series_changes (generation, event_rowid)
        SELECT value, OLD.rowid FROM series_generation WHERE id = 1;
    DELETE FROM series_changes
        WHERE generation <= (SELECT value FROM series_generation WHERE id = 1) - 10000;
END;

DROP TRIGGER IF EXISTS series_generation_reminder_insert;
CREATE TRIGGER series_generation_reminder_insert AFTER INSERT ON reminders
WHEN EXISTS (SELECT 1 FROM events WHERE id IN (NEW.event_id)
    AND (coalesce(recurrence_rule, '') != '' OR coalesce(recurrence_dates, '') != ''))
BEGIN
    UPDATE series_generation SET value = value + 1 WHERE id = 1;
    INSERT OR IGNORE INTO series_changes (generation, event_rowid)
        SELECT g.value, e.rowid FROM series_generation g, events e
        WHERE g.id = 1 AND e.id IN (NEW.event_id);
    DELETE FROM series_changes
        WHERE generation <= (SELECT value FROM series_generation WHERE id = 1) - 10000;
END;

DROP TRIGGER IF EXISTS series_generation_reminder_update;
CREATE TRIGGER series_generation_reminder_update AFTER UPDATE ON reminders
WHEN EXISTS (SELECT 1 FROM events WHERE id IN (OLD.event_id, NEW.event_id)
    AND (coalesce(recurrence_rule, '') != '' OR coalesce(recurrence_dates, '') != ''))
BEGIN
    UPDATE series_generation SET value = value + 1 WHERE id = 1;
    INSERT OR IGNORE INTO series_changes (generation, event_rowid)
        SELECT g.value, e.rowid FROM series_generation g, events e
        WHERE g.id = 1 AND e.id IN (OLD.event_id, NEW.event_id);
    DELETE FROM series_changes
        WHERE generation <= (SELECT value FROM series_generation WHERE id = 1) - 10000;
END;

DROP TRIGGER IF EXISTS series_generation_reminder_delete;
CREATE TRIGGER series_generation_reminder_delete AFTER DELETE ON reminders
WHEN EXISTS (SELECT 1 FROM events WHERE id IN (OLD.event_id)
    AND (coalesce(recurrence_rule, '') != '' OR coalesce(recurrence_dates, '') != ''))
BEGIN
    UPDATE series_generation SET value = value + 1 WHERE id = 1;
    INSERT OR IGNORE INTO series_changes (generation, event_rowid)
        SELECT g.value, e.rowid FROM series_generation g, events e
        WHERE g.id = 1 AND e.id IN (OLD.event_id);
    DELETE FROM series_changes
        WHERE generation <= (SELECT value FROM series_generation WHERE id = 1) - 10000;
END;

DROP TRIGGER IF EXISTS series_generation_attendee_insert;
CREATE TRIGGER series_generation_attendee_insert AFTER INSERT ON attendees
WHEN EXISTS (SELECT 1 FROM events WHERE id IN (NEW.event_id)
    AND (coalesce(recurrence_rule, '') != '' OR coalesce(recurrence_dates, '') != ''))
BEGIN
    UPDATE series_generation SET value = value + 1 WHERE id = 1;
    INSERT OR IGNORE INTO series_changes (generation, event_rowid)
        SELECT g.value, e.rowid FROM series_generation g, events e
        WHERE g.id = 1 AND e.id IN (NEW.event_id);
    DELETE FROM series_changes
        WHERE generation <= (SELECT value FROM series_generation WHERE id = 1) - 10000;
END;

DROP TRIGGER IF EXISTS series_generation_attendee_update;
CREATE TRIGGER series_generation_attendee_update AFTER UPDATE ON attendees
WHEN EXISTS (SELECT 1 FROM events WHERE id IN (OLD.event_id, NEW.event_id)
    AND (coalesce(recurrence_rule, '') != '' OR coalesce(recurrence_dates, '') != ''))
BEGIN
    UPDATE series_generation SET value = value + 1 WHERE id = 1;
    INSERT OR IGNORE INTO series_changes (generation, event_rowid)
        SELECT g.value, e.rowid FROM series_generation g, events e
        WHERE g.id = 1 AND e.id IN (OLD.event_id, NEW.event_id);
    DELETE FROM series_changes
        WHERE generation <= (SELECT value FROM series_generation WHERE id = 1) - 10000;
END;

DROP TRIGGER IF EXISTS series_generation_attendee_delete;
CREATE TRIGGER series_generation_attendee_delete AFTER DELETE ON attendees
WHEN EXISTS (SELECT 1 FROM events WHERE id IN (OLD.event_id)
    AND (coalesce(recurrence_rule, '') != '' OR coalesce(recurrence_dates, '') != ''))
BEGIN
    UPDATE series_generation SET value = value + 1 WHERE id = 1;
    INSERT OR IGNORE INTO series_changes (generation, event_rowid)
        SELECT g.value, e.rowid FROM series_generation g, events e
        WHERE g.id = 1 AND e.id IN (OLD.event_id);
    DELETE FROM series_changes
        WHERE generation <= (SELECT value FROM series_generation WHERE id = 1) - 10000;
END;
