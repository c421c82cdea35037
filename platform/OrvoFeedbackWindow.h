#pragma once

#include "platform/OrvoFeedback.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace OrvoFeedback {

class FeedbackWindow : public QDialog
{
    Q_OBJECT

public:
    explicit FeedbackWindow(const Config& config, QWidget* parent = nullptr);

    // The user's message followed by the program's version and platform.
    QString composedMessage() const;
    // The mailto: link with subject and message; empty without a feedback address.
    QUrl mailUrl() const;

    QPlainTextEdit* messageEdit() const { return m_message; }
    QPushButton* copyButton() const { return m_copy; }
    QPushButton* mailButton() const { return m_mail; }
    QLabel* statusLabel() const { return m_status; }

private:
    QString subject() const;
    void updateButtons();

    Config m_config;
    QPlainTextEdit* m_message;
    QPushButton* m_copy;
    QPushButton* m_mail = nullptr;
    QLabel* m_status;
};

} // namespace OrvoFeedback
