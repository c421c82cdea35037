/*
 * Switches a widget's updates off until destruction; a non-null widget must outlive the guard.
 */
#include "ui/panes/UpdatesGuard.h"

#include <QWidget>

UpdatesGuard::UpdatesGuard(QWidget* widget) : m_widget(widget)
{
    if (m_widget)
        m_widget->setUpdatesEnabled(false);
}

UpdatesGuard::~UpdatesGuard()
{
    if (m_widget)
        m_widget->setUpdatesEnabled(true);
}
