#pragma once

#include "storage/RecurringEditScope.h"

#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QString>

class AppState;
class QWidget;
struct Event;
struct FilterRule;
struct ViewDef;

// The dialogs, cards and menus that the calendar views open. They live in
// ui/, above the views, which reach them only through this interface; the
// main window installs the implementation on the state hub at start. Every
// dialog is modal with `parent` as its parent and does its own writes.
class DialogProvider
{
public:
    virtual ~DialogProvider() = default;

    // The detail card of `event` (already moved onto the clicked occurrence),
    // beside `globalAnchor`, or centred in `host` when the anchor is invalid.
    // One card is open at a time; the card owns itself.
    virtual void showEventCard(
        AppState* state, const Event& event, QWidget* host, const QRect& globalAnchor)
        = 0;
    // Closes any open event or task card.
    virtual void dismissCards() = 0;

    // The edit form of the stored row; true when it saved.
    virtual bool editEvent(AppState* state, const Event& row, QWidget* parent) = 0;
    // The new-event form starting at `start`, `minutes` long; true when it saved.
    virtual bool newEventAt(AppState* state, const QDateTime& start, int minutes, QWidget* parent)
        = 0;
    // Which occurrences a change to one occurrence of `title`'s series reaches.
    virtual RecurringEditScope chooseRecurringScope(const QString& title, QWidget* parent) = 0;

    // The edit form of a filter rule; true when it saved.
    virtual bool editFilter(AppState* state, const FilterRule& rule, QWidget* parent) = 0;
    // The new-filter form aimed at one event; true when it saved.
    virtual bool newFilterFromEvent(AppState* state, const Event& event, QWidget* parent) = 0;

    // A task row dropped on a view at `dropTime` (see the tasks pane).
    virtual void handleTaskDrop(AppState* state, const QString& taskRowId,
        const QDateTime& dropTime, bool allDay, const QPoint& globalPos, QWidget* widget)
        = 0;

    // The new Calendar Group form; the saved group's id, empty when cancelled.
    virtual QString newCalendarGroup(AppState* state, QWidget* parent) = 0;
    // The edit form of a Calendar Group; true when it saved.
    virtual bool editCalendarGroup(AppState* state, const ViewDef& view, QWidget* parent) = 0;
};
