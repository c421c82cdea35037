/*
 * Builds the Preferences window as one scrolling page of sections and stores its choices. Theme,
 * accent and font size go to the ThemeManager as soon as they are picked, so the user sees them
 * live; the constructor keeps their starting values, and revert() puts these back when the dialog
 * is rejected. The page's other choices stay in their widgets until onAccept() writes them. The
 * sections must be built before the live preview is connected, because filling a combo box already
 * emits change signals. Sync status is the one part driven from outside, by the config sync
 * service.
 */
#include "ui/sources/SettingsDialog.h"

#include "app/AppState.h"
#include "app/Autostart.h"
#include "model/Account.h"
#include "model/Calendar.h"
#include "platform/orvoaccount/Client.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/PreferencesRepository.h"
#include "sync/cloud/ConfigSyncService.h"
#include "theme/Theme.h"
#include "theme/ThemeManager.h"
#include "ui/common/PaletteFollower.h"
#include "ui/editors/DefaultCalendar.h"
#include "ui/sources/WeatherSettingsDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// These names address values already stored on users' devices: renaming one makes its setting fall
// back to the default.
const QString kWeekStartKey = QStringLiteral("ui/weekStartDay");
const QString kWorkdayStartKey = QStringLiteral("ui/workdayStart");
const QString kWorkdayEndKey = QStringLiteral("ui/workdayEnd");
const QString kShowWeekNumbersKey = QStringLiteral("ui/showWeekNumbers");
const QString kDefaultCalendarKey = QStringLiteral("ui/defaultCalendarId");
const QString kDefaultTaskCalendarKey = QStringLiteral("ui/defaultTaskCalendarId");
const QString kTimeFormatKey = QStringLiteral("ui/timeFormat");
const QString kWeatherEnabledKey = QStringLiteral("weather/enabled");
const QString kCloseToTrayKey = QStringLiteral("ui/closeToTray");
const QString kStartMinimizedKey = QStringLiteral("ui/startMinimized");
const QString kTaskDropActionKey = QStringLiteral("ui/taskDropAction");
const QString kSyncFiltersKey = QStringLiteral("config/sync/filters");
const QString kSyncViewsKey = QStringLiteral("config/sync/views");
const QString kSyncTemplatesKey = QStringLiteral("config/sync/templates");
const QString kSyncSettingsKey = QStringLiteral("config/sync/settings");
const QString kSyncAccountsKey = QStringLiteral("config/sync/accounts");

// Used while nothing is stored: a workday from 8:00 to 18:00.
constexpr int kDefaultWorkdayStart = 8;
constexpr int kDefaultWorkdayEnd = 18;
constexpr bool kCloseToTrayDefault = true;
const QString kTaskDropActionDefault = QStringLiteral("ask");
const QString kTimeFormatDefault = QStringLiteral("12");

constexpr int kMinWidth = 560;
constexpr int kMinHeight = 600;
constexpr int kWidth = 640;
constexpr int kHeight = 720;
constexpr int kSwatchSide = 28;

QString hex(const QColor& colour)
{
    return colour.name(QColor::HexRgb);
}

// The header is one point larger than the default label font, so a 10-point font gives an 11-point
// header. The accent is read inside the callback, so a run after an accent change paints the new
// colour.
QLabel* makeSectionHeader(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 1);
    label->setFont(font);
    PaletteFollower::attach(label,
        [label] { label->setStyleSheet(QStringLiteral("color: %1;").arg(hex(Theme::accent()))); });
    return label;
}

QFrame* makeSeparator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    // A plain line is drawn in the foreground colour, which is why the style below sets "color"
    // and not a border or background.
    line->setFrameShadow(QFrame::Plain);
    PaletteFollower::attach(line,
        [line] { line->setStyleSheet(QStringLiteral("color: %1;").arg(hex(Theme::border()))); });
    return line;
}

// Created without a parent. The section adds it to the page when its rows are complete, and at
// that moment Qt moves the row widgets under the page's widget.
QFormLayout* makeForm()
{
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(12);
    return form;
}

QLabel* mutedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    PaletteFollower::attach(label, [label] {
        label->setStyleSheet(QStringLiteral("color: %1;").arg(hex(Theme::textMuted())));
    });
    return label;
}

