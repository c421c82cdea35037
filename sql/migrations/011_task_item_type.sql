-- Set-and-forget reminders live in the tasks table beside the to-dos.
ALTER TABLE tasks ADD COLUMN item_type TEXT NOT NULL DEFAULT 'task';

CREATE INDEX idx_tasks_item_type ON tasks(item_type);
