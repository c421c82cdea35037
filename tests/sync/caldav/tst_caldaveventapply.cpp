/*
 * Applies listings built in memory to a stored calendar and checks what becomes of its events,
 * above all those still waiting for a push. Each test stores a first pull with firstPull(),
 * changes the event "row" the way a user would, and then applies a second listing. The apply works
 * in steps: step() is called until it returns true, and only then does saved() tell whether the
 * result was stored. The outcome is read with plain SQL, so that deleted rows and the change
 * counter can be seen too.
 */
#include "CalDavSyncTestSupport.h"
#include "sync/caldav/CalDavEventApply.h"
#include "sync/common/SteppedWork.h"

#include <QSqlQuery>

namespace {

const QString kPending = QStringLiteral("pending");
const QString kSynced = QStringLiteral("synced");
// The stored title shows whose version won: this one is the user's, kServerTitle the server's, and
// "Row" the one from the first pull.
const QString kLocalTitle = QStringLiteral("Edited here");
const QString kServerTitle = QStringLiteral("Changed there");
const QDateTime kStart(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);

// How the stored row stands before the pull.
enum class Row { Synced, PendingEdit, PendingDelete, UnpushedNew };
// What the listing says of the resource the row came from.
enum class Listed { UnchangedEtag, SameText, ChangedWithText, Missing, WithoutEtag, MovedWithText };

// What is stored of one UID after the pull.
struct Stored
{
    // When false, the other fields hold only their defaults and say nothing about the row.
    bool exists = false;
    QString title;
    QString etag;
    QString href;
    QString status;
    bool deleted = false;
    // Read before and after a pull. A difference means the row was written, even if its visible
    // fields came out the same.
    qint64 changes = 0;
};

// The query does not filter on deleted_at, so a row waiting for its deletion to be pushed is still
// found. A failed query looks the same as a missing row.
Stored storedOf(StateHub* hub, const QString& uid)
{
    QSqlQuery query(hub->database()->db());
    query.prepare(QStringLiteral("SELECT title, etag, href, sync_status, deleted_at, change_count "
                                 "FROM events WHERE uid = ?"));
    query.addBindValue(uid);
    Stored row;
    if (!query.exec() || !query.next())
        return row;
    row.exists = true;
    row.title = query.value(0).toString();
    row.etag = query.value(1).toString();
    row.href = query.value(2).toString();
    row.status = query.value(3).toString();
    // Both NULL and empty text count as not deleted.
    row.deleted = !query.value(4).isNull() && !query.value(4).toString().isEmpty();
    row.changes = query.value(5).toLongLong();
    return row;
}

// The raw text is serialized from the event after its fields are set, so the two agree. Calling it
// again with the values used in firstPull() gives the SameText case.
Event serverEvent(const QString& uid, const QString& title, const QDateTime& start)
{
    Event event;
    event.uid = uid;
    event.title = title;
    event.start_time = start;
    event.end_time = start.addSecs(3600);
    event.raw_icalendar = ICalParser::serializeEventToVCalendar(event);
    return event;
}

// An entry for which the listing carried no event text. With an empty etag it also serves the
// WithoutEtag case; callers set the unchanged flag themselves when they need it.
CalDavPull::Resource<Event> resource(const QString& href, const QString& etag)
{
    CalDavPull::Resource<Event> listed;
    listed.href = href;
    listed.etag = etag;
    return listed;
}

CalDavPull::Resource<Event> withText(const QString& href, const QString& etag, const Event& event)
{
    CalDavPull::Resource<Event> listed = resource(href, etag);
    // Has to be set together with the records, since it is what marks this entry as one that came
    // with its text.
    listed.hasData = true;
    listed.records = { event };
    return listed;
}

// Applies the whole listing, step after step; false when it was not stored.
bool applyAll(SyncFixture& store, const QList<CalDavPull::Resource<Event>>& resources)
{
    CalDavPull::EventListing listing;
    // The Missing cases rest on this: in a complete listing, a resource that is not named is gone
    // from the server.
    listing.complete = true;
    listing.resources = resources;
    CalDavEventApply apply(store.hub.get(), store.calendar, listing);
    // step() returns false while work is left. Nothing happens between the steps here, unlike in
    // editBetweenStepsIsKept.
    while (!apply.step(SteppedWork::kStepMs, {})) { }
    return apply.saved();
}

// "kept", "other" and (unless `withRow` is false) "row" as an earlier pull
// stored them.
bool firstPull(SyncFixture& store, bool withRow)
{
    QList<CalDavPull::Resource<Event>> resources {
        withText(QStringLiteral("/cal/kept.ics"), QStringLiteral("kept-1"),
            serverEvent(QStringLiteral("kept"), QStringLiteral("Kept"), kStart)),
        withText(QStringLiteral("/cal/other.ics"), QStringLiteral("other-1"),
            serverEvent(QStringLiteral("other"), QStringLiteral("Other"), kStart))
    };
    // Left out for an event that exists only locally, because a first pull that held it would give
    // it an etag and an href.
    if (withRow)
        resources.append(withText(QStringLiteral("/cal/row.ics"), QStringLiteral("row-1"),
            serverEvent(QStringLiteral("row"), QStringLiteral("Row"), kStart)));
    return applyAll(store, resources);
}

// "kept" listed again at its stored etag.
CalDavPull::Resource<Event> keptUnchanged()
{
    CalDavPull::Resource<Event> kept
        = resource(QStringLiteral("/cal/kept.ics"), QStringLiteral("kept-1"));
    // The flag goes with the etag "kept-1", which is the one firstPull() stored.
    kept.unchanged = true;
    return kept;
}

} // namespace

