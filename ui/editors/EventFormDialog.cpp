/*
 * Builds the dialog that creates or edits an event, fills it from an event or a template, and
 * turns its fields back into a stored row. Title, times, location and notes live in their widgets
 * until saving, while the rule, the custom colour and the attendees are kept in members from which
 * the buttons and rows are redrawn. OK leads to onAccept, which checks the input, reads the stored
 * row afresh, has buildRecord lay the form over it and passes the result to write, which settles
 * identity and raw text by the kind of calendar.
 */
#include "ui/editors/EventFormDialog.h"

#include "app/AppState.h"
#include "ical/EventTextMerge.h"
#include "ical/ICalParser.h"
#include "model/Account.h"
#include "model/Clock.h"
#include "model/EventTemplate.h"
#include "model/KeptReminders.h"
#include "model/RruleFormat.h"
#include "model/ShownText.h"
#include "model/TimeZones.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/EventRepository.h"
#include "storage/TemplateRepository.h"
#include "theme/Theme.h"
#include "ui/common/CalendarChoice.h"
#include "ui/common/PaletteFollower.h"
#include "ui/common/PlainMessage.h"
#include "ui/editors/DateTimePicker.h"
#include "ui/editors/DefaultCalendar.h"
#include "ui/editors/EditorFrame.h"
#include "ui/editors/RecurrenceEditDialog.h"
#include "views/ViewPipeline.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCursor>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeZone>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kDefaultColor = QStringLiteral("#4285F4");
constexpr int kDialogWidth = 560;
constexpr int kSwatchSize = 28;
constexpr int kRemoveButtonSize = 24;
constexpr int kNameFieldWidth = 160;

struct ReminderPreset
{
    int minutes;
    const char* label;
};

// The order here is the order in every reminder drop-down, and minutes is the value kept with each
// item. The context in the macro has to be EventFormDialog, because tr looks the labels up under
// that class.
const ReminderPreset kReminderPresets[] = {
    { 0, QT_TRANSLATE_NOOP("EventFormDialog", "At time of event") },
    { 5, QT_TRANSLATE_NOOP("EventFormDialog", "5 minutes before") },
    { 10, QT_TRANSLATE_NOOP("EventFormDialog", "10 minutes before") },
    { 15, QT_TRANSLATE_NOOP("EventFormDialog", "15 minutes before") },
    { 30, QT_TRANSLATE_NOOP("EventFormDialog", "30 minutes before") },
    { 60, QT_TRANSLATE_NOOP("EventFormDialog", "1 hour before") },
    { 120, QT_TRANSLATE_NOOP("EventFormDialog", "2 hours before") },
    { 1440, QT_TRANSLATE_NOOP("EventFormDialog", "1 day before") },
    { 2880, QT_TRANSLATE_NOOP("EventFormDialog", "2 days before") },
    { 10080, QT_TRANSLATE_NOOP("EventFormDialog", "1 week before") },
};

// Seconds dropped; up to the next half or full hour unless already on one.
QDateTime roundUpToHalfHour(const QDateTime& value)
{
    // 10:10:42 becomes 10:10 and then 10:30, 10:45 becomes 11:00, and 10:30:40 stays at 10:30 with
    // the seconds gone. Adding seconds to the whole value carries 23:50 over to 00:00 of the next
    // day.
    QDateTime rounded = value;
    rounded.setTime(QTime(value.time().hour(), value.time().minute()));
    const int m = value.time().minute();
    if (m == 0 || m == 30)
        return rounded;
    return rounded.addSecs(qint64(m < 30 ? 30 - m : 60 - m) * 60);
}

// Gives a reminder outside the presets a readable text: 45 reads as minutes, 180 as 3 hours and
// 4320 as 3 days. Negative values lie after the start and have to be caught before the minutes
// test, which they would also pass.
QString reminderLabel(int minutes)
{
    for (const ReminderPreset& preset : kReminderPresets) {
        if (preset.minutes == minutes)
            return EventFormDialog::tr(preset.label);
    }
    if (minutes == 0)
        return EventFormDialog::tr("At time of event");
    if (minutes < 0) {
        // An alarm after the start, as other programs write them.
        Reminder after;
        after.minutes_before = minutes;
        return after.displayText();
    }
    if (minutes <= 59)
        return EventFormDialog::tr("%1 minutes before").arg(minutes);
    if (minutes > 1439)
        return EventFormDialog::tr("%1 days before").arg(minutes / 1440);
    return EventFormDialog::tr("%1 hours before").arg(minutes / 60);
}

