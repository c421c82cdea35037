/*
 * Subscribes to calendar feeds through the dialog and checks the message boxes and the rows left
 * in the database. One Python web server, started once, serves a small feed from a temporary
 * directory, while each test or data row gets a fresh application state. The subscribe() helper
 * builds, fills and destroys the dialog within one call, so anything that arrives after it returns
 * was fetched without the dialog. Tests that need a fetch point at the local server and poll the
 * database or wait for the sync client to disappear.
 */
#include "support/ServerProcess.h"
#include "sync/caldav/WebcalSyncClient.h"
#include "ui/common/ModalAnswers.h"
#include "ui/sources/SourcesFixture.h"
#include "ui/sources/WebcalSubscriptionDialog.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace FormDriver;

namespace {

// Two events as a publishing site writes them, by hand.
const QByteArray kFeed = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Publisher//EN\r\n"
                         "BEGIN:VEVENT\r\nUID:match-1@example.org\r\nDTSTAMP:20240401T000000Z\r\n"
                         "DTSTART:20240601T180000Z\r\nDTEND:20240601T200000Z\r\n"
                         "SUMMARY:Home match\r\nEND:VEVENT\r\n"
                         "BEGIN:VEVENT\r\nUID:match-2@example.org\r\nDTSTAMP:20240401T000000Z\r\n"
                         "DTSTART:20240608T180000Z\r\nDTEND:20240608T200000Z\r\n"
                         "SUMMARY:Away match\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

} // namespace

class TestWebcalSubscriptionDialog : public QObject
{
    Q_OBJECT

private:
    // Rebuilt for each test, unlike the site and web server below, which last for the whole run.
    std::unique_ptr<SourcesFixture> m_fixture;
    AppState* state() const { return m_fixture->state(); }
    // Types the address and name and presses Subscribe; the box shown, if any.
    std::shared_ptr<ModalAnswers::Box> subscribe(
        const QString& url, const QString& name = QString());
    // Declared before the server so that it is destroyed after it: members go in reverse order,
    // and the directory being served outlasts the server object.
    QTemporaryDir m_site;
    ServerProcess m_web;

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void addresses_data();
    void addresses();
    void storedAsAReadOnlyFeed();
    void firstFetchRunsOnAfterClosing();
    void failedFirstFetchLeavesAnEmptyCalendar();
    void screenshots();
};

// The returned box is never null; its `shown` flag tells whether a message appeared. It is shared,
// so it stays valid after the dialog is gone. The name is typed as given, and an empty one leaves
// the field blank.
std::shared_ptr<ModalAnswers::Box> TestWebcalSubscriptionDialog::subscribe(
    const QString& url, const QString& name)
{
    WebcalSubscriptionDialog dialog(state(), nullptr);
    dialog.show();
    QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("url")), url);
    QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("name")), name);
    auto box = ModalAnswers::answerBox(&m_fixture->watch, QMessageBox::Ok);
    pressOk(&dialog);
    // A refused address leaves the dialog open, as typed.
    if (box->shown && !dialog.isVisible())
        box->title = QStringLiteral("(closed)");
    return box;
}

void TestWebcalSubscriptionDialog::initTestCase()
{
    QVERIFY(m_site.isValid());
    QFile feed(m_site.filePath(QStringLiteral("league.ics")));
    QVERIFY(feed.open(QIODevice::WriteOnly));
    feed.write(kFeed);
    feed.close();
    QVERIFY2(m_web.start(QStringLiteral("/usr/bin/python3"),
                 { QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("{port}"),
                     QStringLiteral("--bind"), QStringLiteral("127.0.0.1"),
                     QStringLiteral("--directory"), m_site.path() }),
        qPrintable(m_web.output()));
}

void TestWebcalSubscriptionDialog::init()
{
    m_fixture = std::make_unique<SourcesFixture>();
    QVERIFY(m_fixture->start());
}

void TestWebcalSubscriptionDialog::cleanup()
{
    m_fixture.reset();
}

// No name is typed in these rows, so an accepted address is named after its host. The https row
// has spaces around it to show trimming, and the last row has an accepted scheme but an empty
// host.
void TestWebcalSubscriptionDialog::addresses_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("name");

    QTest::newRow("webcal") << "webcal://calendar.example.org/feed.ics" << true
                            << "calendar.example.org";
    QTest::newRow("webcals") << "webcals://calendar.example.org/feed.ics" << true
                             << "calendar.example.org";
    QTest::newRow("https") << " https://feeds.example.org/league.ics " << true
                           << "feeds.example.org";
    QTest::newRow("http") << "http://feeds.example.org/league.ics" << true << "feeds.example.org";
    QTest::newRow("no scheme") << "calendar.example.org/feed.ics" << false << "";
    QTest::newRow("file") << "file:///etc/passwd" << false << "";
    QTest::newRow("qrc") << "qrc:/styles/calendar.qss" << false << "";
    QTest::newRow("data") << "data:text/calendar,BEGIN:VCALENDAR" << false << "";
    QTest::newRow("ftp") << "ftp://files.example.org/feed.ics" << false << "";
    QTest::newRow("no host") << "https:///feed.ics" << false << "";
}

