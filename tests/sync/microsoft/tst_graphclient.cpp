/*
 * Runs a CalendarClient over local HTTP against a FakeGraph and checks the signals it emits as
 * well as the requests it sent. Before a test, init makes a new fake and points the Microsoft
 * configuration at it, so a client made afterwards talks to that fake. Tests seed or change the
 * fake directly, call the client, wait on a QSignalSpy and then read the fake's request log. The
 * log grows with each call, so a test that counts the requests of a later round clears it first.
 */
#include "support/FakeGraph.h"
#include "sync/microsoft/AuthService.h"
#include "sync/microsoft/CalendarClient.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

using Microsoft::CalendarClient;

namespace {

// Longest wait for one signal. It must stay well above the request timeout set in init, or a spy
// would give up before the client has reported its own timeout.
constexpr int kWaitMs = 15000;
// The id holds '+', '/' and '=', which have meanings of their own in a URL. An id put into a path
// without encoding would ask for another resource, and the listing test would notice.
const QString kCalendar = QStringLiteral("AAMkAD+cal/1=");
const QString kToken = QStringLiteral("graph-token");

// Builds a plain event body. The times are turned into UTC and written without an offset, because
// the zone stands in its own field beside them. The end is derived from the start: 30 minutes add
// 60 * 30 = 1800 seconds.
QJsonObject timed(const QString& subject, const QDateTime& start, int minutes = 30)
{
    const auto at = [](const QDateTime& time) {
        return QJsonObject { { "dateTime", time.toUTC().toString("yyyy-MM-ddTHH:mm:ss") },
            { "timeZone", "UTC" } };
    };
    return { { "subject", subject }, { "start", at(start) },
        { "end", at(start.addSecs(60 * minutes)) } };
}

// Turns a page into sorted strings, so a comparison does not depend on the order of the items. An
// entry with "@removed" is told by its id, since a removal has no subject to show.
QStringList subjects(const QList<QJsonObject>& items)
{
    QStringList out;
    for (const QJsonObject& item : items)
        out << (item.contains("@removed") ? QStringLiteral("removed ") + item.value("id").toString()
                                          : item.value("subject").toString());
    out.sort();
    return out;
}

} // namespace

// The Graph calendar client against a fake that speaks Graph v1.0 as its
// reference documents it: calendarView delta rounds with their links and
// preferences, the origin rule for links, writes with change keys and
// transaction ids, answers to invitations, and refusals.
class TestGraphClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void listsTheWindowInPages();
    void deltaRoundsGiveTheChanges();
    void staleCursorsExpire();
    void linksStayOnGraph_data();
    void linksStayOnGraph();
    void writesWithChangeKeys();
    void answersReachTheOrganiser();
    void instancesOfASeries();
    void refusals_data();
    void refusals();
    void withoutTokenNothingIsSent();

private:
    // Waits for the outcome, so a test can write a round as one plain call.
    CalendarClient::EventListPage list(CalendarClient& client, const QString& link);
    std::unique_ptr<CalendarClient> client();

    // Replacing it in init drops the former fake with its events, faults and request log, so
    // nothing carries over between tests or data rows.
    std::unique_ptr<FakeGraph> m_graph;
    // Start and end of the window the listings ask for, both in UTC: two years from 2025-01-01.
    QDateTime m_from;
    QDateTime m_to;
};

// Qt Test calls this before each test function and before each data row. A failed QVERIFY here
// keeps that test from running against a half-prepared fake.
void TestGraphClient::init()
{
    m_graph = std::make_unique<FakeGraph>();
    QVERIFY(m_graph->listen());
    m_graph->setAccessToken(kToken);
    m_graph->addCalendar(kCalendar, "Work");
    ProviderConfig config;
    config.clientId = QStringLiteral("id");
    // The configuration is shared by the process, so it has to be set again for the fake of each
    // test.
    config.apiBase = m_graph->base();
    // Keeps the test of a silent server short, and its expected text, "within 1 second(s)",
    // follows from this value.
    config.requestTimeoutMs = 1000;
    Microsoft::AuthService::configure(config);
    m_from = QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC);
    m_to = QDateTime(QDate(2027, 1, 1), QTime(0, 0), Qt::UTC);
}