// Selects the first item whose data equals `value`; none leaves the first item.
void selectData(QComboBox* combo, const QVariant& value)
{
    const int index = combo->findData(value);
    combo->setCurrentIndex(index >= 0 ? index : 0);
}

// A free function has no tr() of its own; going through SettingsDialog keeps these texts in that
// dialog's translation context. The switch has no default branch, so compilers can warn when a new
// state is left out; the empty text after it covers a value outside the enumeration.
QString syncStateText(Orvessa::ConfigSyncService::State state)
{
    using State = Orvessa::ConfigSyncService::State;
    switch (state) {
    case State::Idle:
        return SettingsDialog::tr("Up to date");
    case State::Syncing:
        return SettingsDialog::tr("Syncing…");
    case State::Failed:
        return SettingsDialog::tr("Sync failed; will retry.");
    case State::AuthRequired:
        return SettingsDialog::tr("Sign-in expired. Please sign in again.");
    case State::Offline:
        return SettingsDialog::tr("Offline. Will sync when reconnected.");
    }
    return {};
}

} // namespace

// The starting mode, accent and font scale are taken here, before any control can change them,
// because revert() has no other record of them. An empty accent stands for "no override", both in
// the chosen and in the starting value.
SettingsDialog::SettingsDialog(AppState* appState, ThemeManager* themeManager, QWidget* parent)
    : QDialog(parent)
    , m_state(appState)
    , m_theme(themeManager)
    , m_chosenAccent(Theme::accentOverride())
    , m_startMode(themeManager->mode())
    , m_startAccent(Theme::accentOverride())
    , m_startFontScale(themeManager->currentFontScalePercent())
{
    setWindowTitle(tr("Preferences"));
    setModal(true);
    setMinimumSize(kMinWidth, kMinHeight);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* pageWidget = new QWidget(scroll);
    auto* page = new QVBoxLayout(pageWidget);
    page->setContentsMargins(16, 16, 16, 16);
    page->setSpacing(12);
    // The calls fix the order of the sections on the page. Each one also creates member widgets
    // that onAccept() reads without a null check, so a section cannot be left out on its own.
    buildAppearance(page);
    buildCalendar(page);
    buildTime(page);
    buildWeather(page);
    buildStartup(page);
    buildTasks(page);
    buildSync(page);
    // Takes up spare height, so the sections stay together at the top of a tall window.
    page->addStretch(1);
    scroll->setWidget(pageWidget);
    outer->addWidget(scroll, 1);

    auto* footer = new QWidget(this);
    auto* footerLayout = new QHBoxLayout(footer);
    footerLayout->setContentsMargins(16, 12, 16, 12);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, footer);
    connect(buttons, &QDialogButtonBox::accepted, this, &SettingsDialog::onAccept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    footerLayout->addWidget(buttons);
    outer->addWidget(footer);

    // Attached only now because refreshAccentSwatch() uses both the swatch and the "Use default"
    // button, and buildAppearance() must have created the two first.
    PaletteFollower::attach(m_accentSwatch, [this] { refreshAccentSwatch(); });
    // Has to follow the build calls. Adding the first item to an empty combo box moves its index
    // from -1 to 0 and emits a change, so an earlier connection would switch the theme to "system"
    // merely by opening the window.
    connectLivePreview();
    resize(kWidth, kHeight);
}

