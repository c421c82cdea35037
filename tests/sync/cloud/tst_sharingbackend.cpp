/*
 * Drives SharingBackend against a fake cloud and checks both what the callbacks report and which
 * requests went out. Three helpers turn the callback-style calls into plain return values by
 * running the event loop until an answer arrives. Every test gets a new CloudFixture, with Ada
 * owning the shared calendar, so request logs, members and injected faults do not carry over. The
 * failure cases cover refusals, a silent server, ids that cannot form a path segment, and a
 * backend without an API client.
 */
#include "CloudTestSupport.h"
#include "sync/cloud/SharingBackend.h"

using Orvessa::SharingBackend;

namespace {

// Contains "@" and "/" on purpose: in a request path it must appear as "a%40b%2Fc", since a bare
// slash would split it into two segments.
const QString kShared = QStringLiteral("a@b/c");

} // namespace

class TestSharingBackend : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void listsMembers();
    void sharesAndRemoves();
    void shareFailures_data();
    void shareFailures();
    void unusableIdsAreNeverSent_data();
    void unusableIdsAreNeverSent();
    void withoutApiClient();

private:
    // The optional separates "not called yet" from "called with an empty list", which is a valid
    // answer. qWaitFor() tests the condition before it waits, so a callback that runs straight
    // away works too.
    QList<OrvoAccount::ShareMember> members(SharingBackend& backend, const QString& calendarId)
    {
        std::optional<QList<OrvoAccount::ShareMember>> listed;
        backend.listMembers(
            calendarId, [&listed](QList<OrvoAccount::ShareMember> found) { listed = found; });
        if (!QTest::qWaitFor([&listed] { return listed.has_value(); }, 10000))
            qWarning("no list");
        return listed.value_or(QList<OrvoAccount::ShareMember>());
    }
    // Returns the success flag and the message. An empty role leaves the choice to the backend.
    // The fallback text "no answer" differs from the messages the tests expect, so a callback that
    // does not come cannot pass as a reported failure.
    std::pair<bool, QString> share(SharingBackend& backend, const QString& calendarId,
        const QString& userId, const QString& role = QString())
    {
        std::optional<std::pair<bool, QString>> result;
        backend.shareWith(calendarId, userId, role,
            [&result](bool ok, QString message) { result = std::make_pair(ok, message); });
        if (!QTest::qWaitFor([&result] { return result.has_value(); }, 10000))
            qWarning("no answer");
        return result.value_or(std::make_pair(false, QStringLiteral("no answer")));
    }
    // An empty result means that the callback did not come within ten seconds, while false means
    // that the backend reported failure. Tests therefore compare with std::optional<bool>(false)
    // rather than just testing for a missing true.
    std::optional<bool> remove(
        SharingBackend& backend, const QString& calendarId, const QString& userId)
    {
        std::optional<bool> result;
        backend.removeShare(calendarId, userId, [&result](bool ok) { result = ok; });
        if (!QTest::qWaitFor([&result] { return result.has_value(); }, 10000))
            qWarning("no answer");
        return result;
    }

    std::unique_ptr<CloudFixture> f;
};

void TestSharingBackend::init()
{
    f = std::make_unique<CloudFixture>();
    QVERIFY(f->open());
    f->cloud.addCalendar(CloudFixture::kAda, kShared, QStringLiteral("Family"));
    // The group makes Bob and "a/b" people Ada may share with; someone outside it is refused with
    // 403. Only Bob gets a display name.
    f->cloud.groups = { { CloudFixture::kAda, CloudFixture::kBob, QStringLiteral("a/b") } };
    f->cloud.displayNames.insert(CloudFixture::kBob, QStringLiteral("Bob Builder"));
}

void TestSharingBackend::cleanup()
{
    f.reset();
}

