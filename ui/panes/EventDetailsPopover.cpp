/*
 * Shows one event in a card and starts editing, duplicating or deleting it. The constructor keeps
 * its own copy of the event, buildLayout creates the rows and buttons once, and populate fills
 * them from that copy and shows the optional rows that have content. The button handlers copy what
 * they need and pass a job to closeThen, so the job runs without the card. Edit and duplicate then
 * read the stored event again, since the card's copy may describe a single occurrence.
 */
#include "ui/panes/EventDetailsPopover.h"

#include "app/AppState.h"
#include "app/MainWindowBase.h"
#include "app/TimeFormat.h"
#include "ical/EventTextMerge.h"
#include "ical/ICalParser.h"
#include "model/Clock.h"
#include "model/DescriptionFormat.h"
#include "model/RruleFormat.h"
#include "model/ShownText.h"
#include "model/Task.h"
#include "storage/EventRepository.h"
#include "storage/TaskRepository.h"
#include "theme/Theme.h"
#include "ui/common/PaletteFollower.h"
#include "ui/editors/EventFormDialog.h"
#include "ui/panes/CardText.h"
#include "views/EventActions.h"
#include "views/ViewPipeline.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <QUuid>
#include <QVBoxLayout>

namespace {

// Serves as the style selector and as the key of the open card, so the constructor and
// dismissActive must use the same name.
const QString kObjectName = QStringLiteral("eventDetailsPopover");
constexpr int kWidth = 400;
constexpr int kMaxHeight = 560;
constexpr int kPadding = 16;
constexpr int kSpacing = 12;
// Code points of the Unicode private use area: they become icons only in the font
// Theme::iconFamily names, which the row markup sets.
constexpr char16_t kRepeatGlyph = 0xE040;
constexpr char16_t kBellGlyph = 0xE7F4;
constexpr char16_t kTaskGlyph = 0xE834;
const QString kLongDate = QStringLiteral("dddd, MMMM d, yyyy");
const QString kShortDate = QStringLiteral("dddd, MMM d");
const QString kShortDateYear = QStringLiteral("dddd, MMM d, yyyy");

QString newUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Gives the text of the time row: one line for an all-day event, otherwise the date, a line break
// and the times.
QString formatTimeRange(AppState* state, const Event& event)
{
    // The C locale gives English day and month names whatever the system's language is.
    const QLocale c = QLocale::c();
    const QString separator = QStringLiteral("  ·  ");
    if (event.is_all_day) {
        // Calendar dates, as stored: the same day in every zone.
        const QDate first = event.start_time.date();
        // The stored end of an all-day event is the day after its last one: May 3 to May 6 shows
        // May 3 – May 5, and May 3 to May 4 shows May 3 alone. An end on the start day, or none,
        // is not moved back and also gives a single day.
        QDate last = event.end_time ? event.end_time->date() : first;
        if (event.end_time && last > first)
            last = last.addDays(-1);
        const QString allDay = EventDetailsPopover::tr("All-day");
        if (last <= first)
            return c.toString(first, kLongDate) + separator + allDay;
        return QStringLiteral("%1 – %2%3%4")
            .arg(
                c.toString(first, kShortDate), c.toString(last, kShortDateYear), separator, allDay);
    }
    // Timed events are converted to local time before the date is taken, since the local day can
    // differ from the stored one.
    const QDateTime start = ViewPipeline::toLocal(event.start_time);
    const QString dateLine = c.toString(start.date(), kLongDate);
    const QString startText = TimeFormat::formatTime(state, start);
    if (!event.end_time)
        return QStringLiteral("%1\n%2").arg(dateLine, startText);
    const QDateTime end = ViewPipeline::toLocal(*event.end_time);
    QString endText = TimeFormat::formatTime(state, end);
    // An event running past midnight names its end date too; otherwise the end would read as a
    // time on the first day.
    if (end.date() != start.date())
        endText = c.toString(end.date(), kLongDate) + u' ' + endText;
    return QStringLiteral("%1\n%2 – %3").arg(dateLine, startText, endText);
}

} // namespace

