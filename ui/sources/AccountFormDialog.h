#pragma once

#include "model/Account.h"

#include <QDialog>

class AppState;
class QComboBox;
class QLineEdit;

// Edits an account's name and sync interval, and for CalDAV-family accounts
// its server address, user name and password. The password goes only to the
// secret store. Saving writes only what the user changed, onto the row as
// stored at that moment, so what a sync wrote meanwhile stays.
class AccountFormDialog : public QDialog
{
    Q_OBJECT

public:
    AccountFormDialog(AppState* state, const Account& account, QWidget* parent);

private:
    void onAccept();

    AppState* m_state;
    Account m_account;
    bool m_calDavFamily = false;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_serverUrl = nullptr;
    QLineEdit* m_username = nullptr;
    QLineEdit* m_password = nullptr;
    QComboBox* m_interval = nullptr;
};