// Call it after init has stored the configuration. The client gets the token the fake accepts; a
// test that wants a refusal changes the fake's token instead.
std::unique_ptr<CalendarClient> TestGraphClient::client()
{
    auto made = std::make_unique<CalendarClient>();
    made->setAccessToken(kToken);
    return made;
}

// Runs one listing and gives back the page, the second argument of eventsListed. The spies are
// attached before the call, so no signal is missed. On failure the page is empty and the reason
// goes to the log; the caller's own checks then fail.
CalendarClient::EventListPage TestGraphClient::list(CalendarClient& client, const QString& link)
{
    QSignalSpy listed(&client, &CalendarClient::eventsListed);
    QSignalSpy failed(&client, &CalendarClient::requestFailed);
    // The window is passed even when a link is given. The client must then leave it out of the
    // request, which the delta test checks.
    client.listEvents(kCalendar, link, m_from, m_to);
    // This waits for the listing alone, so a refused request is noticed after the full wait, not
    // at once.
    if (!listed.wait(kWaitMs) || !failed.isEmpty()) {
        qWarning() << "listing failed:" << failed;
        return {};
    }
    return listed.first().at(1).value<CalendarClient::EventListPage>();
}

// The 230 daily events and the one running from 23:30 to 00:30 across the start make 231. At 100 a
// page that takes three requests, for 100, 100 and 31 items, which the client must join into one
// page before it emits anything.
void TestGraphClient::listsTheWindowInPages()
{
    // Zero-padded names from E000 to E229. The first starts on 2025-01-02 and the last 230 days
    // after the window's start, so all of them lie well inside it.
    for (int i = 0; i < 230; ++i)
        m_graph->createEvent(kCalendar,
            timed(QStringLiteral("E%1").arg(i, 3, 10, QLatin1Char('0')), m_from.addDays(i + 1)));
    // Outside the window on both sides: not listed.
    m_graph->createEvent(kCalendar, timed("before", m_from.addDays(-2)));
    m_graph->createEvent(kCalendar, timed("after", m_to.addDays(1)));
    // Reaching into the window: listed.
    m_graph->createEvent(kCalendar, timed("across", m_from.addSecs(-1800), 60));

    auto graph = client();
    const CalendarClient::EventListPage page = list(*graph, {});
    QCOMPARE(page.items.size(), 231);
    // E000 comes first although "across" starts earlier, so the items must not be taken as sorted
    // by time.
    QCOMPARE(page.items.first().value("subject").toString(), "E000");
    QVERIFY(subjects(page.items).contains("across"));
    // The token is a whole link, not the bare value after "$deltatoken=". The next round requests
    // it as it is.
    QVERIFY(page.deltaToken.startsWith(m_graph->base() + "/v1.0/"));
    QVERIFY(page.deltaToken.contains("$deltatoken="));

    const auto requests = m_graph->server().requests();
    QCOMPARE(requests.size(), 3);
    // The undecoded target is compared, since a decoded path would not show whether the '/' inside
    // the id had been escaped.
    QCOMPARE(requests[0].target.left(requests[0].target.indexOf('?')),
        "/v1.0/me/calendars/AAMkAD%2Bcal%2F1%3D/calendarView/delta");
    QCOMPARE(requests[0].query.queryItemValue("startDateTime"), "2025-01-01T00:00:00Z");
    QCOMPARE(requests[0].query.queryItemValue("endDateTime"), "2027-01-01T00:00:00Z");
    // The token and the preferences have to go with the following pages too, not just with the
    // first request. The page size travels in the Prefer header, so no "$top" is needed.
    for (const auto& request : requests) {
        QCOMPARE(request.header("authorization"), "Bearer " + kToken.toUtf8());
        QCOMPARE(request.header("prefer"), R"(outlook.timezone="UTC", odata.maxpagesize=100)");
        QVERIFY(!request.query.hasQueryItem("$top") && !request.query.hasQueryItem("$filter"));
    }
    // The second request followed the link of the first answer instead of being built anew from
    // the window.
    QVERIFY(requests[1].query.hasQueryItem("$skiptoken"));
    // Times came in UTC.
    QCOMPARE(page.items.first().value("start").toObject().value("timeZone").toString(), "UTC");
}

