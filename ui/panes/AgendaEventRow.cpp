#include "ui/panes/AgendaEventRow.h"

#include "model/ShownText.h"
#include "theme/Theme.h"

#include <QFontMetrics>
#include <QHash>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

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

// The agenda keeps its fixed 12-hour clock, whatever the preference says.
QString formatTime(const QDateTime& time)
{
    return QLocale::c().toString(time.toLocalTime().time(), QStringLiteral("h:mm AP"));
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

int AgendaEventRow::timeWidth(const Fonts& fonts)
{
    // Wide enough, in the fonts they are painted in, for every clock time
    // and for the all-day label of every language ("Ganztägig" or "Toute la
    // journée" are wider than a time). Asked for by every row at every
    // layout and paint, it is measured once per set of fonts: after a change
    // of font size, and once for the language, chosen at start.
    static int measuredGeneration = 0;
    static int width = 0;
    if (fonts.generation != measuredGeneration) {
        measuredGeneration = fonts.generation;
        width = qMax(kTimeWidth, QFontMetrics(fonts.smallBold).horizontalAdvance(tr("All-day")));
        for (int minute = 0; minute < 24 * 60; ++minute) {
            const QTime time = QTime(0, 0).addSecs(minute * 60);
            width = qMax(width,
                fonts.smallMetrics.horizontalAdvance(
                    formatTime(QDateTime(QDate(2000, 1, 1), time))));
        }
    }
    return width;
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