EventDetailsPopover::EventDetailsPopover(AppState* state, const Event& event, QWidget* host)
    : DetailsPopover(host, kObjectName, kWidth)
    , m_state(state)
    , m_event(ViewPipeline::withChildren(state, event))
{
    setMaximumHeight(kMaxHeight);
    // Must come before populate can run, which writes to the labels and buttons created here.
    buildLayout();
    // The rows carry theme colours: they follow a change of mode or accent.
    PaletteFollower::attach(this, [this] { populate(); });
}

void EventDetailsPopover::dismissActive()
{
    closeActive(kObjectName);
}

// Rows that depend on optional data are created hidden and shown by populate. The rows scroll,
// while the buttons sit below the scroll area and stay in view.
void EventDetailsPopover::buildLayout()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    outer->setSpacing(kSpacing);

    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scroll area and content are transparent so that the card's own themed background shows
    // through.
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* content = new QWidget(m_scroll);
    content->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(kSpacing);

    using CardText::rowLabel;
    m_title = CardText::titleLabel(content);
    m_time = rowLabel(content, true, true, Qt::PlainText);
    m_calendar = rowLabel(content, true, false, Qt::RichText);
    m_location = rowLabel(content, false, false, Qt::PlainText);
    m_location->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_description = rowLabel(content, false, false, Qt::RichText);
    m_description->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    CardText::openSafeLinks(m_description);
    m_organizer = rowLabel(content, false, true, Qt::PlainText);
    m_recurrence = rowLabel(content, false, true, Qt::RichText);
    m_reminders = rowLabel(content, false, true, Qt::RichText);
    m_linkedTask = rowLabel(content, false, true, Qt::RichText);
    m_linkedTask->setCursor(Qt::PointingHandCursor);
    // From here on the base class takes presses on this label before the label sees them and calls
    // onLinkRowPressed.
    setLinkRow(m_linkedTask);

    // This list sets the order on the card, which differs from the order of creation above.
    for (QLabel* row : { m_title, m_time, m_recurrence, m_reminders, m_calendar, m_location,
             m_description, m_linkedTask, m_organizer })
        rows->addWidget(row);
    rows->addStretch();
    m_scroll->setWidget(content);
    outer->addWidget(m_scroll, 1);
    // fitHeight subtracts this 8 and the layout's margins and spacing as well; a change here must
    // be made there too.
    outer->addSpacing(8);

    m_buttons = new QWidget(this);
    auto* buttons = new QHBoxLayout(m_buttons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(8);
    m_edit = new QPushButton(tr("Edit…"), m_buttons);
    m_edit->setDefault(true);
    m_duplicate = new QPushButton(tr("Duplicate"), m_buttons);
    m_delete = new QPushButton(tr("Delete"), m_buttons);
    buttons->addWidget(m_edit);
    buttons->addWidget(m_duplicate);
    buttons->addStretch();
    buttons->addWidget(m_delete);
    outer->addWidget(m_buttons);
    connect(m_edit, &QPushButton::clicked, this, &EventDetailsPopover::onEdit);
    connect(m_duplicate, &QPushButton::clicked, this, &EventDetailsPopover::onDuplicate);
    connect(m_delete, &QPushButton::clicked, this, &EventDetailsPopover::onDelete);
}