QString attendeeStatusLabel(const QString& status)
{
    if (status == QLatin1String("accepted"))
        return EventFormDialog::tr("Going");
    if (status == QLatin1String("declined"))
        return EventFormDialog::tr("Declined");
    if (status == QLatin1String("tentative"))
        return EventFormDialog::tr("Maybe");
    if (status == QLatin1String("delegated"))
        return EventFormDialog::tr("Delegated");
    return EventFormDialog::tr("No response");
}

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// A flat button that reads as a link in the accent colour.
void styleAsLink(QPushButton* button, QLatin1String extra = QLatin1String())
{
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    // extra is a view that does not own its characters, and the lambda outlives this call, so
    // callers must pass a string literal.
    PaletteFollower::attach(button, [button, extra] {
        button->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; border: none; background: transparent;%2 }")
                .arg(Theme::accent().name(), extra));
    });
}

// A link that adds a row to its section.
QPushButton* addRowButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    styleAsLink(button, QLatin1String(" text-align: left; padding: 4px 0;"));
    return button;
}

QToolButton* removeRowButton(QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setFixedSize(kRemoveButtonSize, kRemoveButtonSize);
    button->setText(QString(QChar(0x00D7)));
    QFont font = button->font();
    font.setPointSize(font.pointSize() + 4);
    button->setFont(font);
    button->setCursor(Qt::PointingHandCursor);
    // The glyph fills the button; the style's padding would hide it.
    button->setStyleSheet(QStringLiteral("QToolButton { padding: 0px; }"));
    return button;
}

// The row widgets of a section, in layout order, without its add button.
QList<QWidget*> rowsOf(QVBoxLayout* layout, QWidget* addButton)
{
    // The list is a snapshot, so a caller may take rows out of the layout while walking it. Items
    // without a widget, such as spacers, are skipped.
    QList<QWidget*> rows;
    for (int i = 0; i < layout->count(); ++i) {
        QWidget* widget = layout->itemAt(i)->widget();
        if (widget && widget != addButton)
            rows.append(widget);
    }
    return rows;
}

// The zone that new timed events are kept in: the system's, so that a
// weekly 09:00 stays at 09:00 across clock changes.
QString systemZoneId()
{
    const QByteArray id = QTimeZone::systemTimeZoneId();
    return id.isEmpty() ? QStringLiteral("UTC") : QString::fromUtf8(id);
}

// A line field holds at most its maximum length: a longer stored text
// (from a server or a file) that the user left as shown is kept whole.
QString fieldText(const QLineEdit* field, const QString& stored)
{
    // With the default limit of 32767, a stored title of 40000 characters is shown cut; left alone
    // it comes back as all 40000, but an edit makes the shorter text the new value.
    const QString text = field->text();
    if (stored.size() > field->maxLength() && text == stored.left(field->maxLength()))
        return stored;
    return text.trimmed();
}

// The end is left out: the result tells buildRecord whether the point that reminders count from,
// the start, has moved. Start times compare as instants, so the same moment in another zone counts
// as unchanged.
bool sameTimes(const Event& a, const Event& b)
{
    return a.is_all_day == b.is_all_day && a.start_time == b.start_time;
}

} // namespace

EventFormDialog::EventFormDialog(AppState* state, QWidget* parent) : QDialog(parent), m_state(state)
{
    setUp(tr("New Event"));
}

EventFormDialog::EventFormDialog(AppState* state, const Event& event, QWidget* parent)
    : QDialog(parent), m_state(state), m_existing(ViewPipeline::withChildren(state, event))
{
    // An event without id (made from a dropped task) is a new one, and says so.
    setUp(event.id.isEmpty() ? tr("New Event") : tr("Edit Event"));
    prefillFromExisting();
}

void EventFormDialog::setUp(const QString& windowTitle)
{
    EditorFrame::closeCards(m_state);
    setWindowTitle(windowTitle);
    setModal(true);
    buildLayout();
    populateCalendars();
}

