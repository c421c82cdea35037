#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace OrvoAccount {

class AuthClient;

// The small sign-in window: email and password, and the reason when a
// sign-in fails. It closes itself once signed in.
class LoginWindow : public QDialog
{
    Q_OBJECT

public:
    LoginWindow(AuthClient* auth, QWidget* parent = nullptr);

private:
    void submit();
    void setBusy(bool busy);

    AuthClient* m_auth;
    QLineEdit* m_email;
    QLineEdit* m_password;
    QLabel* m_status;
    QPushButton* m_signIn;
};

} // namespace OrvoAccount