// The first round gives the starting point, then four changes are made on the fake and the second
// round must report just those. "kept" is left alone and so must not come up again.
void TestGraphClient::deltaRoundsGiveTheChanges()
{
    const QJsonObject kept = m_graph->createEvent(kCalendar, timed("kept", m_from.addDays(3)));
    const QJsonObject renamed
        = m_graph->createEvent(kCalendar, timed("old name", m_from.addDays(4)));
    const QJsonObject gone = m_graph->createEvent(kCalendar, timed("gone", m_from.addDays(5)));
    const QJsonObject moved
        = m_graph->createEvent(kCalendar, timed("moved away", m_from.addDays(6)));
    auto graph = client();
    const CalendarClient::EventListPage first = list(*graph, {});
    QCOMPARE(first.items.size(), 4);

    // Changed on the fake directly, as another device would do it, so the client can learn of it
    // from the delta round alone.
    m_graph->updateEvent(renamed.value("id").toString(), { { "subject", "new name" } });
    m_graph->deleteEvent(gone.value("id").toString());
    // 30 days past the end of the window is 2027-01-31. The event still exists, but it has left
    // the window, so the round reports it as removed.
    const QJsonObject later = timed("moved away", m_to.addDays(30));
    m_graph->updateEvent(moved.value("id").toString(),
        { { "start", later.value("start") }, { "end", later.value("end") } });
    m_graph->createEvent(kCalendar, timed("added", m_from.addDays(7)));
    m_graph->server().clearRequests();

    const CalendarClient::EventListPage second = list(*graph, first.deltaToken);
    // The expected list must be written in sorted order. Its last two entries also rely on the id
    // of "gone" sorting before that of "moved away", which was created after it.
    QCOMPARE(subjects(second.items),
        (QStringList { "added", "new name", "removed " + gone.value("id").toString(),
            "removed " + moved.value("id").toString() }));
    QVERIFY(second.deltaToken != first.deltaToken);
    // The link was requested as it came, and the window was not sent again.
    QCOMPARE(m_graph->server().requests().size(), 1);
    QVERIFY(!m_graph->server().requests().first().query.hasQueryItem("startDateTime"));

    m_graph->server().clearRequests();
    // A quiet round brings no items but must still bring a link, or the round after it would have
    // nowhere to start.
    const CalendarClient::EventListPage unchanged = list(*graph, second.deltaToken);
    QVERIFY(unchanged.items.isEmpty());
    QVERIFY(!unchanged.deltaToken.isEmpty());
    QCOMPARE(m_graph->server().requests().size(), 1);
    Q_UNUSED(kept);
}

// An expired link is reported by a signal of its own with the calendar's id, so the caller can
// drop the cursor and begin again. The 150 events fill two pages, which the second half of the
// test needs.
void TestGraphClient::staleCursorsExpire()
{
    for (int i = 0; i < 150; ++i)
        m_graph->createEvent(kCalendar, timed("e", m_from.addDays(i + 1)));
    auto graph = client();
    const CalendarClient::EventListPage first = list(*graph, {});
    QVERIFY(!first.deltaToken.isEmpty());
    m_graph->expireDeltaTokens();

    QSignalSpy expired(graph.get(), &CalendarClient::deltaTokenExpired);
    // Attached after the first successful listing and never cleared, so the check at the end
    // covers both expired rounds.
    QSignalSpy listed(graph.get(), &CalendarClient::eventsListed);
    // No window is needed here, as the link already stands for one.
    graph->listEvents(kCalendar, first.deltaToken, {}, {});
    QVERIFY(expired.wait(kWaitMs));
    QCOMPARE(expired.first().first().toString(), kCalendar);

    // A 410 on a later page of a first round drops what came before it.
    FakeService::Fault gone = FakeGraph::fault("GET", "calendarView/delta", 410);
    // Lets the first page through and hits the second. By then 100 events have arrived, and none
    // of them may be emitted as if the listing were whole.
    gone.skip = 1;
    m_graph->addFault(gone);
    expired.clear();
    graph->listEvents(kCalendar, {}, m_from, m_to);
    QVERIFY(expired.wait(kWaitMs));
    QVERIFY(listed.isEmpty());
}

