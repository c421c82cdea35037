#pragma once

#include "model/Event.h"
#include "ui/panes/AgendaRow.h"

#include <QCoreApplication>

// One event occurrence of the agenda: start and end time (or "All-day"),
// a bar in the event's colour, the title with the pending-upload and
// reminder glyphs, and the location.
class AgendaEventRow : public AgendaRow
{
    Q_DECLARE_TR_FUNCTIONS(AgendaEventRow)

public:
    // `occurrence` as expansion gives it, in local time; `colour` its colour
    // text; `pendingUpload` shows the upload glyph.
    AgendaEventRow(const Event& occurrence, const QString& colour, bool pendingUpload);

    const Event& occurrence() const { return m_event; }
    // The time column's lines, as shown.
    QString startText() const;
    QString endText() const;
    // The icon-font glyphs after the title, in order.
    QString glyphs() const { return m_glyphs; }
    // The width of the time column in `fonts`.
    static int timeWidth(const Fonts& fonts);
    // Starts measuring that width (every clock time, which takes a while) on
    // a thread of its own: timeWidth() for the same fonts takes its result.
    static void measureTimeWidthAhead(const Fonts& fonts);
    // Waits for that measuring to end: it must not outlive the canvas that
    // started it, nor the application's fonts.
    static void finishMeasuringAhead();
    // Loads the fonts of the location's pin and of the glyphs, which takes a
    // while the first time.
    static void prepare(const Fonts& fonts);

protected:
    int textLeft(const Fonts& fonts) const override;
    int contentHeight(int textWidth, const Fonts& fonts) const override;
    void paintContent(QPainter& painter, const QRect& rect, const QRect& textColumn,
        const Fonts& fonts, const QPalette& palette) const override;

private:
    int titleWidth(int textWidth) const;

    Event m_event;
    // The location as drawn: cut, so a long one costs no layout.
    QString m_location;
    QString m_glyphs;
};
