#pragma once

#include <QDialog>

class AppState;

// The greeting of a first start: a Personal calendar is ready on this
// device, and calendar accounts can be connected. Accepted ("Add Account…")
// asks the caller to open the calendar accounts; rejected leads nowhere.
class WelcomeDialog : public QDialog
{
    Q_OBJECT

public:
    WelcomeDialog(AppState* state, QWidget* parent = nullptr);
};
