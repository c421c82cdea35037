-- The events that have a reminder, by the event's rowid, for the bell the
-- views paint: the range read looks each row up here, in a few pages of
-- small integer keys, instead of in the reminders' index, which a first read
-- after a start walks almost whole. Derived from the reminders alone and
-- kept in step with every writer, raw SQL included, by the triggers.

CREATE TABLE event_reminder_marks (
    event_rowid INTEGER PRIMARY KEY
);

INSERT OR IGNORE INTO event_reminder_marks (event_rowid)
    SELECT rowid FROM events WHERE id IN (SELECT event_id FROM reminders);

CREATE TRIGGER event_reminder_marks_insert AFTER INSERT ON reminders
BEGIN
    INSERT OR IGNORE INTO event_reminder_marks (event_rowid)
        SELECT rowid FROM events WHERE id = NEW.event_id;
END;

CREATE TRIGGER event_reminder_marks_delete AFTER DELETE ON reminders
WHEN NOT EXISTS (SELECT 1 FROM reminders WHERE event_id = OLD.event_id)
BEGIN
    DELETE FROM event_reminder_marks
        WHERE event_rowid IN (SELECT rowid FROM events WHERE id = OLD.event_id);
END;

CREATE TRIGGER event_reminder_marks_move AFTER UPDATE OF event_id ON reminders
WHEN NEW.event_id IS NOT OLD.event_id
BEGIN
    INSERT OR IGNORE INTO event_reminder_marks (event_rowid)
        SELECT rowid FROM events WHERE id = NEW.event_id;
    DELETE FROM event_reminder_marks
        WHERE event_rowid IN (SELECT rowid FROM events WHERE id = OLD.event_id)
          AND NOT EXISTS (SELECT 1 FROM reminders WHERE event_id = OLD.event_id);
END;

-- A reminder stored before its event (without the foreign key's check), and
-- an event given another id.
CREATE TRIGGER event_reminder_marks_event_insert AFTER INSERT ON events
WHEN EXISTS (SELECT 1 FROM reminders WHERE event_id = NEW.id)
BEGIN
    INSERT OR IGNORE INTO event_reminder_marks (event_rowid) VALUES (NEW.rowid);
END;

CREATE TRIGGER event_reminder_marks_event_id AFTER UPDATE OF id ON events
WHEN NEW.id IS NOT OLD.id
BEGIN
    DELETE FROM event_reminder_marks WHERE event_rowid = OLD.rowid;
    INSERT OR IGNORE INTO event_reminder_marks (event_rowid)
        SELECT NEW.rowid WHERE EXISTS (SELECT 1 FROM reminders WHERE event_id = NEW.id);
END;

-- A later event may take the rowid of one that is gone.
CREATE TRIGGER event_reminder_marks_event_delete AFTER DELETE ON events
BEGIN
    DELETE FROM event_reminder_marks WHERE event_rowid = OLD.rowid;
END;
