/*
 * Edits a recurrence rule through form controls and gives it back as text. The constructor builds
 * the controls, loads the initial rule into them and then fills the preview. From then on the
 * controls are the only state: rrule() reads them afresh, both for the preview and for whoever
 * asks after the dialog closes. Parts of the initial rule that have no control here do not
 * reappear in the result. Weekdays are numbered 1 for Monday to 7 for Sunday, with list positions
 * one lower.
 */
#include "ui/editors/RecurrenceEditDialog.h"

#include "model/Clock.h"
#include "model/RruleFormat.h"
#include "theme/Theme.h"
#include "ui/common/PaletteFollower.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kMaxInterval = 999;
constexpr int kMaxCount = 999;
constexpr int kDefaultCount = 10;
// The style sheet's 17px corner radius is half of this, which makes the button round; change the
// two together.
constexpr int kDayButtonSize = 34;
constexpr int kIndent = 20;

// These values serve both as positions in the frequency box and as page positions in the stack,
// which are connected index to index. Entries, pages and this list must keep the same order.
enum Page { DailyPage, WeeklyPage, MonthlyPage, YearlyPage };
enum MonthlyMode { ByMonthDay = 0, ByWeekday = 1 };
enum EndMode { EndNever = 0, EndAfter = 1, EndOn = 2 };

// Gives the two-letter weekday code, "MO" for 1 to "SU" for 7, and an empty string outside that
// range.
QString icalDay(int day)
{
    static const char* const kDays[] = { "MO", "TU", "WE", "TH", "FR", "SA", "SU" };
    if (day < 1 || day > 7)
        return {};
    return QLatin1String(kDays[day - 1]);
}

// Matches the end of the token, so a leading ordinal is ignored: "-1FR" and "FR" both give 5. The
// token must be upper case; 0 means no weekday was found.
int icalDayToWeekday(const QString& token)
{
    for (int day = 1; day <= 7; ++day) {
        if (token.endsWith(icalDay(day)))
            return day;
    }
    return 0;
}

// Splits "FREQ=WEEKLY;INTERVAL=2" into FREQ → WEEKLY and INTERVAL → 2. Names are upper-cased but
// values keep their case. Pieces with no "=" or nothing before it are skipped, and a repeated name
// keeps its last value.
QHash<QString, QString> parseRrule(const QString& rule)
{
    QHash<QString, QString> parts;
    for (const QString& piece : rule.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype eq = piece.indexOf(u'=');
        if (eq < 1)
            continue;
        parts.insert(piece.left(eq).trimmed().toUpper(), piece.mid(eq + 1).trimmed());
    }
    return parts;
}

// A positive integer, or 0.
int positive(const QString& text)
{
    // Text that is no number, or one too large for an int, fails the conversion and gives 0 like
    // zero and negative numbers do, so callers can test the result directly.
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value > 0 ? value : 0;
}

// The button is made without a parent. The widget holding the layout adopts it, in a nested row
// once that row is added to its column. The id is what checkedId() returns later.
QRadioButton* addRadio(QButtonGroup* group, QLayout* layout, const QString& text, int id)
{
    auto* button = new QRadioButton(text);
    group->addButton(button, id);
    layout->addWidget(button);
    return button;
}

// A row indented under its radio button.
QHBoxLayout* indentedRow(QVBoxLayout* column)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(kIndent, 0, 0, 0);
    row->setSpacing(8);
    column->addLayout(row);
    return row;
}

} // namespace

RecurrenceEditDialog::RecurrenceEditDialog(
    const QString& rule, QDate anchor, Qt::DayOfWeek firstDayOfWeek, QWidget* parent)
    : QDialog(parent), m_anchor(anchor), m_initialRule(rule), m_firstDayOfWeek(firstDayOfWeek)
{
    setWindowTitle(tr("Recurrence"));
    setMinimumWidth(440);
    // Controls must exist before the rule is loaded into them, and the preview comes last so that
    // it also covers an empty rule, for which loading may change nothing.
    buildLayout();
    setupFromInitial();
    rebuildPreview();
}