void SettingsDialog::buildAppearance(QVBoxLayout* page)
{
    page->addWidget(makeSectionHeader(tr("Appearance"), this));
    QFormLayout* form = makeForm();
    m_themeCombo = new QComboBox(this);
    m_themeCombo->setObjectName(QStringLiteral("theme"));
    // The item data, not the translated label, is what the ThemeManager receives, so the label can
    // change freely while the data word cannot.
    m_themeCombo->addItem(tr("System"), QStringLiteral("system"));
    m_themeCombo->addItem(tr("Light"), QStringLiteral("light"));
    m_themeCombo->addItem(tr("Dark"), QStringLiteral("dark"));
    selectData(m_themeCombo, m_theme->mode());
    form->addRow(tr("&Theme"), m_themeCombo);

    auto* accentRow = new QHBoxLayout;
    accentRow->setSpacing(8);
    m_accentSwatch = new QToolButton(this);
    m_accentSwatch->setObjectName(QStringLiteral("accentSwatch"));
    m_accentSwatch->setFixedSize(kSwatchSide, kSwatchSide);
    m_accentSwatch->setCursor(Qt::PointingHandCursor);
    connect(m_accentSwatch, &QToolButton::clicked, this, &SettingsDialog::chooseAccent);
    accentRow->addWidget(m_accentSwatch);
    m_useDefaultAccent = new QPushButton(tr("Use default"), this);
    m_useDefaultAccent->setObjectName(QStringLiteral("useDefaultAccent"));
    m_useDefaultAccent->setFlat(true);
    m_useDefaultAccent->setCursor(Qt::PointingHandCursor);
    connect(m_useDefaultAccent, &QPushButton::clicked, this, &SettingsDialog::resetAccent);
    accentRow->addWidget(m_useDefaultAccent);
    accentRow->addStretch(1);
    form->addRow(tr("Accent color"), accentRow);

    m_fontSize = new QComboBox(this);
    m_fontSize->setObjectName(QStringLiteral("fontSize"));
    for (const auto& [text, percent] : { std::pair { tr("Small"), 85 },
             std::pair { tr("Default"), 100 }, std::pair { tr("Medium"), 115 },
             std::pair { tr("Large"), 130 }, std::pair { tr("X-Large"), 150 } })
        m_fontSize->addItem(text, percent);
    // A scale that is not on offer is shown as "Default": for 110, findData() gives -1 and the
    // second lookup gives index 1. The preview is not connected yet, so this leaves the actual
    // scale at 110 until the user picks another size.
    int fontIndex = m_fontSize->findData(m_theme->currentFontScalePercent());
    if (fontIndex < 0)
        fontIndex = m_fontSize->findData(100);
    m_fontSize->setCurrentIndex(fontIndex >= 0 ? fontIndex : 1);
    form->addRow(tr("&Font size"), m_fontSize);
    page->addLayout(form);
    page->addWidget(makeSeparator(this));
}

void SettingsDialog::buildCalendar(QVBoxLayout* page)
{
    PreferencesRepository* preferences = m_state->preferences();
    page->addWidget(makeSectionHeader(tr("Calendar"), this));
    QFormLayout* form = makeForm();
    m_weekStart = new QComboBox(this);
    m_weekStart->setObjectName(QStringLiteral("weekStart"));
    // The position in this list is the stored value: 0 follows the system, 1 is Monday and 7 is
    // Sunday, the numbering of Qt::DayOfWeek. Reordering the entries would change the meaning of
    // stored preferences.
    const QStringList days { tr("System default"), tr("Monday"), tr("Tuesday"), tr("Wednesday"),
        tr("Thursday"), tr("Friday"), tr("Saturday"), tr("Sunday") };
    for (int day = 0; day < days.size(); ++day)
        m_weekStart->addItem(days.at(day), day);
    selectData(m_weekStart, preferences->getInt(kWeekStartKey, 0));
    form->addRow(tr("Week starts on"), m_weekStart);

    auto* hours = new QHBoxLayout;
    hours->setContentsMargins(0, 0, 0, 0);
    m_workdayStart = new QSpinBox(this);
    m_workdayStart->setObjectName(QStringLiteral("workdayStart"));
    // The spin box clamps what setValue() gets, so a stored 30 shows as 23. The start stops at 23
    // and the end begins at 1, which leaves room for at least one hour at either edge of the day.
    m_workdayStart->setRange(0, 23);
    m_workdayStart->setSuffix(QStringLiteral(":00"));
    m_workdayStart->setValue(preferences->getInt(kWorkdayStartKey, kDefaultWorkdayStart));
    m_workdayEnd = new QSpinBox(this);
    m_workdayEnd->setObjectName(QStringLiteral("workdayEnd"));
    m_workdayEnd->setRange(1, 24);
    // The suffix is display only; value() still returns the bare hour.
    m_workdayEnd->setSuffix(QStringLiteral(":00"));
    m_workdayEnd->setValue(preferences->getInt(kWorkdayEndKey, kDefaultWorkdayEnd));
    hours->addWidget(m_workdayStart);
    hours->addWidget(new QLabel(tr("to"), this));
    hours->addWidget(m_workdayEnd);
    hours->addStretch(1);
    form->addRow(tr("Workday hours"), hours);

    m_weekNumbers = new QCheckBox(tr("Show week numbers in mini-cal"), this);
    m_weekNumbers->setChecked(preferences->getBool(kShowWeekNumbersKey, false));
    form->addRow(QString(), m_weekNumbers);

    m_defaultCalendar = new QComboBox(this);
    m_defaultCalendar->setObjectName(QStringLiteral("defaultCalendar"));
    m_defaultTaskCalendar = new QComboBox(this);
    m_defaultTaskCalendar->setObjectName(QStringLiteral("defaultTaskCalendar"));
    fillCalendarCombos();
    form->addRow(tr("Default for new events"), m_defaultCalendar);
    form->addRow(tr("Default for new tasks"), m_defaultTaskCalendar);
    page->addLayout(form);
    page->addWidget(makeSeparator(this));
}

