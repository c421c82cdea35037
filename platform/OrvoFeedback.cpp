/*
 * Builds the feedback address as a mailto: URL and keeps at most one feedback window open.
 */
#include "platform/OrvoFeedback.h"

#include "platform/OrvoBuildConfig.h"
#include "platform/OrvoFeedbackWindow.h"

#include <QPointer>

namespace OrvoFeedback {

QUrl serviceUrl()
{
    const QString address = QString::fromLatin1(OrvoBuildConfig::kFeedbackAddress);
    return address.isEmpty() ? QUrl() : QUrl(QLatin1String("mailto:") + address);
}

void openFeedback(const Config& config, QWidget* parent)
{
    // Closing the window deletes it and so nulls this pointer; while it lives, later calls ignore
    // their config and parent.
    static QPointer<FeedbackWindow> window;
    if (!window) {
        window = new FeedbackWindow(config, parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace OrvoFeedback
