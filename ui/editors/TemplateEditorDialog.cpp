/*
 * Lays out a modal form over the dialog's own copy of an event template and folds the edits back
 * into that copy. Colour, recurrence and reminders change the copy as soon as the user edits them,
 * and a refresh or rebuild method then redraws the widget from it. The text fields, calendar,
 * all-day box and duration stay in their widgets until onAccept() collects them. An empty template
 * id marks a new template, both for the window title and for the id and creation time given on OK.
 */
#include "ui/editors/TemplateEditorDialog.h"

#include "app/AppState.h"
#include "model/Calendar.h"
#include "model/Clock.h"
#include "model/RruleFormat.h"
#include "storage/CalendarRepository.h"
#include "theme/Theme.h"
#include "ui/common/DialogSize.h"
#include "ui/common/PaletteFollower.h"
#include "ui/editors/RecurrenceEditDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The choices of each reminder row, in minutes before the event. A stored value outside this list
// gets its own entry in rebuildReminders().
const QList<int> kPresetMinutes { 0, 5, 10, 15, 30, 60, 120, 1440 };

constexpr int kWidth = 560;
constexpr int kHeight = 620;
constexpr int kMargin = 16;
constexpr int kSpacing = 12;
constexpr int kFormRowSpacing = 8;
constexpr int kDescriptionHeight = 72;
constexpr int kSwatchSize = 28;
// The floor applied on OK, not in the spin boxes: 0 h 5 m can be entered but is saved as 15
// minutes.
constexpr int kMinDurationMinutes = 15;
constexpr int kNewReminderMinutes = 15;
constexpr int kMinutesPerHour = 60;
constexpr int kMinutesPerDay = 1440;
// Painted on the swatch when the template has no colour; it is not written into the template.
const QString kNoColourSwatch = QStringLiteral("#cccccc");
// Where the picker opens for a template without a colour. It reaches the template only if the user
// confirms it.
const QString kPickerStart = QStringLiteral("#4285F4");

// The order of the tests matters: whole days come before whole hours, because a multiple of 1440
// is also a multiple of 60. So 1440 reads as 1 day, 120 as 2 hours, and 90 falls through to 90
// minutes. Zero and negative values share the first label.
QString labelForReminder(int minutes)
{
    if (minutes <= 0)
        return TemplateEditorDialog::tr("At time of event");
    if (minutes < kMinutesPerHour)
        return TemplateEditorDialog::tr("%n minute(s) before", nullptr, minutes);
    if (minutes == kMinutesPerHour)
        return TemplateEditorDialog::tr("1 hour before");
    if (minutes % kMinutesPerDay == 0)
        return TemplateEditorDialog::tr("%n day(s) before", nullptr, minutes / kMinutesPerDay);
    if (minutes % kMinutesPerHour == 0)
        return TemplateEditorDialog::tr("%n hour(s) before", nullptr, minutes / kMinutesPerHour);
    return TemplateEditorDialog::tr("%n minute(s) before", nullptr, minutes);
}

// The #RRGGBB form, without alpha, serves both the style sheets and the colour stored in the
// template.
QString hex(const QColor& colour)
{
    return colour.name(QColor::HexRgb);
}

} // namespace

// buildLayout() fills the widgets from m_template, so the copy has to be in place before it runs.
TemplateEditorDialog::TemplateEditorDialog(
    AppState* appState, const EventTemplate& tmpl, QWidget* parent)
    : QDialog(parent), m_appState(appState), m_template(tmpl)
{
    setWindowTitle(m_template.id.isEmpty() ? tr("New Template") : tr("Edit Template"));
    setModal(true);
    buildLayout();
    DialogSize::resizeToFit(this, kWidth, kHeight);
}