void EventFormDialog::buildLayout()
{
    const bool editing = m_existing && !m_existing->id.isEmpty();
    QVBoxLayout* layout = EditorFrame::column(this);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->addWidget(EditorFrame::heading(editing ? tr("Edit event") : tr("New event"), this));
    header->addStretch();
    if (!editing) {
        auto* fromTemplate = new QPushButton(tr("From template…"), this);
        fromTemplate->setObjectName(QStringLiteral("fromTemplate"));
        styleAsLink(fromTemplate);
        connect(fromTemplate, &QPushButton::clicked, this, &EventFormDialog::openTemplatePicker);
        header->addWidget(fromTemplate);
    }
    layout->addLayout(header);

    layout->addWidget(
        EditorFrame::hint(editing ? tr("Update the details below and save to apply.")
                                  : tr("Fill in the basics. Start time and calendar are required."),
            this));
    layout->addSpacing(8);

    QFormLayout* form = EditorFrame::form();
    layout->addLayout(form);

    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setPlaceholderText(tr("Team sync, Dentist appointment…"));
    form->addRow(tr("&Title"), m_title);

    m_calendar = new QComboBox(this);
    m_calendar->setObjectName(QStringLiteral("calendar"));
    form->addRow(tr("&Calendar"), m_calendar);
    form->addRow(tr("Color"), buildColorRow());

    const Qt::DayOfWeek firstDay = m_state ? m_state->firstDayOfWeek() : Qt::Monday;
    const QDateTime initialStart = roundUpToHalfHour(Clock::now().toLocalTime());
    m_start = new DateTimePicker(firstDay, this);
    m_start->setObjectName(QStringLiteral("start"));
    m_start->setDateTime(initialStart);
    form->addRow(tr("&Starts"), m_start);
    m_end = new DateTimePicker(firstDay, this);
    m_end->setObjectName(QStringLiteral("end"));
    m_end->setDateTime(initialStart.addSecs(3600));
    // Linked last, when both pickers hold their values: opened at 10:10, the form starts with
    // 10:30 to 11:30, and the end then offers only times from 10:30 on.
    m_end->setRelativeTo(m_start);
    form->addRow(tr("&Ends"), m_end);

    m_allDay = new QCheckBox(tr("All day"), this);
    m_allDay->setObjectName(QStringLiteral("allDay"));
    connect(m_allDay, &QCheckBox::toggled, this, &EventFormDialog::onAllDayToggled);
    form->addRow(QString(), m_allDay);

    m_repeat = new QPushButton(this);
    m_repeat->setObjectName(QStringLiteral("repeat"));
    m_repeat->setCursor(Qt::PointingHandCursor);
    connect(m_repeat, &QPushButton::clicked, this, &EventFormDialog::openRecurrenceDialog);
    refreshRecurrenceButton();
    form->addRow(tr("&Repeats"), m_repeat);

    // buildSection sets m_reminders and m_addReminder by reference, so the click can only be
    // connected after it.
    QWidget* reminders
        = buildSection(m_reminders, m_addReminder, tr("+ Add reminder"), /*spacing*/ 8);
    reminders->setObjectName(QStringLiteral("reminders"));
    connect(m_addReminder, &QPushButton::clicked, this, [this] { addReminderRow(15); });
    form->addRow(tr("Re&minders"), reminders);

    m_location = new QLineEdit(this);
    m_location->setObjectName(QStringLiteral("location"));
    m_location->setPlaceholderText(tr("Address, room, or video link"));
    form->addRow(tr("&Location"), m_location);

    m_notes = new QPlainTextEdit(this);
    m_notes->setObjectName(QStringLiteral("notes"));
    m_notes->setPlaceholderText(tr("Notes, agenda, links…"));
    m_notes->setMinimumHeight(110);
    m_notes->setMaximumHeight(160);
    form->addRow(tr("&Notes"), m_notes);

    QWidget* attendees
        = buildSection(m_attendeeRows, m_addAttendee, tr("+ Add attendee"), /*spacing*/ 4);
    attendees->setObjectName(QStringLiteral("attendees"));
    connect(m_addAttendee, &QPushButton::clicked, this, &EventFormDialog::addAttendee);
    form->addRow(tr("Attendees"), attendees);

    QDialogButtonBox* buttons
        = EditorFrame::footer(layout, this, editing ? tr("Save changes") : tr("Create event"));
    // OK is tied to onAccept instead of accept, so that a failed check or write leaves the dialog
    // open with the input intact.
    connect(buttons, &QDialogButtonBox::accepted, this, &EventFormDialog::onAccept);

    refreshColorButton();
    // Wider only when a field would be cut (long dates, large fonts).
    resize(std::max(kDialogWidth, sizeHint().width()), sizeHint().height());
    m_title->setFocus();
}

