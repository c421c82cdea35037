/*
 * Decides when a page reloads. request() runs the page's callback at once or leaves the page
 * marked stale, and the event filter makes up for it at the next show. The callback is expected to
 * call load(), which answers with the calendars alone while the range is being read ahead, and
 * whose one connection to the arrival signal leads back through request() to a second load().
 */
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
    // Cleared before the callback: a request that comes in during the reload and finds the page
    // hidden then keeps its mark.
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

ViewPipeline::Data ReloadGate::load(AppState* state, QDate first, int days)
{
    EventRepository* events = state ? state->events() : nullptr;
    const QDateTime from = ViewPipeline::localMidnight(first);
    if (events
        && events->readsAhead(
            from, from.addDays(days), ViewPipeline::resolveActiveCalendarIds(state))) {
        // The page may load several times during one wait; a second connection would ask for the
        // reload twice.
        if (!m_awaitedReadAhead) {
            m_awaitedReadAhead = connect(events, &EventRepository::readAheadArrived, this, [this] {
                // The member is emptied before the request, because load() runs inside it and may
                // have to connect again.
                disconnect(std::exchange(m_awaitedReadAhead, {}));
                request();
            });
        }
        ViewPipeline::Data data;
        data.calendars = ViewPipeline::loadCalendars(state);
        return data;
    }
    // Another range shown meanwhile: what arrives is not this page's any more.
    disconnect(std::exchange(m_awaitedReadAhead, {}));
    return ViewPipeline::load(state, first, days);
}

bool ReloadGate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_page && event->type() == QEvent::Show && m_stale) {
        m_stale = false;
        m_reload();
    }
    return QObject::eventFilter(watched, event);
}
