#pragma once

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>

#include <utility>

class AppState;
class DayView;
class MonthView;
class QLabel;
class QMenu;
class QStackedWidget;
class QToolButton;
class WeekGridView;
class WeekView;
class YearView;

// The central page of the main window: a navigation bar over one page per
// view mode. It mirrors the current date, mode, days horizon and active View
// of the state hub onto the bar and the pages and asks the hub for every
// change, so history and persistence stay in one place. After each change it
// counts the events that filter rules hide in the shown range. Horizontal
// wheel scrolling anywhere in the program steps the date.
class ViewArea : public QWidget
{
    Q_OBJECT

public:
    explicit ViewArea(AppState* state, QWidget* parent = nullptr);
    ~ViewArea() override;

    // Starts the store's read of the days the stored mode's page shows first
    // (ViewPipeline::prefetch), for a window that builds the rest of itself
    // meanwhile.
    static void prefetchShownRange(AppState* state);

    // Shows a mode ("agenda" and "list" read as "week") and hands it to the hub.
    void setMode(const QString& mode);
    // +1 the next period of the current mode, -1 the previous one.
    void stepDate(int direction);
    void onCurrentDateChanged(QDate date);
    void updateDateLabel();
    void recomputeFilterStats();
    void installShortcuts();
    // Rebuilds the Calendar Groups button and its menu from the stored Views.
    void refreshViewsButton();

    QString mode() const { return m_mode; }
    QStackedWidget* stack() const { return m_stack; }
    // Each page is built the first time it is shown or asked for: a start
    // builds only the page of the stored mode.
    DayView* dayView();
    WeekView* weekView();
    WeekView* daysView();
    WeekGridView* gridView();
    MonthView* monthView();
    YearView* yearView();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildNavigationBar();
    // The page at `index` of the stack, built in place of its placeholder
    // and given the current date the first time.
    void ensurePage(int index);
    QToolButton* addModeToggle(const QString& key, const QString& text);
    void buildHorizonChip();
    void styleIcons();
    void connectSignals();
    void addGroupEntries(QMenu* menu, const QString& active);
    void deleteGroup(const QString& id, const QString& name);

    AppState* m_state;
    QList<std::pair<QString, QToolButton*>> m_modeToggles;
    QToolButton* m_prevButton = nullptr;
    QToolButton* m_todayButton = nullptr;
    QToolButton* m_nextButton = nullptr;
    QToolButton* m_viewsButton = nullptr;
    QToolButton* m_horizonChip = nullptr;
    // The text colour the icons were drawn in.
    QColor m_iconText;
    QLabel* m_dateLabel = nullptr;
    int m_wheelAccumulator = 0;
    QStackedWidget* m_stack = nullptr;
    DayView* m_dayView = nullptr;
    WeekView* m_weekView = nullptr;
    WeekView* m_daysView = nullptr;
    WeekGridView* m_gridView = nullptr;
    MonthView* m_monthView = nullptr;
    YearView* m_yearView = nullptr;
    QString m_mode = QStringLiteral("week");
};