// Fills both default-calendar boxes from one sorted list of writable calendars, so they offer the
// same entries. The calendar's id is the item data, which is what gets stored; the label is only
// for reading.
void SettingsDialog::fillCalendarCombos()
{
    // Gathered once up front, so labelling a calendar needs no further query of the account store.
    QHash<QString, QString> accountNames;
    for (const Account& account : m_state->accounts()->getAll())
        accountNames.insert(account.id, account.name);
    QList<std::pair<QString, Calendar>> entries;
    for (const Calendar& calendar : m_state->calendars()->getAll()) {
        // A default nothing can be written to would lose every new event.
        if (calendar.is_read_only)
            continue;
        const QString account = accountNames.value(calendar.account_id);
        // A calendar "Work" of the account "Home" is listed as "Home / Work"; one whose account is
        // unknown or unnamed is listed as "Work" alone.
        entries.append({ account.isEmpty() ? calendar.name
                                           : QStringLiteral("%1 / %2").arg(account, calendar.name),
            calendar });
    }
    // Compares the full labels by the rules of the user's language, so the calendars of one
    // account come out next to each other.
    std::sort(entries.begin(), entries.end(),
        [](const auto& a, const auto& b) { return a.first.localeAwareCompare(b.first) < 0; });
    const std::pair<QComboBox*, QString> combos[] = { { m_defaultCalendar, kDefaultCalendarKey },
        { m_defaultTaskCalendar, kDefaultTaskCalendarKey } };
    for (const auto& [combo, key] : combos) {
        // Not a null text: that would be stored as no value at all.
        combo->addItem(tr("(use first available)"), QStringLiteral(""));
        // Both general choices are added ahead of the sorted calendars. The first of them
        // therefore sits at index 0, where selectData() lands when nothing matches.
        combo->addItem(tr("(use last calendar)"), DefaultCalendar::sentinel());
        for (const auto& [label, calendar] : std::as_const(entries))
            combo->addItem(Theme::calendarDotIcon(calendar.color), label, calendar.id);
        // If the stored id belongs to a calendar that was deleted or has become read-only, the box
        // shows "(use first available)", and accepting the dialog then stores that choice in place
        // of the old id.
        selectData(combo, m_state->preferences()->get(key).value_or(QString()));
    }
}

void SettingsDialog::buildTime(QVBoxLayout* page)
{
    page->addWidget(makeSectionHeader(tr("Time"), this));
    QFormLayout* form = makeForm();
    m_timeFormat = new QComboBox(this);
    m_timeFormat->setObjectName(QStringLiteral("timeFormat"));
    // Stored as the texts "12" and "24", not as numbers, so both the default and the lookup have
    // to be strings.
    m_timeFormat->addItem(tr("12-hour (1:30 PM)"), QStringLiteral("12"));
    m_timeFormat->addItem(tr("24-hour (13:30)"), QStringLiteral("24"));
    selectData(m_timeFormat, m_state->preferences()->get(kTimeFormatKey, kTimeFormatDefault));
    form->addRow(tr("Time format"), m_timeFormat);
    page->addLayout(form);
    page->addWidget(makeSeparator(this));
}

