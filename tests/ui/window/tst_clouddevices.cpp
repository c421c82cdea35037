// Two devices of one user over a fake cloud of the test's own: each device is
// this program started again with "--device", a real state hub and sync
// orchestrator over a data folder and instance name of its own, its sign-in
// in gnome-keyring on a private session bus, requests timing out after 1 s
// and a clock the test moves. What one device does, the other finds; what
// the cloud holds is read with python3-icalendar and compared with the other
// device's rows.

#include "app/AppState.h"
#include "app/Application.h"
#include "app/SyncClientFactory.h"
#include "app/SyncOrchestrator.h"
#include "ical/ICalParser.h"
#include "model/Calendar.h"
#include "model/Clock.h"
#include "model/FilterRule.h"
#include "model/LocalDefaults.h"
#include "model/ViewDef.h"
#include "platform/orvoaccount/AccountScreen.h"
#include "platform/orvoaccount/AuthClient.h"
#include "platform/orvoaccount/Client.h"
#include "platform/orvoaccount/ShareMembersDialog.h"
#include "storage/CalendarRepository.h"
#include "storage/EventRepository.h"
#include "storage/FilterRuleRepository.h"
#include "storage/StorageFixture.h"
#include "storage/TaskRepository.h"
#include "storage/ViewRepository.h"
#include "support/DeviceProcess.h"
#include "support/FakeCloud.h"
#include "support/TestKeyring.h"
#include "support/WidgetFixture.h"
#include "sync/cloud/ConfigSyncService.h"
#include "sync/cloud/ConflictResolutionService.h"
#include "sync/cloud/SyncClient.h"
#include "theme/Theme.h"
#include "ui/common/ModalAnswers.h"
#include "ui/sources/ManageSourcesDialog.h"
#include "ui/sources/MergeCalendarsDialog.h"
#include "ui/window/ConflictResolutionDialog.h"
#include "ui/window/StatusPills.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFrame>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUuid>

#include <functional>

namespace {

// The calendar a command means when it names none, and the key under which the cases look events
// up in the fake cloud. The SQL and request lines further down spell the same id out as
// orvessa-personal-default, so the two have to stay equal.
const QString kPersonal = QString::fromLatin1(LocalDefaults::PersonalCalendarId);
const QString kAda = QStringLiteral("ada@example.org");
const QString kBob = QStringLiteral("bob@example.org");
const QString kPassword = QStringLiteral("correct horse");
// The sum of the two waits named at whenQuiet, 300 + 150. With a shorter span a command could be
// answered while a run is still about to start, and the test would then look at the cloud too
// early.
constexpr int kQuietMs = 450;
// killedInALargePull kills the device after a fifth of these, 10000 / 5 = 2000. The number must be
// large enough for the pull to be still storing events when the kill arrives.
constexpr int kSeeded = 10000;

// A missing key and a value that is not a string both give an empty string. The commands rely on
// this to read "not given", as for the calendar, the picture name and the dialog's choice.
QString text(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toString();
}

// "2025-03-04T09:00:00Z" becomes 09:00 UTC; a missing value gives an invalid QDateTime.
QDateTime instant(const QJsonValue& value)
{
    return QDateTime::fromString(value.toString(), Qt::ISODate);
}

// ---------------------------------------------------------------- device ---

// The real clients; every step of a cloud pull is said on a line of its own.
class ProgressFactory : public SyncClientFactory
{
public:
    explicit ProgressFactory(std::function<void(int)> progress)
        : m_progress(std::move(progress)) { }

    // The client comes from the base class, and this override adds nothing but the connection. The
    // lambda holds a copy of the callback, so it does not depend on the factory living on, and the
    // client as context ends the connection with the client.
    Orvessa::SyncClient* createCloud(
        StateHub* state, OrvoAccount::ApiClient* api, QObject* parent) override
    {
        Orvessa::SyncClient* client = SyncClientFactory::createCloud(state, api, parent);
        QObject::connect(client, &Orvessa::SyncClient::calendarSyncProgress, client,
            [progress = m_progress](const QString&, int count) { progress(count); });
        return client;
    }

private:
    std::function<void(int)> m_progress;
};

// The device's side: a state hub and a sync orchestrator as the main window
// makes them, the status pills on a status bar of their own, and the
// commands of the test.
class Device : public QObject
{
public:
    bool start(const QDateTime& now)
    {
        // The clock is fixed before the hub initializes, so that times taken during the start are
        // already the test's. False means that the hub did not start; runDevice then ends with
        // code 2.
        Clock::setFixedNow(now);
        Application::loadFonts();
        QApplication::setFont(QFont(Theme::sansFamily(), Theme::FontSizeBody));
        if (!m_state.initialize())
            return false;
        m_state.orvoAccount()->setRequestTimeout(1000);
        m_sync = std::make_unique<SyncOrchestrator>(
            &m_state, std::make_unique<ProgressFactory>([this](int count) {
                // Written at once and not kept for a reply: the test waits for these lines while
                // the sync is still running, in order to kill the device in the middle of it.
                write({ { "event", "progress" }, { "count", count } });
            }));
        // Collected until the next reply, which carries them and empties the list, so a message
        // shows up in the answer to the command during which it came.
        connect(m_sync.get(), &SyncOrchestrator::statusMessage, this,
            [this](const QString& message, int) { m_statuses.append(message); });
        connect(&m_state, &AppState::syncNowRequested, this, [this] { m_chainDone = true; });
        // The chain also ends when it asks the user about calendars of one name.
        connect(&m_state, &AppState::calendarMatchesFound, this, [this] { m_chainDone = true; });
        m_pills = new StatusPills(&m_state, &m_bar, { {}, {}, {} }, &m_bar);
        // Made last, because run() uses the orchestrator and the pills; both exist before a
        // command can arrive.
        m_channel = new DeviceChannel([this](const QJsonObject& command) { run(command); }, this);
        return true;
    }

private:
    void write(const QJsonObject& line) { DeviceChannel::write(line); }

    void reply(QJsonObject out = {})
    {
        // The two fields go into each answer, whichever command it is for. A failed push does not
        // make "ok" false, so a test finds it here: "Orvessa push: 1 event(s) failed" is read from
        // "statuses".
        out.insert(QStringLiteral("statuses"), QJsonArray::fromStringList(m_statuses));
        out.insert(QStringLiteral("lastError"), m_state.lastSyncErrorMessage());
        m_statuses.clear();
        write(out);
    }

    bool quiet() const
    {
        // Sync work can be in four places: the hub's own flag, a running cloud pass, calendars
        // that are queued but not yet started, and the configuration sync. Leaving one out would
        // let a command be answered in the middle of a push.
        return !m_state.isSyncing() && !m_sync->cloudPassRunning()
            && m_sync->queuedCalendars().isEmpty() && !m_state.configSync()->isSyncing();
    }

    // `then` runs once nothing has synced for a while: a queued run waits for
    // 300 ms and the store's change notice for 150 ms.
    void whenQuiet(std::function<void()> then)
    {
        DeviceChannel::whenQuiet(
            this, [this] { return quiet(); }, kQuietMs, std::move(then));
    }

    // The sign-in chain ends with its request for a full pass; signed in as
    // another user, it does not start.
    void afterSignInChain(std::function<void()> then)
    {
        // Asks every 25 ms and goes on for one of three reasons: the chain has ended, the
        // signed-in user is not the one the folder synced with, or 10 s have passed. After the 10
        // s `then` runs too, so the test gets an answer and fails on its own check instead of
        // waiting for a reply. The full pass that the chain asks for is then waited out by
        // whenQuiet.
        auto* poll = new QTimer(this);
        auto waited = std::make_shared<QElapsedTimer>();
        waited->start();
        poll->setInterval(25);
        connect(poll, &QTimer::timeout, this, [this, poll, waited, then] {
            if (m_chainDone || m_state.cloudUserMismatch() || waited->elapsed() > 10000) {
                // The code runs inside this timer's own signal, so the timer may not be deleted
                // outright here.
                poll->deleteLater();
                whenQuiet(then);
            }
        });
        poll->start();
    }

    std::optional<Event> row(const QJsonObject& command) const
    {
        // The first lookup finds the row's id and the second loads the event by that id; without a
        // row the result is empty. No "recurrenceId" means the series itself, while
        // "20250317T090000Z" means its moved occurrence, which has the same UID.
        const std::optional<Event> found = m_state.events()->getByUidAndRecurrenceId(
            text(command, "uid"), calendarOf(command), text(command, "recurrenceId"));
        return found ? m_state.events()->getById(found->id) : std::nullopt;
    }

    QString calendarOf(const QJsonObject& command) const
    {
        const QString calendar = text(command, "calendar");
        return calendar.isEmpty() ? kPersonal : calendar;
    }