void RecurrenceEditDialog::buildLayout()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(12);
    layout->addLayout(form);

    m_frequency = new QComboBox(this);
    m_frequency->setObjectName(QStringLiteral("frequency"));
    m_frequency->addItem(tr("Daily"), QStringLiteral("DAILY"));
    m_frequency->addItem(tr("Weekly"), QStringLiteral("WEEKLY"));
    m_frequency->addItem(tr("Monthly"), QStringLiteral("MONTHLY"));
    m_frequency->addItem(tr("Yearly"), QStringLiteral("YEARLY"));
    form->addRow(tr("Frequency"), m_frequency);

    auto* intervalRow = new QHBoxLayout;
    intervalRow->setSpacing(8);
    intervalRow->addWidget(new QLabel(tr("Every"), this));
    m_interval = new QSpinBox(this);
    m_interval->setObjectName(QStringLiteral("interval"));
    m_interval->setRange(1, kMaxInterval);
    intervalRow->addWidget(m_interval);
    m_unitLabel = new QLabel(this);
    intervalRow->addWidget(m_unitLabel);
    intervalRow->addStretch();
    form->addRow(intervalRow);

    m_pages = new QStackedWidget(this);
    // Daily has no choices of its own, but needs an empty page to keep the later ones at their
    // Page positions. The last page does the same for Yearly.
    m_pages->addWidget(new QWidget(m_pages));
    m_pages->addWidget(buildWeeklyPage());
    m_pages->addWidget(buildMonthlyPage());
    m_pages->addWidget(new QWidget(m_pages));
    form->addRow(m_pages);
    form->addRow(tr("Ends"), buildEndsRow());

    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setWordWrap(true);
    m_preview->setProperty("muted", true);
    PaletteFollower::attach(m_preview, [preview = m_preview] {
        preview->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::textMuted().name()));
    });
    layout->addWidget(m_preview);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Connections are made after the whole form is built, because one change is enough to run
    // rebuildPreview(), which reads controls from several parts of it.
    connect(
        m_frequency, &QComboBox::currentIndexChanged, m_pages, &QStackedWidget::setCurrentIndex);
    // Only the shown page takes room: the weekly row is not padded to the
    // height of the monthly choices.
    connect(m_pages, &QStackedWidget::currentChanged, this, [this](int index) {
        for (int i = 0; i < m_pages->count(); ++i)
            m_pages->widget(i)->setSizePolicy(
                i == index ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                i == index ? QSizePolicy::Preferred : QSizePolicy::Ignored);
        adjustSize();
    });
    connect(m_frequency, &QComboBox::currentIndexChanged, this, [this] {
        refreshUnitLabel();
        rebuildPreview();
    });
    connect(m_interval, &QSpinBox::valueChanged, this, [this] {
        refreshUnitLabel();
        rebuildPreview();
    });
    for (QToolButton* day : std::as_const(m_weekdays))
        connect(day, &QToolButton::toggled, this, &RecurrenceEditDialog::rebuildPreview);
    // Switching between the two choices toggles both buttons and so runs the rebuild twice. It
    // just reads the controls and sets the label, so repeating it changes nothing.
    connect(m_monthlyMode, &QButtonGroup::idToggled, this, &RecurrenceEditDialog::rebuildPreview);
    connect(m_monthDay, &QSpinBox::valueChanged, this, &RecurrenceEditDialog::rebuildPreview);
    connect(
        m_ordinal, &QComboBox::currentIndexChanged, this, &RecurrenceEditDialog::rebuildPreview);
    connect(
        m_weekday, &QComboBox::currentIndexChanged, this, &RecurrenceEditDialog::rebuildPreview);
    connect(m_endMode, &QButtonGroup::idToggled, this, &RecurrenceEditDialog::rebuildPreview);
    connect(m_count, &QSpinBox::valueChanged, this, &RecurrenceEditDialog::rebuildPreview);
    connect(m_until, &QDateEdit::dateChanged, this, &RecurrenceEditDialog::rebuildPreview);

    // The box has stood on Daily since its first entry was added. Moving to Weekly after the
    // connections are in place also switches the page and runs the size policy code above for the
    // first time.
    m_frequency->setCurrentIndex(WeeklyPage);
    m_pages->setCurrentIndex(WeeklyPage);
    refreshUnitLabel();
}

