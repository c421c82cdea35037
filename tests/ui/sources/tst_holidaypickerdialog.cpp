/*
 * Drives the holiday picker dialog against a local HTTP server and compares its tree, its message
 * boxes and the stored calendars and events with what is expected. initTestCase gets the feed to
 * serve and the list of holidays to expect from one run of a Python script, then points the
 * catalogue at the server through environment variables. The server and the feed are shared by the
 * tests, while init gives each test a new fixture and an empty request log. The helpers before the
 * class turn tree rows into plain strings, and cleanup waits for running fetches before the
 * fixture goes.
 */
#include "model/Event.h"
#include "services/holidays/Holidays.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/EventRepository.h"
#include "support/LocalHttpServer.h"
#include "sync/caldav/WebcalSyncClient.h"
#include "ui/common/DialogFixture.h"
#include "ui/common/ModalAnswers.h"
#include "ui/sources/HolidayPickerDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScrollBar>
#include <QTreeWidget>
#include <QUuid>

using namespace FormDriver;

// The holiday picker over the built-in catalogue, with the feeds served by a
// local server: the filter, the rows of feeds already subscribed, and
// subscribing, whose first fetch outlives the dialog.
namespace {

// Handed to the fixture at start. subscribingToJapan expects this exact value in created_at and
// updated_at, so the dialog has to take its time from the fixture's clock.
const QDateTime kNow(QDate(2024, 6, 3), QTime(8, 0), Qt::UTC);
const QString kDomain = QStringLiteral("holidays.test");
// The decoded form of the path. A raw '#' would begin the fragment of a URL, so the request
// carries it percent-encoded and the server decodes it before comparing. The part after '@' has to
// equal kDomain.
const QString kJapanPath
    = QStringLiteral("/calendar/ical/en.japanese#holiday@holidays.test/public/basic.ics");

QTreeWidget* tree(QDialog* dialog)
{
    return child<QTreeWidget>(dialog, QStringLiteral("feeds"));
}

// The tree as "Region: Country, Country" lines, or the top row's text alone.
QStringList outline(QDialog* dialog)
{
    QStringList lines;
    for (int i = 0; i < tree(dialog)->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* top = tree(dialog)->topLevelItem(i);
        QStringList countries;
        for (int j = 0; j < top->childCount(); ++j)
            countries.append(top->child(j)->text(0));
        // A search without hits leaves one childless top row holding the message, which becomes a
        // line of its own, while a region gives "Asia Pacific: Japan".
        lines.append(countries.isEmpty()
                ? top->text(0)
                : top->text(0) + QLatin1String(": ") + countries.join(", "));
    }
    return lines;
}

// Countries are children of the region rows, so the search has to be recursive. Gives null when
// the filter has hidden the country, because value(0) of an empty list is a null pointer.
QTreeWidgetItem* countryRow(QDialog* dialog, const QString& country)
{
    const QList<QTreeWidgetItem*> found
        = tree(dialog)->findItems(country, Qt::MatchExactly | Qt::MatchRecursive, 0);
    return found.value(0);
}

// The tree owns the widget in column 1, and a rebuild replaces it. Fetch it again after a click or
// a filter change rather than keeping the pointer.
QWidget* rowWidget(QDialog* dialog, const QString& country)
{
    QTreeWidgetItem* row = countryRow(dialog, country);
    return row ? tree(dialog)->itemWidget(row, 1) : nullptr;
}

// The "button " prefix keeps a clickable row apart from a label with the same words. A missing
// row, or one with another kind of widget, gives an empty string.
QString rowState(QDialog* dialog, const QString& country)
{
    QWidget* widget = rowWidget(dialog, country);
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<QPushButton*>(widget))
        return QLatin1String("button ") + button->text();
    return {};
}

// Looks the feed up by its exact name and gives an empty string for an unknown one. It reads the
// catalogue, so it must not run before initTestCase has set the environment.
QString feedUrl(const QString& country)
{
    for (const Holidays::Feed& feed : Holidays::feeds()) {
        if (feed.name == country)
            return feed.url;
    }
    return {};
}

} // namespace

