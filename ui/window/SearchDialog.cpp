/*
 * Searches stored events as the user types and lists the matches, one row each. A change to the
 * text, the range or the calendar ticks restarts one single-shot timer, and its timeout runs
 * runSearch, which reads all three inputs afresh and rebuilds the list. Each row carries just its
 * event's id, which both the click (card) and the activation (signal, then close) read back. The
 * calendar list is filled once, at construction, and the set of ticked ids is kept in step with it
 * from then on.
 */
#include "ui/window/SearchDialog.h"

#include "app/AppState.h"
#include "app/DialogProvider.h"
#include "app/TimeFormat.h"
#include "model/Calendar.h"
#include "model/Clock.h"
#include "model/Event.h"
#include "storage/CalendarRepository.h"
#include "storage/EventRepository.h"
#include "theme/Theme.h"
#include "ui/common/PaletteFollower.h"
#include "views/ViewPipeline.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 820;
constexpr int kHeight = 560;
constexpr int kMargin = 16;
constexpr int kSpacing = 12;
constexpr int kPanelMargin = 8;
constexpr int kCalendarsWidth = 200;
constexpr int kResultsWidth = 600;
constexpr int kRowHeight = 64;
constexpr int kRowPadding = 24;
constexpr int kQueryFontStep = 2;
// "All time" is therefore bounded: about ten years to either side of now.
constexpr int kAllTimeDays = 3650;
const QString kNoCalendarColour = QStringLiteral("#cccccc");

// The preset's span of event starts around now, both ends included; an
// unknown preset is "All time".
std::pair<QDateTime, QDateTime> rangeFor(int preset)
{
    // The time of day is kept, so the ends are moments and not whole days. At 15:00 on 10 June,
    // preset 1 runs from 11 May 15:00 to 17 June 15:00, and presets 3 and 4 leave out an event
    // that began earlier that day.
    const QDateTime now = ViewPipeline::toLocal(Clock::now());
    switch (preset) {
    case 1:
        return { now.addDays(-30), now.addDays(7) };
    case 2:
        return { now.addDays(-90), now.addDays(7) };
    case 3:
        return { now, now.addDays(30) };
    case 4:
        return { now, now.addDays(365) };
    default:
        return { now.addDays(-kAllTimeDays), now.addDays(kAllTimeDays) };
    }
}

// The start's date and times as the user reads them; only the start's date.
QString fmtRange(AppState* state, const Event& event)
{
    const QDateTime start = ViewPipeline::toLocal(event.start_time);
    const QString day = start.toString(QStringLiteral("ddd, MMM d, yyyy"));
    if (event.is_all_day)
        return SearchDialog::tr("%1 (all day)").arg(day);
    const QString from = TimeFormat::formatTime(state, start);
    // Without an end the line stops after the start's time, so no dash is left hanging.
    if (!event.end_time)
        return QStringLiteral("%1, %2").arg(day, from);
    return QStringLiteral("%1, %2 – %3")
        .arg(day, from, TimeFormat::formatTime(state, ViewPipeline::toLocal(*event.end_time)));
}

} // namespace

// The timer is created before buildLayout, which connects the widgets to scheduleSearch, the slot
// that starts it.
SearchDialog::SearchDialog(AppState* state, QWidget* parent) : QDialog(parent), m_state(state)
{
    setWindowTitle(tr("Search"));
    setModal(false);
    resize(kWidth, kHeight);
    m_debounceTimer = new QTimer(this);
    m_debounceTimer->setSingleShot(true);
    m_debounceTimer->setInterval(kDebounceMs);
    connect(m_debounceTimer, &QTimer::timeout, this, &SearchDialog::runSearch);
    buildLayout();
}

