#pragma once

#include <QDialog>

class QLabel;

// "Continue sign-in in your browser": shown, modal but without an event loop
// of its own, while a Google or Microsoft sign-in waits for the browser.
// Cancel, Escape or closing it rejects it, which cancels the sign-in.
class OAuthProgressDialog : public QDialog
{
    Q_OBJECT

public:
    OAuthProgressDialog(const QString& providerName, QWidget* parent);

    // Replaces the body text.
    void setStatus(const QString& text);

private:
    QLabel* m_body;
};