QWidget* EventFormDialog::buildColorRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_colorSwatch = new QToolButton(row);
    m_colorSwatch->setObjectName(QStringLiteral("colorSwatch"));
    m_colorSwatch->setFixedSize(kSwatchSize, kSwatchSize);
    m_colorSwatch->setCursor(Qt::PointingHandCursor);
    connect(m_colorSwatch, &QToolButton::clicked, this, &EventFormDialog::chooseColor);
    layout->addWidget(m_colorSwatch);
    m_useCalendarColor = new QPushButton(tr("Use calendar color"), row);
    m_useCalendarColor->setObjectName(QStringLiteral("useCalendarColor"));
    styleAsLink(m_useCalendarColor);
    connect(m_useCalendarColor, &QPushButton::clicked, this, &EventFormDialog::clearColor);
    layout->addWidget(m_useCalendarColor);
    layout->addStretch();
    // The swatch's border takes the theme's colour.
    PaletteFollower::attach(m_colorSwatch, [this] { refreshColorButton(); });
    return row;
}

// Makes a section that holds only its add button. Rows go in above the button later, and layout
// and addButton are handed back through the references for that.
QWidget* EventFormDialog::buildSection(
    QVBoxLayout*& layout, QPushButton*& addButton, const QString& addText, int spacing)
{
    auto* section = new QWidget(this);
    layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    addButton = addRowButton(addText, section);
    layout->addWidget(addButton);
    return section;
}

void EventFormDialog::populateCalendars()
{
    if (!m_state)
        return;
    const QString preferred
        = DefaultCalendar::preferredCalendarId(m_state->preferences(), /*isTask*/ false);
    CalendarChoice::fill(m_calendar, CalendarChoice::writable(m_state, false), preferred);
    refreshColorButton();
    // Connected after the fill, so that filling does not restyle the swatch on each change of
    // index; the explicit refresh above does it once.
    connect(
        m_calendar, &QComboBox::currentIndexChanged, this, &EventFormDialog::refreshColorButton);
}

void EventFormDialog::prefillFromExisting()
{
    const Event& event = *m_existing;
    m_title->setText(event.title);
    selectCalendar(event.calendar_id);
    m_customColor = event.color;
    refreshColorButton();
    // The pickers show local time whatever zone the event is kept in.
    m_start->setDateTime(event.start_time.toLocalTime());
    // The start went in first, because the end picker is never set earlier than its reference:
    // against the form's default start, the end of a past event could not take its real value.
    if (event.end_time && event.end_time->isValid()) {
        QDateTime end = event.end_time->toLocalTime();
        // An all-day end is stored exclusive and shown inclusive.
        if (event.is_all_day && end.date() > event.start_time.toLocalTime().date())
            end = end.addDays(-1);
        // An all-day event stored from 10 May to 12 May at 00:00 shows 11 May here; buildRecord
        // adds the day back. An end on the start's own date is left alone, as a day less would put
        // it before the start.
        m_end->setDateTime(end);
    }
    m_allDay->setChecked(event.is_all_day);
    // Called directly as well, because toggled is not emitted when the box already has this value.
    onAllDayToggled(event.is_all_day);
    m_rule = event.recurrence_rule;
    refreshRecurrenceButton();
    for (const Reminder& reminder : event.reminders)
        addReminderRow(reminder.minutes_before);
    m_location->setText(event.location);
    m_notes->setPlainText(event.description);
    m_attendees = event.attendees;
    refreshAttendeesSection();
}

void EventFormDialog::setInitialStart(const QDateTime& start, int minutes)
{
    if (!start.isValid())
        return;
    m_start->setDateTime(start.toLocalTime());
    m_end->setDateTime(start.toLocalTime().addSecs(qint64(minutes) * 60));
}

void EventFormDialog::onAllDayToggled(bool allDay)
{
    m_start->setDateOnly(allDay);
    m_end->setDateOnly(allDay);
}

