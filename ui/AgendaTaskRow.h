#pragma once

#include "model/Task.h"
#include "ui/AgendaRow.h"

// One dated task or reminder item of the agenda: a checkbox that completes
// it, the title (struck out when completed) and "Overdue" when it is. A task
// of a read-only calendar is shown but not completed from here.
class AgendaTaskRow : public AgendaRow
{
    Q_OBJECT

public:
    AgendaTaskRow(
        AppState* state, const Task& task, const QString& colour, bool readOnly, QWidget* parent);

    const Task& task() const { return m_task; }
    QRect checkboxRect() const;
    bool showsOverdue() const;

protected:
    int textLeft() const override;
    int contentHeight(int textWidth) const override;
    void paintContent(QPainter& painter, const QRect& textColumn) override;
    bool handleRelease(const QPoint& pos) override;
    bool activatesAt(const QPoint& pos) const override;

private:
    QFont shownTitleFont() const;
    bool inCheckbox(const QPoint& pos) const;

    Task m_task;
    bool m_readOnly;
};
