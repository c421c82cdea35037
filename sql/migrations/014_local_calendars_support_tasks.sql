-- On-device and cloud calendars hold tasks as well as events. LIKE ignores
-- ASCII case, so a list naming VTODO in any case is left alone.
UPDATE calendars SET supported_components = '["VEVENT","VTODO"]'
WHERE account_id IN (SELECT id FROM accounts WHERE type = 'orvessa')
  AND supported_components NOT LIKE '%VTODO%';
