// Two devices of one user carry their configuration to each other through
// the fake cloud's configuration routes: each device is this program started
// again with "--device", a real state hub and sync orchestrator over a data
// folder of its own, its secrets in gnome-keyring on a private session bus, a
// 100 ms debounce, 1 s timeouts and a 2 s bound on discovery. A real Radicale
// serves the CalDAV account, a real OAuth 2 server the Google sign-in.

#include "app/AccountSecrets.h"
#include "app/AppState.h"
#include "app/Application.h"
#include "app/Platform.h"
#include "app/SyncOrchestrator.h"
#include "model/Account.h"
#include "model/Calendar.h"
#include "model/CalendarKey.h"
#include "model/Clock.h"
#include "platform/orvoaccount/AuthClient.h"
#include "platform/orvoaccount/Client.h"
#include "platform/orvoaccount/TokenStore.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/EventRepository.h"
#include "storage/FilterRuleRepository.h"
#include "storage/StorageFixture.h"
#include "storage/TemplateRepository.h"
#include "storage/ViewRepository.h"
#include "support/DeviceProcess.h"
#include "support/FakeBrowser.h"
#include "support/FakeCloud.h"
#include "support/FakeConfigStore.h"
#include "support/LocalHttpServer.h"
#include "support/OAuthProviders.h"
#include "support/OAuthServer.h"
#include "support/RadicaleServer.h"
#include "support/TestKeyring.h"
#include "support/WidgetFixture.h"
#include "sync/caldav/WebcalSyncClient.h"
#include "sync/cloud/ConfigRecords.h"
#include "sync/cloud/ConfigSyncService.h"
#include "sync/google/AuthService.h"
#include "theme/Theme.h"
#include "ui/sources/AccountFormDialog.h"
#include "ui/sources/SettingsDialog.h"
#include "ui/window/StatusPills.h"
#include "views/TimelineWidget.h"
#include "views/WeekTimelineWidget.h"
#include "views/WeekView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUuid>

#include <csignal>
#include <functional>

namespace {

// One address plays three parts: the cloud login of both devices, the user of the OAuth server and
// the username of the Google account row.
const QString kAda = QStringLiteral("ada@example.org");
const QString kPassword = QStringLiteral("correct horse");
// Ada's Radicale password: it never leaves the device it was typed on.
const QString kDavPassword = QStringLiteral("radicale-Secret-7731");
// The password of a second Radicale user. The last test needs an account of its own, because by
// then the tombstone has already taken dav-ada from B.
const QString kBobDavPassword = QStringLiteral("radicale-Other-4410");
// The SQL in the tests spells this id and the Google one out as literals, and the secret key
// "caldav-password-dav-ada" ends in it, so a new value here has to be carried into those strings
// as well.
const QString kAccount = QStringLiteral("dav-ada");
const QString kGoogle = QStringLiteral("google-ada");
const QString kTeam = QStringLiteral("team@group.example.org");
// How long a device must have been idle before it counts as quiet. It has to stay well above the
// 100 ms debounce: a change made just before starts its cycle inside this window and is waited
// for, where a shorter window would answer too early.
constexpr int kQuietMs = 450;

// A missing key, or a value that is not a string, gives an empty string. Numbers and booleans
// therefore have to be read with toInt() or toBool() instead.
QString text(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toString();
}

// An answer without "ok" counts as a failure, and so does an empty object. The "pills" answer
// carries no "ok", so the tests read its text and don't pass it through here.
bool ok(const QJsonObject& answer)
{
    return answer.value(QStringLiteral("ok")).toBool();
}

// Turns the enum into its key, so the tests can compare with a word such as "Idle". A value the
// enum doesn't know gives an empty string.
QString stateName(Orvessa::ConfigSyncService::State state)
{
    return QString::fromLatin1(
        QMetaEnum::fromType<Orvessa::ConfigSyncService::State>().valueToKey(int(state)));
}

// ---------------------------------------------------------------- device ---

class Device : public QObject
{
public:
    // Builds the device in the order its parts need one another. False means the state could not
    // be initialized, and runDevice() turns that into exit code 2.
    bool start(const QDateTime& now)
    {
        // The clock is pinned before the state is initialized. From then on it moves only when a
        // command brings a "now", so two changes made under one command can carry the same time.
        Clock::setFixedNow(now);
        Application::loadFonts();
        QApplication::setFont(QFont(Theme::sansFamily(), Theme::FontSizeBody));
        if (!m_state.initialize())
            return false;
        m_state.orvoAccount()->setRequestTimeout(1000);
        Orvessa::ConfigSyncService* config = m_state.configSync();
        config->setDebounceInterval(100);
        // frozenServerDuringDiscovery() rests on this bound: with the server stopped, the cycle
        // has to end, and the answer arrive, within 8000 ms.
        config->setDiscoveryBound(2000);
        // Counts the reports of Syncing, whoever asked for the cycle. A cycle started by the
        // debounce therefore shows up in the count next to those the test asked for, which is what
        // idleDevicesStayQuiet() looks for.
        connect(config, &Orvessa::ConfigSyncService::stateChanged, this,
            [this](Orvessa::ConfigSyncService::State state) {
                if (state == Orvessa::ConfigSyncService::State::Syncing)
                    ++m_cycles;
                m_lastState = state;
            });
        m_sync = std::make_unique<SyncOrchestrator>(&m_state);
        // As the main window answers it.
        connect(&m_state, &AppState::syncNowRequested, this, [this] { m_sync->runSyncNow(); });
        m_pills = new StatusPills(&m_state, &m_bar, { {}, {}, {} }, &m_bar);
        // Made last, because run() uses the orchestrator and the pills without checking them; a
        // command must not arrive before they exist.
        m_channel = new DeviceChannel([this](const QJsonObject& command) { run(command); }, this);
        return true;
    }

private:
    // Adds the cycle count and the last reported state to the answer, as they stand when it is
    // written. Both are inserted last, so a command's own "cycles" or "state" would be replaced.
    void reply(QJsonObject out = {})
    {
        out.insert(QStringLiteral("cycles"), m_cycles);
        out.insert(QStringLiteral("state"), stateName(m_lastState));
        DeviceChannel::write(out);
    }

    // Four things have to be over at once: the calendar sync, the cloud pass, the calendars still
    // queued for a run, and the configuration cycle. Without the queue check, the gap between two
    // queued runs would look like rest.
    bool quiet() const
    {
        return !m_state.isSyncing() && !m_sync->cloudPassRunning()
            && m_sync->queuedCalendars().isEmpty() && !m_state.configSync()->isSyncing();
    }

    // `then` runs once nothing has synced for a while (the debounce, a queued
    // run and the store's change notice included).
    void whenQuiet(std::function<void()> then)
    {
        DeviceChannel::whenQuiet(
            this, [this] { return quiet(); }, kQuietMs, std::move(then));
    }

