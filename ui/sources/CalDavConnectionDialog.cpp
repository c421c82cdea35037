/*
 * Takes the typed address and credentials through discovery, selection and storage. onDiscover()
 * freezes the input in m_running, and a successful run copies it to m_discoveredWith, which is
 * what onAccept() saves, whatever the fields say by then. A failed run may lead to the certificate
 * question and, if the user agrees, to a second run with the same input and the fingerprint
 * pinned. Saving writes the password, then the account, then its calendars, and last hands the
 * stored calendars to a sync client that outlives the dialog.
 */
#include "ui/sources/CalDavConnectionDialog.h"

#include "app/AccountSecrets.h"
#include "app/AppState.h"
#include "model/Account.h"
#include "model/CalendarKey.h"
#include "model/Clock.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "sync/caldav/CalDavClient.h"
#include "sync/caldav/CalDavDiscovery.h"
#include "sync/caldav/CalDavSyncClient.h"
#include "sync/common/UrlOrigin.h"
#include "ui/common/DialogSize.h"
#include "ui/common/PlainMessage.h"
#include "ui/sources/CalDavCertificateDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QUuid>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int kWidth = 560;
constexpr int kListMinHeight = 140;
const QString kFallbackColour = QStringLiteral("#4285F4");

// A random UUID as 36 characters with hyphens and no braces, used for account and calendar ids
// alike.
QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Gives a compact JSON array, for example ["VEVENT","VTODO"], and [] for an empty list.
QString componentsJson(const QStringList& components)
{
    return QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(components)).toJson(QJsonDocument::Compact));
}

// A tool tip that shows `text` as typed, whatever it holds.
QString plainToolTip(const QString& text)
{
    // Escaping turns a & in an address into &amp;amp; so that it shows as typed, and the pre style
    // keeps runs of spaces and stops wrapping.
    return QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(text.toHtmlEscaped());
}

int effectivePort(const QUrl& url)
{
    return url.port(
        url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80);
}

} // namespace

CalDavConnectionDialog::CalDavConnectionDialog(AppState* appState, QWidget* parent)
    : QDialog(parent)
    , m_state(appState)
    , m_client(new CalDavClient(this))
    , m_discovery(new CalDavDiscovery(m_client, this))
{
    setWindowTitle(tr("Add CalDAV Server"));
    setModal(true);
    connect(m_discovery, &CalDavDiscovery::completed, this, &CalDavConnectionDialog::onDiscovered);
    connect(
        m_discovery, &CalDavDiscovery::failed, this, &CalDavConnectionDialog::onDiscoveryFailed);
    buildLayout();
}

// The override cursor belongs to the whole application, so closing the dialog during a run would
// otherwise leave the wait cursor on every window.
CalDavConnectionDialog::~CalDavConnectionDialog()
{
    if (m_waitCursor)
        QApplication::restoreOverrideCursor();
}

void CalDavConnectionDialog::buildLayout()
{
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(tr("Connect to a CalDAV server (Radicale, Baikal, Nextcloud, iCloud, "
                                "Fastmail, Zoho, ...). Enter the server URL or your account URL, "
                                "discovery will find your calendars from there."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    m_serverUrl = new QLineEdit(this);
    m_serverUrl->setObjectName(QStringLiteral("serverUrl"));
    m_serverUrl->setPlaceholderText(QStringLiteral("https://dav.example.com/dav/"));
    form->addRow(tr("&Server URL:"), m_serverUrl);
    m_username = new QLineEdit(this);
    m_username->setObjectName(QStringLiteral("username"));
    m_username->setPlaceholderText(tr("Your username or email"));
    form->addRow(tr("&Username:"), m_username);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("password"));
    m_password->setEchoMode(QLineEdit::Password);
    form->addRow(tr("&Password:"), m_password);
    m_accountName = new QLineEdit(this);
    m_accountName->setObjectName(QStringLiteral("accountName"));
    m_accountName->setPlaceholderText(tr("e.g. Work Nextcloud"));
    form->addRow(tr("&Account name:"), m_accountName);
    layout->addLayout(form);

    auto* discoverRow = new QHBoxLayout;
    discoverRow->addStretch(1);
    m_discover = new QPushButton(tr("Discover Calendars"), this);
    m_discover->setObjectName(QStringLiteral("discover"));
    discoverRow->addWidget(m_discover);
    layout->addLayout(discoverRow);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    layout->addWidget(m_status);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("calendars"));
    m_list->setMinimumHeight(kListMinHeight);
    layout->addWidget(m_list);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* add = m_buttons->button(QDialogButtonBox::Ok);
    add->setText(tr("Add Calendars"));
    // Stays off until setDiscovering() finds a finished run with at least one calendar.
    add->setEnabled(false);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &CalDavConnectionDialog::onAccept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(m_buttons);

    connect(m_discover, &QPushButton::clicked, this, &CalDavConnectionDialog::onDiscover);
    connect(m_password, &QLineEdit::returnPressed, this, &CalDavConnectionDialog::onDiscover);
    DialogSize::resizeToFit(this, kWidth);
    m_serverUrl->setFocus();
}

