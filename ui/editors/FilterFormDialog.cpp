/*
 * Builds and saves one filter rule that hides or dims calendar events, and shows what the unsaved
 * rule would do to the coming days. Both constructors lay out the same widgets; the edit
 * constructor then copies the stored rule into them. The selected type key decides which condition
 * page shows and which fields count. Changes to fields that affect matching run the preview, which
 * turns the widgets into a temporary rule and applies it to a cached list of expanded events.
 * Saving reads the widgets through the same conversion helpers, so the preview and the stored rule
 * share one JSON form.
 */
#include "ui/editors/FilterFormDialog.h"

#include "app/AppState.h"
#include "model/Clock.h"
#include "model/Event.h"
#include "model/EventExpansion.h"
#include "model/FilterEngine.h"
#include "model/ShownText.h"
#include "storage/CalendarRepository.h"
#include "storage/EventRepository.h"
#include "storage/FilterRuleRepository.h"
#include "theme/Theme.h"
#include "ui/common/CalendarChecklist.h"
#include "ui/common/DialogSize.h"
#include "ui/common/PaletteFollower.h"
#include "ui/common/PlainMessage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

namespace {

// One row of the type chooser. The key is the value stored in a rule's type, and it also looks up
// the chip and its page; label and description hold source text that must go through translated()
// before it is shown.
struct TypeInfo
{
    const char* key;
    const char* label;
    const char* description;
};

const TypeInfo kTypes[] = {
    { FilterType::Pattern, QT_TRANSLATE_NOOP("QObject", "Pattern Match"),
        QT_TRANSLATE_NOOP("QObject", "Filter events matching text patterns") },
    { FilterType::Time, QT_TRANSLATE_NOOP("QObject", "Time-Based"),
        QT_TRANSLATE_NOOP("QObject", "Filter events at specific times") },
    { FilterType::Specific, QT_TRANSLATE_NOOP("QObject", "Specific Event"),
        QT_TRANSLATE_NOOP("QObject", "Filter a specific recurring event") },
    { FilterType::AllDay, QT_TRANSLATE_NOOP("QObject", "All-Day Events"),
        QT_TRANSLATE_NOOP("QObject", "Filter all-day events") },
};

struct DayInfo
{
    const char* key;
    const char* label;
};

// The keys are what goes into "daysOfWeek". The order here sets both the chip order and the order
// of the stored array: ticking Fri and then Mon still stores ["mon","fri"].
const DayInfo kDays[] = {
    { "mon", QT_TRANSLATE_NOOP("QObject", "Mon") },
    { "tue", QT_TRANSLATE_NOOP("QObject", "Tue") },
    { "wed", QT_TRANSLATE_NOOP("QObject", "Wed") },
    { "thu", QT_TRANSLATE_NOOP("QObject", "Thu") },
    { "fri", QT_TRANSLATE_NOOP("QObject", "Fri") },
    { "sat", QT_TRANSLATE_NOOP("QObject", "Sat") },
    { "sun", QT_TRANSLATE_NOOP("QObject", "Sun") },
};

// Pattern lists stored with a rule that the form has no field for.
const char* const kKeptPatternKeys[] = { "titleExact", "descriptionContains", "locationContains" };

constexpr int kMargin = 16;
constexpr int kSpacing = 12;
constexpr int kDialogWidth = 620;
constexpr int kChipHeight = 28;
constexpr int kListMinHeight = 72;
constexpr int kListMaxHeight = 160;
constexpr int kPreviewDays = 30;
constexpr int kExampleTitles = 3;
// Id of the temporary rule that buildPreviewRule() makes; that rule goes to the filter engine and
// is not written to the repository.
const QString kPreviewRuleId = QStringLiteral("__preview");
// The stored form of a time, 24-hour with leading zeros, kept apart from the format the time
// fields display: five past nine in the evening is stored as "21:05" but edited as 9:05 with an
// AM/PM marker.
const QString kTimeFormat = QStringLiteral("HH:mm");

// The tables above mark their texts with the "QObject" context, so the lookup has to use that same
// context or it finds no translation. It runs when the widgets are built, not when the static
// tables are initialised.
QString translated(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

// Takes the height of the page it shows, not that of its tallest page.
class CurrentPageStack : public QStackedWidget
{
public:
    using QStackedWidget::QStackedWidget;

    // Both hints are overridden because layouts respect the minimum as well as the preferred size;
    // with only one of them, a tall hidden page could still hold the dialog open. The base class
    // answers while the stack has no page yet.
    QSize sizeHint() const override
    {
        const QWidget* page = currentWidget();
        return page ? page->sizeHint() : QStackedWidget::sizeHint();
    }

    QSize minimumSizeHint() const override
    {
        const QWidget* page = currentWidget();
        return page ? page->minimumSizeHint() : QStackedWidget::minimumSizeHint();
    }
};

QString formatHHmm(QTime time)
{
    return time.toString(kTimeFormat);
}

// Gives no value for empty text and for text that is no valid time, such as "25:00". A missing
// JSON key reads as empty text, so callers can pass a looked-up value straight in and leave the
// field unticked when nothing comes back.
std::optional<QTime> parseHHmm(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QTime time = QTime::fromString(text, kTimeFormat);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

QLabel* mutedLabel(const QString& text, QWidget* parent, bool wrapped = true)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(wrapped);
    label->setProperty("muted", true);
    return label;
}

QLabel* boldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// A checkable chip of the type and weekday rows.
QToolButton* chipButton(const QString& text, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    button->setMinimumHeight(kChipHeight);
    return button;
}

// Starts disabled to match its checkbox, which starts unticked; the toggled connections in
// buildConditionsPages() enable it.
QTimeEdit* timeField(QWidget* parent)
{
    auto* field = new QTimeEdit(QTime(0, 0), parent);
    field->setDisplayFormat(QStringLiteral("h:mm AP"));
    field->setEnabled(false);
    return field;
}

// The layout is created without a parent, so the caller must add it to another layout, which then
// takes ownership.
QFormLayout* formLayout()
{
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->setHorizontalSpacing(kSpacing);
    form->setVerticalSpacing(kSpacing);
    return form;
}

QString compact(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

// The type is chosen after buildLayout() because selectType() needs the chips, the pages, the
// calendar section and the preview label to exist.
FilterFormDialog::FilterFormDialog(AppState* state, QWidget* parent)
    : QDialog(parent), m_state(state)
{
    setWindowTitle(tr("Add Filter"));
    setModal(true);
    buildLayout();
    selectType(QString::fromLatin1(FilterType::Pattern));
}

// m_rule is set in the initialiser list because buildLayout() reads it to choose the heading and
// the text of the OK button. prefillFromExisting() then picks the type, so no default type is
// selected here.
FilterFormDialog::FilterFormDialog(AppState* state, const FilterRule& rule, QWidget* parent)
    : QDialog(parent), m_state(state), m_rule(rule)
{
    setWindowTitle(tr("Edit Filter"));
    setModal(true);
    buildLayout();
    prefillFromExisting();
}

// Creates every widget first and connects the preview signals last, so filling the combo box and
// the calendar list does not run the preview on a half-built form. The order inside matters too:
// m_pages must exist before buildConditionsPages(), and each section needs its own layout before
// the helper that adds to it.
void FilterFormDialog::buildLayout()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kSpacing);

    auto* heading = new QLabel(m_rule ? tr("Edit filter") : tr("New filter"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSize(Theme::FontSizeXl);
    heading->setFont(headingFont);
    layout->addWidget(heading);
    layout->addWidget(mutedLabel(tr("Filters hide or dim events that match — they don't delete "
                                    "anything, and you can toggle the whole set off from the "
                                    "filters pill in the status bar."),
        this));

    auto* body = new QVBoxLayout;
    body->setContentsMargins(0, 8, 0, 8);
    body->setSpacing(kSpacing);
    layout->addLayout(body);

    QFormLayout* nameForm = formLayout();
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("name"));
    m_name->setPlaceholderText(tr("Hide standups, Dim birthdays…"));
    nameForm->addRow(tr("&Name"), m_name);
    body->addLayout(nameForm);

    auto* typeSection = new QWidget(this);
    auto* typeLayout = new QVBoxLayout(typeSection);
    typeLayout->setContentsMargins(0, 0, 0, 0);
    typeLayout->setSpacing(4);
    typeLayout->addWidget(boldLabel(tr("Type"), typeSection));
    buildTypeChooser(typeSection);
    m_typeDescription = mutedLabel(QString(), typeSection);
    typeLayout->addWidget(m_typeDescription);
    body->addWidget(typeSection);

    m_pages = new CurrentPageStack(this);
    buildConditionsPages();
    body->addWidget(m_pages);

    m_actionForm = formLayout();
    m_action = new QComboBox(this);
    m_action->setObjectName(QStringLiteral("action"));
    m_action->addItem(tr("Hide completely"), QString::fromLatin1(FilterAction::Hide));
    m_action->addItem(tr("Dim (still visible, faded)"), QString::fromLatin1(FilterAction::Dim));
    m_actionForm->addRow(tr("&Action"), m_action);
    m_suppress = new QCheckBox(tr("Suppress reminders for matched events"), this);
    m_actionForm->addRow(m_suppress);
    // Matches the first action in the combo box, Hide. The action signal is not connected yet, so
    // nothing else would hide the row at this point.
    m_actionForm->setRowVisible(m_suppress, false);
    m_enabled = new QCheckBox(tr("Enabled"), this);
    m_enabled->setChecked(true);
    m_actionForm->addRow(m_enabled);
    body->addLayout(m_actionForm);

    m_calendarSection = new QWidget(this);
    auto* calendarLayout = new QVBoxLayout(m_calendarSection);
    calendarLayout->setContentsMargins(0, 0, 0, 0);
    calendarLayout->setSpacing(4);
    calendarLayout->addWidget(boldLabel(tr("Apply to calendars"), m_calendarSection));
    calendarLayout->addWidget(
        mutedLabel(tr("Leave empty to apply to every calendar."), m_calendarSection, false));
    buildCalendarSelector(m_calendarSection);
    body->addWidget(m_calendarSection);

    m_preview = mutedLabel(QString(), this);
    m_preview->setObjectName(QStringLiteral("preview"));
    // The preview quotes event titles; as plain text, a title that contains markup is shown
    // literally and not rendered.
    m_preview->setTextFormat(Qt::PlainText);
    layout->addWidget(m_preview);

    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Plain);
    PaletteFollower::attach(separator, [separator] {
        separator->setStyleSheet(
            QStringLiteral("color: %1;").arg(Theme::border().name(QColor::HexRgb)));
    });
    layout->addWidget(separator);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)
        ->setText(m_rule ? tr("Save changes") : tr("Create filter"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &FilterFormDialog::onAccept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // The name, the Enabled box and the reminder box have no connection to the preview, because
    // buildPreviewRule() does not read them.
    connect(m_action, &QComboBox::currentIndexChanged, this, [this] {
        refreshActionDependent();
        refreshPreview();
    });
    connect(m_phrases, &QLineEdit::textChanged, this, &FilterFormDialog::refreshPreview);
    for (QCheckBox* box :
        { m_caseSensitive, m_exactEnabled, m_rangeEnabled, m_recurringOnly, m_allDayRecurringOnly })
        connect(box, &QCheckBox::toggled, this, &FilterFormDialog::refreshPreview);
    for (QToolButton* day : std::as_const(m_dayButtons))
        connect(day, &QToolButton::toggled, this, &FilterFormDialog::refreshPreview);
    for (QTimeEdit* field : { m_exactTime, m_rangeStart, m_rangeEnd })
        connect(field, &QTimeEdit::timeChanged, this, &FilterFormDialog::refreshPreview);
    connect(m_calendars, &QListWidget::itemChanged, this, &FilterFormDialog::refreshPreview);

    if (m_state && m_state->events()) {
        // Clearing the day marks the cached window as stale. Without that, refreshPreview() would
        // reuse the old events for the rest of the day.
        connect(m_state->events(), &EventRepository::eventsChanged, this, [this] {
            m_windowDay = QDate();
            refreshPreview();
        });
    }
    // This first call loads the event window while no type is selected yet. The constructors
    // select one next, and that refreshes the text for the real conditions.
    refreshPreview();
    DialogSize::resizeToFit(this, kDialogWidth);
    m_name->setFocus();
}

// The section must already have a QVBoxLayout, since the row is added through an unchecked cast.
// No chip starts checked; the first selectType() call checks one, and from then on the exclusive
// group keeps exactly one checked.
void FilterFormDialog::buildTypeChooser(QWidget* section)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (const TypeInfo& type : kTypes) {
        const QString key = QString::fromLatin1(type.key);
        QToolButton* button = chipButton(translated(type.label), section);
        button->setObjectName(QStringLiteral("type-") + key);
        group->addButton(button);
        row->addWidget(button, 1);
        m_typeButtons.insert(key, button);
        connect(button, &QToolButton::toggled, this, [this, key](bool checked) {
            // Switching types toggles two chips, the old one off and the new one on. Only the one
            // switched on may select a type.
            if (checked)
                selectType(key);
        });
    }
    static_cast<QVBoxLayout*>(section->layout())->addLayout(row);
}

// Builds one page per type and records its stack index under the type key, so selectType() does
// not depend on the order of pages. The Pattern page is added first and therefore has index 0, the
// page used for a key that is not in the map.
void FilterFormDialog::buildConditionsPages()
{
    auto addPage = [this](const char* key, int spacing) {
        auto* page = new QWidget(m_pages);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(spacing);
        m_typePages.insert(QString::fromLatin1(key), m_pages->addWidget(page));
        return std::make_pair(page, layout);
    };

    auto [patternPage, pattern] = addPage(FilterType::Pattern, 4);
    pattern->addWidget(new QLabel(tr("Title contains"), patternPage));
    m_phrases = new QLineEdit(patternPage);
    m_phrases->setObjectName(QStringLiteral("phrases"));
    m_phrases->setPlaceholderText(tr("e.g. standup, lunch, 1:1 — comma separated"));
    pattern->addWidget(m_phrases);
    m_caseSensitive = new QCheckBox(tr("Case sensitive"), patternPage);
    pattern->addWidget(m_caseSensitive);

    auto [timePage, time] = addPage(FilterType::Time, 8);
    auto* exactRow = new QHBoxLayout;
    m_exactEnabled = new QCheckBox(tr("Exact start time"), timePage);
    m_exactTime = timeField(timePage);
    m_exactTime->setObjectName(QStringLiteral("exactTime"));
    exactRow->addWidget(m_exactEnabled);
    exactRow->addWidget(m_exactTime, 1);
    time->addLayout(exactRow);
    auto* rangeRow = new QHBoxLayout;
    m_rangeEnabled = new QCheckBox(tr("Time range"), timePage);
    m_rangeStart = timeField(timePage);
    m_rangeStart->setObjectName(QStringLiteral("rangeStart"));
    m_rangeEnd = timeField(timePage);
    m_rangeEnd->setObjectName(QStringLiteral("rangeEnd"));
    rangeRow->addWidget(m_rangeEnabled);
    rangeRow->addWidget(m_rangeStart, 1);
    rangeRow->addWidget(new QLabel(tr("to"), timePage));
    rangeRow->addWidget(m_rangeEnd, 1);
    time->addLayout(rangeRow);
    time->addWidget(new QLabel(tr("Days of week (empty = every day)"), timePage));
    auto* days = new QHBoxLayout;
    days->setSpacing(4);
    for (const DayInfo& day : kDays) {
        QToolButton* button = chipButton(translated(day.label), timePage);
        button->setObjectName(QStringLiteral("day-") + QLatin1String(day.key));
        days->addWidget(button, 1);
        m_dayButtons.insert(QString::fromLatin1(day.key), button);
    }
    time->addLayout(days);
    m_recurringOnly = new QCheckBox(tr("Recurring events only"), timePage);
    time->addWidget(m_recurringOnly);
    // These connections also serve the prefill: ticking a box there enables its fields. Unticking
    // only disables them and keeps the entered time, which conditionsObject() ignores while the
    // box is off.
    connect(m_exactEnabled, &QCheckBox::toggled, m_exactTime, &QWidget::setEnabled);
    connect(m_rangeEnabled, &QCheckBox::toggled, m_rangeStart, &QWidget::setEnabled);
    connect(m_rangeEnabled, &QCheckBox::toggled, m_rangeEnd, &QWidget::setEnabled);

    auto [specificPage, specific] = addPage(FilterType::Specific, 4);
    specific->addWidget(new QLabel(tr("Filtering this specific event:"), specificPage));
    m_eventLabel = mutedLabel(tr("(Right-click an event and choose \"Create Filter from Event\" "
                                 "to create a specific-event filter.)"),
        specificPage);
    m_eventLabel->setObjectName(QStringLiteral("eventLabel"));
    // The label later shows an event title, which must not be interpreted as rich text.
    m_eventLabel->setTextFormat(Qt::PlainText);
    specific->addWidget(m_eventLabel);

    auto [allDayPage, allDay] = addPage(FilterType::AllDay, 4);
    allDay->addWidget(
        new QLabel(tr("Matches every all-day event in the selected calendars."), allDayPage));
    m_allDayRecurringOnly = new QCheckBox(tr("Only recurring all-day events"), allDayPage);
    allDay->addWidget(m_allDayRecurringOnly);

    for (QVBoxLayout* page : { pattern, time, specific, allDay })
        page->addStretch();
}

// Lists the visible calendars only. When a stored rule is edited, addUnlistedCalendarRows()
// appends rows for the other ids it names.
void FilterFormDialog::buildCalendarSelector(QWidget* section)
{
    m_calendars = new QListWidget(section);
    m_calendars->setObjectName(QStringLiteral("calendars"));
    m_calendars->setMinimumHeight(kListMinHeight);
    m_calendars->setMaximumHeight(kListMaxHeight);
    PaletteFollower::attach(m_calendars,
        [list = m_calendars] { list->setStyleSheet(Theme::checkableListStylesheet()); });
    for (const CalendarChecklist::Entry& entry :
        CalendarChecklist::sortedCalendars(m_state, /*visibleOnly=*/true))
        CalendarChecklist::addRow(m_calendars, entry);
    section->layout()->addWidget(m_calendars);
}

// Makes `key` the current type and brings chip, description, page, calendar section and dialog
// height in line with it. It can be called from code or from a chip: if the chip is not checked
// yet, checking it re-enters this method, and the inner call does the work, so the outer one
// returns at once and the preview is not computed twice.
void FilterFormDialog::selectType(const QString& key)
{
    m_typeKey = key;
    QToolButton* button = m_typeButtons.value(key);
    if (button && !button->isChecked()) {
        // Its toggle handler comes back here with the button checked.
        button->setChecked(true);
        return;
    }
    for (const TypeInfo& type : kTypes) {
        if (key == QLatin1String(type.key))
            m_typeDescription->setText(translated(type.description));
    }
    m_pages->setCurrentIndex(m_typePages.value(key, 0));
    // A page with the Ignored policy does not count towards the size of the stack's layout. All
    // pages are reset first and then only the current one gets its normal policy back, so moving
    // from a tall page to a short one lets the dialog shrink.
    for (int i = 0; i < m_pages->count(); ++i)
        m_pages->widget(i)->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_pages->currentWidget()->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_pages->updateGeometry();
    // A specific-event rule carries its own calendar id, so the list has no use there. Its ticks
    // stay in place and count again if the user goes back to another type.
    m_calendarSection->setVisible(key != QLatin1String(FilterType::Specific));
    // The height the page needs at the current width (adjustSize() would cap
    // it at two thirds of a 1080-pixel screen and squeeze the calendar list).
    setMinimumHeight(0);
    DialogSize::resizeToFit(this, width());
    refreshPreview();
}

// Hiding the row does not clear the tick. onAccept() therefore checks the action again before it
// stores the reminder flag.
void FilterFormDialog::refreshActionDependent()
{
    const bool dim = m_action->currentData().toString() == QLatin1String(FilterAction::Dim);
    m_actionForm->setRowVisible(m_suppress, dim);
}

// Turns a new form into a filter for one event. An event without uid leaves the form as it was.
// The ids are set before selectType() because that call refreshes the preview, which already needs
// them. A name the user has typed is kept; the event title fills only an empty field.
void FilterFormDialog::seedFromEvent(const Event& event)
{
    if (event.uid.isEmpty())
        return;
    m_seededUid = event.uid;
    m_seededCalendarId = event.calendar_id;
    selectType(QString::fromLatin1(FilterType::Specific));
    m_eventLabel->setText(
        event.title.isEmpty() ? tr("(Untitled event)") : ShownText::cut(event.title));
    if (m_name->text().isEmpty() && !event.title.isEmpty())
        m_name->setText(event.title);
}

// Copies the stored rule into the widgets, reading only the conditions that belong to its type.
// Does nothing when the dialog was opened for a new rule.
void FilterFormDialog::prefillFromExisting()
{
    if (!m_rule)
        return;
    const FilterRule& rule = *m_rule;
    // One preview for the filled form, not one per field.
    m_previewSuspended = true;
    m_name->setText(rule.name);
    selectType(rule.type);

    // Text that is not a valid JSON object yields an empty object here. Each lookup below then
    // gives an empty or false value, and the condition fields stay at their defaults.
    const QJsonObject conditions = QJsonDocument::fromJson(rule.conditions.toUtf8()).object();
    if (rule.type == QLatin1String(FilterType::Pattern)) {
        QStringList phrases;
        // Going through QVariant also turns a stored number into text, so 42 becomes "42";
        // QJsonValue::toString() would return an empty string for it.
        for (const QJsonValue& value : conditions.value(QLatin1String("titleContains")).toArray())
            phrases.append(value.toVariant().toString());
        m_phrases->setText(phrases.join(QStringLiteral(", ")));
        m_caseSensitive->setChecked(conditions.value(QLatin1String("caseSensitive")).toBool());
        // These lists are carried through the edit unseen and written back by conditionsObject().
        // Only lists with content are kept, because onAccept() takes a non-empty m_keptPatterns as
        // proof that the rule still has something to match.
        for (const char* key : kKeptPatternKeys) {
            const QJsonArray kept = conditions.value(QLatin1String(key)).toArray();
            if (!kept.isEmpty())
                m_keptPatterns.insert(QLatin1String(key), kept);
        }
    } else if (rule.type == QLatin1String(FilterType::Time)) {
        if (const auto exact = parseHHmm(conditions.value(QLatin1String("timeExact")).toString())) {
            m_exactEnabled->setChecked(true);
            m_exactTime->setTime(*exact);
        }
        const QJsonObject range = conditions.value(QLatin1String("timeRange")).toObject();
        const auto start = parseHHmm(range.value(QLatin1String("start")).toString());
        const auto end = parseHHmm(range.value(QLatin1String("end")).toString());
        // The range is ticked only if both ends parse. With one end missing, the box stays off and
        // the fields keep midnight.
        if (!range.isEmpty() && start && end) {
            m_rangeEnabled->setChecked(true);
            m_rangeStart->setTime(*start);
            m_rangeEnd->setTime(*end);
        }
        for (const QJsonValue& value : conditions.value(QLatin1String("daysOfWeek")).toArray()) {
            // A day key without a chip gives a null pointer and is skipped.
            if (QToolButton* day = m_dayButtons.value(value.toString()))
                day->setChecked(true);
        }
        m_recurringOnly->setChecked(conditions.value(QLatin1String("recurringOnly")).toBool());
    } else if (rule.type == QLatin1String(FilterType::Specific)) {
        // The ids are kept even when the lookup below finds no event, so a rule whose event is
        // gone can still be renamed or disabled and saved.
        m_seededUid = rule.event_uid;
        m_seededCalendarId = rule.event_calendar_id;
        std::optional<Event> event;
        if (!m_seededUid.isEmpty() && !m_seededCalendarId.isEmpty() && m_state && m_state->events())
            event = m_state->events()->getByUid(m_seededUid, m_seededCalendarId);
        m_eventLabel->setText(event && !event->title.isEmpty() ? ShownText::cut(event->title)
                                                               : tr("(Event no longer exists)"));
    } else if (rule.type == QLatin1String(FilterType::AllDay)) {
        m_allDayRecurringOnly->setChecked(
            conditions.value(QLatin1String("recurringOnly")).toBool());
    }

    // Index 1 is Dim in the order buildLayout() adds the actions. Any other stored value selects
    // Hide.
    m_action->setCurrentIndex(rule.action == QLatin1String(FilterAction::Dim) ? 1 : 0);
    m_suppress->setChecked(rule.suppress_reminders);
    // Called directly because the combo box emits no change signal when the index set is the one
    // it already has.
    refreshActionDependent();
    m_enabled->setChecked(rule.enabled);

    // Calendars the list does not show (hidden or deleted since) stay in the
    // rule as rows of their own, so saving never widens it to every calendar.
    const QStringList stored = CalendarChecklist::parseIds(rule.calendar_ids);
    // Collects the ids that already have a row, so that the stored ids left over can be told apart
    // and get rows of their own.
    QSet<QString> listed;
    for (int row = 0; row < m_calendars->count(); ++row) {
        QListWidgetItem* item = m_calendars->item(row);
        const QString id = item->data(Qt::UserRole).toString();
        listed.insert(id);
        item->setCheckState(stored.contains(id) ? Qt::Checked : Qt::Unchecked);
    }
    QStringList unlisted;
    for (const QString& id : stored) {
        if (!id.isEmpty() && !listed.contains(id))
            unlisted.append(id);
    }
    addUnlistedCalendarRows(unlisted);
    m_previewSuspended = false;
    refreshPreview();
}

// Adds a ticked row for each given id. A calendar that still exists but is hidden is looked for
// first, then a deleted one, whose name is still known; an id found in neither list gets the
// generic label. Only the hidden calendar takes over a colour. The rows end up in the same list
// widget, so tickedIds() reads them like the others and unticking one drops it from the rule.
void FilterFormDialog::addUnlistedCalendarRows(const QStringList& ids)
{
    if (ids.isEmpty() || !m_state || !m_state->calendars())
        return;
    const QList<CalendarChecklist::Entry> all
        = CalendarChecklist::sortedCalendars(m_state, /*visibleOnly=*/false);
    const QList<Calendar> deleted = m_state->calendars()->getDeleted();
    for (const QString& id : ids) {
        CalendarChecklist::Entry entry;
        entry.calendar.id = id;
        entry.calendar.color.clear();
        entry.label = tr("Removed calendar");
        QString tip = tr("This calendar no longer exists. Untick it to stop limiting the rule to "
                         "it.");
        const auto live = std::find_if(all.begin(), all.end(),
            [&id](const CalendarChecklist::Entry& e) { return e.calendar.id == id; });
        const auto gone = std::find_if(
            deleted.begin(), deleted.end(), [&id](const Calendar& c) { return c.id == id; });
        if (live != all.end()) {
            entry.calendar.color = live->calendar.color;
            entry.label = tr("%1 (hidden)").arg(live->label);
            tip = tr("This calendar is hidden, so its events are not shown.");
        } else if (gone != deleted.end()) {
            entry.label = tr("%1 (removed)").arg(gone->name);
        }
        QListWidgetItem* item = CalendarChecklist::addRow(m_calendars, entry);
        item->setToolTip(tip);
        item->setCheckState(Qt::Checked);
    }
}

// Splits the field at commas and trims each part. SkipEmptyParts removes only parts with no
// characters at all, so blank ones need the second check: "standup,, ,1:1" splits into "standup",
// " " and "1:1" and returns "standup" and "1:1".
QStringList FilterFormDialog::phrases() const
{
    QStringList result;
    for (const QString& part : m_phrases->text().split(u',', Qt::SkipEmptyParts)) {
        const QString phrase = part.trimmed();
        if (!phrase.isEmpty())
            result.append(phrase);
    }
    return result;
}

// Turns the page of the current type into the stored conditions; entries left on other pages are
// not written. With "standup, lunch" on the Pattern page, "titleContains" becomes
// ["standup","lunch"], "caseSensitive" is false and the three kept lists are written as empty
// arrays unless the edited rule had content for them. The keys must match those
// prefillFromExisting() reads, or an edit would lose its values.
QJsonObject FilterFormDialog::conditionsObject() const
{
    QJsonObject object;
    if (m_typeKey == QLatin1String(FilterType::Pattern)) {
        object.insert(QLatin1String("runtimeType"), QLatin1String("pattern"));
        object.insert(QLatin1String("titleContains"), QJsonArray::fromStringList(phrases()));
        for (const char* key : kKeptPatternKeys)
            object.insert(QLatin1String(key), m_keptPatterns.value(QLatin1String(key)).toArray());
        object.insert(QLatin1String("caseSensitive"), m_caseSensitive->isChecked());
    } else if (m_typeKey == QLatin1String(FilterType::Time)) {
        object.insert(QLatin1String("runtimeType"), QLatin1String("time"));
        // An unticked time condition is left out altogether, and its absence is what keeps the box
        // unticked when the rule is opened again.
        if (m_exactEnabled->isChecked())
            object.insert(QLatin1String("timeExact"), formatHHmm(m_exactTime->time()));
        if (m_rangeEnabled->isChecked()) {
            object.insert(QLatin1String("timeRange"),
                QJsonObject { { QLatin1String("start"), formatHHmm(m_rangeStart->time()) },
                    { QLatin1String("end"), formatHHmm(m_rangeEnd->time()) } });
        }
        // The array is written even when no day is ticked; empty stands for every day, as the
        // label on the page says.
        QJsonArray days;
        for (const DayInfo& day : kDays) {
            if (m_dayButtons.value(QString::fromLatin1(day.key))->isChecked())
                days.append(QLatin1String(day.key));
        }
        object.insert(QLatin1String("daysOfWeek"), days);
        object.insert(QLatin1String("recurringOnly"), m_recurringOnly->isChecked());
    } else if (m_typeKey == QLatin1String(FilterType::Specific)) {
        object.insert(QLatin1String("runtimeType"), QLatin1String("specific"));
    } else {
        object.insert(QLatin1String("runtimeType"), QLatin1String("allDay"));
        object.insert(QLatin1String("recurringOnly"), m_allDayRecurringOnly->isChecked());
    }
    return object;
}

// An empty array means no limit to certain calendars. A specific-event rule gets one even if rows
// are still ticked in the hidden list.
QString FilterFormDialog::calendarIdsJson() const
{
    if (m_typeKey == QLatin1String(FilterType::Specific))
        return QStringLiteral("[]");
    return CalendarChecklist::toJson(CalendarChecklist::tickedIds(m_calendars));
}

// Checks the fields in order, stops at the first problem and touches the repository only when all
// have passed. A refused field or a failed write leaves the dialog open with its contents;
// accept() is reached only after a successful write.
void FilterFormDialog::onAccept()
{
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        QMessageBox::warning(
            this, tr("Name required"), tr("Please enter a name for the filter."), QMessageBox::Ok);
        m_name->setFocus();
        return;
    }
    const bool specific = m_typeKey == QLatin1String(FilterType::Specific);
    // Empty phrases are accepted if the stored rule brought lists the form does not show, since it
    // can still match through those.
    if (m_typeKey == QLatin1String(FilterType::Pattern) && phrases().isEmpty()
        && m_keptPatterns.isEmpty()) {
        QMessageBox::warning(this, tr("No patterns"),
            tr("Add at least one phrase to \"Title contains\"."), QMessageBox::Ok);
        m_phrases->setFocus();
        return;
    }
    // Both ids are needed, and the form has no field to enter them: they come from seedFromEvent()
    // or from the stored rule.
    if (specific && (m_seededUid.isEmpty() || m_seededCalendarId.isEmpty())) {
        QMessageBox::warning(this, tr("No event selected"),
            tr("Specific-event filters need to be created from an event's right-click menu — "
               "that's how the rule learns which event to match."),
            QMessageBox::Ok);
        return;
    }

