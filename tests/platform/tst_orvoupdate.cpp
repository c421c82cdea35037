/*
 * Tests the update client, the manual check, the release notes and the update dialog, mostly
 * against a small HTTP server on the loopback address. A test sets the server's status and body,
 * passes its folder URL through configFor(), starts a call and then lets QTRY_COMPARE run the
 * event loop, because the server lives in the test's own thread and answers nothing while the test
 * code itself runs. Results come back as Client signals, caught by QSignalSpy, or as status texts,
 * caught by Recorder.
 */
#include "platform/OrvoBuildConfig.h"
#include "platform/OrvoUpdate.h"
#include "platform/OrvoUpdateClient.h"
#include "platform/OrvoUpdateDialog.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {

// Answers every request on 127.0.0.1 with one fixed response and remembers
// the request lines it saw.
class FeedServer : public QObject
{
public:
    FeedServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several waiting sockets, so the loop empties
            // the queue.
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // A request can arrive in pieces, so bytes are gathered until the blank line
                    // that ends the HTTP headers. The buffer is shared by all connections, so
                    // requests have to come one after another.
                    m_request += socket->readAll();
                    if (!m_request.contains("\r\n\r\n"))
                        return;
                    requests << m_request.left(m_request.indexOf("\r\n"));
                    m_request.clear();
                    // Status and body are read at the moment of answering, so a test can change
                    // them between two calls on the same server.
                    socket->write("HTTP/1.1 " + QByteArray::number(status)
                        + " X\r\nContent-Type: application/json\r\nConnection: close\r\n"
                          "Content-Length: "
                        + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    // The socket closes once the pending bytes are written, as the "Connection:
                    // close" header announces.
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        // Without a port argument the system picks a free one, which feedFolder() then reads back
        // from the server.
        m_server.listen(QHostAddress::LocalHost);
    }

    QUrl feedFolder() const
    {
        return QUrl(
            QStringLiteral("http://127.0.0.1:%1/calendar/stable/").arg(m_server.serverPort()));
    }

    int status = 200;
    QByteArray body;
    QList<QByteArray> requests;

private:
    QTcpServer m_server;
    QByteArray m_request;
};

// The newest release, 1.3.10, stands neither first nor last, so taking either end of the list
// would give a wrong result. The last entry has no readable version and must not spoil the others.
const QByteArray kFeed = "{\"releases\": [\n"
                         "  {\"version\": \"1.3.7\", \"date\": \"2025-01-10\", \"notes\": \"Faster "
                         "start.\\nFewer <b>bugs</b>.\"},\n"
                         "  {\"version\": \"1.3.10\", \"date\": \"2025-04-02\", \"notes\": "
                         "\"Newest.\", \"download\": \"https://example.org/get\"},\n"
                         "  {\"version\": \"1.3.9\", \"notes\": \"Older than 1.3.10.\", "
                         "\"download\": \"https://example.org/old\"},\n"
                         "  {\"version\": \"not a version\", \"notes\": \"skipped\"}\n"
                         "]}";

OrvoUpdate::Config configFor(const QUrl& feed, const QString& version = QStringLiteral("1.3.7"))
{
    OrvoUpdate::Config config;
    config.product = QStringLiteral("calendar");
    config.channel = QStringLiteral("stable");
    config.feedUrl = feed;
    config.currentVersion = version;
    return config;
}

// Collects what the manual calls report through their handler.
struct Recorder
{
    // Texts without a time limit go to shown, those with one in milliseconds go to shownFor, and
    // cleared counts how often a text was taken away.
    QStringList shown;
    int cleared = 0;
    QList<std::pair<QString, int>> shownFor;

    OrvoUpdate::StatusHandler handler()
    {
        // The three functions capture this, so the recorder has to stay where it is until the last
        // answer has arrived.
        return { [this](const QString& text) { shown << text; }, [this] { ++cleared; },
            [this](const QString& text, int ms) {
                shownFor.append({ text, ms });
            } };
    }
};

