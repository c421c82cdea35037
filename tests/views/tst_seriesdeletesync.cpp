/*
 * Pushes deletes and undos made through EventActions to a running Radicale server and compares
 * both ends. A second client, device(), puts the series on the server; sync() pulls it through the
 * proxy into the fixture's database, and after each action another sync() carries the change back.
 * onServer() asks the server directly, past the proxy, so a held request does not disturb it,
 * while liveIds() reads the local rows. One server serves the whole class; calendar, proxy and
 * fixture are made anew for each test.
 */
#include "model/Account.h"
#include "model/UndoStack.h"
#include "storage/AccountRepository.h"
#include "support/DelayingProxy.h"
#include "support/RadicaleServer.h"
#include "sync/caldav/CalDavSyncTestSupport.h"
#include "views/EventActions.h"
#include "views/ViewFixture.h"

#include <QJsonObject>
#include <QTest>

// Deleting a series, or it from an occurrence on, against a real Radicale:
// no moved occurrence stays on the server, and the undo puts everything back
// there too, also when it comes while the delete is on its way (the test's
// proxy holds the request meanwhile).
namespace {

const QString kUser = QStringLiteral("alice");
const QString kPassword = QStringLiteral("wonder land");
// In UTC, like the times in the series text, so that the occurrences computed from it match the
// server's whatever zone the machine is in. Fourteen days later is 17 June, the occurrence that
// the tests delete from.
const QDateTime kFirst(QDate(2024, 6, 3), QTime(9, 0), Qt::UTC); // a Monday

// A weekly series with its occurrences of 10 and 24 June moved a day later,
// as another device stores it.
const QString kSeries = QStringLiteral(
    "BEGIN:VCALENDAR\\nVERSION:2.0\\nPRODID:-//Other device//EN\\n"
    "BEGIN:VEVENT\\nUID:weekly\\nDTSTAMP:20240501T000000Z\\nDTSTART:20240603T090000Z\\n"
    "DTEND:20240603T100000Z\\nRRULE:FREQ=WEEKLY\\nSUMMARY:Weekly sync\\nEND:VEVENT\\n"
    "BEGIN:VEVENT\\nUID:weekly\\nDTSTAMP:20240501T000000Z\\nRECURRENCE-ID:20240610T090000Z\\n"
    "DTSTART:20240611T090000Z\\nDTEND:20240611T100000Z\\nSUMMARY:Weekly sync (10th)\\nEND:VEVENT\\n"
    "BEGIN:VEVENT\\nUID:weekly\\nDTSTAMP:20240501T000000Z\\nRECURRENCE-ID:20240624T090000Z\\n"
    "DTSTART:20240625T090000Z\\nDTEND:20240625T100000Z\\nSUMMARY:Weekly sync (24th)\\nEND:VEVENT\\n"
    "END:VCALENDAR\\n");

// What the server holds of the series: its rule and the recurrence ids of
// its overrides, or nothing.
struct OnServer
{
    bool present = false;
    QString rule;
    QStringList overrides;
    // The exception dates of the series component. They show whether a deleted occurrence has left
    // a trace that its undo should have removed.
    QStringList exdates;
};

} // namespace

class TestSeriesDeleteSync : public QObject
{
    Q_OBJECT

private:
    RadicaleServer m_radicale;
    std::unique_ptr<ViewFixture> m_fixture;
    std::unique_ptr<DelayingProxy> m_proxy;
    QString m_serverUrl; // the calendar on Radicale itself
    Calendar m_calendar;

