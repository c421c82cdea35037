/*
 * Fills the tray menu from the state hub's current data. rebuild() empties it and calls the
 * helpers in the order the entries appear, since each one appends; it runs in the constructor and
 * again whenever the menu is about to show. addEvents() reads the upcoming events once, keeps them
 * for upcoming() and spreads them over the "Next" line and the two day sections. Choices leave as
 * signals, except a view choice, which is set on the hub directly.
 */
#include "app/TrayMenu.h"

#include "app/AppState.h"
#include "app/TimeFormat.h"
#include "app/UpcomingEvents.h"
#include "model/Calendar.h"
#include "model/Clock.h"
#include "model/ShownText.h"
#include "model/ViewDef.h"
#include "storage/CalendarRepository.h"
#include "storage/ViewRepository.h"

#include <QActionGroup>
#include <QPainter>
#include <QPixmap>

namespace {

const QString kHeader24 = QStringLiteral("dddd, MMM d  ·  HH:mm");
const QString kHeader12 = QStringLiteral("dddd, MMM d  ·  h:mm AP");
const QString kOtherDate = QStringLiteral("ddd, MMM d");
const QString kDotFallback = QStringLiteral("#4285F4");
constexpr int kDotSize = 12;

QIcon menuDot(const QString& colourText)
{
    // Empty or unreadable colour text makes an invalid QColor, so an event whose calendar is
    // unknown still gets a dot.
    QColor colour(colourText);
    if (!colour.isValid())
        colour = QColor(kDotFallback);
    QPixmap pixmap(kDotSize, kDotSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // Sized by hand for the 12-pixel pixmap, with a one-pixel margin for the smoothed edge; change
    // it together with kDotSize.
    painter.drawEllipse(QRect(1, 1, 10, 10));
    return QIcon(pixmap);
}

QString eventColour(const Event& event, const QHash<QString, QString>& colours)
{
    // The event's own colour wins over its calendar's; a calendar missing from the map yields
    // empty text, which menuDot() replaces.
    return event.color.isEmpty() ? colours.value(event.calendar_id) : event.color;
}

QString titleOf(const Event& event)
{
    // Calls tr() through TrayMenu, so that this free function uses the class's translation
    // context.
    return event.title.isEmpty() ? TrayMenu::tr("Untitled") : ShownText::menu(event.title);
}

} // namespace

TrayMenu::TrayMenu(AppState* state, QWidget* parent) : QMenu(parent), m_state(state)
{
    // Filled at once, so upcoming() can already be read before the menu is first shown.
    rebuild();
    connect(this, &QMenu::aboutToShow, this, &TrayMenu::rebuild);
}

void TrayMenu::rebuild()
{
    // The menu owns the actions made by addAction(text), so clear() deletes them with their
    // connections. Keep no pointer to one across a rebuild.
    clear();
    // Reset here because addEvents() can return early, which must not leave the previous rebuild's
    // list behind.
    m_upcoming.reset();
    addHeader();
    if (m_state && m_state->lastSyncErrored()) {
        const QString message = m_state->lastSyncErrorMessage();
        addAction(message.isEmpty() ? tr("Last sync failed")
                                    : tr("Last sync failed: %1").arg(ShownText::menu(message)))
            ->setEnabled(false);
    }
    addViewChooser();
    addSeparator();
    addEvents();
    addSeparator();
    connect(addAction(tr("New event…")), &QAction::triggered, this, &TrayMenu::quickAddRequested);
    connect(addAction(tr("Open Calendar")), &QAction::triggered, this, &TrayMenu::openMainWindow);
    connect(addAction(tr("Sync Now")), &QAction::triggered, this, &TrayMenu::syncNowRequested);
    addSeparator();
    connect(addAction(tr("Quit")), &QAction::triggered, this, &TrayMenu::quitRequested);
}

void TrayMenu::addBoldLabel(const QString& text)
{
    QAction* action = addAction(text);
    // Disabled, so the label cannot be chosen like an entry.
    action->setEnabled(false);
    QFont font = action->font();
    font.setBold(true);
    // font() returns a copy; the bold one has to be set back.
    action->setFont(font);
}

void TrayMenu::addHeader()
{
    const QString pattern = TimeFormat::use24Hour(m_state) ? kHeader24 : kHeader12;
    addBoldLabel(Clock::now().toLocalTime().toString(pattern));
}

void TrayMenu::addViewChooser()
{
    if (!m_state || !m_state->views())
        return;
    const QList<ViewDef> views = m_state->views()->getAll();
    if (views.isEmpty())
        return;
    const QString activeId = m_state->activeViewId();
    const auto nameOf = [](const ViewDef& view) {
        return view.name.isEmpty() ? tr("(Unnamed)") : ShownText::menu(view.name);
    };
    // The heading stays when the active id matches none of the views, for example after that view
    // was removed.
    QString title = tr("Calendar Group");
    for (const ViewDef& view : views) {
        if (view.id == activeId)
            title = nameOf(view);
    }
    QMenu* submenu = addMenu(title);
    // The exclusive group keeps one view checked at a time; as a child of the submenu it is
    // deleted with it.
    auto* group = new QActionGroup(submenu);
    group->setExclusive(true);
    AppState* state = m_state;
    for (const ViewDef& view : views) {
        QAction* action = submenu->addAction(nameOf(view));
        action->setCheckable(true);
        action->setChecked(view.id == activeId);
        group->addAction(action);
        // Copied for the lambda, which runs long after the loop and its list are gone.
        const QString id = view.id;
        connect(action, &QAction::triggered, this, [state, id] {
            // Compared at the moment of the click: choosing the view that is already active
            // changes nothing.
            if (state->activeViewId() != id)
                state->setActiveViewId(id);
        });
    }
}

void TrayMenu::addEvents()
{
    // A missing hub or repository reads the same as having no calendars, and m_upcoming stays
    // unset in both cases.
    if (!m_state || !m_state->calendars()) {
        addAction(tr("No calendars yet"))->setEnabled(false);
        return;
    }
    const QList<Calendar> calendars = m_state->calendars()->getAll();
    if (calendars.isEmpty()) {
        addAction(tr("No calendars yet"))->setEnabled(false);
        return;
    }
    QHash<QString, QString> colours;
    for (const Calendar& calendar : calendars)
        colours.insert(calendar.id, calendar.color);

    const QList<Event> events = UpcomingEvents::nextDayAndTomorrow(m_state);
    m_upcoming = events;
    if (events.isEmpty())
        addAction(tr("No upcoming events"))->setEnabled(false);
    else
        addNextLine(events.first(), colours);
    addSeparator();

    const QDate today = Clock::today();
    QList<Event> todayList;
    QList<Event> tomorrowList;
    for (const Event& event : events) {
        // "Or earlier" keeps a running event from last night under Today: at 00:30, one from 23:00
        // to 01:00 is listed there with its start time, 23:00.
        if (event.start_time.toLocalTime().date() <= today)
            todayList.append(event);
        else
            tomorrowList.append(event);
    }
    addSection(tr("Today"), todayList, tr("No more events today"), colours);
    addSection(tr("Tomorrow"), tomorrowList, tr("Nothing scheduled"), colours);
}

// The event passed in is the earliest that has not ended, so it may already be running: at 9:30 a
// meeting from 9:00 to 10:00 still shows as "Today at" 9:00. The line is information only and
// cannot be chosen.
void TrayMenu::addNextLine(const Event& event, const QHash<QString, QString>& colours)
{
    const QDate today = Clock::today();
    QString when;
    if (event.is_all_day) {
        // An all-day event keeps its stored date; only timed events are converted to local time.
        const QDate date = event.start_time.date();
        if (date == today)
            when = tr("Today, all day");
        else if (date == today.addDays(1))
            when = tr("Tomorrow, all day");
        else
            when = tr("%1, all day").arg(date.toString(kOtherDate));
    } else {
        const QDateTime start = event.start_time.toLocalTime();
        const QString time = TimeFormat::formatTime(m_state, start);
        if (start.date() == today)
            when = tr("Today at %1").arg(time);
        else if (start.date() == today.addDays(1))
            when = tr("Tomorrow at %1").arg(time);
        else
            when = QStringLiteral("%1 %2").arg(start.date().toString(kOtherDate), time);
    }
    QAction* action = addAction(
        menuDot(eventColour(event, colours)), tr("Next: %1 · %2").arg(titleOf(event), when));
    action->setEnabled(false);
}

void TrayMenu::addSection(const QString& title, const QList<Event>& events,
    const QString& emptyText, const QHash<QString, QString>& colours)
{
    addBoldLabel(title);
    if (events.isEmpty()) {
        // An empty section keeps its title and says so in an indented, disabled line.
        addAction(QStringLiteral("    ") + emptyText)->setEnabled(false);
        return;
    }
    for (const Event& event : events) {
        const QDateTime start = event.start_time.toLocalTime();
        const QString time
            = event.is_all_day ? tr("All-day") : TimeFormat::formatTime(m_state, start);
        QAction* action = addAction(menuDot(eventColour(event, colours)),
            QStringLiteral("%1   %2").arg(time, titleOf(event)));
        // The id and local start date are copied, as the event list no longer exists when the
        // entry is clicked.
        const QString id = event.id;
        const QDate date = start.date();
        connect(action, &QAction::triggered, this,
            [this, id, date] { Q_EMIT requestFocusOnEvent(id, date); });
    }
}
