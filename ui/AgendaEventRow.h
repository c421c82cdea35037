#pragma once

#include "model/Event.h"
#include "ui/AgendaRow.h"

// One event occurrence of the agenda: start and end time (or "All-day"),
// a bar in the event's colour, the title with the pending-upload and
// reminder glyphs, and the location.
class AgendaEventRow : public AgendaRow
{
    Q_OBJECT

public:
    // `occurrence` as expansion gives it, in local time; `colour` its colour
    // text; `pendingUpload` shows the upload glyph.
    AgendaEventRow(AppState* state, const Event& occurrence, const QString& colour,
        bool pendingUpload, QWidget* parent);

    const Event& occurrence() const { return m_event; }
    // The time column's lines, as shown.
    QString startText() const;
    QString endText() const;
    // The icon-font glyphs after the title, in order.
    QString glyphs() const { return m_glyphs; }

protected:
    int textLeft() const override;
    int contentHeight(int textWidth) const override;
    void paintContent(QPainter& painter, const QRect& textColumn) override;

private:
    int titleWidth(int textWidth) const;

    Event m_event;
    QString m_glyphs;
};