void SearchDialog::buildLayout()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kSpacing);

    m_queryEdit = new QLineEdit(this);
    m_queryEdit->setObjectName(QStringLiteral("query"));
    m_queryEdit->setPlaceholderText(tr("Search events by title, location, or notes…"));
    QFont queryFont = m_queryEdit->font();
    queryFont.setPointSize(queryFont.pointSize() + kQueryFontStep);
    m_queryEdit->setFont(queryFont);
    connect(m_queryEdit, &QLineEdit::textChanged, this, &SearchDialog::scheduleSearch);
    layout->addWidget(m_queryEdit);

    auto* rangeRow = new QHBoxLayout;
    rangeRow->setSpacing(kSpacing);
    auto* rangeLabel = new QLabel(tr("Range:"), this);
    m_rangeCombo = new QComboBox(this);
    m_rangeCombo->setObjectName(QStringLiteral("range"));
    const QStringList presets { tr("All time"), tr("Past 30 days"), tr("Past 90 days"),
        tr("Next 30 days"), tr("Next 12 months") };
    // Each item stores its position as the preset number that rangeFor switches on, so the order
    // of this list and the cases there must change together. Position 0, "All time", falls to the
    // default case and is the initial choice.
    for (int preset = 0; preset < presets.size(); ++preset)
        m_rangeCombo->addItem(presets[preset], preset);
    rangeLabel->setBuddy(m_rangeCombo);
    // Connected after the items are in: adding the first one moves the index from -1 to 0, which
    // would otherwise start the timer.
    connect(m_rangeCombo, &QComboBox::currentIndexChanged, this, &SearchDialog::scheduleSearch);
    rangeRow->addWidget(rangeLabel);
    rangeRow->addWidget(m_rangeCombo);
    rangeRow->addStretch();
    layout->addLayout(rangeRow);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);

    auto* calendarsPanel = new QFrame(splitter);
    calendarsPanel->setFrameShape(QFrame::StyledPanel);
    auto* calendarsLayout = new QVBoxLayout(calendarsPanel);
    calendarsLayout->setContentsMargins(kPanelMargin, kPanelMargin, kPanelMargin, kPanelMargin);
    calendarsLayout->setSpacing(kPanelMargin);
    auto* heading = new QLabel(tr("Calendars"), calendarsPanel);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);
    calendarsLayout->addWidget(heading);
    m_calendarList = new QListWidget(calendarsPanel);
    m_calendarList->setObjectName(QStringLiteral("calendars"));
    m_calendarList->setSelectionMode(QAbstractItemView::NoSelection);
    // A hidden calendar gets no row, so its id never enters the ticked set and is never passed to
    // the search.
    for (const Calendar& calendar : m_state->calendars()->getAll()) {
        if (!calendar.is_visible)
            continue;
        auto* item = new QListWidgetItem(
            Theme::calendarDotIcon(calendar.color), calendar.name, m_calendarList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        item->setData(Qt::UserRole, calendar.id);
        m_checkedCalendarIds.insert(calendar.id);
    }
    // Connected after the loop, so filling the list schedules no search. The id set is updated
    // before scheduling and is what runSearch reads; the tick marks themselves are not consulted
    // again.
    connect(m_calendarList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const QString id = item->data(Qt::UserRole).toString();
        if (item->checkState() == Qt::Checked)
            m_checkedCalendarIds.insert(id);
        else
            m_checkedCalendarIds.remove(id);
        scheduleSearch();
    });
    calendarsLayout->addWidget(m_calendarList, 1);

    auto* resultsPanel = new QFrame(splitter);
    resultsPanel->setFrameShape(QFrame::StyledPanel);
    auto* resultsLayout = new QVBoxLayout(resultsPanel);
    resultsLayout->setContentsMargins(0, 0, 0, 0);
    resultsLayout->setSpacing(0);
    m_resultList = new QListWidget(resultsPanel);
    m_resultList->setObjectName(QStringLiteral("results"));
    m_resultList->setAlternatingRowColors(true);
    m_resultList->setUniformItemSizes(false);
    connect(m_resultList, &QListWidget::itemClicked, this, &SearchDialog::showCard);
    // What activates a row, such as Enter or a double click, depends on the platform's style. The
    // signal goes out before accept(), so a directly connected receiver has handled the event by
    // the time the dialog closes.
    connect(m_resultList, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const QString id = item->data(Qt::UserRole).toString();
        if (id.isEmpty())
            return;
        Q_EMIT eventActivated(id);
        accept();
    });
    resultsLayout->addWidget(m_resultList, 1);

    splitter->addWidget(calendarsPanel);
    splitter->addWidget(resultsPanel);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({ kCalendarsWidth, kResultsWidth });
    layout->addWidget(splitter, 1);

    m_statusLabel = new QLabel(tr("Type to search."), this);
    m_statusLabel->setObjectName(QStringLiteral("status"));
    // The style sheet holds a fixed colour value, so it has to be written again when the palette
    // changes.
    PaletteFollower::attach(m_statusLabel, [this] {
        m_statusLabel->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::textMuted().name()));
    });
    layout->addWidget(m_statusLabel);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    m_queryEdit->setFocus();
}

