/*
 * Keeps pushed configuration records in one flat list and answers pushes and pulls from it over
 * two routes added to the cloud. A push hands each change to store(), which looks up the kept
 * record with find(), decides whether the new one wins, and numbers it from a counter per user. A
 * pull filters that list by user and number, so one user's changes never move another's.
 */
#include "support/FakeConfigStore.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

using Response = LocalHttpServer::Response;

// The result is empty when the member is missing or not a string (a numeric "id", say), and
// store() then refuses the change.
QString identityOf(const QString& type, const QJsonObject& data)
{
    const char* key = "id";
    if (type == QLatin1String("calendar_preferences"))
        key = "canonical_key";
    else if (type == QLatin1String("initial_settings"))
        key = "key";
    return data.value(QLatin1String(key)).toString();
}

} // namespace

FakeConfigStore::FakeConfigStore(FakeCloud& cloud)
{
    // The handlers hold this object's address, so it must stay alive and in place while the cloud
    // serves requests.
    cloud.route("POST", QStringLiteral("/sync/push"),
        [this](const FakeCloud::Call& call) { return push(call); });
    cloud.route("GET", QStringLiteral("/sync/pull"),
        [this](const FakeCloud::Call& call) { return pull(call); });
}

qint64 FakeConfigStore::lastNumber(const QString& user) const
{
    // A user who stored nothing gets 0, and no counter is created for them.
    return m_sequences.value(user);
}

const FakeConfigStore::Record* FakeConfigStore::find(
    const QString& user, const QString& type, const QString& identity) const
{
    for (const Record& record : records) {
        if (record.user == user && record.type == type && record.identity == identity)
            return &record;
    }
    return nullptr;
}

bool FakeConfigStore::holdsText(const QString& text) const
{
    // The text is sought in indented JSON, so a search across a key and its value needs the form
    // "key": "value".
    for (const Record& record : records) {
        if (QString::fromUtf8(QJsonDocument(record.data).toJson()).contains(text))
            return true;
    }
    return false;
}

bool FakeConfigStore::store(const QString& user, const QJsonObject& change)
{
    const QString type = change.value(QStringLiteral("type")).toString();
    const QJsonObject data = change.value(QStringLiteral("data")).toObject();
    const QString identity = identityOf(type, data);
    if (type.isEmpty() || identity.isEmpty())
        return false;
    if (const Record* kept = find(user, type, identity)) {
        const QJsonValue keptTime = kept->data.value(QStringLiteral("updated_at"));
        const QJsonValue newTime = data.value(QStringLiteral("updated_at"));
        // Only two numeric times are compared, and a tie keeps the old record: 100 against 100 is
        // refused. If either is not a number, different data wins.
        const bool comparable = keptTime.isDouble() && newTime.isDouble();
        if (kept->data == data || (comparable && newTime.toDouble() <= keptTime.toDouble()))
            return false;
        records.removeIf([kept](const Record& record) { return &record == kept; });
    }
    records.append({ user, type, identity, data, ++m_sequences[user] });
    return true;
}

Response FakeConfigStore::push(const FakeCloud::Call& call)
{
    if (call.user.isEmpty())
        return Response::json(401, { { QStringLiteral("error"), QStringLiteral("unauthorized") } });
    const QJsonValue changes = call.request.json().value(QStringLiteral("changes"));
    if (!changes.isArray())
        return Response::json(400, { { QStringLiteral("error"), QStringLiteral("no_changes") } });
    // Refused changes are passed over silently, and the answer is still 200.
    for (const QJsonValue& value : changes.toArray())
        store(call.user, value.toObject());
    return Response::json(200, { { QStringLiteral("ok"), true } });
}

Response FakeConfigStore::pull(const FakeCloud::Call& call) const
{
    if (call.user.isEmpty())
        return Response::json(401, { { QStringLiteral("error"), QStringLiteral("unauthorized") } });
    // A missing or unreadable "since" becomes 0 and lists everything. With since=3, records 3 and
    // 5 give only 5.
    const qint64 since = call.request.query.queryItemValue(QStringLiteral("since")).toLongLong();
    QList<const Record*> after;
    for (const Record& record : records) {
        if (record.user == call.user && record.number > since)
            after.append(&record);
    }
    std::sort(after.begin(), after.end(),
        [](const Record* a, const Record* b) { return a->number < b->number; });
    QJsonArray list;
    for (const Record* record : std::as_const(after))
        list.append(QJsonObject {
            { QStringLiteral("type"), record->type }, { QStringLiteral("data"), record->data } });
    return Response::json(200,
        { { QStringLiteral("changes"), list },
            { QStringLiteral("timestamp"), double(lastNumber(call.user)) } });
}