bool EventFormDialog::selectCalendar(const QString& calendarId)
{
    const int index = m_calendar->findData(calendarId);
    if (index < 0)
        return false;
    m_calendar->setCurrentIndex(index);
    return true;
}

// Empty when there is nothing to look up, the default colour when the id is not in the store.
// refreshColorButton also covers a calendar whose own colour is empty.
QString EventFormDialog::selectedCalendarColor() const
{
    const QString id = m_calendar->currentData().toString();
    if (id.isEmpty() || !m_state || !m_state->calendars())
        return {};
    const std::optional<Calendar> calendar = m_state->calendars()->getById(id);
    return calendar ? calendar->color : kDefaultColor;
}

void EventFormDialog::refreshColorButton()
{
    if (!m_colorSwatch)
        return;
    // The event's own colour wins, then the calendar's, then the default. Only the shown value is
    // filled in here: m_customColor stays empty, which is how an inherited colour is stored.
    QString shown = m_customColor;
    if (shown.isEmpty())
        shown = selectedCalendarColor();
    if (shown.isEmpty())
        shown = kDefaultColor;
    m_colorSwatch->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; border: 1px solid %2; border-radius: 14px; }")
            .arg(shown, Theme::border().name()));
    m_colorSwatch->setToolTip(m_customColor.isEmpty()
            ? tr("Inheriting calendar color (%1). Click to override.").arg(shown)
            : tr("Custom color (%1). Click to change.").arg(shown));
    m_useCalendarColor->setVisible(!m_customColor.isEmpty());
}

void EventFormDialog::chooseColor()
{
    QColor initial(m_customColor.isEmpty() ? selectedCalendarColor() : m_customColor);
    if (!initial.isValid())
        initial = Theme::accent();
    const QColor picked = QColorDialog::getColor(initial, this, tr("Event color"));
    // An invalid colour means that the chooser was cancelled, so the earlier choice stays.
    if (!picked.isValid())
        return;
    m_customColor = picked.name();
    refreshColorButton();
}

void EventFormDialog::clearColor()
{
    m_customColor.clear();
    refreshColorButton();
}

void EventFormDialog::openRecurrenceDialog()
{
    RecurrenceEditDialog dialog(
        m_rule, m_start->date(), m_state ? m_state->firstDayOfWeek() : Qt::Monday, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_rule = dialog.rrule();
    refreshRecurrenceButton();
}

void EventFormDialog::refreshRecurrenceButton()
{
    m_repeat->setText(
        m_rule.isEmpty() ? tr("Does not repeat") : RruleFormat::humanReadable(m_rule));
}

// Adds a row above the add button with the given lead time chosen. A value outside the presets,
// such as 45, gets an extra item in this row's list, so that saving gives back 45 and not some
// preset.
void EventFormDialog::addReminderRow(int minutes)
{
    auto* row = new QWidget(m_addReminder->parentWidget());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* combo = new QComboBox(row);
    for (const ReminderPreset& preset : kReminderPresets)
        combo->addItem(tr(preset.label), preset.minutes);
    int index = combo->findData(minutes);
    if (index < 0) {
        combo->addItem(reminderLabel(minutes), minutes);
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
    layout->addWidget(combo, 1);
    QToolButton* remove = removeRowButton(row);
    remove->setToolTip(tr("Remove reminder"));
    connect(remove, &QToolButton::clicked, this, [this, row] { removeReminderRow(row); });
    layout->addWidget(remove);
    // Inserting at the button's index moves the button down and keeps it last; rows therefore read
    // in the order they were added.
    m_reminders->insertWidget(std::max(0, m_reminders->indexOf(m_addReminder)), row);
}

void EventFormDialog::removeReminderRow(QWidget* row)
{
    if (!row)
        return;
    // Taken out of the layout at once, since rowsOf reads the layout and deletion comes only
    // later. deleteLater is needed because the call may come from the click of a button inside
    // this row.
    m_reminders->removeWidget(row);
    row->hide();
    row->deleteLater();
}

QList<int> EventFormDialog::reminderMinutes() const
{
    QList<int> minutes;
    for (QWidget* row : rowsOf(m_reminders, m_addReminder)) {
        // Each row holds one combo box whose item data is the minutes, so the shown text plays no
        // part. Duplicates are passed on as they are.
        if (auto* combo = row->findChild<QComboBox*>())
            minutes.append(combo->currentData().toInt());
    }
    return minutes;
}

// Rebuilds every row from m_attendees. The row handlers carry the index they were made with, so
// after a removal all of them have to be made anew: with three attendees, removing the first turns
// index 2 into 1.
void EventFormDialog::refreshAttendeesSection()
{
    for (int i = m_attendeeRows->count() - 1; i >= 0; --i) {
        QWidget* widget = m_attendeeRows->itemAt(i)->widget();
        if (widget && widget != m_addAttendee) {
            m_attendeeRows->removeWidget(widget);
            widget->hide();
            widget->deleteLater();
        }
    }
    for (qsizetype i = 0; i < m_attendees.size(); ++i) {
        const Attendee& attendee = m_attendees[i];
        auto* row = new QWidget(m_addAttendee->parentWidget());
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        auto* name = new QLineEdit(attendee.name, row);
        name->setPlaceholderText(tr("Name"));
        name->setFixedWidth(kNameFieldWidth);
        layout->addWidget(name);
        auto* email = new QLineEdit(attendee.email, row);
        email->setPlaceholderText(tr("name@example.com"));
        layout->addWidget(email, 1);
        auto* status = new QLabel(attendeeStatusLabel(attendee.status), row);
        PaletteFollower::attach(status, [status] {
            status->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::textMuted().name()));
        });
        layout->addWidget(status);
        QToolButton* remove = removeRowButton(row);
        remove->setToolTip(tr("Remove attendee"));
        layout->addWidget(remove);

        // textEdited fires for the user's edits only, and these handlers change the list without a
        // refresh, so the field keeps its focus and cursor. The index test covers a row that
        // outlives its entry.
        connect(name, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            if (i < m_attendees.size())
                m_attendees[i].name = text;
        });
        connect(email, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            if (i < m_attendees.size())
                m_attendees[i].email = text.trimmed();
        });
        connect(remove, &QToolButton::clicked, this, [this, i] {
            if (i < m_attendees.size())
                m_attendees.removeAt(i);
            refreshAttendeesSection();
        });
        m_attendeeRows->insertWidget(std::max(0, m_attendeeRows->indexOf(m_addAttendee)), row);
    }
    m_addAttendee->parentWidget()->setVisible(true);
}

