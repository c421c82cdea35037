#pragma once

#include "model/Event.h"
#include "ui/panes/DetailsPopover.h"

class AppState;
class QLabel;
class QPushButton;
class QScrollArea;

// The event card: one event read-only with Edit…, Duplicate and Delete. At
// most one exists; it shows the copy it was given (an occurrence carries its
// series' id with its own times) and never reads it again while open.
// Events of read-only calendars get no write action.
class EventDetailsPopover : public DetailsPopover
{
    Q_OBJECT

public:
    // Builds and fills the card, hidden; closes any other event card.
    EventDetailsPopover(AppState* state, const Event& event, QWidget* host);

    static void dismissActive();

protected:
    void onLinkRowPressed() override;
    void fitHeight() override;

private:
    void buildLayout();
    void populate();
    bool isReadOnly() const;
    void onEdit();
    void onDuplicate();
    void onDelete();

    AppState* m_state;
    Event m_event;
    QLabel* m_title = nullptr;
    QLabel* m_time = nullptr;
    QLabel* m_calendar = nullptr;
    QLabel* m_location = nullptr;
    QLabel* m_description = nullptr;
    QLabel* m_organizer = nullptr;
    QLabel* m_recurrence = nullptr;
    QLabel* m_reminders = nullptr;
    QLabel* m_linkedTask = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_duplicate = nullptr;
    QPushButton* m_delete = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_buttons = nullptr;
};