    // Dumps the calendar's resources and gathers the components with the uid "weekly", whichever
    // resource they lie in. If there are none, the result keeps its defaults and present stays
    // false, which is how a fully deleted series is recognised.
    OnServer onServer()
    {
        OnServer found;
        const QJsonArray resources = QJsonDocument::fromJson(
            device({ QStringLiteral("dump"), m_serverUrl, kUser, kPassword }))
                                         .array();
        for (const QJsonValue& resource : resources) {
            for (const QJsonValue& value :
                resource.toObject().value(QStringLiteral("components")).toArray()) {
                const QJsonObject component = value.toObject();
                if (component.value(QStringLiteral("uid")).toString() != QLatin1String("weekly"))
                    continue;
                found.present = true;
                // The dump has to write an explicit null for the series itself. A missing key
                // would give an undefined value, for which isNull() is false, and the component
                // would then be counted as an override.
                if (component.value(QStringLiteral("recurrence_id")).isNull()) {
                    found.rule = component.value(QStringLiteral("rrule")).toString();
                    for (const QJsonValue& date :
                        component.value(QStringLiteral("exdates")).toArray())
                        found.exdates.append(date.toString());
                } else {
                    found.overrides.append(
                        component.value(QStringLiteral("recurrence_id")).toString());
                }
            }
        }
        found.overrides.sort();
        return found;
    }

    // Each run uses a new client, so nothing but the database carries over from one run to the
    // next. The calendar is read from there too, because m_calendar holds just what init() put in
    // and knows nothing of what earlier runs stored.
    SyncOutcome sync()
    {
        CalDavSyncClient client(m_fixture->state.get());
        client.setTimeout(15000);
        return runSync(client, *m_fixture->state->calendars()->getById(m_calendar.id), kUser,
            kPassword, QStringLiteral("http://127.0.0.1:%1/").arg(m_proxy->port()));
    }

    // Names each local row by its recurrence id, and the series itself, which has none, "master".
    // Digits sort before letters, so "master" comes last in the expected lists. Rows deleted but
    // not yet pushed are not listed.
    QStringList liveIds()
    {
        QStringList ids;
        for (const Event& row : m_fixture->state->events()->getByCalendar(m_calendar.id))
            ids.append(row.recurrence_id.isEmpty() ? QStringLiteral("master") : row.recurrence_id);
        ids.sort();
        return ids;
    }

    // Finds the series by its uid and an empty recurrence id, which sets it apart from its moved
    // occurrences. If it is gone, a default Event is returned, so a caller that needs the series
    // must know it is there.
    Event master()
    {
        const std::optional<Event> found = m_fixture->state->events()->getByUidAndRecurrenceId(
            QStringLiteral("weekly"), m_calendar.id, QString());
        return found ? *m_fixture->state->events()->getById(found->id) : Event();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_radicale.addUser(kUser, kPassword);
        QVERIFY2(m_radicale.start(), qPrintable(m_radicale.output()));
    }

    // A calendar of its own per test, the series on it and pulled through the proxy.
    void init()
    {
        // The name joins the test function and the data row without spaces, such as
        // "deleteandundoreachtheserverfromthe17thon". Both rows of one test thus get their own
        // collection on the server, which outlives them.
        const QString name = QString::fromLatin1(QTest::currentTestFunction()).toLower()
            + QString::fromLatin1(QTest::currentDataTag()).remove(u' ');
        const QString path = QStringLiteral("/alice/%1/").arg(name);
        QVERIFY(m_radicale.makeCalendar(
            kUser, kPassword, path, name, QString(), { QStringLiteral("VEVENT") }));
        m_serverUrl = m_radicale.url(path).toString();
        // Starts out false, so the check below fails unless device() reports success through the
        // pointer.
        bool put = false;
        device({ QStringLiteral("put"), m_serverUrl, kUser, kPassword, QStringLiteral("weekly"),
                   kSeries },
            &put);
        QVERIFY(put);

        m_proxy = std::make_unique<DelayingProxy>(quint16(m_radicale.url().port()));
        // The proxy has to listen before the addresses below are built, since they contain its
        // port.
        QVERIFY(m_proxy->listen());
        m_fixture = std::make_unique<ViewFixture>();
        QVERIFY(m_fixture->start());
        Account account;
        account.id = QStringLiteral("radicale");
        account.name = QStringLiteral("Radicale");
        account.type = QString::fromLatin1(AccountType::CalDAV);
        account.server_url = QStringLiteral("http://127.0.0.1:%1/").arg(m_proxy->port());
        account.username = kUser;
        account.created_at = QDateTime::currentDateTimeUtc();
        account.updated_at = account.created_at;
        QVERIFY(m_fixture->state->accounts()->insert(account));
        m_calendar.id = QStringLiteral("team");
        m_calendar.account_id = account.id;
        // Account and calendar both point to the proxy's port. If either named Radicale's own, its
        // requests would go past the proxy, and the tests could not hold them on the way.
        m_calendar.url = QStringLiteral("http://127.0.0.1:%1%2").arg(m_proxy->port()).arg(path);
        m_calendar.name = QStringLiteral("Team");
        m_calendar.supported_components = QStringLiteral("[\"VEVENT\"]");
        m_calendar.created_at = account.created_at;
        m_calendar.updated_at = account.created_at;
        QVERIFY(m_fixture->state->calendars()->insert(m_calendar));
        const SyncOutcome pulled = sync();
        QVERIFY2(pulled.completed, qPrintable(pulled.reason));
        // Confirms the starting point: the series and both moved occurrences have arrived as three
        // local rows, so a row missing later was removed by the test's own steps.
        QCOMPARE(liveIds(), (QStringList { "20240610T090000Z", "20240624T090000Z", "master" }));
    }

