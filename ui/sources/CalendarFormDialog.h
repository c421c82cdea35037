#pragma once

#include "model/Account.h"
#include "model/Calendar.h"

#include <QDialog>
#include <QString>
#include <QUrl>

#include <optional>

class AppState;
class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Creates a calendar on this device or on a CalDAV server, or changes the
// name, colour and task permission of one. A CalDAV calendar is made on the
// server (MKCALENDAR) before its row is stored, and a "caldav" calendar's new
// name or colour goes to the server (PROPPATCH) before it is stored. An edit
// writes only what the user changed, onto the row as stored at that moment,
// so what a sync wrote meanwhile stays.
class CalendarFormDialog : public QDialog
{
    Q_OBJECT

public:
    // On this device, under the built-in local account.
    CalendarFormDialog(AppState* state, QWidget* parent);
    // A new calendar on the account's CalDAV server.
    CalendarFormDialog(AppState* state, const Account& account, QWidget* parent);
    // Edits the calendar.
    CalendarFormDialog(AppState* state, const Calendar& calendar, QWidget* parent);

    // The new collection's address: under the account's calendar home, else
    // beside its first calendar, else under its server address.
    QUrl deriveCreateUrl(const Account& account) const;
    // The collection that holds `url`.
    static QUrl parentCollection(const QUrl& url);

private:
    enum class Mode { OnDevice, CalDav, Edit };

    CalendarFormDialog(AppState* state, Mode mode, QWidget* parent);
    void buildLayout();
    void pickColor();
    void updateColorSwatch();
    void onAccept();
    QString ensureLocalAccountId();
    void finishExistingEdit(const QString& name);
    void runTaskSupportProbe(const QString& name);
    void runCalDavCreate(const QString& name);
    void runCalDavEdit(const QString& name);
    // Stores the user's changes; false (with the message shown) on failure.
    bool storeEdit(const QString& name);
    Calendar newCalendar(const QString& accountId, const QString& name) const;
    void setBusy(bool busy, const QString& message);
    void showMissingPassword();

    AppState* m_state;
    Mode m_mode;
    std::optional<Account> m_account;
    std::optional<Calendar> m_calendar;
    // The task permission the save should store; none: left as stored.
    std::optional<bool> m_allowTasks;
    QString m_colorText = QStringLiteral("#4285F4");

    QLineEdit* m_name = nullptr;
    QPushButton* m_color = nullptr;
    QCheckBox* m_allowTasksBox = nullptr;
    QLabel* m_status = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};
