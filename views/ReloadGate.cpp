#include "views/ReloadGate.h"

#include "app/AppState.h"
#include "storage/CalendarRepository.h"
#include "storage/EventRepository.h"
#include "storage/FilterRuleRepository.h"

#include <QEvent>
#include <QWidget>

ReloadGate::ReloadGate(QWidget* page, std::function<void()> reload)
    : QObject(page), m_page(page), m_reload(std::move(reload))
{
    page->installEventFilter(this);
}

void ReloadGate::request()
{
    m_stale = true;
    if (!m_page->isVisible())
        return;
    m_stale = false;
    m_reload();
}

void ReloadGate::followData(AppState* state)
{
    if (!state)
        return;
    connect(state, &AppState::activeViewChanged, this, &ReloadGate::request);
    if (state->calendars())
        connect(
            state->calendars(), &CalendarRepository::calendarsChanged, this, &ReloadGate::request);
    if (state->events())
        connect(state->events(), &EventRepository::eventsChanged, this, &ReloadGate::request);
    if (state->filterRules())
        connect(state->filterRules(), &FilterRuleRepository::filterRulesChanged, this,
            &ReloadGate::request);
}

bool ReloadGate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_page && event->type() == QEvent::Show && m_stale) {
        m_stale = false;
        m_reload();
    }
    return QObject::eventFilter(watched, event);
}
