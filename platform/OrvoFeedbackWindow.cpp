/*
 * Lets the user write a message and pass it on, through the clipboard or as a mailto: link opened
 * in the e-mail program. The constructor decides once whether the configured address allows mail;
 * without one, m_mail stays null, and the other methods test for that. Both ways out use the same
 * composed text.
 */
#include "platform/OrvoFeedbackWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

namespace OrvoFeedback {

FeedbackWindow::FeedbackWindow(const Config& config, QWidget* parent)
    : QDialog(parent), m_config(config)
{
    setWindowTitle(tr("Send Feedback"));
    auto* layout = new QVBoxLayout(this);

    // The path of a mailto: URL is the address, so "mailto:" with nothing after it counts as no
    // address.
    const bool canMail = m_config.serviceUrl.scheme() == QLatin1String("mailto")
        && !m_config.serviceUrl.path().isEmpty();
    auto* intro = new QLabel(canMail
            ? tr("Write your message below. \"Write E-mail\" opens your e-mail program with it; "
                 "it is sent only when you send it there.")
            : tr("This build has no address to send feedback to. Write your message below and "
                 "copy it to pass it on yourself."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    m_message = new QPlainTextEdit(this);
    m_message->setPlaceholderText(
        tr("What works well, what does not, what you would like to see…"));
    layout->addWidget(m_message);

    m_status = new QLabel(this);
    m_status->setWordWrap(true);
    layout->addWidget(m_status);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    m_copy = buttons->addButton(tr("Copy to Clipboard"), QDialogButtonBox::ActionRole);
    connect(m_copy, &QPushButton::clicked, this, [this] {
        QApplication::clipboard()->setText(composedMessage());
        m_status->setText(tr("The message is on the clipboard."));
    });
    if (canMail) {
        m_mail = buttons->addButton(tr("Write E-mail…"), QDialogButtonBox::ActionRole);
        connect(m_mail, &QPushButton::clicked, this, [this] {
            // Success means only that the link was handed over, so the text still tells the user
            // to send the message.
            if (QDesktopServices::openUrl(mailUrl()))
                m_status->setText(tr("Your e-mail program has the message; send it from there."));
            else
                m_status->setText(
                    tr("No e-mail program could be opened. Copy the message instead."));
        });
    }
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    connect(m_message, &QPlainTextEdit::textChanged, this, &FeedbackWindow::updateButtons);
    // The empty editor has not emitted textChanged, so this first call is what disables the
    // buttons at the start. It needs m_copy and m_mail to be settled by now.
    updateButtons();
    resize(480, 360);
}

QString FeedbackWindow::composedMessage() const
{
    const QString details
        = tr("%1 %2, Qt %3, %4")
              .arg(QApplication::applicationDisplayName(), QApplication::applicationVersion(),
                  QString::fromLatin1(qVersion()), QSysInfo::prettyProductName());
    // A line of "-- " is the usual mark for a mail signature, which sets the details apart from
    // the message.
    return m_message->toPlainText().trimmed() + QLatin1String("\n\n-- \n") + details;
}

QUrl FeedbackWindow::mailUrl() const
{
    if (!m_mail)
        return {};
    // Mail links carry line breaks as CR LF and everything but unreserved characters encoded.
    const auto encode = [](const QString& text) {
        // Line breaks are converted before encoding, so "a&b", a break and "c" become
        // a%26b%0D%0Ac. An unencoded & would end the body field early.
        QString lines = text;
        lines.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        return QString::fromLatin1(QUrl::toPercentEncoding(lines));
    };
    QUrl url = m_config.serviceUrl;
    // Both values go in with one arg() call: codes such as %20 look like place markers, and a
    // second, chained call could replace them.
    url.setQuery(
        QStringLiteral("subject=%1&body=%2").arg(encode(subject()), encode(composedMessage())));
    return url;
}

QString FeedbackWindow::subject() const
{
    return tr("Feedback on %1 %2").arg(m_config.product, QApplication::applicationVersion());
}

void FeedbackWindow::updateButtons()
{
    // Text of nothing but white space counts as empty, as composedMessage() trims it away.
    const bool hasText = !m_message->toPlainText().trimmed().isEmpty();
    m_copy->setEnabled(hasText);
    if (m_mail)
        m_mail->setEnabled(hasText);
}

} // namespace OrvoFeedback