// Lets the two enums be used as test data columns. The macro must stand outside any namespace.
Q_DECLARE_METATYPE(Row)
Q_DECLARE_METATYPE(Listed)

class TestCalDavEventApply : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storedRowsAfterAPull_data();
    void storedRowsAfterAPull();
    void editBetweenStepsIsKept_data();
    void editBetweenStepsIsKept();
};

// Every kind of stored row against every answer the listing can give for its
// resource (its text read again as stored, as a full sync does, among
// them), beside a synced row that the same resource listing leaves as it
// is and one whose server copy changed (so that the apply compares, writes
// and deletes in the same run). A row waiting for a push never loses what
// the user made of it, and only a synced row goes when its resource does.
void TestCalDavEventApply::storedRowsAfterAPull_data()
{
    QTest::addColumn<Row>("row");
    QTest::addColumn<Listed>("listed");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("etag");
    QTest::addColumn<QString>("href");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("deleted");
    // Whether the apply may write the row at all, checked through its change counter. It catches
    // needless writes that leave the same values behind.
    QTest::addColumn<bool>("rewritten");

    const QString href = QStringLiteral("/cal/row.ics");
    const QString moved = QStringLiteral("/cal/moved.ics");
    const QString stored = QStringLiteral("row-1");
    const QString changed = QStringLiteral("row-2");
    const QString original = QStringLiteral("Row");
    struct Case
    {
        const char* name;
        Row row;
        Listed listed;
        bool exists;
        QString title;
        QString etag;
        QString href;
        QString status;
        bool deleted;
        bool rewritten;
    };
    // In "edit, changed" the user's title stays but the etag moves on to row-2, the version now on
    // the server. In "edit, missing" the etag is emptied while the href and the pending status
    // stay. In "new, same text" a row that never had an href is matched by its UID and takes row-1
    // and the listed href.
    const QList<Case> cases {
        { "synced, unchanged", Row::Synced, Listed::UnchangedEtag, true, original, stored, href,
            kSynced, false, false },
        { "synced, same text", Row::Synced, Listed::SameText, true, original, stored, href, kSynced,
            false, false },
        { "synced, changed", Row::Synced, Listed::ChangedWithText, true, kServerTitle, changed,
            href, kSynced, false, true },
        { "synced, missing", Row::Synced, Listed::Missing, false, {}, {}, {}, {}, false, false },
        { "synced, without etag", Row::Synced, Listed::WithoutEtag, true, original, stored, href,
            kSynced, false, false },
        { "synced, moved", Row::Synced, Listed::MovedWithText, true, kServerTitle, changed, moved,
            kSynced, false, true },
        { "edit, unchanged", Row::PendingEdit, Listed::UnchangedEtag, true, kLocalTitle, stored,
            href, kPending, false, false },
        { "edit, same text", Row::PendingEdit, Listed::SameText, true, kLocalTitle, stored, href,
            kPending, false, false },
        { "edit, changed", Row::PendingEdit, Listed::ChangedWithText, true, kLocalTitle, changed,
            href, kPending, false, true },
        { "edit, missing", Row::PendingEdit, Listed::Missing, true, kLocalTitle, QString(), href,
            kPending, false, true },
        { "edit, without etag", Row::PendingEdit, Listed::WithoutEtag, true, kLocalTitle, stored,
            href, kPending, false, false },
        { "edit, moved", Row::PendingEdit, Listed::MovedWithText, true, kLocalTitle, changed, moved,
            kPending, false, true },
        { "delete, unchanged", Row::PendingDelete, Listed::UnchangedEtag, true, original, stored,
            href, kPending, true, false },
        { "delete, same text", Row::PendingDelete, Listed::SameText, true, original, stored, href,
            kPending, true, false },
        { "delete, changed", Row::PendingDelete, Listed::ChangedWithText, true, original, changed,
            href, kPending, true, true },
        { "delete, missing", Row::PendingDelete, Listed::Missing, true, original, QString(), href,
            kPending, true, true },
        { "delete, without etag", Row::PendingDelete, Listed::WithoutEtag, true, original, stored,
            href, kPending, true, false },
        { "new, unchanged", Row::UnpushedNew, Listed::UnchangedEtag, true, kLocalTitle, QString(),
            QString(), kPending, false, false },
        { "new, same text", Row::UnpushedNew, Listed::SameText, true, kLocalTitle, stored, href,
            kPending, false, true },
        { "new, changed", Row::UnpushedNew, Listed::ChangedWithText, true, kLocalTitle, changed,
            href, kPending, false, true },
        { "new, missing", Row::UnpushedNew, Listed::Missing, true, kLocalTitle, QString(),
            QString(), kPending, false, false },
        { "new, without etag", Row::UnpushedNew, Listed::WithoutEtag, true, kLocalTitle, QString(),
            QString(), kPending, false, false },
    };
    // The values must be streamed in the order of the addColumn() calls. Qt Test checks only their
    // types, so swapping two strings, such as etag and href, would not be noticed here.
    for (const Case& c : cases)
        QTest::newRow(c.name) << c.row << c.listed << c.exists << c.title << c.etag << c.href
                              << c.status << c.deleted << c.rewritten;
}