    // As the event editor stores a new event: pending, with the text of its record.
    bool addEvent(const QJsonObject& command)
    {
        Event event;
        event.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        event.calendar_id = calendarOf(command);
        event.uid = text(command, "uid");
        event.title = text(command, "title");
        event.start_time = instant(command.value("start"));
        event.end_time = instant(command.value("end"));
        event.recurrence_rule = text(command, "rrule");
        event.recurrence_id = text(command, "recurrenceId");
        event.master_event_uid = text(command, "masterUid");
        // Stored as the text of a JSON array, for example ["20250324T090000Z"], the form that
        // deleteOccurrence parses and extends. Without the key the field stays as a new Event has
        // it.
        if (command.contains("exdates"))
            event.exception_dates = QString::fromUtf8(
                QJsonDocument(command.value("exdates").toArray()).toJson(QJsonDocument::Compact));
        // [15, 60] gives two reminders. A missing "alarms" or "attendees" reads as an empty array,
        // so the loop does not run.
        for (const QJsonValue& minutes : command.value("alarms").toArray()) {
            Reminder reminder;
            reminder.minutes_before = minutes.toInt();
            event.reminders.append(reminder);
        }
        for (const QJsonValue& value : command.value("attendees").toArray()) {
            const QJsonObject person = value.toObject();
            Attendee attendee;
            attendee.email = text(person, "email");
            attendee.name = text(person, "name");
            attendee.role = text(person, "role");
            attendee.status = text(person, "status");
            event.attendees.append(attendee);
        }
        // The record's text is made from the fields, so it comes after the last of them is set;
        // made earlier, it would lack the alarms or attendees. This text is what cloudText later
        // reads back from the cloud.
        event.raw_icalendar = ICalParser::serializeEventToVCalendar(event);
        event.sync_status = QStringLiteral("pending");
        return m_state.events()->insert(event);
    }

    bool storeEdit(Event event)
    {
        // The sequence is raised before the text is made, so that the text is built from the event
        // as it will be stored. Both go into the row with one update, marked as pending so that
        // the next push takes it.
        event.sequence += 1;
        event.raw_icalendar = ICalParser::serializeEventToVCalendar(event);
        event.sync_status = QStringLiteral("pending");
        return m_state.events()->update(event);
    }

    void run(const QJsonObject& command)
    {
        // Each command is answered once, by its branch or by a callback the branch leaves behind.
        // Commands that change events answer through whenQuiet, so a test may look at the cloud
        // right after the call without asking for a sync. Names not known here go to
        // runSharingCommand, which reports whether it took them.
        const QString name = text(command, "cmd");
        OrvoAccount::Client* account = m_state.orvoAccount();
        if (name == QLatin1String("signIn")) {
            // Lowered before the login starts: left raised by an earlier chain, it would end the
            // wait at once.
            m_chainDone = false;
            // Shared by the two handlers below, since one login leaves the other handler
            // connected. After a successful sign-in, for example, the loginFailed handler is still
            // there; when a later login fails it fires as well, finds `done` already true and
            // stays silent, so that login gets one reply, from its own handler.
            auto done = std::make_shared<bool>(false);
            connect(
                account->auth(), &OrvoAccount::AuthClient::loginSucceeded, this,
                [this, done] {
                    if (!std::exchange(*done, true))
                        afterSignInChain([this] {
                            reply({ { "ok", true }, { "matches", matches() } });
                        });
                },
                Qt::SingleShotConnection);
            connect(
                account->auth(), &OrvoAccount::AuthClient::loginFailed, this,
                [this, done](const QString& why) {
                    if (!std::exchange(*done, true))
                        reply({ { "ok", false }, { "error", why } });
                },
                Qt::SingleShotConnection);
            // Called after both connections are made, so a signal sent straight from login() is
            // not missed.
            account->auth()->login(text(command, "user"), text(command, "password"));
        } else if (name == QLatin1String("signOut")) {
            account->auth()->logout();
            reply({ { "ok", true } });
        } else if (name == QLatin1String("confirmUser")) {
            // As the account window of the main window wires it.
            m_chainDone = false;
            OrvoAccount::AccountScreen screen(account);
            // Connected before the click below, which is what carries the confirmation to the hub.
            connect(&screen, &OrvoAccount::AccountScreen::useDeviceCalendarsRequested, &m_state,
                &AppState::confirmCloudUser);
            screen.setSyncedUser(m_state.cloudSyncedUser());
            auto* useHere = screen.findChild<QPushButton*>(QStringLiteral("useHere"));
            // isHidden() and not !isVisible(), because the screen is never shown here: a child of
            // an unshown window is not visible, but it counts as hidden only if it was hidden on
            // purpose. The answer's "ok" says whether the button was offered.
            const bool offered = useHere && !useHere->isHidden();
            if (offered)
                QTest::mouseClick(useHere, Qt::LeftButton);
            afterSignInChain([this, offered] { reply({ { "ok", offered } }); });
        } else if (name == QLatin1String("sync")) {
            m_sync->runSyncNow(SyncOrchestrator::Trigger::User);
            // "ok" means that the run is over, not that it succeeded. lapsedSignInShowsOnThePill
            // relies on this: its sync meets a refused session and is still answered with true.
            whenQuiet([this] { reply({ { "ok", true } }); });
        } else if (name == QLatin1String("tick")) {
            // No real time passes: the fixed clock moves and the tick is called by hand. With 300
            // seconds a five-minute pass comes due. The clock belongs to this process, so the
            // other device's time stays where it is.
            Clock::setFixedNow(Clock::now().addSecs(command.value("seconds").toInt()));
            m_sync->runPeriodicSyncTick();
            whenQuiet([this] { reply({ { "ok", true } }); });
        } else if (name == QLatin1String("wait")) {
            whenQuiet([this] { reply({ { "ok", true } }); });
        } else if (name == QLatin1String("addEvents")) {
            bool ok = true;
            // The call stands before `&& ok`, so a failed insert does not keep the later events
            // from being stored.
            for (const QJsonValue& event : command.value("events").toArray())
                ok = addEvent(event.toObject()) && ok;
            whenQuiet([this, ok] { reply({ { "ok", ok } }); });
        } else if (name == QLatin1String("retitle")) {
            std::optional<Event> event = row(command);
            bool ok = false;
            // Without a row `ok` stays false, and the command is still answered in the usual way.
            if (event) {
                event->title = text(command, "title");
                ok = storeEdit(*event);
            }
            whenQuiet([this, ok] { reply({ { "ok", ok } }); });
        } else if (name == QLatin1String("deleteOccurrence")) {
            // As the views delete one occurrence of a series: an exception date.
            std::optional<Event> event = row(command);
            bool ok = false;
            if (event) {
                // Empty text parses to an empty array, so the first deleted occurrence starts the
                // list. With ["20250324T090000Z"] stored and "20250331T090000Z" given, the row
                // ends up with both dates.
                QJsonArray dates = QJsonDocument::fromJson(event->exception_dates.toUtf8()).array();
                dates.append(text(command, "occurrence"));
                event->exception_dates
                    = QString::fromUtf8(QJsonDocument(dates).toJson(QJsonDocument::Compact));
                ok = storeEdit(*event);
            }
            whenQuiet([this, ok] { reply({ { "ok", ok } }); });
        } else if (name == QLatin1String("delete")) {
            const std::optional<Event> event = row(command);
            // `remove` is reached only with a row in hand; without one `ok` is false.
            const bool ok = event && m_state.events()->remove(event->id);
            whenQuiet([this, ok] { reply({ { "ok", ok } }); });
        } else if (name == QLatin1String("createCalendar")) {
            Calendar calendar;
            // A given id lets two devices hold the same calendar before they sync, as
            // duplicatesAfterSignIn does with "Twin". Without it the calendar gets a fresh id,
            // which the reply hands to the test for its later commands.
            calendar.id = command.contains("id")
                ? text(command, "id")
                : QUuid::createUuid().toString(QUuid::WithoutBraces);
            calendar.account_id = QString::fromLatin1(LocalDefaults::LocalAccountId);
            calendar.url = QStringLiteral("local://calendar/") + calendar.id;
            calendar.name = text(command, "name");
            // Left out, sync is on. sharingAnOnDeviceCalendar passes false and later finds the row
            // switched to 1 by the sharing.
            calendar.sync_enabled = command.value("sync").toBool(true);
            calendar.created_at = calendar.updated_at = Clock::now();
            const bool ok = m_state.calendars()->insert(calendar);
            reply({ { "ok", ok }, { "id", calendar.id } });
        } else if (name == QLatin1String("deleteCalendar")) {
            reply({ { "ok", m_state.calendars()->softDelete(text(command, "id")) } });
        } else if (name == QLatin1String("pills")) {
            m_pills->refreshAccountAttentionPill();
            QToolButton* conflicts = m_pills->conflictsPill();
            QToolButton* accounts = m_pills->accountPill();
            // A hidden pill is reported as empty text, so a label left on it from before is not
            // taken for a current one. The bar is never shown, which is why isHidden() is asked
            // here as well.
            reply({ { "conflicts", conflicts->isHidden() ? QString() : conflicts->text() },
                { "accounts", accounts->isHidden() ? QString() : accounts->text() },
                { "mismatch", m_state.cloudUserMismatch() } });
        } else if (name == QLatin1String("dialog")) {
            // The choice as the user makes it in the dialog, after its pictures.
            ConflictResolutionDialog dialog(&m_state);
            dialog.resize(820, 520);
            // Taken before the click, which may change or close what the pictures are to show.
            bool ok = saveScreenshots(m_state.theme(), &dialog, text(command, "shot"));
            if (const QString choice = text(command, "choose"); !choice.isEmpty()) {
                // "choose" is the object name of a button, "keepServer" or "keepLocal" in the
                // tests. A name that is not found makes `ok` false instead of passing silently.
                auto* button = dialog.findChild<QPushButton*>(choice);
                ok = ok && button;
                if (button)
                    QTest::mouseClick(button, Qt::LeftButton);
            }
            whenQuiet([this, ok] { reply({ { "ok", ok } }); });
        } else if (runSharingCommand(name, command)) {
        } else if (name == QLatin1String("quit")) {
            reply({ { "ok", true } });
            // The quit waits for the return to the event loop, so the answer is written and run()
            // has returned before the program ends.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        } else {
            reply({ { "ok", false }, { "error", QStringLiteral("unknown command") } });
        }
    }

