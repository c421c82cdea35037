#pragma once

#include <QObject>

class AccountRepository;
class CalendarRepository;
class Database;
class EventRepository;
class FilterRuleRepository;
class PreferencesRepository;
class TaskRepository;
class TemplateRepository;
class UndoStack;
class ViewRepository;

namespace Invitations {
class Service;
}
namespace OrvoAccount {
class Client;
}
namespace Orvessa {
class ConfigSyncService;
}
namespace Sync {
class ConflictResolutionService;
}
namespace Weather {
class Service;
}

// The part of the application state hub that the sync clients and services see.
// They sit below app/, where AppState lives, so they take the hub as this base.
class StateHub : public QObject
{
    Q_OBJECT

public:
    explicit StateHub(QObject* parent = nullptr);
    ~StateHub() override;

    // Non-owning; null until the hub has created them. The objects are the
    // hub's Qt children.
    Database* database() const { return m_database; }
    PreferencesRepository* preferences() const { return m_preferences; }
    AccountRepository* accounts() const { return m_accounts; }
    CalendarRepository* calendars() const { return m_calendars; }
    EventRepository* events() const { return m_events; }
    TaskRepository* tasks() const { return m_tasks; }
    ViewRepository* views() const { return m_views; }
    FilterRuleRepository* filterRules() const { return m_filterRules; }
    TemplateRepository* templates() const { return m_templates; }
    UndoStack* undoStack() const { return m_undoStack; }
    OrvoAccount::Client* orvoAccount() const { return m_orvoAccount; }
    Sync::ConflictResolutionService* conflicts() const { return m_conflicts; }
    Orvessa::ConfigSyncService* configSync() const { return m_configSync; }
    Weather::Service* weather() const { return m_weather; }
    Invitations::Service* invitations() const { return m_invitations; }

Q_SIGNALS:
    // Asks for a full sync pass over every account.
    void syncNowRequested();

protected:
    Database* m_database = nullptr;
    PreferencesRepository* m_preferences = nullptr;
    AccountRepository* m_accounts = nullptr;
    CalendarRepository* m_calendars = nullptr;
    EventRepository* m_events = nullptr;
    TaskRepository* m_tasks = nullptr;
    ViewRepository* m_views = nullptr;
    FilterRuleRepository* m_filterRules = nullptr;
    TemplateRepository* m_templates = nullptr;
    UndoStack* m_undoStack = nullptr;
    Weather::Service* m_weather = nullptr;
    OrvoAccount::Client* m_orvoAccount = nullptr;
    Sync::ConflictResolutionService* m_conflicts = nullptr;
    Orvessa::ConfigSyncService* m_configSync = nullptr;
    Invitations::Service* m_invitations = nullptr;
};
