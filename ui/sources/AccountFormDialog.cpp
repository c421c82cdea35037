/*
 * Edits an existing account's name and sync interval and, for the CalDAV, iCloud and Zoho types,
 * its server URL, username and password. The constructor fills the fields from a copy of the
 * account, which later serves as the baseline for telling what the user changed. On Save, the
 * input is checked, a typed password goes to AccountSecrets, and the account is then read again by
 * id and updated with the changed fields. A failed step shows a message and leaves the dialog
 * open.
 */
#include "ui/sources/AccountFormDialog.h"

#include "app/AccountSecrets.h"
#include "app/AppState.h"
#include "model/Clock.h"
#include "storage/AccountRepository.h"
#include "ui/common/DialogSize.h"
#include "ui/common/PlainMessage.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 480;
constexpr int kMinNotePointSize = 8;

struct ProviderInfo
{
    QString label;
    QString passwordHint;
};

// Picks the badge label and the password hint for an account type. An empty hint makes the
// constructor leave out the hint row, and a type that matches no constant is labelled with its own
// raw text.
ProviderInfo providerInfoFor(const QString& type)
{
    const auto is = [&type](const char* candidate) { return type == QLatin1String(candidate); };
    if (is(AccountType::Zoho)) {
        return { AccountFormDialog::tr("Zoho Calendar"),
            AccountFormDialog::tr("Use your Zoho password, or an app-specific password if 2FA is "
                                  "enabled. Generate one at Zoho Account > Security > App "
                                  "Passwords.") };
    }
    if (is(AccountType::ICloud)) {
        // The site name sits between two translated pieces and outside tr(), so a translation
        // cannot alter it.
        return { AccountFormDialog::tr("iCloud"),
            AccountFormDialog::tr("iCloud requires an app-specific password. Generate one at")
                + QStringLiteral(" account.apple.com")
                + AccountFormDialog::tr(" > Sign-In and Security > App-Specific Passwords.") };
    }
    if (is(AccountType::CalDAV))
        return { AccountFormDialog::tr("CalDAV"), {} };
    if (is(AccountType::Google))
        return { AccountFormDialog::tr("Google Calendar"), {} };
    if (is(AccountType::Microsoft))
        return { AccountFormDialog::tr("Microsoft Outlook"), {} };
    if (is(AccountType::Orvessa))
        return { AccountFormDialog::tr("Orvessa"), {} };
    if (is(AccountType::Webcal))
        return { AccountFormDialog::tr("Webcal Subscription"), {} };
    return { type, {} };
}

void populateIntervals(QComboBox* combo, int currentMinutes)
{
    const QList<std::pair<int, QString>> choices { { 0, AccountFormDialog::tr("Manual only") },
        { 5, AccountFormDialog::tr("Every 5 minutes") },
        { 15, AccountFormDialog::tr("Every 15 minutes") },
        { 30, AccountFormDialog::tr("Every 30 minutes") },
        { 60, AccountFormDialog::tr("Every hour") },
        { 240, AccountFormDialog::tr("Every 4 hours") },
        { 1440, AccountFormDialog::tr("Once a day") } };
    // Each item carries its minutes as user data; that number, not the text, is what onAccept
    // reads back.
    for (const auto& [minutes, text] : choices)
        combo->addItem(text, minutes);
    int index = combo->findData(currentMinutes);
    // An interval that is not on the list gets an entry of its own, so that saving does not
    // replace it with a listed one. With 45, findData returns -1, an entry for 45 minutes goes in
    // at index 0, above the manual choice, and is selected.
    if (index < 0) {
        combo->insertItem(
            0, AccountFormDialog::tr("Every %n minute(s)", "", currentMinutes), currentMinutes);
        index = 0;
    }
    combo->setCurrentIndex(index);
}

void shrinkNote(QLabel* label)
{
    QFont font = label->font();
    // A 10 point font becomes 9, while an 8 point font stays at 8. A font sized in pixels reports
    // a point size of -1, so it ends up at 8 points as well.
    font.setPointSize(qMax(kMinNotePointSize, font.pointSize() - 1));
    label->setFont(font);
}

} // namespace

