/*
 * Opens the dialogs and cards the views ask for and returns the outcome as a plain value: true for
 * accepted, an id, or a scope. The dialogs live on the stack and block in exec() until the user
 * closes them, so the caller resumes with the answer in hand. Task drops are handed straight to
 * their own handler.
 */
#include "ui/window/UiDialogProvider.h"

#include "app/AppState.h"
#include "model/Event.h"
#include "model/FilterRule.h"
#include "model/ViewDef.h"
#include "storage/EventRepository.h"
#include "ui/editors/EventFormDialog.h"
#include "ui/editors/FilterFormDialog.h"
#include "ui/editors/RecurringEditScopeDialog.h"
#include "ui/editors/ViewFormDialog.h"
#include "ui/panes/EventDetailsPopover.h"
#include "ui/panes/TaskDetailsPopover.h"
#include "ui/panes/TaskDropHandler.h"

void UiDialogProvider::showEventCard(
    AppState* state, const Event& event, QWidget* host, const QRect& globalAnchor)
{
    // The card is not deleted here. A default-constructed anchor is not valid, so it centres the
    // card.
    auto* card = new EventDetailsPopover(state, event, host);
    if (globalAnchor.isValid())
        card->showNear(globalAnchor);
    else
        card->showCentered();
}

void UiDialogProvider::dismissCards()
{
    // Both kinds are dismissed, since the caller does not say which one is open.
    EventDetailsPopover::dismissActive();
    TaskDetailsPopover::dismissActive();
}

bool UiDialogProvider::editEvent(AppState* state, const Event& row, QWidget* parent)
{
    // The views' rows come without the stored text; the form edits the row
    // as the store holds it.
    std::optional<Event> stored;
    // A row without an id has nothing to look up and goes to the form as it is.
    if (state && state->events() && !row.id.isEmpty())
        stored = state->events()->getById(row.id);
    // When the lookup finds nothing, the form opens on the row passed in.
    EventFormDialog dialog(state, stored.value_or(row), parent);
    return dialog.exec() == QDialog::Accepted;
}

bool UiDialogProvider::newEventAt(
    AppState* state, const QDateTime& start, int minutes, QWidget* parent)
{
    EventFormDialog dialog(state, parent);
    // Set before exec(), which returns only once the form is closed.
    dialog.setInitialStart(start, minutes);
    return dialog.exec() == QDialog::Accepted;
}

RecurringEditScope UiDialogProvider::chooseRecurringScope(const QString& title, QWidget* parent)
{
    RecurringEditScopeDialog dialog(title, parent);
    // A cancel becomes None, so the caller can tell it from a chosen scope.
    if (dialog.exec() != QDialog::Accepted)
        return RecurringEditScope::None;
    return dialog.chosenScope();
}

bool UiDialogProvider::editFilter(AppState* state, const FilterRule& rule, QWidget* parent)
{
    FilterFormDialog dialog(state, rule, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool UiDialogProvider::newFilterFromEvent(AppState* state, const Event& event, QWidget* parent)
{
    FilterFormDialog dialog(state, parent);
    dialog.seedFromEvent(event);
    return dialog.exec() == QDialog::Accepted;
}

void UiDialogProvider::handleTaskDrop(AppState* state, const QString& taskRowId,
    const QDateTime& dropTime, bool allDay, const QPoint& globalPos, QWidget* widget)
{
    TaskDropHandler::handleDrop(state, taskRowId, dropTime, allDay, globalPos, widget);
}

QString UiDialogProvider::newCalendarGroup(AppState* state, QWidget* parent)
{
    ViewFormDialog dialog(state, parent);
    // Empty means cancelled; the id is read while the dialog still exists.
    return dialog.exec() == QDialog::Accepted ? dialog.resultViewId() : QString();
}

bool UiDialogProvider::editCalendarGroup(AppState* state, const ViewDef& view, QWidget* parent)
{
    ViewFormDialog dialog(state, view, parent);
    return dialog.exec() == QDialog::Accepted;
}