void SettingsDialog::buildWeather(QVBoxLayout* page)
{
    page->addWidget(makeSectionHeader(tr("Weather"), this));
    auto* section = new QVBoxLayout;
    section->setSpacing(8);
    m_weather = new QCheckBox(tr("Show weather in calendar headers"), this);
    m_weather->setChecked(m_state->preferences()->getBool(kWeatherEnabledKey, false));
    section->addWidget(m_weather);
    auto* configure = new QPushButton(tr("Configure location and units…"), this);
    configure->setObjectName(QStringLiteral("configureWeather"));
    configure->setFlat(true);
    configure->setCursor(Qt::PointingHandCursor);
    PaletteFollower::attach(configure, [configure] {
        configure->setStyleSheet(QStringLiteral("QPushButton { color: %1; text-align: left; }")
                                     .arg(hex(Theme::accent())));
    });
    // onAccept() writes this check box back, so it is read again once the nested dialog returns; a
    // stale tick would overwrite the choice made there. What that dialog stores also outlasts a
    // Cancel here, since revert() touches the appearance alone.
    connect(configure, &QPushButton::clicked, this, [this] {
        WeatherSettingsDialog weather(m_state, this);
        weather.exec();
        // That dialog stores the switch itself.
        m_weather->setChecked(m_state->preferences()->getBool(kWeatherEnabledKey, false));
    });
    section->addWidget(configure, 0, Qt::AlignLeft);
    page->addLayout(section);
    page->addWidget(makeSeparator(this));
}

void SettingsDialog::buildStartup(QVBoxLayout* page)
{
    PreferencesRepository* preferences = m_state->preferences();
    page->addWidget(makeSectionHeader(tr("Startup"), this));
    auto* section = new QVBoxLayout;
    section->setSpacing(8);
    m_openAtLogin = new QCheckBox(tr("Open at login"), this);
    m_openAtLogin->setToolTip(tr("Launch Orvessa Calendar to the system tray when you log in so "
                                 "calendars keep syncing without you needing to open the window."));
    // Asked of Autostart directly, not of the preferences: no preference key mirrors this switch,
    // and onAccept() hands it back the same way.
    m_openAtLogin->setChecked(Autostart::isEnabled());
    section->addWidget(m_openAtLogin);
    m_closeToTray = new QCheckBox(tr("Close to tray"), this);
    m_closeToTray->setToolTip(tr("When enabled, clicking the window's close button hides the "
                                 "window to the system tray instead of quitting. Use File → Quit "
                                 "to actually exit."));
    // On while nothing is stored, unlike the start-minimized switch below, which begins off.
    m_closeToTray->setChecked(preferences->getBool(kCloseToTrayKey, kCloseToTrayDefault));
    section->addWidget(m_closeToTray);
    m_startMinimized = new QCheckBox(tr("Start minimized to tray"), this);
    m_startMinimized->setToolTip(tr("Launch directly to the tray without showing the window — "
                                    "pair with Open at login for a fully background-running app."));
    m_startMinimized->setChecked(preferences->getBool(kStartMinimizedKey, false));
    section->addWidget(m_startMinimized);
    page->addLayout(section);
    page->addWidget(makeSeparator(this));
}

void SettingsDialog::buildTasks(QVBoxLayout* page)
{
    page->addWidget(makeSectionHeader(tr("Tasks"), this));
    QFormLayout* form = makeForm();
    m_taskDrop = new QComboBox(this);
    m_taskDrop->setObjectName(QStringLiteral("taskDrop"));
    // The data words are what is stored. "ask" is both the first item and the default, so an
    // unknown stored word also ends up asking the user.
    m_taskDrop->addItem(tr("Ask me each time"), QStringLiteral("ask"));
    m_taskDrop->addItem(tr("Create a new event from the task"), QStringLiteral("event"));
    m_taskDrop->addItem(tr("Set the task's start date"), QStringLiteral("start"));
    m_taskDrop->addItem(tr("Set the task's due date"), QStringLiteral("due"));
    m_taskDrop->setToolTip(tr("When you drag a task from the Tasks pane onto the calendar, "
                              "Orvessa can create a new event from it, fill in the task's start "
                              "or due date based on where you dropped it, or ask you each time."));
    selectData(m_taskDrop, m_state->preferences()->get(kTaskDropActionKey, kTaskDropActionDefault));
    form->addRow(tr("Drop a task onto the calendar:"), m_taskDrop);
    page->addLayout(form);
    page->addWidget(makeSeparator(this));
}