    void cleanup()
    {
        // Taken down in the reverse order of init(): the fixture, whose account points to the
        // proxy, goes before the proxy itself.
        m_fixture.reset();
        m_proxy.reset();
    }

    void deleteAndUndoReachTheServer_data()
    {
        QTest::addColumn<bool>("following");
        QTest::newRow("the whole series") << false;
        QTest::newRow("from the 17th on") << true;
    }

    void deleteAndUndoReachTheServer()
    {
        QFETCH(bool, following);
        QWidget view;
        EventActions actions(m_fixture->state.get(), &view);
        m_fixture->dialogs.scope
            = following ? RecurringEditScope::ThisAndFollowing : RecurringEditScope::AllOccurrences;
        // 17 June is a plain occurrence between the two moved ones. Cutting there has to keep the
        // override of the 10th and drop that of the 24th; the whole-series row passes the same
        // occurrence with the other scope.
        actions.deleteOccurrenceWithUndo(master(), kFirst.addDays(14));
        QVERIFY(m_fixture->state->undoStack()->canUndo());
        SyncOutcome pushed = sync();
        QVERIFY2(pushed.completed, qPrintable(pushed.reason));
        const OnServer deleted = onServer();
        if (following) {
            QVERIFY(deleted.rule.contains(QLatin1String("UNTIL=")));
            QCOMPARE(deleted.overrides, QStringList { "2024-06-10T09:00:00Z" });
            QCOMPARE(liveIds(), (QStringList { "20240610T090000Z", "master" }));
        } else {
            QVERIFY(!deleted.present);
            QCOMPARE(liveIds(), QStringList());
        }

        m_fixture->state->undoStack()->undo();
        pushed = sync();
        QVERIFY2(pushed.completed, qPrintable(pushed.reason));
        const OnServer restored = onServer();
        // Compared in full and not just searched for UNTIL: the server must have the original rule
        // back, with nothing added to it.
        QCOMPARE(restored.rule, QStringLiteral("FREQ=WEEKLY"));
        QCOMPARE(
            restored.overrides, (QStringList { "2024-06-10T09:00:00Z", "2024-06-24T09:00:00Z" }));
        QCOMPARE(liveIds(), (QStringList { "20240610T090000Z", "20240624T090000Z", "master" }));
        // No row may be left waiting. One still "pending" here would mean that the undo restored
        // something which the sync did not carry to the server.
        for (const Event& row : m_fixture->state->events()->getByCalendar(m_calendar.id))
            QCOMPARE(row.sync_status, QStringLiteral("synced"));
    }