// Starting a running timer restarts it. Five letters typed 100 ms apart therefore lead to one
// search, 200 ms after the last.
void SearchDialog::scheduleSearch()
{
    m_debounceTimer->start();
}

void SearchDialog::runSearch()
{
    const QString query = m_queryEdit->text().trimmed();
    // Cleared before the checks below, so both early returns leave an empty list and not the rows
    // of the previous query.
    m_resultList->clear();
    if (query.isEmpty()) {
        m_statusLabel->setText(tr("Type to search."));
        return;
    }
    // The length is taken after trimming, so " a " counts as one. It counts UTF-16 units, so a
    // single emoji usually counts as two or more and is searched.
    if (query.size() == 1) {
        m_statusLabel->setText(tr("Keep typing…"));
        return;
    }
    // The range and the ticks are applied by the store before its cap, so a
    // query matching many events elsewhere still lists those in range.
    const auto [from, to] = rangeFor(m_rangeCombo->currentData().toInt());
    const QList<Event> events = m_state->events()->searchInRange(query, from, to,
        QList<QString>(m_checkedCalendarIds.cbegin(), m_checkedCalendarIds.cend()), kRowCap);
    for (const Event& event : events)
        m_resultList->addItem(makeResultItem(event));
    // This counts the rows listed, not the matches in the store: at kRowCap (300) there may be
    // more that were not returned.
    m_statusLabel->setText(events.isEmpty() ? tr("No matches in this range.")
                                            : tr("%n result(s).", nullptr, int(events.size())));
}

// Builds a row of two or three lines: the title, then the time with any location, then the
// calendar's name. If the calendar cannot be found, the dot is grey and the third line is left
// out. The caller must add the returned item to a list, which then owns it.
QListWidgetItem* SearchDialog::makeResultItem(const Event& event) const
{
    const std::optional<Calendar> calendar = m_state->calendars()->getById(event.calendar_id);
    QString text = event.title.isEmpty() ? tr("(Untitled)") : event.title;
    text += u'\n' + fmtRange(m_state, event);
    if (!event.location.isEmpty())
        text += QStringLiteral("  ·  ") + event.location;
    if (calendar && !calendar->name.isEmpty())
        text += u'\n' + calendar->name;
    auto* item = new QListWidgetItem(
        Theme::calendarDotIcon(calendar ? calendar->color : kNoCalendarColour), text);
    item->setData(Qt::UserRole, event.id);
    // 64 px, or what the lines need where the font is larger.
    const int lines = int(text.count(u'\n')) + 1;
    // With a line spacing of 18 px, two lines need 2 × 18 + 24 = 60 and get 64, while three need
    // 78 and get it. Line breaks inside a title or location are counted as well.
    item->setSizeHint(QSize(
        0, std::max(kRowHeight, lines * m_resultList->fontMetrics().lineSpacing() + kRowPadding)));
    return item;
}

void SearchDialog::showCard(QListWidgetItem* item)
{
    const QString id = item->data(Qt::UserRole).toString();
    DialogProvider* dialogs = m_state->dialogs();
    if (id.isEmpty() || !dialogs)
        return;
    // The rows are not refreshed when events change, so the event is read again by id. One deleted
    // since the search gives no card.
    const std::optional<Event> event = m_state->events()->getById(id);
    if (!event)
        return;
    // The card is anchored to a strip 1 px wide and as tall as the row, at the row's right edge.
    // visualItemRect answers in viewport coordinates, so the viewport, and not the list, maps the
    // corner to the screen.
    const QRect row = m_resultList->visualItemRect(item);
    const QPoint corner = m_resultList->viewport()->mapToGlobal(row.topRight());
    dialogs->showEventCard(m_state, *event, this, QRect(corner, QSize(1, row.height())));
}
