#pragma once

#include <QObject>
#include <QString>

class QElapsedTimer;
class QNetworkReply;
class QTimer;

// Aborts a network reply that outlasts its limits: nothing moved on it for
// the silence time (the clock restarts whenever data goes up or comes down),
// it has run longer than its deadline (a server sending a byte a second never
// falls silent), or its answer grows beyond the size cap (every byte of it
// would be held in memory). Lives as the reply's child.
class ReplyTimeout : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDefaultDeadlineMs = 120000;
    static constexpr qint64 kDefaultMaxBytes = 50LL * 1024 * 1024;

    struct Limits
    {
        int silenceMs = 30000;
        int deadlineMs = kDefaultDeadlineMs;
        qint64 maxBytes = kDefaultMaxBytes;
    };

    static ReplyTimeout* attach(QNetworkReply* reply, int silenceMs);
    static ReplyTimeout* attach(QNetworkReply* reply, const Limits& limits);

    // The reply was aborted for one of its limits.
    bool fired() const { return m_reason != Reason::None; }
    bool tooLarge() const { return m_reason == Reason::TooLarge; }
    // What a caller reports for a reply aborted so.
    QString message() const;

private:
    enum class Reason { None, Silence, Deadline, TooLarge };

    ReplyTimeout(QNetworkReply* reply, const Limits& limits);
    void abort(QNetworkReply* reply, Reason reason);

    QTimer* m_silence;
    QTimer* m_deadline;
    Limits m_limits;
    Reason m_reason = Reason::None;
};
