#pragma once

#include "platform/OrvoUpdate.h"

#include <QList>
#include <QObject>

#include <functional>

class QNetworkAccessManager;

namespace OrvoUpdate {

// Reads the release feed of a Config. Without a feed address it does nothing
// at all: no request and no signal.
class Client : public QObject
{
    Q_OBJECT

public:
    explicit Client(const Config& config, QObject* parent = nullptr);

    bool isConfigured() const { return !m_config.feedUrl.isEmpty(); }

    // Asks the feed for a release newer than the current version: one of
    // updateAvailable (the newest such release), upToDate or checkFailed follows.
    void checkForUpdate();
    // Reads every release of the feed: releasesFetched or checkFailed follows.
    void fetchReleases();

Q_SIGNALS:
    void updateAvailable(const OrvoUpdate::Artifact& artifact);
    void upToDate();
    void releasesFetched(const QList<OrvoUpdate::Artifact>& releases);
    void checkFailed(const QString& reason);

private:
    void fetch(std::function<void(const QList<Artifact>&)> onReleases);

    Config m_config;
    QNetworkAccessManager* m_network;
};

} // namespace OrvoUpdate
