#include "ui/sources/CalendarFormDialog.h"

#include "app/AccountSecrets.h"
#include "app/AppState.h"
#include "model/CalendarKey.h"
#include "model/Clock.h"
#include "model/LocalDefaults.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "sync/caldav/AccountClient.h"
#include "sync/caldav/CalDavClient.h"
#include "sync/caldav/CalDavDiscovery.h"
#include "sync/caldav/CalDavXml.h"
#include "sync/caldav/TaskSupportProbe.h"
#include "ui/common/DialogSize.h"
#include "ui/common/PlainMessage.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUuid>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 440;
constexpr int kColorMinWidth = 120;
constexpr int kDarkLightness = 129;
const QString kLocalAccountName = QStringLiteral("Orvessa");
const QString kFallbackColour = QStringLiteral("#4285F4");

QString jsonComponentList()
{
    return QStringLiteral("[\"VEVENT\",\"VTODO\"]");
}

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool isOneOf(const QString& type, std::initializer_list<const char*> types)
{
    for (const char* candidate : types) {
        if (type == QLatin1String(candidate))
            return true;
    }
    return false;
}

} // namespace

CalendarFormDialog::CalendarFormDialog(AppState* state, Mode mode, QWidget* parent)
    : QDialog(parent), m_state(state), m_mode(mode)
{
    setModal(true);
}

CalendarFormDialog::CalendarFormDialog(AppState* state, QWidget* parent)
    : CalendarFormDialog(state, Mode::OnDevice, parent)
{
    setWindowTitle(tr("Add Calendar"));
    buildLayout();
    updateColorSwatch();
}

CalendarFormDialog::CalendarFormDialog(AppState* state, const Account& account, QWidget* parent)
    : CalendarFormDialog(state, Mode::CalDav, parent)
{
    m_account = account;
    setWindowTitle(tr("Add Calendar to %1").arg(account.name));
    buildLayout();
    updateColorSwatch();
}

CalendarFormDialog::CalendarFormDialog(AppState* state, const Calendar& calendar, QWidget* parent)
    : CalendarFormDialog(state, Mode::Edit, parent)
{
    m_calendar = calendar;
    m_colorText = calendar.color;
    setWindowTitle(tr("Edit Calendar"));
    buildLayout();
    m_name->setText(calendar.name);
    updateColorSwatch();
}

void CalendarFormDialog::buildLayout()
{
    auto* layout = new QVBoxLayout(this);
    if (m_mode == Mode::CalDav) {
        auto* intro = new QLabel(tr("Create a new calendar on the CalDAV server. The server must "
                                    "allow MKCALENDAR for your user; if it refuses, the calendar "
                                    "will not be created."),
            this);
        intro->setWordWrap(true);
        layout->addWidget(intro);
    }

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->setFormAlignment(Qt::AlignTop);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("name"));
    m_name->setPlaceholderText(tr("e.g. Personal, Work, Family"));
    form->addRow(tr("&Name:"), m_name);
    m_color = new QPushButton(this);
    m_color->setObjectName(QStringLiteral("color"));
    m_color->setMinimumWidth(kColorMinWidth);
    connect(m_color, &QPushButton::clicked, this, &CalendarFormDialog::pickColor);
    form->addRow(tr("&Color:"), m_color);
    if (m_calendar) {
        const std::optional<Account> account = m_state->accounts()->getById(m_calendar->account_id);
        if (account
            && isOneOf(
                account->type, { AccountType::CalDAV, AccountType::ICloud, AccountType::Zoho })
            && !m_calendar->is_read_only
            && !m_calendar->supported_components.contains(QLatin1String("VTODO"))) {
            m_allowTasksBox = new QCheckBox(tr("Allow tasks on this calendar"), this);
            m_allowTasksBox->setChecked(m_calendar->allow_tasks_override);
            m_allowTasksBox->setToolTip(
                tr("Store tasks here even if the server doesn't advertise task support. Enable "
                   "only if your provider (such as Fastmail) accepts tasks."));
            form->addRow(QString(), m_allowTasksBox);
        }
    }
    layout->addLayout(form);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    m_status->hide();
    layout->addWidget(m_status);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->button(QDialogButtonBox::Ok)->setText(m_calendar ? tr("Save") : tr("Create"));
    connect(m_buttons, &QDialogButtonBox::accepted, this, &CalendarFormDialog::onAccept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(m_buttons);

    DialogSize::resizeToFit(this, kWidth);
    m_name->setFocus();
}

