/*
 * Keeps no members: what a dialog works on and the widget it belongs to arrive as arguments, and
 * the answer comes back as the return value.
 */
#pragma once

#include "app/DialogProvider.h"

// The dialogs of ui/ behind the interface the calendar views call.
class UiDialogProvider : public DialogProvider
{
public:
    // An anchor that is not valid centres the card.
    void showEventCard(
        AppState* state, const Event& event, QWidget* host, const QRect& globalAnchor) override;
    void dismissCards() override;
    bool editEvent(AppState* state, const Event& row, QWidget* parent) override;
    bool newEventAt(AppState* state, const QDateTime& start, int minutes, QWidget* parent) override;
    // None when the user cancels.
    RecurringEditScope chooseRecurringScope(const QString& title, QWidget* parent) override;
    bool editFilter(AppState* state, const FilterRule& rule, QWidget* parent) override;
    bool newFilterFromEvent(AppState* state, const Event& event, QWidget* parent) override;
    void handleTaskDrop(AppState* state, const QString& taskRowId, const QDateTime& dropTime,
        bool allDay, const QPoint& globalPos, QWidget* widget) override;
    // The id from the accepted form, or an empty string after a cancel.
    QString newCalendarGroup(AppState* state, QWidget* parent) override;
    bool editCalendarGroup(AppState* state, const ViewDef& view, QWidget* parent) override;
};