// Works in a fixed order: first pull, the user's change, a snapshot of the counters, second pull,
// comparison. The row and listed columns pick the change and the listing; the other columns hold
// the expected result.
void TestCalDavEventApply::storedRowsAfterAPull()
{
    QFETCH(Row, row);
    QFETCH(Listed, listed);
    SyncFixture store;
    QVERIFY(store.open(QStringLiteral("http://127.0.0.1:1/cal/")));
    StateHub* hub = store.hub.get();
    const QString uid = QStringLiteral("row");
    const QString href = QStringLiteral("/cal/row.ics");

    QVERIFY(firstPull(store, row != Row::UnpushedNew));

    switch (row) {
    case Row::Synced:
        break;
    case Row::PendingEdit: {
        // The row must exist to be dereferenced, which the first pull has seen to. The pending
        // status is set by hand as part of the edit.
        Event event = *store.row(uid);
        event.title = kLocalTitle;
        event.sync_status = kPending;
        QVERIFY(hub->events()->update(event));
        break;
    }
    case Row::PendingDelete:
        // Removing an event that the server knows keeps its row, marked as deleted and pending,
        // until the deletion is pushed. The "delete" cases expect to find it.
        QVERIFY(hub->events()->remove(store.row(uid)->id));
        break;
    case Row::UnpushedNew:
        // Uses the same UID as the resource listed below, but has no etag or href yet, so only the
        // UID can bring the two together.
        store.addLocalEvent(uid, kLocalTitle, kStart);
        break;
    }
    // Taken after the user's change and before the second pull, so that a difference in the
    // counter comes from the apply alone.
    const Stored before = storedOf(hub, uid);
    const qint64 keptChanges = storedOf(hub, QStringLiteral("kept")).changes;

    QList<CalDavPull::Resource<Event>> next { keptUnchanged(),
        withText(QStringLiteral("/cal/other.ics"), QStringLiteral("other-2"),
            serverEvent(QStringLiteral("other"), QStringLiteral("Other there"), kStart)) };
    // Differs from the stored event in title and in time: 1800 seconds move the start from 9:00 to
    // 9:30.
    const Event changed = serverEvent(uid, kServerTitle, kStart.addSecs(1800));
    switch (listed) {
    case Listed::UnchangedEtag: {
        CalDavPull::Resource<Event> same = resource(href, QStringLiteral("row-1"));
        same.unchanged = true;
        next.append(same);
        break;
    }
    case Listed::SameText:
        next.append(withText(
            href, QStringLiteral("row-1"), serverEvent(uid, QStringLiteral("Row"), kStart)));
        break;
    case Listed::ChangedWithText:
        next.append(withText(href, QStringLiteral("row-2"), changed));
        break;
    // Nothing is appended, because leaving the resource out is how a listing says that it is gone.
    case Listed::Missing:
        break;
    case Listed::WithoutEtag:
        next.append(resource(href, QString()));
        break;
    case Listed::MovedWithText:
        // The UID appears under a new href while the old one is no longer listed. The apply has to
        // see one moved event, and must not delete the row because its old resource is missing.
        next.append(withText(QStringLiteral("/cal/moved.ics"), QStringLiteral("row-2"), changed));
        break;
    }
    QVERIFY(applyAll(store, next));

    const Stored after = storedOf(hub, uid);
    QTEST(after.exists, "exists");
    // A removed row has no values to compare, only the fact that it is gone.
    if (after.exists) {
        QTEST(after.title, "title");
        QTEST(after.etag, "etag");
        QTEST(after.href, "href");
        QTEST(after.status, "status");
        QTEST(after.deleted, "deleted");
        QTEST(after.changes != before.changes, "rewritten");
    }
    // The resources around it: one left as it is, one changed.
    QCOMPARE(storedOf(hub, QStringLiteral("kept")).changes, keptChanges);
    QCOMPARE(storedOf(hub, QStringLiteral("other")).title, QStringLiteral("Other there"));
    QCOMPARE(storedOf(hub, QStringLiteral("other")).etag, QStringLiteral("other-2"));
}

