/*
 * Turns signals of the timeline and the all-day strip into selections, dialogs and database
 * writes. A signal brings an event id, and liveRow reads the stored row before anything is shown
 * or changed. Deletes pass a question or the scope chooser and end in removeWithUndo or in an edit
 * of the series row; moves and end moves compute new times for writeMoved or applyToSeries. Writes
 * that touch several rows share one transaction, and an undo entry is pushed only after the write
 * succeeded. Undo entries hold copies of rows and the AppState pointer, look at the stored rows
 * again when they run, and return false if those changed in the meantime.
 */
#include "views/EventActions.h"

#include "app/AppState.h"
#include "app/DialogProvider.h"
#include "ical/ICalParser.h"
#include "model/Account.h"
#include "model/Calendar.h"
#include "model/Clock.h"
#include "model/EventZone.h"
#include "model/FilterEngine.h"
#include "model/RruleExpander.h"
#include "model/ShownText.h"
#include "model/UndoStack.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/FilterRuleRepository.h"
#include "storage/RecurringEdits.h"
#include "storage/TransactionGuard.h"
#include "views/AllDayStrip.h"
#include "views/TimelineWidget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QKeySequence>
#include <QMenu>
#include <QMessageBox>
#include <QTimeZone>

namespace {

// The shortest length moveEnd leaves an event, counted from the start of the occurrence: 900 s.
constexpr qint64 kMinimumSeconds = 15 * 60;
constexpr qint64 kMsecsPerDay = 24 * 3600 * 1000;
const QString kPending = QStringLiteral("pending");

// A row with a recurrence rule of its own does not count, even when it names a master and a
// recurrence id.
bool isOverride(const Event& row)
{
    return !row.master_event_uid.isEmpty() && !row.recurrence_id.isEmpty()
        && row.recurrence_rule.isEmpty();
}

// `time` in the representation of `form`: a UTC row stays UTC, a zoned row
// keeps its zone (one known by its definition its offset then), so the
// stored text keeps its kind.
QDateTime inFormOf(
    const QDateTime& time, const QDateTime& form, const QString& timezone = QString())
{
    return EventZone::represented(time, form, timezone);
}

// Text that is empty or not a JSON array parses to an empty array, so the first exception date
// starts a new list. A date already listed is not added twice.
QString withExceptionDate(const QString& json, const QString& recurrenceId)
{
    QJsonArray dates = QJsonDocument::fromJson(json.toUtf8()).array();
    if (!dates.contains(recurrenceId))
        dates.append(recurrenceId);
    return QString::fromUtf8(QJsonDocument(dates).toJson(QJsonDocument::Compact));
}

// Compares whole strings, so the id must be written exactly as it is stored: "20240501" does not
// match "20240501T000000".
bool hasExceptionDate(const QString& json, const QString& recurrenceId)
{
    return QJsonDocument::fromJson(json.toUtf8()).array().contains(recurrenceId);
}

QString withoutExceptionDate(const QString& json, const QString& recurrenceId)
{
    QJsonArray dates = QJsonDocument::fromJson(json.toUtf8()).array();
    // Runs from the back so that a removal does not shift the entries still to be checked;
    // duplicates of the date go too.
    for (qsizetype i = dates.size() - 1; i >= 0; --i) {
        if (dates.at(i).toString() == recurrenceId)
            dates.removeAt(i);
    }
    // The last date gone gives a null string rather than "[]", which leaves the field empty.
    return dates.isEmpty() ? QString()
                           : QString::fromUtf8(QJsonDocument(dates).toJson(QJsonDocument::Compact));
}

// A local edit of a series row, its text brought in step.
void markSeriesEdited(Event& row)
{
    // Callers change the rule or the dates first and call this last, because the text is rebuilt
    // from the row as it stands, the raised sequence included.
    ++row.sequence;
    row.sync_status = kPending;
    row.last_modified = Clock::now();
    row.raw_icalendar = ICalParser::updateEventText(row);
}

// The tombstones a delete made, live again: false (and nothing written) when
// one of them is live already, brought back or written over since.
bool restoreTombstones(AppState* state, const QList<Event>& rows)
{
    // All rows are checked before the first is written. A row that is not found passes this check
    // and is left to restoreDeleted.
    for (const Event& row : rows) {
        const std::optional<Event> now = state->events()->getById(row.id);
        if (now && !now->deleted_at)
            return false;
    }
    for (const Event& row : rows) {
        // A failure here can leave earlier rows restored, so callers run this inside
        // inTransaction, which then does not commit.
        if (!state->events()->restoreDeleted(row))
            return false;
    }
    return true;
}

// What undoing a change of a series row puts back, on the row as it is now:
// the exception date it added, or the rule and recurrence dates it ended the
// series with; false when those changed since or the row is gone.
struct SeriesUndo
{
    QString masterId;
    QString addedExceptionDate; // or, when empty, the rule and dates below
    QString ruleBefore;
    QString datesBefore;
    QString ruleAfter;
    QString datesAfter;