// Builds the sync switches and the status line for three situations: signed out, signed in without
// a sync service, and signed in with one. The sign-in state is read once, while building, and
// decides what is enabled for as long as the window is open.
void SettingsDialog::buildSync(QVBoxLayout* page)
{
    PreferencesRepository* preferences = m_state->preferences();
    page->addWidget(makeSectionHeader(tr("Cross-device sync"), this));
    auto* section = new QVBoxLayout;
    section->setSpacing(8);
    section->addWidget(mutedLabel(
        tr("Pick what syncs through your Orvessa account to your other devices. Calendar events "
           "from Google, Microsoft, and CalDAV servers sync directly with those services and "
           "aren't affected by these toggles."),
        this));

    OrvoAccount::Client* client = m_state->orvoAccount();
    // The client pointer may be null, which counts as signed out.
    const bool signedIn = client && client->isAuthenticated();
    Orvessa::ConfigSyncService* service = m_state->configSync();
    // Takes the member pointer by reference because it creates the check box and stores it there
    // for onAccept(). A switch with no stored value starts ticked. While signed out it is greyed
    // but still shows the stored value, so accepting writes the same value back.
    const auto add = [this, section, preferences, signedIn](
                         QCheckBox*& box, const QString& text, const QString& key) {
        box = new QCheckBox(text, this);
        box->setChecked(preferences->getBool(key, true));
        box->setEnabled(signedIn);
        section->addWidget(box);
    };
    add(m_syncFilters, tr("Filters"), kSyncFiltersKey);
    add(m_syncViews, tr("Calendar groups"), kSyncViewsKey);
    add(m_syncTemplates, tr("Event templates"), kSyncTemplatesKey);
    add(m_syncSettings, tr("App preferences (theme, time format, etc.)"), kSyncSettingsKey);
    add(m_syncAccounts, tr("Accounts (CalDAV servers, feeds, Google and Microsoft)"),
        kSyncAccountsKey);
    m_syncAccounts->setToolTip(tr("Servers, user names and subscriptions reach your other "
                                  "devices; passwords and sign-ins stay on each device."));

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    m_syncNow = new QPushButton(tr("Sync now"), this);
    m_syncNow->setObjectName(QStringLiteral("syncNow"));
    m_syncNow->setEnabled(signedIn && service);
    row->addWidget(m_syncNow);
    m_syncStatus = mutedLabel(QString(), this);
    m_syncStatus->setObjectName(QStringLiteral("syncStatus"));
    row->addWidget(m_syncStatus, 1);
    section->addLayout(row);
    page->addLayout(section);

    // A signed-in user with no sync running gets an empty line until the service reports its first
    // state.
    if (!signedIn)
        m_syncStatus->setText(tr("Sign in to your Orvessa account to start syncing."));
    else if (service && service->isSyncing())
        m_syncStatus->setText(tr("Syncing…"));
    if (service) {
        // Goes straight to the service and saves nothing, so ticks changed in this window stay
        // unsaved until the dialog is accepted.
        connect(m_syncNow, &QPushButton::clicked, service, &Orvessa::ConfigSyncService::syncNow);
        // The dialog is the context object, so the connection ends with it while the service lives
        // on; otherwise a later state change would touch a deleted label.
        connect(service, &Orvessa::ConfigSyncService::stateChanged, this,
            [this](Orvessa::ConfigSyncService::State state) {
                m_syncStatus->setText(syncStateText(state));
            });
    }
}

// Connects the theme and font boxes to the ThemeManager; the accent needs no entry here because
// chooseAccent() and resetAccent() apply it themselves. Any index change counts, including one
// made by code, so later code that sets these boxes also changes the look of the running
// application.
void SettingsDialog::connectLivePreview()
{
    connect(m_themeCombo, &QComboBox::currentIndexChanged, this,
        [this] { m_theme->setMode(m_themeCombo->currentData().toString()); });
    connect(m_fontSize, &QComboBox::currentIndexChanged, this,
        [this] { m_theme->applyFontScalePercent(m_fontSize->currentData().toInt(), true); });
    // Tied to the signal rather than to the Cancel button, so Escape and closing the window, which
    // QDialog also turns into a rejection, undo the preview as well.
    connect(this, &QDialog::rejected, this, &SettingsDialog::revert);
}

void SettingsDialog::chooseAccent()
{
    const QColor start = m_chosenAccent.isEmpty() ? Theme::accent() : QColor(m_chosenAccent);
    const QColor picked = QColorDialog::getColor(start, this, tr("Accent color"));
    // Cancelling the colour dialog returns an invalid colour; the current accent then stays as it
    // is.
    if (!picked.isValid())
        return;
    // Kept in "#rrggbb" form, the same text the swatch puts into its style sheet and tooltip.
    m_chosenAccent = picked.name(QColor::HexRgb);
    m_theme->setAccentOverride(m_chosenAccent);
    refreshAccentSwatch();
}