class TestHolidayPickerDialog : public QObject
{
    Q_OBJECT

private:
    LocalHttpServer m_server;
    QByteArray m_feed;
    QStringList m_holidays; // "YYYY-MM-DD<TAB>name", as python3-holidays lists them
    // Lives from init to cleanup, so state() may be used only between the two.
    std::unique_ptr<DialogFixture> m_fixture;

    AppState* state() const { return m_fixture->state(); }
    // Compares whole strings, case included. Counting rather than finding lets a test tell a
    // duplicate (2) from a single subscription (1).
    qsizetype calendarsWithUrl(const QString& url) const
    {
        qsizetype count = 0;
        for (const Calendar& calendar : state()->calendars()->getAll())
            count += calendar.url == url ? 1 : 0;
        return count;
    }
    QString calendarIdOf(const QString& url) const
    {
        for (const Calendar& calendar : state()->calendars()->getAll()) {
            if (calendar.url == url)
                return calendar.id;
        }
        return {};
    }
    // Needs the row to be visible and still offering its button: a filtered row or one showing the
    // "Subscribed" label makes the cast null and the check fail.
    void clickSubscribe(QDialog* dialog, const QString& country)
    {
        auto* button = qobject_cast<QPushButton*>(rowWidget(dialog, country));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString folder = qEnvironmentVariable("CALENDAR_TEST_SOURCE_DIR");
        // The process id in the name keeps test runs at the same time from overwriting each
        // other's feed.
        const QString path = QDir::temp().filePath(
            QStringLiteral("holiday-feed-%1.ics").arg(QCoreApplication::applicationPid()));
        // One run delivers both sides of the later comparison: the feed in the file at path and
        // the holidays it should contain on standard output. Separate runs could disagree.
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
            { folder + QStringLiteral("/ui/sources/make_holiday_feed.py"), path,
                QStringLiteral("Japan"), QStringLiteral("2024"), QStringLiteral("2025") });
        QVERIFY(python.waitForFinished(30000));
        QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
        // Skipping empty parts drops the piece that a final newline leaves behind, which would
        // otherwise count as one more holiday.
        m_holidays
            = QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        m_feed = file.readAll();
        file.remove();
        // With an empty list, the wait in subscribingToJapan would compare 0 with 0 and end before
        // a single event is stored.
        QVERIFY(m_holidays.size() > 20);

