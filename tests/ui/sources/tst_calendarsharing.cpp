/*
 * Signs in to a fake cloud running on this machine, then shares calendars through the sources
 * dialog and compares what the window shows with what the cloud received. init() builds the parts
 * in order of need: cloud, fixture, sign-in, main window, dialog; cleanup() takes them down the
 * other way round. Two logs carry most of the checks: the cloud's requests, counted from a mark
 * taken before the action, and the main window's count of sync passes. The window's lists load
 * asynchronously, so a test waits with sharingWindow() before it clicks and again after each
 * change.
 */
#include "SourcesFixture.h"
#include "app/AppState.h"
#include "platform/orvoaccount/AuthClient.h"
#include "platform/orvoaccount/Client.h"
#include "platform/orvoaccount/ShareMembersDialog.h"
#include "support/FakeCloud.h"
#include "sync/cloud/ConfigSyncService.h"
#include "ui/sources/CalendarRow.h"
#include "ui/sources/ManageSourcesDialog.h"

#include <QLabel>
#include <QSignalSpy>

using OrvoAccount::ShareMembersDialog;

namespace {

// Ada is the one who signs in, so the request log is read under her name; Bob is somebody to share
// with.
const QString kAda = QStringLiteral("ada@example.org");
const QString kBob = QStringLiteral("bob@example.org");
const QString kPassword = QStringLiteral("correct horse");
const QString kCloudAccount = QStringLiteral("cloud");

} // namespace

// The "Share…" entry of a calendar of the cloud account, against a fake
// cloud of the test's own: an on-device calendar moves to the cloud first,
// then the sharing window lists who has it and whom of the group it can go
// to, shares and takes access away.
class TestCalendarSharing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void shareEntryOnlyForTheCloudAccount();
    void onDeviceCalendarMovesThenTheWindowOpens();
    void sharingWindowSharesAndRemoves();
    void refusalsAreShown();
    void cloudCalendarOpensAtOnce();
    void calendarsThatCannotMove();
    void deletedWhileMovingOpensNothing();
    void nobodyInTheGroup();

private:
    // Finds the row by its object name, which ends in the calendar id. Null if the dialog has not
    // been refreshed since the calendar was added.
    QWidget* row(const QString& calendarId) const
    {
        return m_dialog->findChild<QWidget*>(QStringLiteral("calendarRow-") + calendarId);
    }
    // The sharing window once both of its lists have arrived.
    ShareMembersDialog* sharingWindow()
    {
        ShareMembersDialog* window = nullptr;
        // The window is looked up again on each poll because it may not exist yet. Having more
        // than one button means that a person's row has arrived beside the window's own Close
        // button, and a disabled button means that it is still busy. With nobody to list this
        // would time out, so nobodyInTheGroup() polls for its texts instead. After ten seconds the
        // result is null.
        const bool shown = QTest::qWaitFor(
            [&] {
                window = m_dialog->findChild<ShareMembersDialog*>();
                if (!window || !window->isVisible())
                    return false;
                const QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
                return buttons.size() > 1
                    && std::all_of(buttons.cbegin(), buttons.cend(),
                        [](QPushButton* button) { return button->isEnabled(); });
            },
            10000);
        return shown ? window : nullptr;
    }
    static QStringList rows(ShareMembersDialog* window, const QString& kind)
    {
        QStringList names;
        for (QFrame* frame : window->findChildren<QFrame*>()) {
            if (frame->objectName().startsWith(kind + u':') && !frame->isHidden())
                names.append(frame->objectName().mid(kind.size() + 1));
        }
        names.sort();
        return names;
    }
    // The button inside one person's row, named like "member:a/b", or null when there is no such
    // row.
    static QPushButton* button(ShareMembersDialog* window, const QString& rowName)
    {
        auto* frame = window->findChild<QFrame*>(rowName);
        return frame ? frame->findChild<QPushButton*>() : nullptr;
    }
    // Compares the whole text, not a part of it. Only labels hidden themselves are skipped; one
    // inside a hidden parent still counts.
    static bool shows(QWidget* window, const QString& text)
    {
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (!label->isHidden() && label->text() == text)
                return true;
        }
        return false;
    }
    // Ada's requests as lines such as "GET /calendars/family/members", with the path of the API's
    // base address cut off. `from` is the size of the log at an earlier moment, so only what came
    // later is listed. The target keeps its percent escapes, which some tests compare.
    QStringList requests(qsizetype from = 0) const
    {
        const qsizetype base = m_cloud->apiUrl().path().size();
        QStringList lines;
        const QList<FakeCloud::Logged> logged = m_cloud->apiRequests(kAda);
        for (qsizetype i = from; i < logged.size(); ++i)
            lines.append(QString::fromLatin1(logged[i].method) + u' '
                + QString::fromLatin1(logged[i].target.mid(base)));
        return lines;
    }
    // Adds the local row only; a calendar that the cloud should know as well is added to m_cloud
    // separately. Sync is off for it, as the tests compare exact lists of requests.
    Calendar addCalendar(const QString& id, const QString& url, const QString& accountId)
    {
        Calendar calendar = SourcesFixture::calendar(id, accountId, QStringLiteral("Family"));
        calendar.url = url;
        calendar.sync_enabled = false;
        m_fixture->add(calendar);
        return calendar;
    }

    // Members are destroyed in reverse order, so even without cleanup() the dialog would go before
    // the state it shows, and the cloud last.
    std::unique_ptr<FakeCloud> m_cloud;
    std::unique_ptr<SourcesFixture> m_fixture;
    std::unique_ptr<FakeMainWindow> m_main;
    std::unique_ptr<ManageSourcesDialog> m_dialog;
};

