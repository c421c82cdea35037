-- One row per calendar, UID and recurrence instance. Earlier versions could
-- store the same event twice; the oldest copy (then the smallest id) is kept,
-- and the later copies go with their child rows before the index is built.
-- A NULL and an empty recurrence id both name the series master.

DELETE FROM attendees WHERE event_id IN (
    SELECT id FROM (
        SELECT id, ROW_NUMBER() OVER (
            PARTITION BY calendar_id, uid, COALESCE(recurrence_id, '')
            ORDER BY created ASC, id ASC) AS rank_in_group
        FROM events)
    WHERE rank_in_group > 1);

DELETE FROM attachments WHERE event_id IN (
    SELECT id FROM (
        SELECT id, ROW_NUMBER() OVER (
            PARTITION BY calendar_id, uid, COALESCE(recurrence_id, '')
            ORDER BY created ASC, id ASC) AS rank_in_group
        FROM events)
    WHERE rank_in_group > 1);

DELETE FROM reminders WHERE event_id IN (
    SELECT id FROM (
        SELECT id, ROW_NUMBER() OVER (
            PARTITION BY calendar_id, uid, COALESCE(recurrence_id, '')
            ORDER BY created ASC, id ASC) AS rank_in_group
        FROM events)
    WHERE rank_in_group > 1);

DELETE FROM events WHERE id IN (
    SELECT id FROM (
        SELECT id, ROW_NUMBER() OVER (
            PARTITION BY calendar_id, uid, COALESCE(recurrence_id, '')
            ORDER BY created ASC, id ASC) AS rank_in_group
        FROM events)
    WHERE rank_in_group > 1);

CREATE UNIQUE INDEX IF NOT EXISTS idx_events_uid_unique
    ON events(calendar_id, uid, COALESCE(recurrence_id, ''));
