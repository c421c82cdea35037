#include "app/Application.h"

#include "app/AfterFirstPaint.h"
#include "app/AppState.h"
#include "app/BuildConfig.h"
#include "app/FirstFrameQueue.h"
#include "app/FontListWarmUp.h"
#include "app/FontWarmUp.h"
#include "app/MainWindowBase.h"
#include "app/MimeRegistration.h"
#include "app/NotificationService.h"
#include "app/Platform.h"
#include "app/SingleInstance.h"
#include "app/TrayManager.h"
#include "platform/OrvoUpdateClient.h"
#include "platform/OrvoUpdateDialog.h"
#include "storage/AccountRepository.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/PreferencesRepository.h"
#include "storage/RelaxedSync.h"
#include "storage/StoreCheck.h"
#include "theme/Theme.h"

#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSettings>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QTranslator>

#include <utility>

namespace {

const QString kOrganizationName = QStringLiteral("Orvessa");
const QString kApplicationName = QStringLiteral("Calendar");
const QString kVersion = QStringLiteral("1.3.7");
const QString kDisplayName = QStringLiteral("Orvessa Calendar");
const QString kProduct = QStringLiteral("calendar");
const QString kChannel = QStringLiteral("stable");
const QString kUpdateFeedPath = QStringLiteral("/calendar/stable/");
const QString kWindowIcon = QStringLiteral(":/icons/app-icon.png");
const QString kLanguageKey = QStringLiteral("ui/language");
const QString kSystemLanguage = QStringLiteral("system");
const QString kDedupedFlag = QStringLiteral("sync/accountsDedupedV3");
const QString kStartMinimizedKey = QStringLiteral("ui/startMinimized");
const QString kBackgroundOption = QStringLiteral("--background");
constexpr int kUpdateCheckDelayMs = 1500;
constexpr int kSaveFailureMessageMs = 6000;

const char* const kLaterFonts[] = {
    ":/fonts/IBMPlexSans-Italic.ttf",
    ":/fonts/IBMPlexMono-Medium.ttf",
};

QSettings platformSettings()
{
    return QSettings(kOrganizationName, kApplicationName);
}

// The warning line of a failed write in the store: a repository's
// "<Class>::<operation> failed:" or one of its row writers' lines. Reads
// never log.
bool isSaveFailure(const QString& message)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\w+Repository::\\w+|\\w+Rows\\b)[^:]* failed"));
    return pattern.match(message).hasMatch();
}

QtMessageHandler g_previousHandler = nullptr;

// Installed while the database was written by a newer version: each failed
// save says why in its log line and in the main window's status bar.
void newerVersionHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtWarningMsg || !isSaveFailure(message)) {
        g_previousHandler(type, context, message);
        return;
    }
    g_previousHandler(type, context,
        message + QStringLiteral(" (the calendar was written by a newer version of the program)"));
    if (auto* application = qobject_cast<Application*>(QCoreApplication::instance())) {
        QMetaObject::invokeMethod(
            application, [application] { application->reportSaveFailure(); }, Qt::QueuedConnection);
    }
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setOrganizationName(kOrganizationName);
    setOrganizationDomain(QString::fromLatin1(BuildConfig::kOrganizationDomain));
    setApplicationName(kApplicationName);
    setApplicationVersion(kVersion);
    installTranslators();
    loadFirstFrameFonts();
    setFont(QFont(Theme::sansFamily(), Theme::FontSizeBody));
}

Application::~Application()
{
    if (g_previousHandler)
        qInstallMessageHandler(std::exchange(g_previousHandler, nullptr));
}

void Application::setMainWindowFactory(MainWindowFactory factory)
{
    m_mainWindowFactory = std::move(factory);
}

void Application::setReadAhead(std::function<void(AppState*)> readAhead)
{
    m_readAhead = std::move(readAhead);
}

void Application::setSingleInstance(SingleInstance* channel)
{
    m_singleInstance = channel;
}

void Application::setInitialCommand(const QByteArray& line)
{
    m_initialCommand = line;
}

void Application::loadFonts()
{
    loadFirstFrameFonts();
    loadLaterFonts();
}

void Application::loadLaterFonts()
{
    for (const char* font : kLaterFonts)
        QFontDatabase::addApplicationFont(QString::fromLatin1(font));
}

void Application::loadFirstFrameFonts()
{
    // What the first frame draws with: the text and the icon glyphs.
    const FontWarmUp::Fonts fonts = FontWarmUp::take();
    QFontDatabase::addApplicationFontFromData(fonts.text);
    const int iconFont = QFontDatabase::addApplicationFontFromData(fonts.icons);
    if (iconFont < 0) {
        qWarning().noquote() << "[Fonts] Failed to load Material Icons font — indicators will "
                                "fall back to a missing-glyph box.";
        return;
    }
    const QStringList families = QFontDatabase::applicationFontFamilies(iconFont);
    if (!families.isEmpty())
        Theme::setIconFamily(families.first());
}

