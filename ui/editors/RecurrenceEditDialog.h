#pragma once

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLabel;
class QSpinBox;
class QStackedWidget;
class QToolButton;

// The recurrence rule editor of events, tasks and templates. It shows one
// RRULE value (without "RRULE:") through a fixed set of controls: DAILY,
// WEEKLY, MONTHLY and YEARLY with INTERVAL, weekdays for weekly rules, a day
// of the month or one n-th weekday for monthly rules, and an end by COUNT or
// UNTIL. Parts it does not model are dropped when the caller takes rrule().
class RecurrenceEditDialog : public QDialog
{
    Q_OBJECT

public:
    // `anchor` seeds the defaults (the weekday, the day of the month, the end
    // date); `firstDayOfWeek` only starts the weeks of the end date's pop-up.
    RecurrenceEditDialog(
        const QString& rule, QDate anchor, Qt::DayOfWeek firstDayOfWeek, QWidget* parent = nullptr);

    // The rule the controls show; never empty, always beginning with FREQ=.
    QString rrule() const;

    void rebuildPreview();

private:
    void buildLayout();
    void setupFromInitial();
    void refreshUnitLabel();
    QWidget* buildWeeklyPage();
    QWidget* buildMonthlyPage();
    QWidget* buildEndsRow();

    QDate m_anchor;
    QString m_initialRule;
    Qt::DayOfWeek m_firstDayOfWeek;

    QComboBox* m_frequency = nullptr;
    QSpinBox* m_interval = nullptr;
    QLabel* m_unitLabel = nullptr;
    QStackedWidget* m_pages = nullptr;
    QList<QToolButton*> m_weekdays;
    QButtonGroup* m_monthlyMode = nullptr;
    QSpinBox* m_monthDay = nullptr;
    QComboBox* m_ordinal = nullptr;
    QComboBox* m_weekday = nullptr;
    QButtonGroup* m_endMode = nullptr;
    QSpinBox* m_count = nullptr;
    QDateEdit* m_until = nullptr;
    QLabel* m_preview = nullptr;
};