// An empty override brings back the theme's own accent. The swatch is refreshed after the override
// is cleared, because with no chosen colour it shows whatever Theme::accent() returns.
void SettingsDialog::resetAccent()
{
    m_chosenAccent.clear();
    m_theme->setAccentOverride(QString());
    refreshAccentSwatch();
}

// Paints the swatch from m_chosenAccent, or from the theme's accent when that is empty, and offers
// "Use default" only while there is an override to drop.
void SettingsDialog::refreshAccentSwatch()
{
    const QString shown = m_chosenAccent.isEmpty() ? hex(Theme::accent()) : m_chosenAccent;
    // The radius of 14 is half of kSwatchSide, 28, which turns the square button into a circle.
    // Changing one means changing the other.
    m_accentSwatch->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; border: 1px solid %2; border-radius: 14px; }")
            .arg(shown, hex(Theme::border())));
    m_accentSwatch->setToolTip(m_chosenAccent.isEmpty()
            ? tr("Default accent (%1). Click to override.").arg(shown)
            : tr("Custom accent (%1). Click to change.").arg(shown));
    m_useDefaultAccent->setStyleSheet(QStringLiteral("color: %1;").arg(hex(Theme::accent())));
    m_useDefaultAccent->setVisible(!m_chosenAccent.isEmpty());
}

// Runs after every rejection, even if nothing was touched, and then simply sets the values that
// are already in force. It covers the three previewed settings; the other choices were never
// written, so they need no undoing.
void SettingsDialog::revert()
{
    m_theme->setMode(m_startMode);
    m_theme->setAccentOverride(m_startAccent);
    m_theme->applyFontScalePercent(m_startFontScale, true);
}

// Writes the choices from the widgets into the preferences and closes the dialog. Theme mode and
// font scale do not appear here because the live preview has already passed them to the
// ThemeManager.
void SettingsDialog::onAccept()
{
    PreferencesRepository* preferences = m_state->preferences();
    // A week start chosen here is this device's own: pulled ones no longer
    // replace it.
    Orvessa::ConfigSyncService::recordWeekStartChoice(
        preferences, m_weekStart->currentData().toInt());
    const int start = m_workdayStart->value();
    int end = m_workdayEnd->value();
    // Guarantees a workday of at least one hour: 18 to 9 is stored as 18 to 19, and 23 to 5 as 23
    // to 24. The spin boxes allow any pair, so this is where the order of the two is enforced.
    if (start >= end)
        end = qMin(24, start + 1);
    preferences->setInt(kWorkdayStartKey, start);
    preferences->setInt(kWorkdayEndKey, end);
    preferences->setBool(kShowWeekNumbersKey, m_weekNumbers->isChecked());
    // Stores the item data: a calendar id, the empty text for "first available" or the sentinel
    // for "last calendar". Readers of this key have to tell the three apart.
    preferences->set(kDefaultCalendarKey, m_defaultCalendar->currentData().toString());
    preferences->set(kDefaultTaskCalendarKey, m_defaultTaskCalendar->currentData().toString());
    preferences->set(kTimeFormatKey, m_timeFormat->currentData().toString());
    preferences->setBool(kWeatherEnabledKey, m_weather->isChecked());
    preferences->setBool(kSyncFiltersKey, m_syncFilters->isChecked());
    preferences->setBool(kSyncViewsKey, m_syncViews->isChecked());
    preferences->setBool(kSyncTemplatesKey, m_syncTemplates->isChecked());
    preferences->setBool(kSyncAccountsKey, m_syncAccounts->isChecked());
    preferences->setBool(kSyncSettingsKey, m_syncSettings->isChecked());
    Autostart::setEnabled(m_openAtLogin->isChecked());
    preferences->setBool(kCloseToTrayKey, m_closeToTray->isChecked());
    preferences->setBool(kStartMinimizedKey, m_startMinimized->isChecked());
    preferences->set(kTaskDropActionKey, m_taskDrop->currentData().toString());
    m_theme->setAccentOverride(m_chosenAccent);
    // Comes last, so code that reacts to the accepted signal or waits for exec() finds all values
    // stored. Accepting does not emit rejected(), so revert() stays out of the way and the
    // previewed look remains.
    accept();
}