void CalendarFormDialog::pickColor()
{
    QColor start(m_colorText);
    if (!start.isValid())
        start = QColor(kFallbackColour);
    const QColor picked = QColorDialog::getColor(start, this, tr("Pick a calendar color"));
    if (!picked.isValid())
        return;
    m_colorText = picked.name(QColor::HexRgb);
    updateColorSwatch();
}

void CalendarFormDialog::updateColorSwatch()
{
    QColor colour(m_colorText);
    if (!colour.isValid())
        colour = QColor(kFallbackColour);
    const QString hex = colour.name(QColor::HexRgb);
    m_color->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px "
                                          "solid #888; padding: 6px 12px; border-radius: 4px; }")
                               .arg(hex,
                                   colour.lightness() < kDarkLightness ? QStringLiteral("#fff")
                                                                       : QStringLiteral("#000")));
    m_color->setText(hex.toUpper());
}

void CalendarFormDialog::onAccept()
{
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        PlainMessage::show(this, QMessageBox::Warning, tr("Name required"),
            tr("Please enter a name for the calendar."));
        m_name->setFocus();
        return;
    }
    switch (m_mode) {
    case Mode::CalDav:
        runCalDavCreate(name);
        return;
    case Mode::Edit:
        if (m_allowTasksBox) {
            const bool proven = m_allowTasks.value_or(m_calendar->allow_tasks_override);
            if (m_allowTasksBox->isChecked() && !proven) {
                runTaskSupportProbe(name);
                return;
            }
            m_allowTasks = m_allowTasksBox->isChecked();
        }
        finishExistingEdit(name);
        return;
    case Mode::OnDevice:
        break;
    }
    const QString accountId = ensureLocalAccountId();
    if (accountId.isEmpty()) {
        PlainMessage::show(this, QMessageBox::Critical, tr("Database Error"),
            tr("Could not create the local account row."));
        return;
    }
    Calendar calendar = newCalendar(accountId, name);
    calendar.url = QStringLiteral("local://calendar/") + calendar.id;
    calendar.canonical_key
        = Orvessa::CalendarKey::compute(QLatin1String(AccountType::Orvessa), calendar.url)
              .value_or(QString());
    if (!m_state->calendars()->insert(calendar)) {
        PlainMessage::show(
            this, QMessageBox::Critical, tr("Database Error"), tr("Could not save the calendar."));
        return;
    }
    accept();
}

Calendar CalendarFormDialog::newCalendar(const QString& accountId, const QString& name) const
{
    Calendar calendar;
    calendar.id = newId();
    calendar.account_id = accountId;
    calendar.name = name;
    calendar.color = m_colorText;
    calendar.timezone = QStringLiteral("UTC");
    calendar.is_visible = true;
    calendar.is_read_only = false;
    calendar.is_default = m_state->calendars()->getAll().isEmpty();
    calendar.supported_components = jsonComponentList();
    calendar.sync_enabled = true;
    calendar.created_at = calendar.updated_at = Clock::now();
    return calendar;
}

QString CalendarFormDialog::ensureLocalAccountId()
{
    const QString id = QLatin1String(LocalDefaults::LocalAccountId);
    if (m_state->accounts()->getById(id))
        return id;
    Account account;
    account.id = id;
    account.name = kLocalAccountName;
    account.type = QLatin1String(AccountType::Orvessa);
    account.enabled = true;
    account.exclude_from_sync = false;
    account.created_at = account.updated_at = Clock::now();
    return m_state->accounts()->insert(account) ? id : QString();
}

