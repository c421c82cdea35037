/*
 * Feeds requests out in limited numbers and deals with refused tokens and rate limits on the way.
 * send() queues a job and pump() starts as many as fit; each reply goes through finished(), which
 * answers the job, renews the token and starts it again, or puts it back behind the shared wait
 * timer. m_waited is never cleared, so a queue waits once in its lifetime and the next rate limit
 * after that stops it for good.
 */
#include "sync/common/ProviderRequestQueue.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

ProviderRequestQueue::ProviderRequestQueue(QObject* parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)), m_wait(new QTimer(this))
{
    m_wait->setSingleShot(true);
    connect(m_wait, &QTimer::timeout, this, &ProviderRequestQueue::pump);
}

void ProviderRequestQueue::send(const ProviderHttp::Request& request, Done done)
{
    if (m_stopped) {
        // Answered from the event loop, as a request that went out would be.
        QTimer::singleShot(0, this, [this, done] { done(m_stopReply); });
        return;
    }
    m_queued.append({ request, std::move(done) });
    pump();
}

void ProviderRequestQueue::pump()
{
    if (m_stopped || m_wait->isActive())
        return;
    while (m_inFlight < kMaxInFlight && !m_queued.isEmpty())
        start(m_queued.takeFirst());
}

void ProviderRequestQueue::start(Job job)
{
    ++m_inFlight;
    // Kept with the request because another job may renew m_token meanwhile, and the renewal must
    // be told which token was refused.
    const QString token = m_token;
    QNetworkReply* reply = ProviderHttp::send(m_network, job.request, token, m_timeoutMs);
    connect(reply, &QNetworkReply::finished, this, [this, reply, job, token] {
        --m_inFlight;
        finished(job, ProviderHttp::take(reply), token);
    });
}

void ProviderRequestQueue::finished(Job job, const ProviderHttp::Reply& reply, const QString& token)
{
    if (reply.status == 401 && !job.renewed && m_renewal) {
        job.renewed = true;
        ++m_inFlight; // its place stays taken while the token is renewed
        m_renewal(token, [this, job](const QString& fresh, const QString& failure) mutable {
            --m_inFlight;
            if (fresh.isEmpty()) {
                ProviderHttp::Reply refused;
                refused.failure = failure;
                job.done(refused);
                pump();
                return;
            }
            m_token = fresh;
            start(std::move(job));
        });
        return;
    }
    const bool rateLimited = reply.status == 429 || (m_isRateLimit && m_isRateLimit(reply));
    if (rateLimited && !m_stopped) {
        if (!m_waited || m_wait->isActive()) {
            // Answers to requests sent before the wait began share it.
            if (!m_waited) {
                m_waited = true;
                holdBack(reply.retryAfterSeconds);
            }
            // Goes to the front, ahead of the jobs still waiting; the timer's timeout calls
            // pump(), which sends it again.
            m_queued.prepend(std::move(job));
            return;
        }
        stop(reply);
        job.done(reply);
        return;
    }
    job.done(reply);
    pump();
}

void ProviderRequestQueue::holdBack(int seconds)
{
    // A Retry-After of 300 waits 60 seconds, 5 waits 5, and none (-1) waits 1.
    const int wait = seconds < 0 ? kDefaultWaitSeconds : qMin(seconds, kMaxWaitSeconds);
    m_wait->start(wait * 1000);
}

void ProviderRequestQueue::stop(const ProviderHttp::Reply& reply)
{
    m_stopped = true;
    m_stopReply = reply;
    // The list is emptied before the callbacks run, and m_stopped is already set, so a callback
    // that calls send() cannot change the list being walked.
    const QList<Job> unsent = std::exchange(m_queued, {});
    for (const Job& job : unsent)
        job.done(reply);
}