    // An edit starts from a copy of the stored rule, so its id, priority, creation time and
    // whatever else is not assigned below survive. Only a new rule gets those three set here.
    FilterRule rule = m_rule.value_or(FilterRule());
    const QDateTime now = Clock::now().toUTC();
    if (!m_rule) {
        rule.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        rule.priority = 100;
        rule.created_at = now;
    }
    rule.name = name;
    rule.type = m_typeKey;
    rule.action = m_action->currentData().toString();
    rule.enabled = m_enabled->isChecked();
    rule.conditions = compact(conditionsObject());
    rule.calendar_ids = calendarIdsJson();
    // The tick may be left over from a time when Dim was selected, so it counts only while the
    // action is still Dim.
    rule.suppress_reminders
        = rule.action == QLatin1String(FilterAction::Dim) && m_suppress->isChecked();
    // Clears the event link when the type was changed away from a specific event, so no old ids
    // stay in the rule.
    rule.event_uid = specific ? m_seededUid : QString();
    rule.event_calendar_id = specific ? m_seededCalendarId : QString();
    rule.sync_status = QStringLiteral("pending");
    rule.updated_at = now;

    FilterRuleRepository* rules = m_state ? m_state->filterRules() : nullptr;
    // m_rule decides between update and insert. A missing repository counts as a failed write and
    // ends in the same message.
    const bool stored = rules && (m_rule ? rules->update(rule) : rules->insert(rule));
    if (!stored) {
        QMessageBox::critical(
            this, tr("Database Error"), tr("Could not save the filter."), QMessageBox::Ok);
        return;
    }
    accept();
}

