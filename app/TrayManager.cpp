/*
 * Builds the tray menu and, where the desktop has a tray, an icon whose badge and tooltip follow
 * the state hub. showIfAvailable() does all the wiring and is to be called once, since each call
 * makes a new menu. After that, hub signals repaint the badge, while event changes, error changes
 * and a one-minute timer rewrite the tooltip. Menu choices go straight to the main window, except
 * a sync request, which leaves as this class's own signal.
 */
#include "app/TrayManager.h"

#include "app/AppState.h"
#include "app/MainWindowBase.h"
#include "app/TimeFormat.h"
#include "app/TrayMenu.h"
#include "app/UpcomingEvents.h"
#include "model/Clock.h"
#include "model/ShownText.h"
#include "storage/EventRepository.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {

const QString kIconResource = QStringLiteral(":/icons/app-icon.png");
const QString kOtherDate = QStringLiteral("ddd, MMM d");
constexpr int kBadgeSizes[] = { 16, 24, 32, 48 };
const QColor kFailedColour(229, 57, 53);
const QColor kRunningColour(66, 133, 244);
const QColor kRingColour(255, 255, 255, 230);
constexpr int kTooltipRefreshMs = 60000;

} // namespace

TrayManager::TrayManager(AppState* state, MainWindowBase* mainWindow, QObject* parent)
    : QObject(parent), m_state(state), m_mainWindow(mainWindow)
{ }

void TrayManager::showIfAvailable()
{
    // Built before the tray check, so menu() is set even on a desktop without a tray.
    m_menu = new TrayMenu(m_state, m_mainWindow);
    if (m_mainWindow) {
        MainWindowBase* window = m_mainWindow;
        connect(m_menu, &TrayMenu::openMainWindow, window, &MainWindowBase::focusWindow);
        connect(m_menu, &TrayMenu::requestFocusOnEvent, window, &MainWindowBase::focusEvent);
        connect(m_menu, &TrayMenu::quickAddRequested, window, &MainWindowBase::showQuickAddDialog);
        connect(m_menu, &TrayMenu::quitRequested, window, &MainWindowBase::quitApplication);
    } else {
        // Without a window, Quit ends the event loop itself; the signals for opening, focusing and
        // quick add stay unconnected here.
        connect(m_menu, &TrayMenu::quitRequested, qApp, &QCoreApplication::quit);
    }
    connect(m_menu, &TrayMenu::syncNowRequested, this, &TrayManager::syncNowRequested);

    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;

    m_icon = new QSystemTrayIcon(this);
    // The picture is set before show(), as a tray icon without one has nothing to display.
    refreshBadge();
    // The menu has just read the upcoming events; the tooltip shows the same.
    setTooltip(tooltipText(m_menu->upcoming()));
    m_icon->setContextMenu(m_menu);
    connect(m_icon, &QSystemTrayIcon::activated, this,
        [this](QSystemTrayIcon::ActivationReason reason) { onActivated(reason); });
    m_icon->show();

    // The tooltip ages even when no event changes: "tomorrow" becomes "today" and an ended event
    // must give way to the next.
    m_tooltipTimer = new QTimer(this);
    m_tooltipTimer->setInterval(kTooltipRefreshMs);
    connect(m_tooltipTimer, &QTimer::timeout, this, &TrayManager::refreshTooltip);
    m_tooltipTimer->start();

    if (m_state) {
        if (m_state->events())
            connect(m_state->events(), &EventRepository::eventsChanged, this,
                &TrayManager::refreshTooltip);
        // The busy state affects only the badge; an error changes both the badge colour and the
        // tooltip text.
        connect(m_state, &AppState::syncBusyChanged, this, &TrayManager::refreshBadge);
        connect(m_state, &AppState::lastSyncErroredChanged, this, &TrayManager::refreshBadge);
        connect(m_state, &AppState::lastSyncErroredChanged, this, &TrayManager::refreshTooltip);
    }
}

void TrayManager::onActivated(int reason)
{
    // A right click arrives as Context and lands in the default case, because Qt opens the icon's
    // context menu by itself.
    switch (reason) {
    case QSystemTrayIcon::DoubleClick:
    case QSystemTrayIcon::Trigger:
    case QSystemTrayIcon::MiddleClick:
        if (m_mainWindow)
            m_mainWindow->focusWindow();
        break;
    default:
        break;
    }
}