void TestGraphClient::linksStayOnGraph_data()
{
    // Picks the branch that builds the link. "scheme" is never compared by name: it is what the
    // last else handles.
    QTest::addColumn<QString>("kind");
    QTest::newRow("next page on another port") << "next";
    QTest::newRow("stored link elsewhere") << "stored";
    QTest::newRow("stored link outside the version path") << "path";
    QTest::newRow("stored link over another scheme") << "scheme";
}

// The client must refuse a link that leaves its configured base, because following it would hand
// the access token to whoever answers there. Three rows pass such a link in; in "next" it comes
// from the fake's own first answer.
void TestGraphClient::linksStayOnGraph()
{
    QFETCH(QString, kind);
    // A real server listens at the other place, so a request sent there by mistake would be
    // recorded and not just fail to connect.
    LocalHttpServer elsewhere;
    QVERIFY(elsewhere.listen());
    // More than one page of 100, so that the first answer has a next link at all.
    for (int i = 0; i < 120; ++i)
        m_graph->createEvent(kCalendar, timed("e", m_from.addDays(i + 1)));
    QString link;
    if (kind == QLatin1String("next"))
        m_graph->setNextLinkOrigin(elsewhere.url().toString());
    else if (kind == QLatin1String("stored"))
        link = elsewhere.url("/v1.0/me/calendars/x/calendarView/delta?$deltatoken=t").toString();
    else if (kind == QLatin1String("path"))
        link = m_graph->base() + "/beta/me/calendarView/delta?$deltatoken=t";
    else
        link = QString(m_graph->base()).replace("http:", "https:") + "/v1.0/me/calendarView/delta";

    auto graph = client();
    QSignalSpy failed(graph.get(), &CalendarClient::requestFailed);
    QSignalSpy listed(graph.get(), &CalendarClient::eventsListed);
    graph->listEvents(kCalendar, link, m_from, m_to);
    // A bad stored link may be refused inside listEvents itself. The wait sees later signals only,
    // so the spy is looked at first.
    QVERIFY(!failed.isEmpty() || failed.wait(kWaitMs));
    QVERIFY(listed.isEmpty());
    const QString reason = failed.first().first().toString();
    QVERIFY2(reason.contains(kind == QLatin1String("next") || kind == QLatin1String("stored")
                     ? elsewhere.url().toString()
                     : QUrl(link).adjusted(QUrl::RemovePath | QUrl::RemoveQuery).toString()),
        qPrintable(reason));
    // Nothing, and so no token, went there.
    QVERIFY(elsewhere.requests().isEmpty());
}