// Builds the rule from the current widgets without validating them, as it runs while the user is
// still typing. It is enabled whatever the checkbox says, so a rule that is switched off can be
// previewed too.
FilterRule FilterFormDialog::buildPreviewRule() const
{
    const bool specific = m_typeKey == QLatin1String(FilterType::Specific);
    FilterRule rule;
    rule.id = kPreviewRuleId;
    rule.type = m_typeKey;
    rule.enabled = true;
    rule.action = m_action->currentData().toString();
    rule.priority = 100;
    rule.conditions = compact(conditionsObject());
    rule.calendar_ids = calendarIdsJson();
    if (specific) {
        rule.event_uid = m_seededUid;
        rule.event_calendar_id = m_seededCalendarId;
    }
    return rule;
}

// Returns the expanded events from local midnight today to midnight 30 days later; on 1 March that
// is up to the start of 31 March. The list is loaded again only when the day has changed or
// eventsChanged has cleared m_windowDay, because this runs on each keystroke in the phrases field.
// Without a state or event repository it stays empty. The reference points to the member, so a
// later reload changes what the caller sees.
const QList<Event>& FilterFormDialog::windowEvents()
{
    const QDate today = Clock::today();
    if (m_windowDay != today && m_state && m_state->events()) {
        const QDateTime start(today, QTime(0, 0), Qt::LocalTime);
        const QDateTime end = start.addDays(kPreviewDays);
        m_windowEvents = EventExpansion::expand(
            m_state->events()->getInRangeForViews(start, end, {}), start, end);
        m_windowDay = today;
    }
    return m_windowEvents;
}

