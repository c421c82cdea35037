-- Events learn their sync state; rows that exist already came from a server.
ALTER TABLE events ADD COLUMN sync_status TEXT NOT NULL DEFAULT 'synced';
ALTER TABLE events ADD COLUMN deleted_at TEXT;

CREATE INDEX idx_events_sync_status ON events(sync_status);
-- Only pending rows, so a push scan reads no synced rows.
CREATE INDEX idx_events_calendar_pending ON events(calendar_id, sync_status)
    WHERE sync_status = 'pending';
