#pragma once

#include "model/Task.h"
#include "ui/panes/AgendaRow.h"

#include <QCoreApplication>

// One dated task or reminder item of the agenda: a checkbox that completes
// it, the title (struck out when completed) and "Overdue" when it is. A task
// of a read-only calendar is shown but not completed from here.
class AgendaTaskRow : public AgendaRow
{
    Q_DECLARE_TR_FUNCTIONS(AgendaTaskRow)

public:
    AgendaTaskRow(const Task& task, const QString& colour, bool readOnly);

    const Task& task() const { return m_task; }
    bool isReadOnly() const { return m_readOnly; }
    // The checkbox square in a row of `size`, in row coordinates.
    static QRect checkboxRect(const QSize& size);
    bool showsOverdue() const;
    // The checkbox and 2 px around it.
    bool togglesAt(const QPoint& pos, const QSize& size) const override;
    bool hasToggle() const override { return true; }

protected:
    int textLeft(const Fonts& fonts) const override;
    int contentHeight(int textWidth, const Fonts& fonts) const override;
    void paintContent(QPainter& painter, const QRect& rect, const QRect& textColumn,
        const Fonts& fonts, const QPalette& palette) const override;

private:
    Task m_task;
    bool m_readOnly;
};