// Runs again when the palette changes, because the accent colour is written into the markup of the
// links. It reads the stored copy of the event and leaves a row without content hidden.
void EventDetailsPopover::populate()
{
    m_title->setText(m_event.title.isEmpty() ? tr("(Untitled)") : ShownText::cut(m_event.title));
    m_time->setText(formatTimeRange(m_state, m_event));
    m_calendar->setText(CardText::calendarRow(m_state, m_event.calendar_id, m_event.color));

    if (!m_event.recurrence_rule.isEmpty()) {
        m_recurrence->setText(
            CardText::iconRow(kRepeatGlyph, RruleFormat::humanReadable(m_event.recurrence_rule)));
        m_recurrence->show();
    }
    if (!m_event.related_to_uid.isEmpty() && m_state && m_state->tasks()) {
        const std::optional<Task> task = m_state->tasks()->findByUid(m_event.related_to_uid);
        // A link to a task that is not found or is marked deleted shows no row.
        if (task && !task->deleted_at) {
            const QString title = task->title.isEmpty() ? tr("(Untitled task)") : task->title;
            // The href only makes the label draw a link. It is not opened as an address, since the
            // press is caught by the event filter.
            m_linkedTask->setText(
                QStringLiteral("<a href=\"open-linked-task\" style=\"color:%1; "
                               "text-decoration:none;\"><span style=\"font-family:'%2'; "
                               "font-size:14px;\">%3</span>&nbsp;&nbsp;%4 %5</a>")
                    .arg(Theme::accent().name(), Theme::iconFamily(), QString(QChar(kTaskGlyph)),
                        tr("Linked task:").toHtmlEscaped(), ShownText::html(title)));
            m_linkedTask->show();
        }
    }
    if (!m_event.reminders.isEmpty()) {
        QStringList texts;
        for (const Reminder& reminder : std::as_const(m_event.reminders))
            texts.append(RruleFormat::humanReadableReminder(reminder.minutes_before));
        m_reminders->setText(CardText::iconRow(kBellGlyph, texts.join(QStringLiteral(", "))));
        m_reminders->show();
    }
    if (!m_event.location.isEmpty()) {
        m_location->setText(QStringLiteral("📍  %1").arg(ShownText::cut(m_event.location)));
        m_location->show();
    }
    if (!m_event.description.isEmpty()) {
        // The text is cut to the note limit first, so cleaning, link detection and HTML parsing
        // work on a bounded length.
        const QString cleaned = DescriptionFormat::clean(
            ShownText::cut(m_event.description, ShownText::kMaxNoteChars), m_event.conference_url);
        const QString accent = Theme::accent().name();
        QString html;
        if (DescriptionFormat::looksLikeHtml(cleaned)) {
            // Resources are stripped last, so the HTML that reaches the label is what the inert
            // document wrote out.
            html = CardText::withoutResources(DescriptionFormat::linkifyUrls(cleaned, accent));
        } else {
            // Plain text is escaped before links are added, as escaping afterwards would destroy
            // their tags. Line breaks are turned into tags last: "a<b", newline, "c" becomes
            // "a&lt;b<br/>c".
            html = DescriptionFormat::linkifyUrls(cleaned.toHtmlEscaped(), accent);
            html.replace(u'\n', QStringLiteral("<br/>"));
        }
        m_description->setText(html);
        m_description->show();
    }
    if (!m_event.organizer_email.isEmpty() || !m_event.organizer_name.isEmpty()) {
        QString who
            = m_event.organizer_name.isEmpty() ? m_event.organizer_email : m_event.organizer_name;
        // The angle brackets need no escaping, because this label shows plain text.
        if (!m_event.organizer_name.isEmpty() && !m_event.organizer_email.isEmpty())
            who = QStringLiteral("%1 <%2>").arg(m_event.organizer_name, m_event.organizer_email);
        m_organizer->setText(tr("Organizer: %1").arg(ShownText::cut(who)));
        m_organizer->show();
    }

    // A feed or shared calendar the user cannot write: nothing here writes.
    const bool readOnly = isReadOnly();
    m_edit->setVisible(!readOnly);
    m_duplicate->setVisible(!readOnly);
    m_delete->setVisible(!readOnly);
}

// Looks the calendar up on each call, so duplicate and delete test its present state and not the
// one at the time the buttons were shown.
bool EventDetailsPopover::isReadOnly() const
{
    return CardText::isReadOnlyCalendar(m_state, m_event.calendar_id);
}

// Gives the scroll area the height its rows need, up to what the card's maximum leaves.
void EventDetailsPopover::fitHeight()
{
    QWidget* content = m_scroll->widget();
    // Word-wrapped labels grow taller as they get narrower, so the height is asked for at the
    // width inside the padding: 400 - 32 = 368.
    const int inner = kWidth - 2 * kPadding;
    const int wanted = content->layout()->hasHeightForWidth()
        ? content->layout()->totalHeightForWidth(inner)
        : content->sizeHint().height();
    // The margins, the two gaps around the spacer, the spacer and the buttons come off the
    // maximum: 560 - 32 - 24 - 8 = 496, less the buttons. With buttons 30 high, 466 remains: rows
    // needing 200 get 200, rows needing 600 get 466 and scroll.
    const int room = kMaxHeight - 2 * kPadding - 2 * kSpacing - 8 - m_buttons->sizeHint().height();
    m_scroll->setFixedHeight(qMax(0, qMin(wanted, room)));
}

