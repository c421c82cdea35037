#pragma once

#include "platform/StateHub.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/EventRepository.h"
#include "storage/StorageFixture.h"
#include "storage/TaskRepository.h"

#include <memory>

// A hub with the database and the account, calendar, event and task stores
// on a fresh migrated database.
class RepositoryHub : public StateHub
{
public:
    explicit RepositoryHub(Database* database)
    {
        m_database = database;
        m_accounts = new AccountRepository(database, this);
        m_calendars = new CalendarRepository(database, this);
        m_events = new EventRepository(database, this);
        m_tasks = new TaskRepository(database, this);
    }
};

struct HubFixture
{
    StorageFixture store;
    std::unique_ptr<RepositoryHub> hub;

    bool open()
    {
        if (!store.open())
            return false;
        hub = std::make_unique<RepositoryHub>(&store.database);
        return true;
    }
};
