#pragma once

#include "model/Event.h"

#include <QWidget>

class AgendaCanvas;
class AppState;
class EventActions;
class QScrollArea;
class QStackedWidget;
class QTimer;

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
    // Starts the store's read of what a list of `dayCount` days shown now
    // reads, on a thread of its own: its first reload takes the rows once
    // they are there and stays blank until then, never waiting for them.
    static void readAhead(AppState* state, int dayCount);
    // The painted list of day headers and rows.
    AgendaCanvas* canvas() const { return m_canvas; }

Q_SIGNALS:
    void showEmptyDaysChanged(bool show);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    // The first of the listed days.
    static QDate anchorOf(AppState* state);
    bool readsAheadFirstDays() const;
    void reloadAfterArrival();
    // At a start, once the window has repainted with the page's rows.
    void listFirstRows();
    // Reads and lists the days; with `firstScreenNow`, the entries that fill
    // the window are shown and painted before the others are built.
    void list(bool firstScreenNow);
    void scheduleReload();
    void onRowSelected(int index, const QRect& globalRect);
    void onRowActivated(int index);
    void onRowContextRequested(int index, const QPoint& globalPos);
    void onRowToggled(int index);
    void onEventContextRequested(const Event& occurrence, const QPoint& globalPos);
    void onTaskContextRequested(const QString& id, const QPoint& globalPos);
    bool isReadOnlyCalendar(const QString& calendarId) const;

    AppState* m_state;
    bool m_showEmptyDays;
    int m_dayCount;
    QString m_modePrefKey;
    QStackedWidget* m_pages = nullptr;
    QScrollArea* m_scroll = nullptr;
    AgendaCanvas* m_canvas = nullptr;
    QTimer* m_reloadTimer = nullptr;
    EventActions* m_actions = nullptr;
    bool m_afterFrame = false;
};