// Returns true at once when the client would not send the password in the clear. Otherwise it asks
// once per origin: a yes is remembered for the life of this dialog, a no is not, so the next try
// asks again.
bool CalDavConnectionDialog::agreesToPlainHttp(const QUrl& url)
{
    if (!CalDavClient::sendsPasswordUnencrypted(url))
        return true;
    const QString origin = UrlOrigin::text(url);
    if (m_plainHttpAgreed.contains(origin))
        return true;
    if (!PlainMessage::ask(this, tr("Unencrypted connection"),
            tr("%1 is plain http: your password and your calendars would cross the network "
               "unencrypted, readable by anyone on the way. Use an https:// address if the "
               "server has one.\n\nConnect anyway?")
                .arg(origin)))
        return false;
    m_plainHttpAgreed.insert(origin);
    return true;
}

// Reads the fields once into an Attempt, so later edits don't affect the run. An empty password is
// let through, while an empty address or user name stops here.
void CalDavConnectionDialog::onDiscover()
{
    Attempt attempt;
    attempt.address = m_serverUrl->text().trimmed();
    attempt.username = m_username->text().trimmed();
    attempt.password = m_password->text();
    if (attempt.address.isEmpty() || attempt.username.isEmpty()) {
        m_status->setText(tr("Enter the server URL and your username first."));
        return;
    }
    attempt.url = CalDavDiscovery::withScheme(QUrl(attempt.address, QUrl::TolerantMode));
    // Has to come before the credentials reach the client and before the first request. A refusal
    // returns before the old list is cleared, so earlier results stay usable.
    if (!agreesToPlainHttp(attempt.url)) {
        m_status->setText(tr("Not connected: the password would have been sent unencrypted."));
        return;
    }
    // List rows and m_discovered are matched by index, so they are emptied together. This also
    // keeps "Add Calendars" disabled if the new run fails.
    m_list->clear();
    m_discovered.clear();
    m_running = attempt;
    m_client->setCredentials(attempt.username, attempt.password, attempt.url);
    m_status->setText(tr("Connecting…"));
    startDiscovery();
}

// Shared by the first try and the retry after a certificate was trusted. It reads only m_running,
// so the retry uses the same address even if the field was edited meanwhile.
void CalDavConnectionDialog::startDiscovery()
{
    setDiscovering(true);
    m_discovery->start(QUrl(m_running.address, QUrl::TolerantMode));
}

void CalDavConnectionDialog::setDiscovering(bool discovering)
{
    // Override cursors form a stack, so each push needs exactly one pop. Comparing with
    // m_waitCursor makes a repeated call with the same value leave the stack alone.
    if (discovering != m_waitCursor) {
        if (discovering)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
        m_waitCursor = discovering;
    }
    m_discover->setEnabled(!discovering);
    // Reads m_discovered, so callers must update that list before they report the end of a run.
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(!discovering && !m_discovered.isEmpty());
}