    // Waits for the configuration cycle alone, not for the passes it may set off, which is what
    // lets "noWait" measure the cycle by itself. The first look comes after 20 ms, and `then` runs
    // if no cycle is going on at that moment, so the cycle has to be started before this is
    // called.
    void whenCycleEnded(std::function<void()> then)
    {
        auto* poll = new QTimer(this);
        poll->setInterval(20);
        connect(poll, &QTimer::timeout, this, [this, poll, then] {
            if (m_state.configSync()->isSyncing())
                return;
            // Deleted later, not here: the timer is still emitting, and deleting it now would
            // destroy this lambda together with the `then` it is about to call.
            poll->deleteLater();
            then();
        });
        poll->start();
    }

    // Takes the first match over all accounts, so a name must be unique on the device. The names
    // used here are: Work, Home, Team and Holidays.
    std::optional<Calendar> calendarNamed(const QString& name) const
    {
        for (const Calendar& calendar : m_state.calendars()->getAll()) {
            if (calendar.name == name)
                return calendar;
        }
        return std::nullopt;
    }

    // Turns calendar names into the JSON list of ids that rules and groups store, in the order
    // given. With Work as "w" and Home as "h", the names Work and Home give ["w","h"]. A name that
    // isn't found is left out, so a list of unknown names gives [] and not an error.
    QString idsOf(const QJsonArray& names) const
    {
        QJsonArray ids;
        for (const QJsonValue& name : names) {
            if (const std::optional<Calendar> calendar = calendarNamed(name.toString()))
                ids.append(calendar->id);
        }
        return QString::fromUtf8(QJsonDocument(ids).toJson(QJsonDocument::Compact));
    }

    // As the CalDAV connection dialog stores an account: the row, then its
    // password in the secret store; the full pass finds its calendars.
    bool connectCalDav(const QJsonObject& command)
    {
        Account account;
        account.id = text(command, "id");
        account.name = text(command, "name");
        account.type = QLatin1String(AccountType::CalDAV);
        account.server_url = text(command, "server");
        account.username = text(command, "user");
        account.created_at = account.updated_at = Clock::now().toUTC();
        // storeCalDavPassword() returns an error text, so empty means stored. The password goes
        // first: if the secret store refuses it, no account row is inserted.
        return AccountSecrets::storeCalDavPassword(account.id, text(command, "password")).isEmpty()
            && m_state.accounts()->insert(account);
    }

    // As the sign-in import stores a Google account and its calendar.
    bool addGoogle(const QJsonObject& command)
    {
        Account account;
        account.id = text(command, "id");
        account.name = QStringLiteral("Ada's Google");
        account.type = QLatin1String(AccountType::Google);
        account.username = kAda;
        account.created_at = account.updated_at = Clock::now().toUTC();
        Calendar calendar;
        // A random id, so a test can't name this calendar in advance and finds it by its account
        // instead.
        calendar.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        calendar.account_id = account.id;
        calendar.url = text(command, "calendar");
        calendar.name = QStringLiteral("Team");
        calendar.color = QStringLiteral("#f4511e");
        calendar.sync_enabled = true;
        // Computed from the account type and the url, not from the random id, so it doesn't depend
        // on the device's own id for the calendar. If no key can be computed, the column stays
        // empty.
        calendar.canonical_key
            = Orvessa::CalendarKey::compute(account.type, calendar.url).value_or(QString());
        calendar.created_at = calendar.updated_at = Clock::now().toUTC();
        // The account goes in first because the calendar row refers to it; if that insert fails,
        // the calendar is not tried.
        return m_state.accounts()->insert(account) && m_state.calendars()->insert(calendar);
    }

    bool addFeed(const QJsonObject& command)
    {
        // A feed has no account of its own: its calendar goes under the shared subscriptions
        // account, which is fetched or made here first.
        const Account subscriptions = Webcal::ensureSubscriptionsAccount(&m_state);
        Calendar calendar;
        calendar.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        calendar.account_id = subscriptions.id;
        calendar.url = text(command, "url");
        calendar.name = text(command, "name");
        calendar.is_read_only = true;
        calendar.canonical_key
            = Orvessa::CalendarKey::compute(QLatin1String(AccountType::Webcal), calendar.url)
                  .value_or(QString());
        calendar.created_at = calendar.updated_at = Clock::now().toUTC();
        return m_state.calendars()->insert(calendar);
    }

    bool addRule(const QJsonObject& command)
    {
        FilterRule rule;
        rule.id = text(command, "id");
        rule.name = text(command, "name");
        rule.type = QLatin1String(FilterType::Pattern);
        rule.priority = 10;
        // The title is put into the JSON text as it is, so it must not hold a quote or a
        // backslash. "Lunch" gives {"runtimeType":"pattern","titleContains":["Lunch"]}.
        rule.conditions = QStringLiteral("{\"runtimeType\":\"pattern\",\"titleContains\":[\"%1\"]}")
                              .arg(text(command, "title"));
        // The names are looked up now, so the calendars must already be on the device. That is why
        // the test runs a sync between connecting the account and adding the rule.
        rule.calendar_ids = idsOf(command.value("calendars").toArray());
        rule.created_at = rule.updated_at = Clock::now().toUTC();
        return m_state.filterRules()->insert(rule);
    }

    bool addGroup(const QJsonObject& command)
    {
        ViewDef view;
        // The id comes from the command, not from a random UUID, so the test can ask B's database
        // for the same group by "both".
        view.id = text(command, "id");
        view.name = text(command, "name");
        view.color = QStringLiteral("#3366cc");
        view.calendar_ids = idsOf(command.value("calendars").toArray());
        view.sort_order = 10;
        view.created_at = view.updated_at = Clock::now().toUTC();
        return m_state.views()->insert(view);
    }

    bool addTemplate(const QJsonObject& command)
    {
        EventTemplate tmpl;
        tmpl.id = text(command, "id");
        tmpl.name = tmpl.title = text(command, "name");
        tmpl.duration_minutes = 30;
        tmpl.reminders = { 10 };
        // An unknown calendar name leaves the template without a calendar and still inserts it,
        // where setColor() fails on the same input.
        const std::optional<Calendar> calendar = calendarNamed(text(command, "calendar"));
        tmpl.calendar_id = calendar ? calendar->id : QString();
        tmpl.created_at = Clock::now().toUTC();
        return m_state.templates()->insert(tmpl);
    }

    // As the calendar form saves a new colour.
    bool setColor(const QJsonObject& command)
    {
        std::optional<Calendar> calendar = calendarNamed(text(command, "calendar"));
        if (!calendar)
            return false;
        calendar->color = text(command, "color");
        // The time has to move with the colour: the cloud keeps a record only when it is newer
        // than the one it holds, so an unchanged time would leave the old colour there.
        calendar->updated_at = Clock::now().toUTC();
        return m_state.calendars()->update(*calendar);
    }

    // Besides changing a name, this is how the tests give B something new to pull about an
    // account, so that B's next cycle deals with that account again.
    bool renameAccount(const QJsonObject& command)
    {
        std::optional<Account> account = m_state.accounts()->getById(text(command, "id"));
        if (!account)
            return false;
        account->name = text(command, "name");
        account->updated_at = Clock::now().toUTC();
        return m_state.accounts()->update(*account);
    }

