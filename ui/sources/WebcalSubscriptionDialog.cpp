/*
 * Turns a small form of URL, name and colour into a stored calendar and its first fetch. The
 * constructor lays out the fields and wires the buttons; chooseColor and paintColorButton share
 * m_colorText, the hex text that later becomes the calendar's colour. onAccept is a chain of
 * steps: trim, validate, get the account, insert, then sync. It returns early, with the dialog
 * still open, when the address is refused or the insert fails, so only a stored calendar leads to
 * the fetch and to accept().
 */
#include "ui/sources/WebcalSubscriptionDialog.h"

#include "app/AppState.h"
#include "model/CalendarKey.h"
#include "model/Clock.h"
#include "storage/CalendarRepository.h"
#include "sync/caldav/WebcalSyncClient.h"
#include "theme/Theme.h"
#include "ui/common/PaletteFollower.h"
#include "ui/common/PlainMessage.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

namespace {

// At their minimum the label column (64), the gap (16) and the URL field (360) take 440 pixels, so
// the dialog's 520 leave 80 for margins and the stretching second column.
constexpr int kMinWidth = 520;
constexpr int kUrlMinWidth = 360;
constexpr int kLabelColumnWidth = 64;
constexpr int kColorSide = 28;

// Every address that passes has a host.
QString defaultNameFromUrl(const QString& url)
{
    // Only the host is kept: the address used as the field's placeholder would give
    // calendar.example.org, without scheme or path.
    return QUrl(url, QUrl::TolerantMode).host(QUrl::FullyDecoded);
}

} // namespace

WebcalSubscriptionDialog::WebcalSubscriptionDialog(AppState* state, QWidget* parent)
    : QDialog(parent), m_state(state)
{
    setWindowTitle(tr("Add Subscription"));
    setMinimumWidth(kMinWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(12);

    auto* intro
        = new QLabel(tr("Subscribe to a public ICS feed (holidays, sports schedules, shared "
                        "calendars). Updates pull on every sync; the calendar is "
                        "read-only."),
            this);
    intro->setWordWrap(true);
    intro->setProperty("muted", true);
    layout->addWidget(intro);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(12);
    grid->setColumnMinimumWidth(0, kLabelColumnWidth);
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 1);
    const auto label = [this, grid](int row, const QString& text) {
        grid->addWidget(new QLabel(text, this), row, 0, Qt::AlignLeft | Qt::AlignVCenter);
    };
    label(0, tr("URL"));
    m_url = new QLineEdit(this);
    m_url->setObjectName(QStringLiteral("url"));
    m_url->setMinimumWidth(kUrlMinWidth);
    m_url->setPlaceholderText(QStringLiteral("https://calendar.example.org/feed.ics"));
    grid->addWidget(m_url, 0, 1);
    label(1, tr("Name"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("name"));
    m_name->setPlaceholderText(tr("Optional, derived from URL when blank"));
    grid->addWidget(m_name, 1, 1);
    label(2, tr("Color"));
    auto* colorRow = new QHBoxLayout;
    colorRow->setContentsMargins(0, 0, 0, 0);
    m_color = new QToolButton(this);
    m_color->setObjectName(QStringLiteral("color"));
    m_color->setAutoRaise(false);
    m_color->setMinimumSize(kColorSide, kColorSide);
    m_color->setToolTip(tr("Calendar Color"));
    connect(m_color, &QToolButton::clicked, this, &WebcalSubscriptionDialog::chooseColor);
    // The style sheet holds a theme colour for the border, so it has to be written again when the
    // palette changes. chooseColor repaints by itself, as a new pick changes no palette.
    PaletteFollower::attach(m_color, [this] { paintColorButton(); });
    colorRow->addWidget(m_color);
    colorRow->addStretch(1);
    grid->addLayout(colorRow, 2, 1);
    layout->addLayout(grid);
    layout->addStretch(1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Subscribe"));
    connect(buttons, &QDialogButtonBox::accepted, this, &WebcalSubscriptionDialog::onAccept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void WebcalSubscriptionDialog::paintColorButton()
{
    m_color->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; border: 1px solid %2; border-radius: 4px; }")
            .arg(m_colorText, Theme::border().name(QColor::HexRgb)));
}

void WebcalSubscriptionDialog::chooseColor()
{
    const QColor picked = QColorDialog::getColor(QColor(m_colorText), this, tr("Calendar Color"));
    // Cancelling the colour dialog returns an invalid colour; m_colorText then keeps its former
    // value.
    if (!picked.isValid())
        return;
    m_colorText = picked.name(QColor::HexRgb);
    paintColorButton();
}

void WebcalSubscriptionDialog::onAccept()
{
    const QString url = m_url->text().trimmed();
    if (url.isEmpty()) {
        PlainMessage::show(
            this, QMessageBox::Warning, tr("URL required"), tr("Enter a feed URL to subscribe."));
        return;
    }
    // The feed client fetches nothing else: no file:, qrc: or data: address
    // reaches it.
    if (!Webcal::normaliseFeedUrl(url).isValid()) {
        PlainMessage::show(this, QMessageBox::Warning, tr("Invalid URL"),
            tr("Couldn't parse \"%1\". Provide a full URL (https://, http://, or webcal://).")
                .arg(url));
        return;
    }
    const QString typedName = m_name->text().trimmed();
    // Called only after the address has passed, so a refused entry never gets as far as the
    // account.
    const Account account = Webcal::ensureSubscriptionsAccount(m_state);

    Calendar calendar;
    calendar.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    calendar.account_id = account.id;
    // The address is stored as typed, only trimmed; the normalised form above serves just for the
    // check.
    calendar.url = url;
    calendar.name = typedName.isEmpty() ? defaultNameFromUrl(url) : typedName;
    calendar.color = m_colorText;
    calendar.is_visible = true;
    calendar.is_read_only = true;
    // compute may give no key; the calendar is then stored with an empty one.
    calendar.canonical_key = Orvessa::CalendarKey::compute(QLatin1String(AccountType::Webcal), url)
                                 .value_or(QString());
    calendar.created_at = calendar.updated_at = Clock::now();
    // The calendar is stored before its fetch starts. On failure the form keeps its entries, so
    // Subscribe can be pressed again.
    if (!m_state->calendars()->insert(calendar)) {
        PlainMessage::show(this, QMessageBox::Critical, tr("Couldn't save"),
            tr("Couldn't create the subscription calendar."));
        return;
    }

    // Parented to the state hub: the first fetch outlives this dialog.
    auto* client = new Webcal::SyncClient(m_state, m_state);
    // Either outcome frees the client, which would otherwise stay until its parent goes. Both
    // connections are made before syncCalendar, so a result reported during that call is not
    // missed.
    connect(client, &Webcal::SyncClient::calendarSyncCompleted, client, &QObject::deleteLater);
    connect(client, &Webcal::SyncClient::calendarSyncFailed, client, &QObject::deleteLater);
    client->syncCalendar(calendar);
    accept();
}