void TemplateEditorDialog::buildLayout()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kSpacing);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->setHorizontalSpacing(kSpacing);
    form->setVerticalSpacing(kFormRowSpacing);

    m_name = new QLineEdit(m_template.name, this);
    m_name->setObjectName(QStringLiteral("name"));
    m_name->setPlaceholderText(tr("e.g., Standup, Doctor visit"));
    form->addRow(tr("Template name"), m_name);
    m_title = new QLineEdit(m_template.title, this);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setPlaceholderText(tr("Event title shown on the calendar"));
    form->addRow(tr("Event title"), m_title);
    m_description = new QPlainTextEdit(m_template.description, this);
    m_description->setObjectName(QStringLiteral("description"));
    m_description->setFixedHeight(kDescriptionHeight);
    form->addRow(tr("Description"), m_description);
    m_location = new QLineEdit(m_template.location, this);
    m_location->setObjectName(QStringLiteral("location"));
    m_location->setPlaceholderText(tr("Optional location"));
    form->addRow(tr("Location"), m_location);

    auto* colourRow = new QHBoxLayout;
    colourRow->setSpacing(8);
    m_swatch = new QToolButton(this);
    m_swatch->setObjectName(QStringLiteral("swatch"));
    m_swatch->setFixedSize(kSwatchSize, kSwatchSize);
    m_swatch->setCursor(Qt::PointingHandCursor);
    connect(m_swatch, &QToolButton::clicked, this, &TemplateEditorDialog::chooseColor);
    m_useCalendarColor = new QPushButton(tr("Use calendar color"), this);
    m_useCalendarColor->setFlat(true);
    m_useCalendarColor->setCursor(Qt::PointingHandCursor);
    connect(m_useCalendarColor, &QPushButton::clicked, this, &TemplateEditorDialog::clearColor);
    colourRow->addWidget(m_swatch);
    colourRow->addWidget(m_useCalendarColor);
    colourRow->addStretch();
    form->addRow(tr("Color"), colourRow);

    m_calendar = new QComboBox(this);
    m_calendar->setObjectName(QStringLiteral("calendar"));
    // The empty id stands for no fixed calendar. This entry must stay at index 0, which is the
    // fallback of the selection below.
    m_calendar->addItem(tr("(use default)"), QString());
    // Without an app state or a calendar repository the list holds just the default entry, and the
    // dialog still works.
    if (m_appState && m_appState->calendars()) {
        for (const Calendar& calendar : m_appState->calendars()->getAll()) {
            if (!calendar.is_read_only)
                m_calendar->addItem(
                    Theme::calendarDotIcon(calendar.color), calendar.name, calendar.id);
        }
    }
    // findData() gives -1 for a calendar that is not in the list, for example a read-only one;
    // max() turns that into index 0, the default entry.
    m_calendar->setCurrentIndex(std::max(0, m_calendar->findData(m_template.calendar_id)));
    form->addRow(tr("Calendar"), m_calendar);

    m_allDay = new QCheckBox(tr("All-day event"), this);
    m_allDay->setChecked(m_template.is_all_day);
    form->addRow(m_allDay);

    auto* durationRow = new QHBoxLayout;
    durationRow->setSpacing(8);
    // A negative duration counts as 0. The rest is split over two boxes: 90 minutes become 1 h and
    // 30 m.
    const int duration = std::max(0, m_template.duration_minutes);
    m_hours = new QSpinBox(this);
    m_hours->setObjectName(QStringLiteral("hours"));
    // With 59 in the minutes box, the longest duration that can be entered is 24 * 60 + 59 = 1499
    // minutes.
    m_hours->setRange(0, 24);
    m_hours->setSuffix(tr("h"));
    m_hours->setValue(duration / kMinutesPerHour);
    m_minutes = new QSpinBox(this);
    m_minutes->setObjectName(QStringLiteral("minutes"));
    m_minutes->setRange(0, 59);
    m_minutes->setSingleStep(5);
    m_minutes->setSuffix(tr("m"));
    m_minutes->setValue(duration % kMinutesPerHour);
    durationRow->addWidget(m_hours);
    durationRow->addWidget(m_minutes);
    durationRow->addStretch();
    form->addRow(tr("Default duration"), durationRow);

    m_recurrence = new QPushButton(this);
    m_recurrence->setObjectName(QStringLiteral("recurrence"));
    m_recurrence->setCursor(Qt::PointingHandCursor);
    connect(m_recurrence, &QPushButton::clicked, this, &TemplateEditorDialog::editRecurrence);
    form->addRow(tr("Recurrence"), m_recurrence);
    layout->addLayout(form);

    auto* reminders = new QGroupBox(tr("Reminders"), this);
    auto* remindersLayout = new QVBoxLayout(reminders);
    remindersLayout->setContentsMargins(kSpacing, kSpacing, kSpacing, kSpacing);
    remindersLayout->setSpacing(8);
    // The rows have a layout of their own, so rebuildReminders() can empty it without touching the
    // add button below.
    m_reminderRows = new QVBoxLayout;
    m_reminderRows->setSpacing(4);
    remindersLayout->addLayout(m_reminderRows);
    m_addReminder = new QPushButton(tr("+ Add reminder"), reminders);
    m_addReminder->setFlat(true);
    m_addReminder->setCursor(Qt::PointingHandCursor);
    connect(m_addReminder, &QPushButton::clicked, this, &TemplateEditorDialog::addReminder);
    remindersLayout->addWidget(m_addReminder, 0, Qt::AlignLeft);
    layout->addWidget(reminders);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TemplateEditorDialog::onAccept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Has to follow the addLayout() call above: the rows take the group box as parent through
    // m_reminderRows->parentWidget().
    rebuildReminders();
    // The theme's border colour is written into the style sheet as text, so the sheet has to be
    // built again when the palette changes.
    PaletteFollower::attach(m_swatch, [this] { refreshColorButton(); });
    PaletteFollower::attach(m_useCalendarColor, [button = m_useCalendarColor] {
        button->setStyleSheet(QStringLiteral("color: %1;").arg(hex(Theme::accent())));
    });
    PaletteFollower::attach(m_addReminder, [button = m_addReminder] {
        button->setStyleSheet(QStringLiteral("QPushButton { color: %1; text-align: left; }")
                                  .arg(hex(Theme::accent())));
    });
    refreshRecurrenceButton();
}