// Takes one event through its whole life, each step using the id or change key of an earlier one,
// so the steps can't be reordered. eventWritten carries row, id, change key and event;
// eventWriteFailed carries row, reason and HTTP status.
void TestGraphClient::writesWithChangeKeys()
{
    auto graph = client();
    QSignalSpy written(graph.get(), &CalendarClient::eventWritten);
    QSignalSpy deleted(graph.get(), &CalendarClient::eventDeleted);
    QSignalSpy failed(graph.get(), &CalendarClient::eventWriteFailed);

    QJsonObject body = timed("Planning", m_from.addDays(2));
    // The same value goes out with the repeated insert below, and by it the fake knows that it has
    // made this event already.
    body.insert("transactionId", "row-1");
    graph->insertEvent("row-1", kCalendar, body);
    QVERIFY(written.wait(kWaitMs));
    const QString id = written.first().at(1).toString();
    const QString key = written.first().at(2).toString();
    QVERIFY(!id.isEmpty() && !key.isEmpty());
    QCOMPARE(written.first().at(0).toString(), "row-1");
    QCOMPARE(written.first().at(3).toJsonObject().value("subject").toString(), "Planning");
    // Here the decoded path is compared, so the id appears as it was given.
    QCOMPARE(
        m_graph->server().requests().last().path, "/v1.0/me/calendars/" + kCalendar + "/events");

    // The same transaction again makes no second event.
    graph->insertEvent("row-1", kCalendar, body);
    // The spy keeps earlier signals, so from here on the newest one is read with last().
    QVERIFY(written.wait(kWaitMs));
    QCOMPARE(written.last().at(1).toString(), id);
    QCOMPARE(m_graph->eventsOf(kCalendar).size(), 1);

    graph->updateEvent("row-1", kCalendar, id, { { "subject", "Planning 2" } }, key);
    QVERIFY(written.wait(kWaitMs));
    QCOMPARE(m_graph->server().requests().last().method, "PATCH");
    // The bare key is wrapped as a weak entity tag: key abc is sent as W/"abc".
    QCOMPARE(m_graph->server().requests().last().header("if-match"), "W/\"" + key.toUtf8() + '"');
    QCOMPARE(
        m_graph->server().requests().last().json(), (QJsonObject { { "subject", "Planning 2" } }));
    const QString newKey = written.last().at(2).toString();
    // Each write gives the event another key. A caller that keeps the old one has its next write
    // refused, as the step below shows.
    QVERIFY(newKey != key);

    // The old change key is stale now.
    graph->updateEvent("row-1", kCalendar, id, { { "subject", "Planning 3" } }, key);
    QVERIFY(failed.wait(kWaitMs));
    QCOMPARE(failed.last().at(2).toInt(), 412);
    QVERIFY(failed.last().at(1).toString().contains("change key"));
    // A deletion is guarded by the key as well: it fails and the event is still there for the next
    // step.
    graph->deleteEvent("row-1", kCalendar, id, key);
    QVERIFY(failed.wait(kWaitMs));
    QCOMPARE(failed.last().at(2).toInt(), 412);

    // Without a change key no If-Match goes.
    graph->updateEvent("row-1", kCalendar, id, { { "subject", "Planning 4" } }, {});
    QVERIFY(written.wait(kWaitMs));
    QVERIFY(m_graph->server().requests().last().header("if-match").isEmpty());

    // The update without a key changed the event again, so the key of that last answer is needed
    // here, not newKey.
    graph->deleteEvent("row-1", kCalendar, id, written.last().at(2).toString());
    QVERIFY(deleted.wait(kWaitMs));
    QVERIFY(m_graph->eventsOf(kCalendar).isEmpty());
    // Gone already counts as deleted.
    graph->deleteEvent("row-2", kCalendar, id, {});
    QVERIFY(deleted.wait(kWaitMs));
    QCOMPARE(deleted.last().first().toString(), "row-2");
}

// The answer goes to the event by its id, and eventWritten then comes with an empty id and change
// key, because the reply holds no event. A receiver must not take these for new values of the row.
void TestGraphClient::answersReachTheOrganiser()
{
    const QString id = m_graph->createEvent(kCalendar, timed("Invite", m_from.addDays(2)))
                           .value("id")
                           .toString();
    auto graph = client();
    QSignalSpy written(graph.get(), &CalendarClient::eventWritten);
    graph->respondToEvent("row", kCalendar, id, "tentativelyAccept");
    QVERIFY(written.wait(kWaitMs));
    QCOMPARE(written.first().at(0).toString(), "row");
    QVERIFY(
        written.first().at(1).toString().isEmpty() && written.first().at(2).toString().isEmpty());
    QCOMPARE(m_graph->answers().size(), 1);
    QCOMPARE(m_graph->answers().first().value("action").toString(), "tentativelyAccept");
    QCOMPARE(m_graph->answers().first().value("sendResponse").toBool(), true);
    QCOMPARE(
        m_graph->server().requests().last().json(), (QJsonObject { { "sendResponse", true } }));
}

// Five Mondays from 3 March at 08:30 UTC give 3, 10, 17, 24 and 31 March. The range from 10 to 20
// March holds two of them, the 10th and the 17th.
void TestGraphClient::instancesOfASeries()
{
    QJsonObject series = timed("Weekly", QDateTime(QDate(2025, 3, 3), QTime(8, 30), Qt::UTC));
    series.insert("recurrence",
        QJsonObject {
            { "pattern",
                QJsonObject { { "type", "weekly" }, { "interval", 1 },
                    { "daysOfWeek", QJsonArray { "monday" } }, { "firstDayOfWeek", "monday" } } },
            { "range",
                QJsonObject { { "type", "numbered" }, { "startDate", "2025-03-03" },
                    { "numberOfOccurrences", 5 } } } });
    const QString id = m_graph->createEvent(kCalendar, series).value("id").toString();
    QVERIFY(!id.isEmpty());
    auto graph = client();
    QSignalSpy listed(graph.get(), &CalendarClient::instancesListed);
    graph->listInstances("row", kCalendar, id, QDateTime(QDate(2025, 3, 10), QTime(0, 0), Qt::UTC),
        QDateTime(QDate(2025, 3, 20), QTime(0, 0), Qt::UTC));
    QVERIFY(listed.wait(kWaitMs));
    const auto instances = listed.first().at(1).value<QList<QJsonObject>>();
    QCOMPARE(instances.size(), 2);
    QCOMPARE(instances[0].value("originalStart").toString(), "2025-03-10T08:30:00Z");
    QCOMPARE(instances[0].value("seriesMasterId").toString(), id);
}

