-- A removed calendar waits as a tombstone until the cloud sync pushes it.
ALTER TABLE calendars ADD COLUMN deleted_at TEXT;
