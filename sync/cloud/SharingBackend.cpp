/*
 * Lists, adds and removes the people a cloud calendar is shared with, one request to the cloud API
 * per call. Each method looks at the client pointer and the ids first and, when they will not do,
 * calls `done` before it returns. Otherwise `done` moves into the reply handler, which calls it
 * later with the outcome. The handlers capture `done` alone, so a late reply reads nothing from
 * this object.
 */
#include "sync/cloud/SharingBackend.h"

#include "platform/orvoaccount/ApiClient.h"
#include "sync/cloud/CloudPath.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// An absent key or a value that is not a string gives an empty string.
QString text(const QJsonObject& element, const char* key)
{
    return element.value(QLatin1String(key)).toString();
}

} // namespace

namespace Orvessa {

SharingBackend::SharingBackend(OrvoAccount::ApiClient* api, QObject* parent)
    : OrvoAccount::SharingBackend(parent), m_api(api)
{ }

void SharingBackend::listMembers(
    const QString& calendarId, std::function<void(QList<OrvoAccount::ShareMember>)> done)
{
    if (!m_api || !CloudPath::isUsable(calendarId)) {
        done({});
        return;
    }
    m_api->get(CloudPath::members(calendarId),
        [done = std::move(done)](bool ok, int status, const QJsonObject& reply) {
            QList<OrvoAccount::ShareMember> members;
            if (!ok) {
                qWarning().noquote() << "[Orvessa] members list failed, HTTP" << status;
                done(members);
                return;
            }
            for (const QJsonValue& value : reply.value(QLatin1String("members")).toArray()) {
                const QJsonObject element = value.toObject();
                const QString userId = text(element, "user_id");
                // Filled by position, so the order must follow ShareMember's; the user id takes
                // the first two places.
                members.append(
                    { userId, userId, text(element, "email"), text(element, "display_name"),
                        text(element, "role"), text(element, "joined_at") });
            }
            done(members);
        });
}

void SharingBackend::shareWith(const QString& calendarId, const QString& userId,
    const QString& role, std::function<void(bool, QString)> done)
{
    // Asked before the ids, so a missing client is reported as not signed in even when an id is
    // unusable too.
    if (!m_api) {
        done(false, tr("Not signed in"));
        return;
    }
    if (!CloudPath::isUsable(calendarId) || !CloudPath::isUsable(userId)) {
        done(false, tr("Sharing failed (unusable id)"));
        return;
    }
    const QJsonObject body {
        { QStringLiteral("user_id"), userId },
        { QStringLiteral("role"), role.isEmpty() ? QStringLiteral("member") : role },
    };
    m_api->post(CloudPath::share(calendarId), body,
        [done = std::move(done)](bool ok, int status, const QJsonObject& reply) {
            if (ok) {
                done(true, QString());
                return;
            }
            // The server's own words win; without them a 403 gives "Sharing failed (HTTP 403)",
            // and status 0 means no answer came.
            const QString error = text(reply, "error");
            done(false,
                !error.isEmpty()  ? error
                    : status == 0 ? tr("Sharing failed (no answer from the server)")
                                  : tr("Sharing failed (HTTP %1)").arg(status));
        });
}

void SharingBackend::removeShare(
    const QString& calendarId, const QString& userId, std::function<void(bool)> done)
{
    if (!m_api || !CloudPath::isUsable(calendarId) || !CloudPath::isUsable(userId)) {
        done(false);
        return;
    }
    m_api->del(CloudPath::shareOf(calendarId, userId),
        [done = std::move(done)](bool ok, int, const QJsonObject&) { done(ok); });
}

} // namespace Orvessa