void CalendarFormDialog::finishExistingEdit(const QString& name)
{
    const std::optional<Account> account = m_state->accounts()->getById(m_calendar->account_id);
    const bool onServer = account && account->type == QLatin1String(AccountType::CalDAV);
    const bool renamed = name != m_calendar->name;
    const bool recoloured = m_colorText != m_calendar->color;
    if (onServer && (renamed || recoloured)) {
        runCalDavEdit(name);
        return;
    }
    if (!storeEdit(name)) {
        PlainMessage::show(
            this, QMessageBox::Critical, tr("Database Error"), tr("Could not save the calendar."));
        return;
    }
    accept();
}

bool CalendarFormDialog::storeEdit(const QString& name)
{
    // What a sync stored since the dialog opened (change tag, sync token,
    // errors, its own task switch-off) stays; only the user's changes go on.
    std::optional<Calendar> stored = m_state->calendars()->getById(m_calendar->id);
    if (!stored)
        return false;
    if (name != m_calendar->name)
        stored->name = name;
    if (m_colorText != m_calendar->color)
        stored->color = m_colorText;
    if (m_allowTasks && *m_allowTasks != m_calendar->allow_tasks_override)
        stored->allow_tasks_override = *m_allowTasks;
    stored->updated_at = Clock::now();
    return m_state->calendars()->update(*stored);
}

void CalendarFormDialog::showMissingPassword()
{
    PlainMessage::show(this, QMessageBox::Critical, tr("Missing password"),
        tr("No saved password for this account. Edit the account first to re-enter your "
           "credentials."));
}

void CalendarFormDialog::runTaskSupportProbe(const QString& name)
{
    const std::optional<Account> account = m_state->accounts()->getById(m_calendar->account_id);
    if (!account) {
        m_allowTasks = m_allowTasksBox->isChecked();
        finishExistingEdit(name);
        return;
    }
    const QString password = AccountSecrets::calDavPassword(account->id);
    if (password.isEmpty()) {
        m_allowTasksBox->setChecked(false);
        showMissingPassword();
        return;
    }
    CalDavClient* client = AccountClient::create(*account, password, this);
    setBusy(true, tr("Checking whether this calendar accepts tasks…"));
    TaskSupportProbe::run(client, QUrl(m_calendar->url),
        [this, client, name](const TaskSupportProbe::Result& result) {
            client->deleteLater();
            if (!result.error.isEmpty()) {
                setBusy(false, tr("Couldn't verify task support: %1").arg(result.error));
                m_allowTasksBox->setChecked(false);
                return;
            }
            if (!result.accepted) {
                setBusy(false,
                    tr("This calendar does not accept tasks (server returned HTTP %1).")
                        .arg(result.status));
                m_allowTasksBox->setChecked(false);
                return;
            }
            setBusy(false, QString());
            if (!result.leftOver.isEmpty()) {
                PlainMessage::show(this, QMessageBox::Warning, tr("Test task left on the server"),
                    tr("This calendar accepts tasks, but the test task \"Orvessa task-support "
                       "check\" could not be deleted again (%1). Delete it in another calendar "
                       "app if it shows up:\n%2")
                        .arg(result.leftOver, result.resource.toDisplayString()));
            }
            m_allowTasks = true;
            finishExistingEdit(name);
        });
}