QStringList Application::supportedLanguages()
{
    return { QStringLiteral("en"), QStringLiteral("es"), QStringLiteral("de"), QStringLiteral("fr"),
        QStringLiteral("ja") };
}

QString Application::currentLanguage(bool resolveSystem)
{
    const QString stored = platformSettings().value(kLanguageKey, kSystemLanguage).toString();
    if (!resolveSystem || stored != kSystemLanguage)
        return stored;
    const QString code = QLocale::system().name().left(2);
    return supportedLanguages().contains(code) ? code : QStringLiteral("en");
}

void Application::setPreferredLanguage(const QString& language)
{
    platformSettings().setValue(kLanguageKey, language);
}

void Application::installTranslators()
{
    const QString language = currentLanguage(true);
    if (language != QLatin1String("en")) {
        m_qtTranslator = new QTranslator(this);
        if (m_qtTranslator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            installTranslator(m_qtTranslator);
        } else {
            delete m_qtTranslator;
            m_qtTranslator = nullptr;
        }
    }
    m_appTranslator = new QTranslator(this);
    if (m_appTranslator->load(QStringLiteral(":/i18n/calendar_%1.qm").arg(language))) {
        installTranslator(m_appTranslator);
    } else {
        delete m_appTranslator;
        m_appTranslator = nullptr;
    }
}

OrvoUpdate::Config Application::updateConfig()
{
    OrvoUpdate::Config config;
    config.product = kProduct;
    config.channel = kChannel;
    config.feedUrl = OrvoUpdate::feedUrl(kUpdateFeedPath);
    config.currentVersion = kVersion;
    return config;
}

OrvoFeedback::Config Application::feedbackConfig()
{
    OrvoFeedback::Config config;
    config.product = kProduct;
    config.serviceUrl = OrvoFeedback::serviceUrl();
    return config;
}

QString Application::newerVersionText()
{
    return tr("This calendar was written by a newer version of Orvessa Calendar; some changes "
              "may not be saved.");
}

void Application::reportSaveFailure()
{
    if (m_mainWindow)
        m_mainWindow->statusBar()->showMessage(newerVersionText(), kSaveFailureMessageMs);
}

QString Application::databaseErrorText(const QString& dataDir, const QString& reason)
{
    if (reason.isEmpty()) {
        return tr("Failed to initialize the database.\n\nData directory: %1\n\nPlease check "
                  "file permissions and try again.")
            .arg(dataDir);
    }
    return tr("Failed to initialize the database.\n\nData directory: %1\n\n%2")
        .arg(dataDir, reason);
}

QString Application::damagedStoreText(const QString& databasePath, const QString& damage)
{
    return tr("The calendar database is damaged (%1).\n\nOrvessa Calendar has stopped saving "
              "changes, so that nothing more is written into the damaged file; what it has read "
              "stays on screen.\n\nThe file is %2. To restore it, quit Orvessa Calendar, move "
              "that file and the files beside it whose names begin with its name to another "
              "folder, and copy a backup of the file in its place. Without a backup, the next "
              "start makes a new, empty file, and calendars that sync with a server fill up "
              "again from it.")
        .arg(damage, databasePath);
}

QString Application::failedReadText(const QString& databasePath, const QString& error)
{
    return tr("Orvessa Calendar could not read its calendar database (%1). What is shown may be "
              "incomplete.\n\nThe file is %2.")
        .arg(error, databasePath);
}

