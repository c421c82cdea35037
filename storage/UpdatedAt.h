#pragma once

// What an update does with the row's updated_at: an edit stamps it with now;
// sync bookkeeping (change tags, tokens, last sync time and error) and a row
// written as another device sent it keep the record's own time, so that the
// configuration the devices exchange only changes when its content does.
enum class UpdatedAt { Now, Kept };