QWidget* RecurrenceEditDialog::buildWeeklyPage()
{
    auto* page = new QWidget(m_pages);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // Monday first whatever the user's first day of the week: the row names
    // days, not a calendar week.
    for (const char* letter : { "M", "T", "W", "T", "F", "S", "S" }) {
        auto* day = new QToolButton(page);
        day->setText(QLatin1String(letter));
        day->setCheckable(true);
        day->setFixedSize(kDayButtonSize, kDayButtonSize);
        // Named before the append, so the names run from weekday1 for Monday to weekday7 for
        // Sunday, while the list positions run from 0 to 6.
        day->setObjectName(QStringLiteral("weekday%1").arg(m_weekdays.size() + 1));
        row->addWidget(day);
        m_weekdays.append(day);
    }
    row->addStretch();
    // A ticked day shows as a filled circle in the accent colour.
    PaletteFollower::attach(page, [this] {
        const QString style
            = QStringLiteral("QToolButton { border: 1px solid %1; border-radius: 17px; padding: "
                             "0px; }QToolButton:checked { background: %2; color: white; "
                             "border-color: %2; }")
                  .arg(Theme::border().name(), Theme::accent().name());
        for (QToolButton* day : std::as_const(m_weekdays))
            day->setStyleSheet(style);
    });
    return page;
}

QWidget* RecurrenceEditDialog::buildMonthlyPage()
{
    auto* page = new QWidget(m_pages);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_monthlyMode = new QButtonGroup(page);
    m_monthlyMode->setExclusive(true);

    addRadio(m_monthlyMode, column, tr("On day of the month"), ByMonthDay)->setChecked(true);
    QHBoxLayout* dayRow = indentedRow(column);
    m_monthDay = new QSpinBox(page);
    m_monthDay->setObjectName(QStringLiteral("monthDay"));
    m_monthDay->setRange(1, 31);
    // Starts from the anchor, so an event on the 15th offers day 15; without a valid anchor it is
    // day 1.
    m_monthDay->setValue(m_anchor.isValid() ? m_anchor.day() : 1);
    dayRow->addWidget(m_monthDay);
    dayRow->addWidget(new QLabel(tr("of every month"), page));
    dayRow->addStretch();

    addRadio(m_monthlyMode, column, tr("On the nth weekday"), ByWeekday);
    QHBoxLayout* weekdayRow = indentedRow(column);
    m_ordinal = new QComboBox(page);
    m_ordinal->setObjectName(QStringLiteral("ordinal"));
    // The attached number is what goes in front of the weekday code in the rule; "last" is -1,
    // counting from the end of the month.
    m_ordinal->addItem(tr("first"), 1);
    m_ordinal->addItem(tr("second"), 2);
    m_ordinal->addItem(tr("third"), 3);
    m_ordinal->addItem(tr("fourth"), 4);
    m_ordinal->addItem(tr("last"), -1);
    weekdayRow->addWidget(m_ordinal);
    m_weekday = new QComboBox(page);
    m_weekday->setObjectName(QStringLiteral("weekday"));
    const QStringList names { tr("Monday"), tr("Tuesday"), tr("Wednesday"), tr("Thursday"),
        tr("Friday"), tr("Saturday"), tr("Sunday") };
    // The entry at position day - 1 carries the day number. Code that selects an entry uses the
    // position, and rrule() uses the number.
    for (int day = 1; day <= 7; ++day)
        m_weekday->addItem(names[day - 1], day);
    if (m_anchor.isValid())
        m_weekday->setCurrentIndex(m_anchor.dayOfWeek() - 1);
    weekdayRow->addWidget(m_weekday);
    weekdayRow->addStretch();
    return page;
}

