#pragma once

#include "model/Event.h"

#include <QWidget>

class AppState;
class EventActions;
class QScrollArea;
class QStackedWidget;
class QTimer;
class QVBoxLayout;

// Day by day, the event occurrences and dated tasks of the active View's
// calendars for `dayCount` days from the shown date (from its week's start
// in the week and grid modes). "agenda" mode lists every day, "list" mode
// only days with items. Every reload reads the store again and builds the
// list anew; repository signals and a 60 s tick reload through a 120 ms
// debounce.
class AgendaListWidget : public QWidget
{
    Q_OBJECT

public:
    // `modePrefKey` stores the mode ("agenda" or "list"); empty stores none.
    AgendaListWidget(AppState* state, bool showEmptyDays, int dayCount, const QString& modePrefKey,
        QWidget* parent = nullptr);

    void setShowEmptyDays(bool show);
    bool showsEmptyDays() const { return m_showEmptyDays; }
    void reload();

Q_SIGNALS:
    void showEmptyDaysChanged(bool show);

private:
    void clearContent();
    void scheduleReload();
    void onEventSelected(const Event& occurrence, const QRect& globalRect);
    void onEventActivated(const QString& id);
    void onEventContextRequested(const Event& occurrence, const QPoint& globalPos);
    void onTaskSelected(const QString& id, const QRect& globalRect);
    void onTaskActivated(const QString& id);
    void onTaskContextRequested(const QString& id, const QPoint& globalPos);
    bool isReadOnlyCalendar(const QString& calendarId) const;

    AppState* m_state;
    bool m_showEmptyDays;
    int m_dayCount;
    QString m_modePrefKey;
    QStackedWidget* m_pages = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QTimer* m_reloadTimer = nullptr;
    EventActions* m_actions = nullptr;
};
