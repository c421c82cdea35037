#pragma once

#include <QDialog>
#include <QString>

class AppState;
class QLineEdit;
class QToolButton;

// Subscribes to a read-only iCalendar feed: stores a calendar for it under the
// subscriptions account and starts its first fetch, which runs on after the
// dialog has closed. Only http, https, webcal and webcals addresses are taken.
class WebcalSubscriptionDialog : public QDialog
{
    Q_OBJECT

public:
    WebcalSubscriptionDialog(AppState* state, QWidget* parent);

private:
    void chooseColor();
    void paintColorButton();
    void onAccept();

    AppState* m_state;
    QLineEdit* m_url = nullptr;
    QLineEdit* m_name = nullptr;
    QToolButton* m_color = nullptr;
    QString m_colorText = QStringLiteral("#4285F4");
};