void TestGraphClient::refusals_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reason");

    // Graph's error code and message are joined as "code: message". An answer that is not JSON is
    // quoted as it came, and a request without an answer has status 0.
    QTest::newRow("another token")
        << "token" << 401 << "InvalidAuthenticationToken: Access token has expired";
    QTest::newRow("throttled") << "429" << 429 << "ApplicationThrottled: Too many requests";
    QTest::newRow("silent") << "silent" << 0 << "No answer from the server within 1 second(s).";
    QTest::newRow("not JSON") << "html" << 503 << "<html>unavailable</html>";
}

// Each fault is met twice, by a listing and then by an insert, since reads and writes report
// through different signals but must give the same reason.
void TestGraphClient::refusals()
{
    QFETCH(QString, fault);
    QFETCH(int, status);
    QFETCH(QString, reason);
    if (fault == QLatin1String("token")) {
        // The fake now wants another token while client() still hands out the old one.
        m_graph->setAccessToken("another");
    } else if (fault == QLatin1String("429")) {
        // The 2 makes the fault last for both requests of this test. With one, the insert would
        // succeed and the wait for its failure would run out.
        FakeService::Fault throttled = FakeGraph::fault("*", "/", 429, 2);
        throttled.retryAfter = 1;
        m_graph->addFault(throttled);
    } else if (fault == QLatin1String("silent")) {
        FakeService::Fault silent = FakeGraph::fault("*", "/", 0, 2);
        // The fake takes the request and gives no answer, so the client's own timeout has to end
        // it.
        silent.silent = true;
        m_graph->addFault(silent);
    } else {
        m_graph->addFault(FakeGraph::fault("*", "/", 503, 2));
    }
    auto graph = client();
    QSignalSpy failed(graph.get(), &CalendarClient::requestFailed);
    graph->listEvents(kCalendar, {}, m_from, m_to);
    QVERIFY(failed.wait(kWaitMs));
    QVERIFY2(failed.first().first().toString().contains(reason),
        qPrintable(failed.first().first().toString()));

    QSignalSpy writeFailed(graph.get(), &CalendarClient::eventWriteFailed);
    graph->insertEvent("row", kCalendar, timed("x", m_from.addDays(1)));
    QVERIFY(writeFailed.wait(kWaitMs));
    QCOMPARE(writeFailed.first().at(2).toInt(), status);
    QVERIFY(writeFailed.first().at(1).toString().contains(reason));
}

// This client is never given a token. The two reads fail through requestFailed and the four writes
// through eventWriteFailed, one signal for each call.
void TestGraphClient::withoutTokenNothingIsSent()
{
    CalendarClient graph;
    QSignalSpy failed(&graph, &CalendarClient::requestFailed);
    QSignalSpy writeFailed(&graph, &CalendarClient::eventWriteFailed);
    graph.listEvents(kCalendar, {}, m_from, m_to);
    graph.listCalendars();
    graph.insertEvent("a", kCalendar, {});
    graph.updateEvent("b", kCalendar, "id", {}, {});
    graph.deleteEvent("c", kCalendar, "id", {});
    graph.respondToEvent("d", kCalendar, "id", "accept");
    // Nothing waits before this check, so the failures must be emitted inside the calls. A
    // receiver has to be connected before it calls the client.
    QCOMPARE(failed.size(), 2);
    QCOMPARE(failed.first().first().toString(), "No Microsoft access token available.");
    QCOMPARE(writeFailed.size(), 4);
    QCOMPARE(writeFailed.first().at(1).toString(), "No Microsoft access token.");
    QCOMPARE(writeFailed.first().at(2).toInt(), 0);
    QVERIFY(m_graph->server().requests().isEmpty());
}

QTEST_GUILESS_MAIN(TestGraphClient)
#include "tst_graphclient.moc"
