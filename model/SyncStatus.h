#pragma once

// The sync state of a syncable row. The pending state has no constant: writers
// use the text "pending" directly.
namespace SyncStatus {
inline constexpr const char* Synced = "synced";
} // namespace SyncStatus
