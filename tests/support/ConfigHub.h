#pragma once

#include "platform/StateHub.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/EventRepository.h"
#include "storage/FilterRuleRepository.h"
#include "storage/PreferencesRepository.h"
#include "storage/TaskRepository.h"
#include "storage/TemplateRepository.h"
#include "storage/ViewRepository.h"

namespace OrvoAccount {
class Client;
}

// A hub with every repository the configuration sync reads and writes, on a
// database of the caller's, and the signed-in account client (not owned).
// Header-only: its users link the cloud sync layer.
class ConfigHub : public StateHub
{
public:
    ConfigHub(Database* database, OrvoAccount::Client* account)
    {
        m_database = database;
        m_preferences = new PreferencesRepository(database, this);
        m_accounts = new AccountRepository(database, this);
        m_calendars = new CalendarRepository(database, this);
        m_events = new EventRepository(database, this);
        m_tasks = new TaskRepository(database, this);
        m_views = new ViewRepository(database, this);
        m_filterRules = new FilterRuleRepository(database, this);
        m_templates = new TemplateRepository(database, this);
        m_orvoAccount = account;
    }
};