        QVERIFY(m_server.listen());
        // Only the Japan feed exists on this server; a request for another path gets a 404. The
        // bytes come from memory, so the temporary file can already be gone.
        m_server.setFallback([this](const LocalHttpServer::Request& request) {
            if (QUrl::fromPercentEncoding(request.path.toUtf8()) == kJapanPath)
                return LocalHttpServer::Response::text(200, m_feed, "text/calendar; charset=UTF-8");
            return LocalHttpServer::Response::empty(404);
        });
        // Before the catalogue is first read: it builds its URLs once.
        qputenv("HOLIDAY_FEED_URL", m_server.url().toString().toUtf8());
        // Must match the domain inside kJapanPath, or the feed's URL would lead to the 404 answer.
        qputenv("HOLIDAY_CALENDAR_DOMAIN", kDomain.toUtf8());
    }
    void init()
    {
        m_fixture = std::make_unique<DialogFixture>();
        QVERIFY(m_fixture->start(kNow));
        // The server outlives the tests, and several of them check the number of requests, so the
        // log has to start empty.
        m_server.clearRequests();
    }
    void cleanup()
    {
        // A fetch outlives its dialog and runs in a client below the state. Waiting until none is
        // left keeps a late reply from reaching storage that the reset below has destroyed.
        QTRY_VERIFY(state()->findChildren<Webcal::SyncClient*>().isEmpty());
        m_fixture.reset();
    }
    void cleanupTestCase()
    {
        qunsetenv("HOLIDAY_FEED_URL");
        qunsetenv("HOLIDAY_CALENDAR_DOMAIN");
    }

    void listsTheCatalogueByRegion()
    {
        HolidayPickerDialog dialog(state());
        QCOMPARE(dialog.windowTitle(), "Holiday Calendars");
        // The order is part of the comparison: it is the catalogue's own and not alphabetical,
        // with Japan ahead of Australia.
        QCOMPARE(outline(&dialog),
            (QStringList { "Americas: United States, Canada, Mexico, Brazil, Argentina",
                "Europe: United Kingdom, Germany, France, Spain, Italy, Netherlands, Sweden, "
                "Poland",
                "Asia Pacific: Japan, Australia, India, South Korea, China, New Zealand",
                "Middle East & Africa: Israel, South Africa" }));
        const QTreeWidgetItem* region = tree(&dialog)->topLevelItem(0);
        QVERIFY(region->isExpanded());
        QVERIFY(region->font(0).bold());
        QVERIFY(!(region->flags() & Qt::ItemIsSelectable));
        QVERIFY(!(countryRow(&dialog, "Japan")->flags() & Qt::ItemIsSelectable));
        // Nothing is subscribed in a new fixture, so each feed of the catalogue has to offer its
        // button.
        for (const Holidays::Feed& feed : Holidays::feeds())
            QCOMPARE(rowState(&dialog, feed.name), "button Subscribe");
    }

    void filtersByCountryOrRegion_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        // A hit in the region's name keeps the whole region: Mexico has no "a" but stays because
        // "Americas" does. "Europe" has none either, so its countries are judged one by one and
        // United Kingdom and Sweden drop out.
        QTest::newRow("letter a")
            << "a"
            << QStringList { "Americas: United States, Canada, Mexico, Brazil, Argentina",
                   "Europe: Germany, France, Spain, Italy, Netherlands, Poland",
                   "Asia Pacific: Japan, Australia, India, South Korea, China, New Zealand",
                   "Middle East & Africa: Israel, South Africa" };
        // Case is ignored, and the region's name alone brings in its eight countries, none of
        // which contains the typed word.
        QTest::newRow("region name") << "EUROPE"
                                     << QStringList { "Europe: United Kingdom, Germany, France, "
                                                      "Spain, Italy, Netherlands, Sweden, Poland" };
        QTest::newRow("spaces around a country")
            << "  japan  " << QStringList { "Asia Pacific: Japan" };
        QTest::newRow("part of two names")
            << "south"
            << QStringList { "Asia Pacific: South Korea", "Middle East & Africa: South Africa" };
        // The message quotes the search text without its outer spaces but in the case it was
        // typed.
        QTest::newRow("nothing matches")
            << " Atlantis " << QStringList { "No holiday feeds match \"Atlantis\"." };
        // The empty list stands for "not filtered": the test then checks for the four regions
        // instead of comparing lines.
        QTest::newRow("only spaces") << "   " << QStringList {};
    }
    void filtersByCountryOrRegion()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        HolidayPickerDialog dialog(state());
        QLineEdit* search = child<QLineEdit>(&dialog, "search");
        QCOMPARE(search->placeholderText(), "Search by country or region…");
        QTest::keyClicks(search, typed);
        if (shown.isEmpty())
            QCOMPARE(outline(&dialog).size(), 4);
        else
            QCOMPARE(outline(&dialog), shown);
        // Clearing the field has to bring the regions back from the message row too, which counts
        // as 1 and not 4.
        search->clear();
        QCOMPARE(outline(&dialog).size(), 4);
    }

    // Only a calendar with exactly the catalogue's URL counts.
    void subscribedRowsByExactUrl()
    {
        const Account account = Webcal::ensureSubscriptionsAccount(state());
        const QString japan = feedUrl("Japan");
        int n = 0;
        // Japan is stored twice, in upper case and with another scheme, and neither equals the
        // catalogue's URL. Germany is stored unchanged. The copy of japan is needed because
        // replace() works in place.
        for (const QString& url : { japan.toUpper(), QString(japan).replace("http://", "webcal://"),
                 feedUrl("Germany") }) {
            Calendar calendar;
            calendar.id = QStringLiteral("stored-%1").arg(++n);
            calendar.account_id = account.id;
            calendar.url = url;
            calendar.name = calendar.id;
            calendar.created_at = calendar.updated_at = kNow;
            QVERIFY(state()->calendars()->insert(calendar));
        }
        // Built after the inserts, since the rows show what was stored when the tree was filled.
        HolidayPickerDialog dialog(state());
        QCOMPARE(rowState(&dialog, "Japan"), "button Subscribe");
        QCOMPARE(rowState(&dialog, "Germany"), "Subscribed");
        QVERIFY(dialog.isAlreadySubscribed(feedUrl("Germany")));
    }

    // One click: the read-only calendar under the subscriptions account, the
    // row saying so at once, and the feed's holidays stored after the dialog closed.
    void subscribingToJapan()
    {
        // The account must not exist yet, so that finding it further down proves the click created
        // it.
        QVERIFY(!state()->accounts()->getById(Webcal::kSubscriptionsAccountId));
        auto dialog = std::make_unique<HolidayPickerDialog>(state());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QTest::keyClicks(child<QLineEdit>(dialog.get(), "search"), "jap");
        clickSubscribe(dialog.get(), "Japan");
        QCOMPARE(rowState(dialog.get(), "Japan"), "Subscribed");
        // The row already reads "Subscribed" while no event is stored, so the label follows the
        // new calendar and not the end of the download.
        QVERIFY(state()->events()->getByCalendar(calendarIdOf(feedUrl("Japan"))).isEmpty());
        dialog.reset(); // before the feed has come in

        QVERIFY(state()->accounts()->getById(Webcal::kSubscriptionsAccountId));
        QList<Calendar> subscribed;
        for (const Calendar& calendar : state()->calendars()->getAll()) {
            if (calendar.url == feedUrl("Japan"))
                subscribed.append(calendar);
        }
        QCOMPARE(subscribed.size(), 1);
        const Calendar calendar = subscribed.first();
        QCOMPARE(calendar.name, "Japan Holidays");
        QCOMPARE(calendar.account_id, Webcal::kSubscriptionsAccountId);
        QCOMPARE(calendar.color, "#0F9D58");
        QVERIFY(calendar.is_read_only);
        QVERIFY(calendar.is_visible);
        QCOMPARE(calendar.created_at, kNow);
        QCOMPARE(calendar.updated_at, kNow);
        QVERIFY(!QUuid::fromString(calendar.id).isNull());
        // fromString() also accepts an id in braces, so the check above would not notice them.
        QVERIFY(!calendar.id.startsWith('{'));

        // Nothing but the state keeps the fetch going now. The wait of up to ten seconds ends once
        // as many events are stored as the script listed.
        QTRY_COMPARE_WITH_TIMEOUT(
            state()->events()->getByCalendar(calendar.id).size(), m_holidays.size(), 10000);
        QCOMPARE(m_server.requests().size(), 1);
        QStringList stored;
        for (const Event& event : state()->events()->getByCalendar(calendar.id)) {
            QVERIFY(event.is_all_day);
            // Builds the same "date, tab, name" form as m_holidays so that the two lists can be
            // compared as text.
            stored.append(event.start_time.date().toString(Qt::ISODate) + '\t' + event.title);
        }
        // Both lists are sorted because the order in storage does not matter. Duplicates survive
        // the sorting, so a holiday stored twice in place of another would still fail.
        stored.sort();
        QStringList expected = m_holidays;
        expected.sort();
        QCOMPARE(stored, expected);
    }

    // Added by another path since the tree was built: said, and nothing is written.
    void subscribingTwiceIsRefused()
    {
        // Built before the insert below, so the Japan row still has its button although the
        // calendar exists by the time of the click.
        HolidayPickerDialog dialog(state());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const Account account = Webcal::ensureSubscriptionsAccount(state());
        Calendar elsewhere;
        elsewhere.id = QStringLiteral("elsewhere");
        elsewhere.account_id = account.id;
        elsewhere.url = feedUrl("Japan");
        elsewhere.name = QStringLiteral("Japan");
        elsewhere.created_at = elsewhere.updated_at = kNow;
        QVERIFY(state()->calendars()->insert(elsewhere));

        const auto box = ModalAnswers::answerBox(this, QMessageBox::Ok);
        clickSubscribe(&dialog, "Japan");
        QTRY_VERIFY(box->shown);
        QCOMPARE(box->title, "Already subscribed");
        QCOMPARE(box->text, "You're already subscribed to \"Japan\".");
        // The one calendar is the row inserted above; a second would mean the click had written
        // its own.
        QCOMPARE(calendarsWithUrl(feedUrl("Japan")), 1);
        // Gives a fetch started by mistake the time to reach the server before the log is checked.
        QTest::qWait(50);
        QVERIFY(m_server.requests().isEmpty());
    }

    void failedInsertSaysSo()
    {
        HolidayPickerDialog dialog(state());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Set once the dialog is open, so the refusal hits the insert caused by the click.
        QVERIFY(m_fixture->refuse("INSERT", "calendars"));
        const auto box = ModalAnswers::answerBox(this, QMessageBox::Ok);
        clickSubscribe(&dialog, "Japan");
        QTRY_VERIFY(box->shown);
        QCOMPARE(box->title, "Couldn't subscribe");
        QCOMPARE(box->text, "Couldn't create the holiday calendar. Try again.");
        QCOMPARE(box->icon, QMessageBox::Critical);
        // The row keeps its button and the dialog stays open, so the user can try again. The fetch
        // depends on a stored calendar, hence no request either.
        QCOMPARE(rowState(&dialog, "Japan"), "button Subscribe");
        QCOMPARE(calendarsWithUrl(feedUrl("Japan")), 0);
        QTest::qWait(50);
        QVERIFY(m_server.requests().isEmpty());
        QVERIFY(dialog.isVisible());
    }

    void screenshots()
    {
        HolidayPickerDialog dialog(state());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // A row far down: after subscribing it stays in sight, saying so.
        tree(&dialog)->scrollToItem(
            countryRow(&dialog, "Japan"), QAbstractItemView::PositionAtCenter);
        // Shows that the tree really is scrolled. At position 0, the checks on the row's place
        // below would prove little.
        QVERIFY(tree(&dialog)->verticalScrollBar()->value() > 0);
        clickSubscribe(&dialog, "Japan");
        QCOMPARE(rowState(&dialog, "Japan"), "Subscribed");
        // The row is looked up anew because subscribing rebuilds the tree. Its rectangle is in
        // viewport coordinates, so it can be compared directly with the viewport's own.
        const QRect japan = tree(&dialog)->visualItemRect(countryRow(&dialog, "Japan"));
        QVERIFY(tree(&dialog)->viewport()->rect().contains(japan));
        QVERIFY(saveScreenshots(state()->theme(), &dialog, "holiday-picker"));
        // The theme switches of the screenshots rebuilt the tree in place too.
        QCOMPARE(tree(&dialog)->visualItemRect(countryRow(&dialog, "Japan")), japan);
        QTest::keyClicks(child<QLineEdit>(&dialog, "search"), "Atlantis");
        QVERIFY(saveScreenshots(state()->theme(), &dialog, "holiday-picker-no-match"));
    }
};

// The class with Q_OBJECT is defined in this source, so moc's output for it has to be included
// after it.
QTEST_MAIN(TestHolidayPickerDialog)
#include "tst_holidaypickerdialog.moc"
