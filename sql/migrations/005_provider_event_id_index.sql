-- Provider pulls look an event up by calendar and provider id once per item.
CREATE INDEX IF NOT EXISTS idx_events_calendar_provider ON events(calendar_id, provider_event_id);