    // The password typed into the account form, saved with its button.
    bool typePassword(const QJsonObject& command)
    {
        const std::optional<Account> account = m_state.accounts()->getById(text(command, "id"));
        if (!account)
            return false;
        // The dialog is neither shown nor run with exec(): the keys and the click go straight to
        // its widgets. A form that doesn't accept the input keeps its default result, Rejected,
        // and the command answers false.
        AccountFormDialog dialog(&m_state, *account, nullptr);
        auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("password"));
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        if (!field || !buttons)
            return false;
        QTest::keyClicks(field, text(command, "password"));
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        return dialog.result() == QDialog::Accepted;
    }

    // The Preferences dialog, changed as the user would, then OK.
    void preferences(const QJsonObject& command)
    {
        // On the heap because the "Sync now" branch returns while the dialog still has to live,
        // until the cycle has ended and its status has been read.
        auto* dialog = new SettingsDialog(&m_state, m_state.theme(), nullptr);
        // Only what the command names is changed; a setting it leaves out keeps the value the
        // dialog opened with. The number is an index into the combo box, and index 1 is stored as
        // "1" under ui/weekStartDay.
        if (command.contains("weekStart"))
            dialog->findChild<QComboBox*>(QStringLiteral("weekStart"))
                ->setCurrentIndex(command.value("weekStart").toInt());
        if (command.contains("accounts")) {
            for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
                // The box is found by how its label begins, so whatever follows the bracket
                // doesn't matter. If no label matches, nothing is changed and the answer still
                // says ok; the test notices by what B then holds.
                if (box->text().startsWith(QLatin1String("Accounts (")))
                    box->setChecked(command.value("accounts").toBool());
            }
        }
        if (!command.value("syncNow").toBool()) {
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            dialog->deleteLater();
            whenQuiet([this] { reply({ { "ok", true } }); });
            return;
        }
        // "Sync now", then the status the dialog shows once the cycle ended.
        QTest::mouseClick(
            dialog->findChild<QPushButton*>(QStringLiteral("syncNow")), Qt::LeftButton);
        // The label is read before the dialog is closed, and the text is copied into the second
        // lambda, because the dialog may be gone by the time the device is quiet and the answer is
        // written.
        whenCycleEnded([this, dialog] {
            const QString status = dialog->findChild<QLabel*>(QStringLiteral("syncStatus"))->text();
            dialog->reject();
            dialog->deleteLater();
            whenQuiet([this, status] { reply({ { "ok", true }, { "status", status } }); });
        });
    }

    // B's week: which events show, where, and the picture of the timeline.
    QJsonObject week(const QJsonObject& command)
    {
        // Kept until the device quits: its reads may still answer later.
        m_week = std::make_unique<WeekView>(&m_state, true);
        WeekView& view = *m_week;
        view.setAnchorDate(QDate::fromString(text(command, "date"), Qt::ISODate));
        // A fixed size gives the blocks the same room on each run, and enough width for the test
        // to read colours inside a day column.
        view.resize(1200, 900);
        view.show();
        // Grabbed from the timeline and not from the whole view, because the test uses the block
        // rects below as pixel positions in this picture. The grab also paints the timeline before
        // paintedBlocks() is read.
        const QImage picture = view.timeline()->grab().toImage();
        const QString folder = qEnvironmentVariable("CALENDAR_TEST_OUTPUT_DIR");
        const QString path = folder + QStringLiteral("/%1-timeline.png").arg(text(command, "shot"));
        // A failed save isn't reported here. The test sees it when it loads the path and gets a
        // null image.
        picture.save(path);
        saveScreenshots(m_state.theme(), &view, text(command, "shot"));
        QJsonArray blocks;
        for (const TimelineWidget::Block& block : view.timeline()->paintedBlocks()) {
            // The label is looked up in the database by the block's id, giving for example
            // "Home/Lunch". An event or calendar that isn't found leaves its half empty, so the
            // label still has its slash.
            const std::optional<Event> event = m_state.events()->getById(block.id);
            const std::optional<Calendar> calendar
                = event ? m_state.calendars()->getById(event->calendar_id) : std::nullopt;
            blocks.append(QJsonObject { { "label",
                                            (calendar ? calendar->name : QString()) + u'/'
                                                + (event ? event->title : QString()) },
                { "rect",
                    QJsonArray { block.rect.x(), block.rect.y(), block.rect.width(),
                        block.rect.height() } } });
        }
        view.hide();
        return { { "ok", true }, { "blocks", blocks }, { "picture", path } };
    }

    // Answers whether a non-empty secret is held, without sending the secret itself. A store that
    // can't be opened and a failed read also give false, so a "not held" says more when the same
    // key was seen as held before.
    bool hasSecret(const QString& key) const
    {
        const std::unique_ptr<OrvoAccount::TokenStore> store
            = OrvoAccount::TokenStore::create(Platform::tokenStoreAppId());
        return store && !store->read(key).value_or(QString()).isEmpty();
    }

    void run(const QJsonObject& command)
    {
        // The test's one clock: the cloud keeps a record only when it is
        // newer than the one it holds, so both devices share a timeline.
        if (command.contains("now"))
            Clock::setFixedNow(QDateTime::fromString(text(command, "now"), Qt::ISODateWithMs));
        const QString name = text(command, "cmd");
        OrvoAccount::Client* account = m_state.orvoAccount();
        if (name == QLatin1String("signIn")) {
            // Connected before login() so the signal can't be missed, and for one shot only, so a
            // later signIn doesn't get a second answer from this one. The answer waits for quiet,
            // because signing in can set off a sync.
            connect(
                account->auth(), &OrvoAccount::AuthClient::loginSucceeded, this,
                [this] { whenQuiet([this] {
                             reply({ { "ok", true } });
                         }); },
                Qt::SingleShotConnection);
            account->auth()->login(text(command, "user"), text(command, "password"));
        } else if (name == QLatin1String("configSync")) {
            // After whatever runs now: a cycle of its own, and the full pass
            // it may ask for unless told not to wait.
            const bool wait = !command.value("noWait").toBool();
            whenQuiet([this, wait] {
                m_state.configSync()->syncNow();
                // With "noWait" the answer leaves as soon as the cycle is seen to have ended, so
                // the caller can time the cycle. Otherwise a pass that the cycle asked for is
                // waited out too.
                whenCycleEnded([this, wait] {
                    if (!wait)
                        reply({ { "ok", true } });
                    else
                        whenQuiet([this] { reply({ { "ok", true } }); });
                });
            });
        } else if (name == QLatin1String("sync")) {
            m_sync->runSyncNow(SyncOrchestrator::Trigger::User);
            whenQuiet([this] { reply({ { "ok", true } }); });
        } else if (name == QLatin1String("wait")) {
            // Without "ms" this is a delay of 0, so a plain "wait" answers as soon as the device
            // is quiet. With "ms" the device first gets that long to start something by itself.
            QTimer::singleShot(command.value("ms").toInt(), this, [this] {
                whenQuiet([this] { reply({ { "ok", true } }); });
            });
        } else if (name == QLatin1String("do")) {
            const QString what = text(command, "what");
            // Stays false for a `what` that no branch knows, so a misspelt action fails the test
            // instead of passing unnoticed.
            bool done = false;
            if (what == QLatin1String("connectCalDav"))
                done = connectCalDav(command);
            else if (what == QLatin1String("addGoogle"))
                done = addGoogle(command);
            else if (what == QLatin1String("addFeed"))
                done = addFeed(command);
            else if (what == QLatin1String("addRule"))
                done = addRule(command);
            else if (what == QLatin1String("addGroup"))
                done = addGroup(command);
            else if (what == QLatin1String("addTemplate"))
                done = addTemplate(command);
            else if (what == QLatin1String("setColor"))
                done = setColor(command);
            else if (what == QLatin1String("renameAccount"))
                done = renameAccount(command);
            else if (what == QLatin1String("typePassword"))
                done = typePassword(command);
            // Answered after the quiet, not right after the change, so a cycle that the change set
            // off through the debounce is over before the next command arrives.
            whenQuiet([this, done] { reply({ { "ok", done } }); });
        } else if (name == QLatin1String("preferences")) {
            preferences(command);
        } else if (name == QLatin1String("configureGoogle")) {
            // The build's Google client, pointed at the test's servers.
            ProviderConfig config;
            config.clientId = QLatin1String(OAuthServer::kGoogleClientId);
            config.clientSecret = QLatin1String(OAuthServer::kGoogleSecret);
            // The OAuth server gives both the sign-in page and the tokens, while calendar requests
            // go to a separate local server whose answers the test controls.
            config.signInBase = config.tokenBase = text(command, "tokenBase");
            config.apiBase = text(command, "apiBase");
            config.tokenStoreAppId = Platform::tokenStoreAppId();
            config.requestTimeoutMs = 1000;
            Google::AuthService::configure(config);
            reply({ { "ok", true } });
        } else if (name == QLatin1String("signInGoogle")) {
            // What a finished sign-in leaves: the tokens, and no mark.
            ProviderTokens tokens;
            tokens.accessToken = text(command, "access");
            tokens.refreshToken = text(command, "refresh");
            // Counted from the pinned clock, which moves a second per command. With 30, the token
            // is still valid for the next few commands but close to its end.
            tokens.expiresAt = Clock::now().toUTC().addSecs(command.value("expiresIn").toInt());
            bool stored = Google::AuthService::storeTokens(text(command, "id"), tokens);
            if (std::optional<Account> google = m_state.accounts()->getById(text(command, "id"))) {
                google->last_sync_error.clear();
                // update() stands before `stored` so that the mark is cleared even when the tokens
                // could not be stored; the answer is true only if both worked.
                stored = m_state.accounts()->update(*google) && stored;
            }
            reply({ { "ok", stored } });
        } else if (name == QLatin1String("secret")) {
            reply({ { "ok", true }, { "held", hasSecret(text(command, "key")) } });
        } else if (name == QLatin1String("pills")) {
            // Refreshed on request, so the answer shows the accounts as they are now and doesn't
            // depend on a signal having reached the pills.
            m_pills->refreshAccountAttentionPill();
            QToolButton* accounts = m_pills->accountPill();
            // isHidden() and not isVisible(): the status bar is never shown, so no child of it is
            // visible, while isHidden() still tells whether the pill itself was hidden. A hidden
            // pill is answered as an empty text.
            reply({ { "accounts", accounts->isHidden() ? QString() : accounts->text() } });
        } else if (name == QLatin1String("week")) {
            reply(week(command));
        } else if (name == QLatin1String("quit")) {
            reply({ { "ok", true } });
            // Quits from the event loop, after the answer has been written and this call has
            // returned.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        } else {
            reply({ { "ok", false }, { "error", QStringLiteral("unknown command") } });
        }
    }

    // Declared first and so destroyed last: the orchestrator, the pills and the week view all hold
    // its address.
    AppState m_state;
    std::unique_ptr<SyncOrchestrator> m_sync;
    QStatusBar m_bar;
    StatusPills* m_pills = nullptr;
    DeviceChannel* m_channel = nullptr;
    std::unique_ptr<WeekView> m_week;
    int m_cycles = 0;
    Orvessa::ConfigSyncService::State m_lastState = Orvessa::ConfigSyncService::State::Idle;
};

