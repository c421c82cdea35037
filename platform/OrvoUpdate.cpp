/*
 * Runs the two update requests that a user starts by hand, the check for a newer release and the
 * notes of the current version, and reports through the caller's StatusHandler. Both begin in
 * startRequest, which either reports that there is no feed or returns a client that deletes itself
 * after its answer. The caller connects its own success handlers to that client and only then
 * starts the request. Results arrive later through signals, so the handlers capture copies of what
 * they need.
 */
#include "platform/OrvoUpdate.h"

#include "platform/OrvoBuildConfig.h"
#include "platform/OrvoUpdateClient.h"
#include "platform/OrvoUpdateDialog.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QVersionNumber>

namespace {

constexpr int kShortMessageMs = 5000;
constexpr int kErrorMessageMs = 6000;

QString tr(const char* text)
{
    return QCoreApplication::translate("OrvoUpdate", text);
}

void show(const OrvoUpdate::StatusHandler& handler, const QString& text)
{
    // Calling an empty std::function throws std::bad_function_call, so this helper and the next
    // two test their callback first.
    if (handler.showMessage)
        handler.showMessage(text);
}

void clear(const OrvoUpdate::StatusHandler& handler)
{
    if (handler.clearMessage)
        handler.clearMessage();
}

void showFor(const OrvoUpdate::StatusHandler& handler, const QString& text, int milliseconds)
{
    if (handler.showMessageFor)
        handler.showMessageFor(text, milliseconds);
}

// A client that lives for one request and goes away with its answer.
OrvoUpdate::Client* oneShotClient(const OrvoUpdate::Config& config, QWidget* parent)
{
    // With a parent, the client is destroyed along with it, and its connections go too, so the
    // handlers below never run with a dangling parent. Without one, the application owns the
    // client.
    QObject* owner = parent ? static_cast<QObject*>(parent) : QCoreApplication::instance();
    auto* client = new OrvoUpdate::Client(config, owner);
    // This slot is connected before the callers' handlers and so runs first. deleteLater() keeps
    // the client alive until control is back in the event loop; a plain delete would destroy it
    // while it is still emitting.
    const auto done = [client] { client->deleteLater(); };
    QObject::connect(client, &OrvoUpdate::Client::updateAvailable, client, done);
    QObject::connect(client, &OrvoUpdate::Client::upToDate, client, done);
    QObject::connect(client, &OrvoUpdate::Client::releasesFetched, client, done);
    QObject::connect(client, &OrvoUpdate::Client::checkFailed, client, done);
    return client;
}

// Reports why nothing can be asked when the build has no feed (and returns
// null); otherwise shows the progress text and returns a client whose failure
// is reported with failurePrefix.
OrvoUpdate::Client* startRequest(const OrvoUpdate::Config& config, QWidget* parent,
    const OrvoUpdate::StatusHandler& handler, const QString& unavailable, const QString& progress,
    const QString& failurePrefix)
{
    // A client without a feed address emits nothing, so one created here would never report back
    // and never reach its deleteLater().
    if (config.feedUrl.isEmpty()) {
        showFor(handler, unavailable, kShortMessageMs);
        return nullptr;
    }
    show(handler, progress);
    OrvoUpdate::Client* client = oneShotClient(config, parent);
    QObject::connect(client, &OrvoUpdate::Client::checkFailed, client,
        [handler, failurePrefix](const QString& reason) {
            showFor(handler, failurePrefix.arg(reason), kErrorMessageMs);
        });
    return client;
}

} // namespace

namespace OrvoUpdate {

QUrl feedUrl(const QString& path)
{
    QString site = QString::fromLatin1(OrvoBuildConfig::kUpdateSite);
    if (site.isEmpty())
        return {};
    // The path is appended as it stands and has to bring its own slash: a site ending in "//" and
    // the path "/feed/" are joined by a single slash.
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return QUrl(site + path);
}

void runManualCheck(const Config& config, const QString& applicationName, QWidget* parent,
    const StatusHandler& handler)
{
    Client* client
        = startRequest(config, parent, handler, tr("Updates are not available in this build."),
            tr("Checking for updates…"), tr("Update check failed: %1"));
    if (!client)
        return;
    QObject::connect(client, &Client::updateAvailable, client,
        [handler, config, applicationName, parent](const Artifact& artifact) {
            // The progress text was shown without a time limit, so it has to be taken away before
            // the dialog appears.
            clear(handler);
            auto* dialog
                = new UpdateDialog(artifact, config.currentVersion, applicationName, parent);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->show();
        });
    QObject::connect(client, &Client::upToDate, client, [handler, config, applicationName] {
        showFor(handler,
            tr("%1 is up to date (version %2).").arg(applicationName, config.currentVersion),
            kShortMessageMs);
    });
    client->checkForUpdate();
}

void showWhatsNewManual(const Config& config, const QString& applicationName, QWidget* parent,
    const StatusHandler& handler)
{
    Client* client = startRequest(config, parent, handler,
        tr("Release notes are not available in this build."), tr("Loading release notes…"),
        tr("Could not load the release notes: %1"));
    if (!client)
        return;
    QObject::connect(client, &Client::releasesFetched, client,
        [handler, config, applicationName, parent](const QList<Artifact>& releases) {
            const QVersionNumber current = QVersionNumber::fromString(config.currentVersion);
            for (const Artifact& release : releases) {
                // Versions are compared by their numeric segments and a suffix is ignored:
                // 1.4.0-beta matches 1.4.0, but 1.4 does not. The first match in feed order is
                // shown.
                if (QVersionNumber::fromString(release.version) != current)
                    continue;
                clear(handler);
                auto* box = new QMessageBox(QMessageBox::Information,
                    tr("What's New in %1 %2").arg(applicationName, config.currentVersion),
                    release.notes.isEmpty() ? tr("This version has no release notes.")
                                            : release.notes,
                    QMessageBox::Close, parent);
                // The notes come from the feed; as plain text, tags in them are displayed
                // literally instead of being rendered.
                box->setTextFormat(Qt::PlainText);
                box->setAttribute(Qt::WA_DeleteOnClose);
                box->setModal(false);
                box->show();
                return;
            }
            // Reached when no entry matches, which includes an empty list.
            showFor(handler,
                tr("No release notes were found for version %1.").arg(config.currentVersion),
                kShortMessageMs);
        });
    client->fetchReleases();
}

} // namespace OrvoUpdate
