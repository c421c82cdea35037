#pragma once

#include "model/Event.h"

#include <QString>

class AppState;

// Stores one line of quick-entry text as a new reminder, to-do or event in a
// single step, as the natural-language parser reads it. Keeps no state.
namespace QuickAdd {

// Why commit stored nothing.
enum class Refusal {
    None,
    EmptyText, // nothing but white space
    InvalidDate, // a month and day that do not exist ("feb 30")
    NoCalendar, // no calendar at all
    NoWritableCalendar, // every calendar is read-only
    NoTaskCalendar, // no writable calendar holds tasks (for a to-do or reminder)
    StoreFailed, // the repository refused the row (it logs why)
};

// Stores the item and returns its id, or the empty text when nothing was
// stored; `refusal`, when given, then says why (None after a store).
// `calendarHint` names the preferred calendar; it is passed over when missing,
// read-only, or unable to hold the item.
QString commit(AppState* appState, const QString& text, const QString& calendarHint,
    Refusal* refusal = nullptr);

// The event commit would build for the event kind, without id, UID,
// timestamps or iCalendar text. Stores nothing.
Event preview(AppState* appState, const QString& text, const QString& calendarHint);

// A readable sentence for the user; empty for None.
QString refusalMessage(Refusal refusal);

} // namespace QuickAdd