// The device side of the program. It runs until a "quit" command ends the event loop; argv[2] is
// the time at which its clock starts.
int runDevice(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Both names are set before the Device, and with it its AppState, is constructed, because Qt
    // builds its standard data paths from them.
    QApplication::setOrganizationName(QStringLiteral("Orvessa"));
    QApplication::setApplicationName(QStringLiteral("Calendar"));
    Device device;
    if (!device.start(QDateTime::fromString(QString::fromLocal8Bit(argv[2]), Qt::ISODate)))
        return 2;
    return app.exec();
}

// ------------------------------------------------------------------ test ---

// Each command a second after the one before, on either device.
QDateTime g_now = QDateTime(QDate(2025, 3, 3), QTime(10, 0), Qt::UTC);

// The test's handle on one device process. Commands go through the channel, while results are
// mostly read from the device's database file, so a check sees what was stored and not what the
// device says about itself.
class ConfigDevice : public DeviceProcess
{
public:
    QString sql(const QString& query) const { return sqliteCli(database(), query); }
    QJsonObject cmd(const char* name, QJsonObject arguments = {}, int milliseconds = 60000)
    {
        // Moved before the command is sent, so the first one carries 10:00:01 and each later one a
        // newer time, whichever device it goes to. A command sent with call() directly carries no
        // "now" and leaves the device's clock where it was.
        g_now = g_now.addSecs(1);
        arguments.insert(QStringLiteral("now"), g_now.toString(Qt::ISODateWithMs));
        return call(deviceCommand(name, arguments), milliseconds);
    }
    QJsonObject act(const char* what, QJsonObject arguments = {})
    {
        arguments.insert(QStringLiteral("what"), QLatin1String(what));
        return cmd("do", arguments);
    }
    // One configuration cycle, answered once the device is quiet again. To carry a change over,
    // A's cycle comes first and pushes it, then B's pulls it.
    QJsonObject cycle() { return cmd("configSync"); }
};

// An event as another CalDAV client puts it into Radicale.
bool putEvent(const RadicaleServer& radicale, const QString& collection, const QString& uid,
    const QString& title, const QString& start)
{
    // The uid also names the file in the collection. "lunch-work" at 20250304T120000Z becomes a
    // one-hour event from 12:00 to 13:00 UTC, stored as lunch-work.ics.
    const QString body = QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//"
                                        "Test//EN\r\nBEGIN:VEVENT\r\nUID:%1\r\nDTSTAMP:"
                                        "20250301T000000Z\r\nDTSTART:%3\r\nDURATION:PT1H\r\n"
                                        "SUMMARY:%2\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
                             .arg(uid, title, start);
    QProcess curl;
    curl.start(QStringLiteral("curl"),
        { QStringLiteral("--silent"), QStringLiteral("--output"), QStringLiteral("/dev/null"),
            QStringLiteral("--write-out"), QStringLiteral("%{http_code}"), QStringLiteral("--user"),
            QStringLiteral("ada:") + kDavPassword, QStringLiteral("--request"),
            QStringLiteral("PUT"), QStringLiteral("--header"),
            QStringLiteral("Content-Type: text/calendar"), QStringLiteral("--data-binary"), body,
            radicale.url(collection + uid + QStringLiteral(".ics")).toString() });
    // The answer's body goes to /dev/null, so the output is the status code alone. Anything but
    // 201 counts as a failure, and so does a curl that hasn't finished after 20 seconds.
    return curl.waitForFinished(20000) && curl.readAllStandardOutput() == "201";
}