// Swatch, tooltip and reset button all follow from whether the template has a colour. With none,
// the swatch is grey and the reset button is hidden, as there is nothing to clear.
void TemplateEditorDialog::refreshColorButton()
{
    const QString colour = m_template.color.isEmpty() ? kNoColourSwatch : m_template.color;
    // The radius of 14 is half of kSwatchSize, which makes the button round; the two have to
    // change together.
    m_swatch->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; border: 1px solid %2; border-radius: 14px; }")
            .arg(colour, hex(Theme::border())));
    m_swatch->setToolTip(m_template.color.isEmpty()
            ? tr("Inherits the calendar's color. Click to override.")
            : tr("%1, click to change.").arg(m_template.color));
    m_useCalendarColor->setVisible(!m_template.color.isEmpty());
}

void TemplateEditorDialog::chooseColor()
{
    const QColor picked = QColorDialog::getColor(
        QColor(m_template.color.isEmpty() ? kPickerStart : m_template.color), this,
        tr("Template color"));
    // A cancelled picker returns an invalid colour, and the template keeps what it had.
    if (!picked.isValid())
        return;
    m_template.color = hex(picked);
    refreshColorButton();
}

void TemplateEditorDialog::clearColor()
{
    // An empty string is how the template says that it inherits the calendar's colour.
    m_template.color.clear();
    refreshColorButton();
}

void TemplateEditorDialog::refreshRecurrenceButton()
{
    m_recurrence->setText(m_template.recurrence_rule.isEmpty()
            ? tr("Does not repeat")
            : RruleFormat::humanReadable(m_template.recurrence_rule));
}

// The form has no event date, so the editor is given today's. Without an app state the week starts
// on Monday. Cancelling leaves the rule as it was.
void TemplateEditorDialog::editRecurrence()
{
    const Qt::DayOfWeek firstDay = m_appState ? m_appState->firstDayOfWeek() : Qt::Monday;
    RecurrenceEditDialog editor(m_template.recurrence_rule, Clock::today(), firstDay, this);
    if (editor.exec() != QDialog::Accepted)
        return;
    m_template.recurrence_rule = editor.rrule();
    refreshRecurrenceButton();
}

// Changes the list first and then draws the rows from it. Duplicates are not filtered: two clicks
// add two reminders of 15 minutes.
void TemplateEditorDialog::addReminder()
{
    m_template.reminders.append(kNewReminderMinutes);
    rebuildReminders();
}