AccountFormDialog::AccountFormDialog(AppState* state, const Account& account, QWidget* parent)
    : QDialog(parent), m_state(state), m_account(account)
{
    setWindowTitle(tr("Edit Account"));
    setModal(true);
    const auto is = [&account](const char* type) { return account.type == QLatin1String(type); };
    // Decides whether the server, username and password fields are created at all. For other types
    // they are not, so onAccept must test this flag before it touches them.
    m_calDavFamily = is(AccountType::CalDAV) || is(AccountType::ICloud) || is(AccountType::Zoho);
    const ProviderInfo provider = providerInfoFor(account.type);

    auto* layout = new QVBoxLayout(this);
    auto* providerRow = new QHBoxLayout;
    auto* providerLabel = new QLabel(tr("Provider:"), this);
    QFont bold = providerLabel->font();
    bold.setBold(true);
    providerLabel->setFont(bold);
    providerRow->addWidget(providerLabel);
    auto* badge = new QLabel(provider.label, this);
    badge->setObjectName(QStringLiteral("providerBadge"));
    // The label may be the raw account type, so Qt must not interpret it as rich text.
    badge->setTextFormat(Qt::PlainText);
    badge->setProperty("badge", true);
    badge->setStyleSheet(QStringLiteral("QLabel { background: palette(highlight); color: "
                                        "palette(highlighted-text); padding: 4px 10px; "
                                        "border-radius: 10px; }"));
    providerRow->addWidget(badge);
    providerRow->addStretch(1);
    layout->addLayout(providerRow);
    layout->addSpacing(8);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    m_name = new QLineEdit(account.name, this);
    m_name->setObjectName(QStringLiteral("name"));
    form->addRow(m_calDavFamily ? tr("Account name") : tr("Name"), m_name);
    if (m_calDavFamily) {
        m_serverUrl = new QLineEdit(account.server_url, this);
        m_serverUrl->setObjectName(QStringLiteral("serverUrl"));
        form->addRow(tr("Server URL"), m_serverUrl);
        m_username = new QLineEdit(account.username, this);
        m_username->setObjectName(QStringLiteral("username"));
        form->addRow(tr("Username"), m_username);
        m_password = new QLineEdit(this);
        m_password->setObjectName(QStringLiteral("password"));
        m_password->setEchoMode(QLineEdit::Password);
        // The box starts empty even when a password is stored, and the placeholder is the only
        // sign of it. Saving with the box left empty keeps the stored password.
        if (AccountSecrets::hasCalDavPassword(account.id))
            m_password->setPlaceholderText(tr("(unchanged, type to replace)"));
        form->addRow(
            is(AccountType::Zoho) || is(AccountType::ICloud) ? tr("App password") : tr("Password"),
            m_password);
        if (!provider.passwordHint.isEmpty()) {
            auto* hint = new QLabel(provider.passwordHint, this);
            hint->setObjectName(QStringLiteral("passwordHint"));
            hint->setWordWrap(true);
            hint->setProperty("muted", true);
            shrinkNote(hint);
            form->addRow(QString(), hint);
        }
    }
    m_interval = new QComboBox(this);
    m_interval->setObjectName(QStringLiteral("interval"));
    populateIntervals(m_interval, account.sync_interval_minutes);
    form->addRow(tr("Sync interval"), m_interval);
    layout->addLayout(form);

    if (m_calDavFamily) {
        layout->addSpacing(6);
        auto* note = new QLabel(tr("The password is stored in your platform's secure credential "
                                   "store, not in the app's database."),
            this);
        note->setObjectName(QStringLiteral("credentialNote"));
        note->setWordWrap(true);
        shrinkNote(note);
        layout->addWidget(note);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Save"));
    // Save runs onAccept rather than QDialog::accept, so that a failed check can keep the dialog
    // open with the user's input intact.
    connect(buttons, &QDialogButtonBox::accepted, this, &AccountFormDialog::onAccept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    DialogSize::resizeToFit(this, kWidth);
}

void AccountFormDialog::onAccept()
{
    const QString name = m_name->text().trimmed();
    // The name is trimmed first, so one made only of spaces is refused too.
    if (name.isEmpty()) {
        PlainMessage::show(
            this, QMessageBox::Warning, tr("Missing field"), tr("Account name is required."));
        return;
    }
    QString serverUrl;
    QString username;
    if (m_calDavFamily) {
        serverUrl = m_serverUrl->text().trimmed();
        username = m_username->text().trimmed();
        if (serverUrl.isEmpty() || username.isEmpty()) {
            PlainMessage::show(this, QMessageBox::Warning, tr("Missing field"),
                tr("Server URL and username are required."));
            return;
        }
    }

    // A typed password that cannot be kept stops the save: the account would
    // look saved and then fail to sign in.
    if (m_calDavFamily && !m_password->text().isEmpty()) {
        // Unlike the other fields, the password is passed on untrimmed, since spaces can be part
        // of it. An empty result means it was stored; otherwise the result is the text shown to
        // the user.
        const QString problem
            = AccountSecrets::storeCalDavPassword(m_account.id, m_password->text());
        if (!problem.isEmpty()) {
            PlainMessage::show(this, QMessageBox::Warning, tr("Password not saved"), problem);
            return;
        }
    }

    // Starts from the record as it is now, not from the copy taken when the dialog opened, so that
    // fields not edited here keep any value written in the meantime. No record for this id ends
    // the save.
    std::optional<Account> stored = m_state->accounts()->getById(m_account.id);
    if (!stored) {
        PlainMessage::show(
            this, QMessageBox::Critical, tr("Database Error"), tr("Could not save the account."));
        return;
    }
    if (name != m_account.name)
        stored->name = name;
    // Compared with the opening copy, not with the fresh record. If the interval was 15 on opening
    // and has since become 30 elsewhere, an untouched combo box still gives 15, which equals the
    // copy, and the 30 survives.
    const int minutes = m_interval->currentData().toInt();
    if (minutes != m_account.sync_interval_minutes)
        stored->sync_interval_minutes = minutes;
    if (m_calDavFamily) {
        if (serverUrl != m_account.server_url)
            stored->server_url = serverUrl;
        if (username != m_account.username)
            stored->username = username;
    }
    // Set on every save that gets this far, even when no field differs.
    stored->updated_at = Clock::now();
    if (!m_state->accounts()->update(*stored)) {
        PlainMessage::show(
            this, QMessageBox::Critical, tr("Database Error"), tr("Could not save the account."));
        return;
    }
    accept();
}