// Reads back the four numbers that week() wrote: x, y, width, height. A block that wasn't found
// has no "rect" and gives an empty rectangle.
QRect rectOf(const QJsonObject& block)
{
    const QJsonArray r = block.value("rect").toArray();
    return { r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt() };
}

} // namespace

// The tests are one story and can't be run singly or reordered: Qt Test runs the slots as
// declared, and later ones use the accounts, the stub ids and the sign-in that earlier ones left
// on the two devices.
class TestConfigDevices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void accountTravelsWithoutItsPassword();
    void passwordTypedOnBTakesOverTheStubs();
    void idleDevicesStayQuiet();
    void hostileRecordsMoveNoPassword();
    void googleAccountSignsInOnB();
    void bucketOffAndOnAgain();
    void failedPushShowsInPreferences_data();
    void failedPushShowsInPreferences();
    void frozenServerDuringDiscovery();

private:
    // Both devices get the same cloud and the same starting time; the name sets them apart and
    // gives each a folder of its own.
    DeviceProcess::Settings settings(const QString& name)
    {
        DeviceProcess::Settings out { name, m_folder.filePath(name), m_cloud.authUrl(),
            m_cloud.apiUrl(), m_start, {} };
        return out;
    }
    QStringList loggedBodies() const
    {
        QStringList bodies;
        for (const FakeCloud::Logged& entry : m_cloud.log)
            bodies.append(QString::fromUtf8(QJsonDocument(entry.body).toJson()));
        return bodies;
    }
    // What B's database holds of the configuration, with every updated_at.
    QString times(ConfigDevice& device) const
    {
        // Sorted over all five tables, so two results can be compared as plain text: they are
        // equal only if the same ids carry the same times. Rows marked as deleted are counted in
        // as well.
        return device.sql(
            "SELECT group_concat(t, ',') FROM (SELECT id || '@' || updated_at AS t FROM accounts "
            "UNION ALL SELECT id || '@' || updated_at FROM calendars UNION ALL SELECT id || '@' "
            "|| updated_at FROM filter_rules UNION ALL SELECT id || '@' || updated_at FROM "
            "calendar_views UNION ALL SELECT id || '@' || updated_at FROM event_templates "
            "ORDER BY 1);");
    }

    TestKeyring m_keyring;
    FakeCloud m_cloud;
    // Built on m_cloud, so it has to be declared after it.
    FakeConfigStore m_config { m_cloud };
    RadicaleServer m_radicale;
    OAuthServer m_oauth;
    LocalHttpServer m_googleApi;
    QTemporaryDir m_folder;
    // The same moment g_now starts from, so the first command's time is one second after the
    // devices' own start.
    QDateTime m_start = QDateTime(QDate(2025, 3, 3), QTime(10, 0), Qt::UTC);
    ConfigDevice m_a;
    ConfigDevice m_b;
    // The ids B gave to the two calendars before it had the password. The first test fills them
    // in, and the second checks that the real calendars keep them.
    QString m_workStub;
    QString m_homeStub;
};

void TestConfigDevices::initTestCase()
{
    QVERIFY2(m_keyring.start(), qPrintable(m_keyring.error()));
    m_cloud.addUser(kAda, kPassword);
    QVERIFY(m_cloud.listen());
    m_radicale.addUser(QStringLiteral("ada"), kDavPassword);
    m_radicale.addUser(QStringLiteral("bob"), kBobDavPassword);
    QVERIFY2(m_radicale.start(), qPrintable(m_radicale.output()));
    QVERIFY(
        m_radicale.makeCalendar(QStringLiteral("ada"), kDavPassword, QStringLiteral("/ada/work/"),
            QStringLiteral("Work"), QStringLiteral("#0b8043"), { QStringLiteral("VEVENT") }));
    QVERIFY(
        m_radicale.makeCalendar(QStringLiteral("ada"), kDavPassword, QStringLiteral("/ada/home/"),
            QStringLiteral("Home"), QStringLiteral("#039be5"), { QStringLiteral("VEVENT") }));
    // Two events with one title at one hour, in different calendars: a rule that went by title
    // alone would hide both, and without the rule they would share the column's width. "Review" at
    // 15:00 overlaps neither and shows how wide a full column is.
    QVERIFY(putEvent(m_radicale, "/ada/work/", "lunch-work", "Lunch", "20250304T120000Z"));
    QVERIFY(putEvent(m_radicale, "/ada/home/", "lunch-home", "Lunch", "20250304T120000Z"));
    QVERIFY(putEvent(m_radicale, "/ada/work/", "review", "Review", "20250304T150000Z"));
    QVERIFY2(m_oauth.start(), qPrintable(m_oauth.output()));
    QVERIFY(m_googleApi.listen());
    // The devices start last, because settings() asks the cloud for its addresses, which it has
    // once it listens.
    QVERIFY(m_a.start(settings(QStringLiteral("config-a"))));
    QVERIFY(m_b.start(settings(QStringLiteral("config-b"))));
}

void TestConfigDevices::cleanupTestCase()
{
    m_a.stop();
    m_b.stop();
}

