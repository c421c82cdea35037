#pragma once

#include "app/MainWindowBase.h"
#include "app/Platform.h"
#include "model/Account.h"
#include "model/Calendar.h"
#include "model/Clock.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/TaskRepository.h"
#include "ui/common/DialogFixture.h"
#include "ui/common/ModalAnswers.h"

#include <QAction>
#include <QMenu>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

// The main window as the sources dialog sees it: it only counts the full
// sync passes asked of it.
class FakeMainWindow : public MainWindowBase
{
public:
    int syncPasses = 0;

    void setTrayIcon(QSystemTrayIcon*) override { }
    void setNotificationService(NotificationService*) override { }
    void focusWindow() override { }
    void showToday() override { }
    void openNewEventDialog() override { }
    void quickAddFromCommand(const QString&) override { }
    void importIcsFromCommand(const QString&) override { }
    void runSyncNow() override { ++syncPasses; }
    void focusEvent(const QString&, QDate) override { }
    void focusTask(const QString&) override { }
    void showQuickAddDialog() override { }
    void quitApplication() override { }
};

// Accounts and calendars as the sources dialogs' tests set them up, on a
// store without the seeded on-device account.
class SourcesFixture : public DialogFixture
{
public:
    // Owner of the watches that answer modal windows: they end with the test.
    QObject watch;

    bool start()
    {
        if (!DialogFixture::start(QDateTime(QDate(2024, 5, 17), QTime(10, 0), Qt::UTC)))
            return false;
        QSqlQuery query(state()->database()->db());
        return query.exec(QStringLiteral("DELETE FROM calendars"))
            && query.exec(QStringLiteral("DELETE FROM accounts"));
    }

    static Account account(const QString& id, const QString& name, const char* type)
    {
        Account account;
        account.id = id;
        account.name = name;
        account.type = QLatin1String(type);
        account.created_at = account.updated_at = Clock::now();
        return account;
    }

    static Calendar calendar(const QString& id, const QString& accountId, const QString& name)
    {
        Calendar calendar;
        calendar.id = id;
        calendar.account_id = accountId;
        calendar.url = QStringLiteral("local://calendar/") + id;
        calendar.name = name;
        calendar.sync_enabled = true;
        calendar.created_at = calendar.updated_at = Clock::now();
        return calendar;
    }

    bool add(const Account& account) const { return state()->accounts()->insert(account); }
    bool add(const Calendar& calendar) const { return state()->calendars()->insert(calendar); }

    // An hour-long event with a reminder and an attendee; `deleted` makes it a
    // tombstone still to push.
    bool addEvent(const QString& calendarId, const QString& id, bool deleted = false) const
    {
        Event event;
        event.id = event.uid = id;
        event.calendar_id = calendarId;
        event.title = id;
        event.raw_icalendar = QStringLiteral("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
        event.start_time = Clock::now();
        event.end_time = event.start_time.addSecs(3600);
        Reminder reminder;
        reminder.minutes_before = 10;
        event.reminders.append(reminder);
        Attendee attendee;
        attendee.email = QStringLiteral("ann@example.com");
        event.attendees.append(attendee);
        if (deleted) {
            event.deleted_at = Clock::now();
            event.sync_status = QStringLiteral("pending");
        }
        event.created = event.last_modified = Clock::now();
        return state()->events()->insert(event);
    }

    bool addTask(const QString& calendarId, const QString& id) const
    {
        Task task;
        task.id = task.uid = id;
        task.calendar_id = calendarId;
        task.title = id;
        task.raw_icalendar = QStringLiteral("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
        Reminder reminder;
        reminder.minutes_before = 0;
        task.reminders.append(reminder);
        task.created = task.last_modified = Clock::now();
        return state()->tasks()->insert(task);
    }

    // How many rows of events, attendees, reminders, tasks and task
    // reminders are left, as "e|a|r|t|tr".
    QString childRows() const
    {
        return sql(QStringLiteral(
            "SELECT (SELECT count(*) FROM events) || '|' || (SELECT count(*) FROM attendees) || "
            "'|' || (SELECT count(*) FROM reminders) || '|' || (SELECT count(*) FROM tasks) || "
            "'|' || (SELECT count(*) FROM task_reminders);"));
    }

    // The in-memory secret store of this instance.
    QHash<QString, QString>& secretsOfThisInstance()
    {
        return secrets.entries[Platform::tokenStoreAppId()];
    }
};

namespace SourcesDriver {

// The entries of a row's menu, separators left out.
inline QStringList menuEntries(QWidget* row, const QString& buttonName)
{
    QStringList texts;
    auto* button = row ? row->findChild<QToolButton*>(buttonName) : nullptr;
    if (!button || !button->menu())
        return texts;
    for (QAction* action : button->menu()->actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    return texts;
}

// Chooses the entry as the user would; what it opens runs on the next turn.
inline bool choose(QWidget* row, const QString& buttonName, const QString& text)
{
    auto* button = row ? row->findChild<QToolButton*>(buttonName) : nullptr;
    if (!button || !button->menu())
        return false;
    for (QAction* action : button->menu()->actions()) {
        if (action->text() == text && action->isEnabled()) {
            action->trigger();
            return true;
        }
    }
    return false;
}

// Answers the next message boxes in turn with `buttons`, recording each.
inline std::shared_ptr<QList<ModalAnswers::Box>> answerBoxes(
    QObject* owner, QList<QMessageBox::StandardButton> buttons)
{
    auto boxes = std::make_shared<QList<ModalAnswers::Box>>();
    std::shared_ptr<std::function<void()>> next = std::make_shared<std::function<void()>>();
    *next = [owner, boxes, buttons, next] {
        if (boxes->size() >= buttons.size())
            return;
        ModalAnswers::onNext<QMessageBox>(owner, [boxes, buttons, next](QMessageBox* shown) {
            boxes->append({ true, shown->windowTitle(), shown->text(), shown->icon() });
            QAbstractButton* press = shown->button(buttons.at(boxes->size() - 1));
            (*next)();
            if (press)
                press->click();
            else
                shown->reject();
        });
    };
    (*next)();
    return boxes;
}

} // namespace SourcesDriver
