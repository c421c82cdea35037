#pragma once

#include "sync/common/ProviderHttp.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QNetworkAccessManager;
class QTimer;

// The requests of one provider client, sent with its access token:
// - at most kMaxInFlight at once, the others wait their turn in order;
// - a 401 asks the renewal for a fresh token once and sends the request
//   again with it;
// - a rate-limit answer (429, or what the provider's test says) holds every
//   request back for the server's Retry-After (at most a minute), once: the
//   rate-limited requests then go again. A rate-limit answer after that wait
//   stops the queue: that request and every one not yet sent are answered
//   with it, and so is every request sent later, so that a push ends and
//   leaves its rows for the next sync.
// Each request is answered exactly once, unless the queue is deleted first.
class ProviderRequestQueue : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxInFlight = 6;
    static constexpr int kMaxWaitSeconds = 60;
    static constexpr int kDefaultWaitSeconds = 1;

    using Done = std::function<void(const ProviderHttp::Reply& reply)>;
    // Gives a new token for the one the server refused, or an empty one with
    // the reason when there is none.
    using Renewal = std::function<void(const QString& rejected,
        std::function<void(const QString& token, const QString& failure)> done)>;
    using RateLimitTest = std::function<bool(const ProviderHttp::Reply& reply)>;

    explicit ProviderRequestQueue(QObject* parent);

    void setAccessToken(const QString& token) { m_token = token; }
    const QString& accessToken() const { return m_token; }
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    void setRenewal(Renewal renewal) { m_renewal = std::move(renewal); }
    // 429 always counts; the test adds the provider's own (Google's 403s).
    void setRateLimitTest(RateLimitTest test) { m_isRateLimit = std::move(test); }

    void send(const ProviderHttp::Request& request, Done done);
    // Rate-limited after its one wait: nothing more goes out.
    bool stopped() const { return m_stopped; }

private:
    struct Job
    {
        ProviderHttp::Request request;
        Done done;
        bool renewed = false;
    };

    void pump();
    void start(Job job);
    void finished(Job job, const ProviderHttp::Reply& reply, const QString& token);
    void holdBack(int seconds);
    void stop(const ProviderHttp::Reply& reply);

    QNetworkAccessManager* m_network;
    QTimer* m_wait;
    QString m_token;
    int m_timeoutMs = 30000;
    Renewal m_renewal;
    RateLimitTest m_isRateLimit;
    QList<Job> m_queued;
    int m_inFlight = 0;
    bool m_waited = false;
    bool m_stopped = false;
    ProviderHttp::Reply m_stopReply;
};
