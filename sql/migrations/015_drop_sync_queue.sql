-- Pending rows and tombstones replaced the sync queue.
DROP TABLE IF EXISTS sync_queue;
