#pragma once

#include "model/Event.h"
#include "views/ElidedTextCache.h"
#include "views/RoundedFill.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QRect>
#include <QSet>
#include <QString>
#include <QWidget>

// The band above the timelines with the all-day events as bars across the
// days they cover, packed into rows. Collapsed it shows at most three rows:
// two of bars and one of "+N more" chips; a chip expands it, the bar with the
// chevron collapses it again. It only reports clicks by signal.
class AllDayStrip : public QWidget
{
    Q_OBJECT

public:
    struct Block
    {
        QString id;
        QRect rect;
    };

    // One bar: the day columns it covers (inclusive) and its row.
    struct PlacedBar
    {
        QString id;
        int startCol = 0;
        int endCol = 0;
        int row = 0;
    };

    explicit AllDayStrip(QWidget* parent = nullptr);

    void setData(int labelWidth, QDate firstDate, int dayCount, const QList<Event>& events,
        const QHash<QString, QString>& calendarColors, const QSet<QString>& dimmedIds);

    // The columns [startCol, endCol] an all-day event covers among `dayCount`
    // days from `firstDate`; false when it lies outside them.
    static bool computeColRange(
        const Event& event, QDate firstDate, int dayCount, int& startCol, int& endCol);
    // Longer bars first at each start column; each takes the lowest free row.
    static QList<PlacedBar> packRows(const QList<Event>& events, QDate firstDate, int dayCount);

    int rowCount() const { return m_rowCount; }
    bool isExpanded() const { return m_expanded; }
    QString eventIdAt(const QPoint& point) const;
    bool overflowChipAt(const QPoint& point) const;
    const QList<Block>& paintedBlocks() const { return m_blocks; }
    const QList<QRect>& overflowChipRects() const { return m_overflowChipRects; }
    QRect collapseBarRect() const { return m_collapseBarRect; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void eventSelected(const QString& eventId, QRect screenRect);
    void eventActivated(const QString& eventId);
    void eventContextRequested(const QString& eventId, const QPoint& globalPos);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool overflowing() const;
    void paintBar(QPainter& painter, const Event& event, const QRect& rect, const QFont& font,
        const QString& fontKey);
    void paintCollapseBar(QPainter& painter);

    int m_labelWidth = 0;
    QDate m_firstDate;
    int m_dayCount = 1;
    QList<Event> m_events; // only read through const: it stays shared with the caller's
    QList<PlacedBar> m_bars;
    QHash<QString, const Event*> m_barEvents; // into m_events
    QHash<QString, QString> m_calendarColors;
    QSet<QString> m_dimmedIds;
    QList<Block> m_blocks;
    int m_rowCount = 0;
    bool m_expanded = false;
    QList<QRect> m_overflowChipRects;
    QRect m_collapseBarRect;
    ElidedTextCache m_texts;
    RoundedFill m_rounded;
};
