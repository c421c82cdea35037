#include "ui/panes/AgendaEventRow.h"

#include "model/ShownText.h"
#include "theme/Theme.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <future>

namespace {

constexpr int kPadX = 12;
constexpr int kTimeWidth = 56;
constexpr int kSpacing = 8;
constexpr int kBarWidth = 3;
constexpr int kGlyphWidth = 16;
constexpr int kGlyphSpacing = 4;
constexpr int kLineSpacing = 2;
constexpr char16_t kUploadGlyph = 0xE2C3;
constexpr char16_t kBellGlyph = 0xE7F4;

// The agenda keeps its fixed 12-hour clock, whatever the preference says:
// "h:mm AP" in the C locale, put together here since the time column
// measures every clock time.
QString clockText(QTime time)
{
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    const int minute = time.minute();
    QString text;
    text.reserve(8);
    if (hour >= 10)
        text += QChar(u'1');
    text += QChar(u'0' + hour % 10);
    text += QChar(u':');
    text += QChar(u'0' + minute / 10);
    text += QChar(u'0' + minute % 10);
    text += time.hour() < 12 ? QLatin1String(" AM") : QLatin1String(" PM");
    return text;
}

QString formatTime(const QDateTime& time)
{
    return clockText(time.toLocalTime().time());
}

QFont glyphFont()
{
    QFont font(Theme::iconFamily());
    font.setPixelSize(14);
    return font;
}

// The pushpin comes from a colour emoji font whose glyphs are costly to
// measure: it is drawn apart, before the location that wraps beside it.
const QString& pin()
{
    static const QString text = QStringLiteral("\U0001F4CD  ");
    return text;
}

int pinWidth(const QFont& font)
{
    static QHash<QString, int> widths;
    const QString key = font.key();
    auto found = widths.constFind(key);
    if (found == widths.constEnd())
        found = widths.insert(key, QFontMetrics(font).horizontalAdvance(pin()));
    return *found;
}

} // namespace

AgendaEventRow::AgendaEventRow(const Event& occurrence, const QString& colour, bool pendingUpload)
    : AgendaRow(
        occurrence.id, occurrence.title.isEmpty() ? tr("(Untitled)") : occurrence.title, colour)
    , m_event(occurrence)
    , m_location(ShownText::cut(occurrence.location))
{
    if (pendingUpload)
        m_glyphs += QChar(kUploadGlyph);
    if (occurrence.hasReminders())
        m_glyphs += QChar(kBellGlyph);
}

QString AgendaEventRow::startText() const
{
    return m_event.is_all_day ? tr("All-day") : formatTime(m_event.start_time);
}

QString AgendaEventRow::endText() const
{
    if (m_event.is_all_day || !m_event.end_time)
        return QString();
    return formatTime(*m_event.end_time);
}

namespace {

// Wide enough, in the fonts they are painted in, for every clock time and
// for the all-day label of every language ("Ganztägig" or "Toute la
// journée" are wider than a time).
int measureTimeColumn(const QFont& small, const QFont& smallBold, const QString& allDay)
{
    int width = qMax(kTimeWidth, QFontMetrics(smallBold).horizontalAdvance(allDay));
    const QFontMetrics metrics(small);
    for (int minute = 0; minute < 24 * 60; ++minute)
        width = qMax(width, metrics.horizontalAdvance(clockText(QTime(minute / 60, minute % 60))));
    return width;
}

// A copy of `font` with data of its own, for another thread: a change
// detaches it, and the same change back leaves it as it was.
QFont ownCopy(const QFont& font)
{
    QFont copy = font;
    copy.setStrikeOut(!font.strikeOut());
    copy.setStrikeOut(font.strikeOut());
    return copy;
}

// The time column's width for one set of fonts, or its measuring ahead.
struct TimeColumn
{
    int generation = 0;
    std::future<int> ahead;
    int width = -1;
};

TimeColumn& timeColumn()
{
    static TimeColumn column;
    return column;
}

} // namespace

void AgendaEventRow::measureTimeWidthAhead(const Fonts& fonts)
{
    TimeColumn& column = timeColumn();
    if (column.generation == fonts.generation)
        return;
    column.generation = fonts.generation;
    column.width = -1;
    column.ahead = std::async(std::launch::async, measureTimeColumn, ownCopy(fonts.small),
        ownCopy(fonts.smallBold), tr("All-day"));
}

void AgendaEventRow::finishMeasuringAhead()
{
    TimeColumn& column = timeColumn();
    if (column.ahead.valid())
        column.ahead.wait();
}