void EventDetailsPopover::onLinkRowPressed()
{
    // The card is a child widget, so window() is the host's top-level window. If that is not a
    // main window, the press does nothing and the card stays open.
    auto* mainWindow = qobject_cast<MainWindowBase*>(window());
    // Window and UID are taken before close(), which schedules the card's deletion; after it only
    // these locals are used.
    const QString uid = m_event.related_to_uid;
    if (!mainWindow || uid.isEmpty())
        return;
    close();
    mainWindow->focusTask(uid);
}

void EventDetailsPopover::onEdit()
{
    // The job captures locals and not `this`, because the card has been closed by the time it
    // runs.
    AppState* state = m_state;
    const QString id = m_event.id;
    const Event shown = m_event;
    closeThen([state, id, shown](QWidget* window) {
        // The stored row, not the occurrence: saving never moves the series
        // start to the occurrence that was clicked.
        std::optional<Event> stored;
        if (state && state->events())
            stored = state->events()->getById(id);
        // The event can have been deleted between the card's opening and this moment; then no
        // dialog opens.
        if (!stored || stored->deleted_at)
            return;
        EventFormDialog dialog(state, *stored, window);
        dialog.exec();
    });
}

void EventDetailsPopover::onDuplicate()
{
    // The state and its event repository are tested here because the job below uses both without
    // asking again.
    if (!m_state || !m_state->events() || isReadOnly())
        return;
    AppState* state = m_state;
    const Event shown = m_event;
    closeThen([state, shown](QWidget* window) {
        // The whole stored row (its links, place and stored text), at the
        // times the card showed; the views' copy leaves those out.
        const std::optional<Event> stored = state->events()->getById(shown.id);
        if (!stored || stored->deleted_at)
            return;
        Event copy = *stored;
        // The times come from the card, so duplicating a later occurrence puts the copy at that
        // occurrence and not at the start of the series. The recurrence rule is kept from the
        // stored row.
        copy.start_time = shown.start_time;
        copy.end_time = shown.end_time;
        // Both identifiers are new, so the copy is a separate event in storage and in its
        // iCalendar text.
        copy.id = newUuid();
        copy.uid = newUuid();
        copy.title = tr("%1 (copy)").arg(stored->title.isEmpty() ? tr("Event") : stored->title);
        // These fields tie the stored row to its counterpart at the provider. Kept, they would
        // make the copy pass for the original there.
        copy.provider_event_id.clear();
        copy.etag.clear();
        copy.href.clear();
        copy.sync_status = QStringLiteral("pending");
        copy.created = Clock::now();
        copy.last_modified = copy.created;
        copy.deleted_at.reset();
        // With its series' UID and instance an override's copy would stand
        // in for the original occurrence: the copy stands alone.
        copy.recurrence_id.clear();
        copy.master_event_uid.clear();
        // The child rows still name the original event. They are pointed at the copy and lose
        // their own ids, and reminders start unacknowledged with no trigger time left over from
        // the original.
        for (Reminder& reminder : copy.reminders) {
            reminder.id.clear();
            reminder.event_id = copy.id;
            reminder.acknowledged = false;
            reminder.trigger_time.reset();
        }
        for (Attendee& attendee : copy.attendees) {
            attendee.id.clear();
            attendee.event_id = copy.id;
        }
        // Comes after all field changes, because the copy is serialized as it stands here and
        // merged with the original's stored text.
        copy.raw_icalendar = EventTextMerge::merge(
            stored->raw_icalendar, ICalParser::serializeEventToVCalendar(copy));
        if (!state->events()->insert(copy))
            QMessageBox::warning(window, tr("Duplicate"), tr("Could not duplicate the event."));
    });
}

void EventDetailsPopover::onDelete()
{
    // Asked again here, although the button is hidden for a read-only calendar.
    if (!m_state || isReadOnly())
        return;
    AppState* state = m_state;
    const Event shown = m_event;
    closeThen([state, shown](QWidget* window) {
        // The views' rules: an occurrence of a series asks how far the
        // delete reaches, an override keeps its original occurrence away.
        EventActions actions(state, window);
        // The start time shown on the card tells which occurrence of the series is meant.
        actions.deleteOccurrenceWithUndo(shown, shown.start_time);
        // The selection is cleared whatever came of the delete, as its outcome is not looked at
        // here.
        state->setSelectedEventId(QString());
    });
}
