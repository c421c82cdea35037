#pragma once

#include "support/FakeCloud.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// The configuration routes of a FakeCloud, per user: POST /sync/push takes
// {"changes": [{"type", "data"}, ...]} and keeps the latest record per type
// and identity ("id"; "canonical_key" for calendar preferences, "key" for
// settings). A record that differs from the kept one and is newer by its
// "updated_at" (or has none to compare) replaces it and takes the next number
// of the user's change sequence; the same record again, or an older one,
// changes nothing. GET /sync/pull?since=N lists the records numbered after N,
// the caller's own included, with "timestamp" the sequence's last number.
class FakeConfigStore
{
public:
    struct Record
    {
        QString user;
        QString type;
        QString identity;
        QJsonObject data;
        qint64 number = 0;
    };

    explicit FakeConfigStore(FakeCloud& cloud);

    QList<Record> records;

    // The user's last change number: what moves when anything changed.
    qint64 lastNumber(const QString& user) const;
    // What a push of one change {"type", "data"} does; true when it was kept.
    bool store(const QString& user, const QJsonObject& change);
    const Record* find(const QString& user, const QString& type, const QString& identity) const;
    // Whether `text` appears in any kept record.
    bool holdsText(const QString& text) const;

private:
    LocalHttpServer::Response push(const FakeCloud::Call& call);
    LocalHttpServer::Response pull(const FakeCloud::Call& call) const;

    QHash<QString, qint64> m_sequences;
};