QIcon TrayManager::badgedIcon(const QColor& colour)
{
    const QIcon plain(kIconResource);
    if (!colour.isValid())
        return plain;
    QIcon badged;
    // Each size gets its own badge, so the ring and dot keep their proportions instead of being
    // scaled from one picture.
    for (const int s : kBadgeSizes) {
        QPixmap pixmap = plain.pixmap(QSize(s, s), QIcon::Normal, QIcon::Off);
        if (pixmap.isNull())
            continue;
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // 38 % of the side in whole pixels, at least 6: 16 gives 6, 24 gives 9, 48 gives 18.
        const int d = std::max(6, s * 38 / 100);
        painter.setBrush(colour);
        painter.setPen(QPen(kRingColour, std::max(1, s / 24), Qt::SolidLine));
        // One pixel short of d, leaving room for the ring, which is drawn centred on the outline.
        // At 48 the circle spans 30 to 47 and the 2-pixel ring reaches 48.
        painter.drawEllipse(QRect(s - d, s - d, d - 1, d - 1));
        painter.end();
        badged.addPixmap(pixmap, QIcon::Normal, QIcon::Off);
    }
    return badged;
}

void TrayManager::refreshBadge()
{
    const bool busy = m_state && m_state->isSyncing();
    const bool failed = m_state && m_state->lastSyncErrored();
    QColor colour;
    // Failure wins over busy, so the badge stays red during a new run until the hub clears the
    // error. With neither, the colour stays invalid and the icon plain.
    if (failed)
        colour = kFailedColour;
    else if (busy)
        colour = kRunningColour;
    const QIcon icon = badgedIcon(colour);
    if (m_icon)
        m_icon->setIcon(icon);
}

QString TrayManager::tooltipText(const std::optional<QList<Event>>& upcoming) const
{
    if (m_state && m_state->lastSyncErrored()) {
        const QString message = m_state->lastSyncErrorMessage();
        return message.isEmpty()
            ? tr("Orvessa Calendar — Last sync failed")
            : tr("Orvessa Calendar — Sync failed: %1").arg(ShownText::cut(message));
    }
    std::optional<Event> next;
    // An empty list is an answer, nothing ahead, and is not read again; only a missing one leads
    // to a read.
    if (!upcoming)
        next = UpcomingEvents::next(m_state);
    else if (!upcoming->isEmpty())
        next = upcoming->first();
    if (!next)
        return tr("Orvessa Calendar — No upcoming events");

    const QString title = next->title.isEmpty() ? tr("Untitled") : ShownText::cut(next->title);
    const QDate today = Clock::today();
    if (next->is_all_day) {
        // Taken without conversion: moving an all-day start to local time could land it on the day
        // before or after.
        const QDate date = next->start_time.date();
        QString when;
        if (date == today)
            when = tr("today");
        else if (date == today.addDays(1))
            when = tr("tomorrow");
        else
            when = date.toString(kOtherDate);
        return tr("Orvessa Calendar — Next: %1 (%2, all day)").arg(title, when);
    }
    const QDateTime start = next->start_time.toLocalTime();
    const QString time = TimeFormat::formatTime(m_state, start);
    // The last case also covers an event that began before today and is still running; it shows
    // its start date.
    QString when;
    if (start.date() == today)
        when = tr("at %1").arg(time);
    else if (start.date() == today.addDays(1))
        when = tr("tomorrow at %1").arg(time);
    else
        when = QStringLiteral("%1 %2").arg(start.date().toString(kOtherDate), time);
    // Both values go in with one arg() call, so a title that itself contains "%2" is left as it
    // is.
    return tr("Orvessa Calendar — Next: %1 %2").arg(title, when);
}

void TrayManager::refreshTooltip()
{
    // Passes no list on purpose: the one the menu holds dates from its last rebuild.
    setTooltip(tooltipText(std::nullopt));
}

void TrayManager::setTooltip(const QString& text)
{
    if (m_icon)
        m_icon->setToolTip(ShownText::toolTip(text));
}