void EventFormDialog::addAttendee()
{
    // The row starts without name or address; buildRecord drops it if no address is ever typed.
    Attendee attendee;
    attendee.role = QStringLiteral("required");
    attendee.status = QStringLiteral("needs-action");
    attendee.rsvp = true;
    m_attendees.append(attendee);
    refreshAttendeesSection();
}

void EventFormDialog::openTemplatePicker()
{
    if (!m_state || !m_state->templates())
        return;
    const QList<EventTemplate> templates = m_state->templates()->getAll();
    if (templates.isEmpty()) {
        QMessageBox::information(this, tr("No templates"),
            tr("You haven't created any event templates yet. Open Tools → Manage Templates to "
               "create one."));
        return;
    }
    QMenu menu(this);
    for (const EventTemplate& tmpl : templates) {
        QAction* action = tmpl.color.isEmpty()
            ? menu.addAction(ShownText::menu(tmpl.name))
            : menu.addAction(Theme::calendarDotIcon(tmpl.color), ShownText::menu(tmpl.name));
        action->setData(tmpl.id);
    }
    const auto* button = qobject_cast<QWidget*>(sender());
    const QPoint at = button ? button->mapToGlobal(button->rect().bottomLeft()) : QCursor::pos();
    const QAction* chosen = menu.exec(at);
    if (!chosen)
        return;
    // Read again: the template may have gone while the menu was open.
    if (const std::optional<EventTemplate> tmpl
        = m_state->templates()->getById(chosen->data().toString()))
        applyTemplate(*tmpl);
}