// The members reply becomes ShareMember records in its order; a calendar the
// cloud does not know lists nobody.
void TestSharingBackend::listsMembers()
{
    SharingBackend backend(f->api(), nullptr);
    QVERIFY(members(backend, kShared).isEmpty());
    // Members are written straight into the fake instead of going through a share, so the test
    // fixes the order, role and joining time itself.
    FakeCloud::Calendar* calendar = f->cloud.calendar(CloudFixture::kAda, kShared);
    calendar->members = { CloudFixture::kBob, QStringLiteral("a/b") };
    calendar->memberships.insert(
        CloudFixture::kBob, { QStringLiteral("editor"), QStringLiteral("2025-03-01T10:00:00Z") });
    const QList<OrvoAccount::ShareMember> listed = members(backend, kShared);
    QCOMPARE(listed.size(), 2);
    QCOMPARE(listed[0].id, CloudFixture::kBob);
    QCOMPARE(listed[0].userId, CloudFixture::kBob);
    QCOMPARE(listed[0].email, CloudFixture::kBob);
    QCOMPARE(listed[0].displayName, QStringLiteral("Bob Builder"));
    QCOMPARE(listed[0].role, QStringLiteral("editor"));
    QCOMPARE(listed[0].joinedAt, QStringLiteral("2025-03-01T10:00:00Z"));
    // This member has no display name and no membership entry; the user id must still come
    // through, with the email left empty.
    QCOMPARE(listed[1].userId, QStringLiteral("a/b"));
    QCOMPARE(listed[1].email, QString());
    QCOMPARE(f->requests().last(), QStringLiteral("GET /calendars/a%40b%2Fc/members"));
    QVERIFY(members(backend, QStringLiteral("unknown")).isEmpty());
}

// A share goes out with role "member" when none is given; ids are one
// path segment each ("a/b" as "a%2Fb").
void TestSharingBackend::sharesAndRemoves()
{
    SharingBackend backend(f->api(), nullptr);
    QCOMPARE(share(backend, kShared, QStringLiteral("a/b")), std::make_pair(true, QString()));
    QCOMPARE(f->requests().last(), QStringLiteral("POST /calendars/a%40b%2Fc/share"));
    // Compares the whole body, so an extra or missing field fails as well.
    QCOMPARE(f->cloud.apiRequests().last().body,
        QJsonObject({ { "user_id", "a/b" }, { "role", "member" } }));
    QCOMPARE(share(backend, kShared, CloudFixture::kBob, QStringLiteral("editor")).first, true);
    QCOMPARE(f->cloud.apiRequests().last().body.value("role").toString(), QStringLiteral("editor"));
    // Members appear in the order in which they were shared with.
    QCOMPARE(f->cloud.calendar(CloudFixture::kAda, kShared)->members,
        QStringList({ QStringLiteral("a/b"), CloudFixture::kBob }));

    QCOMPARE(remove(backend, kShared, QStringLiteral("a/b")), std::optional<bool>(true));
    QCOMPARE(f->requests().last(), QStringLiteral("DELETE /calendars/a%40b%2Fc/share/a%2Fb"));
    QCOMPARE(f->cloud.calendar(CloudFixture::kAda, kShared)->members,
        QStringList { CloudFixture::kBob });
    // "a/b" was removed just above, so a second removal must report false.
    QCOMPARE(remove(backend, kShared, QStringLiteral("a/b")), std::optional<bool>(false));
}

// The first two rows show where the message comes from: without a text in the reply it is built
// from the HTTP status, otherwise the cloud's own text is passed on. The last row uses Bob, whom
// the group allows, so the missing reply is the only reason to fail.
void TestSharingBackend::shareFailures_data()
{
    QTest::addColumn<QString>("calendarId");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QString>("message");
    // Someone outside the group: 403 without a reason.
    QTest::newRow("403 without a text") << kShared << QStringLiteral("eve@example.org") << false
                                        << QStringLiteral("Sharing failed (HTTP 403)");
    // Bob's calendar that Bob shares with Ada.
    QTest::newRow("the cloud's text") << QStringLiteral("bobs") << QStringLiteral("a/b") << false
                                      << QStringLiteral("Only the calendar's owner can share it");
    QTest::newRow("no answer") << kShared << CloudFixture::kBob << true
                               << QStringLiteral("Sharing failed (no answer from the server)");
}