    // ------------------------------------------- sharing and duplicates ---

    QJsonArray matches() const
    {
        // One object for each open question about two calendars of one name. In the test,
        // "duplicate" is the id of the device's own calendar and "survivor" the synced one it
        // could be merged into. The list is empty when nothing has to be asked.
        QJsonArray list;
        for (const Orvessa::CalendarReconciler::Match& match : m_state.calendarMatches())
            list.append(QJsonObject { { "duplicate", match.duplicateId },
                { "duplicateName", match.duplicateName }, { "survivor", match.survivorId },
                { "survivorName", match.survivorName } });
        return list;
    }

    OrvoAccount::ShareMembersDialog* sharingWindow() const
    {
        // Looked up afresh on each call and not kept, because the sharing window belongs to the
        // sources dialog and may come and go. Null until the "share" command has made that dialog.
        return m_sources ? m_sources->findChild<OrvoAccount::ShareMembersDialog*>() : nullptr;
    }

    // The sharing window's rows of people ("member" or "candidate").
    QJsonArray people(const QString& kind) const
    {
        QStringList names;
        if (OrvoAccount::ShareMembersDialog* window = sharingWindow()) {
            for (QFrame* row : window->findChildren<QFrame*>()) {
                if (row->objectName().startsWith(kind + u':') && !row->isHidden())
                    names.append(row->objectName().mid(kind.size() + 1));
            }
        }
        // Sorted, so that the tests do not depend on the order in which the rows were made.
        names.sort();
        return QJsonArray::fromStringList(names);
    }

    // `then` once the sharing window shows and waits for nothing.
    void whenSharingWindowReady(std::function<void(bool)> then)
    {
        auto* poll = new QTimer(this);
        auto waited = std::make_shared<QElapsedTimer>();
        waited->start();
        poll->setInterval(25);
        connect(poll, &QTimer::timeout, this, [this, poll, waited, then] {
            OrvoAccount::ShareMembersDialog* window = sharingWindow();
            const QList<QPushButton*> buttons
                = window ? window->findChildren<QPushButton*>() : QList<QPushButton*>();
            // A button that is still disabled counts as a request on its way. The size is asked
            // for as well because all_of is true for an empty list, so a window without its
            // buttons would pass as ready.
            const bool ready = window && window->isVisible() && buttons.size() > 1
                && std::all_of(buttons.cbegin(), buttons.cend(),
                    [](QPushButton* button) { return button->isEnabled(); });
            // After 10 s the poll gives up and `then` gets false, so the command is answered even
            // if the window never came.
            if (!ready && waited->elapsed() < 10000)
                return;
            poll->deleteLater();
            // After the rows' deferred show.
            QTimer::singleShot(100, this, [then, ready] { then(ready); });
        });
        poll->start();
    }

    // Answers every message box while `scope` lives: Yes where it has one,
    // else OK; records what each said.
    void answerBoxes(std::shared_ptr<QJsonArray> boxes, QObject* scope)
    {
        // onNext answers a single box, so the handler arms itself again. Giving up `scope` is what
        // ends the chain.
        ModalAnswers::onNext<QMessageBox>(scope, [this, boxes, scope](QMessageBox* box) {
            // Noted before a button is pressed, while the box is still open.
            boxes->append(QJsonObject { { "title", box->windowTitle() }, { "text", box->text() } });
            QAbstractButton* press = box->button(QMessageBox::Yes);
            if (!press)
                press = box->button(QMessageBox::Ok);
            // Armed again before the press, because the click can bring up the next box before it
            // returns.
            answerBoxes(boxes, scope);
            if (press)
                press->click();
            else
                box->reject();
        });
    }

    bool runSharingCommand(const QString& name, const QJsonObject& command)
    {
        // The result tells run() whether the name was one of these commands: true also where the
        // command failed and was answered with an error, false so that run() goes on to "quit" and
        // the unknown-command answer.
        if (name == QLatin1String("addTasks")) {
            bool ok = true;
            for (const QJsonValue& uid : command.value("uids").toArray()) {
                Task task;
                task.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
                task.calendar_id = calendarOf(command);
                task.uid = uid.toString();
                task.title = uid.toString();
                // Made after the id, calendar, UID and title are set, since the text is built from
                // them. The UID doubles as the title.
                task.raw_icalendar = ICalParser::serializeTaskToVCalendar(task);
                task.sync_status = QStringLiteral("pending");
                ok = m_state.tasks()->insert(task) && ok;
            }
            whenQuiet([this, ok] { reply({ { "ok", ok } }); });
        } else if (name == QLatin1String("refer")) {
            // A filter rule, a View and the default mark that name the calendar.
            const QString id = calendarOf(command);
            // Lists of calendars are stored as the text of a JSON array, here with one id in it.
            // After a merge the test expects the same text with the surviving calendar's id.
            const QString ids = QStringLiteral("[\"%1\"]").arg(id);
            FilterRule rule;
            rule.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
            rule.name = QStringLiteral("Hide one");
            rule.type = QLatin1String(FilterType::Specific);
            rule.calendar_ids = ids;
            rule.conditions = QStringLiteral("{}");
            rule.event_calendar_id = id;
            rule.created_at = rule.updated_at = Clock::now();
            ViewDef view;
            view.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
            view.name = QStringLiteral("Only this");
            view.calendar_ids = ids;
            view.created_at = view.updated_at = Clock::now();
            // Stops at the first of the three that fails, and the answer then says false.
            const bool ok = m_state.filterRules()->insert(rule) && m_state.views()->insert(view)
                && m_state.calendars()->setDefault(id);
            reply({ { "ok", ok } });
        } else if (name == QLatin1String("share")) {
            // As the calendar's "Share…" entry runs it; a rename follows while
            // the registration is on its way.
            if (!m_sources)
                m_sources = std::make_unique<ManageSourcesDialog>(&m_state, nullptr, nullptr);
            const QString id = calendarOf(command);
            m_sources->shareCalendar(id);
            // Read after shareCalendar has been called, because update() writes the whole row: a
            // copy taken earlier could put back old values over what that call has stored by then.
            if (std::optional<Calendar> calendar = m_state.calendars()->getById(id);
                calendar && command.contains("renameTo")) {
                calendar->name = text(command, "renameTo");
                m_state.calendars()->update(*calendar);
            }
            // `ready` is false when the window did not come within the time allowed; the two lists
            // are then whatever rows can be found, or empty without a window.
            whenSharingWindowReady([this](bool ready) {
                reply({ { "ok", ready }, { "members", people("member") },
                    { "candidates", people("candidate") } });
            });
        } else if (name == QLatin1String("shareWindow")) {
            // A click on a person's button in the sharing window.
            OrvoAccount::ShareMembersDialog* window = sharingWindow();
            // The row's object name. "remove" looks among the members and another action among the
            // candidates: sharing with "a/b" looks for "candidate:a/b", taking it back for
            // "member:a/b".
            const QString row = (text(command, "action") == QLatin1String("remove")
                                        ? QStringLiteral("member:")
                                        : QStringLiteral("candidate:"))
                + text(command, "user");
            auto* frame = window ? window->findChild<QFrame*>(row) : nullptr;
            auto* button = frame ? frame->findChild<QPushButton*>() : nullptr;
            if (!button) {
                reply({ { "ok", false }, { "error", QStringLiteral("no such row") } });
                // True although it failed: the command was recognized and has its answer, and
                // false would make run() send a second one.
                return true;
            }
            auto boxes = std::make_shared<QJsonArray>();
            auto* scope = new QObject(this);
            // Armed before the click: a box that runs its own event loop inside the click would
            // hold up mouseClick until somebody answers it.
            answerBoxes(boxes, scope);
            QTest::mouseClick(button, Qt::LeftButton);
            const QString shot = text(command, "shot");
            whenSharingWindowReady([this, boxes, scope, shot](bool ready) {
                // The answering ends with this command, so boxes of a later one are not pressed or
                // recorded here.
                scope->deleteLater();
                bool ok = ready;
                if (!shot.isEmpty())
                    ok = saveScreenshots(m_state.theme(), sharingWindow(), shot) && ok;
                reply({ { "ok", ok }, { "boxes", *boxes }, { "members", people("member") },
                    { "candidates", people("candidate") } });
            });
        } else if (name == QLatin1String("mergeDialog")) {
            // The choices as the user makes them in the dialog the main
            // window shows, after its pictures.
            MergeCalendarsDialog dialog(
                MergeCalendarsDialog::matchesFor(m_state.calendarMatches()), nullptr);
            dialog.resize(620, 560);
            dialog.show();
            bool ok = text(command, "shot").isEmpty()
                || saveScreenshots(m_state.theme(), &dialog, text(command, "shot"));
            // Button group i is taken as the card of match i, so the dialog has to make its groups
            // in the order of matches(). The loop stops at the shorter of the two lists.
            const QList<QButtonGroup*> cards = dialog.findChildren<QButtonGroup*>();
            const QJsonObject choices = command.value("choices").toObject();
            const QList<CalendarMatch> offered = dialog.matches();
            for (qsizetype i = 0; i < offered.size() && i < cards.size(); ++i) {
                // The choices are keyed by the id of the device's own calendar. With { w2:
                // "merge", h2: "keep" }, Work is merged and Home kept apart. "keep" itself is not
                // compared: a missing or other word ends in KeepSeparate too, the choice that
                // changes nothing.
                const QString choice
                    = text(choices, offered[i].localCalendarId.toUtf8().constData());
                const MergeAction action = choice == QLatin1String("merge")
                    ? MergeAction::MergeIntoSynced
                    : choice == QLatin1String("discard") ? MergeAction::DiscardLocal
                                                         : MergeAction::KeepSeparate;
                // The groups use the numeric value of MergeAction as the button id, so a change in
                // that enum has to be matched in the dialog.
                cards[i]->button(int(action))->click();
            }
            auto* buttons = dialog.findChild<QDialogButtonBox*>();
            buttons
                ->button(command.value("cancel").toBool() ? QDialogButtonBox::Cancel
                                                          : QDialogButtonBox::Ok)
                ->click();
            // Lowered before the answers go to the hub, because resolving the matches lets the
            // sign-in chain go on and its end is what is waited for below. Cancel takes the same
            // way, with the decisions the dialog then reports.
            m_chainDone = false;
            m_state.resolveCalendarMatches(dialog.decisions());
            afterSignInChain([this, ok] { reply({ { "ok", ok } }); });
        } else {
            return false;
        }
        return true;
    }