// Lays a template over the form. An empty text, colour, calendar or rule leaves its field as it
// is, while the all-day state and the reminders are taken over in any case, so a template without
// reminders removes those already added.
void EventFormDialog::applyTemplate(const EventTemplate& tmpl)
{
    if (!tmpl.title.isEmpty())
        m_title->setText(tmpl.title);
    if (!tmpl.location.isEmpty())
        m_location->setText(tmpl.location);
    if (!tmpl.description.isEmpty())
        m_notes->setPlainText(tmpl.description);
    if (!tmpl.color.isEmpty()) {
        m_customColor = tmpl.color;
        refreshColorButton();
    }
    if (!tmpl.calendar_id.isEmpty())
        selectCalendar(tmpl.calendar_id);
    // Has to come before the duration: in date-only mode the start reads as 00:00. With a start of
    // 10:00 and 90 minutes the end is 11:30, but with All day still on it would be computed as
    // 01:30.
    if (m_allDay->isChecked() != tmpl.is_all_day)
        m_allDay->setChecked(tmpl.is_all_day);
    if (tmpl.duration_minutes > 0 && !tmpl.is_all_day)
        m_end->setDateTime(m_start->dateTime().addSecs(qint64(tmpl.duration_minutes) * 60));
    if (!tmpl.recurrence_rule.isEmpty()) {
        m_rule = tmpl.recurrence_rule;
        refreshRecurrenceButton();
    }
    for (QWidget* row : rowsOf(m_reminders, m_addReminder))
        removeReminderRow(row);
    for (const int minutes : tmpl.reminders)
        addReminderRow(minutes);
}

void EventFormDialog::onAccept()
{
    if (m_title->text().trimmed().isEmpty()) {
        QMessageBox::warning(this, tr("Title required"), tr("Please enter a title for the event."));
        m_title->setFocus();
        return;
    }
    if (m_calendar->count() == 0) {
        QMessageBox::warning(this, tr("No calendars"), tr("Create a calendar first."));
        return;
    }
    // Equal times pass, so an event may have no length, and an all-day event of one day passes
    // because both pickers read 00:00 of that date.
    if (m_end->dateTime() < m_start->dateTime()) {
        QMessageBox::warning(
            this, tr("End before start"), tr("The end time is earlier than the start time."));
        m_end->setFocus();
        return;
    }
    const bool isEdit = m_existing && !m_existing->id.isEmpty();
    std::optional<Event> stored;
    if (isEdit && m_state && m_state->events()) {
        // The store's row, not the caller's copy: it holds the text the server
        // sent, and the sequence any later pull left.
        // A row gone meanwhile (deleted on the server) is saved as new.
        stored = m_state->events()->getById(m_existing->id);
    }
    if (!write(buildRecord(stored), stored)) {
        QMessageBox::critical(this, tr("Database Error"), tr("Could not save the event."));
        return;
    }
    // m_state needs no test here, because write returns false without one. An edit counts as a use
    // of its calendar, too.
    DefaultCalendar::recordLastUsed(
        m_state->preferences(), false, m_calendar->currentData().toString());
    accept();
}

// Starts from a whole row and overwrites what the form shows, so that fields without a widget
// survive the edit. The base is the stored row, else the event passed to the constructor, else a
// blank one.
Event EventFormDialog::buildRecord(const std::optional<Event>& stored) const
{
    const QDateTime now = Clock::now();
    Event record = stored ? *stored : m_existing.value_or(Event());
    if (stored) {
        // Each edit counts the revision up by one, so a stored 3 becomes 4; write sets it back to
        // 0 if the calendar changed.
        record.sequence += 1;
    } else {
        // A row that is not in the store gets a new identity. The provider's id, etag and href are
        // cleared, since the event handed in may still carry those of a row that is gone.
        record.id = newId();
        record.uid = record.id;
        record.provider_event_id.clear();
        record.etag.clear();
        record.href.clear();
        record.created = now;
        record.sequence = 0;
        record.status = QStringLiteral("confirmed");
        record.timezone = systemZoneId();
    }
    record.calendar_id = m_calendar->currentData().toString();
    // record.title still holds the earlier text here, which fieldText needs to recognise a
    // shortened one; the same goes for the location.
    record.title = fieldText(m_title, record.title);
    record.description = m_notes->toPlainText();
    record.location = fieldText(m_location, record.location);
    record.color = m_customColor;
    record.is_all_day = m_allDay->isChecked();
    if (record.timezone.isEmpty())
        record.timezone = systemZoneId();
    // All-day events run from local midnight to the midnight after the last day: 10 to 11 May is
    // stored with an end of 12 May, 00:00, and a single day ends on the next.
    if (record.is_all_day) {
        record.start_time = QDateTime(m_start->date(), QTime(0, 0), Qt::LocalTime);
        record.end_time = QDateTime(m_end->date().addDays(1), QTime(0, 0), Qt::LocalTime);
    } else {
        // Kept in the event's own zone; the instants are the pickers'. A name
        // that names no zone (an unresolved TZID, or a path) stays stored as
        // it came and is never opened.
        const QTimeZone zone = TimeZones::fromName(record.timezone);
        record.start_time = m_start->dateTime();
        record.end_time = m_end->dateTime();
        // toTimeZone changes how the moment is written, not the moment: 09:00 at UTC+2 is kept as
        // 07:00 in a UTC event. Without a valid zone the local times stay.
        if (zone.isValid()) {
            record.start_time = record.start_time.toTimeZone(zone);
            record.end_time = record.end_time->toTimeZone(zone);
        }
    }
    record.recurrence_rule = m_rule;
    const QList<Reminder> previous = stored ? stored->reminders : QList<Reminder>();
    // The new start has to be final by now, as sameTimes compares it with the stored one. For a
    // new event there are no earlier reminders and the flag is false.
    record.reminders
        = KeptReminders::rebuild(previous, reminderMinutes(), stored && sameTimes(*stored, record));
    record.attendees.clear();
    for (const Attendee& attendee : m_attendees) {
        if (!attendee.email.trimmed().isEmpty())
            record.attendees.append(attendee);
    }
    record.last_modified = now;
    record.sync_status = QStringLiteral("pending");
    return record;
}