void TestWebcalSubscriptionDialog::addresses()
{
    QFETCH(QString, url);
    QFETCH(bool, accepted);
    QFETCH(QString, name);
    const auto box = subscribe(url);
    if (!accepted) {
        QVERIFY(box->shown);
        QCOMPARE(box->title, QStringLiteral("Invalid URL"));
        QCOMPARE(box->text,
            QStringLiteral("Couldn't parse \"%1\". Provide a full URL (https://, http://, or "
                           "webcal://).")
                .arg(url.trimmed()));
        // A refused address must leave nothing behind. The count can be compared with 0 because
        // each row starts with its own database.
        QCOMPARE(m_fixture->sql("SELECT count(*) FROM calendars;"), QStringLiteral("0"));
        return;
    }
    QVERIFY(!box->shown);
    QCOMPARE(m_fixture->sql("SELECT url, name FROM calendars;"),
        url.trimmed() + QStringLiteral("|") + name);
}

void TestWebcalSubscriptionDialog::storedAsAReadOnlyFeed()
{
    // Blank input has its own message, distinct from the one for an address that cannot be parsed.
    const auto empty = subscribe(QStringLiteral("   "));
    QCOMPARE(empty->title, QStringLiteral("URL required"));
    QCOMPARE(empty->text, QStringLiteral("Enter a feed URL to subscribe."));
    QCOMPARE(m_fixture->sql("SELECT count(*) FROM calendars;"), QStringLiteral("0"));

    // Subscribing twice to one address is allowed and gives two calendars. The spaces around
    // "League" must be gone in both.
    for (int i = 0; i < 2; ++i)
        QVERIFY(!subscribe("webcal://calendar.example.org/feed.ics", "  League  ")->shown);
    QCOMPARE(m_fixture->sql("SELECT account_id, name, color, is_read_only, is_default, "
                            "sync_enabled, timezone, supported_components FROM calendars;"),
        QStringLiteral("webcal-subscriptions-account|League|#4285F4|1|0|0|UTC|[\"VEVENT\"]\n"
                       "webcal-subscriptions-account|League|#4285F4|1|0|0|UTC|[\"VEVENT\"]"));
    // Both calendars share a single account, so the second subscription has to reuse the one the
    // first created.
    QCOMPARE(m_fixture->sql("SELECT id, type FROM accounts;"),
        QStringLiteral("webcal-subscriptions-account|webcal"));
}

// The dialog no longer exists when subscribe() returns, so the events can arrive only if the fetch
// does not depend on it. The sync client is looked up among the children of the application state
// and must be gone once it has finished. Sorting by start puts the match of 1 June before that of
// 8 June.
void TestWebcalSubscriptionDialog::firstFetchRunsOnAfterClosing()
{
    QVERIFY(!subscribe(QStringLiteral("http://127.0.0.1:%1/league.ics").arg(m_web.port()))->shown);
    QTRY_COMPARE(m_fixture->sql("SELECT title FROM events ORDER BY start_time;"),
        QStringLiteral("Home match\nAway match"));
    QTRY_VERIFY(state()->findChildren<Webcal::SyncClient*>().isEmpty());
}

void TestWebcalSubscriptionDialog::failedFirstFetchLeavesAnEmptyCalendar()
{
    QVERIFY(!subscribe(QStringLiteral("http://127.0.0.1:%1/missing.ics").arg(m_web.port()))->shown);
    // Waiting for the client to go comes first: an event count of 0 taken while the fetch was
    // still running would prove nothing. The calendar has to survive the failed fetch.
    QTRY_VERIFY(state()->findChildren<Webcal::SyncClient*>().isEmpty());
    QCOMPARE(m_fixture->sql("SELECT count(*) FROM calendars;"), QStringLiteral("1"));
    QCOMPARE(m_fixture->sql("SELECT count(*) FROM events;"), QStringLiteral("0"));
}

void TestWebcalSubscriptionDialog::screenshots()
{
    // Built here instead of through subscribe(), which would press OK and destroy the dialog
    // before a picture could be taken. OK is not pressed, so nothing is stored.
    WebcalSubscriptionDialog dialog(state(), nullptr);
    dialog.show();
    QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("url")),
        "webcal://calendar.example.org/league.ics");
    QVERIFY(saveScreenshots(state()->theme(), &dialog, QStringLiteral("webcalsubscription")));
}

QTEST_MAIN(TestWebcalSubscriptionDialog)
#include "tst_webcalsubscriptiondialog.moc"
