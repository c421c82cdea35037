#pragma once

class AppState;

// A small set of calendars, events and tasks around the current day for the
// development instance, all under one account that never syncs.
namespace SampleData {

// Inserts whatever part of the sample data is missing; the number of
// calendars, events and tasks inserted (the account is not counted).
int load(AppState* state);
// Deletes every sample row outright, with the events and tasks added to the
// sample calendars, in one transaction; the number of events, tasks,
// calendars and accounts deleted (0 when it failed and deleted nothing).
int clear(AppState* state);

} // namespace SampleData