template<typename T> QList<T*> topLevels()
{
    QList<T*> found;
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget* widget : widgets) {
        if (auto* typed = qobject_cast<T*>(widget); typed && typed->isVisible())
            found << typed;
    }
    return found;
}

} // namespace

class TestOrvoUpdate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void feedAddressComesFromTheBuild();
    void withoutFeedNothingHappens();
    void check_data();
    void check();
    void unreachableServerFails();
    void manualCheckOffersTheUpdate();
    void manualCheckReportsUpToDateAndFailure();
    void whatsNewShowsNotesOfThisVersion();
    void dialogOffersOnlyAWebPage();
};

void TestOrvoUpdate::cleanup()
{
    // Qt Test calls this after every test function. Windows that were locals of the test are gone
    // by then, so what is left here was created on the heap.
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget* widget : widgets)
        delete widget;
}

void TestOrvoUpdate::feedAddressComesFromTheBuild()
{
    const QString site = QString::fromLatin1(OrvoBuildConfig::kUpdateSite);
    const QUrl feed = OrvoUpdate::feedUrl("/calendar/stable/");
    if (site.isEmpty()) {
        QVERIFY(feed.isEmpty());
    } else {
        // "/calendar/stable/" has 17 characters. The check for "//" covers a site address that
        // itself ends in a slash, where plain joining would double it.
        QCOMPARE(feed.path().right(17), QString("/calendar/stable/"));
        QVERIFY(!feed.path().contains("//"));
        QVERIFY(feed.toString().startsWith(site.chopped(site.endsWith('/') ? 1 : 0)));
    }
}

void TestOrvoUpdate::withoutFeedNothingHappens()
{
    OrvoUpdate::Client client(configFor(QUrl()));
    QVERIFY(!client.isConfigured());
    QSignalSpy available(&client, &OrvoUpdate::Client::updateAvailable);
    QSignalSpy upToDate(&client, &OrvoUpdate::Client::upToDate);
    QSignalSpy failed(&client, &OrvoUpdate::Client::checkFailed);
    client.checkForUpdate();
    client.fetchReleases();
    // There is no signal to wait for, so the event loop runs for 50 ms to give an unwanted one
    // time to appear.
    QTest::qWait(50);
    QCOMPARE(available.size() + upToDate.size() + failed.size(), 0);

    Recorder recorder;
    QWidget window;
    OrvoUpdate::runManualCheck(configFor(QUrl()), "Orvessa Calendar", &window, recorder.handler());
    OrvoUpdate::showWhatsNewManual(
        configFor(QUrl()), "Orvessa Calendar", &window, recorder.handler());
    // No waiting is needed here: without a feed both calls report before they return.
    QCOMPARE(recorder.shownFor.size(), 2);
    QCOMPARE(recorder.shownFor.at(0).first, QString("Updates are not available in this build."));
    QCOMPARE(
        recorder.shownFor.at(1).first, QString("Release notes are not available in this build."));
    QVERIFY(recorder.shown.isEmpty());
}

void TestOrvoUpdate::check_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("outcome"); // the version offered, "up to date" or a failure text

    // Compared as text, "1.3.10" would sort before "1.3.7"; compared by number, 10 is greater than
    // 7 and the release is offered.
    QTest::newRow("newest newer release, by number not text") << 200 << kFeed << "1.3.7"
                                                              << "1.3.10";
    QTest::newRow("current is newest") << 200 << kFeed << "1.3.10"
                                       << "up to date";
    QTest::newRow("ahead of the feed") << 200 << kFeed << "2.0"
                                       << "up to date";
    // A feed without releases is still a readable feed, so the result is "up to date" and not a
    // failure.
    QTest::newRow("empty feed") << 200 << QByteArray("{\"releases\": []}") << "1.3.7"
                                << "up to date";
    QTest::newRow("not found") << 404 << QByteArray("{}") << "1.3.7"
                               << "Server returned HTTP 404";
    QTest::newRow("not JSON") << 200 << QByteArray("<html>") << "1.3.7"
                              << "The update feed could not be read.";
    // Being valid JSON is not enough: "releases" has to be a list, and the number 3 gives the same
    // failure text as a body that is no JSON.
    QTest::newRow("no release list") << 200 << QByteArray("{\"releases\": 3}") << "1.3.7"
                                     << "The update feed could not be read.";
}