void TestSharingBackend::shareFailures()
{
    QFETCH(QString, calendarId);
    QFETCH(QString, userId);
    QFETCH(bool, silent);
    QFETCH(QString, message);
    // Ada is a member but not the owner, which is what the "bobs" row needs; the calendar is added
    // for the other rows too.
    f->cloud.addCalendar(CloudFixture::kBob, QStringLiteral("bobs"), QStringLiteral("Bob's"))
        .members.append(CloudFixture::kAda);
    // The pattern matches only paths ending in "/share". The backend has to give up by itself
    // within the helper's ten seconds, or the message would be the helper's "no answer".
    if (silent) {
        FakeCloud::Fault quiet;
        quiet.path = QRegularExpression(QStringLiteral("/share$"));
        quiet.silent = true;
        f->cloud.addFault(quiet);
    }
    SharingBackend backend(f->api(), nullptr);
    QCOMPARE(share(backend, calendarId, userId), std::make_pair(false, message));
    QVERIFY(f->cloud.calendar(CloudFixture::kAda, kShared)->members.isEmpty());
}

// Gives six rows, each bad id once as calendar and once as user, with the other id valid. "." and
// ".." are relative path segments that URL handling may resolve away, and an empty id leaves no
// segment at all, so the request could reach a different resource.
void TestSharingBackend::unusableIdsAreNeverSent_data()
{
    QTest::addColumn<QString>("calendarId");
    QTest::addColumn<QString>("userId");
    for (const char* id : { "", ".", ".." }) {
        QTest::addRow("calendar \"%s\"", id) << QString::fromLatin1(id) << CloudFixture::kBob;
        QTest::addRow("user \"%s\"", id) << kShared << QString::fromLatin1(id);
    }
}

void TestSharingBackend::unusableIdsAreNeverSent()
{
    QFETCH(QString, calendarId);
    QFETCH(QString, userId);
    SharingBackend backend(f->api(), nullptr);
    // Listing takes only a calendar id. In the rows with a bad user the calendar is valid, so
    // listing would send a real request and break the count of 0 below.
    if (userId == CloudFixture::kBob)
        QVERIFY(members(backend, calendarId).isEmpty());
    QCOMPARE(share(backend, calendarId, userId),
        std::make_pair(false, QStringLiteral("Sharing failed (unusable id)")));
    QCOMPARE(remove(backend, calendarId, userId), std::optional<bool>(false));
    QCOMPARE(f->logged(), 0);
}

// Without a client the callbacks must still be called, each with its failure value; otherwise the
// helpers would run into their timeouts.
void TestSharingBackend::withoutApiClient()
{
    SharingBackend backend(nullptr, nullptr);
    QVERIFY(members(backend, kShared).isEmpty());
    QCOMPARE(share(backend, kShared, CloudFixture::kBob),
        std::make_pair(false, QStringLiteral("Not signed in")));
    QCOMPARE(remove(backend, kShared, CloudFixture::kBob), std::optional<bool>(false));
    // With an empty userId, memberIdFor() falls back to "gm-1"; once userId is set, that wins.
    OrvoAccount::GroupMember member { QStringLiteral("gm-1"), QString(), QString(), QString() };
    QCOMPARE(backend.memberIdFor(member), QStringLiteral("gm-1"));
    member.userId = CloudFixture::kBob;
    QCOMPARE(backend.memberIdFor(member), CloudFixture::kBob);
}

QTEST_GUILESS_MAIN(TestSharingBackend)
#include "tst_sharingbackend.moc"
