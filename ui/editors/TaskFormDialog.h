#pragma once

#include "model/Task.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <optional>

class AppState;
class DateTimePicker;
class QCheckBox;
class QComboBox;
class QDateTime;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

// The editor of tasks and of set-and-forget reminders (tasks of item type
// "reminder"): a modal dialog that writes the task itself on OK.
class TaskFormDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TaskFormDialog(AppState* state, QWidget* parent = nullptr);
    TaskFormDialog(AppState* state, const Task& task, QWidget* parent = nullptr);

    // The item type a new item is saved with; "reminder" also switches a new
    // form to reminder mode with one reminder at the due time.
    void setNewItemType(const QString& itemType);
    // A new subtask: saved under that parent, in the parent's calendar.
    void setParentTaskUid(const QString& uid);
    void setInitialCalendarId(const QString& calendarId);
    void setInitialTitle(const QString& title);
    void setInitialDueDate(const QDateTime& due);
    void setInitialCategories(const QStringList& categories);

    // OK: checks the fields, writes the task and accepts; on a refused field
    // or a failed write the dialog stays open.
    void onAccept();

private:
    void setUp(const QString& windowTitle);
    void buildLayout();
    QWidget* buildRemindersField();
    void populateCalendars();
    void lockCalendar(const QString& calendarId);
    void prefillFromExisting();
    void applyReminderMode();
    void rebuildRemindersUi();
    void refreshRecurrenceButton();
    QString reminderLabel(int minutes) const;
    void onStartToggled(bool on);
    void onDueToggled(bool on);
    void onEditRecurrence();
    void addReminder();
    Task buildRecord(const std::optional<Task>& stored) const;
    bool write(const Task& record, const std::optional<Task>& stored);

    AppState* m_state;
    std::optional<Task> m_existing;
    bool m_reminderMode = false;
    QString m_newItemType;
    QString m_rule;
    QString m_repeatMode = QStringLiteral("fromDueDate");
    QList<int> m_reminderMinutes;
    QString m_parentTaskUid;

    QLabel* m_header = nullptr;
    QLabel* m_subtitle = nullptr;
    QFormLayout* m_form = nullptr;
    QLineEdit* m_title = nullptr;
    QComboBox* m_calendar = nullptr;
    QCheckBox* m_hasStart = nullptr;
    DateTimePicker* m_start = nullptr;
    QCheckBox* m_hasDue = nullptr;
    DateTimePicker* m_due = nullptr;
    QWidget* m_startRow = nullptr;
    QWidget* m_dueRow = nullptr;
    QWidget* m_remindersField = nullptr;
    QVBoxLayout* m_reminderList = nullptr;
    QComboBox* m_reminderPreset = nullptr;
    QPushButton* m_repeat = nullptr;
    QComboBox* m_repeatFrom = nullptr;
    QComboBox* m_priority = nullptr;
    QCheckBox* m_completed = nullptr;
    QLineEdit* m_categories = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QPushButton* m_ok = nullptr;
};