    // Declared first and so destroyed last: the orchestrator, the pills and the sources dialog
    // hold pointers to it.
    AppState m_state;
    std::unique_ptr<SyncOrchestrator> m_sync;
    QStatusBar m_bar;
    StatusPills* m_pills = nullptr;
    DeviceChannel* m_channel = nullptr;
    QStringList m_statuses;
    // Raised when the sign-in chain ends. It is not lowered there, so a command that starts a
    // chain or lets it go on has to clear it first, as signIn, confirmUser and mergeDialog do.
    bool m_chainDone = false;
    // Goes first: the sources dialog uses the hub to the end.
    std::unique_ptr<ManageSourcesDialog> m_sources;
};

int runDevice(int argc, char** argv)
{
    // Comes before the Device, which holds a status bar, and Qt allows widgets only once the
    // application object exists.
    QApplication app(argc, argv);
    // The dialogs it shows and closes are not the end of the device.
    QApplication::setQuitOnLastWindowClosed(false);
    // Set before the Device is made, because Qt derives the places of settings and application
    // data from these two names.
    QApplication::setOrganizationName(QStringLiteral("Orvessa"));
    QApplication::setApplicationName(QStringLiteral("Calendar"));
    Device device;
    if (!device.start(QDateTime::fromString(QString::fromLocal8Bit(argv[2]), Qt::ISODate)))
        return 2;
    return app.exec();
}

} // namespace

// ------------------------------------------------------------------ test ---

namespace {

// The test's end of one device, with its database read by sqlite3.
class CloudDevice : public DeviceProcess
{
public:
    using Settings = DeviceProcess::Settings;
    // Reads the database file from outside the device, so it sees what was really committed, also
    // after the device has been killed. Several rows come back as lines, which is why some cases
    // compare with text that holds "\n".
    QString sql(const QString& query) const { return sqliteCli(database(), query); }
};

QJsonObject command(const char* name, QJsonObject arguments = {})
{
    return deviceCommand(name, std::move(arguments));
}

QString utcText(const QDateTime& time)
{
    // The UTC form used in iCalendar: 09:00 UTC on 10 March 2025 becomes 20250310T090000Z,
    // comparable with the start the Python script reports.
    return time.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

// python3-icalendar's reading of an iCalendar text.
QJsonObject readWithIcalendar(const QString& text)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
        { qEnvironmentVariable("CALENDAR_TEST_SOURCE_DIR") + "/ui/window/read_cloud_event.py" });
    if (!python.waitForStarted())
        return {};
    python.write(text.toUtf8());
    // The script reads its input to the end; without closing the channel it would wait for more.
    python.closeWriteChannel();
    python.waitForFinished(20000);
    // A failing script is only logged here. Output that is not JSON gives an empty object, so the
    // caller's comparison of the UID fails and the case does not pass by accident.
    if (python.exitCode() != 0)
        qWarning().noquote() << python.readAllStandardError();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

} // namespace

// Qt Test runs the slots in the order they are declared, and they build on each other through the
// two devices and one cloud. bothDevicesSignIn looks for the event made in signedOutSendsNothing,
// and B stays signed in as Bob from otherUserGetsNothingUntilConfirmed on, which
// sharingAnOnDeviceCalendar needs. A case that is moved or run alone can fail for that reason.
class TestCloudDevices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void signedOutSendsNothing();
    void bothDevicesSignIn();
    void seriesTravelsWithItsDetails();
    void conflictWaitsForTheUser();
    void serverDeletionKeepsAnUnpushedEdit();
    void calendarsFollow();
    void onePushOfThreeFails();
    void otherUserGetsNothingUntilConfirmed();
    void killedInALargePull();
    void lapsedSignInShowsOnThePill();
    void sharingAnOnDeviceCalendar();
    void duplicatesAfterSignIn();

private:
    // The stored text of an event on the cloud.
    QString cloudText(const QString& uid, const QString& recurrenceId = QString())
    {
        // An event the cloud does not hold gives an empty string, so a check for non-empty text is
        // also a check that the event arrived.
        const FakeCloud::Item* item = m_cloud.event(kAda, kPersonal, uid, recurrenceId);
        return item ? item->body.value("raw_icalendar").toString() : QString();
    }
    QStringList requestsOf(const QString& user, qsizetype from = 0) const
    {
        // Lines such as "GET /calendar/v1/calendars", beginning at index `from` of this user's
        // requests. A case notes the count before a step and passes it here to see what the step
        // sent; an index past the end gives an empty list.
        QStringList lines;
        const QList<FakeCloud::Logged> logged = m_cloud.apiRequests(user);
        for (qsizetype i = from; i < logged.size(); ++i)
            lines.append(QString::fromLatin1(logged[i].method + ' ' + logged[i].target));
        return lines;
    }
    CloudDevice::Settings settings(const QString& name)
    {
        // The name serves as instance name and as folder below the temporary one, so devices with
        // different names do not meet in their data. What they have in common is the cloud, whose
        // addresses are handed over here.
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("ACCOUNT_API_URL"), m_cloud.accountUrl().toString());
        return { name, m_folder.filePath(name), m_cloud.authUrl(), m_cloud.apiUrl(), m_start,
            extra };
    }

    // The keyring, the cloud and the folder are declared before the devices and therefore outlive
    // them: members are destroyed in reverse order.
    TestKeyring m_keyring;
    FakeCloud m_cloud;
    QTemporaryDir m_folder;
    // A Monday, one week before the weekly series begins. Each device starts its clock here and
    // moves it with the "tick" command.
    QDateTime m_start = QDateTime(QDate(2025, 3, 3), QTime(10, 0), Qt::UTC);
    CloudDevice m_a;
    CloudDevice m_b;
};

void TestCloudDevices::initTestCase()
{
    // Started before the devices, which keep their sign-in there.
    QVERIFY2(m_keyring.start(), qPrintable(m_keyring.error()));
    m_cloud.addUser(kAda, kPassword);
    m_cloud.addUser(kBob, kPassword);
    // Has to come before settings(), which hands the cloud's addresses to the devices.
    QVERIFY(m_cloud.listen());
    QVERIFY(m_a.start(settings(QStringLiteral("cloud-a"))));
    QVERIFY(m_b.start(settings(QStringLiteral("cloud-b"))));
}

void TestCloudDevices::cleanupTestCase()
{
    m_a.stop();
    m_b.stop();
}

// Signed out, an edit, a full pass and the tick send nothing.
void TestCloudDevices::signedOutSendsNothing()
{
    const QJsonObject added = m_a.call(command("addEvents",
        { { "events",
            QJsonArray { QJsonObject { { "uid", "before-sign-in" }, { "title", "Made signed out" },
                { "start", "2025-03-04T09:00:00Z" }, { "end", "2025-03-04T10:00:00Z" } } } } }));
    QVERIFY(added.value("ok").toBool());
    QVERIFY(m_a.call(command("sync")).value("ok").toBool());
    QVERIFY(m_a.call(command("tick", { { "seconds", 600 } })).value("ok").toBool());
    // The whole log is checked and not one user's requests, so a request sent without a user would
    // show as well.
    QVERIFY(m_cloud.log.isEmpty());
    // The row keeps its mark, which is what lets the first pass after the sign-in in the next case
    // take it up.
    QCOMPARE(m_a.sql("SELECT sync_status FROM events WHERE uid = 'before-sign-in';"),
        QStringLiteral("pending"));
}

// Both sign in; what A made before reaches B through the Personal calendar
// both devices share.
void TestCloudDevices::bothDevicesSignIn()
{
    // A goes first: its full pass brings the event to the cloud, and B's pass afterwards can fetch
    // it.
    for (CloudDevice* device : { &m_a, &m_b }) {
        const QJsonObject signedIn
            = device->call(command("signIn", { { "user", kAda }, { "password", kPassword } }));
        QVERIFY2(signedIn.value("ok").toBool(), qPrintable(text(signedIn, "error")));
        QVERIFY(device->call(command("sync")).value("ok").toBool());
    }
    QVERIFY(m_cloud.calendar(kAda, kPersonal));
    QCOMPARE(m_b.sql("SELECT title FROM events WHERE uid = 'before-sign-in';"),
        QStringLiteral("Made signed out"));
    QCOMPARE(m_a.sql("SELECT sync_status FROM events WHERE uid = 'before-sign-in';"),
        QStringLiteral("synced"));
    QCOMPARE(m_a.sql("SELECT url FROM calendars WHERE id = 'orvessa-personal-default';"),
        QStringLiteral("orvessa://orvessa-personal-default"));
}

