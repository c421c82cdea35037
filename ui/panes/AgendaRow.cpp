/*
 * Lays out and paints what agenda rows have in common, leaving to a subclass its text start,
 * content height and own drawing. A layout asks heightForWidth, which runs the subclass's
 * contentHeight and learns, through a probe that wrappedHeight fills in, for which other widths
 * the answer holds. paint then hands the subclass a text column of the same width, so drawing can
 * reuse the cached text measures. Those caches and the probe are unguarded process-wide state, so
 * measuring and painting belong on one thread.
 */
#include "ui/panes/AgendaRow.h"

#include "model/ShownText.h"
#include "theme/Theme.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>

#include <limits>
#include <utility>

namespace {

constexpr int kPadX = 12;
constexpr int kPadY = 8;
constexpr int kChevronWidth = 14;
constexpr int kSpacing = 8;
// Enough for every title of a busy year; dropped whole when full.
constexpr qsizetype kAdvanceCacheLimit = 20000;

// A row 300 wide whose text starts at 42 gets 300 - 42 - 8 - 14 - 12 = 224. The floor of 40 keeps
// the column's width positive in a very narrow row.
int textColumnWidth(int width, int left)
{
    return qMax(40, width - left - kSpacing - kChevronWidth - kPadX);
}

// What the texts of one height computation left: whether any wrapped, and
// the least room to spare of those that fit.
struct FitProbe
{
    bool wrapped = false;
    int slack = std::numeric_limits<int>::max();
};
// Set only while heightForWidth runs contentHeight and null otherwise, so calls made while
// painting record nothing.
FitProbe* g_probe = nullptr;

// Per font: each text's advance and that of its widest word, and the height
// of a wrapped text by width.
struct FontMeasures
{
    QHash<QString, int> advances;
    QHash<QString, int> widestWords;
    QHash<std::pair<int, QString>, int> wrapped;
};

QHash<QString, FontMeasures>& measuresByFont()
{
    static QHash<QString, FontMeasures> measures;
    return measures;
}

// Whether every word of `text` fits `width`: wrapping then breaks only
// between words.
bool wordsFit(const QFontMetrics& metrics, FontMeasures& ofFont, const QString& text, int width)
{
    auto found = ofFont.widestWords.constFind(text);
    if (found == ofFont.widestWords.constEnd()) {
        // Clearing invalidates `found`, which is why the insert below assigns it again before it
        // is read.
        if (ofFont.widestWords.size() >= kAdvanceCacheLimit)
            ofFont.widestWords.clear();
        int widest = 0;
        for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
            widest = std::max(widest, metrics.horizontalAdvance(word));
        found = ofFont.widestWords.insert(text, widest);
    }
    return *found <= width;
}

} // namespace

AgendaRow::AgendaRow(const QString& id, const QString& title, const QString& colour)
    : m_id(id), m_title(ShownText::cut(title)), m_colour(colour)
{ }

// smallMetrics starts from the plain font because QFontMetrics has no default constructor; the
// last line replaces it once `small` has its size. The generation counts from 1, so the -1 of a
// new row matches no set.
AgendaRow::Fonts::Fonts(const QFont& font)
    : base(font), title(font), small(font), smallMetrics(font)
{
    static int generations = 0;
    generation = ++generations;
    title.setBold(true);
    struck = title;
    struck.setStrikeOut(true);
    small.setPointSize(qMax(8, font.pointSize() - 1));
    smallBold = small;
    smallBold.setBold(true);
    // A key encodes the font's style, so the keys are taken only after bold, strike-out and size
    // are set.
    titleKey = title.key();
    struckKey = struck.key();
    smallKey = small.key();
    smallMetrics = QFontMetrics(small);
}

