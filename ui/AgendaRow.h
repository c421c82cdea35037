#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

class AppState;

// What the agenda's event and task rows share: the row protocol (a click
// selects with the row's global rectangle, a double click activates, the
// context menu asks with the global position), the hover fill, the bottom
// hairline and the chevron. Rows paint their text themselves, so a month of
// rows builds in a few milliseconds; the text wraps to the row's width.
class AgendaRow : public QWidget
{
    Q_OBJECT

public:
    QString id() const { return m_id; }
    // The title as shown, with its fallback.
    QString titleText() const { return m_title; }
    QString colour() const { return m_colour; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void rowSelected(const QString& id, const QRect& globalRect);
    void rowActivated(const QString& id);
    void rowContextRequested(const QString& id, const QPoint& globalPos);

protected:
    AgendaRow(AppState* state, const QString& id, const QString& title, const QString& colour,
        QWidget* parent);

    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    // Where the text column starts, from the left edge.
    virtual int textLeft() const = 0;
    // The height of what the row paints in a text column `textWidth` wide.
    virtual int contentHeight(int textWidth) const = 0;
    // Paints the row's own parts over the hover fill.
    virtual void paintContent(QPainter& painter, const QRect& textColumn) = 0;
    // A left-button release at `pos`: true when the row handled it itself.
    virtual bool handleRelease(const QPoint&) { return false; }
    // Whether a double click at `pos` activates the row.
    virtual bool activatesAt(const QPoint&) const { return true; }

    QRect globalRect() const;
    // The bold title font, the small font (one point less, at least 8).
    QFont titleFont() const;
    QFont smallFont() const;
    // Height of `text` wrapped to `width` in `font`.
    static int wrappedHeight(const QFont& font, const QString& text, int width);

    AppState* m_state;

private:
    QString m_id;
    QString m_title;
    QString m_colour;
    bool m_hovered = false;
    // Layouts ask the same width many times; wrapping text is not cheap.
    mutable int m_heightWidth = -1;
    mutable int m_height = 0;
};