// A connects Radicale with a password, picks both calendars, hides "Lunch"
// in Work, groups both, makes a template, starts the week on Monday and
// gives Home a colour; B gets all of it but the password.
void TestConfigDevices::accountTravelsWithoutItsPassword()
{
    for (ConfigDevice* device : { &m_a, &m_b })
        QVERIFY(ok(device->call(
            deviceCommand("signIn", { { "user", kAda }, { "password", kPassword } }))));
    QVERIFY(ok(m_a.act("connectCalDav",
        { { "id", kAccount }, { "name", "Radicale" }, { "server", m_radicale.url().toString() },
            { "user", "ada" }, { "password", kDavPassword } })));
    // This pass finds the calendars. The rule, the group and the template below look them up by
    // name and would come out without them if they were added earlier.
    QVERIFY(ok(m_a.cmd("sync")));
    QCOMPARE(m_a.sql("SELECT group_concat(name, ',') FROM (SELECT name FROM calendars WHERE "
                     "account_id = 'dav-ada' ORDER BY name);"),
        QStringLiteral("Home,Work"));
    QVERIFY(ok(m_a.act("addRule",
        { { "id", "no-lunch" }, { "name", "No lunch at work" }, { "title", "Lunch" },
            { "calendars", QJsonArray { "Work" } } })));
    QVERIFY(ok(m_a.act("addGroup",
        { { "id", "both" }, { "name", "Both" }, { "calendars", QJsonArray { "Work", "Home" } } })));
    QVERIFY(ok(m_a.act(
        "addTemplate", { { "id", "standup" }, { "name", "Standup" }, { "calendar", "Work" } })));
    QVERIFY(ok(m_a.act("setColor", { { "calendar", "Home" }, { "color", "#8e24aa" } })));
    QVERIFY(ok(m_a.cmd("preferences", { { "weekStart", 1 } })));
    QVERIFY(ok(m_a.cycle()));
    QVERIFY(ok(m_b.cycle()));

    // The password is looked for in three places: the requests the cloud received, the records it
    // keeps, and the full dump of its data.
    for (const QString& body : loggedBodies())
        QVERIFY2(!body.contains(kDavPassword), qPrintable(body.left(200)));
    QVERIFY(!m_config.holdsText(kDavPassword));
    QVERIFY(!QJsonDocument(m_cloud.dump()).toJson().contains(kDavPassword.toUtf8()));

    QCOMPARE(m_b.sql("SELECT type || '|' || username || '|' || last_sync_error FROM accounts "
                     "WHERE id = 'dav-ada';"),
        QStringLiteral("caldav|ada|Password missing"));
    QCOMPARE(text(m_b.cmd("pills"), "accounts"), QStringLiteral("1 account(s) need password"));
    QVERIFY(!m_b.cmd("secret", { { "key", "caldav-password-dav-ada" } }).value("held").toBool());
    // B's rows are stubs at this point: read-only and not synced, but already with their colours,
    // Home's being the one A chose and Work's the one from the server.
    QCOMPARE(m_b.sql("SELECT group_concat(name || '|' || color || '|' || is_read_only || '|' || "
                     "sync_enabled, ',') FROM (SELECT * FROM calendars WHERE account_id = "
                     "'dav-ada' ORDER BY name);"),
        QStringLiteral("Home|#8e24aa|1|0,Work|#0b8043|1|0"));
    m_workStub
        = m_b.sql("SELECT id FROM calendars WHERE account_id = 'dav-ada' AND name = 'Work';");
    m_homeStub
        = m_b.sql("SELECT id FROM calendars WHERE account_id = 'dav-ada' AND name = 'Home';");
    // Here and in the next two checks the references hold B's ids, not A's: they were translated
    // on arrival, as each device has its own id for a calendar.
    QCOMPARE(m_b.sql("SELECT calendar_ids FROM filter_rules WHERE id = 'no-lunch';"),
        QStringLiteral("[\"%1\"]").arg(m_workStub));
    QCOMPARE(m_b.sql("SELECT calendar_ids FROM calendar_views WHERE id = 'both';"),
        QStringLiteral("[\"%1\",\"%2\"]").arg(m_workStub, m_homeStub));
    QCOMPARE(m_b.sql("SELECT calendar_id FROM event_templates WHERE id = 'standup';"), m_workStub);
    QCOMPARE(
        m_b.sql("SELECT value FROM settings WHERE key = 'ui/weekStartDay';"), QStringLiteral("1"));
    QVERIFY(
        m_b.sql("SELECT value FROM settings WHERE key = 'ui/weekStartDay/customized';").isEmpty());
}

// Typed into B's account form, the password lets the next pass find the two
// calendars: they take over the stubs, so rule, group and template point at
// them; "Lunch" is hidden in Work only, and B's week starts on Monday.
void TestConfigDevices::passwordTypedOnBTakesOverTheStubs()
{
    QVERIFY(ok(m_b.act("typePassword", { { "id", kAccount }, { "password", kDavPassword } })));
    QVERIFY(ok(m_b.cmd("sync")));
    // The ids are the ones noted in the first test; only the flags have changed, from 1|0 to 0|1.
    // New ids would leave the rule, the group and the template pointing at nothing.
    QCOMPARE(m_b.sql("SELECT group_concat(id || '|' || name || '|' || is_read_only || '|' || "
                     "sync_enabled, ',') FROM (SELECT * FROM calendars WHERE account_id = "
                     "'dav-ada' ORDER BY name);"),
        QStringLiteral("%1|Home|0|1,%2|Work|0|1").arg(m_homeStub, m_workStub));
    QCOMPARE(m_b.sql("SELECT last_sync_error FROM accounts WHERE id = 'dav-ada';"), QString());
    QVERIFY(text(m_b.cmd("pills"), "accounts").isEmpty());
    // Both lunches are stored although one will not be shown: the rule works on the display and
    // leaves the events alone.
    QCOMPARE(m_b.sql("SELECT count(*) FROM events WHERE title = 'Lunch';"), QStringLiteral("2"));

    const QJsonObject week
        = m_b.cmd("week", { { "date", "2025-03-04" }, { "shot", "configdevices-week-b" } });
    QStringList labels;
    QJsonObject lunch;
    QJsonObject review;
    for (const QJsonValue& value : week.value("blocks").toArray()) {
        const QJsonObject block = value.toObject();
        labels.append(text(block, "label"));
        if (text(block, "label") == QLatin1String("Home/Lunch"))
            lunch = block;
        if (text(block, "label") == QLatin1String("Work/Review"))
            review = block;
    }
    // Sorted because the order of painting isn't part of what is tested.
    labels.sort();
    QCOMPARE(labels, (QStringList { "Home/Lunch", "Work/Review" }));
    // The hidden Work lunch leaves Home's the whole day column: its two halves
    // are one colour, Home's, and not Work's.
    const QImage picture(text(week, "picture"));
    QVERIFY(!picture.isNull());
    // Review has its hour to itself, so its rect spans the full width of the day column.
    const QRect column = rectOf(review);
    const QRect lunchRect = rectOf(lunch);
    QCOMPARE(lunchRect.width(), column.width());
    const int y = lunchRect.center().y();
    // Two points at a quarter and three quarters of the column. With a left edge of 100 and a
    // width of 160 they are at 140 and 220, so a second event beside Home's lunch would be hit by
    // one of them.
    const QColor left = picture.pixelColor(column.left() + column.width() / 4, y);
    const QColor right = picture.pixelColor(column.left() + column.width() * 3 / 4, y);
    const QColor work = picture.pixelColor(column.left() + column.width() / 4, column.center().y());
    QCOMPARE(left, right);
    QVERIFY(left != work);
    // Tells Home's colour from Work's: in #8e24aa blue is 170 and green 36, in #0b8043 blue is 67
    // and green 128.
    QVERIFY2(left.blue() > left.green(), qPrintable(left.name()));
    QCOMPARE(
        m_b.sql("SELECT value FROM settings WHERE key = 'ui/weekStartDay';"), QStringLiteral("1"));
}

// Three more cycles on each device with a calendar pass between them: no
// updated_at moves, no cycle starts of itself, the cloud records no change.
void TestConfigDevices::idleDevicesStayQuiet()
{
    // A goes twice: the first round lets B pull what A had left, the second lets A pull what B
    // pushed in turn. The values noted below are then those of two settled devices.
    for (ConfigDevice* device : { &m_a, &m_b, &m_a })
        QVERIFY(ok(device->cycle()));
    const qint64 number = m_config.lastNumber(kAda);
    const QString timesA = times(m_a);
    const QString timesB = times(m_b);
    const int cyclesA = m_a.cmd("wait").value("cycles").toInt();
    const int cyclesB = m_b.cmd("wait").value("cycles").toInt();
    for (int round = 0; round < 3; ++round) {
        for (ConfigDevice* device : { &m_a, &m_b }) {
            QVERIFY(ok(device->cycle()));
            // Sent with call(), so this pass brings no new time.
            QVERIFY(ok(device->call(deviceCommand("sync"))));
        }
    }
    // Three cycles were asked for, so the count may grow by three and no more. The 300 ms give the
    // debounce of 100 ms time to fire, in case the last pass had set off a cycle.
    QCOMPARE(m_b.cmd("wait", { { "ms", 300 } }).value("cycles").toInt(), cyclesB + 3);
    QCOMPARE(m_a.cmd("wait", { { "ms", 300 } }).value("cycles").toInt(), cyclesA + 3);
    QCOMPARE(m_config.lastNumber(kAda), number);
    QCOMPARE(times(m_a), timesA);
    QCOMPARE(times(m_b), timesB);
}

