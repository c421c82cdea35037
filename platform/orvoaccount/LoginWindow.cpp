/*
 * Takes an email address and a password, hands them to the AuthClient and waits for its signals.
 * submit() locks the input while a request runs; loginSucceeded then accepts the dialog, and
 * loginFailed unlocks it for another try. The client is passed in, not owned, and submit() uses it
 * without a null check.
 */
#include "platform/orvoaccount/LoginWindow.h"

#include "platform/orvoaccount/AuthClient.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace OrvoAccount {

LoginWindow::LoginWindow(AuthClient* auth, QWidget* parent)
    : QDialog(parent)
    , m_auth(auth)
    , m_email(new QLineEdit(this))
    , m_password(new QLineEdit(this))
    , m_status(new QLabel(this))
{
    setWindowTitle(tr("Sign in to Orvessa"));
    setObjectName(QStringLiteral("orvoLoginWindow"));

    m_email->setObjectName(QStringLiteral("email"));
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    m_password->setObjectName(QStringLiteral("password"));
    m_password->setEchoMode(QLineEdit::Password);
    m_status->setObjectName(QStringLiteral("status"));
    // Plain text keeps markup in a failure message from being rendered.
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);

    auto* form = new QFormLayout;
    form->addRow(tr("Email"), m_email);
    form->addRow(tr("Password"), m_password);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_signIn = buttons->addButton(tr("Sign In"), QDialogButtonBox::AcceptRole);
    m_signIn->setObjectName(QStringLiteral("signIn"));
    m_signIn->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &LoginWindow::submit);
    connect(buttons, &QDialogButtonBox::rejected, this, &LoginWindow::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_status);
    layout->addWidget(buttons);
    setMinimumWidth(340);

    connect(m_auth, &AuthClient::loginSucceeded, this, &LoginWindow::accept);
    connect(m_auth, &AuthClient::loginFailed, this, [this](const QString& message) {
        // Unlock first: a disabled field cannot take the keyboard focus given below.
        setBusy(false);
        m_status->setText(message);
        m_password->setFocus();
        m_password->selectAll();
    });
}

void LoginWindow::submit()
{
    // Only the email is trimmed, as spaces may belong to a password. An email of blanks alone
    // counts as empty and sends nothing.
    const QString email = m_email->text().trimmed();
    if (email.isEmpty() || m_password->text().isEmpty()) {
        m_status->setText(tr("Enter your email address and password."));
        return;
    }
    // Locked before login(), so a failure signalled inside that call still ends with the input
    // unlocked.
    setBusy(true);
    m_status->setText(tr("Signing in…"));
    m_auth->login(email, m_password->text());
}

// Cancel is left out, so the window can be closed during a request.
void LoginWindow::setBusy(bool busy)
{
    m_email->setEnabled(!busy);
    m_password->setEnabled(!busy);
    m_signIn->setEnabled(!busy);
}

} // namespace OrvoAccount
