#include "ui/sources/HolidayPickerDialog.h"

#include "app/AppState.h"
#include "model/Calendar.h"
#include "model/Clock.h"
#include "services/holidays/Holidays.h"
#include "storage/CalendarRepository.h"
#include "sync/caldav/WebcalSyncClient.h"
#include "theme/Theme.h"
#include "ui/common/PaletteFollower.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QUuid>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 520;
constexpr int kSpacing = 12;
constexpr int kIndentation = 16;
constexpr int kSubscribedRightMargin = 8;
const QString kHolidayColour = QStringLiteral("#0F9D58");

bool matches(const Holidays::Feed& feed, const QString& needle)
{
    return needle.isEmpty() || feed.name.toLower().contains(needle)
        || feed.region.toLower().contains(needle);
}

} // namespace

HolidayPickerDialog::HolidayPickerDialog(AppState* appState, QWidget* parent)
    : QDialog(parent)
    , m_state(appState)
    , m_search(new QLineEdit(this))
    , m_tree(new QTreeWidget(this))
{
    setWindowTitle(tr("Holiday Calendars"));
    setMinimumSize(kWidth, kHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(kSpacing);

    auto* intro = new QLabel(tr("Subscribe to a country's public holidays. Feeds are read-only "
                                "and update automatically. All subscriptions land under the "
                                "shared \"Calendar Subscriptions\" account."),
        this);
    intro->setWordWrap(true);
    intro->setProperty("muted", true);
    layout->addWidget(intro);

    m_search->setObjectName(QStringLiteral("search"));
    m_search->setPlaceholderText(tr("Search by country or region…"));
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_filter = text.trimmed();
        rebuildTree();
    });
    layout->addWidget(m_search);

    m_tree->setObjectName(QStringLiteral("feeds"));
    m_tree->setColumnCount(2);
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setUniformRowHeights(true);
    m_tree->setIndentation(kIndentation);
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_tree->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    layout->addWidget(m_tree, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Built now, and again when the theme changes the accent of the headings.
    PaletteFollower::attach(this, [this] { rebuildTree(); });
}

void HolidayPickerDialog::rebuildTree()
{
    // A rebuild after a subscription keeps the rows where the user scrolled them.
    const int scrolled = m_tree->verticalScrollBar()->value();
    m_tree->clear();
    const QString needle = m_filter.toLower();
    const QString accent = Theme::accent().name();
    // Rows are as tall as a Subscribe button, so the buttons never overlap.
    const QSize rowSize(0, QPushButton(tr("Subscribe")).sizeHint().height());
    for (const QString& region : Holidays::regions()) {
        QList<Holidays::Feed> shown;
        for (const Holidays::Feed& feed : Holidays::feedsForRegion(region)) {
            if (matches(feed, needle))
                shown.append(feed);
        }
        if (shown.isEmpty())
            continue;

        auto* heading = new QTreeWidgetItem(m_tree, { region });
        QFont bold = heading->font(0);
        bold.setBold(true);
        heading->setFont(0, bold);
        heading->setForeground(0, Theme::accent());
        heading->setFirstColumnSpanned(true);
        heading->setFlags(Qt::ItemIsEnabled);
        heading->setExpanded(true);
        heading->setSizeHint(0, rowSize);

        for (const Holidays::Feed& feed : std::as_const(shown)) {
            auto* row = new QTreeWidgetItem(heading, { feed.name });
            row->setFlags(Qt::ItemIsEnabled);
            row->setSizeHint(0, rowSize);
            if (isAlreadySubscribed(feed.url)) {
                auto* subscribed = new QLabel(tr("Subscribed"));
                subscribed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                subscribed->setStyleSheet(QStringLiteral("color: %1;").arg(accent));
                subscribed->setContentsMargins(0, 0, kSubscribedRightMargin, 0);
                m_tree->setItemWidget(row, 1, subscribed);
            } else {
                auto* subscribe = new QPushButton(tr("Subscribe"));
                subscribe->setAutoDefault(false);
                connect(subscribe, &QPushButton::clicked, this,
                    [this, url = feed.url, name = feed.name] { onItemSubscribe(url, name); });
                m_tree->setItemWidget(row, 1, subscribe);
            }
        }
    }
    if (m_tree->topLevelItemCount() == 0 && !m_filter.isEmpty()) {
        auto* none
            = new QTreeWidgetItem(m_tree, { tr("No holiday feeds match \"%1\".").arg(m_filter) });
        none->setFlags(Qt::ItemIsEnabled);
        none->setFirstColumnSpanned(true);
        none->setSizeHint(0, rowSize);
    }
    m_tree->doItemsLayout();
    m_tree->verticalScrollBar()->setValue(scrolled);
}

bool HolidayPickerDialog::isAlreadySubscribed(const QString& url) const
{
    for (const Calendar& calendar : m_state->calendars()->getAll()) {
        if (calendar.url == url)
            return true;
    }
    return false;
}

void HolidayPickerDialog::onItemSubscribe(const QString& url, const QString& name)
{
    if (isAlreadySubscribed(url)) {
        QMessageBox::information(this, tr("Already subscribed"),
            tr("You're already subscribed to \"%1\".").arg(name), QMessageBox::Ok);
        return;
    }
    const Account account = Webcal::ensureSubscriptionsAccount(m_state);

    Calendar calendar;
    calendar.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    calendar.account_id = account.id;
    calendar.url = url;
    calendar.name = tr("%1 Holidays").arg(name);
    calendar.color = kHolidayColour;
    calendar.is_visible = true;
    calendar.is_read_only = true;
    calendar.created_at = Clock::now();
    calendar.updated_at = calendar.created_at;
    if (!m_state->calendars()->insert(calendar)) {
        QMessageBox::critical(this, tr("Couldn't subscribe"),
            tr("Couldn't create the holiday calendar. Try again."), QMessageBox::Ok);
        return;
    }

    // Parented to the hub, so the first fetch finishes after the dialog closed.
    auto* client = new Webcal::SyncClient(m_state, m_state);
    connect(client, &Webcal::SyncClient::calendarSyncCompleted, client, &QObject::deleteLater);
    connect(client, &Webcal::SyncClient::calendarSyncFailed, client, &QObject::deleteLater);
    client->syncCalendar(calendar);
    rebuildTree();
}
