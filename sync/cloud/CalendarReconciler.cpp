/*
 * Cleans up calendars that exist twice in an account. reconcile() merges those that share a server
 * id without asking and offers those that share only a name as matches; resolve() carries out the
 * answers. Both reset the pass, fill m_queue and call processNext, and every step comes back to
 * processNext when its server call and fold are over, until the empty queue ends the pass with
 * finished(). The server acts first, then rows move, references follow and the calendar is removed
 * last. Passes share one queue and one set of counts, so one must end before another begins.
 */
#include "sync/cloud/CalendarReconciler.h"

#include "model/Account.h"
#include "model/Clock.h"
#include "model/FilterRule.h"
#include "model/ViewDef.h"
#include "platform/StateHub.h"
#include "platform/orvoaccount/ApiClient.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/Database.h"
#include "storage/FilterRuleRepository.h"
#include "storage/PreferencesRepository.h"
#include "storage/RepositorySql.h"
#include "storage/ViewRepository.h"
#include "sync/cloud/CalendarFold.h"
#include "sync/cloud/CloudPath.h"
#include "sync/cloud/SyncClient.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QSignalBlocker>

#include <algorithm>

namespace {

const QString kNameRepairFlag = QStringLiteral("migrations/orvoDuplicateRepairV1");
const QString kPersonalId = QStringLiteral("orvessa-personal-default");
// The pairs of calendar ids the user chose to keep apart, as a JSON array of
// "first id, line feed, second id", the ids in text order.
const QString kKeptSeparateKey = QStringLiteral("orvessa/keptSeparate");
const QString kCloudScheme = QStringLiteral("orvessa://");

QString serverIdOf(const Calendar& calendar)
{
    return Orvessa::SyncClient::serverCalendarId(calendar.url);
}

// " Work " and "work" give the same key.
QString nameKey(const Calendar& calendar)
{
    return calendar.name.trimmed().toLower();
}

bool onServer(const Calendar& calendar)
{
    return calendar.url.startsWith(kCloudScheme);
}

// Whether `a` survives before `b`. Calendars that share only a name put the
// one already in the cloud before one of this device only: it is the synced
// calendar the other merges into.
bool survivesBefore(const Calendar& a, const Calendar& b, bool preferCloud)
{
    // The order of the tests is the order of their weight: a newer personal calendar still
    // survives an older default one, and age counts only when everything above it is equal.
    const bool personalA = serverIdOf(a) == kPersonalId;
    const bool personalB = serverIdOf(b) == kPersonalId;
    if (personalA != personalB)
        return personalA;
    if (preferCloud && onServer(a) != onServer(b))
        return onServer(a);
    if (a.is_default != b.is_default)
        return a.is_default;
    if (a.created_at != b.created_at)
        return a.created_at < b.created_at;
    // Ids differ, so no two calendars tie and the same one survives whatever order they were read
    // in.
    return a.id < b.id;
}

void sortGroup(QList<Calendar>& group)
{
    QSet<QString> serverIds;
    for (const Calendar& calendar : std::as_const(group))
        serverIds.insert(serverIdOf(calendar));
    // With one server id in the whole group, being in the cloud tells nothing about which calendar
    // to keep, so that test is left out.
    const bool preferCloud = serverIds.size() > 1;
    // The survivor ends up first, and the code that takes these groups relies on it.
    std::stable_sort(
        group.begin(), group.end(), [preferCloud](const Calendar& a, const Calendar& b) {
            return survivesBefore(a, b, preferCloud);
        });
}

QString pairKey(const QString& first, const QString& second)
{
    // The same key results whichever way round the pair is given: "b", "a" and "a", "b" both yield
    // "a", line feed, "b".
    return first < second ? first + u'\n' + second : second + u'\n' + first;
}

// Rewrites a JSON list of calendar ids: `from` becomes `to`, repeats go.
// False, with the text unchanged, when `from` is not in it.
bool repointIdList(QString& json, const QString& from, const QString& to)
{
    // Text that is not a JSON array reads as an empty list, so the function returns false and
    // leaves it alone.
    const QJsonArray list = QJsonDocument::fromJson(json.toUtf8()).array();
    QJsonArray rewritten;
    QSet<QString> seen;
    bool changed = false;
    for (const QJsonValue& value : list) {
        QString id = value.toString();
        if (id == from) {
            id = to;
            changed = true;
        }
        // With `from` b and `to` a, the list a, b, c is read as a, a, c and written as a, c.
        if (seen.contains(id))
            continue;
        seen.insert(id);
        rewritten.append(id);
    }
    if (!changed)
        return false;
    json = QString::fromUtf8(QJsonDocument(rewritten).toJson(QJsonDocument::Compact));
    return true;
}

// Gives 0 when the query fails. The table name goes into the SQL as it is, so pass only fixed
// names.
int rowCount(StateHub* hub, const char* table, const QString& calendarId)
{
    const std::optional<QStringList> count = RepositorySql::column(hub->database()->db(),
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE calendar_id = ?").arg(QLatin1String(table)),
        { calendarId });
    return count && !count->isEmpty() ? count->first().toInt() : 0;
}

} // namespace