// Applies the temporary rule to the cached window and describes the outcome. With Hide selected,
// 40 events in the window and 3 of them hidden, the text starts "Would hide 3 of 40 events in the
// next 30 days."
void FilterFormDialog::refreshPreview()
{
    if (m_previewSuspended)
        return;
    const QList<Event>& expanded = windowEvents();
    if (expanded.isEmpty()) {
        m_preview->setText(tr("No events in the next 30 days to preview against."));
        return;
    }

    const FilterRule rule = buildPreviewRule();
    const FilterEngine::FilterResult result = FilterEngine::apply(expanded, { rule });
    const int affected = result.hiddenCount + int(result.dimmedIds.size());
    const QString verb = rule.action == QLatin1String(FilterAction::Hide) ? tr("hide") : tr("dim");

    // The engine returns the events that remain and the ids it dimmed, but the hidden ones show
    // only by their absence. This set makes that absence quick to test.
    QSet<QString> kept;
    kept.reserve(result.events.size());
    for (const Event& event : result.events)
        kept.insert(event.id);
    QStringList examples;
    for (const Event& event : std::as_const(expanded)) {
        // Skips events that remain and are not dimmed. What is left is either dimmed or missing
        // from the result, which covers both actions with one test.
        if (!result.dimmedIds.contains(event.id) && kept.contains(event.id))
            continue;
        if (examples.size() == kExampleTitles)
            break;
        examples.append(event.title.isEmpty() ? tr("(Untitled)") : ShownText::cut(event.title));
    }

    QString text = tr("Would %1 %2 of %3 events in the next 30 days.")
                       .arg(verb, QString::number(affected), QString::number(expanded.size()));
    // The titles are inserted into a string of their own and then appended, so a "%1" inside a
    // title is not taken for a placeholder by a later arg().
    if (!examples.isEmpty())
        text += QStringLiteral("  ") + tr("e.g. %1").arg(examples.join(QStringLiteral(", ")));
    m_preview->setText(text);
}
