#pragma once

#include <QWidget>

class ManageSourcesDialog;
struct Account;

// One account of the sources list: its colour circle, name, kind and state,
// and the menu of what can be done with it. It keeps nothing but its widgets
// and reports every action to the dialog by account id.
class AccountRow : public QWidget
{
    Q_OBJECT

public:
    // `needsSignIn`: a Google or Microsoft account without a usable sign-in.
    AccountRow(
        const Account& account, bool needsSignIn, ManageSourcesDialog* dialog, QWidget* parent);
};
