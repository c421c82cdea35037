#pragma once

#include "model/Attendee.h"
#include "model/Event.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <optional>

class AppState;
class DateTimePicker;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;
struct EventTemplate;

// The full editor of one event: a modal dialog that creates an event or
// changes a stored one and writes it itself on OK. It is opened for a new
// event (with the template picker), for a stored event, or for an event
// without id, which it saves as new (a task dropped on the calendar).
class EventFormDialog : public QDialog
{
    Q_OBJECT

public:
    explicit EventFormDialog(AppState* state, QWidget* parent = nullptr);
    EventFormDialog(AppState* state, const Event& event, QWidget* parent = nullptr);

    // Start at `start`, end `minutes` later; nothing for an invalid start.
    void setInitialStart(const QDateTime& start, int minutes);

    // OK: checks the fields, writes the event and accepts; on a refused field
    // or a failed write the dialog stays open.
    void onAccept();

private:
    void setUp(const QString& windowTitle);
    void buildLayout();
    QWidget* buildColorRow();
    QWidget* buildSection(
        QVBoxLayout*& layout, QPushButton*& addButton, const QString& addText, int spacing);
    void populateCalendars();
    void prefillFromExisting();
    void onAllDayToggled(bool allDay);
    void chooseColor();
    void clearColor();
    void refreshColorButton();
    void openRecurrenceDialog();
    void refreshRecurrenceButton();
    void addReminderRow(int minutes);
    void removeReminderRow(QWidget* row);
    QList<int> reminderMinutes() const;
    void refreshAttendeesSection();
    void addAttendee();
    void openTemplatePicker();
    void applyTemplate(const EventTemplate& tmpl);
    bool selectCalendar(const QString& calendarId);
    QString selectedCalendarColor() const;
    // The record to save from the fields, and its write; false when the
    // repository refused it.
    Event buildRecord(const std::optional<Event>& stored) const;
    bool write(Event record, const std::optional<Event>& stored);
    bool isProviderCalendar(const QString& calendarId) const;

    AppState* m_state;
    std::optional<Event> m_existing;
    QString m_customColor;
    QString m_rule;
    QList<Attendee> m_attendees;

    QLineEdit* m_title = nullptr;
    QComboBox* m_calendar = nullptr;
    QToolButton* m_colorSwatch = nullptr;
    QPushButton* m_useCalendarColor = nullptr;
    DateTimePicker* m_start = nullptr;
    DateTimePicker* m_end = nullptr;
    QCheckBox* m_allDay = nullptr;
    QPushButton* m_repeat = nullptr;
    QVBoxLayout* m_reminders = nullptr;
    QPushButton* m_addReminder = nullptr;
    QLineEdit* m_location = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QVBoxLayout* m_attendeeRows = nullptr;
    QPushButton* m_addAttendee = nullptr;
};

// The stored text of a saved event: its stored VEVENT rewritten where the
// record changed, keeping everything else it holds; a complete text from
// the writer when nothing is stored yet.
QString buildMinimalIcs(const Event& event);
