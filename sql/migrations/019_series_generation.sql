-- A number that moves with every write to a recurring event (a rule or
-- recurrence dates) and to the reminders and guests of one, whoever writes:
-- the event store keeps the series rows it read while the number stands.
CREATE TABLE IF NOT EXISTS series_generation (
    id    INTEGER PRIMARY KEY CHECK (id = 1),
    value INTEGER NOT NULL
);
INSERT OR IGNORE INTO series_generation (id, value) VALUES (1, 0);

CREATE TRIGGER IF NOT EXISTS series_generation_event_insert AFTER INSERT ON events
WHEN coalesce(NEW.recurrence_rule, '') != '' OR coalesce(NEW.recurrence_dates, '') != ''
BEGIN
    UPDATE series_generation SET value = value + 1 WHERE id = 1;
END;

CREATE TRIGGER IF NOT EXISTS series_generation_event_update AFTER UPDATE ON events
WHEN coalesce(OLD.recurrence_rule, '') != '' OR coalesce(OLD.recurrence_dates, '') != ''
    OR coalesce(NEW.recurrence_rule, '') != '' OR coalesce(NEW.recurrence_dates, '') != ''
BEGIN
    UPDATE series_generation SET value = value + 1 WHERE id = 1;
END;

CREATE TRIGGER IF NOT EXISTS series_generation_event_delete AFTER DELETE ON events
WHEN coalesce(OLD.recurrence_rule, '') != '' OR coalesce(OLD.recurrence_dates, '') != ''
BEGIN
    UPDATE series_generation SET value = value + 1 WHERE id = 1;
END;

CREATE TRIGGER IF NOT EXISTS series_generation_reminder_insert AFTER INSERT ON reminders
WHEN EXISTS (SELECT 1 FROM events WHERE id IN (NEW.event_id)
    AND (coalesce(recurrence_rule, '') != '' OR coalesce(recurrence_dates, '') != ''))
BEGIN
    UPDATE series_generation SET value = value + 1 WHERE id = 1;
END;

CREATE TRIGGER IF NOT EXISTS series_generation_reminder_update AFTER UPDATE ON reminders
WHEN EXISTS (SELECT 1 FROM events WHERE id IN (OLD.event_id, NEW.event_id)
    AND (coalesce(recurrence_rule, '') != '' OR coalesce(recurrence_dates, '') != ''))
BEGIN
    UPDATE series_generation SET value = value + 1 WHERE id = 1;
END;

CREATE TRIGGER IF NOT EXISTS series_generation_reminder_delete AFTER DELETE ON reminders
WHEN EXISTS (SELECT 1 FROM events WHERE id IN (OLD.event_id)
    AND (coalesce(recurrence_rule, '') != '' OR coalesce(recurrence_dates, '') != ''))
BEGIN
    UPDATE series_generation SET value = value + 1 WHERE id = 1;
END;

CREATE TRIGGER IF NOT EXISTS series_generation_attendee_insert AFTER INSERT ON attendees
WHEN EXISTS (SELECT 1 FROM events WHERE id IN (NEW.event_id)
    AND (coalesce(recurrence_rule, '') != '' OR coalesce(recurrence_dates, '') != ''))
BEGIN
    UPDATE series_generation SET value = value + 1 WHERE id = 1;
END;

CREATE TRIGGER IF NOT EXISTS series_generation_attendee_update AFTER UPDATE ON attendees
WHEN EXISTS (SELECT 1 FROM events WHERE id IN (OLD.event_id, NEW.event_id)
    AND (coalesce(recurrence_rule, '') != '' OR coalesce(recurrence_dates, '') != ''))
BEGIN
    UPDATE series_generation SET value = value + 1 WHERE id = 1;
END;

CREATE TRIGGER IF NOT EXISTS series_generation_attendee_delete AFTER DELETE ON attendees
WHEN EXISTS (SELECT 1 FROM events WHERE id IN (OLD.event_id)
    AND (coalesce(recurrence_rule, '') != '' OR coalesce(recurrence_dates, '') != ''))
BEGIN
    UPDATE series_generation SET value = value + 1 WHERE id = 1;
END;
