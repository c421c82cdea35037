#pragma once

// A store shaped like a real user's (bench/realistic_store.py): each
// resource's text as a server sent it, parsed by our reader and written by the
// event store, in the calendars of one account. The resources are parsed on
// every core; the rows go in through EventRepository in one transaction, so
// the triggers and the children are as any sync leaves them.
#include "ical/ICalParser.h"
#include "model/Event.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/TransactionGuard.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

namespace RealisticStore {

inline const QString kScript = QStringLiteral(CALENDAR_SOURCE_DIR "/bench/realistic_store.py");
// The script's "now": a Wednesday morning; the newest event starts 60 days later.
inline const QDateTime kNow(QDate(2025, 3, 5), QTime(10, 0), Qt::UTC);

// The texts of `count` resources, each one VCALENDAR; empty when the script failed.
inline QStringList resources(int count, const QDateTime& now = kNow)
{
    QProcess script;
    script.start(QStringLiteral("/usr/bin/python3"),
        { kScript, QStringLiteral("resources"), QString::number(count),
            now.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) });
    if (!script.waitForFinished(-1) || script.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(kScript),
            script.readAllStandardError().constData());
        return {};
    }
    const QString all = QString::fromUtf8(script.readAllStandardOutput());
    const QString end = QStringLiteral("END:VCALENDAR\r\n");
    QStringList texts;
    texts.reserve(count);
    for (qsizetype from = 0; from < all.size();) {
        const qsizetype at = all.indexOf(end, from);
        if (at < 0)
            break;
        texts.append(all.mid(from, at + end.size() - from));
        from = at + end.size();
    }
    return texts;
}

// The resource's href as a server names it.
inline QString hrefOf(const QString& uid)
{
    return QStringLiteral("/alice/bench/") + QString(uid).replace(u'@', u'-')
        + QStringLiteral(".ics");
}

// `count` resources into `calendarIds` in turn, as synced rows; false when
// anything failed.
inline bool fill(Database& database, EventRepository& events, int count,
    const QStringList& calendarIds, const QDateTime& now = kNow)
{
    const QStringList texts = resources(count, now);
    if (texts.size() != count)
        return false;
    std::vector<QList<Event>> parsed(size_t(texts.size()));
    {
        const qsizetype threads = std::max(1u, std::thread::hardware_concurrency());
        std::vector<std::thread> parsers;
        for (qsizetype t = 0; t < threads; ++t) {
            parsers.emplace_back([&, t] {
                for (qsizetype n = t; n < texts.size(); n += threads)
                    parsed[size_t(n)] = ICalParser::parse(texts[n]);
            });
        }
        for (std::thread& parser : parsers)
            parser.join();
    }
    TransactionGuard transaction(database.db());
    if (!transaction.isActive())
        return false;
    for (qsizetype n = 0; n < texts.size(); ++n) {
        for (Event event : parsed[size_t(n)]) {
            event.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
            event.calendar_id = calendarIds[n % calendarIds.size()];
            event.href = hrefOf(event.uid);
            event.etag = QStringLiteral("etag-%1").arg(n);
            event.sync_status = QStringLiteral("synced");
            if (!events.insert(event)) {
                std::fprintf(stderr, "insert of resource %lld failed\n", qint64(n));
                return false;
            }
        }
    }
    return transaction.commit();
}

} // namespace RealisticStore
