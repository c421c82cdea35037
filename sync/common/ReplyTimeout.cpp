/*
 * Watches one network reply with two single-shot timers and a size check. Progress in either
 * direction restarts the silence timer, while the deadline timer runs from construction without a
 * restart. Whichever limit is hit first goes through abort(), which records the reason and ends
 * the reply; the caller then asks fired() and message() once the reply has finished.
 */
#include "sync/common/ReplyTimeout.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

int seconds(int milliseconds)
{
    // Rounds up, so a short limit is not reported as 0 seconds: 1500 ms gives 2499 / 1000 = 2, and
    // 30000 ms gives exactly 30.
    return (milliseconds + 999) / 1000;
}

} // namespace

ReplyTimeout* ReplyTimeout::attach(QNetworkReply* reply, int silenceMs)
{
    Limits limits;
    limits.silenceMs = silenceMs;
    return attach(reply, limits);
}

ReplyTimeout* ReplyTimeout::attach(QNetworkReply* reply, const Limits& limits)
{
    // The reply is the parent and deletes the object, so callers must not delete the returned
    // pointer themselves once the reply is gone.
    return new ReplyTimeout(reply, limits);
}

ReplyTimeout::ReplyTimeout(QNetworkReply* reply, const Limits& limits)
    : QObject(reply), m_silence(new QTimer(this)), m_deadline(new QTimer(this)), m_limits(limits)
{
    m_silence->setSingleShot(true);
    // A limit of zero or less becomes 1 ms: it does not switch the timer off.
    m_silence->setInterval(qMax(1, limits.silenceMs));
    m_deadline->setSingleShot(true);
    m_deadline->setInterval(qMax(1, limits.deadlineMs));
    connect(m_silence, &QTimer::timeout, reply, [this, reply] { abort(reply, Reason::Silence); });
    connect(m_deadline, &QTimer::timeout, reply, [this, reply] { abort(reply, Reason::Deadline); });
    connect(reply, &QNetworkReply::uploadProgress, m_silence, qOverload<>(&QTimer::start));
    // An announced length beyond the cap is refused before its bytes come.
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        // Without a length header the value converts to 0 and passes; the count in
        // downloadProgress then enforces the cap.
        if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > m_limits.maxBytes)
            abort(reply, Reason::TooLarge);
    });
    connect(reply, &QNetworkReply::downloadProgress, this,
        [this, reply](qint64 received, qint64 total) {
            // An answer of exactly maxBytes is accepted. An unknown total is reported as -1 and so
            // never trips the test.
            if (received > m_limits.maxBytes || total > m_limits.maxBytes) {
                abort(reply, Reason::TooLarge);
                return;
            }
            m_silence->start();
        });
    // A finished reply may live on until it is deleted, and neither timer may mark it as timed out
    // in that time.
    connect(reply, &QNetworkReply::finished, this, [this] {
        m_silence->stop();
        m_deadline->stop();
    });
    m_silence->start();
    m_deadline->start();
}

// The last progress of a fast transfer may come once the reply has finished:
// it still counts, and the caller, which reads the reason in `finished`,
// drops what came.
void ReplyTimeout::abort(QNetworkReply* reply, Reason reason)
{
    // The first reason stands, also when aborting the reply brings further signals.
    if (fired())
        return;
    // Set before reply->abort(), which emits `finished`, where callers read the reason.
    m_reason = reason;
    m_silence->stop();
    m_deadline->stop();
    if (!reply->isFinished())
        reply->abort();
}

QString ReplyTimeout::message() const
{
    switch (m_reason) {
    case Reason::Deadline:
        return tr("The server took longer than %n second(s) to answer.", nullptr,
            seconds(m_limits.deadlineMs));
    case Reason::TooLarge:
        // Rounded up to whole units of 1024 * 1024 bytes: the default cap gives 50, one byte more
        // would give 51.
        return tr("The server's answer is larger than %n MB and was not read.", nullptr,
            int((m_limits.maxBytes + 1024 * 1024 - 1) / (1024 * 1024)));
    case Reason::None:
    case Reason::Silence:
        break;
    }
    return tr(
        "No answer from the server within %n second(s).", nullptr, seconds(m_limits.silenceMs));
}