    // Works on the row as it is stored now, not on a copy from the time of the delete, so edits to
    // its other fields survive the undo.
    bool apply(AppState* state) const
    {
        std::optional<Event> now = state->events()->getById(masterId);
        if (!now || now->deleted_at)
            return false;
        // A filled date selects the exception date branch. A caller that added no date and ended
        // no rule must not call apply, since the empty date would select the rule branch.
        if (!addedExceptionDate.isEmpty()) {
            if (!hasExceptionDate(now->exception_dates, addedExceptionDate))
                return false;
            now->exception_dates = withoutExceptionDate(now->exception_dates, addedExceptionDate);
        } else {
            // Both must still hold what the delete wrote; otherwise putting the old values back
            // would overwrite a later edit.
            if (now->recurrence_rule != ruleAfter || now->recurrence_dates != datesAfter)
                return false;
            now->recurrence_rule = ruleBefore;
            now->recurrence_dates = datesBefore;
        }
        // The undo is a further edit, not a step back: a sequence of 3 becomes 4 with the delete
        // and 5 with its undo.
        markSeriesEdited(*now);
        return state->events()->update(*now);
    }
};

// Runs `work` in one transaction: all of it or nothing.
template<typename Work> bool inTransaction(AppState* state, Work work)
{
    // The order of the tests matters: `work` does not run without an open transaction, and the
    // commit is reached only when `work` returned true.
    TransactionGuard tx(state->database()->db());
    return tx.isActive() && work() && tx.commit();
}

} // namespace

// The view is the QObject parent, so this object is destroyed with it. Undo entries can outlive it
// and therefore capture the AppState, not `this`.
EventActions::EventActions(AppState* state, QWidget* view)
    : QObject(view), m_state(state), m_view(view)
{ }

void EventActions::connectTimeline(TimelineWidget* timeline)
{
    connect(timeline, &TimelineWidget::eventSelected, this, &EventActions::openPopover);
    connect(timeline, &TimelineWidget::eventFocused, this, &EventActions::select);
    connect(timeline, &TimelineWidget::eventActivated, this, &EventActions::openEditor);
    connect(timeline, &TimelineWidget::eventContextRequested, this, &EventActions::showMenu);
    connect(timeline, &TimelineWidget::eventResizeRequested, this, &EventActions::moveEnd);
    // The Delete key asks as the menu's "Delete" does.
    connect(timeline, &TimelineWidget::eventDeleteRequested, this, [this](const QString& id) {
        // The signal carries only an id; a row that is gone or deleted by now is ignored without a
        // question.
        if (const std::optional<Event> row = liveRow(id))
            deleteWithUndo(*row);
    });
}

void EventActions::connectAllDayStrip(AllDayStrip* strip)
{
    // The strip's signal has no occurrence start. The invalid QDateTime makes openPopover show the
    // stored times.
    connect(strip, &AllDayStrip::eventSelected, this,
        [this](const QString& id, QRect anchor) { openPopover(id, QDateTime(), anchor); });
    connect(strip, &AllDayStrip::eventActivated, this, &EventActions::openEditor);
    connect(strip, &AllDayStrip::eventContextRequested, this, &EventActions::showMenu);
}

