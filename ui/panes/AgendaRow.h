#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPalette>
#include <QRect>
#include <QString>

class QPainter;

// One painted row of the agenda. Rows are not widgets: the agenda's canvas
// lays them out and paints those in view, so a month of rows builds in a few
// milliseconds. A row knows its height for a width, how to paint itself
// (hover fill, bottom hairline and chevron shared here), and where a click
// toggles it rather than selects it.
class AgendaRow
{
public:
    // The fonts of one layout pass, derived once from the list's font.
    struct Fonts
    {
        explicit Fonts(const QFont& base);
        QFont base;
        QFont title; // bold
        QFont struck; // bold, struck out
        QFont small; // one point less, at least 8
        QFont smallBold;
        QString titleKey;
        QString struckKey;
        QString smallKey;
        QFontMetrics smallMetrics;
        int generation; // new for every set of fonts
    };

    virtual ~AgendaRow() = default;
    AgendaRow(const AgendaRow&) = delete;
    AgendaRow& operator=(const AgendaRow&) = delete;

    QString id() const { return m_id; }
    // The title as shown, with its fallback.
    QString titleText() const { return m_title; }
    QString colour() const { return m_colour; }

    // Cached per width and fonts: layouts ask the same width many times, and
    // any width from the narrowest where nothing wrapped has that height.
    int heightForWidth(int width, const Fonts& fonts) const;
    void paint(QPainter& painter, const QRect& rect, const Fonts& fonts, const QPalette& palette,
        bool hovered) const;
    // Whether a click at `pos` (row coordinates) toggles the row.
    virtual bool togglesAt(const QPoint&, const QSize&) const { return false; }
    // Whether the row has a toggle at all (Space toggles it).
    virtual bool hasToggle() const { return false; }

protected:
    AgendaRow(const QString& id, const QString& title, const QString& colour);

    // Where the text column starts, from the row's left edge.
    virtual int textLeft(const Fonts& fonts) const = 0;
    // The height of what the row paints in a text column `textWidth` wide.
    virtual int contentHeight(int textWidth, const Fonts& fonts) const = 0;
    // Paints the row's own parts; `textColumn` is in the painter's coordinates.
    virtual void paintContent(QPainter& painter, const QRect& rect, const QRect& textColumn,
        const Fonts& fonts, const QPalette& palette) const = 0;

    // Height of `text` wrapped to `width` in `font` (whose key is
    // `fontKey`); a line that fits is measured once per font and text in the
    // process. A row's height may depend on its width only through these
    // widths, each the text column less a fixed part (or a floor).
    // A text with a word wider than `width` is not cut inside the word: it
    // stands on one line, elided with "…".
    static int wrappedHeight(
        const QFont& font, const QString& fontKey, const QString& text, int width);
    // Draws `text` in `rect` as wrappedHeight measured it, top-left aligned.
    static void drawWrapped(QPainter& painter, const QFont& font, const QString& fontKey,
        const QString& text, const QRect& rect);

private:
    QString m_id;
    QString m_title;
    QString m_colour;
    mutable int m_heightWidth = -1;
    mutable int m_heightFonts = -1;
    mutable int m_height = 0;
    // The narrowest text column known to wrap nothing, and the height there.
    mutable int m_fitsFrom = 0;
    mutable int m_fitFonts = -1;
    mutable int m_fitHeight = 0;
};
