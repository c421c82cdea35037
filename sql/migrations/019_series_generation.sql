-- A number that moves with every write to a recurring event (a rule or
-- recurrence dates) and to the reminders and guests of one, whoever writes:
-- the event store keeps the series rows it read while the number stands.
-- The triggers that move it come with the next migration, which also names
-- the rows each move was for.
CREATE TABLE IF NOT EXISTS series_generation (
    id    INTEGER PRIMARY KEY CHECK (id = 1),
    value INTEGER NOT NULL
);
INSERT OR IGNORE INTO series_generation (id, value) VALUES (1, 0);
