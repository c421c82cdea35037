#pragma once

#include "model/Event.h"
#include "views/ElidedTextCache.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QRect>
#include <QSet>
#include <QString>
#include <QWidget>

#include <optional>

class AppState;

// Six weeks of seven days from the week start on or before the first of the
// anchor's month: day numbers, weather inside the month, today's tint, and
// each day's events as one-line chips with a "+N more" label when the cell
// is full. Task rows and .ics files can be dropped on a day.
class MonthGridWidget : public QWidget
{
    Q_OBJECT

public:
    struct Block
    {
        QString eventId;
        QRect rect;
        QDateTime start;
    };

    explicit MonthGridWidget(AppState* appState, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    void setData(QDate anchor, const QList<Event>& events,
        const QHash<QString, QString>& calendarColors, const QSet<QString>& dimmedIds,
        const QHash<QDate, QString>& weatherByDate);
    void setCompact(bool compact);
    void setFirstDayOfWeek(Qt::DayOfWeek day);
    QDate gridStartDate() const;
    QString eventIdAt(const QPoint& point) const;
    // The cell of grid day k (0..41).
    QRect cellRect(int k) const;
    // Chip rows that fit in a cell of the current size.
    int chipRows() const;
    const QList<Block>& paintedBlocks() const { return m_blocks; }

Q_SIGNALS:
    void eventSelected(const QString& eventId, const QDateTime& start, const QRect& globalRect);
    void eventActivated(const QString& eventId);
    void eventContextRequested(const QString& eventId, const QPoint& globalPos);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Fonts;
    // How much taller a chip's text and the bold day number are in the
    // widget's font than at the default size, measured again after a change
    // of font.
    struct TextHeights
    {
        int chip;
        int dayNumber;
    };
    const TextHeights& textHeights() const;

    int cellWidth() const;
    int cellHeight() const;
    int chipHeight() const;
    int dayNumberHeight() const;
    int firstChipOffset() const;
    int chipPitch() const;
    void paintCell(QPainter& painter, int k, const QList<const Event*>& dayEvents,
        const Fonts& fonts, QList<Block>& blocks);
    QDateTime dropTimeAt(const QPoint& point) const;

    AppState* m_appState;
    QDate m_anchorDate;
    QList<Event> m_events;
    // m_events by the date they start on, each day in the cell's order
    // (ViewPipeline::byStartDay): timed events hold local times, all-day
    // ones their dates. The pipeline hands a series' occurrences over after
    // the single events, so its order is no day's order.
    QHash<QDate, QList<const Event*>> m_byDay;
    QHash<QString, QString> m_calendarColors;
    QSet<QString> m_dimmedIds;
    QHash<QDate, QString> m_weatherByDate;
    bool m_compact = false;
    Qt::DayOfWeek m_firstDayOfWeek = Qt::Monday;
    QList<Block> m_blocks;
    ElidedTextCache m_texts;
    mutable std::optional<TextHeights> m_textHeights;
};