// A weekly series with a moved occurrence, an exception date, two alarms and
// two attendees: B's rows hold what python3-icalendar reads in the cloud's
// text. B's changes come back to A, which keeps its alarms and attendees.
void TestCloudDevices::seriesTravelsWithItsDetails()
{
    // "@" and "/" are in the UID on purpose: in a request path they must be written as %40 and
    // %2F, or the slash would split the UID into two segments.
    const QString uid = QStringLiteral("a@b/c");
    const QJsonArray attendees {
        QJsonObject { { "email", "grace@example.org" }, { "name", "Grace Hopper" },
            { "role", "required" }, { "status", "accepted" } },
        QJsonObject { { "email", "linus@example.org" }, { "name", "Linus" }, { "role", "optional" },
            { "status", "tentative" } },
    };
    // Eight Mondays from 10 March, the last on 28 April. 17 March is moved by the row below, 24
    // March is an exception date from the start, and 31 March is the one B deletes later on.
    const QJsonObject series { { "uid", uid }, { "title", "Weekly review" },
        { "start", "2025-03-10T09:00:00Z" }, { "end", "2025-03-10T10:00:00Z" },
        { "rrule", "FREQ=WEEKLY;BYDAY=MO;COUNT=8" },
        { "exdates", QJsonArray { "20250324T090000Z" } }, { "alarms", QJsonArray { 15, 60 } },
        { "attendees", attendees } };
    // An occurrence of its own row: same UID, with the recurrence id naming the original start, 17
    // March 09:00, while the event itself now begins at 13:00. It has one alarm where the series
    // has two, so a mix-up of the two rows would show.
    const QJsonObject moved { { "uid", uid }, { "masterUid", uid },
        { "recurrenceId", "20250317T090000Z" }, { "title", "Weekly review (moved)" },
        { "start", "2025-03-17T13:00:00Z" }, { "end", "2025-03-17T14:00:00Z" },
        { "alarms", QJsonArray { 15 } }, { "attendees", attendees } };
    QVERIFY(m_a.call(command("addEvents", { { "events", QJsonArray { series, moved } } }))
                .value("ok")
                .toBool());
    // No sync is asked for here: addEvents answers once its push is over, so both texts must be on
    // the cloud by now.
    QVERIFY(!cloudText(uid).isEmpty());
    QVERIFY(!cloudText(uid, QStringLiteral("20250317T090000Z")).isEmpty());

    QVERIFY(m_b.call(command("sync")).value("ok").toBool());
    // First the series' own row, then the moved occurrence. COALESCE below makes the empty string
    // match a row whose recurrence_id is NULL as well.
    for (const QString& recurrenceId : { QString(), QStringLiteral("20250317T090000Z") }) {
        const QJsonObject read = readWithIcalendar(cloudText(uid, recurrenceId));
        QCOMPARE(text(read, "uid"), uid);
        const QString where = QStringLiteral("uid = 'a@b/c' AND COALESCE(recurrence_id, '') = '%1'")
                                  .arg(recurrenceId);
        QCOMPARE(m_b.sql("SELECT title FROM events WHERE " + where + ";"), text(read, "summary"));
        QCOMPARE(utcText(QDateTime::fromString(
                     m_b.sql("SELECT start_time FROM events WHERE " + where + ";"), Qt::ISODate)),
            text(read, "start"));
        // The order of the parts of a rule carries no meaning, so they are sorted: BYDAY=MO,
        // COUNT=8, FREQ=WEEKLY. The moved occurrence has no rule, and both lists are then empty.
        QStringList rule = m_b.sql("SELECT recurrence_rule FROM events WHERE " + where + ";")
                               .split(u';', Qt::SkipEmptyParts);
        rule.sort();
        QStringList expectedRule;
        for (const QJsonValue& part : read.value("rrule").toArray())
            expectedRule.append(part.toString());
        QCOMPARE(rule, expectedRule);
        QStringList exdates;
        for (const QJsonValue& date : QJsonDocument::fromJson(
                 m_b.sql("SELECT exception_dates FROM events WHERE " + where + ";").toUtf8())
                                          .array())
            exdates.append(date.toString());
        QStringList expectedExdates;
        for (const QJsonValue& date : read.value("exdates").toArray())
            expectedExdates.append(date.toString());
        QCOMPARE(exdates, expectedExdates);
        // Ordered by the query, since rows have no order of their own; the series gives 15 and 60,
        // the moved occurrence 15.
        QStringList alarms = m_b.sql("SELECT minutes_before FROM reminders WHERE event_id = "
                                     "(SELECT id FROM events WHERE "
                                    + where + ") ORDER BY minutes_before;")
                                 .split(u'\n', Qt::SkipEmptyParts);
        QStringList expectedAlarms;
        for (const QJsonValue& minutes : read.value("alarms").toArray())
            expectedAlarms.append(QString::number(minutes.toInt()));
        QCOMPARE(alarms, expectedAlarms);
        const QStringList people = m_b.sql("SELECT email || '|' || name || '|' || role || '|' || "
                                           "status FROM attendees WHERE event_id = (SELECT id FROM "
                                           "events WHERE "
                                          + where + ") ORDER BY email;")
                                       .split(u'\n', Qt::SkipEmptyParts);
        QStringList expectedPeople;
        for (const QJsonValue& value : read.value("attendees").toArray()) {
            const QJsonObject person = value.toObject();
            const QString role = text(person, "role") == QLatin1String("REQ-PARTICIPANT")
                ? QStringLiteral("required")
                : QStringLiteral("optional");
            expectedPeople.append(text(person, "email") + u'|' + text(person, "name") + u'|' + role
                + u'|' + text(person, "status").toLower());
        }
        QCOMPARE(people, expectedPeople);
    }
    // The series and its moved occurrence, with no extra copy from the pull.
    QCOMPARE(m_b.sql("SELECT count(*) FROM events WHERE uid = 'a@b/c';"), QStringLiteral("2"));

    // B retitles the series; its push names the UID as one path segment. A's
    // next five-minute tick brings the title and keeps the alarms and attendees.
    const qsizetype before = m_cloud.apiRequests().size();
    QVERIFY(m_b.call(command("retitle", { { "uid", uid }, { "title", "Weekly review, retitled" } }))
                .value("ok")
                .toBool());
    QVERIFY(requestsOf(kAda, before)
                .contains(QStringLiteral(
                    "PUT /calendar/v1/calendars/orvessa-personal-default/events/a%40b%2Fc")));
    QVERIFY(m_a.call(command("tick", { { "seconds", 300 } })).value("ok").toBool());
    QCOMPARE(
        m_a.sql(
            "SELECT title FROM events WHERE uid = 'a@b/c' AND COALESCE(recurrence_id, '') = '';"),
        QStringLiteral("Weekly review, retitled"));
    QCOMPARE(m_a.sql("SELECT count(*) FROM reminders WHERE event_id = (SELECT id FROM events "
                     "WHERE uid = 'a@b/c' AND COALESCE(recurrence_id, '') = '');"),
        QStringLiteral("2"));
    QCOMPARE(m_a.sql("SELECT count(*) FROM attendees WHERE event_id = (SELECT id FROM events "
                     "WHERE uid = 'a@b/c' AND COALESCE(recurrence_id, '') = '');"),
        QStringLiteral("2"));

    // B deletes one occurrence, then the series; A follows.
    QVERIFY(m_b.call(command("deleteOccurrence",
                         { { "uid", uid }, { "occurrence", "20250331T090000Z" } }))
                .value("ok")
                .toBool());
    QVERIFY(m_a.call(command("sync")).value("ok").toBool());
    QVERIFY(m_a.sql("SELECT exception_dates FROM events WHERE uid = 'a@b/c' AND "
                    "COALESCE(recurrence_id, '') = '';")
                .contains(QLatin1String("20250331T090000Z")));
    QVERIFY(m_b.call(command("delete", { { "uid", uid } })).value("ok").toBool());
    QVERIFY(requestsOf(kAda, before)
                .contains(QStringLiteral(
                    "DELETE /calendar/v1/calendars/orvessa-personal-default/events/a%40b%2Fc")));
    QVERIFY(m_a.call(command("sync")).value("ok").toBool());
    // Counts by UID, so 0 means that the moved occurrence has gone along with the series.
    QCOMPARE(m_a.sql("SELECT count(*) FROM events WHERE uid = 'a@b/c';"), QStringLiteral("0"));
    QVERIFY(m_b.call(command("sync")).value("ok").toBool());
    QCOMPARE(m_b.sql("SELECT count(*) FROM events WHERE uid = 'a@b/c';"), QStringLiteral("0"));
}

namespace {

QJsonObject cloudEvent(
    const QString& uid, const QString& title, const QString& calendar = QString())
{
    // The hour is fixed because the cases using this do not look at times. Without a calendar the
    // key is left out, and the device then takes the Personal one.
    QJsonObject out { { "uid", uid }, { "title", title }, { "start", "2025-03-05T12:00:00Z" },
        { "end", "2025-03-05T13:00:00Z" } };
    if (!calendar.isEmpty())
        out.insert(QStringLiteral("calendar"), calendar);
    return out;
}

QJsonObject added(const QJsonArray& events)
{
    return command("addEvents", { { "events", events } });
}

QJsonObject retitled(const QString& uid, const QString& title)
{
    return command("retitle", { { "uid", uid }, { "title", title } });
}

bool ok(const QJsonObject& answer)
{
    return answer.value("ok").toBool();
}

QStringList statuses(const QJsonObject& answer)
{
    QStringList out;
    for (const QJsonValue& status : answer.value("statuses").toArray())
        out.append(status.toString());
    return out;
}

} // namespace

