#include "sync/common/ReplyTimeout.h"

#include <QNetworkReply>
#include <QTimer>

ReplyTimeout* ReplyTimeout::attach(QNetworkReply* reply, int milliseconds)
{
    return new ReplyTimeout(reply, milliseconds);
}

ReplyTimeout::ReplyTimeout(QNetworkReply* reply, int milliseconds)
    : QObject(reply), m_timer(new QTimer(this)), m_milliseconds(milliseconds)
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(milliseconds);
    connect(m_timer, &QTimer::timeout, reply, [this, reply] {
        m_fired = true;
        reply->abort();
    });
    connect(reply, &QNetworkReply::uploadProgress, m_timer, qOverload<>(&QTimer::start));
    connect(reply, &QNetworkReply::downloadProgress, m_timer, qOverload<>(&QTimer::start));
    connect(reply, &QNetworkReply::finished, m_timer, &QTimer::stop);
    m_timer->start();
}

QString ReplyTimeout::message() const
{
    const int seconds = (m_milliseconds + 999) / 1000;
    return tr("No answer from the server within %n second(s).", nullptr, seconds);
}