// Replaces the previous result as a whole and ticks each calendar. An empty result is reported as
// 0 found, and the add button stays disabled.
void CalDavConnectionDialog::onDiscovered(const QList<CalDavParse::DiscoveredCalendar>& calendars)
{
    m_discovered = calendars;
    // Ties the list to the input that produced it. m_running may be overwritten by a later run,
    // while this copy changes only on success.
    m_discoveredWith = m_running;
    m_list->clear();
    for (const CalDavParse::DiscoveredCalendar& calendar : calendars) {
        auto* item = new QListWidgetItem(calendar.name, m_list);
        item->setToolTip(plainToolTip(calendar.url));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    m_status->setText(tr("Found %1 calendar(s). Pick which to add.").arg(calendars.size()));
    setDiscovering(false);
}

bool CalDavConnectionDialog::pendingCertIsFromThisServer() const
{
    if (!m_client->hasPendingUntrustedCert())
        return false;
    const CalDavClient::UntrustedCertInfo info = m_client->pendingUntrustedCert();
    return info.host.compare(m_running.url.host(QUrl::FullyDecoded), Qt::CaseInsensitive) == 0
        && info.port == effectivePort(m_running.url);
}

void CalDavConnectionDialog::onDiscoveryFailed(const QString& reason)
{
    // Comes first so that the wait cursor is gone before the certificate dialog opens.
    setDiscovering(false);
    // The client keeps the certificate of its last refused handshake: it is
    // offered only while the user connects to the server that presented it.
    if (!pendingCertIsFromThisServer()) {
        m_status->setText(reason);
        return;
    }
    CalDavCertificateDialog trust(m_client->pendingUntrustedCert(), this);
    if (trust.exec() != QDialog::Accepted) {
        m_status->setText(tr("Connection cancelled, certificate not trusted."));
        return;
    }
    m_pinnedFingerprint = m_client->pendingUntrustedCert().sha256;
    // The pin must be set before the retry, or the handshake would be refused again. The member
    // keeps it for the account row and the first sync.
    m_client->setTrustedCertSha256(m_pinnedFingerprint);
    m_status->setText(tr("Certificate trusted. Retrying…"));
    startDiscovery();
}

// Checks run before anything is written: a discovery result, at least one ticked row, and no
// account yet with this identity. Each early return leaves the dialog open with its state intact.
void CalDavConnectionDialog::onAccept()
{
    if (m_discovered.isEmpty()) {
        PlainMessage::show(this, QMessageBox::Warning, tr("Discover first"),
            tr("Click \"Discover Calendars\" before saving."));
        return;
    }
    QList<CalDavParse::DiscoveredCalendar> chosen;
    // Row n of the list stands for entry n of m_discovered, as both were filled in one loop. The
    // second bound keeps at() within range.
    for (int row = 0; row < m_list->count() && row < m_discovered.size(); ++row) {
        if (m_list->item(row)->checkState() == Qt::Checked)
            chosen.append(m_discovered.at(row));
    }
    if (chosen.isEmpty()) {
        PlainMessage::show(this, QMessageBox::Warning, tr("Pick at least one"),
            tr("Select one or more calendars to add."));
        return;
    }
    // Only the account name is read from its field at this point; address, user name and password
    // come from the run that found these calendars.
    const Attempt used = m_discoveredWith;
    if (const std::optional<Account> existing
        = m_state->accounts()->findByCanonicalIdentity(QLatin1String(AccountType::CalDAV),
            used.username, used.url.toString(), QString(), QString())) {
        PlainMessage::show(this, QMessageBox::Information, tr("Already added"),
            tr("This server is already added as \"%1\". Its calendars are already available — no "
               "need to add it again.")
                .arg(existing->name));
        return;
    }

    const QString accountId = newId();
    // The password is stored before the row, so a failing secret store leaves nothing in the
    // database. An empty password is not stored at all.
    if (!used.password.isEmpty()) {
        const QString problem = AccountSecrets::storeCalDavPassword(accountId, used.password);
        if (!problem.isEmpty()) {
            PlainMessage::show(this, QMessageBox::Warning, tr("Password not saved"), problem);
            return;
        }
    }
    const QDateTime now = Clock::now();
    Account account;
    account.id = accountId;
    const QString typedName = m_accountName->text().trimmed();
    account.name = typedName.isEmpty()
        ? tr("CalDAV (%1)").arg(QUrl(used.address).host(QUrl::FullyDecoded))
        : typedName;
    account.type = QLatin1String(AccountType::CalDAV);
    account.server_url = used.address;
    account.username = used.username;
    account.enabled = true;
    account.color = kFallbackColour;
    account.trusted_cert_sha256 = m_pinnedFingerprint;
    account.created_at = account.updated_at = now;
    if (!m_state->accounts()->insert(account)) {
        // Takes back the password stored above, which would otherwise remain under an id that no
        // account has.
        AccountSecrets::removeAll(accountId);
        PlainMessage::show(
            this, QMessageBox::Critical, tr("Database Error"), tr("Could not save the account."));
        return;
    }

    QList<Calendar> inserted;
    int position = 0;
    for (const CalDavParse::DiscoveredCalendar& found : std::as_const(chosen)) {
        Calendar calendar;
        calendar.id = newId();
        calendar.account_id = accountId;
        calendar.url = found.url;
        calendar.name = found.name;
        calendar.description = found.description;
        calendar.sync_token = found.syncToken;
        calendar.color = found.color.isEmpty() ? kFallbackColour : found.color;
        calendar.timezone = QStringLiteral("UTC");
        calendar.is_visible = true;
        calendar.is_read_only = false;
        // Asked anew for each calendar, so it is true only while the store holds none: when adding
        // three to an empty store, the first becomes the default and, once inserted, makes this
        // false for the others.
        calendar.is_default = m_state->calendars()->getAll().isEmpty();
        calendar.supported_components = componentsJson(found.components);
        // Counts up even if the insert below fails, so if the second of three fails, the others
        // keep 0 and 2.
        calendar.sort_order = position++;
        // When no key can be computed, the calendar is stored with an empty one.
        calendar.canonical_key
            = Orvessa::CalendarKey::compute(account.type, found.url).value_or(QString());
        calendar.sync_enabled = true;
        calendar.created_at = calendar.updated_at = now;
        // Only calendars that were really stored go on to the first sync.
        if (m_state->calendars()->insert(calendar))
            inserted.append(calendar);
    }
    startFirstSync(inserted, used);
    accept();
}

// Starts one sync per calendar on a shared client, which deletes itself after the last report.
// With no calendars there would be no report to trigger that, hence the early return.
void CalDavConnectionDialog::startFirstSync(
    const QList<Calendar>& calendars, const Attempt& used) const
{
    if (calendars.isEmpty())
        return;
    // Owned by the state hub it writes to: the runs go on after this dialog
    // is gone, and end with the hub.
    auto* client = new CalDavSyncClient(m_state, m_state);
    // Each calendar counts once, by its first report.
    auto remaining = std::make_shared<QSet<QString>>();
    for (const Calendar& calendar : calendars)
        remaining->insert(calendar.id);
    // remove() is true only the first time an id is seen, so a second report for a calendar can't
    // end the client early. The set is shared because both connections hold a copy of this lambda.
    // deleteLater() lets the signal that is being delivered finish first.
    const auto reported = [client, remaining](const QString& calendarId) {
        if (remaining->remove(calendarId) && remaining->isEmpty())
            client->deleteLater();
    };
    connect(client, &CalDavSyncClient::calendarSyncCompleted, client,
        [reported](const QString& calendarId, int) { reported(calendarId); });
    connect(client, &CalDavSyncClient::calendarSyncFailed, client,
        [reported](const QString& calendarId, const QString&) { reported(calendarId); });
    // Runs after both signals are connected, so that a report made during the call itself is
    // counted too.
    for (const Calendar& calendar : calendars)
        client->syncCalendar(
            calendar, used.url.toString(), used.username, used.password, m_pinnedFingerprint);
}
