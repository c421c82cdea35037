#pragma once

#include "platform/StateHub.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/EventRepository.h"
#include "storage/FilterRuleRepository.h"
#include "storage/PreferencesRepository.h"
#include "storage/TaskRepository.h"
#include "storage/ViewRepository.h"
#include "sync/cloud/ConflictResolutionService.h"

// A hub with the stores and the conflict store the cloud runs, the upgrade
// and the reconciler use, on a database of the caller's. Header-only: its users link the cloud sync
// layer.
class CloudHub : public StateHub
{
public:
    explicit CloudHub(Database* database)
    {
        m_database = database;
        m_accounts = new AccountRepository(database, this);
        m_calendars = new CalendarRepository(database, this);
        m_events = new EventRepository(database, this);
        m_tasks = new TaskRepository(database, this);
        m_preferences = new PreferencesRepository(database, this);
        m_filterRules = new FilterRuleRepository(database, this);
        m_views = new ViewRepository(database, this);
        m_conflicts = new Sync::ConflictResolutionService(this, this);
    }
};