void TestCalendarSharing::init()
{
    m_cloud = std::make_unique<FakeCloud>();
    m_cloud->addUser(kAda, kPassword);
    m_cloud->addUser(kBob, kPassword);
    // One group of three. The id "a/b" holds a slash so that a request which fails to escape it
    // would show up as a path with one segment too many.
    m_cloud->groups = { { kAda, kBob, QStringLiteral("a/b") } };
    m_cloud->displayNames.insert(kBob, QStringLiteral("Bob Builder"));
    QVERIFY(m_cloud->listen());
    // The program takes the service addresses from the environment, so they must be set before the
    // fixture starts.
    qputenv("AUTH_API_URL", m_cloud->authUrl().toString().toUtf8());
    qputenv("SYNC_API_URL", m_cloud->apiUrl().toString().toUtf8());
    qputenv("ACCOUNT_API_URL", m_cloud->accountUrl().toString().toUtf8());
    m_fixture = std::make_unique<SourcesFixture>();
    // The result is kept and checked only after the variables are gone; a QVERIFY here would
    // return on failure and leave them set for the tests that follow.
    const bool started = m_fixture->start();
    for (const char* variable : { "AUTH_API_URL", "SYNC_API_URL", "ACCOUNT_API_URL" })
        qunsetenv(variable);
    QVERIFY(started);
    AppState* state = m_fixture->state();
    QVERIFY(
        m_fixture->add(SourcesFixture::account(kCloudAccount, "Orvessa", AccountType::Orvessa)));
    // Both spies exist before the login so that no signal is missed. wait() only counts a signal
    // that arrives while it runs, so the second wait relies on syncNowRequested coming after
    // loginSucceeded.
    QSignalSpy chainDone(state, &AppState::syncNowRequested);
    QSignalSpy signedIn(state->orvoAccount()->auth(), &OrvoAccount::AuthClient::loginSucceeded);
    state->orvoAccount()->auth()->login(kAda, kPassword);
    QVERIFY(signedIn.wait(5000));
    QVERIFY(chainDone.wait(5000));
    // The sign-in's configuration cycle ends before the tests count requests.
    QTRY_VERIFY_WITH_TIMEOUT(!state->configSync()->isSyncing(), 5000);
    m_main = std::make_unique<FakeMainWindow>();
    m_dialog = std::make_unique<ManageSourcesDialog>(state, m_main.get(), nullptr);
    m_dialog->show();
}

void TestCalendarSharing::cleanup()
{
    // The dialog was given the state and the main window and must go before them. The cloud goes
    // last, so that its clients never outlive it.
    m_dialog.reset();
    m_main.reset();
    m_fixture.reset();
    m_cloud.reset();
}

void TestCalendarSharing::shareEntryOnlyForTheCloudAccount()
{
    QVERIFY(m_fixture->add(SourcesFixture::account("dav", "Server", AccountType::CalDAV)));
    addCalendar(QStringLiteral("family"), QStringLiteral("local://calendar/family"), kCloudAccount);
    addCalendar(QStringLiteral("server"), QStringLiteral("https://dav.example.org/c/"), "dav");
    // The dialog was already open when the calendars were added, so their rows only appear after a
    // refresh.
    m_dialog->refresh();
    QVERIFY(SourcesDriver::menuEntries(row("family"), "calendarMenu").contains("Share…"));
    QVERIFY(!SourcesDriver::menuEntries(row("server"), "calendarMenu").contains("Share…"));
}