QWidget* RecurrenceEditDialog::buildEndsRow()
{
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_endMode = new QButtonGroup(box);
    m_endMode->setExclusive(true);
    addRadio(m_endMode, column, tr("Never"), EndNever)->setChecked(true);

    auto* afterRow = new QHBoxLayout;
    afterRow->setSpacing(8);
    addRadio(m_endMode, afterRow, tr("After"), EndAfter);
    m_count = new QSpinBox(box);
    m_count->setObjectName(QStringLiteral("count"));
    m_count->setRange(1, kMaxCount);
    m_count->setValue(kDefaultCount);
    afterRow->addWidget(m_count);
    afterRow->addWidget(new QLabel(tr("occurrences"), box));
    afterRow->addStretch();
    column->addLayout(afterRow);

    auto* onRow = new QHBoxLayout;
    onRow->setSpacing(8);
    addRadio(m_endMode, onRow, tr("On"), EndOn);
    m_until = new QDateEdit(box);
    m_until->setObjectName(QStringLiteral("until"));
    m_until->setCalendarPopup(true);
    m_until->setDisplayFormat(QStringLiteral("MMM d, yyyy"));
    // Proposes an end one year after the anchor, or after today without one. The date has no
    // effect on the rule until "On" is selected.
    m_until->setDate((m_anchor.isValid() ? m_anchor : Clock::today()).addYears(1));
    Theme::applyCalendarLocale(m_until, m_firstDayOfWeek);
    onRow->addWidget(m_until);
    onRow->addStretch();
    column->addLayout(onRow);
    return box;
}

void RecurrenceEditDialog::refreshUnitLabel()
{
    // Gives "Every 1 week" but "Every 2 weeks". Weekly is the default branch, so it also covers a
    // box with no current entry.
    const bool one = m_interval->value() == 1;
    switch (m_frequency->currentIndex()) {
    case DailyPage:
        m_unitLabel->setText(one ? tr("day") : tr("days"));
        break;
    case MonthlyPage:
        m_unitLabel->setText(one ? tr("month") : tr("months"));
        break;
    case YearlyPage:
        m_unitLabel->setText(one ? tr("year") : tr("years"));
        break;
    default:
        m_unitLabel->setText(one ? tr("week") : tr("weeks"));
        break;
    }
}

void RecurrenceEditDialog::setupFromInitial()
{
    // Ticked before the rule is looked at, so an empty rule, or a weekly one without BYDAY, starts
    // on the anchor's weekday.
    if (m_anchor.isValid())
        m_weekdays[m_anchor.dayOfWeek() - 1]->setChecked(true);
    if (m_initialRule.isEmpty())
        return;
    const QHash<QString, QString> parts = parseRrule(m_initialRule);
    const QString frequency = parts.value(QStringLiteral("FREQ"));
    // Exact words only: a rule in other case opens on the default, Weekly.
    const int index = m_frequency->findData(frequency);
    if (index >= 0)
        m_frequency->setCurrentIndex(index);
    m_pages->setCurrentIndex(m_frequency->currentIndex());

    // A missing or unusable interval gives 0 and leaves the box at 1. The spin box caps larger
    // values, so 5000 becomes 999.
    if (const int interval = positive(parts.value(QStringLiteral("INTERVAL"))))
        m_interval->setValue(interval);

    const QString byDay = parts.value(QStringLiteral("BYDAY"));
    if (frequency == QLatin1String("WEEKLY") && !byDay.isEmpty()) {
        // The anchor's tick must go first, or BYDAY=MO,WE on a Friday event would open with three
        // days ticked. Pieces that name no weekday are skipped.
        for (QToolButton* day : std::as_const(m_weekdays))
            day->setChecked(false);
        for (const QString& piece : byDay.split(u',', Qt::SkipEmptyParts)) {
            if (const int day = icalDayToWeekday(piece.trimmed().toUpper()))
                m_weekdays[day - 1]->setChecked(true);
        }
    }
    if (frequency == QLatin1String("MONTHLY")) {
        const QString byMonthDay = parts.value(QStringLiteral("BYMONTHDAY"));
        // BYMONTHDAY takes precedence: if a rule has both, BYDAY is not read for a monthly rule.
        if (!byMonthDay.isEmpty()) {
            const int day = positive(byMonthDay);
            if (day >= 1 && day <= 31)
                m_monthDay->setValue(day);
            m_monthlyMode->button(ByMonthDay)->setChecked(true);
        } else if (!byDay.isEmpty()) {
            // The first entry alone is used, since the page holds one ordinal and one weekday.
            // "-1FR" splits into "FR", which selects Friday, and "-1", which selects "last".
            const QString first
                = byDay.split(u',', Qt::SkipEmptyParts).value(0).trimmed().toUpper();
            if (const int day = icalDayToWeekday(first.right(2)))
                m_weekday->setCurrentIndex(day - 1);
            bool ok = false;
            // chopped() must not be asked to remove more characters than there are, hence the
            // limit for an entry shorter than two letters.
            const int ordinal = first.chopped(std::min<qsizetype>(2, first.size())).toInt(&ok);
            if (ok) {
                // An ordinal without an entry in the box, such as 5, leaves the selection as it
                // was.
                const int at = m_ordinal->findData(ordinal);
                if (at >= 0)
                    m_ordinal->setCurrentIndex(at);
            }
            m_monthlyMode->button(ByWeekday)->setChecked(true);
        }
    }

    // The end is one choice of three, so COUNT is looked at first and UNTIL only when COUNT is
    // absent. A value that cannot be read leaves "Never" selected.
    if (parts.contains(QStringLiteral("COUNT"))) {
        if (const int count = positive(parts.value(QStringLiteral("COUNT")))) {
            m_count->setValue(count);
            m_endMode->button(EndAfter)->setChecked(true);
        }
    } else if (parts.contains(QStringLiteral("UNTIL"))) {
        // The first eight characters are the date, so "20250131T235959Z" is read as January 31 and
        // the time of day is dropped.
        const QDate until = QDate::fromString(
            parts.value(QStringLiteral("UNTIL")).left(8), QStringLiteral("yyyyMMdd"));
        if (until.isValid()) {
            m_until->setDate(until);
            m_endMode->button(EndOn)->setChecked(true);
        }
    }
}