int AgendaRow::heightForWidth(int width, const Fonts& fonts) const
{
    if (width == m_heightWidth && fonts.generation == m_heightFonts)
        return m_height;
    const int textWidth = textColumnWidth(width, textLeft(fonts));
    // Each text is given the text column less a fixed part: a column at
    // least as wide as one where nothing wrapped wraps nothing either.
    if (fonts.generation == m_fitFonts && textWidth >= m_fitsFrom)
        return m_fitHeight;
    FitProbe probe;
    g_probe = &probe;
    m_height = contentHeight(textWidth, fonts) + 2 * kPadY;
    g_probe = nullptr;
    m_heightWidth = width;
    m_heightFonts = fonts.generation;
    // Nothing wrapped, so the height holds down to the width where the tightest text just fits: a
    // column of 224 with a title 150 wide has 74 to spare and gives 150. If no text was measured,
    // the slack is still the maximum and every width qualifies.
    if (!probe.wrapped) {
        m_fitsFrom = probe.slack == std::numeric_limits<int>::max()
            ? std::numeric_limits<int>::min()
            : textWidth - probe.slack;
        m_fitHeight = m_height;
        m_fitFonts = fonts.generation;
    }
    return m_height;
}

int AgendaRow::wrappedHeight(
    const QFont& font, const QString& fontKey, const QString& text, int width)
{
    FontMeasures& ofFont = measuresByFont()[fontKey];
    const QFontMetrics metrics(font);
    auto found = ofFont.advances.constFind(text);
    if (found == ofFont.advances.constEnd()) {
        if (ofFont.advances.size() >= kAdvanceCacheLimit)
            ofFont.advances.clear();
        found = ofFont.advances.insert(text, metrics.horizontalAdvance(text));
    }
    if (*found <= width) {
        if (g_probe)
            g_probe->slack = std::min(g_probe->slack, width - *found);
        return metrics.height();
    }
    // This covers a text that ends up elided as well: in a wider column it could wrap onto more
    // lines, so its height must not be reused for other widths.
    if (g_probe)
        g_probe->wrapped = true;
    if (!wordsFit(metrics, ofFont, text, width))
        return metrics.height();
    // Wrapped: the height for this width, measured once as well.
    const std::pair<int, QString> key(width, text);
    auto wrapped = ofFont.wrapped.constFind(key);
    if (wrapped == ofFont.wrapped.constEnd()) {
        if (ofFont.wrapped.size() >= kAdvanceCacheLimit)
            ofFont.wrapped.clear();
        // The rectangle is far higher than a title needs, so that only its width shapes the
        // result.
        wrapped = ofFont.wrapped.insert(key,
            metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap | Qt::AlignLeft, text)
                .height());
    }
    return *wrapped;
}

void AgendaRow::drawWrapped(QPainter& painter, const QFont& font, const QString& fontKey,
    const QString& text, const QRect& rect)
{
    const QFontMetrics metrics(font);
    painter.setFont(font);
    // A text short enough for one line is drawn here too; word wrap then has nothing to break.
    if (wordsFit(metrics, measuresByFont()[fontKey], text, rect.width())) {
        painter.drawText(rect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        return;
    }
    // One line high, matching what wrappedHeight returns for a text with too wide a word.
    painter.drawText(QRect(rect.left(), rect.top(), rect.width(), metrics.height()),
        Qt::AlignLeft | Qt::AlignTop, metrics.elidedText(text, Qt::ElideRight, rect.width()));
}

void AgendaRow::paint(QPainter& painter, const QRect& rect, const Fonts& fonts,
    const QPalette& palette, bool hovered) const
{
    // paintContent may change pen, brush and font without putting them back; the restore at the
    // end undoes it for the next row.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (hovered)
        painter.fillRect(rect, Theme::surfaceMuted());
    painter.setPen(QPen(Theme::border(), 0.5));
    painter.drawLine(QPointF(rect.left(), rect.bottom()), QPointF(rect.right() + 1, rect.bottom()));

    const int left = rect.left() + textLeft(fonts);
    const QRect textColumn(left, rect.top() + kPadY, textColumnWidth(rect.width(), textLeft(fonts)),
        rect.height() - 2 * kPadY);
    paintContent(painter, rect, textColumn, fonts, palette);

    QFont chevron = fonts.base;
    chevron.setPointSize(fonts.base.pointSize() + 4);
    painter.setFont(chevron);
    painter.setPen(Theme::textMuted());
    // QRect::right() is left + width - 1, hence the added 1. In a row 300 wide starting at 0 the
    // chevron spans 274 to 288, which leaves 8 after a text column ending at 266.
    painter.drawText(
        QRect(rect.right() + 1 - kPadX - kChevronWidth, rect.top(), kChevronWidth, rect.height()),
        Qt::AlignRight | Qt::AlignVCenter, QString(QChar(0x203A)));
    painter.restore();
}