    // The undo comes while the server takes the delete: the series and its
    // moved occurrences stay here, pending, and the next run puts them up again.
    void undoWhileTheDeleteIsOnItsWay()
    {
        QWidget view;
        EventActions actions(m_fixture->state.get(), &view);
        m_fixture->dialogs.scope = RecurringEditScope::AllOccurrences;
        actions.deleteOccurrenceWithUndo(master(), kFirst.addDays(14));
        QSignalSpy undone(m_fixture->state->undoStack(), &UndoStack::undone);
        // The undo runs from the proxy's callback, while sync() below is still waiting for the
        // held DELETE. The client has sent the delete by then but has not yet seen its answer.
        m_proxy->hold("DELETE", 1000, [this] { m_fixture->state->undoStack()->undo(); });
        // Just the end of the run is required here, not its success, because the rows changed
        // under it. The run after it has to complete.
        QVERIFY(sync().finished);
        QCOMPARE(undone.count(), 1);
        // When the answer to the DELETE arrives, the client must not remove the three rows, since
        // they were brought back after the request had left.
        QCOMPARE(liveIds(), (QStringList { "20240610T090000Z", "20240624T090000Z", "master" }));

        // Ends the holding, so that the next run passes straight through and does not trigger a
        // second undo.
        m_proxy->hold(QByteArray(), 0);
        const SyncOutcome again = sync();
        QVERIFY2(again.completed, qPrintable(again.reason));
        const OnServer restored = onServer();
        QCOMPARE(restored.rule, QStringLiteral("FREQ=WEEKLY"));
        QCOMPARE(
            restored.overrides, (QStringList { "2024-06-10T09:00:00Z", "2024-06-24T09:00:00Z" }));
        QCOMPARE(liveIds(), (QStringList { "20240610T090000Z", "20240624T090000Z", "master" }));
    }

    // The undo of a moved occurrence's delete comes while the series goes up
    // without it: the occurrence stays here and goes up again, at its moved time.
    void undoWhileTheOccurrencesDeleteIsOnItsWay()
    {
        const std::optional<Event> found = m_fixture->state->events()->getByUidAndRecurrenceId(
            QStringLiteral("weekly"), m_calendar.id, QStringLiteral("20240610T090000Z"));
        QVERIFY(found);
        QWidget view;
        EventActions actions(m_fixture->state.get(), &view);
        answerNextMessageBox(QMessageBox::Yes);
        // The occurrence is a row of its own here, so its moved start, 11 June, is passed with it,
        // and the question is a plain message box instead of a choice of scope.
        actions.deleteOccurrenceWithUndo(*found, found->start_time);
        QCOMPARE(liveIds(), (QStringList { "20240624T090000Z", "master" }));
        // The PUT is held this time, because the series stays on the server: removing one
        // occurrence means uploading the series again without it.
        m_proxy->hold("PUT", 1000, [this] { m_fixture->state->undoStack()->undo(); });
        QVERIFY(sync().finished);
        QCOMPARE(liveIds(), (QStringList { "20240610T090000Z", "20240624T090000Z", "master" }));

        m_proxy->hold(QByteArray(), 0);
        const SyncOutcome again = sync();
        QVERIFY2(again.completed, qPrintable(again.reason));
        const OnServer restored = onServer();
        QCOMPARE(
            restored.overrides, (QStringList { "2024-06-10T09:00:00Z", "2024-06-24T09:00:00Z" }));
        // An exception date left for 10 June would keep that slot struck out in the series
        // although its occurrence is back.
        QVERIFY(restored.exdates.isEmpty());
        const std::optional<Event> back = m_fixture->state->events()->getByUidAndRecurrenceId(
            QStringLiteral("weekly"), m_calendar.id, QStringLiteral("20240610T090000Z"));
        QVERIFY(back);
        // The occurrence returns on the 11th, where it had been moved, and not on the 10th, which
        // its recurrence id names.
        QCOMPARE(back->start_time, QDateTime(QDate(2024, 6, 11), QTime(9, 0), Qt::UTC));
    }
};

QTEST_MAIN(TestSeriesDeleteSync)
#include "tst_seriesdeletesync.moc"