void CalendarFormDialog::runCalDavCreate(const QString& name)
{
    const QString password = AccountSecrets::calDavPassword(m_account->id);
    if (password.isEmpty()) {
        showMissingPassword();
        return;
    }
    const QUrl target = deriveCreateUrl(*m_account);
    CalDavClient* client = AccountClient::create(*m_account, password, this);
    setBusy(true, tr("Creating calendar on server…"));
    client->mkcalendar(target, CalDavXml::mkcalendarBody(name, m_colorText, QString()),
        [this, client, target, name](const CalDavClient::Response& made) {
            if (!made.error.isEmpty()) {
                setBusy(false, tr("Network error: %1").arg(made.error));
                client->deleteLater();
                return;
            }
            if (made.status != 201 && made.status != 207) {
                setBusy(false,
                    tr("Server refused (HTTP %1). Your account may not have permission to create "
                       "calendars on this server.")
                        .arg(made.status));
                client->deleteLater();
                return;
            }
            client->propfind(target, CalDavXml::calendarEnumerationBody(), 0,
                [this, client, target, name](const CalDavClient::Response& found) {
                    client->deleteLater();
                    if (found.status != 200 && found.status != 207) {
                        setBusy(false,
                            tr("Server returned success but the new calendar isn't reachable. "
                               "This server may not support MKCALENDAR."));
                        return;
                    }
                    if (std::optional<Account> stored = m_state->accounts()->getById(m_account->id);
                        stored && stored->calendar_home_set.isEmpty()) {
                        stored->calendar_home_set = parentCollection(target).toString();
                        stored->updated_at = Clock::now();
                        m_state->accounts()->update(*stored);
                    }
                    Calendar calendar = newCalendar(m_account->id, name);
                    calendar.url = target.toString();
                    calendar.canonical_key
                        = Orvessa::CalendarKey::compute(m_account->type, calendar.url)
                              .value_or(QString());
                    if (!m_state->calendars()->insert(calendar)) {
                        setBusy(false,
                            tr("Created on server, but couldn't save locally. Run sync to "
                               "recover."));
                        return;
                    }
                    accept();
                });
        });
}

void CalendarFormDialog::runCalDavEdit(const QString& name)
{
    const std::optional<Account> account = m_state->accounts()->getById(m_calendar->account_id);
    if (!account) {
        PlainMessage::show(this, QMessageBox::Critical, tr("Account missing"),
            tr("Could not find the parent account."));
        return;
    }
    const QString password = AccountSecrets::calDavPassword(account->id);
    if (password.isEmpty()) {
        showMissingPassword();
        return;
    }
    CalDavClient* client = AccountClient::create(*account, password, this);
    setBusy(true, tr("Saving changes to server…"));
    const QString newName = name != m_calendar->name ? name : QString();
    const QString newColour = m_colorText != m_calendar->color ? m_colorText : QString();
    client->proppatch(QUrl(m_calendar->url),
        CalDavXml::calendarPropPatchBody(newName, newColour, QString()),
        [this, client, name](const CalDavClient::Response& reply) {
            client->deleteLater();
            if (!reply.error.isEmpty()) {
                setBusy(false, tr("Network error: %1").arg(reply.error));
                return;
            }
            if (reply.status != 200 && reply.status != 207) {
                setBusy(false,
                    tr("Server refused (HTTP %1). You may not have permission to rename or "
                       "recolour this calendar.")
                        .arg(reply.status));
                return;
            }
            if (!storeEdit(name)) {
                setBusy(false, tr("Saved on server, but couldn't update locally."));
                return;
            }
            accept();
        });
}

QUrl CalendarFormDialog::deriveCreateUrl(const Account& account) const
{
    QString base = account.calendar_home_set;
    if (base.isEmpty()) {
        for (const Calendar& calendar : m_state->calendars()->getByAccount(account.id)) {
            const QUrl url(calendar.url);
            if (url.isValid()) {
                base = parentCollection(url).toString();
                break;
            }
        }
    }
    QUrl url(base);
    if (base.isEmpty())
        url = CalDavDiscovery::withScheme(QUrl(account.server_url.trimmed(), QUrl::TolerantMode));
    QString path = url.path(QUrl::FullyDecoded);
    if (!path.endsWith(u'/'))
        path += u'/';
    path += newId() + u'/';
    url.setPath(path, QUrl::DecodedMode);
    return url;
}

QUrl CalendarFormDialog::parentCollection(const QUrl& url)
{
    QString path = url.path(QUrl::FullyDecoded);
    if (path.endsWith(u'/'))
        path.chop(1);
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return url;
    QUrl parent = url;
    parent.setPath(path.left(slash + 1), QUrl::DecodedMode);
    return parent;
}

void CalendarFormDialog::setBusy(bool busy, const QString& message)
{
    m_buttons->setEnabled(!busy);
    m_name->setEnabled(!busy);
    m_color->setEnabled(!busy);
    m_status->setText(message);
    m_status->setVisible(!message.isEmpty());
    // A shown message takes its lines from the fields, never their height.
    DialogSize::resizeToFit(this, width(), height());
}
