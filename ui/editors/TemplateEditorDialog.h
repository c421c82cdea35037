#pragma once

#include "model/EventTemplate.h"

#include <QDialog>

class AppState;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class QVBoxLayout;

// Edits one event template: the defaults (title, description, place, colour,
// calendar, all-day, duration, recurrence, reminders) that pre-fill a new
// event. Works on a copy and never writes: the caller stores templateValue()
// after an accepted exec().
class TemplateEditorDialog : public QDialog
{
    Q_OBJECT

public:
    TemplateEditorDialog(AppState* appState, const EventTemplate& tmpl, QWidget* parent);

    // The edited template; a new one has its id and creation time once accepted.
    EventTemplate templateValue() const { return m_template; }

private:
    void buildLayout();
    void refreshColorButton();
    void chooseColor();
    void clearColor();
    void refreshRecurrenceButton();
    void editRecurrence();
    void addReminder();
    void rebuildReminders();
    void onAccept();

    AppState* m_appState;
    EventTemplate m_template;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_title = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QLineEdit* m_location = nullptr;
    QToolButton* m_swatch = nullptr;
    QPushButton* m_useCalendarColor = nullptr;
    QCheckBox* m_allDay = nullptr;
    QSpinBox* m_hours = nullptr;
    QSpinBox* m_minutes = nullptr;
    QPushButton* m_recurrence = nullptr;
    QComboBox* m_calendar = nullptr;
    QVBoxLayout* m_reminderRows = nullptr;
    QPushButton* m_addReminder = nullptr;
};