// Both devices edit one event between syncs: B holds the two versions for
// its user and sends nothing of them, also after a restart; "Use server
// version" sends nothing, "Keep local" reaches A.
void TestCloudDevices::conflictWaitsForTheUser()
{
    QVERIFY(ok(m_a.call(added({ cloudEvent("plan", "Plan") }))));
    QVERIFY(ok(m_b.call(command("sync"))));
    QCOMPARE(m_b.sql("SELECT title FROM events WHERE uid = 'plan';"), QStringLiteral("Plan"));

    // A's edit goes up first, so B's push meets an event that has changed since B last read it.
    // The other way round, A would be the device with the conflict.
    QVERIFY(ok(m_a.call(retitled("plan", "Plan, by A"))));
    QVERIFY(ok(m_b.call(retitled("plan", "Plan, by B"))));
    QCOMPARE(text(m_b.call(command("pills")), "conflicts"), QStringLiteral("1 sync conflict(s)"));
    QCOMPARE(m_cloud.event(kAda, kPersonal, "plan")->body.value("title").toString(),
        QStringLiteral("Plan, by A"));
    // The pill must show the conflict again after the restart, so it has to be kept in the data
    // folder and not just in memory.
    QVERIFY(m_b.restart());
    QVERIFY(ok(m_b.call(command("sync"))));
    QCOMPARE(text(m_b.call(command("pills")), "conflicts"), QStringLiteral("1 sync conflict(s)"));
    QCOMPARE(m_b.sql("SELECT title || '|' || sync_status FROM events WHERE uid = 'plan';"),
        QStringLiteral("Plan, by B|pending"));

    // Noted after B's sync, so that what follows in the list comes from the choice in the dialog.
    const qsizetype before = m_cloud.apiRequests().size();
    QVERIFY(ok(m_b.call(
        command("dialog", { { "shot", "clouddevices-conflict" }, { "choose", "keepServer" } }))));
    const QString folder = qEnvironmentVariable("CALENDAR_TEST_OUTPUT_DIR");
    for (const char* mode : { "light", "dark" })
        QVERIFY(QFile::exists(QStringLiteral("%1/clouddevices-conflict-%2.png").arg(folder, mode)));
    QCOMPARE(m_b.sql("SELECT title || '|' || sync_status FROM events WHERE uid = 'plan';"),
        QStringLiteral("Plan, by A|synced"));
    // The slash at the end of the POST prefix matters: it catches uploads into a calendar and
    // leaves out "POST /calendar/v1/calendars", which registers one.
    for (const QString& request : requestsOf(kAda, before))
        QVERIFY2(!request.startsWith("PUT") && !request.startsWith("POST /calendar/v1/calendars/"),
            qPrintable(request));
    QVERIFY(text(m_b.call(command("pills")), "conflicts").isEmpty());

    // The first choice left both devices synced, so the same two edits make a new conflict for the
    // other button.
    QVERIFY(ok(m_a.call(retitled("plan", "Plan, by A again"))));
    QVERIFY(ok(m_b.call(retitled("plan", "Plan, by B again"))));
    QCOMPARE(text(m_b.call(command("pills")), "conflicts"), QStringLiteral("1 sync conflict(s)"));
    QVERIFY(ok(m_b.call(command(
        "dialog", { { "shot", "clouddevices-conflict-again" }, { "choose", "keepLocal" } }))));
    QCOMPARE(m_cloud.event(kAda, kPersonal, "plan")->body.value("title").toString(),
        QStringLiteral("Plan, by B again"));
    QVERIFY(ok(m_a.call(command("sync"))));
    QCOMPARE(m_a.sql("SELECT title || '|' || sync_status FROM events WHERE uid = 'plan';"),
        QStringLiteral("Plan, by B again|synced"));
    QCOMPARE(
        m_b.sql("SELECT sync_status FROM events WHERE uid = 'plan';"), QStringLiteral("synced"));
}

// The server deletes an event whose edit on B did not go up: the edit stays
// on B and goes up again as an event of its own, which A then gets.
void TestCloudDevices::serverDeletionKeepsAnUnpushedEdit()
{
    QVERIFY(ok(m_a.call(added({ cloudEvent("kept", "Kept") }))));
    QVERIFY(ok(m_b.call(command("sync"))));
    FakeCloud::Fault refused;
    refused.method = "PUT";
    // Refuses B's PUT of this one event. The edit stays pending on B, which is the state the
    // server's deletion has to meet.
    refused.path = QRegularExpression(QStringLiteral("/events/kept$"));
    m_cloud.addFault(refused);
    const QJsonObject edited = m_b.call(retitled("kept", "Kept, edited on B"));
    QVERIFY(statuses(edited).contains(QStringLiteral("Orvessa push: 1 event(s) failed")));
    QCOMPARE(
        m_b.sql("SELECT sync_status FROM events WHERE uid = 'kept';"), QStringLiteral("pending"));

    QVERIFY(ok(m_a.call(command("delete", { { "uid", "kept" } }))));
    QVERIFY(!m_cloud.event(kAda, kPersonal, "kept"));
    QVERIFY(ok(m_b.call(command("sync"))));
    QCOMPARE(m_b.sql("SELECT title || '|' || sync_status FROM events WHERE uid = 'kept';"),
        QStringLiteral("Kept, edited on B|synced"));
    QVERIFY(m_cloud.event(kAda, kPersonal, "kept"));
    QVERIFY(ok(m_a.call(command("sync"))));
    // A deleted this UID itself, so rows marked as deleted are left out and what counts is the
    // event that came back.
    QCOMPARE(m_a.sql("SELECT title FROM events WHERE uid = 'kept' AND deleted_at IS NULL;"),
        QStringLiteral("Kept, edited on B"));
}

// A calendar made on A reaches B with its events, and so does its deletion.
void TestCloudDevices::calendarsFollow()
{
    const QJsonObject created = m_a.call(command("createCalendar", { { "name", "Trips" } }));
    QVERIFY(ok(created));
    const QString id = text(created, "id");
    QVERIFY(ok(m_a.call(added({ cloudEvent("trip-1", "Lisbon", id) }))));
    QVERIFY(ok(m_a.call(command("sync"))));
    QVERIFY(m_cloud.calendar(kAda, id));
    QCOMPARE(m_a.sql(QStringLiteral("SELECT url FROM calendars WHERE id = '%1';").arg(id)),
        QStringLiteral("orvessa://") + id);

    QVERIFY(ok(m_b.call(command("sync"))));
    // B's row is found by its address, because its local id need not be the cloud's. %1 is the
    // column asked for and %2 the calendar's id on the cloud.
    const QString onB = QStringLiteral("SELECT %1 FROM calendars WHERE url = 'orvessa://%2' AND "
                                       "deleted_at IS NULL;");
    QCOMPARE(m_b.sql(onB.arg("name", id)), QStringLiteral("Trips"));
    // chopped(1) takes off the closing semicolon, so that the query can stand inside another one.
    QCOMPARE(m_b.sql(QStringLiteral("SELECT title FROM events WHERE calendar_id = (%1);")
                         .arg(QString(onB).arg("id", id).chopped(1))),
        QStringLiteral("Lisbon"));

    QVERIFY(ok(m_a.call(command("deleteCalendar", { { "id", id } }))));
    QVERIFY(ok(m_a.call(command("sync"))));
    QVERIFY(!m_cloud.calendar(kAda, id));
    QVERIFY(ok(m_b.call(command("sync"))));
    QVERIFY(m_b.sql(onB.arg("name", id)).isEmpty());
    QCOMPARE(m_b.sql("SELECT count(*) FROM events WHERE uid = 'trip-1';"), QStringLiteral("0"));
}

// Three new events go up in one run; the server answers one of them with
// 500: the run says so and that row waits for the next run.
void TestCloudDevices::onePushOfThreeFails()
{
    FakeCloud::Fault refused;
    refused.method = "POST";
    refused.path = QRegularExpression(QStringLiteral("/events$"));
    // The three uploads go to the same path, so the body has to tell which one is refused. The
    // next run sends the same request and must get through, so the fault has to be used up by its
    // first match.
    refused.bodyContains = "\"uid\":\"batch-2\"";
    m_cloud.addFault(refused);
    const QJsonObject answer = m_a.call(added({ cloudEvent("batch-1", "One"),
        cloudEvent("batch-2", "Two"), cloudEvent("batch-3", "Three") }));
    QVERIFY(statuses(answer).contains(QStringLiteral("Orvessa push: 1 event(s) failed")));
    // The third event is synced although the second was refused: one failure does not stop the
    // rest of the run.
    QCOMPARE(
        m_a.sql(
            "SELECT uid || '|' || sync_status FROM events WHERE uid LIKE 'batch-%' ORDER BY uid;"),
        QStringLiteral("batch-1|synced\nbatch-2|pending\nbatch-3|synced"));
    QVERIFY(ok(m_a.call(command("sync"))));
    QCOMPARE(
        m_a.sql("SELECT sync_status FROM events WHERE uid = 'batch-2';"), QStringLiteral("synced"));
    QVERIFY(m_cloud.event(kAda, kPersonal, "batch-2"));
}

