#pragma once

#include "model/Calendar.h"
#include "sync/caldav/CalDavParse.h"

#include <QDialog>
#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>

class AppState;
class CalDavClient;
class CalDavDiscovery;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// Connects a CalDAV server: discovers the calendars at the typed address with
// the typed credentials, offers a certificate that failed verification for
// trust, and stores the account with the calendars the user picks, its
// password in the secret store. The account keeps exactly the address (as
// typed), user name and password that the discovery used. The first sync of
// the new calendars runs on after the dialog has closed.
class CalDavConnectionDialog : public QDialog
{
    Q_OBJECT

public:
    CalDavConnectionDialog(AppState* appState, QWidget* parent);
    ~CalDavConnectionDialog() override;

private:
    // What a discovery run was started with.
    struct Attempt
    {
        QString address; // trimmed, as typed
        QString username; // trimmed
        QString password; // as typed
        QUrl url; // the address as discovery asks it
    };

    void buildLayout();
    void onDiscover();
    void startDiscovery();
    void onDiscovered(const QList<CalDavParse::DiscoveredCalendar>& calendars);
    void onDiscoveryFailed(const QString& reason);
    // Whether the pending certificate came from the server of this run.
    bool pendingCertIsFromThisServer() const;
    void onAccept();
    void startFirstSync(const QList<Calendar>& calendars, const Attempt& used) const;
    void setDiscovering(bool discovering);
    bool agreesToPlainHttp(const QUrl& url);

    AppState* m_state;
    CalDavClient* m_client;
    CalDavDiscovery* m_discovery;
    QLineEdit* m_serverUrl = nullptr;
    QLineEdit* m_username = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_accountName = nullptr;
    QPushButton* m_discover = nullptr;
    QLabel* m_status = nullptr;
    QListWidget* m_list = nullptr;
    QDialogButtonBox* m_buttons = nullptr;

    QList<CalDavParse::DiscoveredCalendar> m_discovered;
    Attempt m_running;
    Attempt m_discoveredWith;
    QString m_pinnedFingerprint;
    // Origins the user agreed to send the password to over plain http.
    QSet<QString> m_plainHttpAgreed;
    bool m_waitCursor = false;
};