std::optional<Event> EventActions::liveRow(const QString& id) const
{
    // Callers rely on this check: a row returned from here means that m_state and its event
    // repository exist.
    if (!m_state || !m_state->events() || id.isEmpty())
        return std::nullopt;
    std::optional<Event> row = m_state->events()->getById(id);
    // A deleted row stays in the table as a tombstone and is treated here as not found.
    if (row && row->deleted_at)
        return std::nullopt;
    return row;
}

bool EventActions::isReadOnly(const Event& row) const
{
    // A calendar that cannot be looked up counts as writable; only a calendar that was found and
    // is marked read-only blocks a change.
    const std::optional<Calendar> calendar
        = m_state->calendars() ? m_state->calendars()->getById(row.calendar_id) : std::nullopt;
    return calendar && calendar->is_read_only;
}

void EventActions::openPopover(
    const QString& id, const QDateTime& occurrenceStart, const QRect& anchor)
{
    if (!m_state)
        return;
    // Comes before the lookup, so that an empty or unknown id still replaces the former selection.
    m_state->setSelectedEventId(id);
    std::optional<Event> row = liveRow(id);
    if (!row)
        return;
    Event shown = *row;
    // Only the copy for the card is moved. A series stored as 10:00 to 11:30 has a duration of
    // 5400 s, so its occurrence at 10:00 a week later is shown ending at 11:30 that day.
    if (occurrenceStart.isValid() && RruleExpander::isSeriesMaster(shown)) {
        const qint64 duration = shown.end_time ? shown.start_time.secsTo(*shown.end_time) : 0;
        shown.start_time = occurrenceStart;
        if (shown.end_time)
            shown.end_time = occurrenceStart.addSecs(duration);
    }
    if (m_state->dialogs())
        m_state->dialogs()->showEventCard(m_state, shown, m_view, anchor);
}

void EventActions::select(const QString& id)
{
    if (m_state)
        m_state->setSelectedEventId(id);
}

void EventActions::openEditor(const QString& id)
{
    const std::optional<Event> row = liveRow(id);
    if (row && m_state->dialogs())
        m_state->dialogs()->editEvent(m_state, *row, m_view);
}

void EventActions::newEventAt(QDate date, QTime time)
{
    // Without a calendar there is nothing to put a new event in, so no dialog opens.
    if (!m_state || !m_state->calendars() || m_state->calendars()->getAll().isEmpty())
        return;
    if (m_state->dialogs())
        m_state->dialogs()->newEventAt(m_state, QDateTime(date, time, Qt::LocalTime), 60, m_view);
}

void EventActions::showMenu(const QString& id, const QPoint& globalPos)
{
    const std::optional<Event> row = liveRow(id);
    if (!row)
        return;
    MenuEntries entries;
    // The entries hold their own copy of the row, as it was read when the menu was requested.
    entries.edit = [this, row = *row] {
        if (DialogProvider* dialogs = m_state->dialogs())
            dialogs->editEvent(m_state, row, m_view);
    };
    // Left unset for a read-only calendar, which makes runMenu leave "Delete" out.
    if (!isReadOnly(*row))
        entries.remove = [this, row = *row] { deleteWithUndo(row); };
    entries.editFilter = [this](const FilterRule& rule) {
        if (DialogProvider* dialogs = m_state->dialogs())
            dialogs->editFilter(m_state, rule, m_view);
    };
    entries.createFilter = [this, row = *row] {
        if (DialogProvider* dialogs = m_state->dialogs())
            dialogs->newFilterFromEvent(m_state, row, m_view);
    };
    runMenu(*row, globalPos, entries);
}

