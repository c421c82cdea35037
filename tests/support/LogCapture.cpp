/*
 * Installs a Qt message handler that appends each message to the living LogCapture, then passes it
 * to the handler that was there before.
 */
#include "support/LogCapture.h"

namespace {

// Qt takes a plain function as handler, so the static handle() finds its object here.
LogCapture* gCapture = nullptr;

} // namespace

LogCapture::LogCapture()
{
    Q_ASSERT(!gCapture);
    gCapture = this;
    m_previous = qInstallMessageHandler(&LogCapture::handle);
}

LogCapture::~LogCapture()
{
    // Restored first, since handle() needs gCapture to be set.
    qInstallMessageHandler(m_previous);
    gCapture = nullptr;
}

bool LogCapture::contains(const QString& text) const
{
    for (const QString& message : m_messages) {
        if (message.contains(text))
            return true;
    }
    return false;
}

void LogCapture::handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    gCapture->m_messages.append(message);
    if (gCapture->m_previous)
        gCapture->m_previous(type, context, message);
}
