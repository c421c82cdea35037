-- An event may be linked to the task it was planned from.
ALTER TABLE events ADD COLUMN related_to_uid TEXT;

CREATE INDEX idx_events_related_to_uid ON events(related_to_uid);