void EventActions::runMenu(const Event& row, const QPoint& globalPos, const MenuEntries& entries)
{
    m_state->setSelectedEventId(row.id);
    // Stays empty when no rule matches; the filter entry is then not added, so the rule is
    // dereferenced below only when there is one.
    std::optional<FilterRule> rule;
    if (m_state->filterRules())
        rule = FilterEngine::firstMatchingRule(row, m_state->filterRules()->getAll());

    QMenu menu(m_view);
    // An entry that is not offered keeps a null action.
    QAction* edit = entries.edit ? menu.addAction(tr("Edit…")) : nullptr;
    QAction* remove = entries.remove ? menu.addAction(tr("Delete")) : nullptr;
    menu.addSeparator();
    QAction* editFilter = rule && entries.editFilter
        ? menu.addAction(tr("Edit filter \"%1\"…").arg(rule->name))
        : nullptr;
    QAction* createFilter
        = entries.createFilter ? menu.addAction(tr("Create Filter from Event…")) : nullptr;
    QAction* chosen = menu.exec(globalPos);
    // Closing the menu without a choice gives null. It must be handled before the comparisons,
    // where it would equal the null action of an entry that was left out and call an empty
    // function.
    if (!chosen)
        return;
    if (chosen == edit)
        entries.edit();
    else if (chosen == remove)
        entries.remove();
    else if (chosen == editFilter)
        entries.editFilter(*rule);
    else if (chosen == createFilter)
        entries.createFilter();
}

void EventActions::deleteWithUndo(const Event& row)
{
    if (!m_state || !m_state->events() || isReadOnly(row))
        return;
    const QString undoKey = QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText);
    // Title and key are filled in by a single arg call below, so a title that itself contains "%2"
    // is not replaced by the key.
    const QString question = RruleExpander::isSeriesMaster(row)
        ? tr("Delete \"%1\" and all its occurrences? You can undo with %2.")
        : tr("Delete \"%1\"? You can undo with %2.");
    // The title is shown as it was written, never as markup.
    QMessageBox box(QMessageBox::Question, tr("Delete event?"),
        question.arg(ShownText::cut(row.title), undoKey), QMessageBox::Yes | QMessageBox::No,
        m_view);
    box.setTextFormat(Qt::PlainText);
    // Pressing Enter at once keeps the event.
    box.setDefaultButton(QMessageBox::No);
    if (box.exec() != QMessageBox::Yes)
        return;
    removeWithUndo(row);
}

void EventActions::removeWithUndo(const Event& row)
{
    // A moved occurrence needs its series changed as well. Where iCalendarMasterOf finds no such
    // series, the row is deleted alone.
    const std::optional<Event> master = isOverride(row) ? iCalendarMasterOf(row) : std::nullopt;
    if (master) {
        deleteOverrideWithUndo(row, *master);
        return;
    }
    // A series goes with its moved occurrences, or they would stay behind.
    QList<Event> rows { row };
    if (RruleExpander::isSeriesMaster(row)) {
        const std::optional<QList<Event>> overrides
            = m_state->events()->getOverrides(row.calendar_id, row.uid);
        // No list means that the read failed, unlike an empty list. Stopping here avoids deleting
        // a series while its moved occurrences are unknown.
        if (!overrides) {
            showFailure(tr("Could not delete the event."));
            return;
        }
        // The master itself is skipped if the lookup returns it, so that no row is removed twice.
        for (const Event& override : *overrides) {
            if (override.id != row.id)
                rows.append(override);
        }
    }
    EventRepository* events = m_state->events();
    const bool deleted = inTransaction(m_state, [&] {
        for (const Event& each : std::as_const(rows)) {
            if (!events->remove(each.id))
                return false;
        }
        return true;
    });
    if (!deleted) {
        showFailure(tr("Could not delete the event."));
        return;
    }
    // The entry keeps the rows as they were before the delete and brings them back together or not
    // at all.
    AppState* state = m_state;
    m_state->undoStack()->push({ tr("Deleted \"%1\"").arg(row.title), [state, rows] {
                                    return inTransaction(
                                        state, [&] { return restoreTombstones(state, rows); });
                                } });
}

