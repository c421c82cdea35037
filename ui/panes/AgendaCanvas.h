#pragma once

#include "ui/panes/AgendaRow.h"

#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

// The agenda's list as one painted widget: day headers and rows, top to
// bottom, laid out for the width it has. Only what is in view is painted.
// Rows speak the row protocol by index: a click selects (with the row's
// global rectangle), a double click activates, the context menu asks with
// the global position, and a click on a row's toggle toggles. The keyboard
// moves a current row (arrows, Home, End) and acts on it: Return selects,
// Space toggles a task (selects an event), the menu key asks for the menu.
class AgendaCanvas : public QWidget
{
    Q_OBJECT

public:
    struct Entry
    {
        QString header; // a day header when `row` is null
        std::unique_ptr<AgendaRow> row;
    };

    explicit AgendaCanvas(QWidget* parent = nullptr);
    ~AgendaCanvas() override;

    void setEntries(std::vector<Entry> entries);
    int count() const { return int(m_entries.size()); }
    // Null for a header.
    const AgendaRow* rowAt(int index) const;
    QString headerAt(int index) const;
    // Where an entry stands, in the canvas' coordinates.
    QRect entryRect(int index) const;
    // After the canvas' first paint, loads the fonts the rows are measured
    // and painted in, which takes a while the first time, a font a turn
    // while the list waits for its rows, and measures the time column
    // (every clock time) on a thread of its own: neither the window's first
    // frame nor the rows' arrival waits long for it.
    void prepareFontsAfterFirstPaint() { m_prepareAfterPaint = true; }
    // Once the rows are there: what was not loaded yet is when they need it.
    void stopPreparingFonts();
    // Appends entries below those given, as setEntries() would list them all.
    void appendEntries(std::vector<Entry> entries);
    // The row the keyboard acts on, or -1.
    int currentIndex() const { return m_current; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void rowSelected(int index, const QRect& globalRect);
    void rowActivated(int index);
    void rowContextRequested(int index, const QPoint& globalPos);
    void rowToggled(int index);
    // The current row moved to `rect` (canvas coordinates), to be scrolled into view.
    void currentRowChanged(const QRect& rect);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Rows are measured from the top down as far as a question needs (a
    // screenful at first); the height of those below is estimated from the
    // rows measured, and the rest are measured a few at a time on later turns.
    struct Layout
    {
        int width = -1;
        // Of the entries measured so far, the first ones.
        std::vector<int> tops;
        int bottom = 0; // below the last entry measured
        int rowsMeasured = 0;
        int rowHeights = 0; // of the rows measured
        int headersMeasured = 0;
        int totalHeight = 0; // estimated until every entry is measured
        int heightGiven = -1; // the last answer to heightForWidth
        size_t entries = 0; // all of them
        bool complete() const { return tops.size() == entries; }
    };
    // The layout for `width`, computed once per width and font. A scroll
    // area asks for two widths in turn (with and without its bar): each keeps
    // its own layout, so no question measures a row again.
    Layout& layoutFor(int width) const;
    // Measures the entries up to `index`, or until one reaches below `y`.
    void measureTo(Layout& layout, int index) const;
    void measureBelow(Layout& layout, int y) const;
    void measureEntry(Layout& layout) const;
    // The layout's height: exact above its last measured entry, estimated below.
    void estimateHeight(Layout& layout) const;
    // After more rows were measured: the scroll area is given the new height.
    void syncHeight();
    // Measures the rest of the current width's rows, a few milliseconds a turn.
    void measureRest();
    int headerHeight() const;
    // One step of preparing the fonts; true once all are done.
    bool prepareStep();
    int entryHeight(int index, int width) const;
    // The row under `pos`, or -1 (also for headers).
    int rowIndexAt(const QPoint& pos) const;
    void paintHeader(QPainter& painter, const QRect& rect, const QString& title) const;
    // The next row from `from` in direction `step` (±1), or `from` when none.
    int nextRow(int from, int step) const;
    void setCurrent(int index);
    // After new entries: the row of `id` nearest to `oldIndex`, else the row nearest to it.
    int rowNear(const QString& id, int oldIndex) const;

    const AgendaRow::Fonts& fonts() const;

    std::vector<Entry> m_entries;
    mutable std::optional<AgendaRow::Fonts> m_fonts;
    // Of the font above, as the rows' fonts are.
    mutable int m_headerHeight = -1;
    // The latest first.
    mutable std::vector<Layout> m_layouts;
    int m_headers = 0;
    QTimer m_measureTimer;
    bool m_prepareAfterPaint = false;
    int m_fontsPrepared = 0;
    QTimer m_prepareTimer;
    int m_hovered = -1;
    int m_current = -1;
};
