#pragma once

// How far a change to one occurrence of a recurring event reaches.
// The scope chooser aliases it: `using Scope = RecurringEditScope; using enum RecurringEditScope;`.
enum class RecurringEditScope : int {
    None = 0,
    ThisEvent = 1,
    ThisAndFollowing = 2,
    AllOccurrences = 3,
};