void EventActions::deleteOccurrenceWithUndo(const Event& shown, const QDateTime& occurrenceStart)
{
    // The caller may hold a row without its stored text, or an occurrence.
    const std::optional<Event> stored = liveRow(shown.id);
    if (!stored)
        return;
    const Event& row = *stored;
    // Anything but an occurrence of a series takes the path with the plain question; for a series
    // the scope chooser below takes the place of that question.
    if (!RruleExpander::isSeriesMaster(row) || !occurrenceStart.isValid()) {
        deleteWithUndo(row);
        return;
    }
    if (!m_state || !m_state->events() || isReadOnly(row) || !m_state->dialogs())
        return;
    const RecurringEditScope scope = m_state->dialogs()->chooseRecurringScope(row.title, m_view);
    // From the first occurrence on, "this and following" is the whole series.
    if (scope == RecurringEditScope::AllOccurrences
        || (scope == RecurringEditScope::ThisAndFollowing && occurrenceStart <= row.start_time)) {
        // The chooser has already asked, so this goes past deleteWithUndo and its second question.
        removeWithUndo(row);
        return;
    }
    Event changed = row;
    SeriesUndo undo;
    undo.masterId = row.id;
    QList<Event> ended;
    if (scope == RecurringEditScope::ThisEvent) {
        // An all-day series names its dates as dates, in every zone.
        const QString recurrenceId = row.is_all_day
            ? occurrenceStart.date().toString(QStringLiteral("yyyyMMdd"))
            : RecurringEdits::formatRecurrenceId(row, occurrenceStart);
        // The occurrence is already excluded. Writing again would only raise the sequence and push
        // an undo that removes a date this delete did not add.
        if (hasExceptionDate(row.exception_dates, recurrenceId))
            return;
        changed.exception_dates = withExceptionDate(row.exception_dates, recurrenceId);
        undo.addedExceptionDate = recurrenceId;
    } else if (scope == RecurringEditScope::ThisAndFollowing) {
        changed = RecurringEdits::endedBefore(row, occurrenceStart);
        // addedExceptionDate stays empty here, which makes SeriesUndo::apply restore the rule and
        // the dates. The values after the change are kept to recognise a later edit.
        undo.ruleBefore = row.recurrence_rule;
        undo.datesBefore = row.recurrence_dates;
        undo.ruleAfter = changed.recurrence_rule;
        undo.datesAfter = changed.recurrence_dates;
        // The moved occurrences from then on end with the series.
        const std::optional<QList<Event>> overrides
            = m_state->events()->getOverrides(row.calendar_id, row.uid);
        if (!overrides) {
            showFailure(tr("Could not delete the event."));
            return;
        }
        ended = RecurringEdits::overridesFrom(*overrides, occurrenceStart);
    } else {
        // The chooser was cancelled: nothing is written and no undo entry is pushed.
        return;
    }
    markSeriesEdited(changed);
    EventRepository* events = m_state->events();
    // The shortened series and the removal of its later moved occurrences belong together; one
    // without the other would leave occurrences past the new end or lose them from a running
    // series.
    const bool written = inTransaction(m_state, [&] {
        if (!events->update(changed))
            return false;
        for (const Event& override : std::as_const(ended)) {
            if (!events->remove(override.id))
                return false;
        }
        return true;
    });
    if (!written) {
        showFailure(tr("Could not delete the event."));
        return;
    }
    AppState* state = m_state;
    // If the series changed since, apply returns false and the moved occurrences stay deleted too.
    m_state->undoStack()->push({ tr("Deleted \"%1\"").arg(row.title), [state, undo, ended] {
                                    return inTransaction(state, [&] {
                                        return undo.apply(state) && restoreTombstones(state, ended);
                                    });
                                } });
}

