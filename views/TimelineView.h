#pragma once

#include "views/ViewPipeline.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>

class AllDayStrip;
class AppState;
class EventActions;
class QHBoxLayout;
class QScrollArea;
class QTimer;
class QVBoxLayout;
class ReloadGate;
class TimelineWidget;

// What the day, week and multi-day views share: an all-day strip over a
// scrolled 24-hour timeline, both fed by the view pipeline for the view's
// range; the shared hour height, working hours, density and selection; the
// initial scroll to the working day; and the event actions on both widgets.
class TimelineView : public QWidget
{
    Q_OBJECT

public:
    // Runs the pipeline for the shown range now and hands the result on.
    void reload();
    // Scrolls back to the starting position: the workday start, or the
    // current time a third down when today is shown outside the working day.
    void relandOnStartHour();

    AllDayStrip* allDayStrip() const { return m_allDayStrip; }
    QScrollArea* scrollArea() const { return m_scrollArea; }

protected:
    // `modeName` keys the density preference; the timer repaints the current
    // time every `nowRepaintMs`.
    TimelineView(AppState* state, const QString& modeName, int nowRepaintMs, QWidget* parent);

    // Builds the strip and the scroll area around `timeline` into `layout`
    // and makes the connections; the derived constructor calls it once.
    void install(TimelineWidget* timeline, QVBoxLayout* layout);

    virtual QDate rangeStart() const = 0;
    virtual int rangeDays() const = 0;
    virtual void handOn(const ViewPipeline::Data& data, QDate first, int days) = 0;

    // Adds `widget` to `layout` in a row that leaves free, at its right, what
    // the scroll area does not give the timeline (its vertical scroll bar, or
    // nothing while that is hidden): the widget has the timeline's width, so
    // columns cut as the timeline cuts its own stand over the timeline's.
    void addOverTimeline(QWidget* widget, QVBoxLayout* layout);
    // Reloads now when shown, else when next shown.
    void requestReload();

    bool eventFilter(QObject* watched, QEvent* event) override;

    AppState* m_state;
    EventActions* m_actions;

private:
    void applyInitialScroll();
    int workdayStart() const;
    int workdayEnd() const;

    const QString m_modeName;
    bool m_pendingInitialScroll = true;
    int m_lastWorkdayStart = -1;
    AllDayStrip* m_allDayStrip = nullptr;
    QList<QHBoxLayout*> m_rowsOverTimeline;
    QScrollArea* m_scrollArea = nullptr;
    TimelineWidget* m_timeline = nullptr;
    ReloadGate* m_gate;
    QTimer* m_nowTimer;
};