void TestOrvoUpdate::check()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, current);
    QFETCH(QString, outcome);

    FeedServer server;
    server.status = status;
    server.body = body;
    OrvoUpdate::Client client(configFor(server.feedFolder(), current));
    QSignalSpy available(&client, &OrvoUpdate::Client::updateAvailable);
    QSignalSpy upToDate(&client, &OrvoUpdate::Client::upToDate);
    QSignalSpy failed(&client, &OrvoUpdate::Client::checkFailed);
    client.checkForUpdate();
    // The three counts are added up, so the check passes when one outcome was reported and none of
    // the others came with it.
    QTRY_COMPARE(available.size() + upToDate.size() + failed.size(), 1);
    // The client has to append releases.json to the folder URL and ask for it a single time.
    QCOMPARE(server.requests, QList<QByteArray>({ "GET /calendar/stable/releases.json HTTP/1.1" }));

    if (!available.isEmpty()) {
        const auto artifact = available.first().first().value<OrvoUpdate::Artifact>();
        QCOMPARE(artifact.version, outcome);
        // Date and link belong to the 1.3.10 entry, which shows that the whole artifact comes from
        // the release that won and not from a neighbour.
        QCOMPARE(artifact.date, QDate(2025, 4, 2));
        QCOMPARE(artifact.downloadUrl, QUrl("https://example.org/get"));
    } else if (!upToDate.isEmpty()) {
        QCOMPARE(QString("up to date"), outcome);
    } else {
        QCOMPARE(failed.first().first().toString(), outcome);
    }
}

void TestOrvoUpdate::unreachableServerFails()
{
    // Listening briefly and closing again yields a port number that was free a moment ago, so a
    // connection to it is refused.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    OrvoUpdate::Client client(
        configFor(QUrl(QStringLiteral("http://127.0.0.1:%1/calendar/stable/").arg(port))));
    QSignalSpy failed(&client, &OrvoUpdate::Client::checkFailed);
    client.checkForUpdate();
    QTRY_COMPARE(failed.size(), 1);
    QVERIFY(!failed.first().first().toString().isEmpty());
}

void TestOrvoUpdate::manualCheckOffersTheUpdate()
{
    FeedServer server;
    server.body = kFeed;
    Recorder recorder;
    QWidget window;
    OrvoUpdate::runManualCheck(
        configFor(server.feedFolder()), "Orvessa Calendar", &window, recorder.handler());
    // This is compared before the event loop runs again, so the waiting text has to be shown by
    // the call itself.
    QCOMPARE(recorder.shown, QStringList({ "Checking for updates…" }));
    QTRY_COMPARE(window.findChildren<OrvoUpdate::UpdateDialog*>().size(), 1);
    // The waiting text is taken away once, and no timed message follows it when a dialog appears.
    QCOMPARE(recorder.cleared, 1);
    QVERIFY(recorder.shownFor.isEmpty());
    OrvoUpdate::UpdateDialog* dialog = window.findChild<OrvoUpdate::UpdateDialog*>();
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
}

void TestOrvoUpdate::manualCheckReportsUpToDateAndFailure()
{
    FeedServer server;
    server.body = kFeed;
    Recorder recorder;
    OrvoUpdate::runManualCheck(
        configFor(server.feedFolder(), "1.3.10"), "Orvessa Calendar", nullptr, recorder.handler());
    QTRY_COMPARE(recorder.shownFor.size(), 1);
    QCOMPARE(recorder.shownFor.first(),
        std::make_pair(QString("Orvessa Calendar is up to date (version 1.3.10)."), 5000));

    // The same server now answers with an error, and the recorder keeps its first entry, so the
    // failure is expected as the second one.
    server.status = 500;
    OrvoUpdate::runManualCheck(
        configFor(server.feedFolder()), "Orvessa Calendar", nullptr, recorder.handler());
    QTRY_COMPARE(recorder.shownFor.size(), 2);
    QCOMPARE(
        recorder.shownFor.last().first, QString("Update check failed: Server returned HTTP 500"));
    // Both runs passed no parent window, so a dialog could not be found as a child and is looked
    // for among the top-level widgets.
    QVERIFY(topLevels<OrvoUpdate::UpdateDialog>().isEmpty());
}

