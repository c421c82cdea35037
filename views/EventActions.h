#pragma once

#include "model/Event.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QTime>

#include <functional>
#include <optional>

class AllDayStrip;
class AppState;
class QWidget;
class TimelineWidget;
struct FilterRule;

// What the views do with the gestures of their painted widgets: the detail
// card, the editor, a new event at a free slot, the event menu, delete with
// undo, and moves and end moves. Events are read and written only through the
// event repository; a write that fails says so and pushes no undo entry.
// Events of read-only calendars are never moved, resized or deleted here.
class EventActions : public QObject
{
    Q_OBJECT

public:
    // `view` parents the menus and dialogs and hosts the card.
    EventActions(AppState* state, QWidget* view);

    // Wires the signals every widget with events shares.
    void connectTimeline(TimelineWidget* timeline);
    void connectAllDayStrip(AllDayStrip* strip);

    // Selects the event (an empty id clears the selection) and opens its card,
    // moved onto the occurrence when `occurrenceStart` is valid.
    void openPopover(const QString& id, const QDateTime& occurrenceStart, const QRect& anchor);
    void select(const QString& id);
    void openEditor(const QString& id);
    void newEventAt(QDate date, QTime time);
    void showMenu(const QString& id, const QPoint& globalPos);

    // What an event menu offers, in this order: "Edit…", "Delete", a
    // separator, "Edit filter \"%1\"…" when an enabled rule matches the
    // event, "Create Filter from Event…". An entry without an action is left
    // out; the views and the agenda each say which entries they offer and
    // what each does.
    struct MenuEntries
    {
        std::function<void()> edit;
        std::function<void()> remove;
        std::function<void(const FilterRule& rule)> editFilter;
        std::function<void()> createFilter;
    };
    // Selects the stored `row`, runs its menu at `globalPos` and then the
    // chosen entry.
    void runMenu(const Event& row, const QPoint& globalPos, const MenuEntries& entries);
    void deleteWithUndo(const Event& row);
    // Deletes the occurrence of `shown` (read again by id) that starts at `occurrenceStart`: for a
    // series the scope chooser decides whether that one, it and the following
    // or all occurrences go; any other row is deleted as deleteWithUndo does.
    void deleteOccurrenceWithUndo(const Event& shown, const QDateTime& occurrenceStart);
    bool isReadOnly(const Event& row) const;
    // The occurrence that started at `occurrenceStart` moves by whole days and
    // minutes of wall-clock time, as the drag preview showed it.
    void move(const QString& id, const QDateTime& occurrenceStart, int dayDelta, int minutes);
    void moveEnd(const QString& id, const QDateTime& occurrenceStart, int minutes);

    // The local wall-clock time `days` days and `minutes` minutes after
    // `start`, in the form (UTC, zone, local) `start` was given in. A fixed
    // 86,400 s day would shift the time across a clock change.
    static QDateTime shiftedWallClock(const QDateTime& start, int days, int minutes);

private:
    std::optional<Event> liveRow(const QString& id) const;
    // Deletes the row (a series with its moved occurrences) with an undo
    // entry that brings back what it deleted.
    void removeWithUndo(const Event& row);
    // The series master of an override, when the series lives in iCalendar
    // text (not a Google or Microsoft series, which the server keeps).
    std::optional<Event> iCalendarMasterOf(const Event& override) const;
    void applyToSeries(const Event& row, const QDateTime& occurrenceStart,
        const QDateTime& newStart, const std::optional<QDateTime>& newEnd);
    void writeMoved(const Event& row, const QDateTime& newStart,
        const std::optional<QDateTime>& newEnd, const QString& summary);
    // Deletes a moved occurrence and excludes it from its series.
    void deleteOverrideWithUndo(const Event& row, const Event& master);
    void showFailure(const QString& text);

    AppState* m_state;
    QWidget* m_view;
};
