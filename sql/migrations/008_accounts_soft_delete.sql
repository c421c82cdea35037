-- A removed account waits as a tombstone until its deletion is synced.
ALTER TABLE accounts ADD COLUMN deleted_at TEXT;