// A hostile record moves the account to another server on another port: B
// sends it no password and shows "Password missing"; a pulled tombstone
// takes the account's secrets from B's store.
void TestConfigDevices::hostileRecordsMoveNoPassword()
{
    LocalHttpServer elsewhere;
    QVERIFY(elsewhere.listen());
    const FakeConfigStore::Record* kept = m_config.find(kAda, "caldav_accounts", kAccount);
    QVERIFY(kept);
    // The record is copied before store() is called, as `kept` points into the store that the call
    // changes.
    QJsonObject moved = kept->data;
    moved.insert("server_url", elsewhere.url("/").toString());
    // Made newer than the record it replaces; otherwise the cloud would keep the old one and B
    // would never see the move.
    moved.insert("updated_at", moved.value("updated_at").toDouble() + 60000);
    QVERIFY(m_config.store(kAda, Orvessa::ConfigRecords::change("caldav_accounts", moved)));
    QVERIFY(ok(m_b.cycle()));
    QVERIFY(ok(m_b.cmd("sync")));
    // B may well ask the new server something; what counts is that no request carries credentials.
    for (const LocalHttpServer::Request& request : elsewhere.requests())
        QVERIFY(request.header("authorization").isEmpty());
    QCOMPARE(
        m_b.sql("SELECT server_url || '|' || last_sync_error FROM accounts WHERE id = 'dav-ada';"),
        elsewhere.url("/").toString() + QStringLiteral("|Password missing"));
    QVERIFY(!m_b.cmd("secret", { { "key", "caldav-password-dav-ada" } }).value("held").toBool());

    // Typed in again so that B holds a secret once more. Without it, the last check would pass
    // even if the tombstone removed nothing.
    QVERIFY(ok(m_b.act("typePassword", { { "id", kAccount }, { "password", kDavPassword } })));
    QVERIFY(m_b.cmd("secret", { { "key", "caldav-password-dav-ada" } }).value("held").toBool());
    QJsonObject gone = moved;
    // The tombstone is the moved record with its deletion and update set to one time, 60000 after
    // the move and so 120000 after the original.
    gone.insert("deleted_at", moved.value("updated_at").toDouble() + 60000);
    gone.insert("updated_at", moved.value("updated_at").toDouble() + 60000);
    QVERIFY(m_config.store(kAda, Orvessa::ConfigRecords::change("caldav_accounts", gone)));
    QVERIFY(ok(m_b.cycle()));
    // Zero both when the row is marked as deleted and when it is gone altogether.
    QCOMPARE(m_b.sql("SELECT count(*) FROM accounts WHERE id = 'dav-ada' AND deleted_at IS NULL;"),
        QStringLiteral("0"));
    QVERIFY(!m_b.cmd("secret", { { "key", "caldav-password-dav-ada" } }).value("held").toBool());
}

// A's Google account reaches B without tokens: "Sign in required" and the
// pill. Signed in on B with tokens that expire in 30 s, a listing that times
// out leaves no mark; the next one refreshes the token first, lists with the
// new one and takes over the stub of A's calendar.
void TestConfigDevices::googleAccountSignsInOnB()
{
    QVERIFY(ok(m_a.act("addGoogle", { { "id", kGoogle }, { "calendar", kTeam } })));
    QVERIFY(ok(m_a.cycle()));
    QVERIFY(ok(m_b.cycle()));
    QCOMPARE(m_b.sql("SELECT last_sync_error FROM accounts WHERE id = 'google-ada';"),
        QStringLiteral("Sign in required"));
    QCOMPARE(text(m_b.cmd("pills"), "accounts"), QStringLiteral("1 account(s) need sign-in"));
    const QString stub
        = m_b.sql("SELECT id FROM calendars WHERE account_id = 'google-ada' AND is_read_only = 1;");
    QVERIFY(!stub.isEmpty());

    // A real sign-in at the OAuth server gives the refresh token.
    QVERIFY(m_oauth.setUser(kAda, QStringLiteral("Ada")));
    // This configures the test's own process, where the sign-in takes place. B is a process of its
    // own and gets its settings through "configureGoogle" below.
    Google::AuthService::configure(OAuthProviders::google(
        m_oauth, m_googleApi.url().toString(), QStringLiteral("org.example.configdevices")));
    FakeBrowser browser;
    browser.setVisit(FakeBrowser::signIn());
    Google::AuthService signIn;
    QSignalSpy signedIn(&signIn, &Google::AuthService::signInSucceeded);
    signIn.start();
    QVERIFY(signedIn.wait(20000));
    const auto result = signedIn.first().first().value<Google::SignInResult>();
    QVERIFY(ok(m_b.cmd("configureGoogle",
        { { "tokenBase", m_oauth.base() }, { "apiBase", m_googleApi.url().toString() } })));
    // The access token is made up, so a request that still uses it can be recognized, while the
    // refresh token is real and the OAuth server will honour it.
    QVERIFY(ok(m_b.cmd("signInGoogle",
        { { "id", kGoogle }, { "access", "expiring-access" }, { "refresh", result.refreshToken },
            { "expiresIn", 30 } })));

    // Shared with the handler below, which stays registered on m_googleApi after this function has
    // returned; references to locals would dangle.
    auto used = std::make_shared<QString>();
    auto answer = std::make_shared<bool>(false);
    m_googleApi.on("GET", QStringLiteral("/calendar/v3/users/me/calendarList"),
        [used, answer](const LocalHttpServer::Request& request) {
            *used = QString::fromLatin1(request.header("authorization"));
            if (!*answer)
                return LocalHttpServer::Response::noAnswer();
            return LocalHttpServer::Response::json(200,
                { { "items",
                    QJsonArray { QJsonObject { { "id", kTeam }, { "summary", "Team (Google)" },
                        { "backgroundColor", "#0b8043" }, { "accessRole", "owner" } } } } });
        });
    // The new name is what B pulls in its next cycle, and it makes B list the account's calendars.
    QVERIFY(ok(m_a.act("renameAccount", { { "id", kGoogle }, { "name", "Ada at Google" } })));
    QVERIFY(ok(m_a.cycle()));
    QVERIFY(ok(m_b.cycle()));
    // Shows that B did ask; without it, the missing mark below could also mean that no listing was
    // tried.
    QVERIFY(!used->isEmpty());
    QCOMPARE(m_b.sql("SELECT last_sync_error FROM accounts WHERE id = 'google-ada';"), QString());

    *answer = true;
    // Emptied so that the header left from the first listing can't stand in for the second.
    used->clear();
    QVERIFY(ok(m_a.act("renameAccount", { { "id", kGoogle }, { "name", "Ada's Google" } })));
    QVERIFY(ok(m_a.cycle()));
    QVERIFY(ok(m_b.cycle()));
    QVERIFY2(used->startsWith(QLatin1String("Bearer ")), qPrintable(*used));
    QVERIFY(*used != QLatin1String("Bearer expiring-access"));
    bool refreshed = false;
    // The log also holds the request of the sign-in above, so the form fields are searched for the
    // pair that marks a refresh.
    for (const QJsonValue& request : m_oauth.tokenRequests()) {
        for (const QJsonValue& pair : request.toObject().value("form").toArray())
            refreshed = refreshed
                || (pair.toArray().at(0) == QLatin1String("grant_type")
                    && pair.toArray().at(1) == QLatin1String("refresh_token"));
    }
    QVERIFY(refreshed);
    // One row with the old stub's id, so no second calendar was added next to it. The name is
    // still "Team", although the listing calls it "Team (Google)".
    QCOMPARE(m_b.sql("SELECT id || '|' || name || '|' || is_read_only || '|' || sync_enabled FROM "
                     "calendars WHERE account_id = 'google-ada';"),
        stub + QStringLiteral("|Team|0|1"));
    QVERIFY(text(m_b.cmd("pills"), "accounts").isEmpty());
}

