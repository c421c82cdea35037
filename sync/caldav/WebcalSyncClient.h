#pragma once

#include "model/Account.h"
#include "model/Calendar.h"
#include "model/Event.h"
#include "sync/common/ReplyTimeout.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class StateHub;

// Read-only iCalendar feeds: every feed is a calendar of the one subscriptions
// account, and its events mirror the feed.
namespace Webcal {

inline constexpr const char* kSubscriptionsAccountId = "webcal-subscriptions-account";
// A larger answer is refused: no calendar feed is that big, and all of it
// would be held in memory.
inline constexpr qint64 kMaxFeedBytes = ReplyTimeout::kDefaultMaxBytes;

// The subscriptions account, stored first when it is missing.
Account ensureSubscriptionsAccount(StateHub* appState);

// The URL fetched for a feed address: webcal and webcals are fetched over
// https. Only http, https, webcal and webcals addresses with a host give a
// valid URL, so no feed reads a local file or another scheme's resource.
QUrl normaliseFeedUrl(const QString& text);

struct ApplyResult
{
    int written = 0; // feed events inserted or updated (or stored so already)
    int deleted = 0;
    bool saved = true; // false without a store, or when the transaction failed to commit
};

// Makes the calendar's stored events match the feed's in one transaction,
// with the event store's signals held back and one change notice after, when
// anything changed. Events of the calendar whose UID left the feed are deleted.
ApplyResult applyFeed(StateHub* appState, const QString& calendarId, const QList<Event>& events);

// Refreshes feed calendars, one GET per syncCalendar. Short-lived: its starter
// deletes it once every calendar it started has reported.
class SyncClient : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDefaultTimeoutMs = 30000;

    SyncClient(StateHub* appState, QObject* parent = nullptr);

    // Returns at once: calendarSyncStarted now, then exactly one of
    // calendarSyncCompleted and calendarSyncFailed.
    void syncCalendar(const Calendar& calendar);
    // A refresh fails when nothing arrives for this long, when it takes
    // longer than the deadline as a whole, or when the feed grows beyond the cap.
    void setTimeout(int milliseconds);
    void setDeadline(int milliseconds);
    void setMaxFeedBytes(qint64 bytes);

Q_SIGNALS:
    void calendarSyncStarted(const QString& calendarId);
    void calendarSyncCompleted(const QString& calendarId, int eventCount);
    void calendarSyncFailed(const QString& calendarId, const QString& reason);

private:
    void onReply(QNetworkReply* reply, const Calendar& calendar);

    StateHub* m_state;
    QNetworkAccessManager* m_network;
    ReplyTimeout::Limits m_limits { kDefaultTimeoutMs };
};

} // namespace Webcal
