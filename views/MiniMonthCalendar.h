#pragma once

#include <QDate>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QWidget>

class AppState;
class ReloadGate;

// A small month to navigate by: a click on a day makes it the current date,
// the wheel leafs through months without changing it. Today is ringed, the
// current date filled, and every day an event covers carries a dot. While the
// preference "ui/showWeekNumbers" is set, a narrow column on the left gives
// each row its ISO week number: that of the row's Thursday.
class MiniMonthCalendar : public QWidget
{
    Q_OBJECT

public:
    explicit MiniMonthCalendar(AppState* appState, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    Qt::DayOfWeek firstDayOfWeek() const;
    QDate gridStart() const;
    QRect headerRect() const;
    QRect dowRowRect() const;
    QRect cellRect(int row, int column) const;
    QDate dateAt(const QPoint& point) const;
    bool showsWeekNumbers() const { return m_showWeekNumbers; }
    // The week-number cell of `row`; empty while the numbers are off.
    QRect weekNumberRect(int row) const;
    int weekNumber(int row) const;
    QDate displayedMonth() const { return m_displayedMonth; }
    const QSet<QDate>& eventDays() const { return m_eventDays; }

    void stepMonth(int months);
    void reloadEvents();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void computeMarks();
    // The days of [first, last] that an event the views show meets.
    static QSet<QDate> markedDays(
        AppState* state, const QList<QString>& calendarIds, QDate first, QDate last);
    // Where the day columns start.
    int gridLeft() const;
    void paintCell(QPainter& painter, int row, int column, QDate date, QDate hover, QDate today);

    AppState* m_appState;
    QDate m_displayedMonth;
    QSet<QDate> m_eventDays;
    QPoint m_hoverPos;
    bool m_showWeekNumbers = false;
    // Made by the first load of the marks.
    ReloadGate* m_gate = nullptr;
};