// With B's accounts bucket off, A's new feed does not arrive; turned on in
// B's Preferences, the next cycle brings it.
void TestConfigDevices::bucketOffAndOnAgain()
{
    QVERIFY(ok(m_b.cmd("preferences", { { "accounts", false } })));
    QVERIFY(ok(m_a.act("addFeed",
        { { "url", "https://feeds.example.org/holidays.ics" }, { "name", "Holidays" } })));
    QVERIFY(ok(m_a.cycle()));
    QVERIFY(ok(m_b.cycle()));
    const QString feed = QStringLiteral("SELECT count(*) FROM calendars WHERE url = "
                                        "'https://feeds.example.org/holidays.ics';");
    QCOMPARE(m_b.sql(feed), QStringLiteral("0"));
    QVERIFY(ok(m_b.cmd("preferences", { { "accounts", true } })));
    // A runs no cycle in between, so the feed has to come from what the cloud already holds: B
    // must fetch a record it had passed over while the bucket was off.
    QVERIFY(ok(m_b.cycle()));
    QCOMPARE(m_b.sql(feed), QStringLiteral("1"));
}

void TestConfigDevices::failedPushShowsInPreferences_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("shown");
    QTest::newRow("401") << 401 << "Sign-in expired. Please sign in again.";
    QTest::newRow("500") << 500 << "Sync failed; will retry.";
}

// The push refused, the pull answered: the cycle has still failed.
void TestConfigDevices::failedPushShowsInPreferences()
{
    QFETCH(int, status);
    QFETCH(QString, shown);
    FakeCloud::Fault fault;
    fault.method = "POST";
    // Matches the push route alone, so the pull of the same cycle still gets its normal answer.
    fault.path = QRegularExpression(QStringLiteral("^/sync/push$"));
    fault.status = status;
    fault.times = -1;
    m_cloud.addFault(fault);
    // Remembered so that pulls from earlier tests aren't taken for this cycle's.
    const qsizetype before = m_cloud.log.size();
    const QJsonObject answer = m_b.cmd("preferences", { { "syncNow", true } });
    // Cleared before the first check: a failing check leaves the function at once and would hand
    // the fault on to the next row and the next test.
    m_cloud.clearFaults();
    QCOMPARE(text(answer, "status"), shown);
    bool pulled = false;
    for (qsizetype i = before; i < m_cloud.log.size(); ++i)
        pulled = pulled
            || (m_cloud.log[i].path == QLatin1String("/sync/pull") && m_cloud.log[i].status == 200);
    QVERIFY(pulled);
    // One cycle to recover with the fault gone, then a second whose last state must be Idle, so
    // the next row starts from a working device.
    QVERIFY(ok(m_b.cycle()));
    QCOMPARE(text(m_b.cycle(), "state"), QStringLiteral("Idle"));
}

// Radicale stops answering while B discovers an account's calendars: the
// cycle ends at the bound all the same, and B goes on once it is back.
void TestConfigDevices::frozenServerDuringDiscovery()
{
    QVERIFY(ok(m_a.act("connectCalDav",
        { { "id", "dav-bob" }, { "name", "Bob's Radicale" },
            { "server", m_radicale.url().toString() }, { "user", "bob" },
            { "password", kBobDavPassword } })));
    QVERIFY(ok(m_a.cycle()));
    QVERIFY(ok(m_b.cycle()));
    QCOMPARE(m_b.sql("SELECT last_sync_error FROM accounts WHERE id = 'dav-bob';"),
        QStringLiteral("Password missing"));
    QVERIFY(ok(m_b.act("typePassword", { { "id", "dav-bob" }, { "password", kBobDavPassword } })));
    // Gives B a change to pull for this account, now that it has a password, so that the cycle
    // below runs into discovery.
    QVERIFY(ok(m_a.act("renameAccount", { { "id", "dav-bob" }, { "name", "Bob's server" } })));
    QVERIFY(ok(m_a.cycle()));

    // Stopped, not killed: a killed server would refuse the connection at once, while a stopped
    // one keeps its port open and never answers, which is the case the bound is for.
    QCOMPARE(::kill(pid_t(m_radicale.processId()), SIGSTOP), 0);
    QElapsedTimer took;
    took.start();
    // The limit of 15 s lies above the 8 s checked below, so a cycle that is merely too slow is
    // reported with its time.
    const QJsonObject ended = m_b.cmd("configSync", { { "noWait", true } }, 15000);
    const qint64 elapsed = took.elapsed();
    // Continued before the result is checked, because a failing check would otherwise leave the
    // server frozen.
    QCOMPARE(::kill(pid_t(m_radicale.processId()), SIGCONT), 0);
    QVERIFY(ok(ended));
    // Leaves room for the quiet time before the cycle begins, the 2 s bound and the requests to
    // the cloud.
    QVERIFY2(elapsed < 8000, qPrintable(QString::number(elapsed)));
    QCOMPARE(text(ended, "state"), QStringLiteral("Idle"));
    // The new name has arrived, so cutting discovery short did not cost the records pulled in the
    // same cycle.
    QCOMPARE(
        m_b.sql("SELECT name FROM accounts WHERE id = 'dav-bob';"), QStringLiteral("Bob's server"));
    QVERIFY(ok(m_b.cmd("wait", {}, 90000)));
    QVERIFY(ok(m_b.cycle()));
}

int main(int argc, char** argv)
{
    // Decided before any QApplication exists, because a process may have only one and runDevice()
    // makes its own. More than two arguments are asked for because runDevice() reads the start
    // time from argv[2].
    if (argc > 2 && qstrcmp(argv[1], "--device") == 0)
        return runDevice(argc, argv);
    QApplication app(argc, argv);
    TestConfigDevices test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_configdevices.moc"
