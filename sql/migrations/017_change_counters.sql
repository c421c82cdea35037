-- Every write of an event, task or template row moves its change counter, so a
-- push can tell whether the row was edited while it ran (last_modified has a
-- resolution of one second). Writers that do not move the counter themselves,
-- raw SQL included, get it moved by the triggers.
ALTER TABLE events ADD COLUMN change_count INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tasks ADD COLUMN change_count INTEGER NOT NULL DEFAULT 0;
ALTER TABLE event_templates ADD COLUMN change_count INTEGER NOT NULL DEFAULT 0;

CREATE TRIGGER events_change_count AFTER UPDATE ON events
WHEN NEW.change_count = OLD.change_count
BEGIN
    UPDATE events SET change_count = OLD.change_count + 1 WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER tasks_change_count AFTER UPDATE ON tasks
WHEN NEW.change_count = OLD.change_count
BEGIN
    UPDATE tasks SET change_count = OLD.change_count + 1 WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER event_templates_change_count AFTER UPDATE ON event_templates
WHEN NEW.change_count = OLD.change_count
BEGIN
    UPDATE event_templates SET change_count = OLD.change_count + 1 WHERE rowid = NEW.rowid;
END;
