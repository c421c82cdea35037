/*
 * Runs the filter and calendar group forms as modal dialogs that live on the stack for one call.
 * Each call blocks until the user closes the form, and its result tells the caller whether the
 * form was accepted.
 */
#include "ui/UiDialogProvider.h"

#include "model/Event.h"
#include "model/FilterRule.h"
#include "model/ViewDef.h"
#include "ui/FilterFormDialog.h"
#include "ui/ViewFormDialog.h"

// Each entry opens its dialog once that dialog exists; until then the
// action opens nothing.

void UiDialogProvider::showEventCard(AppState*, const Event&, QWidget*, const QRect&)
{ }

void UiDialogProvider::dismissCards()
{ }

bool UiDialogProvider::editEvent(AppState*, const Event&, QWidget*)
{
    return false;
}

bool UiDialogProvider::newEventAt(AppState*, const QDateTime&, int, QWidget*)
{
    return false;
}

RecurringEditScope UiDialogProvider::chooseRecurringScope(const QString&, QWidget*)
{
    return RecurringEditScope::None;
}

bool UiDialogProvider::editFilter(AppState* state, const FilterRule& rule, QWidget* parent)
{
    FilterFormDialog dialog(state, rule, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool UiDialogProvider::newFilterFromEvent(AppState* state, const Event& event, QWidget* parent)
{
    FilterFormDialog dialog(state, parent);
    // Seeding comes before exec(), so the form already shows the event's values when it opens.
    dialog.seedFromEvent(event);
    return dialog.exec() == QDialog::Accepted;
}

void UiDialogProvider::handleTaskDrop(
    AppState*, const QString&, const QDateTime&, bool, const QPoint&, QWidget*)
{ }

QString UiDialogProvider::newCalendarGroup(AppState* state, QWidget* parent)
{
    ViewFormDialog dialog(state, parent);
    // The id is read while the dialog still exists. Any other way of closing the form gives a null
    // QString, which a caller can detect with isEmpty().
    return dialog.exec() == QDialog::Accepted ? dialog.resultViewId() : QString();
}

bool UiDialogProvider::editCalendarGroup(AppState* state, const ViewDef& view, QWidget* parent)
{
    ViewFormDialog dialog(state, view, parent);
    return dialog.exec() == QDialog::Accepted;
}