namespace Orvessa {

CalendarReconciler::CalendarReconciler(
    StateHub* state, OrvoAccount::ApiClient* api, QObject* parent)
    : QObject(parent), m_state(state), m_api(api)
{ }

void CalendarReconciler::beginPass()
{
    PreferencesRepository* preferences = m_state->preferences();
    // Names are compared only until the flag is set, and not at all without a preferences store.
    m_nameMatching = preferences && !preferences->getBool(kNameRepairFlag, false);
    m_merged = 0;
    m_mergeFailed = false;
    m_matches.clear();
    m_queue.clear();
}

void CalendarReconciler::reconcile()
{
    beginPass();
    // Groups by server id only. Calendars that merely share a name wait for the user's decision.
    for (const QList<Calendar>& group : duplicateGroups(false))
        m_queue.append({ group, false });
    processNext();
}

void CalendarReconciler::resolve(const QList<Decision>& decisions)
{
    beginPass();

    QSet<QString> accounts;
    // Decisions carry only ids and may be out of date, so the calendars are read again and held to
    // the same account and sharing rules as in duplicateGroups. One that no longer fits is skipped
    // without counting as a failure.
    for (const Account& account : m_state->accounts()->getAll()) {
        if (account.type == QLatin1String(AccountType::Orvessa) && !account.exclude_from_sync)
            accounts.insert(account.id);
    }
    QList<Step> discards;
    for (const Decision& decision : decisions) {
        const std::optional<Calendar> duplicate
            = m_state->calendars()->getById(decision.duplicateId);
        const std::optional<Calendar> survivor = m_state->calendars()->getById(decision.survivorId);
        if (!duplicate || !survivor || duplicate->id == survivor->id
            || duplicate->account_id != survivor->account_id
            || !accounts.contains(survivor->account_id) || duplicate->shared_with_me
            || survivor->shared_with_me)
            continue;
        switch (decision.choice) {
        case Choice::KeepSeparate:
            keepSeparate(survivor->id, duplicate->id);
            break;
        case Choice::Discard:
            // The survivor comes first here too, as in a group to merge; processNext takes the two
            // by position.
            discards.append({ { *survivor, *duplicate }, true });
            break;
        case Choice::Merge: {
            // Several duplicates of one survivor join one step, so a single server request can
            // name them all.
            const auto into = std::find_if(m_queue.begin(), m_queue.end(),
                [&survivor](const Step& step) { return step.group.first().id == survivor->id; });
            if (into != m_queue.end())
                into->group.append(*duplicate);
            else
                m_queue.append({ { *survivor, *duplicate }, false });
            break;
        }
        }
    }
    m_queue.append(discards);
    processNext();
}

// Groups in two stages: first by account and server id, then, when names count, by the name of
// each group's survivor. If A "Work" and B "Job" share a server id with A surviving, and C is a
// "work" with another id, the result is one group of A, B and C, though B's name matches neither.
QList<QList<Calendar>> CalendarReconciler::duplicateGroups(bool nameMatching) const
{
    QSet<QString> accounts;
    for (const Account& account : m_state->accounts()->getAll()) {
        if (account.type == QLatin1String(AccountType::Orvessa) && !account.exclude_from_sync)
            accounts.insert(account.id);
    }
    QMap<QString, QList<Calendar>> byServerId;
    for (const Calendar& calendar : m_state->calendars()->getAll()) {
        // The account id is part of the key, so calendars of different accounts do not meet in one
        // group.
        if (accounts.contains(calendar.account_id) && !calendar.shared_with_me)
            byServerId[calendar.account_id + u'\n' + serverIdOf(calendar)].append(calendar);
    }
    QMap<QString, QList<Calendar>> byKey;
    for (auto it = byServerId.begin(); it != byServerId.end(); ++it) {
        QList<Calendar>& group = it.value();
        sortGroup(group);
        const QString key
            = nameMatching ? group.first().account_id + u'\n' + nameKey(group.first()) : it.key();
        byKey[key].append(group);
    }
    QList<QList<Calendar>> groups;
    for (auto it = byKey.begin(); it != byKey.end(); ++it) {
        // A calendar without a counterpart is not a duplicate.
        if (it.value().size() < 2)
            continue;
        // Sorted again because joining by name can bring several server ids together, which makes
        // the cloud count in the order.
        sortGroup(it.value());
        groups.append(it.value());
    }
    return groups;
}

QList<CalendarReconciler::Match> CalendarReconciler::offeredMatches() const
{
    QList<Match> offered;
    for (const QList<Calendar>& group : duplicateGroups(true)) {
        const Calendar& survivor = group.first();
        // Each duplicate is paired with the survivor only, not with the other duplicates: a group
        // of three gives at most two offers.
        for (qsizetype i = 1; i < group.size(); ++i) {
            const Calendar& duplicate = group.at(i);
            // Twins whose removal failed are not the user's to decide.
            if (serverIdOf(duplicate) == serverIdOf(survivor)
                || keptSeparate(survivor.id, duplicate.id))
                continue;
            offered.append({ duplicate.id, duplicate.name, survivor.id, survivor.name });
        }
    }
    return offered;
}

void CalendarReconciler::processNext()
{
    if (m_queue.isEmpty()) {
        // The flag ends name matching for good, so it waits for a pass without a failed step and
        // without an open offer. Pairs kept separate are not offered and do not hold it back.
        if (m_nameMatching) {
            m_matches = offeredMatches();
            if (!m_mergeFailed && m_matches.isEmpty())
                m_state->preferences()->setBool(kNameRepairFlag, true);
        }
        // One notice for the whole pass, because merge steps block the repository's own signals.
        if (m_merged > 0) {
            qInfo().noquote() << "[Reconcile] merged" << m_merged << "duplicate calendar(s)";
            Q_EMIT m_state->calendars()->calendarsChanged();
        }
        // Also sent after failed steps. With nothing queued it is sent before reconcile() or
        // resolve() returns, so connect to it first.
        Q_EMIT finished(m_merged);
        return;
    }
    // Taken out before it runs, so a step that fails is not tried again in this pass.
    const Step step = m_queue.takeFirst();
    if (step.discard)
        discard(step.group.at(1), step.group.at(0));
    else
        mergeGroup(step.group);
}

void CalendarReconciler::mergeGroup(const QList<Calendar>& group)
{
    const Calendar& survivor = group.first();
    const QString survivorId = serverIdOf(survivor);
    QStringList sources;
    for (qsizetype i = 1; i < group.size(); ++i) {
        // A calendar of this device only has nothing in the cloud to merge.
        const QString id = serverIdOf(group.at(i));
        // Twins with the survivor's own server id are one calendar to the server, so only other
        // ids are named as sources, each once.
        if (onServer(group.at(i)) && id != survivorId && !sources.contains(id))
            sources.append(id);
    }
    // Nothing differs on the server, so the merge is done on this device alone.
    if (sources.isEmpty()) {
        mergeLocalStep(group);
        return;
    }
    const bool usable = CloudPath::isUsable(survivorId)
        && std::all_of(sources.cbegin(), sources.cend(), &CloudPath::isUsable);
    // Moving the rows here without the server's merge would leave the two sides apart, so the step
    // is given up before anything changes.
    if (!usable || !m_api) {
        qWarning().noquote() << "[Reconcile] server merge into" << survivorId
                             << "cannot be asked for";
        m_mergeFailed = true;
        processNext();
        return;
    }
    // The answer can arrive after this object is gone, and the callback must then do nothing.
    QPointer<CalendarReconciler> self(this);
    const QJsonObject body { { QStringLiteral("source_calendar_ids"),
        QJsonArray::fromStringList(sources) } };
    m_api->post(CloudPath::merge(survivorId), body,
        [self, group, survivorId](bool ok, int status, const QJsonObject& reply) {
            if (!self)
                return;
            // The local calendars stay as they were, and the pass goes on with the next step.
            if (!ok) {
                qWarning().noquote()
                    << "[Reconcile] server merge into" << survivorId << "failed, HTTP" << status;
                self->m_mergeFailed = true;
                self->processNext();
                return;
            }
            qInfo().noquote() << "[Reconcile] merged into" << survivorId
                              << "events:" << reply.value(QLatin1String("moved_events")).toInt()
                              << "tasks:" << reply.value(QLatin1String("moved_tasks")).toInt();
            // The calendars as they are now: the answer took a while.
            QList<Calendar> fresh;
            for (const Calendar& calendar : group) {
                if (std::optional<Calendar> stored
                    = self->m_state->calendars()->getById(calendar.id))
                    fresh.append(*stored);
            }
            // The local merge needs the same survivor and at least one duplicate. If the survivor
            // has vanished, the first calendar left would be taken for it by mistake.
            if (fresh.size() > 1 && fresh.first().id == group.first().id)
                self->mergeLocalStep(fresh);
            else
                self->processNext();
        });
}

// The survivor takes over the wider setting of each pair before any duplicate goes: a hidden
// survivor becomes visible if one duplicate was visible, and a read-only one writable if one
// duplicate was writable.
void CalendarReconciler::mergeLocalStep(const QList<Calendar>& group)
{
    Calendar survivor = group.first();
    bool changed = false;
    for (qsizetype i = 1; i < group.size(); ++i) {
        const Calendar& duplicate = group.at(i);
        if (duplicate.sync_enabled && !survivor.sync_enabled) {
            survivor.sync_enabled = true;
            changed = true;
        }
        if (duplicate.is_visible && !survivor.is_visible) {
            survivor.is_visible = true;
            changed = true;
        }
        if (!duplicate.is_read_only && survivor.is_read_only) {
            survivor.is_read_only = false;
            changed = true;
        }
    }
    if (changed) {
        // The end of the pass tells of every calendar change at once.
        const QSignalBlocker quiet(m_state->calendars());
        survivor.updated_at = Clock::now().toUTC();
        m_state->calendars()->update(survivor);
    }
    mergeLocally(group.mid(1), survivor);
}

// Takes one duplicate off the list and calls itself with the rest when its fold is done, so folds
// of one group run one after another. The empty list hands control back to processNext.
void CalendarReconciler::mergeLocally(QList<Calendar> duplicates, const Calendar& survivor)
{
    if (duplicates.isEmpty()) {
        processNext();
        return;
    }
    const Calendar duplicate = duplicates.takeFirst();
    // Folding and then removing the survivor itself would lose the calendar, so it is passed over.
    if (duplicate.id == survivor.id) {
        mergeLocally(duplicates, survivor);
        return;
    }
    CalendarFold::run(m_state, duplicate, survivor, false, this,
        [this, duplicates, duplicate, survivor](const CalendarFold::Result&) {
            {
                // The block ends with this inner scope, before the next call, which may reach
                // processNext and must be able to send calendarsChanged.
                const QSignalBlocker quiet(m_state->calendars());
                repointReferences(duplicate, survivor);
                removeDuplicate(duplicate, survivor, false);
            }
            mergeLocally(duplicates, survivor);
        });
}

// Saves only the unpushed rows into the survivor. The synced ones stay in the duplicate and go
// with it.
void CalendarReconciler::discard(const Calendar& duplicate, const Calendar& survivor)
{
    CalendarFold::run(m_state, duplicate, survivor, true, this,
        [this, duplicate, survivor](
            const CalendarFold::Result& folded) { discardFolded(duplicate, survivor, folded); });
}

void CalendarReconciler::discardFolded(
    const Calendar& duplicate, const Calendar& survivor, const CalendarFold::Result& folded)
{
    // Synced rows left behind are expected and do not count here. A failed fold or an unpushed row
    // whose twin is also unpushed keeps the whole calendar.
    if (!folded.saved || folded.unpushedLeft > 0) {
        // Nothing unpushed may go with it.
        qWarning().noquote() << "[Reconcile] couldn't discard" << duplicate.id
                             << "- it still holds changes not pushed";
        m_mergeFailed = true;
        processNext();
        return;
    }
    repointReferences(duplicate, survivor);
    const QString serverId = serverIdOf(duplicate);
    // A calendar the server does not know, or cannot be asked about, is removed on this device
    // only.
    if (!onServer(duplicate) || !CloudPath::isUsable(serverId) || !m_api) {
        removeDuplicate(duplicate, survivor, true);
        processNext();
        return;
    }
    QPointer<CalendarReconciler> self(this);
    // The server goes first, so a refused delete leaves the local calendar in place. A 404 means
    // that it is already gone there, and the local removal follows as after a success.
    m_api->del(CloudPath::calendar(serverId),
        [self, duplicate, survivor, serverId](bool ok, int status, const QJsonObject&) {
            if (!self)
                return;
            if (ok || status == 404) {
                self->removeDuplicate(duplicate, survivor, true);
            } else {
                qWarning().noquote()
                    << "[Reconcile] server delete of" << serverId << "failed, HTTP" << status;
                self->m_mergeFailed = true;
            }
            self->processNext();
        });
}

// Filter rules and views store calendar ids, which would point to nothing after the removal. It
// therefore runs before removeDuplicate, and only rows that really change get a new time and a
// write.
void CalendarReconciler::repointReferences(const Calendar& duplicate, const Calendar& survivor)
{
    const QDateTime now = Clock::now().toUTC();
    if (FilterRuleRepository* rules = m_state->filterRules()) {
        for (FilterRule rule : rules->getAll()) {
            bool changed = false;
            if (rule.event_calendar_id == duplicate.id) {
                rule.event_calendar_id = survivor.id;
                changed = true;
            }
            // The call stands before the || on purpose: the other way round, a changed
            // event_calendar_id would skip the rewriting of the list.
            changed = repointIdList(rule.calendar_ids, duplicate.id, survivor.id) || changed;
            if (changed) {
                rule.updated_at = now;
                rules->update(rule);
            }
        }
    }
    if (ViewRepository* views = m_state->views()) {
        for (ViewDef view : views->getAll()) {
            if (repointIdList(view.calendar_ids, duplicate.id, survivor.id)) {
                view.updated_at = now;
                views->update(view);
            }
        }
    }
}

void CalendarReconciler::removeDuplicate(
    const Calendar& duplicate, const Calendar& survivor, bool deep)
{
    CalendarRepository* calendars = m_state->calendars();
    // Read again before the removal, since the copy passed in may be older than a change of the
    // default made during the fold.
    const std::optional<Calendar> stored = calendars->getById(duplicate.id);
    const bool wasDefault = stored ? stored->is_default : duplicate.is_default;
    // A discard asks for the deep removal because synced rows are still in the calendar; after a
    // merge the fold has already dealt with them.
    const bool removed
        = deep ? calendars->removeDeep(duplicate.id) : calendars->remove(duplicate.id);
    if (!removed) {
        qWarning().noquote() << "[Reconcile] couldn't remove duplicate calendar" << duplicate.id
                             << "- still holding" << rowCount(m_state, "events", duplicate.id)
                             << "events and" << rowCount(m_state, "tasks", duplicate.id) << "tasks";
        return;
    }
    // The default passes to the survivor only after the removal, and only if the survivor still
    // exists and is not the default already.
    const std::optional<Calendar> kept = calendars->getById(survivor.id);
    if (wasDefault && kept && !kept->is_default)
        calendars->setDefault(survivor.id);
    // Discarded calendars count as well, so finished() reports every duplicate removed in the
    // pass.
    ++m_merged;
}

bool CalendarReconciler::keptSeparate(const QString& first, const QString& second) const
{
    PreferencesRepository* preferences = m_state->preferences();
    if (!preferences)
        return false;
    // A missing or unreadable value gives an empty array, which means that no pair is kept apart.
    const QJsonArray kept
        = QJsonDocument::fromJson(preferences->get(kKeptSeparateKey, QString()).toUtf8()).array();
    return kept.contains(pairKey(first, second));
}

void CalendarReconciler::keepSeparate(const QString& first, const QString& second)
{
    PreferencesRepository* preferences = m_state->preferences();
    // A pair already in the list is not added again, in whichever order the ids come.
    if (!preferences || keptSeparate(first, second))
        return;
    QJsonArray kept
        = QJsonDocument::fromJson(preferences->get(kKeptSeparateKey, QString()).toUtf8()).array();
    // The whole list is read, extended and written back, so pairs chosen earlier are kept.
    kept.append(pairKey(first, second));
    preferences->set(
        kKeptSeparateKey, QString::fromUtf8(QJsonDocument(kept).toJson(QJsonDocument::Compact)));
}

} // namespace Orvessa
