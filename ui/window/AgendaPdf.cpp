/*
 * Collects the events of a date range and paints them as a paged list. agendaEvents loads and
 * sorts them; renderAgenda walks the list once with a cursor y that moves down the page, and
 * decides before each entry whether a new page is needed. A heading appears whenever the local
 * start day differs from the previous entry's, so the list has to arrive in start order or a day
 * could be headed twice. Positions are in the writer's device units, which is why the heights are
 * measured against the writer.
 */
#include "ui/window/AgendaPdf.h"

#include "views/ViewPipeline.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace {

// The gap after each entry, as a fraction of the row font's line height.
constexpr double kRowSpacing = 0.55;
constexpr int kMarginMm = 14;
constexpr int kTitlePt = 20;
constexpr int kSubtitlePt = 11;
constexpr int kDayPt = 11;
constexpr int kRowPt = 10;
constexpr int kDetailPt = 9;
constexpr int kDayGap = 8;
constexpr int kBlockGap = 8;
constexpr int kHeadingGap = 6;
constexpr int kDotGap = 12;
const QColor kDetailColour(120, 120, 120);
const QString kTimePattern = QStringLiteral("h:mm AP");

QFont sized(const QFont& base, int points, bool bold = false)
{
    QFont font = base;
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

QString timeText(const Event& event)
{
    if (event.is_all_day)
        return QStringLiteral("All-day");
    QString text = ViewPipeline::toLocal(event.start_time).toString(kTimePattern);
    if (event.end_time)
        text += QStringLiteral(" – ")
            + ViewPipeline::toLocal(*event.end_time).toString(kTimePattern);
    return text;
}

// One line of text from (left, top) to `right`, cut short with an ellipsis
// rather than clipped at the margin.
void drawLine(QPainter& painter, int left, int top, int right, const QString& text)
{
    // The painter's current font decides both the height and the cut, so callers set the font
    // before they call.
    const QFontMetrics metrics(painter.font());
    const int width = right - left;
    painter.drawText(QRect(left, top, width, metrics.height()), Qt::AlignLeft | Qt::AlignTop,
        metrics.elidedText(text, Qt::ElideRight, width));
}

} // namespace

namespace AgendaPdf {

QList<Event> agendaEvents(AppState* state, QDate from, QDate to)
{
    // The upper bound is the midnight after `to`: a range of 3 May to 3 May asks from midnight on
    // the 3rd to midnight on the 4th.
    QList<Event> events
        = ViewPipeline::loadEvents(state, ViewPipeline::resolveActiveCalendarIds(state),
            ViewPipeline::localMidnight(from), ViewPipeline::localMidnight(to.addDays(1)))
              .events;
    // A stable sort leaves events with the same start in the order loadEvents gave.
    std::stable_sort(events.begin(), events.end(),
        [](const Event& a, const Event& b) { return a.start_time < b.start_time; });
    return events;
}

std::optional<int> renderAgenda(QPdfWriter& writer, const QString& title, QDate from, QDate to,
    const QList<Event>& events, const QHash<QString, QString>& calendarColours,
    const QHash<QString, QString>& calendarNames)
{
    QPainter painter;
    if (!painter.begin(&writer))
        return std::nullopt;
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect viewport = painter.viewport();
    // Whole dots per millimetre by integer division: at 1200 dpi this gives 48, and the 14 mm
    // margin becomes 672 dots.
    const int dotsPerMm = writer.resolution() / 25;
    const int margin = kMarginMm * dotsPerMm;
    const int left = margin;
    const int right = viewport.right() - margin;
    const int bottom = viewport.bottom() - margin;
    int y = margin;

    const QFont base = painter.font();
    const QFont titleFont = sized(base, kTitlePt, true);
    const QFont subtitleFont = sized(base, kSubtitlePt);
    const QFont dayFont = sized(base, kDayPt, true);
    const QFont rowFont = sized(base, kRowPt);
    const QFont detailFont = sized(base, kDetailPt);
    const int dayHeight = QFontMetrics(dayFont, &writer).height();
    const int rowHeight = QFontMetrics(rowFont, &writer).height();
    const int detailHeight = QFontMetrics(detailFont, &writer).height();

    painter.setFont(titleFont);
    drawLine(painter, left, y, right, title);
    y += QFontMetrics(titleFont, &writer).height() + 4;
    painter.setFont(subtitleFont);
    drawLine(painter, left, y, right,
        QStringLiteral("%1  →  %2  ·  %3 events")
            .arg(from.toString(QStringLiteral("MMMM d, yyyy")),
                to.toString(QStringLiteral("MMMM d, yyyy")))
            .arg(events.size()));
    y += QFontMetrics(subtitleFont, &writer).height() + 12;

    const QPen headingPen = painter.pen();
    QDate headingDay;
    for (const Event& event : events) {
        const QDate day = ViewPipeline::toLocal(event.start_time).date();
        const bool newDay = day != headingDay;
        // Room for the whole entry, with the detail line counted even if it turns out empty. For a
        // new day the two gaps add 8 + 6 = 14, which covers the 8 before and the 4 after the
        // heading.
        const int needed
            = rowHeight + detailHeight + kBlockGap + (newDay ? dayHeight + kHeadingGap : 0);
        if (y + needed > bottom) {
            writer.newPage();
            y = margin;
        }
        if (newDay) {
            if (y > margin)
                y += kDayGap;
            // The dot and the texts below change the pen, so the heading takes back the one saved
            // before the loop.
            painter.setPen(headingPen);
            painter.setFont(dayFont);
            drawLine(painter, left, y, right, day.toString(QStringLiteral("dddd, MMM d")));
            headingDay = day;
            y += dayHeight + 4;
        }

        const QColor colour = ViewPipeline::displayColor(event, calendarColours);
        const int radius = rowHeight / 3;
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        // With a row height of 30 the radius is 10: the dot spans left + 2 to left + 22 and the
        // text starts at left + 32.
        painter.drawEllipse(QPoint(left + radius + 2, y + rowHeight / 2), radius, radius);
        const int x = left + 2 * radius + kDotGap;
        painter.setFont(rowFont);
        painter.setPen(QPen(Qt::black));
        // One arg call fills both places at once, so a title that contains %1 or %2 is printed as
        // it stands.
        drawLine(painter, x, y, right, QStringLiteral("%1  %2").arg(timeText(event), event.title));
        y += rowHeight;

        // An id missing from the map gives an empty name; the location then stands without a
        // separator.
        QString detail = calendarNames.value(event.calendar_id);
        if (!event.location.isEmpty()) {
            if (!detail.isEmpty())
                detail += QStringLiteral("  ·  ");
            detail += event.location;
        }
        if (!detail.isEmpty()) {
            painter.setFont(detailFont);
            painter.setPen(kDetailColour);
            drawLine(painter, x, y, right, detail);
            y += detailHeight;
        }
        y += int(kRowSpacing * rowHeight);
    }
    // The document is complete only once the painter has ended without error.
    if (!painter.end())
        return std::nullopt;
    // Zero for an empty list, which still yields the title lines; a failure gives no value
    // instead.
    return int(events.size());
}

} // namespace AgendaPdf
