/*
 * Builds the account window and keeps its texts and buttons in step with the sign-in state. The
 * constructor creates the widgets and connects AuthClient::stateChanged to refresh(), which works
 * out the texts and visibility afresh from the client's current state and the stored synced user.
 * Opening the login window and the web site is handled here, while signing out and taking over the
 * device's calendars are passed on as signals for the owner to act on.
 */
#include "platform/orvoaccount/AccountScreen.h"

#include "platform/orvoaccount/AuthClient.h"
#include "platform/orvoaccount/Client.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 24;
constexpr int kSpacing = 12;

// The account web site, when it is one a browser may be sent to.
QUrl portalUrl(const OrvoAccount::Client* client)
{
    // Strict parsing turns a malformed address into an invalid URL instead of a repaired one. An
    // address with another scheme, such as ftp or file, or without a host gives an empty QUrl, so
    // callers need no test but isValid().
    const QUrl url(client->config().accountPortalUrl, QUrl::StrictMode);
    const bool web
        = url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http");
    return url.isValid() && web && !url.host().isEmpty() ? url : QUrl();
}

} // namespace

namespace OrvoAccount {

// The client is used during construction and kept as a bare pointer, so it must not be null and
// must outlive the window.
AccountScreen::AccountScreen(Client* client, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_client(client)
    , m_state(new QLabel(this))
    , m_account(new QLabel(this))
    , m_otherUser(new QLabel(this))
    , m_useHere(new QPushButton(this))
    , m_portal(new QPushButton(tr("Open Account Website"), this))
    , m_signIn(new QPushButton(tr("Sign In…"), this))
    , m_signOut(new QPushButton(tr("Sign Out"), this))
{
    setObjectName(QStringLiteral("orvoAccountScreen"));
    setWindowTitle(tr("Orvessa Account"));

    auto* heading = new QLabel(tr("Orvessa Account"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSize(headingFont.pointSize() + 4);
    heading->setFont(headingFont);
    m_state->setObjectName(QStringLiteral("state"));
    m_account->setObjectName(QStringLiteral("account"));
    // A QLabel guesses the format by default, so a name that looks like markup would be rendered
    // instead of shown as typed.
    m_account->setTextFormat(Qt::PlainText);
    m_account->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_otherUser->setObjectName(QStringLiteral("otherUser"));
    m_otherUser->setTextFormat(Qt::PlainText);
    m_otherUser->setWordWrap(true);
    m_useHere->setObjectName(QStringLiteral("useHere"));
    m_portal->setObjectName(QStringLiteral("portal"));
    m_signIn->setObjectName(QStringLiteral("signIn"));
    m_signOut->setObjectName(QStringLiteral("signOut"));
    auto* close = new QPushButton(tr("Close"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_portal);
    buttons->addStretch();
    buttons->addWidget(m_signIn);
    buttons->addWidget(m_signOut);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kSpacing);
    layout->addWidget(heading);
    layout->addWidget(m_state);
    layout->addWidget(m_account);
    layout->addWidget(m_otherUser);
    auto* choice = new QHBoxLayout;
    choice->addWidget(m_useHere);
    choice->addStretch();
    layout->addLayout(choice);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(m_portal, &QPushButton::clicked, this, &AccountScreen::openPortal);
    connect(m_signIn, &QPushButton::clicked, this, [this] { m_client->auth()->showLogin(this); });
    connect(m_signOut, &QPushButton::clicked, this, &AccountScreen::logoutRequested);
    connect(m_useHere, &QPushButton::clicked, this, &AccountScreen::useDeviceCalendarsRequested);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // With this window as the receiver, Qt drops the connection when the window is destroyed.
    connect(client->auth(), &AuthClient::stateChanged, this, &AccountScreen::refresh);
    // stateChanged reports changes only, so the state that already holds has to be read once here.
    refresh();
}

void AccountScreen::refresh()
{
    const AuthState state = m_client->auth()->state();
    const bool signedIn = state == AuthState::SignedIn;
    switch (state) {
    case AuthState::SignedIn:
        m_state->setText(tr("You are signed in."));
        break;
    case AuthState::SigningIn:
        m_state->setText(tr("Signing in…"));
        break;
    // Covers SignedOut and also Unknown, the state before the saved sign-in has been taken up.
    default:
        m_state->setText(tr("You are not signed in."));
        break;
    }
    const QString name = m_client->auth()->accountName();
    m_account->setText(signedIn && !name.isEmpty() ? name : QString());
    m_account->setVisible(signedIn && !name.isEmpty());
    // The choice needs two known names that differ. With "Ann" synced and "ann" signed in nothing
    // is offered, because case is ignored; with "Ann" and "Ben" it is. An empty synced user or an
    // empty account name also hides it.
    const bool otherUser = signedIn && !name.isEmpty() && !m_syncedUser.isEmpty()
        && name.compare(m_syncedUser, Qt::CaseInsensitive) != 0;
    if (otherUser) {
        // The two-argument arg() fills both places in one pass, so a name that itself contains
        // "%2" is not substituted again.
        m_otherUser->setText(tr("This device's calendars were synced with %1. Nothing of them "
                                "goes to %2 until you choose: use them with %2, or sign out.")
                                 .arg(m_syncedUser, name));
        m_useHere->setText(tr("Use this device's calendars with %1").arg(name));
    }
    m_otherUser->setVisible(otherUser);
    m_useHere->setVisible(otherUser);
    m_portal->setVisible(portalUrl(m_client).isValid());
    m_signIn->setVisible(!signedIn);
    // While a sign-in runs the button stays visible but cannot be clicked, so no second attempt
    // starts from here.
    m_signIn->setEnabled(state != AuthState::SigningIn);
    m_signOut->setVisible(signedIn);
}

void AccountScreen::setSyncedUser(const QString& user)
{
    // No sign-in signal follows a change of this value, so the window is refreshed by hand.
    m_syncedUser = user;
    refresh();
}

void AccountScreen::openPortal()
{
    // The address is checked again at the click and does not rely on the button having been
    // hidden.
    const QUrl url = portalUrl(m_client);
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

} // namespace OrvoAccount
