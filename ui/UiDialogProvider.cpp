#include "ui/UiDialogProvider.h"

#include "model/Event.h"
#include "model/FilterRule.h"
#include "model/ViewDef.h"

// Each entry opens its dialog once that dialog exists; until then the
// action opens nothing.

void UiDialogProvider::showEventCard(AppState*, const Event&, QWidget*, const QRect&) { }

void UiDialogProvider::dismissCards() { }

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

bool UiDialogProvider::editFilter(AppState*, const FilterRule&, QWidget*)
{
    return false;
}

bool UiDialogProvider::newFilterFromEvent(AppState*, const Event&, QWidget*)
{
    return false;
}

void UiDialogProvider::handleTaskDrop(
    AppState*, const QString&, const QDateTime&, bool, const QPoint&, QWidget*)
{
}

QString UiDialogProvider::newCalendarGroup(AppState*, QWidget*)
{
    return {};
}

bool UiDialogProvider::editCalendarGroup(AppState*, const ViewDef&, QWidget*)
{
    return false;
}