int Application::run()
{
    // The program's own fonts were registered with the application object.
    const FontListWarmUp fontList;
    // Opening the secret store can spin a nested event loop while the hub
    // starts, and a later start's command may arrive then: it waits for the window.
    if (m_singleInstance)
        connectSingleInstance();
    m_state = new AppState(this);
    if (m_readAhead) {
        connect(
            m_state, &AppState::viewStateRestored, m_state, [this] { m_readAhead(m_state); },
            Qt::SingleShotConnection);
    }
    if (!m_state->initialize()) {
        setWindowIcon(QIcon(kWindowIcon));
        const Database* database = m_state->database();
        // Paths and SQLite's words are shown as they are, never as markup.
        QMessageBox box(QMessageBox::Critical, tr("Database Error"),
            databaseErrorText(
                Platform::dataDir(), database ? database->failureReason() : QString()),
            QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return 1;
    }
    watchStore();
    const bool newerDatabase = m_state->database()->isFromNewerVersion();
    if (newerDatabase)
        g_previousHandler = qInstallMessageHandler(&newerVersionHandler);
    dedupAccountsOnce();

    // Hidden to the tray the program has no window, and closing a dialog must
    // not end it: the main window decides when the program ends.
    setQuitOnLastWindowClosed(false);
    // The side panes read the store after the window has painted its first
    // frame and then its page's events (releaseAfterReadAhead).
    FirstFrameQueue::hold();
    m_mainWindow = m_mainWindowFactory ? m_mainWindowFactory(m_state) : nullptr;
    if (m_mainWindow && m_singleInstance && !m_singleInstance->hasChannel()) {
        m_mainWindow->statusBar()->showMessage(tr("Later starts of Orvessa Calendar cannot reach "
                                                  "this window: its single-instance channel is "
                                                  "not available."));
    }

    const bool startHidden = m_state->preferences()->getBool(kStartMinimizedKey, false)
        || arguments().contains(kBackgroundOption);
    if (m_mainWindow && !startHidden)
        m_mainWindow->show();

    if (m_singleInstance && m_mainWindow)
        dispatchInitialCommand();

    // The tray reads the upcoming events and asks the desktop for its tray and
    // notification services, and the file handler's entry and a message box
    // wait too: a shown window paints its first frame and its panes before them.
    FirstFrameQueue::add(this, [this, startHidden, newerDatabase] {
        finishAppearance();
        if (newerDatabase)
            showNewerVersionWarning();
        checkStore();
        MimeRegistration::registerHandler();
        startTrayAndReminders(startHidden);
    });
    if (m_mainWindow && m_mainWindow->isVisible())
        new AfterFirstPaint(m_mainWindow, [this] { releaseAfterReadAhead(); });
    else
        FirstFrameQueue::release();

    if (m_mainWindow)
        deliverWaitingCommands();
    return exec();
}

// The first frame may show the page without its events while they are read
// ahead; the panes start on the store once the page has painted them, so
// that nothing on this thread holds up that paint.
void Application::releaseAfterReadAhead()
{
    EventRepository* events = m_state->events();
    if (events && events->readsAhead()) {
        connect(events, &EventRepository::readAheadArrived, this,
            &Application::releaseAfterReadAhead,
            Qt::ConnectionType(Qt::SingleShotConnection | Qt::UniqueConnection));
        return;
    }
    // A timer, not a queued call: the page's repaint with the rows goes first.
    QTimer::singleShot(1, this, &FirstFrameQueue::release);
}

void Application::finishAppearance()
{
    setWindowIcon(QIcon(kWindowIcon));
    loadLaterFonts();
    // Italic and monospaced text drawn so far used stand-ins.
    if (m_mainWindow) {
        const QList<QWidget*> widgets = m_mainWindow->findChildren<QWidget*>();
        for (QWidget* widget : widgets)
            widget->update();
    }
}

void Application::showNewerVersionWarning()
{
    auto* box = new QMessageBox(
        QMessageBox::Warning, tr("Database Warning"), newerVersionText(), QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
}

void Application::watchStore()
{
    Database* database = m_state->database();
    connect(database, &Database::damaged, this, [this](const QString& damage) {
        showStoreProblem(damagedStoreText(Platform::databasePath(), damage), true);
    });
    connect(database, &Database::readFailed, this, [this](const QString& error) {
        showStoreProblem(failedReadText(Platform::databasePath(), error), false);
    });
}

// A run that ended without closing the store may have left it torn; any
// other start checks it once a day. The window has drawn by now, and the
// check reads on a thread of its own.
void Application::checkStore()
{
    Database* database = m_state->database();
    const QString path = Platform::databasePath();
    // Found while the hub started, before anyone listened.
    if (database->isDamaged()) {
        showStoreProblem(damagedStoreText(path, database->damage()), true);
        return;
    }
    if (!StoreCheck::isDue(path, database->previousRunEndedUncleanly()))
        return;
    StoreCheck::run(path, this, [database](const QString& problems) {
        if (!problems.isEmpty())
            database->markDamaged(problems);
    });
}

// One box at a time; the news of damage replaces that of a failed read.
void Application::showStoreProblem(const QString& text, bool damage)
{
    if (m_storeProblem) {
        if (damage)
            m_storeProblem->setText(text);
        return;
    }
    m_storeProblem = new QMessageBox(
        QMessageBox::Critical, tr("Database Error"), text, QMessageBox::Ok, m_mainWindow);
    m_storeProblem->setTextFormat(Qt::PlainText);
    m_storeProblem->setAttribute(Qt::WA_DeleteOnClose);
    m_storeProblem->show();
}

void Application::startTrayAndReminders(bool startHidden)
{
    m_tray = new TrayManager(m_state, m_mainWindow, this);
    if (m_mainWindow)
        connect(m_tray, &TrayManager::syncNowRequested, m_mainWindow, &MainWindowBase::runSyncNow);
    m_tray->showIfAvailable();
    QSystemTrayIcon* icon = m_tray->icon();
    if (m_mainWindow) {
        m_mainWindow->setTrayIcon(icon);
        // Without a tray a hidden window could never be reached again.
        if (startHidden && !icon)
            m_mainWindow->show();
    }

    m_notifications = new NotificationService(m_state, icon, this);
    if (m_mainWindow) {
        m_mainWindow->setNotificationService(m_notifications);
        connect(m_notifications, &NotificationService::reminderClicked, m_mainWindow,
            &MainWindowBase::focusEvent);
    }
    scheduleUpdateCheck();
}

void Application::dedupAccountsOnce()
{
    PreferencesRepository* preferences = m_state->preferences();
    if (preferences->getBool(kDedupedFlag, false))
        return;
    // Made again by the next start should a power cut lose it.
    const RelaxedSync relaxed(m_state->database()->db());
    // A store this start made has no CalDAV account to collapse yet.
    const int collapsed
        = m_state->database()->isNewFile() ? 0 : m_state->accounts()->dedupExistingByCredentials();
    if (collapsed > 0)
        qInfo().noquote() << "[ConfigSync] Collapsed" << collapsed
                          << "duplicate CalDAV account rows";
    preferences->setBool(kDedupedFlag, true);
}

void Application::connectSingleInstance()
{
    SingleInstance* channel = m_singleInstance;
    connect(
        channel, &SingleInstance::focusRequested, this,
        [this] { deliver([](MainWindowBase* window) { window->focusWindow(); }); },
        Qt::QueuedConnection);
    connect(
        channel, &SingleInstance::showTodayRequested, this,
        [this] { deliver([](MainWindowBase* window) { window->showToday(); }); },
        Qt::QueuedConnection);
    connect(
        channel, &SingleInstance::newEventRequested, this,
        [this] {
            deliver([](MainWindowBase* window) {
                window->focusWindow();
                window->openNewEventDialog();
            });
        },
        Qt::QueuedConnection);
    connect(
        channel, &SingleInstance::quickAddRequested, this,
        [this](const QString& text) {
            deliver([text](MainWindowBase* window) { window->quickAddFromCommand(text); });
        },
        Qt::QueuedConnection);
    connect(
        channel, &SingleInstance::openIcsRequested, this,
        [this](const QString& path) {
            deliver([path](MainWindowBase* window) { window->importIcsFromCommand(path); });
        },
        Qt::QueuedConnection);
}

void Application::deliver(const std::function<void(MainWindowBase*)>& command)
{
    if (m_mainWindow && m_started)
        command(m_mainWindow);
    else
        m_waitingCommands.append(command);
}

void Application::deliverWaitingCommands()
{
    m_started = true;
    const auto waiting = std::exchange(m_waitingCommands, {});
    for (const auto& command : waiting) {
        QMetaObject::invokeMethod(
            this, [this, command] { command(m_mainWindow); }, Qt::QueuedConnection);
    }
}

void Application::dispatchInitialCommand()
{
    if (m_initialCommand.isEmpty())
        return;
    const QJsonObject command = QJsonDocument::fromJson(m_initialCommand).object();
    if (command.value(QStringLiteral("cmd")).toString() == QLatin1String("focus"))
        return;
    SingleInstance* channel = m_singleInstance;
    const QByteArray line = m_initialCommand;
    QTimer::singleShot(0, channel, [channel, line] {
        QMetaObject::invokeMethod(
            channel, "dispatchCommand", Qt::QueuedConnection, Q_ARG(QByteArray, line));
    });
}

void Application::scheduleUpdateCheck()
{
    QTimer::singleShot(kUpdateCheckDelayMs, this, [this] {
        auto* client = new OrvoUpdate::Client(updateConfig(), this);
        if (m_mainWindow) {
            MainWindowBase* window = m_mainWindow;
            connect(client, &OrvoUpdate::Client::updateAvailable, window,
                [window](const OrvoUpdate::Artifact& artifact) {
                    auto* dialog
                        = new OrvoUpdate::UpdateDialog(artifact, kVersion, kDisplayName, window);
                    dialog->setAttribute(Qt::WA_DeleteOnClose);
                    dialog->show();
                });
        }
        connect(client, &OrvoUpdate::Client::checkFailed, this, [](const QString& reason) {
            qWarning().noquote() << "update check failed:" << reason;
        });
        client->checkForUpdate();
    });
}