int AgendaEventRow::timeWidth(const Fonts& fonts)
{
    // Asked for by every row at every layout and paint, it is measured once
    // per set of fonts: after a change of font size, and once for the
    // language, chosen at start.
    TimeColumn& column = timeColumn();
    if (column.generation != fonts.generation) {
        column.generation = fonts.generation;
        column.ahead = {};
        column.width = measureTimeColumn(fonts.small, fonts.smallBold, tr("All-day"));
    } else if (column.width < 0) {
        column.width = column.ahead.get();
    }
    return column.width;
}

void AgendaEventRow::prepare(const Fonts& fonts)
{
    pinWidth(fonts.small);
    QFontMetrics(glyphFont()).horizontalAdvance(QChar(kBellGlyph));
}

int AgendaEventRow::textLeft(const Fonts& fonts) const
{
    return kPadX + timeWidth(fonts) + kSpacing + kBarWidth + kSpacing;
}

int AgendaEventRow::titleWidth(int textWidth) const
{
    const int glyphs = int(m_glyphs.size());
    return qMax(40, textWidth - glyphs * (kGlyphWidth + kGlyphSpacing));
}

int AgendaEventRow::contentHeight(int textWidth, const Fonts& fonts) const
{
    int text = wrappedHeight(fonts.title, fonts.titleKey, titleText(), titleWidth(textWidth));
    if (!m_location.isEmpty())
        text += kLineSpacing
            + wrappedHeight(fonts.small, fonts.smallKey, m_location,
                qMax(20, textWidth - pinWidth(fonts.small)));
    const int timeColumn = 2 * fonts.smallMetrics.height() + 1;
    return qMax(text, timeColumn);
}

void AgendaEventRow::paintContent(QPainter& painter, const QRect& rect, const QRect& textColumn,
    const Fonts& fonts, const QPalette& palette) const
{
    const QColor text = palette.color(QPalette::WindowText);
    const QFont& small = fonts.small;
    const int timeColumnWidth = timeWidth(fonts);
    const QRect timeColumn(
        rect.left() + kPadX, textColumn.top(), timeColumnWidth, textColumn.height());
    if (m_event.is_all_day) {
        painter.setFont(fonts.smallBold);
        painter.setPen(text);
        painter.drawText(timeColumn, Qt::AlignLeft | Qt::AlignVCenter, startText());
    } else {
        const int line = fonts.smallMetrics.height();
        painter.setFont(small);
        painter.setPen(text);
        painter.drawText(QRect(timeColumn.left(), timeColumn.top(), timeColumnWidth, line),
            Qt::AlignLeft | Qt::AlignVCenter, startText());
        painter.setPen(Theme::textMuted());
        painter.drawText(
            QRect(timeColumn.left(), timeColumn.top() + line + 1, timeColumnWidth, line),
            Qt::AlignLeft | Qt::AlignVCenter, endText());
    }

    QPainterPath bar;
    bar.addRoundedRect(QRectF(rect.left() + kPadX + timeColumnWidth + kSpacing, textColumn.top(),
                           kBarWidth, textColumn.height()),
        1, 1);
    painter.fillPath(bar, QColor::fromString(colour()));

    const int width = titleWidth(textColumn.width());
    const int titleHeight = wrappedHeight(fonts.title, fonts.titleKey, titleText(), width);
    painter.setPen(text);
    drawWrapped(painter, fonts.title, fonts.titleKey, titleText(),
        QRect(textColumn.left(), textColumn.top(), width, titleHeight));
    painter.setFont(glyphFont());
    painter.setPen(Theme::textMuted());
    int x = textColumn.left() + width + kGlyphSpacing;
    for (const QChar glyph : std::as_const(m_glyphs)) {
        painter.drawText(
            QRect(x, textColumn.top(), kGlyphWidth, 18), Qt::AlignHCenter | Qt::AlignTop, glyph);
        x += kGlyphWidth + kGlyphSpacing;
    }
    if (!m_location.isEmpty()) {
        const int top = textColumn.top() + titleHeight + kLineSpacing;
        const int indent = pinWidth(small);
        painter.setFont(small);
        painter.drawText(QRect(textColumn.left(), top, indent, textColumn.height()),
            Qt::AlignLeft | Qt::AlignTop, pin());
        drawWrapped(painter, small, fonts.smallKey, m_location,
            QRect(
                textColumn.left() + indent, top, textColumn.width() - indent, textColumn.height()));
    }
}
