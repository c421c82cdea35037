#pragma once

#include <QDateTime>
#include <QPointer>
#include <QTime>
#include <QWidget>

class QComboBox;
class QDateEdit;

// A date edit beside an editable drop-down of times in 15-minute steps, into
// which a time may also be typed. It may follow another picker (its
// reference): it then offers only times from the reference's value on, each
// with its duration from there, and is never set earlier than it. In
// date-only mode the time drop-down is hidden.
class DateTimePicker : public QWidget
{
    Q_OBJECT

public:
    explicit DateTimePicker(Qt::DayOfWeek firstDayOfWeek, QWidget* parent = nullptr);

    // Ignored for an invalid value; emits nothing, so followers are not told:
    // set a start before its end.
    void setDateTime(const QDateTime& value);
    // Local time: the date at the current time, or at 00:00 in date-only mode.
    QDateTime dateTime() const;
    QDate date() const;

    // The time stays stored, so leaving date-only mode brings it back.
    void setDateOnly(bool on);
    bool isDateOnly() const { return m_dateOnly; }

    // Follows `reference`, or no picker for null.
    void setRelativeTo(DateTimePicker* reference);

    // The time typed in `text` (a duration in parentheses cut off), or an
    // invalid time.
    static QTime parseTimeText(const QString& text);

    QDateEdit* dateEdit() const { return m_dateEdit; }
    QComboBox* timeBox() const { return m_timeBox; }

Q_SIGNALS:
    // On a user's change of date or commit of a time, and when following the
    // reference raises the date; never from setDateTime or setDateOnly.
    void dateTimeChanged(const QDateTime& value);

private:
    void populateTimeOptions();
    void setTimeBoxFromTime(QTime time);
    void onTimeCommit();
    void onDateChanged(QDate date);
    void onReferenceChanged();
    // The reference's value, invalid without a reference.
    QDateTime referenceValue() const;

    QDateEdit* m_dateEdit = nullptr;
    QComboBox* m_timeBox = nullptr;
    QTime m_time = QTime(9, 0);
    bool m_dateOnly = false;
    QPointer<DateTimePicker> m_reference;
};
