-- The user may allow tasks on a calendar whose server does not announce them.
ALTER TABLE calendars ADD COLUMN allow_tasks_override INTEGER NOT NULL DEFAULT 0;
