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

// Eight days as cards from a start date, in 8, 4, 2 or 1 columns by width:
// a header with the day and its weather, then one pill per event that starts
// that day, and a "+N more" line when the card is full. A click on a pill
// selects the event; anywhere else on a card it activates that day.
class WeekGridWidget : public QWidget
{
    Q_OBJECT

public:
    struct Block
    {
        QString eventId;
        QRect rect;
        QDateTime start; // the occurrence's start
    };
    struct CellHit
    {
        QDate date;
        QRect rect;
    };
    struct Layout
    {
        int columns = 1;
        int rows = 8;
        int cellWidth = 0;
        int cellHeight = 0;
    };

    explicit WeekGridWidget(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    void setData(QDate start, const QList<Event>& events,
        const QHash<QString, QString>& calendarColors, const QSet<QString>& dimmedIds,
        const QHash<QDate, QString>& weatherByDate);
    void setCompact(bool compact);
    Layout computeLayout() const;
    QString eventIdAt(const QPoint& point) const;
    // Pills that fit on a card of the current size.
    int pillCapacity() const;
    const QList<Block>& paintedBlocks() const { return m_blocks; }
    const QList<CellHit>& paintedCells() const { return m_cells; }

    // "9:05a", "12:30p": the grid's own short start times.
    static QString compactTimePrefix(const QTime& time);
    // Black on light fills, white on dark ones.
    static QColor textOnFill(const QColor& fill);

Q_SIGNALS:
    void eventSelected(const QString& eventId, const QDateTime& start, const QRect& globalAnchor);
    void eventActivated(const QString& eventId);
    void eventContextRequested(const QString& eventId, const QPoint& globalPos);
    void dayActivated(QDate date);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct Fonts;

    const Block* blockAt(const QPoint& point) const;
    int pillHeight() const;
    int pillGap() const;
    void paintCard(QPainter& painter, const QRect& card, QDate date, bool today,
        const QList<const Event*>& dayEvents, const Fonts& fonts, QList<Block>& blocks);
    void paintPill(QPainter& painter, const QRect& pill, const Event& event, const Fonts& fonts);

    QDate m_startDate;
    QList<Event> m_events;
    QHash<QString, QString> m_calendarColors;
    QSet<QString> m_dimmedIds;
    QHash<QDate, QString> m_weatherByDate;
    bool m_compact = false;
    QList<Block> m_blocks;
    QList<CellHit> m_cells;
    ElidedTextCache m_texts;
    RoundedFill m_rounded;
};
