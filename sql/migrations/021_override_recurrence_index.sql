-- The override rows by the recurrence id of the occurrence each replaces: a
-- range read takes every override whose occurrence falls in the range,
-- wherever the override itself was moved, so that the occurrence is never
-- shown at its old time. The index holds what tells the read which of them
-- it needs, so it reads only those rows.
CREATE INDEX IF NOT EXISTS idx_events_recurrence_id
    ON events(recurrence_id, master_event_uid, calendar_id, id, deleted_at)
    WHERE recurrence_id IS NOT NULL;