// A row the user edits while the apply runs (after it read the stored rows)
// keeps the edit, whether its resource changed or went.
void TestCalDavEventApply::editBetweenStepsIsKept_data()
{
    QTest::addColumn<bool>("gone");
    QTest::addColumn<QString>("etag");
    // The etag column differs although the title is kept in both rows: a changed resource still
    // hands over its new etag, and a vanished one leaves it empty.
    QTest::newRow("changed there") << false << QStringLiteral("row-2");
    QTest::newRow("gone there") << true << QString();
}

// Steps the apply by hand, because applyAll() leaves no gap in which the user could edit.
void TestCalDavEventApply::editBetweenStepsIsKept()
{
    QFETCH(bool, gone);
    SyncFixture store;
    QVERIFY(store.open(QStringLiteral("http://127.0.0.1:1/cal/")));
    StateHub* hub = store.hub.get();
    const QString uid = QStringLiteral("row");
    const QString href = QStringLiteral("/cal/row.ics");
    QVERIFY(firstPull(store, true));

    CalDavPull::EventListing next;
    next.complete = true;
    // When the resource is gone, "row" is simply not listed. "kept" is there in both cases, so the
    // listing is never empty.
    next.resources = { keptUnchanged() };
    if (!gone)
        next.resources.append(
            withText(href, QStringLiteral("row-2"), serverEvent(uid, kServerTitle, kStart)));
    CalDavEventApply apply(hub, store.calendar, next);
    // The first steps read what is stored; the user edits before any write.
    QVERIFY(!apply.step(SteppedWork::kStepMs, {}));
    Event event = *store.row(uid);
    event.title = kLocalTitle;
    event.sync_status = kPending;
    // From here on the copy the apply read in its first step is out of date. It saw a synced row,
    // which it would be free to overwrite or delete, so the later steps have to notice the edit
    // before they write.
    QVERIFY(hub->events()->update(event));
    while (!apply.step(SteppedWork::kStepMs, {})) { }
    QVERIFY(apply.saved());

    const Stored after = storedOf(hub, uid);
    QVERIFY(after.exists);
    QCOMPARE(after.title, kLocalTitle);
    QCOMPARE(after.status, kPending);
    // The edit survives, yet the row still learns what the listing said about its resource.
    QTEST(after.etag, "etag");
}

QTEST_GUILESS_MAIN(TestCalDavEventApply)
#include "tst_caldaveventapply.moc"
