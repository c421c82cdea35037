/*
 * Downloads the release feed and turns it into a list of Artifacts. Both public calls go through
 * fetch() and differ only in the handler they pass, which either picks the newest release or
 * forwards the whole list. A handler runs only on a feed that was parsed; each failure of a
 * started request ends in one checkFailed instead. Nothing is cached, so each call sends a new
 * request.
 */
#include "platform/OrvoUpdateClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QVersionNumber>

namespace {

constexpr int kTimeoutMs = 20000;
const QString kFeedFile = QStringLiteral("releases.json");

// Returns nullopt when the body has no "releases" array, which fetch() reports as a failure. An
// array without usable entries gives an empty list, which counts as a valid feed.
std::optional<QList<OrvoUpdate::Artifact>> parseFeed(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject() || !document.object().value(QLatin1String("releases")).isArray())
        return std::nullopt;
    QList<OrvoUpdate::Artifact> releases;
    const QJsonArray entries = document.object().value(QLatin1String("releases")).toArray();
    for (const QJsonValue& entry : entries) {
        const QJsonObject object = entry.toObject();
        OrvoUpdate::Artifact artifact;
        artifact.version = object.value(QLatin1String("version")).toString();
        // An entry that is not an object, or whose version does not begin with a number, gives a
        // null version and is dropped. A missing date or missing notes do not exclude a release.
        if (QVersionNumber::fromString(artifact.version).isNull())
            continue;
        artifact.date
            = QDate::fromString(object.value(QLatin1String("date")).toString(), Qt::ISODate);
        artifact.notes = object.value(QLatin1String("notes")).toString();
        const QUrl download(object.value(QLatin1String("download")).toString());
        // Only a web page is ever offered; anything else is not followed.
        if (download.isValid()
            && (download.scheme() == QLatin1String("https")
                || download.scheme() == QLatin1String("http")))
            artifact.downloadUrl = download;
        releases << artifact;
    }
    return releases;
}

} // namespace

namespace OrvoUpdate {

Client::Client(const Config& config, QObject* parent)
    : QObject(parent), m_config(config), m_network(new QNetworkAccessManager(this))
{ }

void Client::checkForUpdate()
{
    fetch([this](const QList<Artifact>& releases) {
        const QVersionNumber current = QVersionNumber::fromString(m_config.currentVersion);
        const Artifact* newest = nullptr;
        for (const Artifact& release : releases) {
            const QVersionNumber version = QVersionNumber::fromString(release.version);
            // With 1.4.0 running and 1.3.0, 1.5.0 and 1.10.0 in the feed, 1.3.0 is passed over,
            // 1.5.0 is taken and 1.10.0 replaces it, since 10 is above 5 as a number.
            if (version > current
                && (!newest || version > QVersionNumber::fromString(newest->version)))
                newest = &release;
        }
        if (newest)
            Q_EMIT updateAvailable(*newest);
        else
            Q_EMIT upToDate();
    });
}

void Client::fetchReleases()
{
    fetch([this](const QList<Artifact>& releases) { Q_EMIT releasesFetched(releases); });
}

void Client::fetch(std::function<void(const QList<Artifact>&)> onReleases)
{
    if (!isConfigured())
        return;
    // The feed URL has to end in a slash: resolving against "feed/" gives "feed/releases.json",
    // while against "feed" the file name would replace that last part.
    QNetworkRequest request(m_config.feedUrl.resolved(QUrl(kFeedFile)));
    request.setTransferTimeout(kTimeoutMs);
    request.setHeader(QNetworkRequest::UserAgentHeader,
        m_config.product + QLatin1Char('/') + m_config.currentVersion);
    QNetworkReply* reply = m_network->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply, onReleases] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // An expired transfer timeout aborts the reply, which then finishes with this error.
        if (reply->error() == QNetworkReply::OperationCanceledError) {
            Q_EMIT checkFailed(tr("The update server did not answer in time."));
            return;
        }
        // Status 0 means that no HTTP answer came, which is left to the error check below. Testing
        // the status first gives a 404 this short text instead of Qt's own.
        if (status != 0 && status != 200) {
            Q_EMIT checkFailed(tr("Server returned HTTP %1").arg(status));
            return;
        }
        if (reply->error() != QNetworkReply::NoError) {
            Q_EMIT checkFailed(reply->errorString());
            return;
        }
        const auto releases = parseFeed(reply->readAll());
        if (!releases) {
            Q_EMIT checkFailed(tr("The update feed could not be read."));
            return;
        }
        onReleases(*releases);
    });
}

} // namespace OrvoUpdate