// Writes the rule from the current controls. Every 2 weeks on Monday and Wednesday, ending after
// 10 times, gives "FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE;COUNT=10". An interval of 1 is the
// standard's default and is left out.
QString RecurrenceEditDialog::rrule() const
{
    QStringList parts { QStringLiteral("FREQ=") + m_frequency->currentData().toString() };
    if (m_interval->value() > 1)
        parts.append(QStringLiteral("INTERVAL=%1").arg(m_interval->value()));
    switch (m_frequency->currentIndex()) {
    case WeeklyPage: {
        QStringList days;
        // Walks the days in order, so BYDAY lists them from Monday on, whatever the order in which
        // they were ticked.
        for (int day = 1; day <= 7; ++day) {
            if (m_weekdays[day - 1]->isChecked())
                days.append(icalDay(day));
        }
        // With no day ticked the part is dropped, as an empty "BYDAY=" would not be a valid rule.
        if (!days.isEmpty())
            parts.append(QStringLiteral("BYDAY=") + days.join(u','));
        break;
    }
    case MonthlyPage:
        // Day 15 gives "BYMONTHDAY=15"; the last Friday gives "BYDAY=-1FR".
        if (m_monthlyMode->checkedId() == ByMonthDay)
            parts.append(QStringLiteral("BYMONTHDAY=%1").arg(m_monthDay->value()));
        else
            parts.append(QStringLiteral("BYDAY=%1%2")
                             .arg(m_ordinal->currentData().toInt())
                             .arg(icalDay(m_weekday->currentData().toInt())));
        break;
    // Daily and yearly rules carry just frequency, interval and end.
    default:
        break;
    }
    // "Never" adds nothing. The other two exclude each other, so COUNT and UNTIL are not written
    // together. UNTIL is a plain date, such as "UNTIL=20250131".
    if (m_endMode->checkedId() == EndAfter)
        parts.append(QStringLiteral("COUNT=%1").arg(m_count->value()));
    else if (m_endMode->checkedId() == EndOn)
        parts.append(
            QStringLiteral("UNTIL=") + m_until->date().toString(QStringLiteral("yyyyMMdd")));
    return parts.join(u';');
}

// Describes the very text rrule() returns, so the sentence shown and the rule handed out come from
// the same source.
void RecurrenceEditDialog::rebuildPreview()
{
    if (m_preview)
        m_preview->setText(RruleFormat::humanReadable(rrule()));
}
