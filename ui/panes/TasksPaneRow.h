#pragma once

#include "model/Task.h"

#include <QDate>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QString>
#include <QWidget>

class AppState;
class QLabel;
class QMimeData;

// One task or reminder in the tasks and reminders panes: a painted checkbox,
// the title, start and due dates, status and priority chips, optional notes
// and categories, a pending-sync glyph and a chevron. It starts task drags,
// takes task drops and reports clicks, double clicks, menu requests and drops
// by signal; the only write it makes is the checkbox's completion toggle.
// A task of a read-only calendar is shown and opens its card, nothing else.
// The row never changes: the panes rebuild their rows after every change.
//
// Everything but the optional notes and categories is painted, so that a
// pane of thousands of tasks builds quickly.
class TasksPaneRow : public QWidget
{
    Q_OBJECT

public:
    // Where a task dragged over the row would land.
    enum class DropZone {
        None = 0,
        Above = 1, // before this row's task among its siblings
        Child = 2, // as a subtask of this row's task
        Below = 3, // after this row's task among its siblings
    };
    Q_ENUM(DropZone)

    // What every row of one rebuild shares, read once for all of them.
    struct Context
    {
        QDate today;
        QSet<QString> syncableCalendarIds;
        bool lastSyncErrored = false;
        QString lastSyncErrorCalendar;
        QString lastSyncErrorMessage;
        QSet<QString> readOnlyCalendarIds;

        static Context read(AppState* state);
    };

    // An empty `calendarColor` paints no colour strip; `depth` is the nesting
    // level, 0 for a root.
    TasksPaneRow(AppState* state, const Task& task, bool showNotes, bool showCategories,
        const QString& calendarColor, int depth, const Context& context, QWidget* parent = nullptr);

    // Only stops the row from starting drags; it still takes drops.
    void setDraggable(bool draggable);

    const Task& task() const { return m_task; }
    int depth() const { return m_depth; }
    QRect checkboxRect() const;
    int siblingIndicatorLeftX() const;
    DropZone zoneForCursor(int y) const;

    // The data of a drag of `task`: its UID and its row id, nothing else.
    static QMimeData* createDragData(const Task& task);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void rowSelected(const QString& taskId, const QRect& globalRect);
    void rowActivated(const QString& taskId);
    void rowContextRequested(const QString& taskId, const QPoint& globalPos);
    void rowDropTargeted(
        const QString& draggedUid, const QString& targetUid, TasksPaneRow::DropZone zone);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Chip
    {
        QString text;
        QColor color;
        bool filled = false;
    };
    // Where the painted parts lie at one width.
    struct Geometry
    {
        int width = -1;
        int textWidth = 0;
        QRect title;
        QRect glyph;
        QRect meta;
        int notesY = 0;
        int categoriesY = 0;
        int height = 0;
    };

    struct LineHeights
    {
        int title = 0;
        int meta = 0; // the dates' line, or the chips' when taller
    };

    int leftMargin() const;
    int textLeft() const;
    const Geometry& geometryFor(int width) const;
    Geometry computeGeometry(int width) const;
    const LineHeights& lineHeights() const;
    int titleHeightFor(int width) const;
    bool titleWordsFit(int width) const;
    QFont resized(int delta, int minimum) const;
    bool hasMetaLine() const;
    bool inGrownCheckbox(const QPoint& pos) const;
    bool isOwnDescendant(const QString& draggedUid) const;
    void toggleCompletion();
    void startDrag();
    void buildNotes(bool showNotes);
    void buildCategories(bool showCategories);
    void paintDropZone(QPainter& p);
    void paintCheckbox(QPainter& p);
    void paintContent(QPainter& p, const Geometry& g);
    void paintMeta(QPainter& p, const QRect& line);

    AppState* m_state;
    Task m_task;
    QString m_calendarColor;
    int m_depth;
    QString m_title;
    QString m_startText;
    QString m_dueText;
    bool m_overdue = false;
    bool m_done = false;
    bool m_readOnly = false;
    bool m_pendingGlyph = false;
    QString m_glyphTip;
    QList<Chip> m_chips;
    QLabel* m_notes = nullptr;
    QLabel* m_categories = nullptr;
    mutable Geometry m_geometry;
    mutable LineHeights m_lineHeights;
    mutable int m_titleAdvance = -1;
    mutable int m_widestTitleWord = -1;

    bool m_hovered = false;
    bool m_draggable = true;
    QPoint m_pressPos;
    bool m_pressed = false;
    // One completion toggle per row: the store answers it with a rebuild,
    // and a second release (a double click) must not complete the task again.
    bool m_completionSent = false;
    DropZone m_dropZone = DropZone::None;
};