void TestOrvoUpdate::whatsNewShowsNotesOfThisVersion()
{
    FeedServer server;
    server.body = kFeed;
    Recorder recorder;
    QWidget window;
    OrvoUpdate::showWhatsNewManual(
        configFor(server.feedFolder()), "Orvessa Calendar", &window, recorder.handler());
    QTRY_COMPARE(window.findChildren<QMessageBox*>().size(), 1);
    const QMessageBox* box = window.findChild<QMessageBox*>();
    QCOMPARE(box->windowTitle(), QString("What's New in Orvessa Calendar 1.3.7"));
    // The \n escape in the feed becomes a line break, while the <b> tags stay visible as text
    // because the box does not interpret markup.
    QCOMPARE(box->text(), QString("Faster start.\nFewer <b>bugs</b>."));
    QCOMPARE(box->textFormat(), Qt::PlainText);

    // Version 1.3.8 lies between listed versions but has no entry of its own, and the notes of a
    // neighbouring release must not be shown for it.
    OrvoUpdate::showWhatsNewManual(
        configFor(server.feedFolder(), "1.3.8"), "Orvessa Calendar", &window, recorder.handler());
    QTRY_COMPARE(recorder.shownFor.size(), 1);
    QCOMPARE(
        recorder.shownFor.first().first, QString("No release notes were found for version 1.3.8."));
}

void TestOrvoUpdate::dialogOffersOnlyAWebPage()
{
    OrvoUpdate::Artifact artifact;
    artifact.version = "1.4.0";
    artifact.notes = "<script>x</script>";
    OrvoUpdate::UpdateDialog without(artifact, "1.3.7", "Orvessa Calendar");
    QVERIFY(!without.downloadButton());
    const QList<QLabel*> labels = without.findChildren<QLabel*>();
    // The label has to be plain text as well as worded exactly, so that nothing taken from a feed
    // is rendered as markup.
    QVERIFY(std::any_of(labels.cbegin(), labels.cend(), [](const QLabel* label) {
        return label->text() == "Orvessa Calendar 1.4.0 is available. You have version 1.3.7."
            && label->textFormat() == Qt::PlainText;
    }));

    // A feed entry that points anywhere but a web page gets no download button.
    FeedServer server;
    // Version 9.0 is newer than 1.3.7, so the update is still offered, but the client drops the
    // file: link and leaves the URL empty.
    server.body
        = "{\"releases\": [{\"version\": \"9.0\", \"download\": \"file:///tmp/setup.sh\"}]}";
    OrvoUpdate::Client client(configFor(server.feedFolder()));
    QSignalSpy available(&client, &OrvoUpdate::Client::updateAvailable);
    client.checkForUpdate();
    QTRY_COMPARE(available.size(), 1);
    const auto offered = available.first().first().value<OrvoUpdate::Artifact>();
    QVERIFY(offered.downloadUrl.isEmpty());
    QVERIFY(!OrvoUpdate::UpdateDialog(offered, "1.3.7", "Orvessa Calendar").downloadButton());

    // The artifact that had no button above gets one as soon as it carries an https link.
    artifact.downloadUrl = QUrl("https://example.org/get");
    QVERIFY(OrvoUpdate::UpdateDialog(artifact, "1.3.7", "Orvessa Calendar").downloadButton());
}

QTEST_MAIN(TestOrvoUpdate)
#include "tst_orvoupdate.moc"
