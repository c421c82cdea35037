#pragma once

#include <QObject>
#include <QString>

class QNetworkReply;
class QTimer;

// Aborts a network reply on which nothing has moved for a while: the clock
// restarts whenever data goes up or comes down, so only a silent server times
// out. Lives as the reply's child.
class ReplyTimeout : public QObject
{
    Q_OBJECT

public:
    static ReplyTimeout* attach(QNetworkReply* reply, int milliseconds);

    bool fired() const { return m_fired; }
    // What a caller reports for a reply that timed out.
    QString message() const;

private:
    ReplyTimeout(QNetworkReply* reply, int milliseconds);

    QTimer* m_timer;
    int m_milliseconds;
    bool m_fired = false;
};
