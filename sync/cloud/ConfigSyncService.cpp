#include "sync/cloud/ConfigSyncService.h"

#include <QDebug>
#include <QTimer>

namespace {

constexpr int kAutoSyncMs = 300000;
constexpr int kDebounceMs = 2000;

} // namespace

namespace Orvessa {

ConfigSyncService::ConfigSyncService(StateHub* state, OrvoAccount::ApiClient* api, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_api(api)
    , m_autoSyncTimer(new QTimer(this))
    , m_debounceTimer(new QTimer(this))
{
    m_autoSyncTimer->setInterval(kAutoSyncMs);
    m_debounceTimer->setInterval(kDebounceMs);
    m_debounceTimer->setSingleShot(true);
    connect(m_autoSyncTimer, &QTimer::timeout, this, &ConfigSyncService::syncNow);
    connect(m_debounceTimer, &QTimer::timeout, this, &ConfigSyncService::syncNow);
}

void ConfigSyncService::syncNow()
{
    if (m_current == State::Syncing) {
        qInfo() << "[ConfigSync] syncNow skipped — already syncing";
        return;
    }
    if (!m_api) {
        qInfo() << "[ConfigSync] syncNow skipped — no api client";
        return;
    }
    qInfo() << "[ConfigSync] syncNow → running";
    setState(State::Syncing);
    runPush();
}

void ConfigSyncService::syncOnMutation()
{
    m_debounceTimer->start();
}

void ConfigSyncService::startAutoSync()
{
    if (!m_autoSyncTimer->isActive())
        m_autoSyncTimer->start();
}

void ConfigSyncService::stopAutoSync()
{
    m_autoSyncTimer->stop();
    m_debounceTimer->stop();
}

void ConfigSyncService::setState(State state)
{
    if (state == m_current)
        return;
    m_current = state;
    Q_EMIT stateChanged(state);
}

void ConfigSyncService::runPush()
{
    // The configuration records and their push and pull are not part of this
    // build yet: the cycle ends as failed, and nothing was sent or applied.
    QTimer::singleShot(0, this, [this] {
        qWarning() << "[ConfigSync] configuration push and pull are not available yet;"
                      " nothing was sent";
        setState(State::Failed);
    });
}

} // namespace Orvessa