// B signed in as Bob, whose account is not the one this data folder synced
// with: no full pass, tick or edit sends anything until B confirms.
void TestCloudDevices::otherUserGetsNothingUntilConfirmed()
{
    QVERIFY(ok(m_b.call(command("signOut"))));
    QVERIFY(ok(m_b.call(command("signIn", { { "user", kBob }, { "password", kPassword } }))));
    QVERIFY(m_b.call(command("pills")).value("mismatch").toBool());
    QVERIFY(ok(m_b.call(command("sync"))));
    QVERIFY(ok(m_b.call(command("tick", { { "seconds", 600 } }))));
    QVERIFY(ok(m_b.call(added({ cloudEvent("bob-edit", "Made as Bob") }))));
    // Bob's sign-in has already succeeded at this point and is not in this list, which must be
    // empty.
    QVERIFY(requestsOf(kBob).isEmpty());
    // The size check keeps the second half honest: on an empty cloud, Bob's missing calendar would
    // prove nothing.
    QVERIFY(m_cloud.calendars.size() > 0 && !m_cloud.calendar(kBob, kPersonal));

    QVERIFY(ok(m_b.call(command("confirmUser"))));
    QVERIFY(!requestsOf(kBob).isEmpty());
    QVERIFY(ok(m_b.call(command("sync"))));
    QVERIFY(m_cloud.calendar(kBob, kPersonal));
    QVERIFY(m_cloud.event(kBob, kPersonal, "bob-edit"));
    // The event was made in the folder that had synced with Ada, so it is also checked that it did
    // not end up in her account.
    QVERIFY(!m_cloud.event(kAda, kPersonal, "bob-edit"));
}

// A device killed while it stores a pull of 10,000 events leaves a whole
// database and no change sequence: the next start pulls them all again.
void TestCloudDevices::killedInALargePull()
{
    // Put into the cloud directly, before the new device signs in, so the whole calendar comes to
    // it in one pull.
    m_cloud.seedEvents(kAda, QStringLiteral("bulk"), kSeeded);
    CloudDevice c;
    QVERIFY(c.start(settings(QStringLiteral("cloud-c"))));
    QVERIFY(ok(c.call(command("signIn", { { "user", kAda }, { "password", kPassword } }))));
    const QString bulk = QStringLiteral("(SELECT id FROM calendars WHERE url = 'orvessa://bulk')");
    QCOMPARE(
        c.sql("SELECT count(*) FROM calendars WHERE url = 'orvessa://bulk';"), QStringLiteral("1"));
    // send() and not call(), which would wait for the answer, while the kill has to fall into the
    // running pull.
    c.send(command("sync"));
    QVERIFY(c.waitForProgress(kSeeded / 5, 120000));
    c.kill();
    QCOMPARE(c.sql("PRAGMA integrity_check;"), QStringLiteral("ok"));
    // The token marks the point from which later pulls ask for changes. Stored before the events
    // were complete, it would make the next start skip those still missing.
    QCOMPARE(c.sql("SELECT delta_sync_token FROM calendars WHERE id = " + bulk + ";"), QString());
    const int stored
        = c.sql("SELECT count(*) FROM events WHERE calendar_id = " + bulk + ";").toInt();
    // Makes sure that the kill really fell into the pull; with all 10000 rows stored, the rest of
    // the case would show nothing.
    QVERIFY2(stored < kSeeded, qPrintable(QString::number(stored)));

    QVERIFY(c.restart());
    QVERIFY(ok(c.call(command("sync"), 180000)));
    // "10000|10000": the first number shows that no event is missing or doubled in the count, the
    // second that the UIDs are all different, so rows from the broken pull were not stored twice.
    QCOMPARE(c.sql("SELECT count(*) || '|' || count(DISTINCT uid) FROM events WHERE calendar_id = "
                 + bulk + ";"),
        QStringLiteral("%1|%1").arg(kSeeded));
    QVERIFY(!c.sql("SELECT delta_sync_token FROM calendars WHERE id = " + bulk + ";").isEmpty());
}

// The service stops accepting A's sign-in: the account pill asks for it.
void TestCloudDevices::lapsedSignInShowsOnThePill()
{
    QVERIFY(text(m_a.call(command("pills")), "accounts").isEmpty());
    m_cloud.revokeSessions(kAda);
    QVERIFY(ok(m_a.call(command("sync"))));
    QCOMPARE(
        text(m_a.call(command("pills")), "accounts"), QStringLiteral("1 account(s) need sign-in"));
    QVERIFY(ok(m_a.call(command("signIn", { { "user", kAda }, { "password", kPassword } }))));
    QVERIFY(text(m_a.call(command("pills")), "accounts").isEmpty());
}

namespace {

QStringList texts(const QJsonValue& list)
{
    QStringList out;
    for (const QJsonValue& value : list.toArray())
        out.append(value.toString());
    return out;
}

} // namespace

// A shares an on-device calendar with three events and two tasks: it is
// registered and they go up, one upload refused waits for the next run, and
// a rename made meanwhile stays. Bob gets it as a calendar shared with him,
// without registering it, and his edit comes back to A. The sharing window
// takes "a/b"'s access away as "a%2Fb" and says when the cloud refuses.
void TestCloudDevices::sharingAnOnDeviceCalendar()
{
    const QString eve = QStringLiteral("eve@example.org");
    // One group of four. The window offers Ada the other three as candidates; the slash in "a/b"
    // tests how a user's name is written into a path.
    m_cloud.groups = { { kAda, kBob, QStringLiteral("a/b"), eve } };
    const QJsonObject created
        = m_a.call(command("createCalendar", { { "name", "Family" }, { "sync", false } }));
    QVERIFY(ok(created));
    const QString id = text(created, "id");
    QVERIFY(ok(m_a.call(added({ cloudEvent("fam-1", "Dinner", id),
        cloudEvent("fam-2", "Picnic", id), cloudEvent("fam-3", "Zoo", id) }))));
    QVERIFY(ok(m_a.call(command("addTasks",
        { { "calendar", id }, { "uids", QJsonArray { "fam-task-1", "fam-task-2" } } }))));
    // Taken after the events and tasks are stored, so the count further down covers what the
    // sharing itself sends.
    const qsizetype before = m_cloud.apiRequests(kAda).size();
    FakeCloud::Fault refused;
    refused.method = "POST";
    refused.path = QRegularExpression(QStringLiteral("/events$"));
    refused.bodyContains = "\"uid\":\"fam-2\"";
    m_cloud.addFault(refused);

    const QJsonObject window
        = m_a.call(command("share", { { "calendar", id }, { "renameTo", "Family & friends" } }));
    QVERIFY(ok(window));
    // In the order in which people() sorts them.
    QCOMPARE(texts(window.value("candidates")), QStringList({ "a/b", kBob, eve }));
    const QStringList sent = requestsOf(kAda, before);
    const QString base = QStringLiteral("/calendar/v1/calendars/") + id;
    // One registration, three events, two tasks and one reading of the members: 1 + 3 + 2 + 1 = 7.
    // The refused upload of fam-2 is among them.
    QCOMPARE(sent.size(), 7);
    // The registration has to go out first, since the uploads name the calendar in their path.
    QCOMPARE(sent.first(), QStringLiteral("POST /calendar/v1/calendars"));
    QCOMPARE(sent.count(QStringLiteral("POST ") + base + "/events"), 3);
    QCOMPARE(sent.count(QStringLiteral("POST ") + base + "/tasks"), 2);
    QCOMPARE(sent.count(QStringLiteral("GET ") + base + "/members"), 1);
    const QString where = QStringLiteral(" FROM events WHERE uid LIKE 'fam-_' ORDER BY uid;");
    QCOMPARE(m_a.sql("SELECT uid || '|' || sync_status" + where),
        QStringLiteral("fam-1|synced\nfam-2|pending\nfam-3|synced"));
    // One row shows three things: the rename survived the registration, the address changed to the
    // cloud's, and sync, off when the calendar was made, is now on.
    QCOMPARE(
        m_a.sql(QStringLiteral("SELECT name || '|' || url || '|' || sync_enabled FROM calendars "
                               "WHERE id = '%1';")
                    .arg(id)),
        QStringLiteral("Family & friends|orvessa://%1|1").arg(id));
    QVERIFY(ok(m_a.call(command("sync"))));
    QVERIFY(m_cloud.event(kAda, id, QStringLiteral("fam-2")));
    QCOMPARE(
        m_a.sql("SELECT sync_status FROM events WHERE uid = 'fam-2';"), QStringLiteral("synced"));

    const QJsonObject shared
        = m_a.call(command("shareWindow", { { "action", "share" }, { "user", kBob } }));
    QVERIFY(ok(shared));
    QCOMPARE(texts(shared.value("members")), QStringList { kBob });
    QCOMPARE(m_cloud.calendar(kAda, id)->members, QStringList { kBob });

    // Bob's device: the calendar comes as shared, nothing registers it, and
    // his retitle reaches A.
    const qsizetype beforeBob = m_cloud.apiRequests(kBob).size();
    QVERIFY(ok(m_b.call(command("sync"))));
    // The local id is needed for the commands to B; the request paths below go on using the
    // cloud's id.
    const QString onB = m_b.sql(QStringLiteral(
        "SELECT id FROM calendars WHERE url = 'orvessa://%1' AND shared_with_me = 1;")
                                    .arg(id));
    QVERIFY(!onB.isEmpty());
    const QList<FakeCloud::Logged> bobs = m_cloud.apiRequests(kBob).mid(beforeBob);
    // A POST to /calendars with this id would register Ada's calendar as one of Bob's own.
    QVERIFY(std::none_of(bobs.cbegin(), bobs.cend(), [&id](const FakeCloud::Logged& request) {
        return request.method == "POST" && request.path == QLatin1String("/calendars")
            && request.body.value("id").toString() == id;
    }));
    QCOMPARE(
        m_b.sql(QStringLiteral("SELECT count(*) FROM events WHERE calendar_id = '%1';").arg(onB)),
        QStringLiteral("3"));
    QVERIFY(ok(m_b.call(command(
        "retitle", { { "uid", "fam-1" }, { "calendar", onB }, { "title", "Dinner at Bob's" } }))));
    QVERIFY(requestsOf(kBob, beforeBob).contains(QStringLiteral("PUT ") + base + "/events/fam-1"));
    QVERIFY(ok(m_a.call(command("sync"))));
    QCOMPARE(m_a.sql("SELECT title FROM events WHERE uid = 'fam-1';"),
        QStringLiteral("Dinner at Bob's"));

    // "a/b" gets it, then loses it after the confirmation.
    QVERIFY(ok(m_a.call(command("shareWindow", { { "action", "share" }, { "user", "a/b" } }))));
    const QJsonObject removed = m_a.call(command("shareWindow",
        { { "action", "remove" }, { "user", "a/b" }, { "shot", "clouddevices-sharing" } }));
    QVERIFY(ok(removed));
    // Taking access away asks first. answerBoxes presses Yes, and the title shows that it was this
    // question.
    QCOMPARE(text(removed.value("boxes").toArray().first().toObject(), "title"),
        QStringLiteral("Stop sharing?"));
    QVERIFY(requestsOf(kAda, before).contains(QStringLiteral("DELETE ") + base + "/share/a%2Fb"));
    QCOMPARE(texts(removed.value("members")), QStringList { kBob });

    // Eve left the group after the window listed her.
    m_cloud.groups = { { kAda, kBob, QStringLiteral("a/b") } };
    const QJsonObject refusedShare
        = m_a.call(command("shareWindow", { { "action", "share" }, { "user", eve } }));
    // "ok" tells that the window is ready again after the click; the refusal itself is found in
    // the recorded box.
    QVERIFY(ok(refusedShare));
    const QJsonArray boxes = refusedShare.value("boxes").toArray();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(text(boxes.first().toObject(), "title"), QStringLiteral("Couldn't share calendar"));
    QCOMPARE(text(boxes.first().toObject(), "text"), QStringLiteral("Sharing failed (HTTP 403)"));
    QCOMPARE(m_cloud.calendar(kAda, id)->members, QStringList { kBob });
}

