#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QRect>
#include <QSet>
#include <QString>
#include <QWidget>

// The twelve months of a year as cards of six-week grids, four by three.
// Days on which an event starts carry a dot in the first such event's
// colour; today is a filled disc, the current month's card is outlined. A
// click on any day cell, the neighbouring months' days included, activates it.
class YearGridWidget : public QWidget
{
    Q_OBJECT

public:
    struct DayHit
    {
        QDate date;
        QRect rect;
    };

    explicit YearGridWidget(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    void setData(int year, const QHash<QDate, QString>& dayColors, const QSet<QDate>& eventDays);
    void setFirstDayOfWeek(Qt::DayOfWeek day);
    QDate dayAt(const QPoint& point) const;
    int year() const { return m_year; }
    const QList<DayHit>& paintedDays() const { return m_hits; }

    // The first of the 42 days of month `month`'s grid.
    static QDate firstDayOfGrid(int year, int month, Qt::DayOfWeek firstDay);

Q_SIGNALS:
    void dayActivated(QDate date);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Fonts;

    void paintMonth(QPainter& painter, int month, const QRect& card, QDate today,
        const Fonts& fonts, QList<DayHit>& hits);

    int m_year = 0;
    int m_firstDayOfWeek = Qt::Monday;
    QHash<QDate, QString> m_dayColors;
    QSet<QDate> m_eventDays;
    QList<DayHit> m_hits;
};
