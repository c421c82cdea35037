-- A calendar's change tag now names the state of the server's calendar that
-- this store holds in full, and a run that finds the server at that tag
-- reads nothing. Tags stored before were also those discovery found or of a
-- listing applied only in part: every calendar is read once more.
UPDATE calendars SET ctag = NULL WHERE ctag IS NOT NULL;