// A new device of Ada's holds calendars of its own before the sign-in: the
// twin of one A made (same id) merges with no request; its "Work" and
// "Home", which share only their names with A's, wait for the dialog. Cancel
// asks again at the next sign-in; "Merge into synced calendar" moves Work's
// new event, rule, View and default mark to A's Work, and the event goes up
// there; "Keep separate" keeps Home apart and is not asked again.
void TestCloudDevices::duplicatesAfterSignIn()
{
    QStringList onA;
    for (const char* name : { "Work", "Home", "Twin" }) {
        const QJsonObject created = m_a.call(command("createCalendar", { { "name", name } }));
        QVERIFY(ok(created));
        onA.append(text(created, "id"));
    }
    // onA follows the loop above: 0 is Work, 1 is Home, 2 is Twin.
    const QString work = onA[0];
    const QString twin = onA[2];
    QVERIFY(ok(
        m_a.call(added({ cloudEvent("w-a", "Planning", work), cloudEvent("t-a", "Rome", twin) }))));
    QVERIFY(ok(m_a.call(command("sync"))));
    QVERIFY(m_cloud.calendar(kAda, twin) && m_cloud.event(kAda, work, QStringLiteral("w-a")));

    CloudDevice d;
    QVERIFY(d.start(settings(QStringLiteral("cloud-d"))));
    const QJsonObject workHere = d.call(command("createCalendar", { { "name", "Work" } }));
    const QString w2 = text(workHere, "id");
    QVERIFY(ok(d.call(added({ cloudEvent("w-d", "Made on D", w2) }))));
    QVERIFY(ok(d.call(command("refer", { { "calendar", w2 } }))));
    const QString h2 = text(d.call(command("createCalendar", { { "name", "Home" } })), "id");
    // Made with the id of A's calendar, unlike Work and Home, which get ids of their own here and
    // share just the name.
    QVERIFY(ok(d.call(command("createCalendar", { { "id", twin }, { "name", "Twin" } }))));
    QVERIFY(ok(d.call(added({ cloudEvent("t-d", "Florence", twin) }))));

    const qsizetype before = m_cloud.apiRequests(kAda).size();
    const QJsonObject signedIn
        = d.call(command("signIn", { { "user", kAda }, { "password", kPassword } }));
    QVERIFY(ok(signedIn));
    QStringList offered;
    for (const QJsonValue& value : signedIn.value("matches").toArray()) {
        const QJsonObject match = value.toObject();
        offered.append(text(match, "duplicate") + u'>' + text(match, "survivorName"));
    }
    // The ids are random, so both lists are sorted before they are compared.
    offered.sort();
    QStringList expected { h2 + ">Home", w2 + ">Work" };
    expected.sort();
    QCOMPARE(offered, expected);
    QVERIFY(requestsOf(kAda, before).filter(QStringLiteral("/merge")).isEmpty());
    // Looks under both addresses the twin could have: one row means that it was taken over and not
    // added a second time.
    QCOMPARE(d.sql(QStringLiteral("SELECT count(*) FROM calendars WHERE url IN "
                                  "('local://calendar/%1', 'orvessa://%1');")
                       .arg(twin)),
        QStringLiteral("1"));
    QCOMPARE(d.sql(QStringLiteral("SELECT count(*) FROM calendars WHERE id = '%1';").arg(w2)),
        QStringLiteral("1"));

    QVERIFY(ok(d.call(command("mergeDialog", { { "cancel", true } }))));
    QVERIFY(ok(d.call(command("signOut"))));
    const QJsonObject again
        = d.call(command("signIn", { { "user", kAda }, { "password", kPassword } }));
    // Both pairs are offered again, so Cancel has left no decision behind.
    QCOMPARE(again.value("matches").toArray().size(), 2);
    QCOMPARE(d.sql(QStringLiteral("SELECT count(*) FROM calendars WHERE id = '%1';").arg(w2)),
        QStringLiteral("1"));

    QVERIFY(ok(d.call(command("mergeDialog",
        { { "choices", QJsonObject { { w2, "merge" }, { h2, "keep" } } },
            { "shot", "clouddevices-merge" } }))));
    const QString folder = qEnvironmentVariable("CALENDAR_TEST_OUTPUT_DIR");
    for (const char* mode : { "light", "dark" })
        QVERIFY(QFile::exists(QStringLiteral("%1/clouddevices-merge-%2.png").arg(folder, mode)));
    // The id of A's Work as this device stores it. The moved event, the rule, the View and the
    // default mark must all name it now.
    const QString survivor
        = d.sql(QStringLiteral("SELECT id FROM calendars WHERE url = 'orvessa://%1';").arg(work));
    QVERIFY(!survivor.isEmpty());
    QCOMPARE(d.sql(QStringLiteral("SELECT count(*) FROM calendars WHERE id = '%1';").arg(w2)),
        QStringLiteral("0"));
    // Moved, and sent by the change trigger to the synced calendar.
    QCOMPARE(d.sql("SELECT calendar_id || '|' || sync_status FROM events WHERE uid = 'w-d';"),
        survivor + QStringLiteral("|synced"));
    QVERIFY(m_cloud.event(kAda, work, QStringLiteral("w-d")));
    const QString ids = QStringLiteral("[\"%1\"]").arg(survivor);
    // Asked without a condition, so it also requires that there is a single rule: a copy left for
    // the old calendar would add a line.
    QCOMPARE(d.sql("SELECT calendar_ids || '|' || event_calendar_id FROM filter_rules;"),
        ids + u'|' + survivor);
    QCOMPARE(d.sql("SELECT calendar_ids FROM calendar_views WHERE name = 'Only this';"), ids);
    // One id as the answer also means that no second calendar carries the default mark.
    QCOMPARE(d.sql("SELECT id FROM calendars WHERE is_default = 1;"), survivor);
    QCOMPARE(d.sql("SELECT count(*) FROM calendars WHERE name = 'Home';"), QStringLiteral("2"));
    QVERIFY(requestsOf(kAda, before).filter(QStringLiteral("/merge")).isEmpty());

    QVERIFY(ok(d.call(command("signOut"))));
    const QJsonObject settled
        = d.call(command("signIn", { { "user", kAda }, { "password", kPassword } }));
    QVERIFY(ok(settled));
    // Work has nothing left to match, and for Home the answer "keep separate" has been remembered
    // across the sign-out.
    QVERIFY(settled.value("matches").toArray().isEmpty());
    QCOMPARE(d.sql("SELECT count(*) FROM calendars WHERE name = 'Home';"), QStringLiteral("2"));
}

int main(int argc, char** argv)
{
    // The same program plays both parts. The device's part is taken before an application object
    // is made here, because runDevice makes its own and a process can have one. More than two
    // arguments are asked for since argv[2] is read as the start time.
    if (argc > 2 && qstrcmp(argv[1], "--device") == 0)
        return runDevice(argc, argv);
    QApplication app(argc, argv);
    TestCloudDevices test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_clouddevices.moc"