std::optional<Event> EventActions::iCalendarMasterOf(const Event& override) const
{
    // The empty recurrence id asks for the series row itself rather than for one of its moved
    // occurrences.
    const std::optional<Event> found = m_state->events()->getByUidAndRecurrenceId(
        override.master_event_uid, override.calendar_id, QString());
    if (!found || found->deleted_at || !RruleExpander::isRecurring(*found))
        return std::nullopt;
    const std::optional<Calendar> calendar = m_state->calendars()->getById(found->calendar_id);
    const std::optional<Account> account = calendar && m_state->accounts()
        ? m_state->accounts()->getById(calendar->account_id)
        : std::nullopt;
    // Only these two account types are ruled out. A calendar whose account is not found is handled
    // like an iCalendar one.
    if (account
        && (account->type == QLatin1String(AccountType::Google)
            || account->type == QLatin1String(AccountType::Microsoft)))
        return std::nullopt;
    // The lookup leaves the reminders and attendees out; an update needs them.
    return m_state->events()->getById(found->id);
}

void EventActions::deleteOverrideWithUndo(const Event& row, const Event& master)
{
    // The override's recurrence id becomes an exception date of the series,
    // or the occurrence it replaced would come back.
    Event changed = master;
    SeriesUndo undo;
    undo.masterId = master.id;
    // When the series already excludes the date, addedExceptionDate stays empty, so the undo
    // leaves in place an exclusion that was there before.
    if (!hasExceptionDate(master.exception_dates, row.recurrence_id)) {
        changed.exception_dates = withExceptionDate(master.exception_dates, row.recurrence_id);
        undo.addedExceptionDate = row.recurrence_id;
    }
    markSeriesEdited(changed);
    EventRepository* events = m_state->events();
    if (!inTransaction(
            m_state, [&] { return events->remove(row.id) && events->update(changed); })) {
        showFailure(tr("Could not delete the event."));
        return;
    }
    AppState* state = m_state;
    m_state->undoStack()->push(
        { tr("Deleted \"%1\"").arg(row.title), [state, undo, row] {
             // The empty test has to come first: apply would take an empty date for an ended rule,
             // find the rule different from the empty ruleAfter and refuse the undo.
             return inTransaction(state, [&] {
                 return (undo.addedExceptionDate.isEmpty() || undo.apply(state))
                     && restoreTombstones(state, { row });
             });
         } });
}

QDateTime EventActions::shiftedWallClock(const QDateTime& start, int days, int minutes)
{
    const QDateTime local = start.toLocalTime();
    // Widened before multiplying, as int milliseconds would overflow beyond 35,791 minutes. The
    // sum may be negative or exceed a day.
    const qint64 msecs = local.time().msecsSinceStartOfDay() + qint64(minutes) * 60 * 1000;
    // Rounds down, also below zero, where plain division would round towards zero. 23:30 plus 60
    // minutes is 88,200,000 ms: carry 1, time 00:30. 00:15 minus 30 minutes is -900,000 ms: carry
    // -1, time 23:45 the day before.
    const qint64 carry
        = msecs >= 0 ? msecs / kMsecsPerDay : -((-msecs + kMsecsPerDay - 1) / kMsecsPerDay);
    const QDate date = local.date().addDays(days + carry);
    // The carry leaves 0 to 86,399,999 ms, which fits an int and is a valid time of day.
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(msecs - carry * kMsecsPerDay));
    return inFormOf(QDateTime(date, time, Qt::LocalTime), start);
}

void EventActions::move(
    const QString& id, const QDateTime& occurrenceStart, int dayDelta, int minutes)
{
    if (dayDelta == 0 && minutes == 0)
        return;
    const std::optional<Event> row = liveRow(id);
    if (!row || isReadOnly(*row) || !occurrenceStart.isValid())
        return;
    // Computed from the occurrence that was dragged, not from the stored start, which for a series
    // may lie weeks earlier.
    const QDateTime newStart = inFormOf(
        shiftedWallClock(occurrenceStart, dayDelta, minutes), occurrenceStart, row->timezone);
    // The end follows the start at the same distance in elapsed seconds. A row without an end
    // passes none on.
    std::optional<QDateTime> newEnd;
    if (row->end_time)
        newEnd = inFormOf(newStart.addSecs(row->start_time.secsTo(*row->end_time)), *row->end_time,
            row->timezone);
    if (RruleExpander::isSeriesMaster(*row))
        applyToSeries(*row, occurrenceStart, newStart, newEnd);
    else
        writeMoved(*row, newStart, newEnd, tr("Moved \"%1\"").arg(row->title));
}

