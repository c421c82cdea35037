#pragma once

#include "model/Event.h"
#include "views/ElidedTextCache.h"
#include "views/RoundedFill.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QRect>
#include <QRegion>
#include <QSet>
#include <QString>
#include <QWidget>

class AppState;
class QPainter;

// The 24-hour axis shared by the day and the week timelines: a gutter of hour
// labels, the shaded hours outside the working day, the current time, and the
// timed events of each day column as blocks laid out side by side. Every paint
// records the painted blocks, which the pointer and keyboard handling use to
// find the event under the pointer. The widget changes no data: it reports
// gestures by signal, and the view that owns it acts on them.
class TimelineWidget : public QWidget
{
    Q_OBJECT

public:
    enum class DragMode { None = 0, Pending = 1, Move = 2, Resize = 3 };
    // The narrowest a timeline gets, gutter included: its day columns never
    // start behind a horizontal scroll that the header above would not follow.
    static constexpr int kMinimumWidth = 640;

    // One painted piece of an event, in painting order (later on top).
    struct Block
    {
        QString id;
        QRect rect;
        QDateTime start; // the piece's start: the event's, clipped to its day
        QDateTime occurrenceStart; // the start of the occurrence it belongs to
        bool locked = false; // multi-day or read-only: no move or resize
    };

    void setWorkdayHours(int startHour, int endHour);
    void setCompact(bool compact);
    void setBaseHourHeight(int pixels);
    void setSelectedEventId(const QString& id);

    int hourHeight() const;
    // The gutter label of `hour` (1 to 23): centred on the hour's line, as
    // tall as its font, which is one point below the widget's and smaller
    // still where the widest label would not fit the gutter.
    QRect hourLabelRect(int hour) const;
    QFont hourLabelFont() const;
    int yForTime(QTime time) const;
    int yForBoundary(const QDateTime& time, QDate day) const;
    // A vertical distance in pixels as minutes on the 15-minute grid.
    int snapMinutes(int dy) const;
    bool isOnResizeHandle(const QPoint& point, const QRect& rect) const;
    // The id of the topmost block at the point; empty over free space.
    QString eventIdAt(const QPoint& point) const;
    const QList<Block>& paintedBlocks() const;
    const QSet<QString>& multiDayIds() const { return m_multiDayIds; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void eventSelected(const QString& eventId, QDateTime occurrenceStart, QRect screenRect);
    void eventFocused(const QString& eventId);
    void eventActivated(const QString& eventId);
    void eventContextRequested(const QString& eventId, const QPoint& globalPos);
    // The Delete key on the selected event.
    void eventDeleteRequested(const QString& eventId);
    void eventResizeRequested(
        const QString& eventId, const QDateTime& instanceStart, int minuteDelta);
    void zoomRequested(int wheelNotches);

protected:
    enum class Kind { Day, Week };

    TimelineWidget(AppState* state, Kind kind, QWidget* parent);

    void setRange(QDate firstDate, int dayCount);
    void setEvents(const QList<Event>& events, const QHash<QString, QString>& calendarColors,
        const QSet<QString>& dimmedIds, const QSet<QString>& syncableCalendarIds,
        const QSet<QString>& readOnlyCalendarIds);
    QDate firstDate() const { return m_firstDate; }
    int dayCount() const { return m_dayCount; }
    // The width of one day column.
    int columnWidth() const;
    // The quarter hour containing the height y, at most 23:45.
    QTime slotTimeAt(int y) const;

    // A move ended with these offsets from the pressed occurrence's start.
    virtual void requestMove(
        const QString& eventId, const QDateTime& instanceStart, int dayDelta, int minuteOffset)
        = 0;
    // A double click on free space of that day, at that quarter hour.
    virtual void requestEmptySlot(QDate date, QTime time) = 0;
    // The local time a task dropped at the point gets; invalid to refuse it.
    virtual QDateTime dropTimeAt(const QPoint& point) const = 0;

    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool focusNextPrevChild(bool next) override;

    AppState* m_appState;

private:
    struct Fonts;
    struct Timing;
    // What a paint keeps of a block for hit tests, drags and keys: a Block
    // is built from it only when asked for, so a paint of thousands of
    // blocks copies no id and no time.
    struct Painted
    {
        QRect rect;
        qsizetype event; // into m_paintedEvents
        int column; // the day column it was painted in
        bool clipped; // starts before that day: the piece starts at its midnight
        bool locked;
    };

    const Painted* blockAt(const QPoint& point) const;
    const Painted* firstBlockOf(const QString& id) const;
    const Event& eventOf(const Painted& block) const { return m_paintedEvents.at(block.event); }
    QRect globalRect(const QRect& rect) const;
    void updateHoverCursor(const QPoint& point);
    void resetDrag();
    bool focusNeighbour(bool forward);

    void paintGrid(QPainter& painter, int columnWidth, QDate today);
    void paintNowLine(QPainter& painter, int columnWidth, QDate today);
    void paintColumn(QPainter& painter, int column, int columnWidth, const Fonts& fonts,
        const QRect& exposed, QList<Painted>& blocks);
    // `covered`: the parts of the block that later blocks paint over.
    void paintBlock(QPainter& painter, const Event& event, const Timing& timing, const QRect& rect,
        const Fonts& fonts, const QRegion& covered);
    void paintGlyphs(
        QPainter& painter, const Event& event, const QRect& rect, int padY, const Fonts& fonts);
    // The drag preview's rectangle; null while nothing is dragged.
    QRect previewRect(int columnWidth) const;
    QRegion previewArea() const;
    void paintPreview(QPainter& painter, int columnWidth);

    const Kind m_kind;
    // What a paint needs of an event, read once per change: every column of
    // a paint tests every timed event against its day.
    struct Timing
    {
        qsizetype index; // into m_events
        qint64 startMs; // the earliest instant when invalid
        qint64 endMs; // startMs without an end
        qint64 startDay; // local Julian days, the earliest when invalid
        qint64 endDay;
        int startMinute; // local minutes of the day
        int endMinute;
        bool hasEnd;
        bool locked; // multi-day or read-only
        bool dimmed;
        QColor colour; // ViewPipeline::displayColor
    };
    // The local height of a time on `day`: 0 before it, the axis' end after.
    int yForLocal(qint64 julianDay, int minute, qint64 day) const;

    QList<Event> m_events;
    QList<Timing> m_timed; // the timed events, in the order of m_events
    // The events and first day the blocks were painted from: a hit test
    // between a change and the next paint finds what is on the screen.
    QList<Event> m_paintedEvents;
    QDate m_paintedFirstDate;
    QList<Painted> m_painted;
    mutable QList<Block> m_blocks; // built from m_painted on demand
    mutable bool m_blocksBuilt = true;
    QHash<QString, QString> m_calendarColors;
    QSet<QString> m_dimmedIds;
    QSet<QString> m_syncableCalendarIds;
    QSet<QString> m_readOnlyCalendarIds;
    QDate m_firstDate;
    int m_dayCount = 1;
    QString m_selectedEventId;
    int m_workdayStartHour = 8;
    int m_workdayEndHour = 18;
    int m_baseHourHeight = 56;
    bool m_compact = false;

    DragMode m_dragMode = DragMode::None;
    QString m_dragEventId;
    QDateTime m_dragInstanceStart;
    QPoint m_pressPos;
    QRect m_dragOriginalRect;
    int m_dragOriginDay = 0;
    int m_dragMinuteDelta = 0;
    int m_dragDayDelta = 0;
    QSet<QString> m_multiDayIds;
    ElidedTextCache m_texts;
    RoundedFill m_rounded;
};