bool EventFormDialog::isProviderCalendar(const QString& calendarId) const
{
    // m_state is not tested, so the caller has to: write returns before this without one. A
    // calendar or account that cannot be found counts as no provider, and the event is then kept
    // as iCalendar text.
    if (!m_state->calendars() || !m_state->accounts())
        return false;
    const std::optional<Calendar> calendar = m_state->calendars()->getById(calendarId);
    if (!calendar)
        return false;
    const std::optional<Account> account = m_state->accounts()->getById(calendar->account_id);
    return account
        && (account->type == QLatin1String(AccountType::Google)
            || account->type == QLatin1String(AccountType::Microsoft));
}

// Takes the record by value because identity and raw text are settled on the copy. Three cases
// follow: without a stored row it is inserted, with one it is updated, and with a changed calendar
// it is moved.
bool EventFormDialog::write(Event record, const std::optional<Event>& stored)
{
    if (!m_state || !m_state->events())
        return false;
    EventRepository* events = m_state->events();
    const bool moved = stored && stored->calendar_id != record.calendar_id;
    if (moved) {
        // In the new calendar the event is a new item, so it loses the id, etag and href that
        // belong to the old one. This has to come before the raw text is built, as that is made
        // from the record.
        record.id = newId();
        record.uid = record.id;
        record.provider_event_id.clear();
        record.etag.clear();
        record.href.clear();
        record.created = Clock::now();
        record.sequence = 0;
    }
    // Google and Microsoft rows keep the provider's resource as JSON, which
    // their sync maps itself; an iCalendar text there would be foreign.
    const bool providerJson = record.raw_icalendar.trimmed().startsWith(u'{');
    // An edit that stays in a provider calendar keeps the resource it has.
    if (isProviderCalendar(record.calendar_id)) {
        // No resource until the provider answers the insert; the column
        // takes no null text.
        if (moved || !stored)
            record.raw_icalendar = QStringLiteral("");
    } else {
        // Coming from a provider calendar, the event starts with a fresh iCalendar text; JSON is
        // nothing to merge into.
        if (providerJson)
            record.raw_icalendar.clear();
        record.raw_icalendar = buildMinimalIcs(record);
    }
    // The old id names the row to move, since the record already carries a new one.
    if (moved)
        return events->moveToCalendar(stored->id, record);
    return stored ? events->update(record) : events->insert(record);
}

// Returns the iCalendar text to keep for an event. Without an earlier VEVENT it is a plain
// serialization; otherwise the fresh text is merged with the earlier one. The search ignores case,
// as iCalendar names are case-insensitive.
QString buildMinimalIcs(const Event& event)
{
    const QString fresh = ICalParser::serializeEventToVCalendar(event);
    if (!event.raw_icalendar.contains(QLatin1String("BEGIN:VEVENT"), Qt::CaseInsensitive))
        return fresh;
    return EventTextMerge::merge(event.raw_icalendar, fresh);
}