// Its events and tasks go up after the registration, the row takes the
// cloud address, and the window opens for the new server id.
void TestCalendarSharing::onDeviceCalendarMovesThenTheWindowOpens()
{
    addCalendar(QStringLiteral("family"), QStringLiteral("local://calendar/family"), kCloudAccount);
    QVERIFY(m_fixture->addEvent(QStringLiteral("family"), QStringLiteral("dinner")));
    QVERIFY(m_fixture->addTask(QStringLiteral("family"), QStringLiteral("shopping")));
    m_dialog->refresh();
    // The sign-in has left requests of its own in the log; this mark keeps them out of the
    // comparison.
    const qsizetype before = m_cloud->apiRequests(kAda).size();
    QVERIFY(SourcesDriver::choose(row("family"), "calendarMenu", "Share…"));
    ShareMembersDialog* window = sharingWindow();
    QVERIFY(window);
    QStringList sent = requests(before);
    // Registration must come first, since the cloud cannot take events for a calendar it does not
    // know, and the member list comes last, when the window opens. The two uploads between them
    // may go in either order and are sorted before they are compared.
    QCOMPARE(sent.takeFirst(), QStringLiteral("POST /calendars"));
    QCOMPARE(sent.takeLast(), QStringLiteral("GET /calendars/family/members"));
    sent.sort();
    QCOMPARE(sent,
        QStringList({ QStringLiteral("POST /calendars/family/events"),
            QStringLiteral("POST /calendars/family/tasks") }));
    QCOMPARE(m_fixture->state()->calendars()->getById("family")->url,
        QStringLiteral("orvessa://family"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Share Calendar"));
    QTRY_VERIFY(shows(window, QStringLiteral("Sharing: Family")));
    QVERIFY(m_cloud->calendar(kAda, QStringLiteral("family")));
}

// The window lists nobody yet and the group's other people; sharing with
// one moves them up, and taking their access away asks first.
void TestCalendarSharing::sharingWindowSharesAndRemoves()
{
    // The calendar exists on both sides from the start, so no move takes place and the test is
    // about the window alone.
    addCalendar(QStringLiteral("family"), QStringLiteral("orvessa://family"), kCloudAccount);
    m_cloud->addCalendar(kAda, QStringLiteral("family"), QStringLiteral("Family"));
    QVERIFY(
        QMetaObject::invokeMethod(m_dialog.get(), [this] { m_dialog->shareCalendar("family"); }));
    ShareMembersDialog* window = sharingWindow();
    QVERIFY(window);
    window->resize(520, 480);
    QTRY_VERIFY(shows(window, QStringLiteral("Not shared with anyone yet.")));
    // Ada is in the group too but is not offered to herself.
    QTRY_COMPARE(rows(window, "candidate"), QStringList({ QStringLiteral("a/b"), kBob }));
    QTRY_VERIFY(shows(window, QStringLiteral("Bob Builder")));
    QVERIFY(saveScreenshots(m_fixture->state()->theme(), window, "sharecalendar-unshared"));

    QSignalSpy changed(window, &ShareMembersDialog::sharingChanged);
    QTest::mouseClick(button(window, "candidate:" + kBob), Qt::LeftButton);
    // The signal comes after the cloud has answered, so the cloud's member list can be compared
    // directly, without polling.
    QVERIFY(changed.wait(5000));
    QCOMPARE(m_cloud->calendar(kAda, "family")->members, QStringList { kBob });
    QCOMPARE(m_cloud->apiRequests(kAda).last().body.value("role").toString(), "member");
    // Each successful change asks the main window for one sync pass: 1 after Bob, 2 after a/b, 3
    // after the removal. The question answered with "No" adds none, which is why the count at the
    // end is 3.
    QCOMPARE(m_main->syncPasses, 1);
    // The lists are loaded again after a change. Clicking before they have arrived could hit a
    // disabled button or a row about to be replaced.
    QVERIFY(sharingWindow());
    QTRY_COMPARE(rows(window, "member"), QStringList { kBob });
    QTRY_COMPARE(rows(window, "candidate"), QStringList { QStringLiteral("a/b") });
    QTRY_VERIFY(shows(window, kBob + QStringLiteral(" · member")));

    QTest::mouseClick(button(window, "candidate:a/b"), Qt::LeftButton);
    QVERIFY(changed.wait(5000));
    QVERIFY(sharingWindow());
    QTRY_VERIFY(shows(window, QStringLiteral("Everyone in your group already has access")));
    QVERIFY(saveScreenshots(m_fixture->state()->theme(), window, "sharecalendar-shared"));

    // "No" keeps the access; "Yes" takes it away, the user id as one segment.
    auto boxes
        = SourcesDriver::answerBoxes(&m_fixture->watch, { QMessageBox::No, QMessageBox::Yes });
    QTest::mouseClick(button(window, "member:a/b"), Qt::LeftButton);
    QTRY_COMPARE(boxes->size(), 1);
    // Still two members after "No": the question was asked, but nothing was sent.
    QCOMPARE(m_cloud->calendar(kAda, "family")->members.size(), 2);
    QTest::mouseClick(button(window, "member:a/b"), Qt::LeftButton);
    QVERIFY(changed.wait(5000));
    QCOMPARE(boxes->size(), 2);
    QCOMPARE(boxes->at(1).title, QStringLiteral("Stop sharing?"));
    QCOMPARE(boxes->at(1).text,
        QStringLiteral("a/b will no longer see this calendar's events on any of their devices. "
                       "Continue?"));
    // The slash in the user id goes out as %2F. Unescaped, a/b would be two path segments and
    // address something else.
    QCOMPARE(requests().last(), QStringLiteral("DELETE /calendars/family/share/a%2Fb"));
    QCOMPARE(m_cloud->calendar(kAda, "family")->members, QStringList { kBob });
    QVERIFY(sharingWindow());
    QTRY_COMPARE(rows(window, "candidate"), QStringList { QStringLiteral("a/b") });
    QCOMPARE(m_main->syncPasses, 3);

    // Close: the window goes, deleted.
    QPointer<ShareMembersDialog> closing(window);
    FormDriver::pushButton(window, QStringLiteral("Close"))->click();
    QTRY_VERIFY(!closing);
}

// Bob left the group after the list came: the cloud refuses, without a
// reason of its own, and the window says so. A removal the cloud refuses
// says so too, and the person keeps the access.
void TestCalendarSharing::refusalsAreShown()
{
    addCalendar(QStringLiteral("family"), QStringLiteral("orvessa://family"), kCloudAccount);
    m_cloud->addCalendar(kAda, QStringLiteral("family"), QStringLiteral("Family")).members
        = QStringList { QStringLiteral("a/b") };
    m_dialog->shareCalendar(QStringLiteral("family"));
    ShareMembersDialog* window = sharingWindow();
    QVERIFY(window);
    // The window has already listed Bob, so his row can still be clicked although the cloud no
    // longer has him in the group.
    m_cloud->groups = { { kAda, QStringLiteral("a/b") } };
    const auto box = ModalAnswers::answerBox(&m_fixture->watch, QMessageBox::Ok);
    QTest::mouseClick(button(window, "candidate:" + kBob), Qt::LeftButton);
    QTRY_VERIFY(box->shown);
    QCOMPARE(box->title, QStringLiteral("Couldn't share calendar"));
    QCOMPARE(box->text, QStringLiteral("Sharing failed (HTTP 403)"));
    QCOMPARE(m_cloud->calendar(kAda, "family")->members, QStringList { QStringLiteral("a/b") });
    // A refusal reloads the lists too: Bob disappears from the candidates, and a/b is a member
    // already, so nobody is left to offer.
    QVERIFY(sharingWindow());
    QTRY_COMPARE(rows(window, "candidate"), QStringList());

    FakeCloud::Fault refused;
    // Matches only the removal, so the window can still load its lists.
    refused.method = "DELETE";
    refused.path = QRegularExpression(QStringLiteral("/share/"));
    m_cloud->addFault(refused);
    // Two boxes follow each other here: the question, answered with "Yes", and then the message
    // about the failure.
    auto boxes
        = SourcesDriver::answerBoxes(&m_fixture->watch, { QMessageBox::Yes, QMessageBox::Ok });
    QTest::mouseClick(button(window, "member:a/b"), Qt::LeftButton);
    QTRY_COMPARE(boxes->size(), 2);
    QCOMPARE(boxes->at(1).title, QStringLiteral("Couldn't remove person"));
    QCOMPARE(m_cloud->calendar(kAda, "family")->members, QStringList { QStringLiteral("a/b") });
    QVERIFY(sharingWindow());
    QTRY_COMPARE(rows(window, "member"), QStringList { QStringLiteral("a/b") });
    // Nothing changed in the cloud, so neither attempt asks for a sync pass.
    QCOMPARE(m_main->syncPasses, 0);
}

// A calendar already in the cloud: no registration, the window at once.
void TestCalendarSharing::cloudCalendarOpensAtOnce()
{
    // The server id is a@b/c, which must appear in the path as the single segment a%40b%2Fc.
    addCalendar(QStringLiteral("family"), QStringLiteral("orvessa://a@b/c"), kCloudAccount);
    const qsizetype before = m_cloud->apiRequests(kAda).size();
    m_dialog->shareCalendar(QStringLiteral("family"));
    // Checked without waiting: the window is created within the call itself, before the cloud has
    // answered anything.
    QVERIFY(m_dialog->findChild<ShareMembersDialog*>());
    QVERIFY(sharingWindow());
    QCOMPARE(requests(before), QStringList { QStringLiteral("GET /calendars/a%40b%2Fc/members") });
}

// A calendar of another kind of account says why it cannot be shared; an
// unknown id does nothing.
void TestCalendarSharing::calendarsThatCannotMove()
{
    QVERIFY(m_fixture->add(SourcesFixture::account("dav", "Server", AccountType::CalDAV)));
    addCalendar(QStringLiteral("server"), QStringLiteral("https://dav.example.org/c/"), "dav");
    const qsizetype before = m_cloud->apiRequests(kAda).size();
    const auto box = ModalAnswers::answerBox(&m_fixture->watch, QMessageBox::Ok);
    m_dialog->shareCalendar(QStringLiteral("server"));
    QTRY_VERIFY(box->shown);
    QCOMPARE(box->title, QStringLiteral("Couldn't prepare calendar"));
    QCOMPARE(box->text, QStringLiteral("Only Orvessa-native calendars can be upgraded"));
    m_dialog->shareCalendar(QStringLiteral("unknown"));
    // Gives a window or a request that would come late the time to appear before both are ruled
    // out.
    QTest::qWait(50);
    QVERIFY(!m_dialog->findChild<ShareMembersDialog*>());
    QCOMPARE(m_cloud->apiRequests(kAda).size(), before);
}

// Deleted while its registration is on its way: no window opens.
void TestCalendarSharing::deletedWhileMovingOpensNothing()
{
    addCalendar(QStringLiteral("family"), QStringLiteral("local://calendar/family"), kCloudAccount);
    m_dialog->shareCalendar(QStringLiteral("family"));
    // Runs before control returns to the event loop, so the answer to the registration cannot have
    // been handled yet.
    QVERIFY(m_fixture->state()->calendars()->softDelete(QStringLiteral("family")));
    // Once the cloud has the calendar, the registration has arrived despite the deletion. The
    // pause after it lets the answer come back, which is the moment when a window would open.
    QTRY_VERIFY(m_cloud->calendar(kAda, QStringLiteral("family")));
    QTest::qWait(200);
    QVERIFY(!m_dialog->findChild<ShareMembersDialog*>());
}

void TestCalendarSharing::nobodyInTheGroup()
{
    // Emptied after the sign-in and before the window opens, so the window finds nobody to offer.
    m_cloud->groups.clear();
    addCalendar(QStringLiteral("family"), QStringLiteral("orvessa://family"), kCloudAccount);
    m_cloud->addCalendar(kAda, QStringLiteral("family"), QStringLiteral("Family"));
    m_dialog->shareCalendar(QStringLiteral("family"));
    QPointer<ShareMembersDialog> window;
    // The window is looked up inside the condition because it may not exist on the first try. Its
    // advice about the group only appears once the list has come back empty.
    QTRY_VERIFY((window = m_dialog->findChild<ShareMembersDialog*>()) && window->isVisible()
        && shows(window,
            QStringLiteral("Add family members or teammates to your Orvessa group "
                           "first, then come back here to share calendars with "
                           "them.")));
    QTRY_VERIFY(shows(window, QStringLiteral("Not shared with anyone yet.")));
}

QTEST_MAIN(TestCalendarSharing)
#include "tst_calendarsharing.moc"
