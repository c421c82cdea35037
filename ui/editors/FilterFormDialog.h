#pragma once

#include "model/Event.h"
#include "model/FilterRule.h"

#include <QDate>
#include <QDialog>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

class AppState;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class QTimeEdit;
class QToolButton;

// Creates or edits one filter rule (hide or dim the events it matches) and
// stores it itself on OK; a live line shows what the rule would do to the
// events of the next 30 days. Callers follow the store's change signal.
class FilterFormDialog : public QDialog
{
    Q_OBJECT

public:
    // A new rule.
    FilterFormDialog(AppState* state, QWidget* parent);
    // Edits a copy of `rule`; saving rewrites the stored row with its id.
    FilterFormDialog(AppState* state, const FilterRule& rule, QWidget* parent);

    // Makes the form a rule for this one event (its series included); an
    // event without a UID changes nothing.
    void seedFromEvent(const Event& event);

private:
    void buildLayout();
    void buildTypeChooser(QWidget* section);
    void buildConditionsPages();
    void buildCalendarSelector(QWidget* section);
    void selectType(const QString& key);
    void refreshActionDependent();
    void prefillFromExisting();
    // Ticked rows, after the listed ones, for calendars of the edited rule
    // that the list does not show: hidden, or removed since.
    void addUnlistedCalendarRows(const QStringList& ids);
    void onAccept();

    // The trimmed, non-empty phrases of "Title contains", in order.
    QStringList phrases() const;
    // The conditions object of the current type, as stored; nothing checked.
    QJsonObject conditionsObject() const;
    QString calendarIdsJson() const;
    FilterRule buildPreviewRule() const;
    // The expanded events of the next 30 days, read once per day and again
    // after each change of the store: typing re-runs only the rule.
    const QList<Event>& windowEvents();
    void refreshPreview();

    AppState* m_state;
    std::optional<FilterRule> m_rule;
    QString m_typeKey;
    QString m_seededUid;
    QString m_seededCalendarId;
    // The pattern lists this form does not show, kept from the edited rule.
    QJsonObject m_keptPatterns;
    bool m_previewSuspended = false;
    QList<Event> m_windowEvents;
    QDate m_windowDay;

    QHash<QString, QToolButton*> m_typeButtons;
    QHash<QString, int> m_typePages;
    QHash<QString, QToolButton*> m_dayButtons;

    QLineEdit* m_name = nullptr;
    QLabel* m_typeDescription = nullptr;
    QStackedWidget* m_pages = nullptr;
    QLineEdit* m_phrases = nullptr;
    QCheckBox* m_caseSensitive = nullptr;
    QCheckBox* m_exactEnabled = nullptr;
    QTimeEdit* m_exactTime = nullptr;
    QCheckBox* m_rangeEnabled = nullptr;
    QTimeEdit* m_rangeStart = nullptr;
    QTimeEdit* m_rangeEnd = nullptr;
    QCheckBox* m_recurringOnly = nullptr;
    QLabel* m_eventLabel = nullptr;
    QCheckBox* m_allDayRecurringOnly = nullptr;
    QFormLayout* m_actionForm = nullptr;
    QComboBox* m_action = nullptr;
    QCheckBox* m_suppress = nullptr;
    QCheckBox* m_enabled = nullptr;
    QWidget* m_calendarSection = nullptr;
    QListWidget* m_calendars = nullptr;
    QLabel* m_preview = nullptr;
};
