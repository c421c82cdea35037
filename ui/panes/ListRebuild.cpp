#include "ui/panes/ListRebuild.h"

#include <QScrollArea>
#include <QScrollBar>

ListRebuild::ListRebuild(QScrollArea* area) : m_area(area)
{
    if (!m_area || !m_area->widget())
        return;
    m_scrollValue = m_area->verticalScrollBar()->value();
    m_wasHidden = m_area->widget()->isHidden();
    m_area->widget()->hide();
}

ListRebuild::~ListRebuild()
{
    if (!m_area || !m_area->widget() || m_wasHidden)
        return;
    m_area->widget()->show();
    // The new rows' heights are known only once the list is laid out.
    if (m_scrollValue > 0) {
        m_area->widget()->adjustSize();
        m_area->verticalScrollBar()->setValue(m_scrollValue);
    }
}