// Drops the old rows and builds one per entry of m_template.reminders. Each row's handlers capture
// its index, so any removal needs a full rebuild: taking 15 out of {5, 15, 30} moves 30 from index
// 2 to index 1.
void TemplateEditorDialog::rebuildReminders()
{
    // Deferred: the click that asks for the rebuild may come from a row's own button.
    while (QLayoutItem* item = m_reminderRows->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // deleteLater() acts only once control is back in the event loop; until then the old
            // row would show among the new ones.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt() hands the layout item to the caller. Deleting it does not delete the widget it
        // refers to.
        delete item;
    }
    QWidget* host = m_reminderRows->parentWidget();
    if (m_template.reminders.isEmpty()) {
        auto* none = new QLabel(tr("No reminders"), host);
        PaletteFollower::attach(none, [none] {
            none->setStyleSheet(QStringLiteral("color: %1;").arg(hex(Theme::textMuted())));
        });
        m_reminderRows->addWidget(none);
        return;
    }
    for (int i = 0; i < m_template.reminders.size(); ++i) {
        const int minutes = m_template.reminders.at(i);
        auto* row = new QWidget(host);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);

        auto* choice = new QComboBox(row);
        for (int preset : kPresetMinutes)
            choice->addItem(labelForReminder(preset), preset);
        int current = choice->findData(minutes);
        // A value that is no preset, such as 45, is put at the top of this row's list, so opening
        // the dialog does not change it.
        if (current < 0) {
            choice->insertItem(0, labelForReminder(minutes), minutes);
            current = 0;
        }
        choice->setCurrentIndex(current);
        // Connected after the selection is set. Adding the first item already changes a combo
        // box's current index, and a handler connected earlier would overwrite the reminder with
        // the first preset, 0.
        connect(choice, &QComboBox::currentIndexChanged, this, [this, i, choice] {
            if (i < m_template.reminders.size())
                m_template.reminders[i] = choice->currentData().toInt();
        });
        rowLayout->addWidget(choice, 1);

        auto* remove = new QToolButton(row);
        remove->setText(QStringLiteral("×"));
        remove->setCursor(Qt::PointingHandCursor);
        remove->setToolTip(tr("Remove reminder"));
        connect(remove, &QToolButton::clicked, this, [this, i] {
            // A replaced row lives on until the event loop deletes it, so its index can lie past
            // the end of a list that has since shrunk.
            if (i < m_template.reminders.size()) {
                m_template.reminders.removeAt(i);
                rebuildReminders();
            }
        });
        rowLayout->addWidget(remove);
        m_reminderRows->addWidget(row);
    }
}

// Name and title must hold more than white space. The first one that fails gets the focus, and the
// dialog stays open with none of the fields below collected.
void TemplateEditorDialog::onAccept()
{
    if (m_name->text().trimmed().isEmpty()) {
        QMessageBox::warning(this, tr("Missing name"),
            tr("Give this template a name so you can pick it later."), QMessageBox::Ok);
        m_name->setFocus();
        return;
    }
    if (m_title->text().trimmed().isEmpty()) {
        QMessageBox::warning(this, tr("Missing event title"),
            tr("Set the event title. That's what events created from this template will be "
               "called."),
            QMessageBox::Ok);
        m_title->setFocus();
        return;
    }
    m_template.name = m_name->text().trimmed();
    m_template.title = m_title->text().trimmed();
    m_template.description = m_description->toPlainText().trimmed();
    m_template.location = m_location->text().trimmed();
    m_template.calendar_id = m_calendar->currentData().toString();
    m_template.is_all_day = m_allDay->isChecked();
    // The floor applies to the sum of both boxes: 0 h 5 m gives 15, 1 h 30 m gives 90.
    m_template.duration_minutes
        = std::max(kMinDurationMinutes, m_hours->value() * kMinutesPerHour + m_minutes->value());
    // One reading of the clock serves both times, so a new template starts with equal creation and
    // update times.
    const QDateTime now = Clock::now().toUTC();
    // An edited template keeps its id and creation time.
    if (m_template.id.isEmpty()) {
        m_template.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        m_template.created_at = now;
    }
    m_template.updated_at = now;
    accept();
}