void EventActions::moveEnd(const QString& id, const QDateTime& occurrenceStart, int minutes)
{
    if (minutes == 0)
        return;
    const std::optional<Event> row = liveRow(id);
    if (!row || !row->end_time || isReadOnly(*row) || !occurrenceStart.isValid())
        return;
    // The stored end belongs to the first occurrence, so the end of this one is derived from the
    // stored length.
    const QDateTime occurrenceEnd = occurrenceStart.addSecs(row->start_time.secsTo(*row->end_time));
    QDateTime newEnd = occurrenceEnd.addSecs(qint64(minutes) * 60);
    // Dragging the end of a 10:00 to 11:00 event up by 50 minutes gives 10:10, which is raised to
    // 10:15. An end dragged above the start is caught the same way.
    const QDateTime shortest = occurrenceStart.addSecs(kMinimumSeconds);
    if (newEnd < shortest)
        newEnd = shortest;
    newEnd = inFormOf(newEnd, *row->end_time, row->timezone);
    if (RruleExpander::isSeriesMaster(*row))
        applyToSeries(*row, occurrenceStart, occurrenceStart, newEnd);
    else
        writeMoved(*row, row->start_time, newEnd, tr("Resized \"%1\"").arg(row->title));
}

void EventActions::applyToSeries(const Event& row, const QDateTime& occurrenceStart,
    const QDateTime& newStart, const std::optional<QDateTime>& newEnd)
{
    DialogProvider* dialogs = m_state->dialogs();
    // Without a dialog provider the scope cannot be asked, and the series is left unchanged.
    const RecurringEditScope scope
        = dialogs ? dialogs->chooseRecurringScope(row.title, m_view) : RecurringEditScope::None;
    if (scope == RecurringEditScope::None)
        return;
    // A series change pushes no undo entry: its rows cannot be put back one by one.
    if (!RecurringEdits::apply(m_state->events(), row, occurrenceStart, newStart, newEnd, scope))
        showFailure(tr("Could not save the change."));
}

void EventActions::writeMoved(const Event& row, const QDateTime& newStart,
    const std::optional<QDateTime>& newEnd, const QString& summary)
{
    // A drag keeps the sequence: only the editor and series changes raise it.
    Event changed = row;
    changed.start_time = newStart;
    // A row stored without an end keeps none; only the iCalendar call below is then given the
    // start in its place.
    if (row.end_time)
        changed.end_time = newEnd;
    changed.last_modified = Clock::now();
    changed.sync_status = kPending;
    changed.raw_icalendar = ICalParser::replaceVeventDtstartDtend(
        row.raw_icalendar, newStart, newEnd.value_or(newStart));
    if (!m_state->events()->update(changed)) {
        showFailure(tr("Could not save the change."));
        return;
    }
    // The undo puts the times back on the row as it is then, so an edit made
    // since (here or pulled) stays; once the times changed again it cannot.
    AppState* state = m_state;
    m_state->undoStack()->push(
        { summary, [state, before = row, after = changed] {
             std::optional<Event> now = state->events()->getById(before.id);
             // Start and end must both still be what this change wrote. An undo after a second
             // drag returns false instead of jumping back past it.
             if (!now || now->deleted_at || now->start_time != after.start_time
                 || now->end_time != after.end_time)
                 return false;
             now->start_time = before.start_time;
             now->end_time = before.end_time;
             // Replaces the times in the current text, not in the copy from before the move, so
             // that row and text agree and other edits in the text are kept.
             now->raw_icalendar = ICalParser::replaceVeventDtstartDtend(now->raw_icalendar,
                 before.start_time, before.end_time.value_or(before.start_time));
             now->last_modified = Clock::now();
             // Putting the times back is a local change like the move itself and is marked the
             // same way.
             now->sync_status = kPending;
             return state->events()->update(*now);
         } });
}

void EventActions::showFailure(const QString& text)
{
    QMessageBox::warning(m_view, tr("Calendar"), text);
}
